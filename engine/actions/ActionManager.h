#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node. Actions are retained while they run; targets are not (a node drops
// its actions when it dies). Adding, removing or finishing actions from inside an action's step is safe.
// A removed action is stopped (its target cleared) at once; it is released after the current update.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // For a dying node: forgets its actions without stopping them (stop() would touch the half-destroyed node).
    void dropTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool dead;
    };
    void markDead(Entry& entry, bool stop = true);
    void sweep();

    std::vector<Entry> _entries;
    bool _updating = false;
    bool _needsSweep = false;
};

}  // namespace engine
