#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts between objects that do not know each other. Observers are identified by their
// target (not retained: remove observers before the target dies). Adding or removing observers from
// inside a callback is safe; an observer removed during a post is not called afterwards, one added
// during a post is first called by the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();
    // For tests: drops every observer.
    static void destroyInstance();

    // With a sender, the observer hears only posts whose object is that sender. A second registration
    // of the same target, name and sender is ignored.
    void addObserver(Ref* target, const Callback& callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(Ref* target, const std::string& name) const;
    size_t getObserverCount() const;

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool dead;
    };
    void sweep();

    std::vector<Observer*> _observers;
    int _posting = 0;
    bool _needsSweep = false;
};

}  // namespace engine
