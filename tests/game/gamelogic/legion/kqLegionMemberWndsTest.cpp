// A member's details and the leader's management of him, over the shipped layouts and texts,
// reached as a player reaches them: the roster's look-up answered, the details opened by the
// legion window, the management window opened from the details.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqLegionMemberInfoWnd.hpp"
#include "game/gamelogic/legion/kqLegionMemberManage.hpp"
#include "game/gamelogic/legion/kqLegionWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The server clock is pinned to this second, so the time a member has been away is an exact
// difference and does not depend on when the test runs.
constexpr double kMembersNow = 1700000000;
constexpr long long kMembersMe = 100001, kMembersStrategist = 100002, kMembersPlain = 100003;

// The tests share one path: hold() sets the roster and the player's office, details() opens a
// member's window, and manage() goes on from there. hold() has to come first, since the office
// decides which buttons exist to be tapped.
class LegionMemberWndsTest : public roletest::RoleTest {
protected:
    LegionMemberWndsTest() {
        bubble = gametest::RecordingBubble::install();
        // The clock must be set before a window is opened, because the presence text is worked out
        // from it.
        g_Self->kSeasonHandler->setServerTime(kMembersNow);
        (*g_GameData)["BaseInfo"]["PlayerId"] = kMembersMe;
    }
    // The contribution follows from the id: 100 * 100003 is 10000300, and modulo 1000 that leaves
    // 300; the strategist gets 200. An `online` of 0 stands for a member who is present, any other
    // value used here is the time he was last seen.
    static Json member(long long id, int office, Json online = 0) {
        return {{"PlayerId", id},     {"RoleName", "Tướng " + std::to_string(id)}, {"Level", 30},
                {"LegionOffice", office}, {"Contribution", 100 * id % 1000},        {"OnLineState", online}};
    }
    // The player at `office` in a legion of himself, a strategist and a plain member away 77 h.
    void hold(int office) {
        // Times in the records run TIME_DELT behind the clock, so it is subtracted here. Adding it
        // back gives kMembersNow - 277200 s, which is 77 hours ago.
        const Json members = {member(kMembersMe, office), member(kMembersStrategist, ELegionOffice::ELegionOffice_Strategist),
                              member(kMembersPlain, ELegionOffice::ELegionOffice_None, kMembersNow - TIME_DELT - 77 * 3600)};
        // The own member record is given twice, alone and in the list, built from the same office
        // so the two agree.
        g_Self->kLegionHandler->updateLegionReqData(Json{
            {"LegionInfo", {{"LegionId", 7}, {"LegionName", "Thục Hán"}, {"LegionLvl", 3}, {"MemberCount", 3}, {"MaxMemberCount", 30}}},
            {"MyMemberInfo", member(kMembersMe, office)},
            {"MemberList", members}});
    }
    // The heroes sit in their own branch beside the base data; without an argument the lineup is
    // an empty array.
    static Json playerInfo(long long id, Json heroes = Json::array()) {
        return {{"ArenaBaseInfo", {{"PlayerId", id}, {"RoleName", "Tướng " + std::to_string(id)}, {"Level", 30},
                                   {"FightValue", 12345}, {"HeadIconId", 1001}}},
                {"FormationHeroInfo", {{"HeroList", heroes}}}};
    }
    // The roster's look-up of a member answered: the legion window opens his details.
    kqLegionMemberInfoWnd& details(long long id, Json heroes = Json::array()) {
        // The legion window has to be open before the look-up is answered, because it is the one
        // that opens the details.
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionWnd(stack); });
        h.stepFrames(1);
        // Only a leader or a strategist passes this test, and for them an empty join list is
        // answered before the look-up is sent. A plain member gets no such answer.
        if (kqLegionHelper::isShowShenHeBtn())
            answer(MSG_ID::LegionJoinPlayerList_Ack, nettest::retMsg(0, Json{{"JoinList", Json::array()}}));
        // The asker value marks the look-up as one for a legion member, which is how the answer
        // comes to open this window.
        kqNetMsgRank::PlayerArenaInfo_Req(id, kqNetMsgRank::ArenaInfoAsker::LegionMember);
        answer(MSG_ID::PlayerArenaInfo_Ack, nettest::retMsg(0, playerInfo(id, heroes)));
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqLegionMemberInfoWnd>(kqWnd::LegionMemberInfo);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // This works through a real tap on the details' manage button, so it needs the player to be
    // leader and the details to be on screen.
    kqLegionMemberManage& manage(kqLegionMemberInfoWnd& info) {
        h.tapNode(info.btnManage());
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqLegionMemberManage>(kqWnd::LegionMemberManage);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // The count covers all that was sent since the test began, so expected numbers add up over its
    // steps: a second request is checked as 2, not as 1.
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    // The no button is reached as the frame's child with tag 3. The assertion ends only this
    // helper, so the calling test goes on and its own checks report the rest.
    void pressNo() {
        ASSERT_TRUE(g_MessageBox->m_yesnoMsgBox);
        h.tapNode(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(3));
        h.stepFrames(1);
    }
    // A missing label reads as "?", which makes the comparison fail with a readable value instead
    // of ending the run on a null pointer.
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    // A null node counts as not shown.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // The recorder keeps the bubble messages in order, so infos.back() is the latest one.
    gametest::RecordingBubble* bubble = nullptr;
};

// Two things decide the buttons: whether the record is the player's own, and whether he leads the
// legion. A strategist is treated here like a plain member, as managing is the leader's alone.
TEST_F(LegionMemberWndsTest, TheButtonsFollowWhoseRecordItIsAndWhoLooks) {
    struct Case {
        const char* what;
        int office;
        long long shownId;
        bool manage, fight, confirm;
    } cases[] = {
        {"the own record: confirm only", ELegionOffice::ELegionOffice_Leader, kMembersMe, false, false, true},
        {"the leader viewing another", ELegionOffice::ELegionOffice_Leader, kMembersPlain, true, true, false},
        {"a strategist viewing another", ELegionOffice::ELegionOffice_Strategist, kMembersPlain, false, true, false},
        {"a plain member viewing another", ELegionOffice::ELegionOffice_None, kMembersStrategist, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The roster is written anew for each case, so the office of the case before does not
        // carry over.
        hold(c.office);
        kqLegionMemberInfoWnd& w = details(c.shownId);
        EXPECT_EQ(shown(w.btnManage()), c.manage);
        EXPECT_EQ(shown(w.btnFight()), c.fight);
        // Add friend has no flag of its own in the table: it comes and goes with the fight button.
        EXPECT_EQ(shown(w.btnAddFriend()), c.fight);
        EXPECT_EQ(shown(w.btnConfirm()), c.confirm);
        // Only the strategist's and the plain member's cases get here. With the manage button
        // shown, the pair keeps its wider places and the distance is not tested.
        if (c.fight && !c.manage)
            EXPECT_LT(w.btnAddFriend()->getPosition().x - w.btnFight()->getPosition().x, 360)
                << "the pair closes up where no manage button stands";
        // Hiding the window makes the next case open it again, with the buttons set from the new
        // office.
        w.hide();
    }
}

// Formation indexes 10 and 12 are left out, while 1, 3, 5 and 9 each take a card. The cards are
// filled without gaps, so the third hero of the list, 1003, lands on card 0.
TEST_F(LegionMemberWndsTest, TheDetailsShowTheRosterEntryAndOnlyTheBattleCellHeroes) {
    hold(ELegionOffice::ELegionOffice_None);
    // Two support heroes listed first take no card; four battle heroes take four.
    const Json heroes = {{{"FormationIndex", 10}, {"TemplateId", 1001}, {"Level", 5}},
                         {{"FormationIndex", 12}, {"TemplateId", 1002}, {"Level", 5}},
                         {{"FormationIndex", 1}, {"TemplateId", 1003}, {"Level", 7}},
                         {{"FormationIndex", 3}, {"TemplateId", 1004}, {"Level", 7}},
                         {{"FormationIndex", 5}, {"TemplateId", 1005}, {"Level", 7}},
                         {{"FormationIndex", 9}, {"TemplateId", 1007}, {"Level", 7}}};
    kqLegionMemberInfoWnd& w = details(kMembersPlain, heroes);
    // Visible cards are counted, not the size of the list, because a card without a hero may exist
    // and be hidden.
    int cards = 0;
    for (const auto& card : w.heroCards()) cards += card->isVisible();
    EXPECT_EQ(cards, 4);
    EXPECT_EQ(w.heroCards()[0]->heroInfo().value("TemplateId", 0), 1003);
    EXPECT_EQ(text(w.lbName()), "Tướng 100003");
    EXPECT_EQ(w.fightValue()->getString(), "12345");
    // The expected text comes from the same 277200 seconds that hold() put between the clock and
    // the record, so this also checks that TIME_DELT was added back.
    EXPECT_EQ(text(w.lbPresence()), kqUtil::getPassTime(77 * 3600)) << "away 77 h: the days form";
    EXPECT_EQ(text(w.lbContribution()), "300");
    // A strategist's details carry his badge and his presence.
    w.hide();
    // The strategist's record has OnLineState 0, so a fixed text stands where the plain member had
    // a duration.
    kqLegionMemberInfoWnd& s = details(kMembersStrategist);
    EXPECT_EQ(text(s.lbPresence()), getStringTable(400442));
    // The key is searched for the path and not compared whole, so whatever stands before or after
    // the path does not matter.
    EXPECT_NE(s.office()->getTexture()->getKey().find("image/legion/office2.png"), std::string::npos);
}

// The friend request leaves the details open, so the same window can go on to the fight button;
// the fight hides it and brings up the lineup window.
TEST_F(LegionMemberWndsTest, AddFriendAsksForTheMemberAndFightOpensTheLegionDuelAgainstHisLineup) {
    hold(ELegionOffice::ELegionOffice_None);
    kqLegionMemberInfoWnd& w = details(kMembersStrategist, {{{"FormationIndex", 2}, {"TemplateId", 1003}, {"Level", 7}}});
    h.tapNode(w.btnAddFriend());
    // The count is asserted before the last message is read, so that the fields below are known to
    // belong to this request.
    ASSERT_EQ(sentCount(MSG_ID::FriendsApply_Req), 1u);
    // The 0LL default makes the value be read as a long long, the type of the id constants, and a
    // message without the field fails the comparison.
    EXPECT_EQ(lastSentMsg().value("PlayerId", 0LL), kMembersStrategist);
    answer(MSG_ID::FriendsApply_Ack, nettest::retMsg(0, Json::object()));
    EXPECT_EQ(bubble->infos.back(), getStringTable(500024));
    h.tapNode(w.btnFight());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    kqBaseWnd* embattle = scene->getWnd(kqWnd::Embattle);
    ASSERT_NE(embattle, nullptr);
    EXPECT_TRUE(embattle->isShow());
}

// Both cases ask for the office the member already has: strategist for the strategist, none for
// the plain member. Each has its own bubble text, and no request goes out.
TEST_F(LegionMemberWndsTest, OfficesTheMemberHoldsAreRefusedBeforeAnythingIsSent) {
    hold(ELegionOffice::ELegionOffice_Leader);
    struct Case {
        long long id;
        int choice, text;
    } cases[] = {{kMembersStrategist, kqLegionMemberManage::kChoiceStrategist, 500194},
                 {kMembersPlain, kqLegionMemberManage::kChoiceNone, 500195}};
    for (const Case& c : cases) {
        kqLegionMemberManage& m = manage(details(c.id));
        EXPECT_EQ(m.choice(), kqLegionMemberManage::kChoiceNone) << "each opening marks choice 1";
        // In the second case the choice is already marked and its button takes no tap, so the mark
        // simply stays and confirm works on the choice set at opening.
        h.tapNode(m.btnSel(c.choice));
        EXPECT_TRUE(shown(m.mark(c.choice)));
        h.tapNode(m.btnConfirm());
        // back() on an empty list is undefined, so the test must stop here if no bubble came.
        ASSERT_FALSE(bubble->infos.empty());
        EXPECT_EQ(bubble->infos.back(), getStringTable(c.text));
        EXPECT_EQ(sentCount(MSG_ID::LegionOfficeSetting_Req), 0u);
        EXPECT_TRUE(m.isShow()) << "the window stays open";
        // A refusal closes nothing, so both windows are hidden by hand, the upper one first,
        // before the next member is opened.
        m.hide();
        scene->getWnd(kqWnd::LegionMemberInfo)->hide();
    }
}

// The marked choice takes no tap, as it is chosen already; the two others do, and a tap on one
// marks it and lets the first be chosen again. Each opening marks choice 1 and leaves it so.
TEST_F(LegionMemberWndsTest, OnlyTheChoicesNotMarkedTakeATap) {
    hold(ELegionOffice::ELegionOffice_Leader);
    kqLegionMemberManage& m = manage(details(kMembersPlain));
    // One digit stands for each choice in order, 1 for a button that takes taps. "011" means the
    // first is marked and the other two are open; after the tap on the third it becomes "110".
    auto takesTaps = [&] {
        std::string s;
        for (int c = 1; c <= kqLegionMemberManage::kChoices; ++c) s += m.btnSel(c)->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(takesTaps(), "011");
    h.tapNode(m.btnSel(kqLegionMemberManage::kChoiceHandOver));
    EXPECT_TRUE(shown(m.mark(kqLegionMemberManage::kChoiceHandOver)));
    EXPECT_EQ(takesTaps(), "110");
    // Calling refresh directly does what an opening does to the choice, without closing the
    // window: the mark moves from the third choice back to the first.
    m.refresh(nullptr);
    EXPECT_EQ(takesTaps(), "011");
}

// The request goes out and the management hides at the confirm, but the details close only when
// the server agrees. Until then the roster has not been checked to change.
TEST_F(LegionMemberWndsTest, AStrategistMadeOfAPlainMemberClosesTheDetailsOnTheAnswer) {
    hold(ELegionOffice::ELegionOffice_Leader);
    kqLegionMemberInfoWnd& info = details(kMembersPlain);
    kqLegionMemberManage& m = manage(info);
    EXPECT_FALSE(info.isVisible()) << "the details wait under the management";
    h.tapNode(m.btnSel(kqLegionMemberManage::kChoiceStrategist));
    h.tapNode(m.btnConfirm());
    ASSERT_EQ(sentCount(MSG_ID::LegionOfficeSetting_Req), 1u);
    EXPECT_EQ(lastSentMsg().value("PlayerId", 0LL), kMembersPlain);
    // The default of -1 is no office, so a message without the field cannot pass for one.
    EXPECT_EQ(lastSentMsg().value("OfficeLevel", -1), ELegionOffice::ELegionOffice_Strategist);
    h.stepFrames(1);
    EXPECT_FALSE(m.isShow());
    EXPECT_TRUE(info.isShow() && info.isVisible()) << "the details come back while the answer is awaited";
    answer(MSG_ID::LegionOfficeSetting_Ack, nettest::retMsg(0, Json::object()));
    h.stepFrames(1);
    // The answer has an empty body, so the new office in the roster can only come from what was
    // known when the request was made: the member and the office asked for.
    EXPECT_EQ(g_Self->kLegionHandler->getMemberInfo(kMembersPlain)->value("LegionOffice", -1), ELegionOffice::ELegionOffice_Strategist);
    EXPECT_FALSE(info.isShow());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500033));
}

// One request to make the other member leader changes both records. The first round stops at no
// and the second goes through, both from the same details window, which must therefore survive the
// decline.
TEST_F(LegionMemberWndsTest, TheHandOverAsksFirstADeclineChangesNothingAndAYesSwapsTheOffices) {
    hold(ELegionOffice::ELegionOffice_Leader);
    kqLegionMemberInfoWnd& info = details(kMembersStrategist);
    kqLegionMemberManage& m = manage(info);
    h.tapNode(m.btnSel(kqLegionMemberManage::kChoiceHandOver));
    h.tapNode(m.btnConfirm());
    h.stepFrames(1);
    EXPECT_FALSE(m.isShow()) << "the management hides while the question is open";
    ASSERT_TRUE(boxShown());
    // Only the name is looked for, as the question has more text around it.
    EXPECT_NE(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString().find("Tướng 100002"), std::string::npos);
    pressNo();
    EXPECT_EQ(sentCount(MSG_ID::LegionOfficeSetting_Req), 0u);
    // After a no the details must be back on screen, since the second round taps their manage
    // button again.
    EXPECT_TRUE(info.isShow() && info.isVisible());
    EXPECT_TRUE(kqLegionHelper::isShowDisLegionBtn()) << "still the leader";

    // The management is opened afresh, which resets its choice to the first, so the hand-over has
    // to be picked again.
    kqLegionMemberManage& again = manage(info);
    h.tapNode(again.btnSel(kqLegionMemberManage::kChoiceHandOver));
    h.tapNode(again.btnConfirm());
    h.stepFrames(1);
    answerYes();
    ASSERT_EQ(sentCount(MSG_ID::LegionOfficeSetting_Req), 1u);
    // The message carries the office the member is to get, and here that equals the one the player
    // still holds.
    EXPECT_EQ(lastSentMsg().value("OfficeLevel", -1), ELegionOffice::ELegionOffice_Leader) << "the player's own office";
    answer(MSG_ID::LegionOfficeSetting_Ack, nettest::retMsg(0, Json::object()));
    h.stepFrames(1);
    EXPECT_EQ(g_Self->kLegionHandler->getMemberInfo(kMembersStrategist)->value("LegionOffice", -1), ELegionOffice::ELegionOffice_Leader);
    // The former leader becomes a plain member; he does not take over the strategist's office,
    // though the other one leaves it.
    EXPECT_EQ(g_Self->kLegionHandler->getMemberInfo(kMembersMe)->value("LegionOffice", -1), ELegionOffice::ELegionOffice_None);
    EXPECT_FALSE(kqLegionHelper::isShowDisLegionBtn()) << "the leader tests fail now";
    EXPECT_FALSE(info.isShow());
}

// Unlike the hand-over, this question opens over the management and leaves it in place, so after a
// no the button can be tapped again straight away.
TEST_F(LegionMemberWndsTest, AKickOutAsksWithTheNameAndItsAnswerTakesTheMemberOut) {
    hold(ELegionOffice::ELegionOffice_Leader);
    kqLegionMemberInfoWnd& info = details(kMembersPlain);
    kqLegionMemberManage& m = manage(info);
    h.tapNode(m.btnKickOut());
    ASSERT_TRUE(boxShown());
    // The whole text is compared: the name stands between two table texts, with nothing added.
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(),
              getStringTable(400550) + "Tướng 100003" + getStringTable(400551));
    pressNo();
    EXPECT_EQ(sentCount(MSG_ID::LegionKickOut_Req), 0u);
    EXPECT_TRUE(m.isShow()) << "no leaves the management open";
    h.tapNode(m.btnKickOut());
    answerYes();
    ASSERT_EQ(sentCount(MSG_ID::LegionKickOut_Req), 1u);
    EXPECT_EQ(lastSentMsg().value("PlayerId", 0LL), kMembersPlain);
    answer(MSG_ID::LegionKickOut_Ack, nettest::retMsg(0, Json::object()));
    h.stepFrames(1);
    // The member is gone from the roster, so looking him up gives null and not an emptied record.
    // Both windows about him have to close, as they would have no record to show.
    EXPECT_EQ(g_Self->kLegionHandler->getMemberInfo(kMembersPlain), nullptr);
    EXPECT_FALSE(info.isShow());
    EXPECT_FALSE(m.isShow());
}

}  // namespace
