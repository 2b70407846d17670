// The battle's picture-only generators: repeatable from the battle seed, apart from the
// battle generator, and the bubbles' apart from the other pictures'.
#include <gtest/gtest.h>

#include <vector>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "native/kqGlobalUtil.hpp"

namespace {

std::vector<int> pictureDraws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(kqCombatGlobal::pictureRandomInt(-15, 15));
    return out;
}

TEST(CombatPictureRandomTest, TheSameBattleSeedGivesTheSamePictures) {
    kqCombatGlobal::seedPictureRandom(4096);
    const auto first = pictureDraws(20);
    kqCombatGlobal::seedPictureRandom(4096);
    EXPECT_EQ(pictureDraws(20), first);
    kqCombatGlobal::seedPictureRandom(4097);
    EXPECT_NE(pictureDraws(20), first);
}

TEST(CombatPictureRandomTest, PictureDrawsNeverMoveTheBattleGenerator) {
    auto& battle = kqGlobalUtil::Instance();
    battle.RandomSeed(77);
    const int a = battle.RandomRange();
    const int b = battle.RandomRange();

    battle.RandomSeed(77);
    kqCombatGlobal::seedPictureRandom(77);
    EXPECT_EQ(battle.RandomRange(), a);
    pictureDraws(50);
    kqCombatGlobal::pictureRandomReal(0.96, 1.04);
    EXPECT_EQ(battle.RandomRange(), b);
}

// A flight's launch angle comes from the picture generator and sets when its blow lands; the
// floating numbers, which a battle nobody watches does not show, draw from their own, so shown
// or not they leave the angles (and the fight) as they are. Each repeats from the seed.
TEST(CombatPictureRandomTest, BubbleDrawsNeverMoveThePictureGenerator) {
    kqCombatGlobal::seedPictureRandom(4711);
    const auto unshown = pictureDraws(10);
    kqCombatGlobal::seedPictureRandom(4711);
    std::vector<int> jitter, shown;
    for (int i = 0; i < 10; ++i) {
        jitter.push_back(kqCombatGlobal::bubbleRandomInt(-15, 15));
        kqCombatGlobal::bubbleRandomReal(0.96, 1.04);
        shown.push_back(kqCombatGlobal::pictureRandomInt(-15, 15));
    }
    EXPECT_EQ(shown, unshown);
    kqCombatGlobal::seedPictureRandom(4711);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(kqCombatGlobal::bubbleRandomInt(-15, 15), jitter[static_cast<size_t>(i)]) << i;
        kqCombatGlobal::bubbleRandomReal(0.96, 1.04);
    }
}

TEST(CombatPictureRandomTest, DrawsStayInTheirRange) {
    kqCombatGlobal::seedPictureRandom(1);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = kqCombatGlobal::pictureRandomInt(-15, 15);
        ASSERT_GE(v, -15);
        ASSERT_LE(v, 15);
        low = low || v == -15;
        high = high || v == 15;
        const double r = kqCombatGlobal::pictureRandomReal(0.96, 1.04);
        ASSERT_GE(r, 0.96);
        ASSERT_LT(r, 1.04);
    }
    EXPECT_TRUE(low && high) << "both ends are reached";
    EXPECT_EQ(kqCombatGlobal::pictureRandomInt(3, 3), 3);
    EXPECT_EQ(kqCombatGlobal::pictureRandomInt(5, 2), 5);
}

}  // namespace
