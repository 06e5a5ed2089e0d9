#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// One node's actions. While the manager updates, removed actions and entries are only
// cleared (null slot / null target) and swept out afterwards, so no walk is broken.
struct ActionManager::Entry {
    Node* target = nullptr;
    std::vector<Ptr<Action>> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
        index_[target] = entry;
    }
    Action* raw = action.get();
    entry->actions.push_back(std::move(action));
    raw->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (auto& slot : entry->actions) {
        if (slot.get() == action) {
            Ptr<Action> keep = std::move(slot);
            slot = nullptr;
            keep->stop();
            break;
        }
    }
    if (!updating_) compact(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (auto& slot : entry->actions) {
        if (slot && slot->getTag() == tag) {
            removeAction(slot.get());
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    index_.erase(target);
    entry->target = nullptr;
    // Entries without a target are swept out at the end of the next frame, not here: a node
    // tree going away would otherwise cost a sweep per node.
    // Move the list out first: stopping an action may run code that touches this manager.
    std::vector<Ptr<Action>> actions = std::move(entry->actions);
    entry->actions.clear();
    for (auto& action : actions)
        if (action) action->stop();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& entry : entries_)
        if (entry->target) targets.push_back(entry->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry || tag == Action::INVALID_TAG) return nullptr;
    for (auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Ptr<Action>& a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& entry : entries_)
        if (entry->target) n += getNumberOfRunningActionsInTarget(entry->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    if (updating_) return; // an action cannot run a frame from inside a frame
    updating_ = true;
    // Entries and actions added during this frame start with the next one.
    size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = entries_[i].get();
        if (!entry->target || entry->paused) continue;
        // The node stays alive while its actions step, even if one of them removes it.
        Ptr<Node> keep(entry->target);
        size_t actionCount = entry->actions.size();
        for (size_t k = 0; k < actionCount && entry->target && !entry->paused; ++k) {
            Ptr<Action> action = entry->actions[k];
            if (!action) continue;
            action->step(dt);
            // It may have been removed (or its node cleaned up) while stepping.
            if (entry->target && k < entry->actions.size() && entry->actions[k] == action && action->isDone()) {
                entry->actions[k] = nullptr;
                action->stop();
            }
        }
    }
    updating_ = false;
    for (auto& entry : entries_) compactActions(entry.get());
    sweep();
}

void ActionManager::compactActions(Entry* entry) {
    auto& list = entry->actions;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (entry->target && list.empty()) {
        index_.erase(entry->target);
        entry->target = nullptr;
    }
}

void ActionManager::compact(Entry* entry) { compactActions(entry); }

void ActionManager::sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->target == nullptr; }),
                   entries_.end());
}

} // namespace eng

