#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The one pool of pending releases, drained by the Director at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases everything added so far. Objects autoreleased while draining wait for the next clear().
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
