#pragma once
// Node: the scene-graph element every visible thing derives from.
//
// Index of the conventions every engine and game class follows:
// - Creation: `Node::create()`, `virtual bool init()`; subclasses use `eng::createWith<T>(args...)`,
//   which constructs and calls `init(args...)` (a failed init gives null). Constructors are public.
// - Ownership: a parent holds its children as Ptr<Node>; everything else holds plain pointers.
// - Tree: addChild(child [, localZOrder [, tag]]), removeChild(Node*, cleanup = true),
//   removeChildByTag, removeAllChildren, removeFromParent / removeFromParentAndCleanup(bool),
//   getChildByTag / getChildByTag<T> / getChildByName, getChildren, getChildrenCount, getParent.
//   Removing a node (even itself) from inside its own action, timer or touch callback is safe.
// - Order: children draw and receive touches by local z-order, then insertion order;
//   setLocalZOrder re-sorts lazily. visitInDrawOrder walks that order (negative z, the node, z >= 0).
// - Geometry (design points, origin bottom-left, y up): the position is where the anchor sits in
//   the parent; content size; anchor (0,0) by default (Sprite: (0.5,0.5));
//   setIgnoreAnchorPointForPosition; scale x/y; rotation in degrees, clockwise positive.
//   getNodeToParentTransform / getNodeToWorldTransform / getWorldToNodeTransform,
//   convertToNodeSpace / convertToWorldSpace / convertTouchToNodeSpace, getBoundingBox (parent space).
// - Looks: visible; opacity and colour cascade to children (on by default): getDisplayedOpacity /
//   getDisplayedColor are the products down the tree.
// - Life on stage: onEnter / onExit (overrides must call the base), isRunning. Off stage a node's
//   actions, timers and touch listeners are paused; pause() / resume() do the same by hand.
// - Actions: runAction(Ptr<Action>) -> Action*, stopAction, stopActionByTag, stopAllActions,
//   getActionByTag, getNumberOfRunningActions. Actions stop when their node is destroyed.
// - Timers: scheduleUpdate -> update(dt) every frame; schedule(func, key) every frame;
//   schedule(func, interval, key); schedule(func, interval, repeat, delay, key);
//   scheduleOnce(func, delay, key); unschedule(key), unscheduleAllCallbacks, isScheduled(key).
// - Physics: setPhysicsBody(Ptr<PhysicsBody>); the body joins the scene's world on stage.
// - Drawing: visit() walks the tree; a subclass overrides draw(renderer, nodeToWorld, opacity).

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawnArea.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class PhysicsBody;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    ~Node() override;

    static Ptr<Node> create();
    virtual bool init();

    // --- tree ---------------------------------------------------------------------------
    // Adds `child` (which must have no parent) with z-order 0 or the one given.
    virtual void addChild(Ptr<Node> child);
    virtual void addChild(Ptr<Node> child, int localZOrder);
    virtual void addChild(Ptr<Node> child, int localZOrder, int tag);
    virtual void addChild(Ptr<Node> child, int localZOrder, const std::string& name);
    // `cleanup` also stops the child's actions and timers (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    // First child with this tag (insertion order), or null.
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    // Children in insertion order (draw order comes from sortAllChildren).
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in (walking up), or null.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- order --------------------------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Sorts children by z-order, then insertion order (stable); cheap when nothing changed.
    void sortAllChildren();
    // Calls `fn` for this node and its descendants in draw order: children with z < 0, the node,
    // then children with z >= 0. Hidden subtrees are skipped unless `includeHidden`.
    void visitInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden = false);

    // --- geometry -----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the lower-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (meaningful when x and y agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned around a rotated node).
    Rect getBoundingBox() const;

    // --- looks --------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of the parents (while cascading).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- life on stage ------------------------------------------------------------------
    // Called when the node (through its ancestors) joins / leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and timers (not its children's).
    virtual void cleanup();
    // Pauses / resumes this node's actions, timers and touch listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ------------------------------------------------------------------------
    // Starts `action` on this node; returns it (owned by the action manager).
    Action* runAction(Ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers -------------------------------------------------------------------------
    // update(dt) every frame until unscheduleUpdate().
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key);
    // Every `interval` seconds (0: every frame).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // After `delay`, then every `interval`; runs 1 + `repeat` times (Scheduler::REPEAT_FOREVER).
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- physics ------------------------------------------------------------------------
    // The body is centred on the content; it joins the scene's world while on stage.
    void setPhysicsBody(Ptr<PhysicsBody> body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_.get(); }

    // --- drawing ------------------------------------------------------------------------
    // Draws this subtree (skipped when invisible).
    // Virtual so containers that clip (ClippingNode, ScrollView) can wrap their children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    // Draws the node itself; `displayedOpacity` 0..1 includes the parents'.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity);

protected:
    // Lets subclasses react (e.g. labels re-laying out) without overriding every setter.
    void markTransformDirty();

private:
    DrawnArea drawn_; // this subtree's draws in the last measuring pass
    void insertChild(Ptr<Node> child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void enterStage();
    void exitStage();
    void cleanupRecursive();
    // Sorts the children and returns how many come before the node itself (z < 0).
    size_t sortedNegativeChildCount();

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool childrenSorted_ = true;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    Size contentSize_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_ = Color3B::WHITE;
    bool cascadeColor_ = true;

    bool running_ = false;
    bool paused_ = true; // off stage until onEnter
    Ptr<PhysicsBody> physicsBody_;
};

} // namespace eng
