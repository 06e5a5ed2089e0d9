/*
 * Implements the base element of the scene graph: tree links, draw order, transforms, opacity and
 * colour, life on stage and drawing. Children come and go through one insert and one detach
 * routine, which also make them enter or leave the stage when needed. Geometry setters mark a
 * cached transform dirty and the next read rebuilds it; a changed z-order waits for the next sort
 * in the same way. Actions and timers live in the director's managers with the node as their
 * target, so each is started with the node's pause state and the destructor has to withdraw them.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/platform/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// One counter for every node: a later insertion always gets a higher number, which breaks ties
// between siblings of equal z-order.
uint64_t g_nextArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

// Reserved key: schedule() silently refuses a callback under this name.
const std::string kUpdateKey = "__update";
} // namespace

Node::Node() = default;

// Children may be held by others through a Ptr and so survive this node; their plain parent
// pointer must not be left dangling.
Node::~Node() {
    // Children outlive nothing of ours: unlink them before they go.
    for (auto& child : children_) child->parent_ = nullptr;
    // The managers know this node by plain pointer, and the scheduleUpdate callback captures
    // `this`, so nothing may stay registered past this point.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // The body can outlive the node when something else holds it, so its back pointer is cleared.
    if (physicsBody_) physicsBody_->setNode(nullptr);
}

Ptr<Node> Node::create() { return createWith<Node>(); }

bool Node::init() { return true; }

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Ptr<Node> child) { addChild(std::move(child), 0); }

void Node::addChild(Ptr<Node> child, int localZOrder) { insertChild(std::move(child), localZOrder); }

void Node::addChild(Ptr<Node> child, int localZOrder, int tag) {
    if (!child) return;
    // Set before insertion, because inserting into a running parent calls the child's onEnter at
    // once, which may look at the tag.
    child->setTag(tag);
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(Ptr<Node> child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(Ptr<Node> child, int localZOrder) {
    // A node with a parent, the node itself or one of its ancestors would corrupt the tree.
    if (!child || child->parent_) {
        if (child) log("Node::addChild: the child already has a parent");
        return;
    }
    // The child has no parent here, so only the topmost node of this chain can match: the case is
    // a root being added to itself or to one of its own descendants.
    for (Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            log("Node::addChild: a node cannot contain itself");
            return;
        }
    }
    // The Ptr is moved into the list below, so the plain pointer is what remains usable for the
    // last step.
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    // Renumbered on every insertion: a node removed and added again goes behind siblings of the
    // same z-order.
    raw->orderOfArrival_ = g_nextArrival++;
    children_.push_back(std::move(child));
    childrenSorted_ = false;
    // Comes last, so onEnter finds the node fully linked. Under a parent that is off stage the
    // child waits until that parent's own onEnter reaches it.
    if (running_) raw->enterStage();
}

void Node::removeChild(Node* child, bool cleanup) {
    // Null or another node's child is ignored, so a repeated removal does no harm.
    if (!child || child->parent_ != this) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // Keep the child alive until it has left the stage and been unlinked.
    Ptr<Node> child = children_[index];
    // Leaves the stage while still linked, so onExit can use getParent() and getScene().
    if (child->running_) child->exitStage();
    // Without cleanup the actions and timers stay registered but paused by onExit; the next
    // onEnter resumes them if the node is added again.
    if (cleanup) child->cleanupRecursive();
    // exitStage may have run code that changed our children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Not found when the child's exit code has already removed it; erasing by the old index could
    // then hit a sibling.
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes the first match only; other children with the same tag stay.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children added by an onExit while we clear are removed too.
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // Uses the parent's virtual removeChild, so a container that overrides it, as Menu does, takes
    // part in the removal.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches the list in its present order. Sorting rearranges that same list, so with duplicate
    // tags a lower z-order can win over an earlier insertion.
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost node is not a Scene, as in a tree that has not been attached to one; a
    // Scene asked for itself returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- order --------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The arrival number is kept, so among siblings of the new z-order the node still ranks by
    // when it was added.
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Example: (z 0, arrival 5), (z -1, arrival 7), (z 0, arrival 3) becomes arrivals 7, 3, 5.
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

size_t Node::sortedNegativeChildCount() {
    sortAllChildren();
    // Sorted by order: a long list of children is not walked on every visit.
    return size_t(std::partition_point(children_.begin(), children_.end(),
                                       [](const Ptr<Node>& child) { return child->localZOrder_ < 0; }) -
                  children_.begin());
}

void Node::visitInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden) {
    if (!visible_ && !includeHidden) return;
    // Must precede the copy: it sorts the list, and the count is only valid as an index into the
    // sorted order. With z-orders -2, -1, 0, 3 it is 2.
    size_t negative = sortedNegativeChildCount();
    // A snapshot: `fn` may change the tree (the walk then sees the tree as it was).
    std::vector<Ptr<Node>> children = children_;
    for (size_t i = 0; i < negative; ++i) children[i]->visitInDrawOrder(fn, includeHidden);
    fn(this);
    for (size_t i = negative; i < children.size(); ++i) children[i]->visitInDrawOrder(fn, includeHidden);
}

// --- geometry -----------------------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
    // A body follows its node, so moves and turns are reported to it; scale and size changes are
    // not.
    if (physicsBody_) physicsBody_->onNodeMoved(this);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    // Both axes go through the virtual setters, so a subclass overriding them sees uniform scaling
    // too.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
    if (physicsBody_) physicsBody_->onNodeMoved(this);
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // Every setter that feeds the matrix must set the dirty flag, or this returns a stale result.
    if (!transformDirty_) return transform_;
    // Content point p maps to: position + R·S·(p − anchorInPoints); scaling and turning happen
    // about the anchor. Rotation is clockwise, so in a y-up frame it turns by −angle.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 pivot = ignoreAnchor_ ? anchor : Vec2::ZERO;
    float rad = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    float c = 1, s = 0;
    if (rotation_ != 0) {
        c = std::cos(rad);
        s = std::sin(rad);
    }
    AffineTransform t;
    // At 90 degrees and scale 1, c is 0 and s is -1, so a is 0 and b is -1: the node's right-hand
    // direction (1, 0) becomes (0, -1), pointing down, which is a clockwise turn.
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // With the anchor ignored the position places the lower-left corner, yet turning still
    // happens about the anchor.
    Vec2 origin = position_ + pivot;
    // Picks the translation that puts the anchor on `origin`. Size 100x40, anchor (0.5, 0.5),
    // scale 2, position (200, 100): the anchor is (50, 20), so tx = 200 - 100 = 100 and ty = 100 -
    // 40 = 60, and (50, 20) lands on (200, 100).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Climbs to the root, putting each ancestor's matrix to the left, so the innermost applies
    // first. The result is not cached; the cost grows with the depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size only; children reaching beyond it do not enlarge the box.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

// --- looks --------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

uint8_t Node::getDisplayedOpacity() const {
    // Wider than a byte, so the product fits before the division. Each level rounds down: 128
    // under a parent of 128 gives 16384 / 255 = 64.
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->cascadeOpacity_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

void Node::setColor(const Color3B& color) { color_ = color; }

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        // An ancestor with cascading off contributes nothing itself, but those above it still do.
        if (!p->cascadeColor_) continue;
        const Color3B& pc = p->color_;
        r = r * pc.r / 255;
        g = g * pc.g / 255;
        b = b * pc.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// --- life on stage ------------------------------------------------------------------------

void Node::enterStage() { onEnter(); }

void Node::exitStage() { onExit(); }

void Node::onEnter() {
    if (running_) return;
    // Set before the children enter, so a child added by one of their onEnter calls goes on stage
    // at once through insertChild.
    running_ = true;
    resume();
    if (physicsBody_) physicsBody_->onNodeEnter(this);
    // A snapshot: an onEnter may add or remove siblings.
    std::vector<Ptr<Node>> children = children_;
    // Skips children that have meanwhile been moved away or have already entered.
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    if (!running_) return;
    std::vector<Ptr<Node>> children = children_;
    // Children leave first, the reverse of onEnter, while this node is still running and its body
    // has not yet left.
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    if (physicsBody_) physicsBody_->onNodeExit(this);
    pause();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
}

void Node::cleanupRecursive() {
    cleanup();
    std::vector<Ptr<Node>> children = children_;
    for (auto& child : children) child->cleanupRecursive();
}

void Node::pause() {
    // Remembered as well as passed on, so actions and timers started later on a paused node begin
    // paused.
    paused_ = true;
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // An action started off stage is held by the pause flag and begins to run once onEnter resumes
    // the node.
    actions()->addAction(std::move(action), this, paused_);
    return raw;
}

void Node::stopAction(Action* action) {
    // An action that was started on another node is left alone.
    if (action && action->getOriginalTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// --- timers -------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, paused_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (key == kUpdateKey) return;
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single run, since the callback runs 1 + `repeat` times.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

// --- physics ------------------------------------------------------------------------------

void Node::setPhysicsBody(Ptr<PhysicsBody> body) {
    // Setting the same body again must not take it out of the world and put it back.
    if (body == physicsBody_) return;
    if (physicsBody_) {
        // Leaves the world before its node pointer is cleared, the reverse of the joining order
        // below.
        if (running_) physicsBody_->onNodeExit(this);
        physicsBody_->setNode(nullptr);
    }
    physicsBody_ = std::move(body);
    if (physicsBody_) {
        // A body belongs to one node.
        if (Node* previous = physicsBody_->getNode()) {
            // Makes the old owner drop the body, leaving the world if it is on stage. The
            // reference already stored here keeps the body alive meanwhile.
            if (previous != this) previous->setPhysicsBody(nullptr);
        }
        physicsBody_->setNode(this);
        if (running_) physicsBody_->onNodeEnter(this);
    }
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Returns before openSubtree, so each open is matched by the close at the end. `drawn_` is
    // what closeSubtree was handed on an earlier visit.
    if (!visible_ || renderer.missesChangedParts(drawn_)) return;
    const size_t subtree = renderer.openSubtree();
    size_t negative = sortedNegativeChildCount();
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    // Multiplied as a fraction without rounding at each level: 128 under 128 gives about 0.252.
    float opacity = parentOpacity * (opacity_ / 255.0f);
    // Children see our opacity only when it cascades.
    float childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    // Drawing does not change the tree, so no snapshot (and no allocation) here; the bounds
    // are still checked on every step.
    for (size_t i = 0; i < negative && i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, childOpacity);
    // Drawn between the two loops, so children with negative z lie behind the node and the rest in
    // front of it.
    draw(renderer, toWorld, opacity);
    for (size_t i = negative; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, childOpacity);
    renderer.closeSubtree(subtree, drawn_);
}

// A plain node draws nothing and serves to group and place its children.
void Node::draw(Renderer&, const AffineTransform&, float) {}

} // namespace eng
