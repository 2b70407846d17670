// The legion battle's set-team window over the shipped layout: each team's battle-cell heroes
// and power or its empty label, the lineup editor on a team and its changes shown, the hand-in
// of the three teams (none fielded: a bubble), and the window kept open until the server takes
// them.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleSetTeamWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Teams and cards are numbered from 1, while a team's twelve slots are counted from 0. The tests
// use slots 0 to 8 as battle cells and from 9 on as supports, and a support never counts as a
// fielded hero.
class LegionBattleSetTeamWndTest : public roletest::RoleTest {
protected:
    LegionBattleSetTeamWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        // These six are the only heroes owned. Any other id in a slot, such as 1999, stands for a
        // hero the player no longer has.
        for (int id : {1001, 1002, 1005, 1006, 1014, 1015})
            (*g_GameData)["HeroList"]["HeroDataList"].push_back(
                {{"TemplateId", id}, {"Level", 10}, {"FightValue", 100}, {"Star", 1}, {"Quality", 3}});
        g_Self->kLegionBattleHandler->onAfterEnterGame();
        // The teams are emptied after onAfterEnterGame, so no lineup left by that step reaches a
        // test and each one fills just the slots it needs.
        for (int t = 1; t <= 3; ++t) team(t)->slots = {};
        // A state held (out of season: a bubble only), as the sign-up window opens this one.
        g_Self->kLegionBattleHandler->updateLegionFightStateInfo(
            Json{{"State", 0}, {"StartApplyTime", 1e12}, {"EndFightTime", 1e12}, {"LegionFightSelf", {{"SelfApplyState", 0}}}});
        // Setting the state may raise a bubble of its own; it is dropped so that a test can count
        // the bubbles from zero.
        bubble->infos.clear();
    }
    kqBaseFormation* team(int n) { return g_Self->kLegionBattleHandler->fightFormation(n); }
    // What was sent while opening is dropped, so a test sees only the messages its own taps cause.
    // The check is an EXPECT because gtest's fatal ASSERT can't be used in a function that returns
    // a value.
    kqLegionBattleSetTeamWnd& open() {
        kqWnd::showLegionBattleSetteamWnd(*scene);
        wnd = scene->getWnd<kqLegionBattleSetTeamWnd>(kqWnd::LegionBattleSetteam);
        EXPECT_TRUE(wnd && wnd->isShow());
        transport->sent.clear();
        return *wnd;
    }
    // A card counts only if it exists and is visible, so cards kept hidden for empty cells are
    // left out.
    int cardsShown(const kqLegionBattleSetTeamWnd& w, int t) const {
        int n = 0;
        for (int k = 1; k <= kqLegionBattleSetTeamWnd::kCards; ++k) n += w.card(t, k) && w.card(t, k)->isVisible();
        return n;
    }
    gametest::RecordingBubble* bubble = nullptr;
    kqLegionBattleSetTeamWnd* wnd = nullptr;
};

TEST_F(LegionBattleSetTeamWndTest, ATeamShowsItsBattleCellHeroesAndPowerOrItsEmptyLabel) {
    // Team 1: five on battle cells; team 2: supports only, and a hero no longer owned; team 3: none.
    team(1)->slots = {1001, 1002, 0, 1005, 1006, 0, 1014, 0, 0, 1015, 0, 0};
    // Slot 9 is a support and slot 4 a battle cell with a hero not owned, so team 2 has filled
    // slots but nothing to show.
    team(2)->slots[9] = 1002;
    team(2)->slots[4] = 1999;
    kqLegionBattleSetTeamWnd& w = open();
    EXPECT_FALSE(w.btnClose()->isVisible());
    EXPECT_EQ(cardsShown(w, 1), 5);
    EXPECT_EQ(w.card(1, 1)->heroInfo()["TemplateId"], 1001);
    // The cards close up over empty cells: the heroes sit in slots 0, 1, 3, 4 and 6, so the fifth
    // card is slot 6's 1014. The support 1015 in slot 9 gets no card.
    EXPECT_EQ(w.card(1, 5)->heroInfo()["TemplateId"], 1014);
    ASSERT_TRUE(w.power(1));
    EXPECT_TRUE(w.power(1)->isVisible());
    EXPECT_EQ(w.power(1)->getString(), std::to_string(static_cast<long long>(team(1)->getCombatPower())));
    EXPECT_FALSE(w.emptyLabel(1)->isVisible());
    // A team with nothing to show and one with no heroes at all must look the same.
    for (int t : {2, 3}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(cardsShown(w, t), 0);
        EXPECT_FALSE(w.power(t)->isVisible());
        EXPECT_TRUE(w.emptyLabel(t)->isVisible());
    }
}

TEST_F(LegionBattleSetTeamWndTest, TheSetButtonOpensTheEditorOnItsTeamAndAChangeShowsAtOnce) {
    kqLegionBattleSetTeamWnd& w = open();
    h.tapNode(w.btnSet(2));
    h.stepFrames(1);
    auto* editor = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(editor && editor->isShow());
    // Each team has its own formation type; the wrong one would let the player edit another team's
    // lineup.
    EXPECT_EQ(editor->editType(), FormationType_LegionBattleFight2);
    editor->hide();
    // The slot is filled by hand in place of a drag in the editor. The window learns of it only
    // through the event sent below, so it has to redraw team 2 without being opened again.
    team(2)->slots[1] = 1002;
    team(2)->save();
    g_GameEventMgr->sendEvent(kqGameEvent::Event_LegionBattle_Formation2Changed);
    EXPECT_EQ(cardsShown(w, 2), 1);
    EXPECT_FALSE(w.emptyLabel(2)->isVisible());
}

TEST_F(LegionBattleSetTeamWndTest, ThreeTeamsWithoutABattleHeroAreNotHandedIn) {
    team(3)->slots[10] = 1001;  // a support only
    kqLegionBattleSetTeamWnd& w = open();
    h.tapNode(w.btnFight());
    h.stepFrames(1);
    // The refusal is made on the spot: one bubble, no request, and the window left open for the
    // player to go on.
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500240));
    EXPECT_TRUE(sentIds().empty());
    EXPECT_TRUE(w.isShow());
}

TEST_F(LegionBattleSetTeamWndTest, OneFieldedTeamIsHandedInWithTheOthersAndTheWindowWaitsForTheServer) {
    // One hero on a battle cell in one team is enough for all three to be handed in.
    team(2)->slots[4] = 1005;
    team(2)->techId = 3002;
    kqLegionBattleSetTeamWnd& w = open();
    h.tapNode(w.btnFight());
    h.stepFrames(1);
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::LegionFightApply_Req});
    const Json sent = lastSentMsg();
    // The team's techId travels as its FormationId, with the team's number at the end of the key.
    EXPECT_EQ(sent["FormationId2"], 3002);
    EXPECT_EQ(sent["LayOut2"][4], 1005);
    // An empty team is still sent, as twelve zeros, so a slot keeps its index in the layout: slot
    // 4 above is LayOut2[4].
    EXPECT_EQ(sent["LayOut1"], Json(std::vector<int>(12, 0)));
    EXPECT_EQ(sent["LayOut3"].size(), 12u);
    EXPECT_TRUE(sent.contains("GodEquipId"));
    // Refused: the window stays.
    answer(MSG_ID::ErrorCode_Ack, Json{{"Ret", EErrorCode_InvalidRequest}, {"RetCode", EErrorCode_InvalidRequest}});
    EXPECT_TRUE(w.isShow());
    // Taken: it closes.
    answer(MSG_ID::LegionFightApply_Ack, nettest::retMsg(0, Json::object()));
    EXPECT_FALSE(w.isShow());
    // The answer's body holds no state, yet the held one goes from the 0 set at the start to 1,
    // which is what the sign-up window goes by.
    EXPECT_EQ(g_Self->kLegionBattleHandler->legionFightStateInfo()["LegionFightSelf"]["SelfApplyState"], 1);
}

}  // namespace
