// The energy ball's rule: when it gives its energy, to which treasure, and when it ends.
#include "game/gamecore/battle/kqEnergyBallState.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

// A power of two, so the steps add up without rounding and the ages can be compared with the
// rule's limits directly.
constexpr double kStep = 1.0 / 32;

// Stands in for a treasure and counts what reaches it. Its big skill reports whether it is ready
// but spends no energy, so the energy stays the plain sum of the gifts.
class CountingTreasure : public kqTreasureController {
public:
    int getTemplateId() const override { return 1; }
    double getEnergyPercent() const override { return energy; }
    bool isCanExec() const override { return energy >= 100; }
    bool execBigSkill() override { return isCanExec(); }
    // The count is kept beside the sum, so that one gift of 20 can be told from two gifts of 10.
    void addEnergy(double e) override { energy += e, ++gifts; }
    void checkAutoExecBigSkill() override { ++autoChecks; }
    double energy = 0;
    int gifts = 0, autoChecks = 0;
};

class EnergyBallStateTest : public playertest::PlayerTest {
protected:
    EnergyBallStateTest() {
        // The player needs a name here, since with an empty one no ball gathers by itself, as the
        // test of autoGathers shows.
        g_Self->setName("Lưu Bị");
        kqCombatTreasures::setControllers(&viewer, &enemy);
    }
    // The controllers are members of this fixture, so the globals must let go of them before the
    // members are destroyed.
    ~EnergyBallStateTest() override { kqCombatTreasures::setControllers(nullptr, nullptr); }

    // Steps until the ball reports `event`; the age then, or -1.
    static double ageAt(kqEnergyBallState& ball, kqEnergyBallState::Event event) {
        // A thousand steps are 31.25 seconds, the limit for an event that does not come. The -1
        // then returned is below any age, so the callers' lower bounds fail.
        for (int k = 0; k < 1000; ++k)
            if (ball.update(kStep) == event) return ball.age();
        return -1;
    }

    CountingTreasure viewer, enemy;
};

TEST_F(EnergyBallStateTest, AGatheredBallGivesOnceItHasBeenOnTheFieldLongEnoughAndEndsAfterItsVanishing) {
    kqEnergyBallState ball(ForceType::Right, 20);
    EXPECT_GE(ageAt(ball, kqEnergyBallState::Event::Arrived), kqEnergyBallState::kArriveSeconds);
    // Asked at once, it still waits for its minimum time on the field.
    ball.gather();
    const double gaveAt = ageAt(ball, kqEnergyBallState::Event::Gave);
    EXPECT_GE(gaveAt, kqEnergyBallState::kGatherAfterSeconds);
    // The gift comes on the first step at or past the limit, hence less than one step late.
    EXPECT_LT(gaveAt, kqEnergyBallState::kGatherAfterSeconds + kStep);
    EXPECT_DOUBLE_EQ(viewer.energy, 20);
    EXPECT_EQ(enemy.gifts, 0);
    const double endedAt = ageAt(ball, kqEnergyBallState::Event::Ended);
    EXPECT_NEAR(endedAt - gaveAt, kqEnergyBallState::kVanishSeconds, kStep);
    EXPECT_TRUE(ball.isEnded());
    // Goes on stepping an ended ball for about three more seconds, to see that it does not give a
    // second time.
    for (int k = 0; k < 100; ++k) ball.update(kStep);
    EXPECT_EQ(viewer.gifts, 1);
}

TEST_F(EnergyBallStateTest, ABallNotGatheredNeverGives) {
    kqEnergyBallState ball(ForceType::Right, 20);
    // 320 steps are ten seconds on the field without a gather.
    for (int k = 0; k < 320; ++k) ball.update(kStep);
    EXPECT_FALSE(ball.hasGiven());
    EXPECT_EQ(viewer.gifts + enemy.gifts, 0);
}

TEST_F(EnergyBallStateTest, TheViewersBallsFeedTheOtherSidesTreasureAndImmediateGatheringGivesOnce) {
    kqEnergyBallState own(ForceType::Left, 15);
    EXPECT_TRUE(own.gatherImmediate());
    // The result tells whether this call made the ball give, so the second call answers false.
    EXPECT_FALSE(own.gatherImmediate());
    EXPECT_DOUBLE_EQ(enemy.energy, 15);
    EXPECT_EQ(viewer.gifts, 0);
    // Already given: a later step does not give again.
    for (int k = 0; k < 100; ++k) own.update(kStep);
    EXPECT_EQ(enemy.gifts, 1);
}

TEST_F(EnergyBallStateTest, OnlyTheViewersBallsGatherByThemselvesOutsideAutomaticBattleAndNoneInThePrologue) {
    EXPECT_TRUE(kqEnergyBallState::autoGathers(ForceType::Left, false));
    EXPECT_FALSE(kqEnergyBallState::autoGathers(ForceType::Right, false));
    EXPECT_FALSE(kqEnergyBallState::autoGathers(ForceType::Left, true));
    g_Self->setName("");
    EXPECT_FALSE(kqEnergyBallState::autoGathers(ForceType::Left, false));
}

TEST_F(EnergyBallStateTest, WithoutControllersNothingIsFedAndNoTreasureIsReported) {
    kqCombatTreasures::setControllers(nullptr, nullptr);
    kqEnergyBallState ball(ForceType::Left, 15);
    // The ball counts as having given even when no treasure is there to take the energy.
    EXPECT_TRUE(ball.gatherImmediate());
    EXPECT_FALSE(kqCombatTreasures::hasTreasure());
    EXPECT_FALSE(kqCombatTreasures::execBigSkill());
    EXPECT_EQ(kqCombatTreasures::energyPercent(), 0);
    // Has no result to check; it is called to see that it returns without a controller.
    kqCombatTreasures::checkAutoExecBigSkill();
}

}  // namespace
