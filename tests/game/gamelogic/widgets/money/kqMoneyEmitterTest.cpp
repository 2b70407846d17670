/*
 * Checks the flight of money pieces from a source point to an end point: how long it takes, how
 * the pieces are made and reused, and how the emitter hangs itself in a window and leaves it
 * again. The fixture runs a scene with an empty node as the window. Some tests read the state
 * right after emit(), others step the time to see how a flight ends.
 */
#include "game/gamelogic/widgets/money/kqMoneyEmitter.hpp"

#include <gtest/gtest.h>

#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/GameTestSupport.hpp"

using namespace engine;

namespace {

class MoneyEmitterTest : public gametest::GameTest {
protected:
    MoneyEmitterTest() {
        // Pieces start scattered around the source point, so a fixed seed makes each run repeat
        // the same places.
        kqUtil::randomSeed(7);
        scene = Scene::create();
        director()->runWithScene(scene.get());
        window = Node::create();
        scene->addChild(window.get());
        h.stepFrames(1);
    }
    // The pool keeps its 15 pieces whatever the flight needs, so those in use are told by their
    // parent.
    int piecesOnEmitter(const kqMoneyEmitter& e) const {
        int n = 0;
        for (const auto& p : e.spriteParticles()) n += p->getParent() == &e;
        return n;
    }
    RefPtr<Scene> scene;
    RefPtr<Node> window;
};

// The time is (distance / 500) squared: 500 gives 1 s and 1000 gives 4 s. The ease rate is twice
// the time but at least 2, so 0.01 s still gives 2.
TEST_F(MoneyEmitterTest, FlightTimeGrowsWithTheSquareOfTheDistance) {
    EXPECT_FLOAT_EQ(kqMoneyEmitter::flightDuration({0, 0}, {300, 400}), 1.0f);
    EXPECT_FLOAT_EQ(kqMoneyEmitter::flightEaseRate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(kqMoneyEmitter::flightDuration({0, 0}, {1000, 0}), 4.0f);
    EXPECT_FLOAT_EQ(kqMoneyEmitter::flightEaseRate(4.0f), 8.0f);
    EXPECT_FLOAT_EQ(kqMoneyEmitter::flightEaseRate(0.01f), 2.0f);
}

TEST_F(MoneyEmitterTest, IdleUntilTheFirstFlightAndPiecesAreMadeOnce) {
    auto e = kqMoneyEmitter::create(EMIT_MONEY_SILVER);
    EXPECT_EQ(e->getLocalZOrder(), ZORDER_TOP);
    EXPECT_TRUE(e->spriteParticles().empty());
    e->emit(window.get(), {100, 100}, {400, 500}, 40);
    EXPECT_EQ(e->count(), kqMoneyEmitter::kMaxPieces);
    ASSERT_EQ(e->spriteParticles().size(), 15u);
    EXPECT_EQ(e->getParent(), window.get());
    EXPECT_EQ(piecesOnEmitter(*e), 15);
    Sprite* first = e->spriteParticles()[0].get();
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.7f);
    EXPECT_LE(std::abs(first->getPosition().x - 100), 10.0f);

    e->emit(window.get(), {0, 0}, {10, 10}, 3);
    EXPECT_EQ(e->spriteParticles()[0].get(), first) << "pieces are reused";
    EXPECT_EQ(e->count(), 3);
    EXPECT_EQ(piecesOnEmitter(*e), 3);
}

TEST_F(MoneyEmitterTest, LastPieceDetachesTheEmitterAfterTheFlight) {
    auto e = kqMoneyEmitter::create(EMIT_MONEY_FOOD);
    // A short hop still takes the 1.5 s turn: 2 pieces end 0.2 + 0.125 + 1.5 + 0.125 s later.
    e->emit(window.get(), {100, 100}, {110, 100}, 2);
    h.stepSeconds(1.8);
    EXPECT_EQ(e->getParent(), window.get());
    h.stepSeconds(0.3);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_EQ(e->spriteParticles().size(), 15u);
    EXPECT_NEAR(e->spriteParticles()[1]->getPosition().x, 110, 0.01);
}

// The whole flight would take over 1 s, so the stop at 0.5 s falls in the middle of it.
TEST_F(MoneyEmitterTest, StopLeavesTheEmitterButDetachesThePieces) {
    auto e = kqMoneyEmitter::create(EMIT_MONEY_GOLD);
    e->emit(window.get(), {0, 0}, {500, 0}, 4);
    h.stepSeconds(0.5);
    e->stopEmitter();
    EXPECT_EQ(piecesOnEmitter(*e), 0);
    EXPECT_EQ(e->getParent(), window.get());
    h.stepSeconds(3);
    EXPECT_EQ(e->getParent(), window.get()) << "a stopped flight never detaches by itself";
}

// The count stays 0 because a call without a window is dropped before it sets anything.
TEST_F(MoneyEmitterTest, NoWindowNoFlight) {
    auto e = kqMoneyEmitter::create(EMIT_MONEY_GOLD);
    e->emit(nullptr, {0, 0}, {1, 1}, 3);
    EXPECT_EQ(e->count(), 0);
    EXPECT_EQ(e->getParent(), nullptr);
}

}  // namespace
