// The guide manager: the start guide by name and level, the 0.2 s tick that runs one guide at a
// time, the chain, the switch, the forwarding of events; and a guide's progress on the device.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A guide whose start test, progress and end the test decides, and that says what it was told.
struct ProbeGuide : kqGuideBase {
    bool startable = true;
    bool keepsProgress = false;
    int starts = 0;
    int stops = 0;
    std::vector<std::string> events;

    void initMy() override { setCanExec(true); }
    bool isCanExec() override { return startable; }
    void start() override {
        ++starts;
        setGuiding(true);
        if (!keepsProgress) return;
        load();
        if (isSubStepDone()) markOver();
    }
    void stop() override {
        ++stops;
        stopGuide();
    }
    void performEventNotify(const std::string& name) override { events.push_back(name); }

    void finish() { markOver(); }
    void needs(int id) { setPreStepId(id); }
    void keepUnder(std::string section) {
        keepsProgress = true;
        setGuideSection(std::move(section));
    }
    void done() {
        setSubStep(1);
        save();
    }
};

class GuideTest : public gametest::GameTest {
protected:
    GuideTest() {
        delete g_Login;
        g_Login = createLogin();
        // The tick's time is the program's, kept from the tests before: one update sets it to now
        // (or leaves it within 0.2 s behind), so every tick() below ticks.
        kqGuide().update(0);
        enterAs("liubei", 12);
    }

    // A player of that name and level entering the city: a new manager.
    void enterAs(const std::string& name, int level) {
        g_GameData = std::make_shared<Json>(Json{{"BaseInfo", {{"Level", level}, {"RoleName", name}}}});
        delete g_Self;
        g_Self = createSelfRole();
        g_Self->setName(name);
        guide = std::make_unique<kqGuide>();
        guide->init();
    }
    // The guide class registered under the id; the probe it makes is kept for the test.
    ProbeGuide* add(int id) {
        guide->registerGuide(id, [this, id] {
            auto made = kqGuideBase::create<ProbeGuide>();
            probes[id] = static_cast<ProbeGuide*>(made.get());
            return made;
        });
        return static_cast<ProbeGuide*>(guide->getGuideStep(id));
    }
    // One tick: the next frame 0.2 s on.
    void tick() {
        h.stepFrames(7);
        guide->update(1.0 / 30);
    }

    std::unique_ptr<kqGuide> guide;
    std::map<int, ProbeGuide*> probes;
};

TEST_F(GuideTest, TheStartGuideFollowsTheNameThenTheLevelAndTheOutOfSequenceGuidesAreAlwaysOffered) {
    struct Case {
        std::string name;
        int level;
        std::map<int, int> queued;
    };
    const std::vector<Case> cases = {
        {"", 12, {{1001, 1}}},     {"a", 1, {{1004, 1}}},   {"a", 2, {{1007, 1}}},  {"a", 3, {{1008, 1}}},
        {"a", 6, {{1019, 1}}},     {"a", 7, {{1021, 0}}},   {"a", 8, {{1021, 1}}},  {"a", 9, {{1025, 0}}},
        {"a", 13, {{1025, 1}}},    {"a", 14, {{1026, 0}}},  {"a", 17, {{1029, 0}}}, {"a", 20, {{1030, 0}}},
        {"a", 25, {{1033, 0}}},    {"a", 28, {{1035, 1}}},  {"a", 29, {{1036, 0}}}, {"a", 40, {{1036, 1}}},
        {"a", 41, {}},
    };
    const std::set<int> noSeq = {10001, 10002, 10003, 10005, 10006, 10008, 10009,
                                 10010, 10012, 10013, 10014, 10015, 10016, 10017};
    for (const Case& c : cases) {
        SCOPED_TRACE("name '" + c.name + "' level " + std::to_string(c.level));
        enterAs(c.name, c.level);
        EXPECT_EQ(guide->stepsPerform(), c.queued);
        EXPECT_EQ(guide->stepsNoSeq(), noSeq);
        EXPECT_TRUE(guide->isPowerOn());
        EXPECT_FALSE(guide->isGuiding());
    }
}

TEST_F(GuideTest, FunctionLinksNameTheGuideOfAFunctionAndTheGuidesThatWaitForOne) {
    EXPECT_EQ(kqGuideHelper::getGuideIdByNewFuncId(2), -1);
    EXPECT_EQ(kqGuideHelper::getGuideIdByNewFuncId(7), std::nullopt);
    EXPECT_EQ(kqGuideHelper::getGuideIdByNewFuncId(22), std::nullopt);
    EXPECT_EQ(kqGuideHelper::getGuideIdByNewFuncId(1), 1008);
    EXPECT_EQ(kqGuideHelper::getNewFuncGuideId(1007), std::nullopt) << "the campaign guides are not linked";
    EXPECT_EQ(kqGuideHelper::getNewFuncGuideId(1008), 1);
}

TEST_F(GuideTest, OneGuideRunsAtATimeOnTheTickAndItsEndChainsTheNextId) {
    enterAs("a", 2);  // 1007 queued with flag 1
    ProbeGuide* second = add(GUIDE_STEP_WARPATH_2);
    ProbeGuide* other = add(GUIDE_STEP_WARPATH_SAODANG);
    add(GUIDE_STEP_EQUIP);
    tick();
    EXPECT_EQ(guide->curGuideId(), 1007) << "the sequential queue first";
    EXPECT_EQ(other->starts, 0);
    guide->update(1.0 / 30);
    EXPECT_EQ(second->starts, 1) << "no second tick within 0.2 s";
    second->finish();
    tick();
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(guide->stepsPerform(), (std::map<int, int>{{1008, 0}})) << "the chain queues id + 1 waiting for its function";
    EXPECT_EQ(guide->curGuideId(), 10006) << "1008 waits; the out-of-sequence guide starts in the same tick";
    other->finish();
    tick();
    EXPECT_FALSE(guide->stepsNoSeq().contains(10006));
    EXPECT_FALSE(guide->isGuiding());
    EXPECT_EQ(probes[1008]->starts, 0);
    guide->performGuideById(1008, 1);  // its function opens
    tick();
    EXPECT_EQ(guide->curGuideId(), 1008);
    EXPECT_TRUE(guide->getGuideStepPassed(1007));
    EXPECT_FALSE(guide->getGuideStepPassed(1008));
    EXPECT_TRUE(guide->getGuideStepPassed(0)) << "no prerequisite";
    EXPECT_TRUE(guide->getGuideStepPassed(1015)) << "no guide";
}

// The chain queues the next lesson with flag 0, to wait for its function; a function that opened
// while the last lesson ran (the level reached in its battle) keeps its flag 1, and the lesson
// starts at the next tick. A gap in the ids ends the chain.
TEST_F(GuideTest, TheChainKeepsAFunctionsFlagOneWrittenBeforeItAndAGapEndsTheChain) {
    for (const bool fired : {true, false}) {
        SCOPED_TRACE(fired ? "the function fired while 1013 ran" : "the function has not fired");
        enterAs("a", 41);
        ProbeGuide* sixth = add(GUIDE_STEP_WARPATH_6);
        ProbeGuide* task = add(GUIDE_STEP_TASKOPEN);
        guide->performGuideById(1013, 1);
        tick();
        ASSERT_EQ(guide->curGuideId(), 1013);
        if (fired) guide->performGuideById(1014, 1);
        guide->performGuideById(1015, 1);  // no creator: ignored
        sixth->finish();
        tick();
        EXPECT_EQ(guide->stepsPerform(), (std::map<int, int>{{1014, fired ? 1 : 0}}));
        EXPECT_EQ(guide->curGuideId(), fired ? 1014 : 0);
        EXPECT_EQ(task->starts, fired ? 1 : 0);
        if (!fired) {
            guide->performGuideById(1014, 1);  // its function opens now
            tick();
            EXPECT_EQ(guide->curGuideId(), 1014);
        }
        task->finish();
        tick();
        EXPECT_TRUE(guide->stepsPerform().empty()) << "1015 has no creator: nothing chained";
    }
}

TEST_F(GuideTest, TheHeroAndRebirthLessonsHaveNoGuideSoTheirQueueingAndTheirLoginEntryDoNothing) {
    for (int id : {GUIDE_STEP_HERO_COMPOSE, GUIDE_STEP_HERO_NEWAWARD, GUIDE_STEP_HEROBACK}) {
        SCOPED_TRACE(id);
        enterAs("a", 41);
        for (int flag : {0, 1}) guide->performGuideById(id, flag);
        EXPECT_TRUE(guide->stepsPerform().empty());
        EXPECT_EQ(guide->getGuideStep(id), nullptr);
        tick();
        EXPECT_FALSE(guide->isGuiding());
    }
    // From level 29 the login queues the rebirth lesson to wait for its function; no guide runs.
    enterAs("a", 35);
    EXPECT_EQ(guide->stepsPerform(), (std::map<int, int>{{GUIDE_STEP_HEROBACK, 0}}));
    guide->performGuideById(GUIDE_STEP_HEROBACK, 1);
    tick();
    EXPECT_FALSE(guide->isGuiding());
    EXPECT_NE(guide->getGuideStep(GUIDE_STEP_FORMATIONTEC), nullptr) << "the formation-technology guide is registered";
}

TEST_F(GuideTest, APrerequisiteOrAFailingStartTestHoldsAGuideBack) {
    enterAs("a", 41);
    ProbeGuide* tenth = add(GUIDE_STEP_WARPATH_LEVELAWARD_10);
    ProbeGuide* fifth = add(GUIDE_STEP_WARPATH_LEVELAWARD_5);
    tenth->needs(10001);
    fifth->startable = false;
    tick();
    EXPECT_FALSE(guide->isGuiding());
    fifth->startable = true;
    tick();
    EXPECT_EQ(guide->curGuideId(), 10001);
    fifth->finish();
    tick();
    EXPECT_EQ(guide->curGuideId(), 10002) << "its prerequisite is over";
}

TEST_F(GuideTest, WhileOffARunningGuideEndsButNothingStartsOrHearsEventsAndAHardOffStays) {
    enterAs("a", 1);
    ProbeGuide* city = add(GUIDE_STEP_MAINCITY1);
    ProbeGuide* bar = add(GUIDE_STEP_BUILDING_BAR);
    tick();
    ASSERT_EQ(guide->curGuideId(), 1004);
    guide->guideEventNotify("Event_Any");
    EXPECT_TRUE(city->events.empty()) << "1004 is not on the forwarding list";
    guide->holdPower();
    city->finish();
    tick();
    EXPECT_EQ(city->stops, 1);
    EXPECT_FALSE(guide->isGuiding()) << "1005 waits while off";
    guide->setPowerOn();
    tick();
    ASSERT_EQ(guide->curGuideId(), 1005);
    guide->guideEventNotify("Event_Any");
    EXPECT_EQ(bar->events, std::vector<std::string>{"Event_Any"});
    guide->holdPower();
    guide->guideEventNotify("Event_Other");
    EXPECT_EQ(bar->events.size(), 1u);
    guide->setPowerOff();
    guide->setPowerOn();
    EXPECT_FALSE(guide->isPowerOn()) << "off for the manager's life";
}

TEST_F(GuideTest, ProgressLivesUnderTheAccountServerAndSectionAndAStoredTextWithoutANumberCountsAsDone) {
    g_Login->useAccount("abc", "");
    g_Login->takeAsLastServer(3);
    auto probe = [] { return kqGuideBase::create<ProbeGuide>(); };
    auto fresh = probe();
    auto* bar = static_cast<ProbeGuide*>(fresh.get());
    bar->keepUnder("bar");
    bar->load();
    EXPECT_FALSE(bar->isSubStepDone()) << "nothing stored";
    bar->done();
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("abc_3_guide9_bar"), "1");
    auto again = probe();
    auto* reread = static_cast<ProbeGuide*>(again.get());
    reread->keepUnder("bar");
    reread->load();
    EXPECT_EQ(reread->subStep(), 1.0);

    struct Case {
        std::string stored;
        std::optional<double> loaded;
        bool done;
    };
    for (const Case& c : std::vector<Case>{{"", 0.0, false}, {"0", 0.0, false}, {" 1 ", 1.0, true}, {"x1", std::nullopt, true}}) {
        SCOPED_TRACE("stored '" + c.stored + "'");
        kqGameCore::Instance().setConfigValue("abc_3_guide9_bar", c.stored);
        auto made = probe();
        auto* g = static_cast<ProbeGuide*>(made.get());
        g->keepUnder("bar");
        g->load();
        EXPECT_EQ(g->subStep(), c.loaded);
        EXPECT_EQ(g->isSubStepDone(), c.done);
    }

    // Another server of the account has its own progress; an account with quotes and a slash is
    // a key like any other.
    g_Login->takeAsLastServer(4);
    auto other = probe();
    static_cast<ProbeGuide*>(other.get())->keepUnder("bar");
    other->load();
    EXPECT_FALSE(other->isSubStepDone());
    g_Login->useAccount("o'neil\"/../x", "");
    static_cast<ProbeGuide*>(other.get())->done();
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("o'neil\"/../x_4_guide9_bar"), "1");
}

TEST_F(GuideTest, AGuideDoneBeforeEndsWithinTwoTicksAndTheChainMovesOn) {
    g_Login->useAccount("abc", "");
    g_Login->takeAsLastServer(3);
    kqGameCore::Instance().setConfigValue("abc_3_guide9_main", "1");
    enterAs("a", 1);
    add(GUIDE_STEP_MAINCITY1)->keepUnder("main");
    ProbeGuide* bar = add(GUIDE_STEP_BUILDING_BAR);
    tick();
    EXPECT_TRUE(guide->getGuideStepPassed(1004)) << "over at its start";
    tick();
    EXPECT_EQ(guide->curGuideId(), 1005);
    EXPECT_EQ(bar->starts, 1);
}

}  // namespace
