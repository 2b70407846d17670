// The expedition handler: the current step and waiting box from the step list, the HP and MP
// carried between fights, the rival's heroes still standing, and the opener's closed hours.
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// What the expedition handler asks the screens for: bubbles and the expedition window.
struct ExpeditionScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    std::vector<std::string> bubbles;
    int windows = 0;
    // The callback holds this object's address, so the struct must stay where it was built. The
    // counters are declared above the two overrides and so are destroyed after them.
    kqScreens::Scoped<kqBubbleInfo> bubble{[this](const kqBubbleInfo& r) { bubbles.push_back(r.text); }};
    kqScreens::Scoped<kqShowYuanZheng> expedition{[this](const kqShowYuanZheng&) { ++windows; }};
};

class YuanZhengHandlerTest : public playertest::PlayerTest {
protected:
    // Both request hooks are static, so they are pointed at this fixture's `sent`, which then
    // records the order of requests. The closed hours put here, 03:00:00 to 06:00:00, are the ones
    // the opener test measures against.
    YuanZhengHandlerTest() {
        config->put(kqYuanZhengCfg{
            std::make_shared<const Json>(Json{{"closeStartTime", "03:00:00"}, {"closeEndTime", "06:00:00"}})});
        kqYuanZhengHandler::requestBgzEventInfo = [this] { sent.push_back("BgzEventInfo_Req"); };
        kqYuanZhengHandler::requestYuanZhengInfo = [this] { sent.push_back("YuanZhengInfo_Req"); };
    }
    // The hooks outlive the fixture and their lambdas capture `this`, so they are emptied here;
    // left set, a later call would write into a destroyed `sent`.
    ~YuanZhengHandlerTest() override {
        kqYuanZhengHandler::requestBgzEventInfo = nullptr;
        kqYuanZhengHandler::requestYuanZhengInfo = nullptr;
    }
    kqYuanZhengHandler& expedition() { return *g_Self->kYuanZhengHandler; }
    // Feeds the handler a step list with one PassLevel per entry and BaseIndex counting up from
    // 10, so {-1, -1, 1} becomes steps 10, 11 and 12. In the table below -1 is a finished step, 1
    // a won one whose box waits, and 0 one not yet won.
    void steps(std::vector<int> passes) {
        Json list = Json::array();
        for (size_t i = 0; i < passes.size(); ++i) list.push_back({{"BaseIndex", 10 + i}, {"PassLevel", passes[i]}});
        expedition().updateYuanZhengLevelListInfo(Json{{"LevelListInfo", {{"LevelStateList", list}}}});
    }

    ExpeditionScreens ui;
    std::vector<std::string> sent;
};

TEST_F(YuanZhengHandlerTest, StepsAndTheWaitingBoxTable) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> passes;
        // `awardGate` is the BaseIndex of the won step, not its position: with {-1, -1, 1, 0, 0}
        // the third step is current and its gate is 10 + 2 = 12. It is 0 when no box waits. With
        // all eight finished the current level stays at 8.
        int curLevel, awardGate;
        std::vector<int> seq;
        bool redDot;
    };
    const Case cases[] = {
        {"no step list", std::nullopt, 1, 0, {}, true},
        {"two finished, one won", std::vector<int>{-1, -1, 1, 0, 0}, 3, 12, {10, 11, 12}, true},
        {"eight finished", std::vector<int>(8, -1), 8, 0, {10, 11, 12, 13, 14, 15, 16, 17}, false},
        {"seven finished, the eighth won", std::vector<int>{-1, -1, -1, -1, -1, -1, -1, 1}, 8, 17,
         {10, 11, 12, 13, 14, 15, 16, 17}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one handler, so it is initialised again before each; the first row then
        // sends no list at all.
        expedition().init();
        if (c.passes) steps(*c.passes);
        EXPECT_EQ(expedition().hasYuanzhengRedNotify(), c.redDot);
        EXPECT_EQ(expedition().curLevel(), c.curLevel);
        EXPECT_EQ(expedition().curAwardIndex(), c.awardGate);
        EXPECT_EQ(expedition().seqRankIndex(), c.seq);
    }
}

// Values are held to 0..100: 150 HP reads as 100 and -5 MP as 0. A fallen hero still has a state,
// with 0 HP, while hero 1004, absent from the list, has none.
TEST_F(YuanZhengHandlerTest, CarriedStatesAreClampedAndAFreshHeroHasNone) {
    expedition().updateYuanZhengHeroStateListInfo(Json::parse(R"({"HeroStateListInfo": {"HeroStateList": [
        {"HeroTemplateId": 1001, "CurHp": 40, "CurMp": 10},
        {"HeroTemplateId": 1002, "CurHp": 150, "CurMp": -5},
        {"HeroTemplateId": 1003, "CurHp": 0, "CurMp": 100}]}})"));
    struct Case {
        int hero;
        std::optional<std::pair<double, double>> state;
    };
    for (const Case& c : {Case{1001, std::pair{40.0, 10.0}}, {1002, std::pair{100.0, 0.0}}, {1003, std::pair{0.0, 100.0}},
                          {1004, std::nullopt}}) {
        SCOPED_TRACE(c.hero);
        EXPECT_EQ(expedition().getHeroHpMpData(c.hero), c.state);
    }
}

// Hero 1 is dropped for its 0 HP. Hero 2 has no state row and counts as standing, and hero 3 keeps
// FormationIndex 5, so places are not renumbered.
TEST_F(YuanZhengHandlerTest, TheRivalsFallenHeroesAreLeftOut) {
    EXPECT_EQ(expedition().getEnemyLevelLiveHeroList(), Json::array()) << "no rival held";
    expedition().updateYuanZhengLevelRivalAckData(Json::parse(R"({
        "PlayerInfo": {"FormationHeroInfo": {"HeroList": [{"TemplateId": 1, "FormationIndex": 1},
                                                           {"TemplateId": 2, "FormationIndex": 2},
                                                           {"TemplateId": 3, "FormationIndex": 5}]}},
        "PlayerHeroStateListInfo": {"HeroStateList": [{"HeroTemplateId": 1, "CurHp": 0, "CurMp": 0},
                                                      {"HeroTemplateId": 3, "CurHp": 20, "CurMp": 0}]}})"));
    EXPECT_EQ(expedition().getEnemyLevelLiveHeroList(),
              Json::parse(R"([{"TemplateId": 2, "FormationIndex": 2}, {"TemplateId": 3, "FormationIndex": 5}])"));
}

TEST_F(YuanZhengHandlerTest, TheOpenerKeepsTheClosedHoursAndAsksOnceALogin) {
    // A whole number of days in seconds, so the added hours are the time of day. Both ends of the
    // closed span are tested as closed, and one second past 06:00:00 is open.
    const double day = 20000 * 86400.0;
    for (double closed : {day + 3 * 3600, day + 6 * 3600}) {
        g_Self->kSeasonHandler->setServerTime(closed);
        expedition().openYuanzhengWnd();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ui.windows, 0);
    EXPECT_EQ(ui.bubbles, std::vector<std::string>(2, getStringTable(kqYuanZhengHandler::kClosedText)));
    g_Self->kSeasonHandler->setServerTime(day + 6 * 3600 + 1);
    expedition().openYuanzhengWnd();
    // The second opening shows the window again but repeats neither request.
    expedition().openYuanzhengWnd();
    EXPECT_EQ(sent, (std::vector<std::string>{"BgzEventInfo_Req", "YuanZhengInfo_Req"}));
    EXPECT_EQ(ui.windows, 2);
}

TEST_F(YuanZhengHandlerTest, TheScoreAwardDotReadsTheExpeditionRows) {
    for (double score : {9000.0, 12000.0}) {
        config->edit<kqBgzScoreAwardTable>().rows.emplace_back();
        config->edit<kqBgzScoreAwardTable>().rows.back().set("score", score);
    }
    // Score rows alone light nothing before a total arrives. Then 12500 reaches both 9000 and
    // 12000; 9000 is already in the award list, so 12000 is what lights the dot.
    EXPECT_FALSE(expedition().getJiFenNotify());
    expedition().updateYuanZhengScoreInfo(Json{{"TotalScore", 12500}, {"ScoreAwardList", {9000}}});
    EXPECT_TRUE(expedition().getJiFenNotify());
}

}  // namespace
