// The arena window over the shipped layout, data and texts: the challenges and the cool-down
// with the action slot, the prices and refusals of its three actions, the defence cards and
// power, the challenger cells, the way into a challenge and what the end of a fight opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/arena/kqArenaFightRecordWnd.hpp"
#include "game/gamelogic/arena/kqArenaFightWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/arena/kqArenaRankUpWnd.hpp"
#include "game/gamelogic/arena/kqArenaRuleWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqRankListWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The clock of the tests, in seconds. The fixture sets the server time to it, and ago() and
// report() count back from it, so a remaining time comes out exact whatever the machine's own
// clock says.
constexpr double kNow = 1800000000;

// One record of the challenger list. Passing nullptr as the name makes a null Json, and the
// RoleName key is then left out altogether rather than stored as null; that is how the tests get a
// record without a name. The avatar can be set to an id the tables lack.
Json challenger(long long id, int rank, Json name = "Tào Tháo", int avatar = 1003) {
    Json base{{"PlayerId", id}, {"Level", 18}, {"Rank", rank}, {"FightValue", 5400}, {"HeadIconId", avatar}};
    if (!name.is_null()) base["RoleName"] = name;
    // One hero at place 5 by default. A test that looks at the heroes replaces this list, as the
    // info window's test does.
    return Json{{"ArenaBaseInfo", base},
                {"FormationHeroInfo", {{"HeroList", {{{"FormationIndex", 5}, {"TemplateId", 1016}, {"Level", 15}}}}}}};
}

// One hero in a formation. The place decides what he counts as: in the cases below places 1 to 8
// hold battle heroes, who get a card, and places 10 to 12 hold supports, who get none.
Json entry(int place, int templateId, double fightValue) {
    return Json{{"FormationIndex", place}, {"TemplateId", templateId}, {"Level", 10}, {"Quality", 3}, {"Star", 1},
                {"FightValue", fightValue}};
}

// The player's state that every arena test starts from: level 18, VIP 0, 500 diamonds, rank 120
// with a best of 100, no challenge used and three challengers. The scene, the touch helper h and
// the recorded transport come from the base class. A test changes the data first and then opens or
// refreshes the window, or calls the action that reads them.
class ArenaWndTest : public roletest::RoleTest {
protected:
    ArenaWndTest() {
        // In place of the player's bubble, one that remembers its texts.
        bubble = gametest::RecordingBubble::install();
        // The lineup mode is a global function that some tests replace, so it is kept here and put
        // back in the destructor; otherwise the next test would run in the mode the last one left.
        savedMode = kqEmbattleModeNow;
        (*g_GameData)["BaseInfo"]["Level"] = 18;
        (*g_GameData)["BaseInfo"]["VipLevel"] = 0;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        // The heroes the player owns, each with a fight value of 100 to keep the power sums easy
        // to follow. Id 2999 has to stay out of this list: the defence test uses it as the hero
        // who is no longer owned.
        for (int id : {1001, 1002, 1005, 1006, 1014, 1015, 1022, 1025})
            (*g_GameData)["HeroList"]["HeroDataList"].push_back(
                {{"TemplateId", id}, {"Level", 10}, {"FightValue", 100}, {"Star", 1}, {"Quality", 3}});
        g_Self->kSeasonHandler->setServerTime(kNow);
        arena().onAfterEnterGame();
        // The best rank of 100 is what the win badges are measured against: a challenger at 98
        // lies above it, those at 105 and 110 below.
        arena().updateArenaRoleInfoData(Json{{"Rank", 120}, {"BestRank", 100}, {"HeadIconId", 1001}, {"GodEquipId", 0}});
        combat(0, 5, 0, 0);
        arena().updateArenaPlayersInfoData(
            Json{{"RankList", {challenger(2, 98), challenger(3, 105, nullptr), challenger(4, 110)}}});
    }
    // Undoes the two globals the constructor touched. The recording bubble is released with
    // g_Bubble, so `bubble` must not be used after this.
    ~ArenaWndTest() override {
        kqEmbattleModeNow = savedMode;
        kqBubble::releaseBubble(g_Bubble);
    }
    kqArenaHandler& arena() { return *g_Self->kArenaHandler; }
    // Replaces the challenge figures. `used` counts the challenges spent, while the window shows
    // those left, so 2 of 5 reads "3/5". `last` is a time from ago(), or 0 for no cool-down, and
    // `resets` is the number of resets already bought. An open window is not redrawn from here:
    // call refresh() or open() when a button has to change before it is tapped.
    void combat(int used, int max, double last, int resets) {
        arena().updateArenaCombatData(
            Json{{"CombatCount", used}, {"MaxCombatCount", max}, {"LastCombatTm", last}, {"ResetCount", resets}});
    }
    // The seconds ago the last challenge was, on the arena's time base.
    static double ago(double seconds) { return kNow - TIME_DELT - seconds; }
    // Shows the arena the way the game does and keeps the window in `wnd`. It may be called again
    // in the same test: the window then shows the data as they are now, which the loops over cases
    // depend on.
    kqArenaWnd& open() {
        kqWnd::showArena(*scene);
        wnd = scene->getWnd<kqArenaWnd>(kqWnd::Arena);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    // Frames of the running client: the scene's windows get their frame update, as the main
    // state gives it.
    void frames(int n) {
        // Both calls are needed. stepFrames moves the engine on, while updateWnds drives what the
        // windows count themselves, such as the cool-down and the rank count. At 1/30 s a frame,
        // 30 frames make one second. After a plain tap h.stepFrames(1) is enough.
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static std::string text(const engine::LabelAtlas* l) { return l ? l->getString() : "<none>"; }
    // A window that was not created yet counts as not shown, so a test can ask about a popup that
    // should not have opened.
    bool wndShown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqArenaWnd* wnd = nullptr;
    // The lineup mode found at the start, held from the constructor to the destructor.
    std::function<int()> savedMode;
};

// The action slot holds one of three buttons. Used-up challenges come first, then a running
// cool-down, and with neither the player may change the challengers.
TEST_F(ArenaWndTest, TheChallengesDecideTheLabelsAndTheActionSlot) {
    struct Case {
        const char* name;
        int used;
        double last;
        kqArenaWnd::Slot slot;
        std::string combatText, cooldownText;
    };
    // The order of the rows matters: the frames run after the loop go on from the last one, with
    // its cool-down still counting. The cool-down lasts 180 s, so a challenge 100 s ago leaves 80
    // s, shown as 01:20.
    const Case cases[] = {
        {"none used: a new set of challengers", 0, 0, kqArenaWnd::Slot::ChangeAll, "5/5", getStringTable(400660)},
        {"used up just after a fight: the reset, whatever the cool-down", 5, ago(10), kqArenaWnd::Slot::Reset, "0/5",
         getStringTable(400662)},
        {"two used, the last 100 s ago: the clear, counting from 01:20", 2, ago(100), kqArenaWnd::Slot::ClearCd, "3/5",
         "01:20" + getStringTable(400661)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the clock back to the moment ago() counts from, so the last case starts with its
        // full 80 s left.
        g_Self->kSeasonHandler->setServerTime(kNow);
        combat(c.used, 5, c.last, 0);
        kqArenaWnd& w = open();
        EXPECT_EQ(w.slot(), c.slot);
        // The three checks together prove that exactly one button shows, since each is compared
        // with the expected slot.
        EXPECT_EQ(w.btnReset()->isVisible(), c.slot == kqArenaWnd::Slot::Reset);
        EXPECT_EQ(w.btnRefresh()->isVisible(), c.slot == kqArenaWnd::Slot::ClearCd);
        EXPECT_EQ(w.btnChangeAll()->isVisible(), c.slot == kqArenaWnd::Slot::ChangeAll);
        EXPECT_EQ(text(w.lbCombat()), c.combatText);
        EXPECT_EQ(text(w.lbCooldown()), c.cooldownText);
    }
    // The cool-down runs out with no answer: the change-all button comes back by itself.
    frames(30 * 79);
    // 79 of the 80 seconds have passed, so the clear button must still be there.
    EXPECT_EQ(wnd->slot(), kqArenaWnd::Slot::ClearCd);
    // Two more seconds take it to 81, past the end. One second would stop right on the boundary,
    // where rounding of the frame times could decide the result.
    frames(30 * 2);
    EXPECT_EQ(wnd->slot(), kqArenaWnd::Slot::ChangeAll);
    EXPECT_TRUE(wnd->btnChangeAll()->isVisible());
    EXPECT_FALSE(wnd->btnRefresh()->isVisible());
    EXPECT_EQ(text(wnd->lbCooldown()), getStringTable(400660));
}

TEST_F(ArenaWndTest, AResetCostsItsPlaceInThePriceListAndStopsAtTheVipAllowance) {
    // The price is looked up by the number of resets already bought: the first costs 20 and the
    // fifth 200. Past the end of the list the last price stays, so 7 also gives 200.
    EXPECT_EQ(kqArenaWnd::resetPrice(Json::parse("[20, 50, 50, 100, 200]"), 0), 20);
    EXPECT_EQ(kqArenaWnd::resetPrice(Json::parse("[20, 50, 50, 100, 200]"), 4), 200);
    EXPECT_EQ(kqArenaWnd::resetPrice(Json::parse("[20, 50, 50, 100, 200]"), 7), 200);
    // Seven bought at VIP 15 (ten a day): the eighth for 200, after a yes.
    (*g_GameData)["BaseInfo"]["VipLevel"] = 15;
    combat(5, 5, ago(10), 7);
    kqArenaWnd& w = open();
    // Counted after the window has opened, so that anything sent on opening is left out and the
    // difference is the reset request alone.
    const size_t before = transport->sent.size();
    h.tapNode(w.btnReset());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400636));
    // The box names both the resets bought so far and the price of the next, here 7 and 200.
    EXPECT_NE(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString().find("7" + getStringTable(400666) + "200"),
              std::string::npos);
    answerYes();
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::ResetArenaCombatCount_Req);

    // One bought at VIP 0 (one a day): refused before any box.
    (*g_GameData)["BaseInfo"]["VipLevel"] = 0;
    // The allowance is checked when the action runs, on the data of that moment, so the handler
    // can be called without refreshing the window. The refusal comes as a bubble, and neither a
    // box nor a request may follow.
    combat(5, 5, ago(10), 1);
    w.onArenaCountReset();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400665));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(transport->sent.size(), before + 1);
}

TEST_F(ArenaWndTest, ClearingTheCoolDownAsksFirstAndWithoutTheDiamondsOffersToBuyThem) {
    // One challenge used but no time of a last one: there is nothing to clear, and the action says
    // so instead of asking for diamonds.
    combat(1, 5, 0, 0);
    kqArenaWnd& w = open();
    w.onArenaChallengerRefresh();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400663)) << "no cool-down running";
    EXPECT_FALSE(boxShown());

    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 9;
    // The price is 10, so the 9 diamonds set above are one short. The refresh has to follow the
    // new data, because the clear button must be visible before it can be tapped.
    combat(1, 5, ago(30), 0);
    w.refresh();
    const size_t before = transport->sent.size();
    h.tapNode(w.btnRefresh());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400238));
    // The diamonds are checked only after the yes: the question comes up even when the player
    // can't pay, and the answer then leads to the offer to buy some, with no request sent.
    answerYes();
    EXPECT_TRUE(wndShown(kqWnd::TipBuyDiamondWnd));
    EXPECT_EQ(transport->sent.size(), before);

    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 10;
    // Called directly and not by a tap, as the offer window opened above has not been closed. With
    // exactly 10 diamonds the request goes out.
    w.onArenaChallengerRefresh();
    answerYes();
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::ClearArenaCombatCD_Req);
    // Its answer's event: the cool-down forgotten, the window ready again.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaCombatClearCD);
    // The event alone does both: the handler sets the last challenge's time to 0, and the window
    // moves on to the change-all button without a refresh() from the test.
    EXPECT_EQ((*arena().combatInfo())["LastCombatTm"], 0);
    EXPECT_EQ(w.slot(), kqArenaWnd::Slot::ChangeAll);
}

TEST_F(ArenaWndTest, TheDefenceShowsItsBattleHeroesAndItsSupportsAddToThePowerOnly) {
    struct Case {
        const char* name;
        Json heroList;
        int cards;
        long long power;
    };
    // The first sum, traced: five battle heroes at 100 give 500; the attack support adds 0.02 x
    // 100 for each of the five cards, 10 in all; the defence support adds 0.01 x 100 x 5 = 5; with
    // the science's 7 that makes 522. Without a battle hero the total is 0, and even the 7 is left
    // out. In the last case hero 2999 still gets his card, but his 900 is not counted, which
    // leaves 107.
    const Case cases[] = {
        // The attack support at science level 10 (0.02 of its value per card), the defence one at 5
        // (0.01), the HP one not learnt (0); the science's own 7 on top.
        {"five battle heroes and three supports",
         Json::array({entry(1, 1001, 100), entry(2, 1002, 100), entry(4, 1005, 100), entry(5, 1006, 100),
                      entry(8, 1014, 100), entry(10, 1015, 100), entry(11, 1022, 100), entry(12, 1025, 100)}),
         5, 500 + 10 + 5 + 7},
        {"supports only", Json::array({entry(10, 1015, 100), entry(11, 1022, 100)}), 0, 0},
        {"a hero no longer owned shows and adds nothing", Json::array({entry(5, 1001, 100), entry(6, 2999, 900)}), 2,
         100 + 7},
    };
    (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 7}, {"ScienceInfoList", {{{"ScienceId", 4001}, {"Level", 10}},
                                                                                {{"ScienceId", 4002}, {"Level", 5}}}}};
    kqArenaWnd& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window stays open through the cases, so each new formation has to be followed by
        // refreshMyFormation() for the cards and the label to change.
        arena().updateArenaFormationInfoData(Json{{"FormationId", 3}, {"FormationHeroInfo", {{"HeroList", c.heroList}}}});
        w.refreshMyFormation();
        int shown = 0;
        // A place without a card may hold a null pointer, so both the pointer and its visibility
        // are checked.
        for (auto& card : w.heroCards()) shown += card && card->isVisible();
        EXPECT_EQ(shown, c.cards);
        int cards = 0;
        // The same sum is checked twice, from the static function and from the label, so a window
        // that showed some other figure would be caught.
        const long long power = kqArenaWnd::defencePower(c.heroList, &cards);
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(power, c.power);
        EXPECT_EQ(text(w.lbPower()), std::to_string(power));
    }
}

TEST_F(ArenaWndTest, TheChallengerCellsShowTheirRecordsAndTheWinBadgeOnlyForABetterPlace) {
    // Replaces the fixture's challengers, because this test needs one standing exactly on the best
    // rank of 100 and one with an avatar the table doesn't know.
    arena().updateArenaPlayersInfoData(
        Json{{"RankList", {challenger(2, 98), challenger(3, 105, nullptr), challenger(4, 100, "Quan Vũ", 424242)}}});
    kqArenaWnd& w = open();
    // There are four cells however many challengers came; those left over are hidden, not removed.
    const auto& cells = w.challengers();
    EXPECT_TRUE(cells[0]->node()->isVisible());
    EXPECT_EQ(text(cells[0]->lbName()), "Tào Tháo");
    EXPECT_EQ(text(cells[0]->lbLevel()), "Lv18");
    EXPECT_EQ(text(cells[0]->lbRank()), "98");
    EXPECT_EQ(text(cells[0]->lbPower()), "5400");
    // Best rank 100, his 98: places 98 and 99 at 10 diamonds each.
    EXPECT_TRUE(cells[0]->badge()->isVisible());
    EXPECT_EQ(text(cells[0]->lbBadge()), "20");
    // The record has no name, so the cell falls back to a fixed text. The info window treats the
    // same record differently and leaves the name empty.
    EXPECT_EQ(text(cells[1]->lbName()), getStringTable(400659));
    EXPECT_FALSE(cells[1]->badge()->isVisible()) << "a worse place than the best brings nothing";
    EXPECT_FALSE(cells[2]->badge()->isVisible()) << "the best place itself brings nothing";
    EXPECT_FALSE(cells[3]->node()->isVisible()) << "three challengers: the fourth cell stays hidden";
    // An avatar the table lacks shows its fallback figure.
    EXPECT_TRUE(cells[2]->figure() && cells[2]->figure()->skeleton);
    // The figures live while the window shows.
    w.hide();
    // Hiding the window drops the figures but keeps the cells, so the references taken above stay
    // good. A refresh builds the figures anew, even without showing the window again.
    EXPECT_FALSE(cells[0]->figure());
    w.refresh();
    EXPECT_TRUE(cells[0]->figure());
}

TEST_F(ArenaWndTest, AChallengeStartsOnlyWhenReadyAndLeadsToTheArenaLineup) {
    std::vector<Json> lineups;
    // Catches the request for the arena lineup in place of the real screen and keeps the player it
    // was made for. `lineups` is declared first so that it outlives the handler, which writes into
    // it.
    kqScreens::Scoped<kqShowEmbattleArena> embattle{[&](const kqShowEmbattleArena& r) { lineups.push_back(r.playerInfo); }};
    // Both reasons to refuse hold here, no challenge left and a fight 10 s ago, and the bubble
    // must name the first.
    combat(5, 5, ago(10), 0);
    kqArenaWnd& w = open();
    h.tapNode(w.challengers()[0]->btnFight());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos.back(), getStringTable(400667));
    // With three challenges left only the cool-down stands in the way, so the other bubble comes.
    // A refusal leaves the arena open.
    combat(2, 5, ago(10), 0);
    w.onArenaChallengerByIdndex(1);
    EXPECT_EQ(bubble->infos.back(), getStringTable(400668));
    EXPECT_TRUE(lineups.empty());
    EXPECT_TRUE(w.isShow());

    // 200 s is past the 180 s of the cool-down, so the player is ready. That way the index 9 below
    // is turned down for itself and not for the cool-down.
    combat(2, 5, ago(200), 0);
    w.onArenaChallengerByIdndex(9);  // no such cell
    EXPECT_TRUE(lineups.empty());
    h.tapNode(w.challengers()[1]->btnFight());
    h.stepFrames(1);
    ASSERT_EQ(lineups.size(), 1u);
    // Cell 1 belongs to the second record, player 3. The whole record is handed on to the lineup,
    // and the arena window hides.
    EXPECT_EQ(lineups[0]["ArenaBaseInfo"]["PlayerId"], 3);
    EXPECT_FALSE(w.isShow());
}

TEST_F(ArenaWndTest, TheEndOfAFightOpensTheResultAndAWonBetterRankItsPopup) {
    int results = 0;
    // Counts the requests for the result screen instead of opening it. Each of the two end events,
    // of a battle and of a record, must bring one.
    kqScreens::Scoped<kqShowBalance> balance{[&](const kqShowBalance&) { ++results; }};
    kqArenaWnd& w = open();
    w.hide();
    // Heard while hidden behind the battle.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaBattleEnd);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaBattleRecordEnd);
    EXPECT_EQ(results, 2);

    // A win is announced by the same event for other kinds of battle too, and this mode tells the
    // arena window that the win was its own.
    kqEmbattleModeNow = [] { return EMBATTLE_TYPE_ARENA; };
    struct Case {
        const char* name;
        int isBest, from, to;
        kqWndId opened;
        bool opens;
    };
    const Case cases[] = {
        {"the same rank: nothing", 0, 120, 120, kqWnd::ArenaRankUp, false},
        {"a better rank", 0, 120, 110, kqWnd::ArenaRankUp, true},
        {"a new best rank", 1, 120, 90, kqWnd::ArenaRankUp_history, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order follows a fight: first the rank before it, then the result and the best-rank
        // mark, and the new rank last. The event comes after all of them, since the window then
        // compares the old rank with the new one.
        arena().updateArenaRoleInfoData(Json{{"Rank", c.from}, {"BestRank", 100}});
        arena().updateResult(1);
        arena().updateisbestRank(c.isBest);
        arena().updateArenaRoleRank(c.to);
        g_GameEventMgr->sendEvent(kqGameEvent::Event_BalanceOver_Win);
        EXPECT_EQ(wndShown(c.opened), c.opens);
        // Closed again so that the next case starts with no popup showing. Where nothing opened
        // the window may not exist, hence the check.
        if (kqBaseWnd* popup = scene->getWnd(c.opened)) popup->hide();
    }
    // Outside the arena's lineup nothing opens.
    kqEmbattleModeNow = [] { return EMBATTLE_TYPE_LEVEL; };
    // From 120 to 100 is a better rank, which would open the popup in the arena's mode; only the
    // mode holds it back here.
    arena().updateArenaRoleInfoData(Json{{"Rank", 120}});
    arena().updateArenaRoleRank(100);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_BalanceOver_Win);
    EXPECT_FALSE(wndShown(kqWnd::ArenaRankUp));
}

// ---- the challenger's info window ------------------------------------------------------------------

TEST_F(ArenaWndTest, ACellsBodyOpensTheChallengersInfoWithHisBattleHeroesLeftToRight) {
    // Five heroes with the supports at places 10 and 11 mixed in among the battle heroes at 2, 5
    // and 8. Skipping the supports must leave 1001, 1005 and 1006.
    Json rival = challenger(7, 98, nullptr);
    rival["FormationHeroInfo"]["HeroList"] = Json::array({entry(10, 1015, 100), entry(2, 1001, 100), entry(11, 1022, 100),
                                                          entry(5, 1005, 100), entry(8, 1006, 100)});
    arena().updateArenaPlayersInfoData(Json{{"RankList", {rival}}});
    kqArenaWnd& w = open();
    // The cell has two buttons: its body opens the info window, while the fight button starts a
    // challenge.
    h.tapNode(w.challengers()[0]->btnBody());
    h.stepFrames(1);
    auto* info = scene->getWnd<kqArenaFightWnd>(kqWnd::ArenaFight);
    ASSERT_TRUE(info && info->isShow());
    EXPECT_EQ(text(info->lbName()), "") << "a record without a name shows none";
    EXPECT_EQ(text(info->lbRank()), "98");
    EXPECT_EQ(text(info->lbPower()), "5400");
    std::vector<int> shown;
    for (auto& card : info->heroCards())
        if (card && card->isVisible()) shown.push_back(card->heroInfo().at("TemplateId").get<int>());
    EXPECT_EQ(shown, (std::vector<int>{1001, 1005, 1006})) << "the battle heroes in the list's order, no support";
    EXPECT_TRUE(info->btnClose()->isVisible()) << "opened from the arena";
    // The same window also serves the rank list, and the type passed with the record decides
    // whether it shows its own close button.
    info->setPlayerInfo(rival, EPlayerInfoType::RankList);
    EXPECT_FALSE(info->btnClose()->isVisible());
}

TEST_F(ArenaWndTest, TheChallengersInfoClosesOnATapBesideItsPanelAndWhenAChallengeIsAccepted) {
    open();
    kqWnd::showArenaFight(*scene, challenger(2, 98), EPlayerInfoType::Arena);
    auto* info = scene->getWnd<kqArenaFightWnd>(kqWnd::ArenaFight);
    ASSERT_TRUE(info && info->isShow());
    h.tapNode(info->panel());
    h.stepFrames(1);
    EXPECT_TRUE(info->isShow()) << "a tap inside the panel";
    h.tap({20, 20});
    h.stepFrames(1);
    EXPECT_FALSE(info->isShow()) << "a tap beside it";
    // The window object is kept after hiding and shown again, so the pointer taken above still
    // holds.
    kqWnd::showArenaFight(*scene, challenger(2, 98), EPlayerInfoType::Arena);
    ASSERT_TRUE(info->isShow());
    // An accepted challenge closes the info window and the arena beneath it, which had been open
    // since the start of the test.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaFight_Ack);
    EXPECT_FALSE(info->isShow());
    EXPECT_FALSE(wndShown(kqWnd::Arena));
}

// ---- the rank-up popups ----------------------------------------------------------------------------

class ArenaRankUpTest : public ArenaWndTest {
protected:
    // The rank moved from `from` to `to` in a fight.
    void moved(int from, int to, int best = 0) {
        // The best rank is set equal to the old one. The new rank goes in through
        // updateArenaRoleRank, the way a fight brings it, so that the handler holds both the old
        // and the new value for the popup.
        arena().updateArenaRoleInfoData(Json{{"Rank", from}, {"BestRank", from}});
        arena().updateisbestRank(best);
        arena().updateArenaRoleRank(to);
    }
    // The frames the count takes once it started, and the numbers it showed.
    int countFrames(kqArenaRankUpWnd& w, std::vector<long long>* shown = nullptr) {
        // The starting rank goes in first, so `shown` holds one number more than the frames
        // counted.
        if (shown) shown->push_back(w.curPower());
        int counted = 0;
        // The count starts in the frame the drop ends, and counts in it.
        for (int i = 0; i < 60 && w.gotoEnd(); ++i) {
            // gotoEnd() is true both before the count starts and after it ends. This loop
            // therefore waits through the drop, passing over frames where the number stands still,
            // until the count begins; the limit of 60 frames keeps a popup that doesn't start from
            // hanging the test.
            const long long before = w.curPower();
            frames(1);
            if (w.curPower() == before) continue;
            ++counted;
            if (shown) shown->push_back(w.curPower());
        }
        // From here on gotoEnd() is false until the target is reached. The limit of 200 lies far
        // above the 40 frames allowed, so a count that is too slow shows up as a wrong number and
        // not as an endless loop.
        while (!w.gotoEnd() && counted < 200) {
            frames(1);
            ++counted;
            if (shown) shown->push_back(w.curPower());
        }
        return counted;
    }
};

TEST_F(ArenaRankUpTest, TheRankCountsDownInAtMostFortyFramesAndThePopupFliesOut) {
    struct Case {
        int from, to;
        long long step;
        int frames;
    };
    // From 1000 to 1 is 999 places, and over 40 frames that needs a step of 25: 39 steps lead to
    // 25, and the fortieth stops at 1 instead of running past it. From 30 to 10 a step of 1 is
    // enough and takes 20 frames.
    for (const Case& c : {Case{1000, 1, 25, 40}, Case{30, 10, 1, 20}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        moved(c.from, c.to);
        kqWnd::showArenaRankUp(*scene);
        auto* w = scene->getWnd<kqArenaRankUpWnd>(kqWnd::ArenaRankUp);
        ASSERT_TRUE(w && w->isShow());
        EXPECT_EQ(w->lbRank()->getString(), std::to_string(c.from));
        std::vector<long long> shown;
        EXPECT_EQ(countFrames(*w, &shown), c.frames);
        EXPECT_EQ(w->step(), c.step);
        EXPECT_EQ(shown.front(), c.from);
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_EQ(w->lbRank()->getString(), std::to_string(c.to));
        // With a step of 1 each number must be seen, starting with 29 right after 30.
        if (c.step == 1) {
            EXPECT_EQ(shown[1], c.from - 1);
        }
        // 36 frames are 1.2 s, time enough for the flight out; the popup then closes with no tap.
        frames(36);
        EXPECT_FALSE(w->isShow()) << "it flies out after the count";
    }
}

TEST_F(ArenaRankUpTest, NoImprovementClosesThePopupAtOnceAndHideAllPassesItOver) {
    // The rank before and after is the same, so there is nothing to count. The window is created
    // but does not stay open, and it must not leave a touch layer behind that would block the
    // screen below.
    moved(120, 120);
    kqWnd::showArenaRankUp(*scene);
    auto* w = scene->getWnd<kqArenaRankUpWnd>(kqWnd::ArenaRankUp);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isShow());
    EXPECT_FALSE(w->modelLayer()) << "it takes no touch";
    moved(120, 100);
    kqWnd::showArenaRankUp(*scene);
    // hideAll() closes the scene's windows, but this popup has to live through it, or the player
    // would miss it when the screens change after a fight.
    scene->hideAll();
    EXPECT_TRUE(w->isShow());
}

TEST_F(ArenaRankUpTest, TheBestRankPopupShowsBothRanksTheirDailyAwardsAndTwoRewardsAtMost) {
    struct Case {
        const char* name;
        int from, to;
        Json items;
        std::vector<std::string> oldDaily, newDaily;
        std::vector<std::string> pictures, counts;
    };
    // The daily awards come from the rank table: place 12 earns 280 diamonds and 560 coins, place
    // 5 earns 330 and 650, and ranks past 5000 earn nothing. The rewards are shown by kind, 2 as
    // diamonds and 11 as arena coins, in the order of the list.
    const Case cases[] = {
        {"three rewards: the first two", 12, 5,
         Json::array({{{"AwardType", 2}, {"AwardCount", 30}}, {{"AwardType", 11}, {"AwardCount", 60}},
                      {{"AwardType", 1}, {"AwardCount", 9000}}}),
         {"280", "560"}, {"330", "650"}, {"image/common/diamond.png", "image/common/money_arena.png"}, {"30", "60"}},
        {"beyond the table both ranks earn nothing; one arena-coin reward", 6000, 5100,
         Json::array({{{"AwardType", 11}, {"AwardCount", 15}}}), {"0", "0"}, {"0", "0"},
         {"image/common/money_arena.png"}, {"15"}},
        {"an unknown kind takes the picture before it, the diamond first", 12, 5,
         Json::array({{{"AwardType", 1}, {"AwardCount", 7}}}), {"280", "560"}, {"330", "650"},
         {"image/common/diamond.png"}, {"7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moved(c.from, c.to, 1);
        // The rewards must be in place before the popup opens, since it fills its slots when it is
        // shown.
        arena().updateRewardData(Json{{"ItemList", c.items}});
        kqWnd::showArenaHistoryRankUp(*scene);
        auto* w = scene->getWnd<kqArenaHistoryRankUpWnd>(kqWnd::ArenaRankUp_history);
        ASSERT_TRUE(w && w->isShow());
        EXPECT_EQ(w->oldRank()->getString(), std::to_string(c.from));
        EXPECT_EQ(w->newRank()->getString(), std::to_string(c.to));
        EXPECT_EQ((std::vector<std::string>{w->oldDiamond()->getString(), w->oldArena()->getString()}), c.oldDaily);
        EXPECT_EQ((std::vector<std::string>{w->newDiamond()->getString(), w->newArena()->getString()}), c.newDaily);
        std::vector<std::string> pictures, counts;
        // Unused slots are hidden, so only the visible ones are gathered; a single reward must
        // leave the second slot out. A slot without a texture gives an empty name, which then
        // fails the comparison.
        for (auto& slot : w->slots())
            if (slot.node->isVisible()) {
                pictures.push_back(slot.icon->getTexture() ? slot.icon->getTexture()->getKey() : "");
                counts.push_back(slot.count->getString());
            }
        // Stops the test on a wrong number of slots, as the loop below uses one index for both
        // lists.
        ASSERT_EQ(pictures.size(), c.pictures.size());
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(pictures[i].find(c.pictures[i]), std::string::npos) << pictures[i];
        EXPECT_EQ(counts, c.counts);
        h.tapNode(w->btnClose());
        h.stepFrames(1);
        EXPECT_FALSE(w->isShow());
    }
}

// ---- the rule window -------------------------------------------------------------------------------

TEST_F(ArenaWndTest, TheRulesShowThePlayersOwnFiguresFromTheAwardTables) {
    struct Case {
        int rank, best;
        std::string diamonds, coins;
    };
    open();
    // The awards follow the present rank, not the best: rank 11 with a best of 4 gets 280 and 560,
    // the figures of its own place. Rank 5000 is the last that earns anything, and 5001 gets 0.
    for (const Case& c : {Case{11, 4, "280", "560"}, Case{5000, 900, "5", "5"}, Case{5001, 5001, "0", "0"}}) {
        SCOPED_TRACE(c.rank);
        arena().updateArenaRoleInfoData(Json{{"Rank", c.rank}, {"BestRank", c.best}});
        h.tapNode(wnd->btnRule());
        h.stepFrames(1);
        auto* rules = scene->getWnd<kqArenaRuleWnd>(kqWnd::ArenaRule);
        ASSERT_TRUE(rules && rules->isShow());
        EXPECT_EQ(text(rules->lbDiamond()), c.diamonds);
        EXPECT_EQ(text(rules->lbArena()), c.coins);
        EXPECT_EQ(text(rules->lbBestRank()), std::to_string(c.best));
        EXPECT_EQ(text(rules->lbRankLine()), getStringTable(400694) + std::to_string(c.rank) + getStringTable(400695));
        // The table of top places doesn't depend on the player and must read the same in each
        // case. Its rows count from 0, so row 4 is the fifth place, with the 330 and 650 the
        // best-rank popup also shows for rank 5.
        EXPECT_EQ(text(rules->topDiamond(0)), "400");
        EXPECT_EQ(text(rules->topArena(0)), "800");
        EXPECT_EQ(text(rules->topDiamond(4)), "330");
        EXPECT_EQ(text(rules->topArena(4)), "650");
        // The page opens at its top.
        EXPECT_FLOAT_EQ(rules->page()->getContentOffset().y,
                        kqArenaRuleWnd::kTopOffset - rules->page()->getContainer()->getContentSize().height);
        h.tapNode(rules->btnClose());
        h.stepFrames(1);
        EXPECT_FALSE(rules->isShow());
    }
}

// ---- the ways out ----------------------------------------------------------------------------------

TEST_F(ArenaWndTest, TheRankListAndTheShopCoverTheArenaWhichComesBackWhenTheyClose) {
    struct Case {
        const char* name;
        // A pointer to the member function that returns the button, so one loop can tap a
        // different button in each case; `(w.*c.button)()` below calls it.
        engine::ControlButton* (kqArenaWnd::*button)() const;
        kqWndId opened;
        int answerId;  // the answer the opened window waits for, 0 for none
    };
    const Case cases[] = {
        {"the rank list", &kqArenaWnd::btnRank, kqWnd::RankList, MSG_ID::TopArenaRankList_Ack},
        {"the arena shop", &kqArenaWnd::btnShop, kqWnd::Shop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqArenaWnd& w = open();
        h.tapNode((w.*c.button)());
        h.stepFrames(1);
        // The rank list is waiting for its data, so the answer is given before the test looks for
        // the window. An empty object is enough, as the content is not checked here.
        if (c.answerId) answer(c.answerId, nettest::retMsg(0, Json::object()));
        ASSERT_TRUE(wndShown(c.opened));
        // The shop asks for its list; the answer ends the wait for it.
        if (c.opened == kqWnd::Shop)
            answer(MSG_ID::GetShopItems_Ack,
                   Json{{"Ret", 0}, {"RetData", {{"ShopInfo", {{"ShopType", EShopType::EShopType_Battle}, {"ShopItemList", Json::array()}}}}}});
        // Covered is not closed: the arena stops being drawn but still counts as shown, and so it
        // can return by itself when the window above it goes.
        EXPECT_FALSE(w.isVisible()) << "covered";
        EXPECT_TRUE(w.isShow());
        scene->getWnd(c.opened)->hide();
        h.stepFrames(1);
        EXPECT_TRUE(w.isVisible()) << "back when it closes";
    }
    // Below the rank list's level: its bubble, and the arena stays.
    (*g_GameData)["BaseInfo"]["Level"] = 17;
    // The fixture's level of 18 is just enough for the rank list; 17 is one short, and the bubble
    // names the level needed.
    kqArenaWnd& w = open();
    h.tapNode(w.btnRank());
    h.stepFrames(1);
    EXPECT_EQ(bubble->infos.back(), getStringTable(400193) + "18" + getStringTable(600188));
    EXPECT_TRUE(w.isVisible());
}

// ---- the fight records --------------------------------------------------------------------------

Json report(int id, int result, int change, double secondsAgo) {
    // One fight report. A positive change means places gained and a negative one places lost. The
    // time is on the same base as ago(), and a negative `secondsAgo` puts the report ahead of the
    // clock.
    return Json{{"Id", id},           {"BattleResult", result},        {"ChangeRank", change},
                {"HeadIconId", 1003}, {"PlayerName", "Tào Tháo"},      {"PlayerLevel", 18},
                {"RecordTm", kNow - TIME_DELT - secondsAgo}};
}

class ArenaRecordTest : public ArenaWndTest {
protected:
    // Feeds in the server's answer, which is what opens the window, so no button has to be tapped
    // first. On a window already open it refills the rows. The result may be null, so callers
    // check it before use.
    kqArenaFightRecordWnd* openRecords(const Json& reports) {
        answer(MSG_ID::FightReportList_Ack, Json{{"Ret", 0}, {"RetData", {{"FightReportList", reports}}}});
        h.stepFrames(1);
        auto* w = scene->getWnd<kqArenaFightRecordWnd>(kqWnd::ArenaFightRecord);
        EXPECT_TRUE(w && w->isShow());
        return w;
    }
};

TEST_F(ArenaRecordTest, TheRecordButtonAsksForTheListWhoseAnswerCoversTheArenaUntilItCloses) {
    kqArenaWnd& w = open();
    const size_t before = transport->sent.size();
    h.tapNode(w.btnRecord());
    h.stepFrames(1);
    // The tap only sends the request. The window comes with the answer, given below through
    // openRecords().
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::FightReportList_Req);
    EXPECT_EQ(lastSentMsg()["FightType"], 1);
    kqArenaFightRecordWnd* records = openRecords(Json::array());
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->rows().empty());
    EXPECT_TRUE(records->hint()->isVisible()) << "no report: the hint";
    EXPECT_FALSE(w.isVisible());
    h.tapNode(records->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(records->isShow());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ArenaRecordTest, ARowShowsTheOutcomeTheRankChangeAndHowLongAgoTable) {
    g_Self->kSeasonHandler->setServerTime(kNow);
    struct Case {
        const char* name;
        Json report;
        bool win, up, down;
        std::string change, time;
    };
    // The arrow tells the direction, so the number carries no sign: a change of -12 reads "12"
    // with the down arrow. No change shows a text and neither arrow. 30 s ago and a time ahead of
    // the clock share one text, and anything older than 72 hours is shown as 72, so 200 hours
    // reads as three days.
    const Case cases[] = {
        {"a lost defence 30 s ago, twelve places down", report(1, 0, -12, 30), false, false, true, "12",
         getStringTable(400020)},
        {"a win 5 minutes ago that kept the rank", report(2, 1, 0, 300), true, false, false, getStringTable(400433),
         kqUtil::getPassTime(300)},
        {"30 hours ago", report(3, 1, 5, 30 * 3600), true, true, false, "5", kqUtil::getPassTime(30 * 3600)},
        {"200 hours ago: three days, the cap", report(4, 1, 5, 200 * 3600), true, true, false, "5",
         kqUtil::getPassTime(72 * 3600)},
        {"a time ahead of the clock", report(5, 1, 5, -500), true, true, false, "5", getStringTable(400020)},
    };
    Json list = Json::array();
    for (const Case& c : cases) list.push_back(c.report);
    kqArenaFightRecordWnd* records = openRecords(list);
    ASSERT_TRUE(records);
    // The rows are compared with the cases by index, so a wrong count must end the test here.
    ASSERT_EQ(records->rows().size(), std::size(cases));
    EXPECT_FALSE(records->hint()->isVisible());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto& row = *records->rows()[i];
        EXPECT_EQ(row.winMark()->isVisible(), c.win);
        EXPECT_EQ(row.lossMark()->isVisible(), !c.win);
        EXPECT_EQ(row.upArrow()->isVisible(), c.up);
        EXPECT_EQ(row.downArrow()->isVisible(), c.down);
        EXPECT_EQ(text(row.lbChange()), c.change);
        EXPECT_EQ(text(row.lbName()), "Tào Tháo");
        EXPECT_EQ(text(row.lbLevel()), "18");
        EXPECT_EQ(text(row.lbTime()), c.time);
    }
    // 30 hours are one day and 6 hours. Looking for the digits checks the real split, which the
    // comparison with getPassTime() alone would not.
    EXPECT_NE(text(records->rows()[2]->lbTime()).find("1"), std::string::npos) << "1 day";
    EXPECT_NE(text(records->rows()[2]->lbTime()).find("6"), std::string::npos) << "6 hours";
    EXPECT_NE(text(records->rows()[3]->lbTime()).find("3"), std::string::npos) << "3 days";

    // The same number again: the rows are refilled in place.
    const auto* first = records->rows()[0].get();
    // Only the first report changes and the number stays at five. The same row object must then
    // show the new value, so its address is compared and not just its text.
    list[0]["ChangeRank"] = 7;
    openRecords(list);
    EXPECT_EQ(records->rows()[0].get(), first);
    EXPECT_EQ(text(records->rows()[0]->lbChange()), "7");

    // The replay button asks for the report's battle.
    const size_t before = transport->sent.size();
    // The second row holds the report with Id 2. The request must carry the report's own id and
    // not the row's index, which would be 1.
    records->rows()[1]->onReplay();
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::FightReportInfo_Req);
    EXPECT_EQ(lastSentMsg()["Id"], 2);
}

}  // namespace
