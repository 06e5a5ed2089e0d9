#pragma once
// ActionManager: runs every node's actions once per frame, in the order they were started.
// It never keeps a node alive: a destroyed node's actions are dropped. Actions may start,
// stop or remove nodes (their own included) from inside their updates.

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; a paused target's actions wait until it resumes.
    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame: every running action steps by `dt`; finished ones stop and are dropped.
    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;
    // Drops the entry's removed actions; an entry left empty is dropped too.
    void compactActions(Entry* entry);
    void compact(Entry* entry);
    // Drops entries without a target.
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
};

} // namespace eng
