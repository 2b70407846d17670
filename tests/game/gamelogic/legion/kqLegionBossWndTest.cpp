// The legion boss window over the shipped layouts, tables and texts: the selection and the
// row's scroll, the cells by state (damage bar and percent, killed stamp, red dot, the empty
// portrait of a boss above the legion's level), the fights left, the refusals of the fight,
// damage ranking and collect buttons, the collect's red dot, and a fight leaving for the lineup.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/MsgIds.hpp"
#include "native/kqTableViewHelper.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// One boss of the list answer. In these tests state 0 is open to fight, 1 is killed with its award
// still to collect, 2 is killed and collected, and 3 is closed. `leftHp` is the percentage of
// health that remains, not the damage done.
Json boss(int id, int state, double leftHp = 100) { return Json{{"BossId", id}, {"State", state}, {"LeftHP", leftHp}}; }

// The whole list answer. `leftCount` is the number of fights left today, shown by the window as
// "(left/3)".
Json bossList(Json bosses, int leftCount = 3) {
    return Json{{"LegionBossBaseInfo", {{"LeftCount", leftCount}}}, {"LegionBossList", std::move(bosses)}};
}

class LegionBossWndTest : public roletest::RoleTest {
protected:
    // The bubble is replaced by a recording one, so that refusals can be read back as texts. Level
    // 18 is enough for the bosses these tests select; the test about the level sets a lower one
    // before it opens the window.
    LegionBossWndTest() {
        bubble = gametest::RecordingBubble::install();
        setLegionLevel(18);
    }
    void setLegionLevel(int level) {
        g_Self->kLegionHandler->updateLegionReqData(Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", level}}}});
    }
    // The list answer, which opens the window.
    kqLegionBoss& open(const Json& list) {
        // Calling this again with another list refreshes the open window, which keeps its earlier
        // selection where the new list has no open boss.
        answer(MSG_ID::LegionBossList_Ack, nettest::retMsg(0, list));
        h.stepFrames(1);
        // Messages sent up to here are dropped, so a test counts just those its own taps and calls
        // cause.
        transport->sent.clear();
        wnd = scene->getWnd<kqLegionBoss>(kqWnd::LegionBoss);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    // The ASSERT ends this helper but not the test that called it. The frame after the tap lets
    // its effects show before the checks.
    void tap(engine::Node* node) {
        ASSERT_TRUE(node);
        h.tapNode(node);
        h.stepFrames(1);
    }
    // Adds one for each sent message with this id, as the comparison counts as 0 or 1.
    size_t sentOf(int id) const {
        size_t n = 0;
        for (size_t i = 0; i < transport->sent.size(); ++i) n += transport->msgIdOf(i) == id;
        return n;
    }
    // The value 1 stands for a missing list or table view. The offsets expected in the tests are 0
    // or negative, so it cannot match one of them by accident.
    float offsetX(kqLegionBoss& w) const {
        return w.list() && w.list()->getTableView() ? w.list()->getTableView()->getContentOffset().x : 1;
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqLegionBoss* wnd = nullptr;
};

TEST_F(LegionBossWndTest, TheFirstOpenBossIsSelectedAndFromTheFourthOnComesFirstInTheRow) {
    // Bosses 1 to 4 are killed or closed, which makes boss 5 the first with state 0. Boss 6 is
    // open too, but comes later.
    kqLegionBoss& w = open(bossList({boss(1, 2), boss(2, 3), boss(3, 1), boss(4, 3), boss(5, 0), boss(6, 0)}));
    // The answer names six bosses and the row still has 18 cells, so the number of cells does not
    // follow the answer.
    ASSERT_EQ(w.items().size(), 18u);
    EXPECT_EQ(w.selectedBossId(), 5);
    // Four cells lie before boss 5. At 255 each, the row moves 4 * 255 = 1020 to the left to bring
    // that boss to the front.
    EXPECT_FLOAT_EQ(offsetX(w), -1020);
    EXPECT_TRUE(w.itemOf(5)->selSprite()->isVisible());
    EXPECT_FALSE(w.itemOf(6)->selSprite()->isVisible());
    open(bossList({boss(1, 2), boss(2, 0)}));
    EXPECT_EQ(w.selectedBossId(), 2);
    // Boss 2 stands before the fourth place, so the row goes back to its start instead of keeping
    // the earlier offset.
    EXPECT_FLOAT_EQ(offsetX(w), 0);
    // None open: the earlier choice stays.
    open(bossList({boss(1, 2), boss(2, 2)}));
    EXPECT_EQ(w.selectedBossId(), 2);
}

TEST_F(LegionBossWndTest, WithNoneOpenAtTheFirstOpeningTheFirstBossIsSelected) {
    // No boss is open and there is no earlier choice to keep, so the selection falls to boss 1.
    // Its state 2 brings up the award panel in place of the fight panel, with the collect button
    // off because the award has been taken.
    kqLegionBoss& w = open(bossList({boss(1, 2), boss(2, 3)}));
    EXPECT_EQ(w.selectedBossId(), 1);
    EXPECT_TRUE(w.awardPanel()->isVisible());
    EXPECT_FALSE(w.fightPanel()->isVisible());
    EXPECT_FALSE(w.btnCollect()->isEnabled());
}

TEST_F(LegionBossWndTest, CellsShowTheDamageTheStampAndTheDotByState) {
    kqLegionBoss& w = open(bossList({boss(1, 0, 63.5), boss(2, 1, 0), boss(3, 2, 0), boss(4, 3)}, 2));
    kqLegionBossItem* open = w.itemOf(1);
    EXPECT_TRUE(open->damageBar()->isVisible());
    // The bar shows the damage done: 100 - 63.5 = 36.5 percent, a scale of 0.365. The label gives
    // the same figure with two decimals.
    EXPECT_NEAR(open->damageBar()->getScaleX(), 0.365f, 1e-5);
    EXPECT_EQ(text(open->damageLabel()), "36.50%");
    EXPECT_FALSE(open->killedStamp()->isVisible());
    struct Case {
        int bossId;
        bool killed, dot;
    };
    // Boss 2 is killed with its award waiting, so it has the stamp and the dot. Boss 3 is killed
    // and collected: the stamp without the dot. Boss 4 is closed and boss 5 is not in the list, so
    // neither has either.
    for (const Case& c : {Case{2, true, true}, Case{3, true, false}, Case{4, false, false}, Case{5, false, false}}) {
        SCOPED_TRACE(c.bossId);
        kqLegionBossItem* cell = w.itemOf(c.bossId);
        EXPECT_EQ(cell->killedStamp()->isVisible(), c.killed);
        // The button for the clear ranking goes with the stamp, as it is offered for killed
        // bosses.
        EXPECT_EQ(cell->btnPassRank()->isVisible(), c.killed);
        EXPECT_EQ(cell->notifyTag()->isVisible(), c.dot);
        EXPECT_FALSE(cell->damageBar()->isVisible());
        EXPECT_FALSE(cell->damageLabel()->isVisible());
    }
    EXPECT_TRUE(endsWith(picture(open->portrait()), "boss_501.jpg"));
    EXPECT_EQ(text(w.leftCountLabel()), "(2/3)");
    // The selected boss's clear award: 30 diamonds, 30000 gold and an item, in three cells.
    int shown = 0;
    // A null cell counts as not shown. Hidden cells are left out, so the total is the number of
    // awards in view.
    for (kqRewardSingleItem* cell : w.rewardCells()) shown += cell && cell->isVisible();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(w.rewardCells()[1]->awardNum(), 30000);
}

// The selected boss's cell takes no tap (it shows its boss already); a tap on another selects
// that one, whose cell then takes none, and the first takes taps again.
TEST_F(LegionBossWndTest, OnlyTheCellsOfTheBossesNotSelectedTakeATap) {
    kqLegionBoss& w = open(bossList({boss(1, 0), boss(2, 0)}));
    ASSERT_EQ(w.selectedBossId(), 1);
    EXPECT_FALSE(w.itemOf(1)->btnTouch()->isEnabled());
    EXPECT_TRUE(w.itemOf(2)->btnTouch()->isEnabled());
    tap(w.itemOf(2)->btnTouch());
    EXPECT_EQ(w.selectedBossId(), 2);
    EXPECT_TRUE(w.itemOf(1)->btnTouch()->isEnabled());
    EXPECT_FALSE(w.itemOf(2)->btnTouch()->isEnabled());
}

TEST_F(LegionBossWndTest, ABossAboveTheLegionsLevelShowsTheEmptyPortraitAndIsNotSelected) {
    // Set before the window opens, because the cells choose their portraits by the level held at
    // that time. Boss 1 is within reach of level 3, while boss 2 needs level 4.
    setLegionLevel(3);
    kqLegionBoss& w = open(bossList({boss(1, 0), boss(2, 3)}));
    EXPECT_TRUE(endsWith(picture(w.itemOf(1)->portrait()), "boss_501.jpg"));
    EXPECT_TRUE(endsWith(picture(w.itemOf(2)->portrait()), "bg_none.jpg"));
    // The cell still takes the tap, but answers with a bubble naming the level needed, and the
    // selection stays with boss 1.
    tap(w.itemOf(2)->btnTouch());
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500219) + "4" + getStringTable(400405));
    EXPECT_EQ(w.selectedBossId(), 1);
}

TEST_F(LegionBossWndTest, FightsLeftReadNoneWithoutAListAndAnEmptyDayStillLightsTheFightButton) {
    // This window is made directly, not through a list answer, so its refresh finds no list and
    // must fall back to 0 fights left. The test made it outside the scene and destroys it itself.
    auto wndMade = kqLegionBoss::create();
    ASSERT_TRUE(wndMade);
    wndMade->refresh();
    EXPECT_EQ(text(wndMade->leftCountLabel()), "(0/3)");
    wndMade->freeDestroy();
    kqLegionBoss& w = open(bossList({boss(1, 0, 80)}, 0));
    // Running out of fights does not switch the button off. The refusal comes as a bubble on the
    // tap, and the window stays open.
    EXPECT_TRUE(w.btnFight()->isEnabled());
    tap(w.btnFight());
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(600486));
    EXPECT_TRUE(w.isShow());
}

TEST_F(LegionBossWndTest, AClosedBossRefusesTheFightAndTheDamageRankingAndAKillCollectedOnceRefusesTheCollect) {
    kqLegionBoss& w = open(bossList({boss(1, 3), boss(2, 2, 0), boss(3, 1, 0)}));
    EXPECT_EQ(w.selectedBossId(), 1);
    EXPECT_FALSE(w.btnFight()->isEnabled());
    // The handlers are called directly because the fight button is disabled here. This shows that
    // they check the boss's state themselves and do not rely on the button.
    w.onFight();
    w.onDamageRank();
    w.selectBoss(kqTables::records<kqLegionBossCfg>().at(1));
    w.onCollect();
    // The bubbles come in the order of the calls: the fight and the damage ranking share one text,
    // and the collect has its own. Nothing may reach the server.
    ASSERT_EQ(bubble->infos.size(), 3u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500217));
    EXPECT_EQ(bubble->infos[1], getStringTable(500217));
    EXPECT_EQ(bubble->infos[2], getStringTable(500218));
    EXPECT_EQ(transport->sent.size(), 0u);
}

TEST_F(LegionBossWndTest, CollectingTakesTheDotAwayButLeavesThePanelUntilTheNextRefresh) {
    kqLegionBoss& w = open(bossList({boss(1, 1, 0)}));
    ASSERT_TRUE(w.itemOf(1)->notifyTag()->isVisible());
    tap(w.btnCollect());
    ASSERT_EQ(sentOf(MSG_ID::LegionBossPassAward_Req), 1u);
    EXPECT_EQ(lastSentMsg()["BossId"], 1);
    // The handler remembers which boss's award was asked for.
    EXPECT_EQ(g_Self->kLegionBossHandler->getAwardbossId(), 1);
    // The answer brings a full boss list in which boss 1 has gone from state 1 to state 2.
    answer(MSG_ID::LegionBossPassAward_Ack, nettest::retMsg(0, Json{{"LegionBossListData", bossList({boss(1, 2, 0)})}}));
    h.stepFrames(1);
    EXPECT_FALSE(w.itemOf(1)->notifyTag()->isVisible());
    // The dot follows the new state at once, but the panel is not rebuilt, so the button still
    // looks ready. The second collect is stopped by the state held in the handler, with the text
    // for an award already taken.
    EXPECT_TRUE(w.btnCollect()->isEnabled());
    w.onCollect();
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500218));
}

TEST_F(LegionBossWndTest, AFightHidesTheWindowChoosesTheBossAndOpensItsLineup) {
    kqLegionBoss& w = open(bossList({boss(1, 0, 63.5)}));
    tap(w.btnFight());
    EXPECT_TRUE(bubble->infos.empty());
    EXPECT_FALSE(w.isShow());
    // Asserted before the pointer is used. The chosen boss must be set by the time the lineup
    // opens, with the health left from the list, 63.5, and not the damage done.
    ASSERT_TRUE(g_Self->kLegionBossHandler->fightBoss());
    EXPECT_EQ(g_Self->kLegionBossHandler->fightBoss()->bossId, 1);
    EXPECT_EQ(g_Self->kLegionBossHandler->fightBoss()->leftHpPercent, 63.5);
    auto* lineup = scene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(lineup && lineup->isShow());
    EXPECT_EQ(lineup->battleMode(), EMBATTLE_TYPE_LEGIOND_BOSS);
}

TEST_F(LegionBossWndTest, ABossTheListLacksIsNotFought) {
    // The list holds just boss 2, which is killed, so the selection falls back to boss 1, for
    // which there is no entry. The fight panel is shown all the same, and the tap is refused with
    // the same text as for a closed boss.
    kqLegionBoss& w = open(bossList({boss(2, 2, 0)}));
    ASSERT_EQ(w.selectedBossId(), 1);
    EXPECT_TRUE(w.fightPanel()->isVisible());
    tap(w.btnFight());
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500217));
    EXPECT_TRUE(w.isShow());
}

TEST_F(LegionBossWndTest, TheDamageRankingAndAKilledBossesClearRankingAreAskedFor) {
    kqLegionBoss& w = open(bossList({boss(1, 0), boss(2, 2, 0)}));
    // The button lies inside the cell of boss 2 while boss 1 is selected, so the id in the request
    // must come from the cell and not from the selection.
    tap(w.itemOf(2)->btnPassRank());
    ASSERT_EQ(sentOf(MSG_ID::LegionBossPassRank_Req), 1u);
    EXPECT_EQ(lastSentMsg()["BossId"], 2);
    // The cell's touch under the button selected nothing.
    EXPECT_EQ(w.selectedBossId(), 1);
    // The request waits for its answer, which the damage ranking does not need.
    w.onDamageRank();
    ASSERT_EQ(sentOf(MSG_ID::LegionBossHurtRank_Req), 1u);
    // The damage ranking is asked for the selected boss, which is still boss 1 after the tap on
    // the cell of boss 2.
    EXPECT_EQ(lastSentMsg()["BossId"], 1);
}

}  // namespace
