/*
 * Exercises the event bus that delivers named events through the notification centre: which names
 * it accepts, who hears a send and in what order, and when a listener goes away. Listeners and the
 * two test doubles write to one shared trace, so a test can compare the whole sequence of calls.
 * The fixture creates a new manager for each test, and the doubles join in only after
 * enterMainState().
 */
#include "game/gamecore/kqGameEventMgr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/NotificationCenter.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// Lets the doubles, which hold no reference to the fixture, reach its trace. They use it without a
// null check, so events may reach them only while a fixture is alive.
std::vector<std::string>* g_trace = nullptr;

class TracingNewFuncOpen : public kqNewFuncOpen {
public:
    void performNewFunc(const std::string& name) override { g_trace->push_back("opener " + name); }
};
class EventTracingGuide : public kqGuide {
public:
    void guideEventNotify(const std::string& name) override { g_trace->push_back("guide " + name); }
};

class GameEventMgrTest : public gametest::GameTest {
protected:
    GameEventMgrTest() {
        g_trace = &trace;
        g_GameEventMgr = createGameEventMgr();
    }
    ~GameEventMgrTest() override {
        // The listeners capture the fixture, so they must be gone before it is. This covers only
        // the target `this`; a test that registers under &other has to unregister that itself.
        kqGameEventMgr::unregisterAllEvents(this);
        g_trace = nullptr;
    }
    void enterMainState() {
        g_NewFuncOpen = new TracingNewFuncOpen();
        g_Guide = new EventTracingGuide();
    }
    // Asks the notification centre directly, so it also counts observers that were added without
    // going through the bus.
    size_t observers(const std::string& name) const { return director()->getNotificationCenter()->observerCount(name); }
    kqGameEventMgr& bus() { return *g_GameEventMgr; }

    std::vector<std::string> trace;
    // Only its address matters, as a key distinct from `this`; the value is not read.
    int other = 0;  // a second target
};

TEST_F(GameEventMgrTest, TheTableHoldsEveryNameAsItsOwnTextMisspellingsIncluded) {
    EXPECT_EQ(kqGameEvent::count(), 225u);
    EXPECT_EQ(kqGameEvent::find("Event_Update_Bag"), "Event_Update_Bag");
    EXPECT_EQ(kqGameEvent::find("Evetn_YuanZhengRivalInfo_Ack"), "Evetn_YuanZhengRivalInfo_Ack");
    EXPECT_EQ(std::string(kqGameEvent::Event_Friend_refreshIntimacy), "Event_Friend_refreshIntimacy");
    // Matching is case-sensitive: the lower-case b makes this a different name.
    EXPECT_FALSE(kqGameEvent::find("Event_Update_bag"));
    EXPECT_FALSE(kqGameEvent::find(""));
}

TEST_F(GameEventMgrTest, ANameOutsideTheTableIsNoEventAtAll) {
    enterMainState();
    bus().registerEvent(
        this, [this] { trace.push_back("listener"); }, "Event_NoSuchThing");
    EXPECT_EQ(observers("Event_NoSuchThing"), 0u);
    // Even a listener put straight on the notification centre under that text hears nothing.
    director()->getNotificationCenter()->addObserver(this, "Event_NoSuchThing",
                                                     [this](const std::any&) { trace.push_back("raw"); });
    bus().sendEvent("Event_NoSuchThing");
    bus().unregisterEvent(this, "Event_NoSuchThing");
    EXPECT_TRUE(trace.empty());
    // The one left is the raw observer: the bus ignored the unregister call for an unknown name
    // just as it ignored the send.
    EXPECT_EQ(observers("Event_NoSuchThing"), 1u);
}

TEST_F(GameEventMgrTest, ASendReachesTheListenersThenTheOpenerThenTheTutorial) {
    enterMainState();
    bus().registerEvent(
        this, [this] { trace.push_back("window"); }, kqGameEvent::Event_Update_Bag);
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_EQ(trace, (std::vector<std::string>{"window", "opener Event_Update_Bag", "guide Event_Update_Bag"}));
}

TEST_F(GameEventMgrTest, BeforeTheMainStateOnlyTheListenersHearIt) {
    bus().registerEvent(
        this, [this] { trace.push_back("window"); }, kqGameEvent::Event_Update_Wealth);
    bus().sendEvent(kqGameEvent::Event_Update_Wealth);
    EXPECT_EQ(trace, (std::vector<std::string>{"window"}));
}

// Sends are synchronous and not queued. The inner hero event passes through its listener, the
// opener and the guide before the bag listener resumes, and only then do the opener and guide hear
// about the bag event.
TEST_F(GameEventMgrTest, ASendInsideAListenerIsHandledWholeBeforeTheOuterGoesOn) {
    enterMainState();
    bus().registerEvent(
        this,
        [this] {
            trace.push_back("bag window");
            bus().sendEvent(kqGameEvent::Event_Update_Hero);
            trace.push_back("bag window done");
        },
        kqGameEvent::Event_Update_Bag);
    bus().registerEvent(
        &other, [this] { trace.push_back("hero window"); }, kqGameEvent::Event_Update_Hero);
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_EQ(trace, (std::vector<std::string>{"bag window", "hero window", "opener Event_Update_Hero",
                                               "guide Event_Update_Hero", "bag window done", "opener Event_Update_Bag",
                                               "guide Event_Update_Bag"}));
    kqGameEventMgr::unregisterAllEvents(&other);
}

TEST_F(GameEventMgrTest, UnregisteringOneNameKeepsTheTargetsOtherNames) {
    bus().registerEvent(
        this, [this] { trace.push_back("bag"); }, kqGameEvent::Event_Update_Bag);
    bus().registerEvent(
        this, [this] { trace.push_back("hero"); }, kqGameEvent::Event_Update_Hero);
    bus().registerEvent(
        &other, [this] { trace.push_back("other bag"); }, kqGameEvent::Event_Update_Bag);
    // Removal goes by target and name together, so the bag listener of &other and the hero
    // listener of `this` both remain.
    bus().unregisterEvent(this, kqGameEvent::Event_Update_Bag);
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    bus().sendEvent(kqGameEvent::Event_Update_Hero);
    EXPECT_EQ(trace, (std::vector<std::string>{"other bag", "hero"}));
    kqGameEventMgr::unregisterAllEvents(&other);
}

// One target holds at most one listener per name, so the second registration takes the place of
// the first and a send calls it once.
TEST_F(GameEventMgrTest, RegisteringTheSameTargetAgainReplacesItsListener) {
    bus().registerEvent(
        this, [this] { trace.push_back("first"); }, kqGameEvent::Event_Update_Bag);
    bus().registerEvent(
        this, [this] { trace.push_back("second"); }, kqGameEvent::Event_Update_Bag);
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_EQ(trace, (std::vector<std::string>{"second"}));
}

TEST_F(GameEventMgrTest, AWindowLeavesNoListenerWhenItIsFreedOrDies) {
    auto freed = engine::make<kqBaseWnd>();
    bus().registerEvent(
        freed.get(), [this] { trace.push_back("freed"); }, kqGameEvent::Event_Update_Bag);
    // The local pointer still holds the window here, so it is freeDestroy() that removes the
    // listener, not destruction.
    freed->freeDestroy();
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_TRUE(trace.empty());

    auto dying = engine::make<kqBaseWnd>();
    bus().registerEvent(
        dying.get(), [this] { trace.push_back("dying"); }, kqGameEvent::Event_Update_Hero);
    bus().registerEvent(
        dying.get(), [this] { trace.push_back("dying"); }, kqGameEvent::Event_Update_Wealth);
    // Confirms the registration first, so that the zero below means it was removed.
    EXPECT_EQ(observers(kqGameEvent::Event_Update_Hero), 1u);
    // Drops the only owner. Being registered does not keep a window alive, and its destruction
    // clears both event names.
    dying.reset();
    EXPECT_EQ(observers(kqGameEvent::Event_Update_Hero), 0u);
    EXPECT_EQ(observers(kqGameEvent::Event_Update_Wealth), 0u);
    bus().sendEvent(kqGameEvent::Event_Update_Hero);
    EXPECT_TRUE(trace.empty());
}

TEST_F(GameEventMgrTest, AWindowStaysAliveThroughItsListenerEvenWhenItsOwnerLetsGo) {
    engine::RefPtr<kqBaseWnd> window = engine::make<kqBaseWnd>();
    kqBaseWnd* raw = window.get();
    // The lambda captures locals by reference, which works because the send below finishes before
    // they go out of scope.
    bus().registerEvent(
        raw,
        [&] {
            // This was the test's only owning pointer, yet raw stays usable because the window is
            // kept alive until the listener returns. After that it is destroyed, which is why the
            // observer count ends at zero.
            window.reset();  // the opener lets go while the listener runs
            raw->setName("still here");
            trace.push_back(raw->getName());
        },
        kqGameEvent::Event_Update_Bag);
    bus().sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_EQ(trace, (std::vector<std::string>{"still here"}));
    EXPECT_EQ(observers(kqGameEvent::Event_Update_Bag), 0u);  // and it left with its listener
}

}  // namespace
