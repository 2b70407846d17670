// The refinement tab of the hero detail window and its result window, with the shipped hero
// table and refinement configuration: stages and costs by hero level, the bar against the
// stage's most, the ordinary limit, the question asked once for reinforced refinements, and the
// result's arrows and buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Xiliang.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// In the hero table: 100 is white (quality 1), 1001 golden (quality 5).
constexpr int kWhiteHero = 100, kGoldenHero = 1001;

// Enters the game with a hero level, gold and diamonds high enough for the refinements asked for
// here, so a test about a refusal for money lowers the amount itself. Tests then reach the tab
// through open() or the result window through result(), and judge the outcome by labels, bubbles,
// the question box and the messages sent.
class HeroXiliangTest : public roletest::RoleTest {
protected:
    // Level and wealth go into g_GameData first, so onAfterEnterGame() and the main scene already
    // find them there.
    HeroXiliangTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 90;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 1000000;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Force holds the total, extra included, while ForceEx holds the extra alone. With forceEx 35
    // the record says 135 and 35, which leaves a base of 100 whatever extra a test picks.
    // RefreshCount is the number of ordinary refinements already used.
    static Json hero(int id, int level, int forceEx = 0, int refreshCount = 0) {
        return {{"TemplateId", id},     {"Level", level},     {"Star", 3},          {"Quality", 5},
                {"FightValue", 900},    {"Exp", 0},           {"Force", 100 + forceEx}, {"ForceEx", forceEx},
                {"Tili", 80},           {"TiliEx", 0},        {"Intelligence", 60}, {"IntelligenceEx", 0},
                {"ExtraAttrData", {{"RefreshCount", refreshCount}}},
                {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    kqHeroDetailWnd* detail() { return scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
    // Replaces the whole hero list with this one record, so a second call in a test starts from
    // the new record alone. The result is null when the panel is of another type, which is why
    // callers check it before use.
    kqHeroDetailWnd_Xiliang* open(const Json& record) {
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({record});
        const int id = record["TemplateId"];
        kqWnd::showHeroDetail(*scene, id);
        // The window asks for the hero's data on opening; the answer carries the same record as
        // the list, so both sources agree before the tab is chosen.
        answer(MSG_ID::GetHeroData_Ack, {{"RetData", record}});
        h.stepFrames(1);
        detail()->selectTab(EHeroDetailTab::XiLian);
        h.stepFrames(1);
        return dynamic_cast<kqHeroDetailWnd_Xiliang*>(detail()->panel(EHeroDetailTab::XiLian));
    }
    // Counts each refinement request since the test began, not since the last call: after two
    // refinements it gives 2.
    size_t refinesSent() const {
        size_t n = 0;
        for (int id : sentIds()) n += id == MSG_ID::RefreshHeroAttr_Req;
        return n;
    }
    kqHeroDetailWnd_XiliangResult* result() {
        return scene->getWnd<kqHeroDetailWnd_XiliangResult>(kqWnd::HeroXilianResult);
    }
};

// The cases fit level / 10 + 1 in whole numbers: 9 / 10 is 0 and gives stage 1, 89 gives 9, 90
// gives 10. The function itself has no cap at nine; that belongs to the label on the tab.
TEST(XiliangStage, TenHeroLevelsAStageFromLevelNine) {
    const struct {
        int level, stage;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {89, 9}, {90, 10}, {99, 10}};
    for (const auto& c : cases) EXPECT_EQ(xiliangStage(c.level), c.stage) << c.level;
}

// Both costs grow with the uncapped stage, 1000 gold or 10 diamonds a stage. Level 90 is the
// telling case: the label stays at 9 while the costs are those of stage 10, 10000 and 100.
TEST_F(HeroXiliangTest, TheStageAndCostsFollowTheHeroLevelTheShownStageStoppingAtNine) {
    const struct {
        int level;
        const char* stage;
        const char* gold;
        const char* diamonds;
    } cases[] = {{9, "1", "1000", "10"}, {10, "2", "2000", "20"}, {89, "9", "9000", "90"}, {90, "9", "10000", "100"}};
    for (const auto& c : cases) {
        kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, c.level));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->stage()->getString(), c.stage) << c.level;
        EXPECT_EQ(tab->cost(kqHeroDetailWnd_Xiliang::kTypePutong)->getString(), c.gold) << c.level;
        EXPECT_EQ(tab->cost(kqHeroDetailWnd_Xiliang::kTypeJiaqiang)->getString(), c.diamonds) << c.level;
        detail()->hide();
        h.stepFrames(1);
    }
}

TEST_F(HeroXiliangTest, AWhiteHeroOfStageNineFillsHalfItsForceBarAt35Of70) {
    // Level 85 is stage 9, where the hint gives a white hero's extra as 15 to 70. An extra of 35
    // is therefore 35 / 70, half the bar.
    kqHeroDetailWnd_Xiliang* tab = open(hero(kWhiteHero, 85, 35));
    ASSERT_NE(tab, nullptr);
    // The base is the total less the extra: 135 - 35.
    EXPECT_EQ(tab->base(1)->getString(), "100");
    EXPECT_EQ(tab->extra(1)->getString(), "35");
    EXPECT_FLOAT_EQ(tab->bar(1)->getPercentage(), 50);
    // Row 2 has an extra of 0, and its bar stays empty instead of starting at the stage's least
    // value.
    EXPECT_FLOAT_EQ(tab->bar(2)->getPercentage(), 0);
    EXPECT_EQ(tab->hint()->getString(), getStringTable(kqHeroDetailWnd_Xiliang::kStrHint) + "15 - 70)");
}

TEST_F(HeroXiliangTest, TheOrdinaryRefinementsLeftShowAndTheLastPressOnlyBubbles) {
    kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, 30, 0, 2));
    ASSERT_NE(tab, nullptr);
    // The label counts what is left, not what is used: 3 - 2 = 1.
    EXPECT_EQ(tab->desc(kqHeroDetailWnd_Xiliang::kTypePutong)->getString(),
              getStringTable(kqHeroDetailWnd_Xiliang::kStrPutongLeft) + "1/3)");
    // With all three used, the press must stop before the question, so neither a box nor a request
    // may appear.
    tab = open(hero(kGoldenHero, 30, 0, 3));
    tab->onRefreshAttr();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_Xiliang::kStrLimit));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(refinesSent(), 0u);
    // The reinforced kind has no such limit.
    tab->onRadioJiaqiang();
    tab->onRefreshAttr();
    EXPECT_TRUE(boxShown());
}

// Of the two kinds, the one chosen takes no tap (a tap there would choose it again); a tap on
// the other chooses it, and the first takes taps again.
TEST_F(HeroXiliangTest, OnlyTheKindNotChosenTakesATap) {
    kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, 30));
    ASSERT_NE(tab, nullptr);
    using X = kqHeroDetailWnd_Xiliang;
    EXPECT_EQ(tab->opType(), X::kTypePutong);
    EXPECT_FALSE(tab->btnType(X::kTypePutong)->isEnabled());
    EXPECT_TRUE(tab->btnType(X::kTypeJiaqiang)->isEnabled());
    // A real tap, not a call of onRadioJiaqiang(), so the button's enabled state and its wiring
    // are tested too.
    h.tapNode(tab->btnType(X::kTypeJiaqiang));
    EXPECT_EQ(tab->opType(), X::kTypeJiaqiang);
    EXPECT_TRUE(tab->btnType(X::kTypePutong)->isEnabled());
    EXPECT_FALSE(tab->btnType(X::kTypeJiaqiang)->isEnabled());
}

// A level 30 hero is at stage 4, so the price is 4000: 3999 is one short and 4000 is just enough.
// The gold is checked after the yes, so the question appears even when the refinement can't be
// paid.
TEST_F(HeroXiliangTest, AnOrdinaryRefinementAsksAndIsRefusedWhenTheGoldIsShort) {
    kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, 30));
    ASSERT_NE(tab, nullptr);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 3999;
    tab->onRefreshAttr();
    ASSERT_TRUE(boxShown());
    answerYes();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_Xiliang::kStrGoldShort));
    EXPECT_EQ(refinesSent(), 0u);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 4000;
    h.stepFrames(2);
    tab->onRefreshAttr();
    answerYes();
    // Still one in all: the refused try sent nothing. The check is an ASSERT because the next
    // lines read the last message sent.
    ASSERT_EQ(refinesSent(), 1u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], kGoldenHero);
    // Type 1 is the ordinary kind; the reinforced one goes out as 2.
    EXPECT_EQ(lastSentMsg()["RefreshHeroAttrType"], 1);
}

TEST_F(HeroXiliangTest, AReinforcedRefinementAfterAConfirmedOneGoesWithoutAQuestion) {
    kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, 30));
    ASSERT_NE(tab, nullptr);
    tab->onRadioJiaqiang();
    EXPECT_EQ(tab->opType(), kqHeroDetailWnd_Xiliang::kTypeJiaqiang);
    tab->onRefreshAttr();
    ASSERT_TRUE(boxShown());
    answerYes();
    EXPECT_EQ(refinesSent(), 1u);
    // The yes clears this flag, and with it cleared the next reinforced press sends its request at
    // once.
    EXPECT_FALSE(tab->refreshFirst());
    h.stepFrames(2);
    // Even with too few diamonds: the server refuses that one.
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
    tab->onRefreshAttr();
    EXPECT_FALSE(boxShown());
    // The second request goes out with 0 diamonds, so on this path the client makes no check of
    // its own.
    EXPECT_EQ(refinesSent(), 2u);
    EXPECT_EQ(lastSentMsg()["RefreshHeroAttrType"], 2);
}

// Each new extra is compared with the one in force, 20 in all three rows. Keeping the old is
// offered if some row got worse, taking the new if some row got better, and the mixed case offers
// both.
TEST_F(HeroXiliangTest, TheResultShowsEachRowsChangeAndTheButtonsTheOutcomeAllows) {
    struct Case {
        const char* what;
        int newForce, newTili, newIntel;
        bool useOldShown, useNewShown;
    };
    // The extras in force: 20, 20 and 20.
    const Case cases[] = {
        {"mixed", 30, 10, 20, true, true},
        {"all better", 21, 25, 30, false, true},
        {"all worse", 1, 2, 3, true, false},
    };
    for (const Case& c : cases) {
        // hero() sets only the force extra; the other two are raised to 20 by hand so that every
        // row starts equal.
        Json record = hero(kGoldenHero, 30, 20);
        record["TiliEx"] = 20;
        record["IntelligenceEx"] = 20;
        record["ExtraAttrData"] = {{"RefreshCount", 1}, {"NewForceEx", c.newForce}, {"NewTiliEx", c.newTili},
                                   {"NewIntelligenceEx", c.newIntel}};
        kqWnd::showHeroDeatilXilianResult(*scene, record);
        h.stepFrames(1);
        kqHeroDetailWnd_XiliangResult* wnd = result();
        ASSERT_TRUE(wnd && wnd->isShow()) << c.what;
        EXPECT_EQ(wnd->btnUseOld()->isVisible(), c.useOldShown) << c.what;
        EXPECT_EQ(wnd->btnUseNew()->isVisible(), c.useNewShown) << c.what;
        // A lone button doesn't stay in its usual place, so its x must differ from that of the
        // hidden one.
        if (c.useOldShown != c.useNewShown) {
            const engine::ControlButton* shown = c.useNewShown ? wnd->btnUseNew() : wnd->btnUseOld();
            const engine::ControlButton* hidden = c.useNewShown ? wnd->btnUseOld() : wnd->btnUseNew();
            EXPECT_NE(shown->getPosition().x, hidden->getPosition().x) << c.what;
        }
        // The mixed case has one row of each sort: 20 to 30 is green with an arrow, 20 to 10 red
        // with an arrow, and 20 to 20 has no arrow.
        if (std::string(c.what) == "mixed") {
            EXPECT_TRUE(wnd->arrow(1)->isVisible());
            EXPECT_EQ(wnd->newValue(1)->getColor(), FONT_COLOR_GREEN);
            EXPECT_TRUE(wnd->arrow(2)->isVisible());
            EXPECT_EQ(wnd->newValue(2)->getColor(), FONT_COLOR_RED);
            EXPECT_FALSE(wnd->arrow(3)->isVisible());
            EXPECT_EQ(wnd->oldValue(1)->getString(), "20");
            EXPECT_EQ(wnd->newValue(1)->getString(), "30");
        }
        // Keep old hides it at once, before any answer.
        wnd->onUseOld();
        h.stepFrames(1);
        EXPECT_FALSE(wnd->isShow()) << c.what;
    }
    // The all-better case is centred between the two places.
    size_t keeps = 0;
    for (int id : sentIds()) keeps += id == MSG_ID::KeepHeroOldAttr_Req;
    // One request for each case, even for "all better", where the button is hidden and onUseOld()
    // is called directly.
    EXPECT_EQ(keeps, 3u);
}

// Unlike keeping the old values, which hides the window at once, taking the new ones hides it only
// when the acknowledgement arrives.
TEST_F(HeroXiliangTest, UseNewAsksTheServerAndTheResultStaysUntilItsAnswer) {
    Json record = hero(kGoldenHero, 30, 20);
    record["ExtraAttrData"] = {{"NewForceEx", 25}, {"NewTiliEx", 1}, {"NewIntelligenceEx", 1}};
    kqWnd::showHeroDeatilXilianResult(*scene, record);
    h.stepFrames(1);
    result()->onUseNew();
    EXPECT_EQ(sentIds().back(), MSG_ID::ReplaceHeroAttr_Req);
    EXPECT_TRUE(result()->isShow());
    // The answer carries the whole hero with the new extra in force, 25 in place of 20.
    Json taken = record;
    taken["ForceEx"] = 25;
    answer(MSG_ID::ReplaceHeroAttr_Ack, {{"RetData", {{"HeroData", taken}}}});
    h.stepFrames(1);
    EXPECT_FALSE(result()->isShow());
}

TEST_F(HeroXiliangTest, AHeroQualityOutsideTheConfigurationRefinesNothing) {
    auto& records = g_DataConfig->edit<kqHeroTable>().records;
    const std::optional<double> quality = records[kGoldenHero].quality;
    // The quality is changed before the tab opens, so the tab is built with it as well. The edit
    // works on the loaded table in place, hence the saved value put back at the end.
    records[kGoldenHero].quality = 7;
    kqHeroDetailWnd_Xiliang* tab = open(hero(kGoldenHero, 30));
    ASSERT_NE(tab, nullptr);
    tab->onRefreshAttr();
    // The press ends before the question, so there is nothing to confirm and nothing is sent.
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(refinesSent(), 0u);
    records[kGoldenHero].quality = quality;
}

}  // namespace
