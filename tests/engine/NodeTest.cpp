/*
 * Exercises the node tree that scenes are built from: drawing order, transforms, cascading opacity
 * and colour, lookup and removal, and life on and off stage. Tests about structure alone use loose
 * nodes, while those about entering, timers, actions or touches first run an empty scene and add
 * nodes to it, because such work goes on only on stage. Time moves through the harness at 0.02 s a
 * frame, so 0.1 s is five frames. Several tests drop their own pointer on purpose, leaving the
 * tree to hold the last one while a node is being removed.
 */
#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class NodeTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the nodes the harness tears down
    eng::testing::Harness harness;

    // The scene is already on stage when this returns, so a node added to it enters at once.
    Ptr<Scene> runEmptyScene() {
        auto scene = Scene::create();
        harness.runScene(scene);
        return scene;
    }
};

Ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

// Hidden nodes are left out, since the walk is called without its second argument.
std::vector<std::string> drawOrder(Node* root) {
    std::vector<std::string> names;
    root->visitInDrawOrder([&](Node* n) { names.push_back(n->getName()); });
    return names;
}

// Compared with a tolerance because scale and rotation go through floating-point arithmetic.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Records its own life on stage into a shared log.
class LoggingNode : public Node {
public:
    // Not owned. It must be set before the node enters the stage, as both overrides write through
    // it unchecked, and must outlive the node.
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        // The base call enters the children, so their lines come before this node's own.
        Node::onEnter();
        // A child entering sees its parent on stage already.
        bool parentRunning = !getParent() || getParent()->isRunning();
        // A wrong order changes the logged text, so the tests that compare whole logs catch it
        // without a check of their own. A node without a parent counts as fine.
        log->push_back(getName() + (parentRunning ? " enter" : " enter before its parent"));
    }
    void onExit() override {
        // Logged before the base call takes the children off stage, so here the parent's line
        // comes first.
        log->push_back(getName() + " exit");
        Node::onExit();
    }
};

// Sets the log before handing the node out, so it is ready to be added to a running parent.
Ptr<LoggingNode> logging(const std::string& name, std::vector<std::string>* log) {
    auto n = createWith<LoggingNode>();
    n->setName(name);
    n->log = log;
    return n;
}

} // namespace

TEST_F(NodeTest, ChildrenDrawByZOrderThenInsertionWithTheParentBetweenNegativeAndPositive) {
    auto root = named("root");
    root->addChild(named("z2"), 2);
    root->addChild(named("neg-a"), -1);
    root->addChild(named("zero-a"), 0);
    root->addChild(named("neg-b"), -1);
    root->addChild(named("zero-b"), 0);
    // Negative children come before the parent, zero and above after it. Equal values keep the
    // order in which they were added, as with neg-a and neg-b.
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"neg-a", "neg-b", "root", "zero-a", "zero-b", "z2"}));

    // Changing the order of a child already in place must sort again: 3 puts it behind z2.
    root->getChildByName("neg-a")->setLocalZOrder(3);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"neg-b", "root", "zero-a", "zero-b", "z2", "neg-a"}));
}

TEST_F(NodeTest, HiddenSubtreesAreSkippedByTheDrawWalkUnlessAskedFor) {
    auto root = named("root");
    auto hidden = named("hidden");
    // This child is itself visible; it is skipped only because its parent is hidden.
    hidden->addChild(named("inside"));
    hidden->setVisible(false);
    root->addChild(hidden);
    EXPECT_EQ(drawOrder(root), std::vector<std::string>{"root"});
    std::vector<std::string> all;
    // The second argument asks for hidden nodes too.
    root->visitInDrawOrder([&](Node* n) { all.push_back(n->getName()); }, true);
    EXPECT_EQ(all, (std::vector<std::string>{"root", "hidden", "inside"}));
}

TEST_F(NodeTest, TransformsComposeThroughNestedScaleRotationAndAnchor) {
    auto parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setRotation(90); // clockwise
    auto child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);

    // (10,0) − anchor (50,25) = (−40,−25); ×2 = (−80,−50); 90° clockwise = (−50,80); + (100,200).
    expectNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(50, 280));
    // The inverse of the conversion above, through the same chain of parents.
    expectNear(child->convertToNodeSpace(Vec2(50, 280)), Vec2::ZERO);
    // The anchor itself sits on the position.
    expectNear(parent->convertToWorldSpace(Vec2(50, 25)), Vec2(100, 200));

    // Turned a quarter, the 200 × 100 scaled box stands upright around the position.
    Rect box = parent->getBoundingBox();
    // 100 × 200 centred on (100, 200) runs from 50 to 150 across and from 100 to 300 up.
    EXPECT_NEAR(box.origin.x, 50, 1e-3f);
    EXPECT_NEAR(box.origin.y, 100, 1e-3f);
    EXPECT_NEAR(box.size.width, 100, 1e-3f);
    EXPECT_NEAR(box.size.height, 200, 1e-3f);

    // A grandchild with its own anchor, mirrored by a negative x scale.
    auto grandchild = Node::create();
    grandchild->setContentSize(Size(20, 20));
    grandchild->setAnchorPoint(Vec2(1, 0));
    grandchild->setScaleX(-1);
    grandchild->setPosition(0, 0);
    child->addChild(grandchild);
    // Its content point (20,0) is the anchor, so it lands on the child's origin.
    expectNear(grandchild->convertToWorldSpace(Vec2(20, 0)), Vec2(50, 280));
    // The AR form measures from the anchor instead of the lower-left corner, so zero here is the
    // content point (20, 0) above.
    expectNear(grandchild->convertToWorldSpaceAR(Vec2::ZERO), Vec2(50, 280));
    // There and back through mirroring, rotation and scale must return the starting point.
    expectNear(grandchild->convertToNodeSpace(grandchild->convertToWorldSpace(Vec2(3, 7))), Vec2(3, 7));
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheLowerLeftCorner) {
    auto n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    // Half of 40 × 20 is (20, 10), so the corner lies at 100 − 20 = 80 and 100 − 10 = 90.
    expectNear(n->convertToWorldSpace(Vec2::ZERO), Vec2(80, 90));
    n->setIgnoreAnchorPointForPosition(true);
    expectNear(n->convertToWorldSpace(Vec2::ZERO), Vec2(100, 100));
}

TEST_F(NodeTest, OpacityAndColourCascadeUnlessTurnedOff) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The two opacities multiply: 128 × 128 / 255 = 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B{255, 0, 128});
    // The child is white, and multiplying by white leaves the parent's colour as it is.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));

    // Turned off on the parent, which stops its values going down. The child must return to its
    // own values at once, not keep those worked out earlier.
    parent->setCascadeOpacityEnabled(false);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, ADimColourLayerLeavesThePanelOnItUntouched) {
    auto backdrop = LayerColor::create(Color4B(0, 0, 0, 150));
    auto panel = Node::create();
    backdrop->addChild(panel);
    EXPECT_EQ(backdrop->getOpacity(), 150);
    // A colour layer does not pass its opacity on by default, or the panel would show at 150 like
    // its backdrop.
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), Color3B::WHITE);
    // Created without a size, the layer fills the whole design area.
    EXPECT_EQ(backdrop->getContentSize(), Size(750, 1334));
}

TEST_F(NodeTest, ChildrenAreFoundAndRemovedByTagAndName) {
    auto root = Node::create();
    auto layer = Layer::create();
    root->addChild(layer, 1, 75367);
    root->addChild(named("label"), 0, 9);
    EXPECT_EQ(root->getChildByTag<Layer>(75367), layer.get());
    // The tag matches but the type does not, so the typed lookup gives null rather than a pointer
    // of the wrong type.
    EXPECT_EQ(root->getChildByTag<LayerColor>(75367), nullptr);
    EXPECT_EQ(root->getChildByName("label")->getTag(), 9);
    EXPECT_EQ(root->getChildByTag(12345), nullptr);

    root->removeChildByTag(75367);
    EXPECT_EQ(root->getChildByTag(75367), nullptr);
    // The test's own pointer keeps the removed layer alive, so it can still be asked for its
    // parent.
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ANodeWithAParentOrItsOwnAncestorIsNotAdded) {
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    auto other = Node::create();
    // The second add is ignored: the node stays where it was and is not moved over.
    other->addChild(b);
    EXPECT_EQ(b->getParent(), a.get());
    // a has no parent, so only its being an ancestor of b can stop this; accepting it would close
    // the tree into a loop.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(a);
    // The one child is still b; adding a node to itself changed nothing.
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeOnceAsItJoinsAndLeavesTheStage) {
    auto scene = runEmptyScene();
    auto parent = logging("parent", &log);
    // Added while the parent is off stage, so nothing is logged yet.
    parent->addChild(logging("child", &log));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->getChildByName("child")->isRunning());
    // Each override logs after the base entered its children and before the base exits them.
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "parent exit", "child exit"}));
}

TEST_F(NodeTest, ActionsAndTimersWaitWhileTheNodeIsOffStage) {
    auto scene = runEmptyScene();
    auto n = Node::create();
    int ticks = 0;
    // Without an interval the call-back runs once a frame.
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(0.1f, Vec2(100, 0)));
    harness.advance(0.1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0);

    scene->addChild(n);
    harness.advance(0.1);
    // Five frames, five ticks: the 0.1 s spent off stage is not made up for afterwards.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(n->getPositionX(), 100);

    n->runAction(MoveBy::create(0.1f, Vec2(100, 0)));
    n->removeFromParentAndCleanup(false); // kept: resumes when back
    harness.advance(0.1);
    EXPECT_EQ(n->getPositionX(), 100);
    scene->addChild(n);
    harness.advance(0.1);
    // The second move had its full 0.1 s only after the return, so it ends at 100 + 100.
    EXPECT_EQ(n->getPositionX(), 200);
    // Two stretches of five frames on stage; the one between them adds no ticks.
    EXPECT_EQ(ticks, 10);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimersOfTheWholeSubtree) {
    auto scene = runEmptyScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    child->schedule([](float) {}, 0.1f, "t");
    // Cleans up by default. The child is checked, not the removed node, to show that cleanup goes
    // down the tree; the test still holds the child, so its timers end by cleanup and not by
    // destruction.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("t"));
}

TEST_F(NodeTest, ADestroyedNodesActionsAndTimersAreGone) {
    auto scene = runEmptyScene();
    int calls = 0;
    {
        auto n = Node::create();
        scene->addChild(n);
        // Due after 0.04 s, or two frames, so the 0.1 s below would be long enough for it to run
        // if it had survived.
        n->runAction(Sequence::create({DelayTime::create(0.04f), CallFunc::create([&] { ++calls; })}));
        n->schedule([&](float) { ++calls; }, "t");
        n->removeFromParentAndCleanup(false); // no cleanup: only destruction can stop them
    }
    harness.advance(0.1);
    EXPECT_EQ(calls, 0);
    // The node no longer exists, so the manager is asked in its place.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ANodeMayRemoveItselfFromItsOwnActionTimerOrTouchHandler) {
    auto scene = runEmptyScene();
    std::vector<Node*> stillThere;

    // Action: the sequence stops right after the removing call-back.
    {
        auto n = Node::create();
        scene->addChild(n);
        int after = 0;
        // CallFuncN hands the node to the call-back, so the lambda need not hold it. The second
        // step would run next if removal did not stop the sequence.
        n->runAction(Sequence::create({CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
        // Drops the test's pointer, so the removal may destroy the node while its own action is
        // still running.
        n = nullptr;
        harness.advance(0.04);
        EXPECT_EQ(after, 0);
    }
    // Timer.
    {
        auto n = Node::create();
        // The timer captures a plain pointer: a counted one, held by the node's own timer, would
        // keep the node alive.
        Node* raw = n.get();
        scene->addChild(n);
        n->schedule([raw](float) { raw->removeFromParent(); }, "bye");
        n = nullptr;
        harness.advance(0.04);
    }
    // Touch handler, with the whole parent going.
    {
        auto layer = Layer::create();
        Node* raw = layer.get();
        scene->addChild(layer);
        auto listener = EventListenerTouchOneByOne::create();
        int ended = 0;
        listener->onTouchBegan = [raw](Touch*, Event*) {
            raw->removeFromParent();
            return true;
        };
        listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, raw);
        // From here the scene alone keeps the layer, so it may be destroyed inside its own touch
        // handler.
        layer = nullptr;
        // Sends both the press, which removes the layer, and the release, which must find no
        // listener.
        harness.tap(Vec2(10, 10));
        EXPECT_EQ(ended, 0); // the node is gone, so its listener hears nothing more
    }
    // All three nodes removed themselves, and the touch listener went with its layer.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(NodeTest, AChildRemovingItsSiblingDuringEnterDoesNotBreakTheWalk) {
    auto scene = runEmptyScene();
    // Removes `victim` as it enters the stage.
    struct Remover : Node {
        // Not owned, and left null when there is nothing to remove.
        Node* victim = nullptr;
        void onEnter() override {
            // Called first, so this node is fully on stage before it changes the parent's
            // children.
            Node::onEnter();
            if (victim) victim->removeFromParent();
        }
    };
    auto parent = Node::create();
    auto second = logging("second", &log);
    auto remover = createWith<Remover>();
    remover->victim = second.get();
    parent->addChild(logging("first", &log));
    parent->addChild(remover);
    // Added after the remover, so the walk over the children has not reached it when it is taken
    // away.
    parent->addChild(second);
    // The parent now holds the last pointer, so the removal may destroy this node in the middle of
    // the walk.
    second = nullptr;
    scene->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // The second node neither enters nor exits, for it was gone before its turn. The remover keeps
    // no log.
    EXPECT_EQ(log, std::vector<std::string>{"first enter"});
}

TEST_F(NodeTest, VisitDrawsInTheSameOrderAsTheWalkWithCascadedOpacity) {
    struct Recorder : Node {
        std::vector<std::pair<std::string, float>>* drawn = nullptr;
        // Keeps the opacity handed down by the visit, already multiplied along the parents, and
        // draws nothing.
        void draw(Renderer&, const AffineTransform&, float opacity) override { drawn->push_back({getName(), opacity}); }
    };
    std::vector<std::pair<std::string, float>> drawn;
    auto make = [&](const std::string& name) {
        auto r = createWith<Recorder>();
        r->setName(name);
        r->drawn = &drawn;
        return r;
    };
    auto root = make("root");
    root->setOpacity(51); // 0.2
    auto behind = make("behind");
    auto front = make("front");
    // Transparent is not hidden: this node and its child are still visited, with opacity 0.
    front->setOpacity(0);
    front->addChild(make("under a transparent parent"));
    root->addChild(front, 1);
    root->addChild(behind, -2);
    auto hidden = make("hidden");
    hidden->setVisible(false);
    root->addChild(hidden);

    auto renderer = Renderer::createOffscreen(75, 133);
    ASSERT_TRUE(renderer);
    // Starts from no transform and full opacity, so the recorded values come from the nodes alone.
    root->visit(*renderer, AffineTransform::IDENTITY, 1.0f);
    // Five nodes were made; the hidden one is not drawn.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].first, "behind");
    EXPECT_EQ(drawn[1].first, "root");
    EXPECT_EQ(drawn[2].first, "front");
    EXPECT_EQ(drawn[3].first, "under a transparent parent");
    // behind is fully opaque itself and gets 0.2 from the root, 51 / 255.
    EXPECT_NEAR(drawn[0].second, 0.2f, 1e-6f);
    EXPECT_NEAR(drawn[1].second, 0.2f, 1e-6f);
    // 0.2 × 0 × 1 is exactly zero, so no tolerance is needed.
    EXPECT_EQ(drawn[3].second, 0.0f);

    std::vector<std::string> walked;
    root->visitInDrawOrder([&](Node* n) { walked.push_back(n->getName()); });
    // The walk must list the nodes in the order they were drawn, or code that relies on it would
    // disagree with the screen.
    EXPECT_EQ(walked, (std::vector<std::string>{"behind", "root", "front", "under a transparent parent"}));
}
