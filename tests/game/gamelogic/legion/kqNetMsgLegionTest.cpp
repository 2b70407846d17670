// The legion family's answers on the player model: the legion record and its clearing, the
// list pages, offices, applications, the notices that put the player out or refresh the
// legion, and the activities' answers that arrive without the parts they usually carry.
#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/legion/kqLegion_Party.hpp"
#include "engine/ControlButton.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Plays server answers into the client as text and checks what they leave in the legion handler,
// in g_GameData and on the main scene's windows. The fixture puts up a main scene, since answers
// open and refresh windows there, and answer() wraps a payload with optional notice ids. Several
// requests remember their player or text until the answer comes, so those tests send the request
// first and then an answer that carries nothing useful. Tests that need a legion start from this
// record, parsed anew per call, so changing one copy leaves the others alone. The player is
// 100001, with office 2 and contribution 50.
Json legionAnswer() {
    return Json::parse(R"({
        "LegionInfo": {"LegionId": 7, "LegionName": "[color=0xff0000]Thục[/color] %s", "LegionSignature": "Cũ",
                       "LegionLvl": 2, "MemberCount": 3, "MaxMemberCount": 30, "NeedConfirm": 0, "LimitedLevel": 10},
        "MyMemberInfo": {"PlayerId": 100001, "LegionOffice": 2, "Contribution": 50, "DonationTimes": 0,
                         "DailyAwardState": 0},
        "MemberList": [
            {"PlayerId": 100003, "RoleName": "Tôn Quyền", "LegionOffice": 0, "Contribution": 90},
            {"PlayerId": 100001, "RoleName": "Lưu Bị", "LegionOffice": 2, "Contribution": 50},
            {"PlayerId": 100004, "RoleName": "Quan Vũ", "LegionOffice": 0, "Contribution": 120}],
        "LogList": [], "TrainRoomInfo": {"FreeRoomInfo": [1, 2]}
    })");
}

class NetMsgLegionTest : public nettest::NetTest {
protected:
    NetMsgLegionTest() {
        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
    }
    // Runs before the base fixture's destructor, so the net parts still exist while the scene is
    // freed. Clearing the global keeps a later test from reaching this scene through it.
    ~NetMsgLegionTest() override {
        if (scene) scene->free();
        g_MainScene = nullptr;
    }
    void answer(int msgId, const Json& data, std::vector<int> notices = {}) {
        net().HandlerMsg(nettest::answerText(msgId, nettest::retMsg(0, data), std::move(notices)));
    }
    kqLegionHandler& legion() { return *g_Self->kLegionHandler; }
    // The value is read without a default: a LegionId that is missing or null throws and fails the
    // test instead of passing for 0, which stands for having no legion.
    double legionId() const { return (*g_GameData)["LegionId"].get<double>(); }
    // Keeps the order of the held list, so comparing the result checks the sorting as well as who
    // is a member. It needs a held legion: at() throws on a null record.
    std::vector<long long> memberIds() {
        std::vector<long long> ids;
        for (const Json& m : legion().legionData().at("MemberList")) ids.push_back(m["PlayerId"].get<long long>());
        return ids;
    }
    // A window that getWnd does not find counts as closed, just like one that exists but is
    // hidden.
    bool sceneShown() const {
        kqBaseWnd* w = scene->getWnd(kqWnd::LegionScene);
        return w && w->isShow();
    }
    engine::RefPtr<kqMainScene> scene;
};

TEST_F(NetMsgLegionTest, TheLegionRecordIsHeldSortedAndTheNoticeRefreshesItWithoutOpeningTheScene) {
    // The record lists 100003, 100001, 100004. Office 2 puts 100001 first although its
    // contribution of 50 is the lowest; the other two share office 0, so 120 places 100004 ahead
    // of 100003 with 90.
    answer(MSG_ID::LegionInfo_Ack, legionAnswer());
    EXPECT_EQ(legionId(), 7);
    // Office first, then contribution, both from the highest.
    EXPECT_EQ(memberIds(), (std::vector<long long>{100001, 100004, 100003}));
    EXPECT_TRUE(sceneShown());
    scene->getWnd(kqWnd::LegionScene)->hide();

    // The refresh the notice asks for updates the legion and leaves the scene closed.
    transport->sent.clear();
    // The answer itself is empty; the notice travelling with it is what makes the client ask for
    // the legion again. The sent list was cleared just before, so a size of one means this request
    // and no other.
    answer(MSG_ID::LegionModifySignature_Ack, Json::object(), {ENoticeEvent::LegionBaseinfo});
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::LegionInfo_Req);
    EXPECT_TRUE(flag(ENoticeEvent::LegionBaseinfo));
    // Level 3 instead of 2 tells the refreshed record from the one already held, so the check
    // below cannot pass on old data.
    Json changed = legionAnswer();
    changed["LegionInfo"]["LegionLvl"] = 3;
    answer(MSG_ID::LegionInfo_Ack, changed);
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("LegionLvl"), 3);
    EXPECT_FALSE(sceneShown());
    // Only that one answer: the next opens it again.
    answer(MSG_ID::LegionInfo_Ack, changed);
    EXPECT_TRUE(sceneShown());
}

TEST_F(NetMsgLegionTest, AJoinAnswerWithoutALegionRecordLeavesThePlayerOutside) {
    for (int ack : {MSG_ID::LegionJoin_Ack, MSG_ID::LegionJoinQuick_Ack}) {
        SCOPED_TRACE(ack);
        // The round before ends inside legion 7, so the record has to be dropped here, or the
        // second answer type would start with a legion and the checks for id 0 would mean nothing.
        legion().updateLegionReqData(nullptr);
        if (kqBaseWnd* shown = scene->getWnd(kqWnd::LegionScene)) shown->hide();
        // Three shapes without a record: a plain number, an object lacking the parts, and null.
        // They must all end in the same refusal, without a parse error or a half-filled legion.
        for (const Json& data : {Json(0), Json::object(), Json(nullptr)}) {
            // The three shapes expect the same text, so a bubble left from the previous one would
            // hide a missing message.
            g_Bubble->clearLastBubbleText();
            answer(ack, data);
            EXPECT_EQ(lastBubble(), getStringTable(500027));
            EXPECT_EQ(legionId(), 0);
            EXPECT_FALSE(sceneShown());
        }
        // The same answer type with a full record does let the player in, which shows that the
        // refusals above come from the missing record and not from the answer type.
        answer(ack, legionAnswer());
        EXPECT_EQ(legionId(), 7);
        EXPECT_EQ(lastBubble(), getStringTable(ack == MSG_ID::LegionJoin_Ack ? 500028 : 500036));
    }
}

TEST_F(NetMsgLegionTest, ListPagesCountFromOneAndNeverFewerThanOne) {
    struct Case {
        int pageIndex;
        int all;
        int page;
        int pages;
    };
    // The page index arrives counted from 0 and is shown one higher. The page count is the legion
    // total divided by 20 and rounded up, with a floor of one: 0 and 20 give 1, 21 gives 2, 41
    // gives 3. The totals sit on both sides of a full page, where a rounding slip would show.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{0, 20, 1, 1}, Case{1, 21, 2, 2}, Case{2, 41, 3, 3}}) {
        answer(MSG_ID::LegionList_Ack, {{"PageIndex", c.pageIndex}, {"QuitTime", 0}, {"MaxLegionCount", c.all},
                                        {"LegionList", Json::array()}});
        EXPECT_EQ(legion().pageCount(), c.page) << c.all;
        EXPECT_EQ(legion().pageCountMax(), c.pages) << c.all;
    }
}

TEST_F(NetMsgLegionTest, HandingOverLeadershipLeavesThePlayerWithoutOfficeInBothRecords) {
    answer(MSG_ID::LegionInfo_Ack, legionAnswer());
    // The kind of operation is set on the handler beforehand, since the answer is an empty object
    // and says neither what was done nor to whom. The handler has to work that out from this value
    // and from the player and office given in the request.
    legion().setOpOfficeType(E_LegionOfficeOp::E_ChuanZhi);
    kqNetMsgLegion::LegionOfficeSetting_Req(100003, ELegionOffice::ELegionOffice_Leader);
    answer(MSG_ID::LegionOfficeSetting_Ack, Json::object());
    EXPECT_EQ(legion().getMemberInfo(100003)->at("LegionOffice"), ELegionOffice::ELegionOffice_Leader);
    // The player's office stands twice in the record, in the member list and in MyMemberInfo. Both
    // must change, or the list and the player's own data would disagree about who leads.
    EXPECT_EQ(legion().getMemberInfo(100001)->at("LegionOffice"), ELegionOffice::ELegionOffice_None);
    EXPECT_EQ(legion().legionData().at("MyMemberInfo").at("LegionOffice"), ELegionOffice::ELegionOffice_None);
    // The list is sorted again after the change: 100003 now leads it by office, although 100004
    // has the higher contribution, 120 against 90.
    EXPECT_EQ(memberIds().front(), 100003);
    // Zero means that no player is remembered any more, so a repeated answer has nobody to act on.
    EXPECT_EQ(legion().opPlayerId(), 0);
}

TEST_F(NetMsgLegionTest, KickingOutAndApplicationsUseTheRememberedPlayerOnce) {
    answer(MSG_ID::LegionInfo_Ack, legionAnswer());
    // The request remembers 100004, and the empty answer then removes that member and lowers
    // MemberCount from 3 to 2.
    kqNetMsgLegion::LegionKickOut_Req(100004);
    answer(MSG_ID::LegionKickOut_Ack, Json::object());
    EXPECT_EQ(memberIds(), (std::vector<long long>{100001, 100003}));
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("MemberCount"), 2);
    // A second answer finds nothing remembered.
    answer(MSG_ID::LegionKickOut_Ack, Json::object());
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("MemberCount"), 2);

    answer(MSG_ID::LegionJoinPlayerList_Ack,
           {{"JoinList", Json::parse(R"([{"PlayerId": 100002}, {"PlayerId": 100003}])")}});
    // The applicant is remembered the same way: of the two entries the answer takes out 100003 and
    // leaves one.
    kqNetMsgLegion::ProcessLegionJoin_Req(100003, true);
    answer(MSG_ID::ProcessLegionJoin_Ack, Json::object());
    EXPECT_EQ(legion().applyListCount(), 1);
    // A JoinList that is text and not an array is read as an empty list. It replaces the entry
    // still held, so the count falls from 1 to 0.
    answer(MSG_ID::LegionJoinPlayerList_Ack, {{"JoinList", "none"}});
    EXPECT_EQ(legion().applyListCount(), 0);
}

TEST_F(NetMsgLegionTest, QuittingEmptiesTheLegionBattleLineupsAndDismissingDoesNot) {
    auto& battle = *g_Self->kLegionBattleHandler;
    battle.onAfterEnterGame();
    // ack holds an answer's id or, where notice is set, a notice's id. A text of 0 means that the
    // bubble is not checked for that case, not that it must be empty.
    struct Case {
        int ack;
        bool notice;
        int text;
        bool lineupsEmptied;
    };
    const Case cases[] = {{MSG_ID::LegionQuit_Ack, false, 500029, true},
                          {MSG_ID::LegionDismiss_Ack, false, 0, false},
                          {ENoticeEvent::LegionOut, true, 500037, false},
                          {ENoticeEvent::LegionDismiss, true, 500038, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ack);
        // Every case ends with the legion cleared, so the record is loaded again before the next
        // one.
        answer(MSG_ID::LegionInfo_Ack, legionAnswer());
        // Filled anew per case, because quitting empties the slots and the cases after it expect
        // to find theirs untouched. The check below looks at the first slot of team 3, which holds
        // 1025 unless the lineups were emptied.
        for (int team = 1; team <= 3; ++team) battle.fightFormation(team)->slots = {1025, 0, 1031};
        g_Bubble->clearLastBubbleText();
        // A notice has no answer of its own here; its id rides on an otherwise empty
        // GetNotice_Ack.
        if (c.notice)
            answer(MSG_ID::GetNotice_Ack, Json::object(), {c.ack});
        else
            answer(c.ack, Json::object());
        EXPECT_EQ(legionId(), 0);
        EXPECT_TRUE(legion().legionData().is_null());
        EXPECT_EQ(battle.fightFormation(3)->slots[0] == 0, c.lineupsEmptied);
        if (c.text) {
            EXPECT_EQ(lastBubble(), getStringTable(c.text));
        }
    }
}

TEST_F(NetMsgLegionTest, TheDeclarationShownIsTheTextSentWhateverTheAnswerHolds) {
    answer(MSG_ID::LegionInfo_Ack, legionAnswer());
    // The request keeps the typed text for the answer to apply. The percent sign and the tags must
    // come through unchanged, so the text may not pass through formatting or markup removal on the
    // way, and the other text in the answer is ignored.
    kqNetMsgLegion::LegionModifySignature_Req("Mới <b>%d</b>");
    answer(MSG_ID::LegionModifySignature_Ack, {{"Signature", "khác"}});
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("LegionSignature"), "Mới <b>%d</b>");
}

TEST_F(NetMsgLegionTest, APartyAwardListsWholeStaminaPointsAndWithoutWealthChangesOnlyTheParty) {
    // One point is 360 units and the rest is dropped, so 359 gives 0 and 720 gives 2. A loss gives
    // 0 as well, where plain division of -360 would give -1.
    EXPECT_EQ(kqNetMsgLegionActivity::staminaPointsOf(359), 0);
    EXPECT_EQ(kqNetMsgLegionActivity::staminaPointsOf(360), 1);
    EXPECT_EQ(kqNetMsgLegionActivity::staminaPointsOf(720), 2);
    EXPECT_EQ(kqNetMsgLegionActivity::staminaPointsOf(-360), 0);

    const Json before = (*g_GameData)["BaseInfo"]["Wealth"];
    const Json state = {{"DinnerType", 1}, {"DinnerState", 2}, {"SelfJoinState", 2}};
    for (int ack : {MSG_ID::LegionDinnerJustGet_Ack, MSG_ID::LegionDinnerGetAward_Ack}) {
        // The answer has no Wealth part. The party state must still be taken over while the held
        // wealth stays equal to the copy made before the loop.
        answer(ack, {{"LegionDinnerState", state}, {"CritRate", 1}});
        EXPECT_EQ(legion().legionDinnerState(), state);
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"], before);
    }
}

TEST_F(NetMsgLegionTest, DonationAndDailyAwardWithoutALegionChangeOnlyTheWealth) {
    legion().updateLegionReqData(nullptr);
    Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    wealth["MoneyGold"] = 400;
    // The answer carries legion and member data, but with no legion held they must not create one;
    // the wealth beside them is still applied.
    answer(MSG_ID::LegionDonation_Ack, {{"LegionInfo", legionAnswer()["LegionInfo"]},
                                        {"MyMemberInfo", legionAnswer()["MyMemberInfo"]},
                                        {"Wealth", wealth}});
    EXPECT_TRUE(legion().legionData().is_null());
    EXPECT_EQ(legionId(), 0);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"], 400);
    // A second amount, so that the daily award's check cannot pass on the 400 left by the
    // donation.
    wealth["MoneyGold"] = 900;
    answer(MSG_ID::LegionDailyAward_Ack, {{"MyMemberInfo", legionAnswer()["MyMemberInfo"]}, {"Wealth", wealth}});
    EXPECT_TRUE(legion().legionData().is_null());
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"], 900);

    // With a legion the member's contribution follows its own record.
    answer(MSG_ID::LegionInfo_Ack, legionAnswer());
    Json mine = legionAnswer()["MyMemberInfo"];
    mine["Contribution"] = 80;
    // MyMemberInfo is carried over into the player's entry in the member list, which goes from 50
    // to 80. This answer has no Wealth, which must not stop the update.
    answer(MSG_ID::LegionDonation_Ack, {{"LegionInfo", legionAnswer()["LegionInfo"]}, {"MyMemberInfo", mine}});
    EXPECT_EQ(legion().getMemberInfo(100001)->at("Contribution"), 80);
}

TEST_F(NetMsgLegionTest, ThePartyStateOpensThePartyWindowOnlyWhenItIsNotShown) {
    const Json state = {{"LegionDinnerState", {{"DinnerType", 1}, {"DinnerState", 1}, {"SelfJoinState", 0}}}};
    answer(MSG_ID::LegionDinnerState_Ack, state);
    auto* party = scene->getWnd<kqLegion_Party>(kqWnd::LegionParty);
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(party->isShow());
    // The join button shows in state 1 with the player not yet joined; state 2 below takes it
    // away.
    EXPECT_TRUE(party->btnJoin()->isVisible());
    // Shown already: the event alone refreshes it, to the ended party's view.
    Json ended = state;
    ended["LegionDinnerState"]["DinnerState"] = 2;
    answer(MSG_ID::LegionDinnerState_Ack, ended);
    EXPECT_TRUE(party->isShow());
    EXPECT_FALSE(party->btnJoin()->isVisible());
    EXPECT_EQ(legion().legionDinnerState().at("DinnerState"), 2);
    // Hidden, the next answer shows it again.
    party->hide();
    answer(MSG_ID::LegionDinnerState_Ack, state);
    EXPECT_TRUE(party->isShow());
}

TEST_F(NetMsgLegionTest, ATreasureReRollThatCostsDiamondsListsNothing) {
    // Emptied first, so that an entry found afterwards could only come from this answer.
    g_Self->setAwardListGet({});
    Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    wealth["MoneyDiamond"] = 80;
    answer(MSG_ID::LegionJumpTreasureStart_Ack,
           {{"TreasureState", {{"OpenCount", 1}, {"RefreshCount", 1}, {"State", {1, 1, 2, 3, 4}}}}, {"Wealth", wealth}});
    EXPECT_TRUE(g_Self->awardListGet().empty());
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 80);
    EXPECT_EQ(legion().legionJumpTreasureState().at("RefreshCount"), 1);
}

TEST_F(NetMsgLegionTest, APartyAwardListsStaminaInWholePoints) {
    struct Case {
        double gained;
        long long points;  // 0: no stamina entry
    };
    for (const Case& c : {Case{359, 0}, Case{720, 2}, Case{1079, 2}}) {
        SCOPED_TRACE(c.gained);
        (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 3600;
        // Copied after the held stamina is set back to 3600. The gain is the new value less the
        // held one, and the previous round left a higher value there. A gain of 1079 makes 2
        // points with 359 units left over, and 359 alone makes no entry.
        Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
        wealth["Junling"] = 3600 + c.gained;
        answer(MSG_ID::LegionDinnerGetAward_Ack, {{"LegionDinnerState", {{"SelfJoinState", 2}}}, {"Wealth", wealth}, {"CritRate", 2}});
        long long listed = 0;
        for (const kqAwardGetEntry& e : g_Self->awardListGet())
            if (e.awardType == EAwardType_Junling) listed = e.awardNum;
        EXPECT_EQ(listed, c.points);
    }
}

}  // namespace
