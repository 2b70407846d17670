/*
 * Sends simulated touches through the director's dispatcher and records which handlers are asked,
 * in what order, and which hear the touch end. Lower priority numbers are asked first. A began
 * callback answers whether it claims the touch, and a handler that claims and swallows hides it
 * from those after it. Tests either put touch layers on the running scene with bar() or register
 * bare handlers by id, then compare a log or counters after each tap.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Touch.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// The members are built in order, so the dispatcher is fetched after the harness exists. The log
// is shared by all layers made with bar(), which makes the order between them visible.
struct TouchFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    std::vector<std::string> log;
    void SetUp() override { Director::getInstance()->runWithScene(scene.get()); }

    // A layer that claims touches inside its own rectangle.
    RefPtr<LayerColor> bar(std::string name, Rect r, int priority, bool swallow) {
        auto l = LayerColor::create({0, 0, 0, 255}, r.size.width, r.size.height);
        l->setPosition(r.origin);
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallow);
        Layer* raw = l.get();
        // The callback holds a raw pointer because a counted one, stored in the layer's own
        // callbacks, would keep the layer alive for good.
        l->setTouchCallbacks({[this, name, raw](Touch& t) {
                                  if (!raw->getWorldBoundingBox().containsPoint(t.location)) return false;
                                  log.push_back(name + ":began");
                                  return true;
                              },
                              nullptr, [this, name](Touch&) { log.push_back(name + ":ended"); }, nullptr});
        l->setTouchEnabled(true);
        scene->addChild(l.get(), 2147483647);
        return l;
    }
};

TEST_F(TouchFixture, ASwallowingBarAtTheTopPriorityTakesTouchesInsideItOnly) {
    auto top = bar("bar", Rect(0, 600, 1136, 40), -10000000, true);
    auto below = bar("button", Rect(0, 0, 1136, 640), 0, true);
    // Both rectangles contain this point, so only the bar's swallowing keeps the button from
    // hearing it.
    h.tap({100, 620});
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began", "bar:ended"}));
    log.clear();
    // Here the bar is asked first too but answers false, and a touch that is not claimed is not
    // swallowed.
    h.tap({100, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
}

TEST_F(TouchFixture, EqualPrioritiesAskTheLatestRegisteredFirst) {
    auto first = bar("first", Rect(0, 0, 100, 100), 0, false);
    auto second = bar("second", Rect(0, 0, 100, 100), 0, false);
    // Neither handler swallows, so both are asked; with no release, the log holds only the began
    // entries.
    h.touchDown({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"second:began", "first:began"}));
}

TEST_F(TouchFixture, InvisibleNodesAndAncestorsTakeNothing) {
    auto holder = Node::create();
    scene->addChild(holder.get());
    auto l = bar("l", Rect(0, 0, 100, 100), 0, true);
    // bar() puts the layer on the scene, so it is moved under the holder. Without cleanup it keeps
    // its touch handler. The layer itself stays visible, which leaves the hidden ancestor as the
    // only reason to refuse the touch.
    l->removeFromParentAndCleanup(false);
    holder->addChild(l.get());
    holder->setVisible(false);
    h.tap({50, 50});
    EXPECT_TRUE(log.empty());
    holder->setVisible(true);
    h.tap({50, 50});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchFixture, HandlersAddedOrRemovedDuringADispatch) {
    int lateCalls = 0, victimCalls = 0;
    TouchDispatcher::HandlerId victim = 0;
    td->addTargetedHandler(nullptr, 5, false, {[&](Touch&) { ++victimCalls; return true; }, nullptr, nullptr, nullptr});
    victim = td->addTargetedHandler(nullptr, 2, false,
                                    {[&](Touch&) { ++victimCalls; return true; }, nullptr, nullptr, nullptr});
    // This handler is asked first on the first tap, so it changes the list while the handlers at 2
    // and 5 are still waiting their turn.
    td->addTargetedHandler(nullptr, 1, false, {[&](Touch&) {
                                                   td->removeHandler(victim);
                                                   td->addTargetedHandler(nullptr, 0, false,
                                                                          {[&](Touch&) { ++lateCalls; return true; }, nullptr, nullptr, nullptr});
                                                   return true;
                                               },
                                               nullptr, nullptr, nullptr});
    h.tap({1, 1});
    EXPECT_EQ(victimCalls, 1);  // only the priority 5 one; the removed one was skipped
    EXPECT_EQ(lateCalls, 0);    // added during the dispatch: from the next touch on
    // The handler added at 0 during the first tap is now asked. The one at 1 then runs again and
    // adds another, which in turn waits for the next touch, so the count is 1 and not 2.
    h.tap({1, 1});
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(TouchFixture, AHandlerThatGoesAwayAsItSwallowsATouchStillHidesItFromThoseBelow) {
    // A popup that closes at the touch that begins outside it takes its handler away with it.
    auto below = bar("button", Rect(0, 0, 100, 100), 0, true);
    int ends = 0;
    TouchDispatcher::HandlerId popup = 0;
    // The id is captured by reference because it is assigned only when this call returns, before
    // any touch arrives.
    popup = td->addTargetedHandler(nullptr, -1000, true, {[&](Touch&) {
                                                              td->removeHandler(popup);
                                                              return true;
                                                          },
                                                          nullptr, [&](Touch&) { ++ends; }, nullptr});
    h.tap({50, 50});
    // The claim and the swallow flag still count after the handler has removed itself during its
    // own callback.
    EXPECT_TRUE(log.empty()) << "the button under the closing popup saw its touch";
    EXPECT_EQ(ends, 0) << "a handler gone is told nothing more";
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
}

TEST_F(TouchFixture, DispatchCanBeSwitchedOff) {
    auto l = bar("l", Rect(0, 0, 100, 100), 0, true);
    td->setDispatchEvents(false);
    h.tap({50, 50});
    EXPECT_TRUE(log.empty());
    td->setDispatchEvents(true);
    // The tap made while dispatch was off is not kept for later: only this one adds its began and
    // ended entries.
    h.tap({50, 50});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchFixture, AThrowingHandlerDoesNotStopTheOthers) {
    bool reached = false;
    td->addTargetedHandler(nullptr, 1, false, {[&](Touch&) { reached = true; return true; }, nullptr, nullptr, nullptr});
    // Priority 0 puts the throwing handler ahead of the one at 1, so reaching that one proves the
    // dispatch went on after the exception.
    td->addTargetedHandler(nullptr, 0, false, {[](Touch&) -> bool { throw std::runtime_error("touch failed"); }, nullptr, nullptr, nullptr});
    h.tap({1, 1});
    EXPECT_TRUE(reached);
    EXPECT_TRUE(h.logged("touch failed"));
}

}  // namespace

// A long list lets go of its rows' handlers one by one: those gone take no touch and no
// priority, the count is of those left, and the rest are asked in their order of priority.
TEST_F(TouchFixture, HandlersLetGoOfOneByOneLeaveTheOthersAsTheyWere) {
    std::vector<TouchDispatcher::HandlerId> ids;
    std::vector<int> asked;
    // Handlers may already be registered, so the count is compared with this starting value.
    const size_t before = td->handlerCount();
    // Each callback refuses the touch, so a single tap goes through the whole list and records the
    // order of asking.
    for (int i = 0; i < 300; ++i)
        ids.push_back(td->addTargetedHandler(nullptr, 0, false,
                                             {[&asked, i](Touch&) { asked.push_back(i); return false; }, nullptr, nullptr, nullptr}));
    // Multiples of 3 stay: 0, 3, up to 297, which is 100 handlers.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) td->removeHandler(ids[i]);
    // A second removal of the same id must not lower the count again.
    td->removeHandler(ids[1]);  // once more: nothing
    EXPECT_EQ(td->handlerCount(), before + 100);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(td->hasHandler(ids[i]), i % 3 == 0) << i;
    // If this took effect, -9 would put handler 2 ahead of handler 3 at -7.
    td->setPriority(ids[2], -9);  // gone: changes nothing
    td->setPriority(ids[3], -7);
    td->setPriority(ids[0], 7);
    // The others are still at 0, so handler 3 at -7 is asked first and handler 0 at 7 last.
    h.tap({1, 1});
    ASSERT_EQ(asked.size(), 100u);
    EXPECT_EQ(asked.front(), 3);
    EXPECT_EQ(asked.back(), 0);
    for (int i : asked) EXPECT_EQ(i % 3, 0) << i;
}
