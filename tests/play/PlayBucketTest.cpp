/*
 * Lets bubbles fall into the buckets below the board and checks what each catch brings: points, a
 * sound, the flying number or experience for the pet. Most drops skip the shooting: dropAt() puts
 * a bubble above a chosen spot and hands it to the play screen, and runUntil() steps frames until
 * the outcome can be seen or heard. One table drives the scoring cases. The last test takes the
 * longer way, shooting a fruit off the board so that it reaches the pet's record.
 */
#include "PlayFixture.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "gameplay/board/FlyInfoEffect.h"
#include "progress/GameData.h"

namespace {

using PlayBucketTest = PlayFixture;

struct DropCase {
    const char* what;
    int kind;
    float x;      // where it is let go, 300 points up
    bool doubled; // double-score prop on
    int score;    // what the first touch of a bucket adds
    const char* sound;
};

class BucketDrop : public PlayFixture, public ::testing::WithParamInterface<DropCase> {};

// The first flying score number on the running scene, or -1.
int shownScore(eng::Node* scene) {
    for (const auto& child : scene->getChildren())
        if (auto* info = dynamic_cast<FlyInfoEffect*>(child.get()); info && info->getInfoType() == FLY_INFO_SCORE)
            return info->getFlyNum();
    return -1;
}

// The bubble starts at rest, so x decides what it meets below. The returned pointer keeps it alive
// after the game lets it go, which allows a test to ask about its parent afterwards.
eng::Ptr<PhysicsBubble> dropAt(GameLayer* game, int kind, float x) {
    eng::Ptr<PhysicsBubble> bubble = PhysicsBubble::createWithIndex(kind);
    bubble->setPosition(x, 300);
    bubble->getPhysicsBody()->setVelocity(eng::Vec2::ZERO);
    game->addPhysicsBubble(bubble);
    return bubble;
}

TEST_P(BucketDrop, ScoresByWhereItTouchesTheBucket) {
    const DropCase c = GetParam();
    GameLayer* game = play("wide");
    level()->setHasActivatedDoubleProp(c.doubled);
    const int before = level()->getScore();
    eng::Ptr<PhysicsBubble> bubble = dropAt(game, c.kind, c.x);
    std::vector<std::string> sounds;
    ASSERT_TRUE(runUntil([&] {
        // takeEffects() empties the list each time, so the sounds are collected over the frames;
        // otherwise one heard in an earlier frame would be lost to the check below.
        for (const std::string& s : takeEffects()) sounds.push_back(s);
        return contains(sounds, "sound/sound_clearbubble.wav") || contains(sounds, "sound/sound_panch.wav");
    }, 2));
    EXPECT_TRUE(contains(sounds, c.sound));
    EXPECT_EQ(level()->getScore() - before, c.score);
    // The expected sound also tells the rest of the outcome: a caught bubble leaves the scene and
    // the falling list, while one that hits the rim stays in both.
    const bool landed = std::string(c.sound) == "sound/sound_clearbubble.wav";
    EXPECT_EQ(bubble->getParent() == nullptr, landed);
    EXPECT_EQ(game->getFallingBubbles().size(), landed ? 0u : 1u);
    if (landed && c.score > 0) {
        EXPECT_EQ(shownScore(harness.runningScene()), c.score);
    }
    if (!landed) {
        EXPECT_GT(bubble->getPhysicsBody()->getVelocity().y, 0) << "thrown up off the rim";
    }
}

// The bucket centres, x = 675 and x = 225. The rim case lets go 0.36 * 170 = 61.2 to the left of
// the green one, at 613.8.
constexpr float kGreenBucket = 0.9f * 750, kPurpleBucket = 0.3f * 750;
// Kind 3 earns 100 in the green bucket, 50 in the purple one and 200 with the double prop. The
// what text becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Buckets, BucketDrop,
    ::testing::Values(DropCase{"matching", 3, kGreenBucket, false, 100, "sound/sound_clearbubble.wav"},
                      DropCase{"other", 3, kPurpleBucket, false, 50, "sound/sound_clearbubble.wav"},
                      DropCase{"doubled", 3, kGreenBucket, true, 200, "sound/sound_clearbubble.wav"},
                      DropCase{"rim", 3, kGreenBucket - 0.36f * 170, false, 0, "sound/sound_panch.wav"},
                      DropCase{"special", BUBBLE_KIND_BOMB, kGreenBucket, false, 0, "sound/sound_clearbubble.wav"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlayBucketTest, AFruitWithoutAPetGivesNothing) {
    GameLayer* game = play("wide");
    const int before = level()->getScore();
    dropAt(game, BUBBLE_KIND_FRUIT, kGreenBucket);
    ASSERT_TRUE(runUntil([&] { return game->getFallingBubbles().empty(); }, 2));
    EXPECT_EQ(level()->getScore(), before);
    for (int pet = 0; pet < GameData::kPetCount; ++pet) EXPECT_EQ(GameData::getInstance()->getPetExpByPetIndex(pet), 0);
}

TEST_F(PlayBucketTest, AFruitFromTheBoardFeedsThePetAndCanLevelItUp) {
    GameData* record = GameData::getInstance();
    record->activatePetByPetIndex(0);
    const int needed = GameData::getPetExpNeeded(record->getPetLevelByPetIndex(0));
    // 50 points short of the next level. The fruit brings 100, so the pet goes up one level and
    // keeps 50.
    record->petAddExp(0, static_cast<float>(needed - 50));
    const int levelBefore = record->getPetLevelByPetIndex(0);

    GameLayer* game = play("fruit", 0);
    shootAtCell(0, 2);
    ASSERT_TRUE(runUntil([&] {
        // The experience appears as a label on the pet, so the first label found there means the
        // fruit has been credited.
        for (const auto& child : game->getPet()->getChildren())
            if (dynamic_cast<eng::Label*>(child.get())) return true;
        return false;
    }, 4)) << "the pet shows the experience it got";
    EXPECT_EQ(record->getPetLevelByPetIndex(0), levelBefore + 1);
    EXPECT_EQ(record->getPetExpByPetIndex(0), 50) << "surplus experience stays";
}

} // namespace
