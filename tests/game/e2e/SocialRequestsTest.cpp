// Friends, rank look-ups and mail against the stand-in server's fixture.
#include <gtest/gtest.h>

#include <functional>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamecore/social/kqNetMsgMail.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamelogic/friend/kqNetMsgFriendFight.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

class SocialRequestsTest : public standin::FeatureTest {
public:
    // GoogleTest builds a new fixture object for each test, so begin() runs anew before each body
    // and no test relies on what another left.
    SocialRequestsTest() { begin(); }
    kqFriendHandler& friends() { return *g_Self->kFriendHandler; }
    // The list pointer is null while no friend data is held; that counts as zero, so the helper
    // can be called before loadFriends().
    size_t friendCount() { return friends().friends() ? friends().friends()->size() : 0; }
    size_t applyCount() { return friends().applications() ? friends().applications()->size() : 0; }
    // On return the answer has been handled. Tests that act on a friend or an application call
    // this first, since those lists come with it.
    void loadFriends() {
        kqNetMsgFriend::FriendInfo_Req();
        flush();
    }
};

TEST_F(SocialRequestsTest, FriendRequestsChangeTheHeldDataAsTheServerDid) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* event;  // raised by the answer; nullptr: none of the friend events
        // Totals after the answer, not changes. The start is one friend (100002) and one
        // application (100003), so accepting gives 2 and 0, while removing the friend gives 0 and
        // 1.
        size_t friendsAfter, appliesAfter;
        std::function<void(SocialRequestsTest&)> check;
    };
    const Case cases[] = {
        {"accept the application", [] { kqNetMsgFriend::FriendsApplyAdd_Req(100003); }, "Event_Friend_Apply", 2, 0,
         [](SocialRequestsTest& t) { EXPECT_EQ(t.ui.bubbles.back(), "Bạn và Tôn Quyền đã trở thành bạn bè"); }},
        {"refuse the application", [] { kqNetMsgFriend::FriendsApplyDel_Req(100003); }, "Event_Friend_Apply", 1, 0, nullptr},
        {"remove the friend", [] { kqNetMsgFriend::FriendDel_Req(100002); }, "Event_Friend_Del", 0, 1, nullptr},
        {"paid action", [] { kqNetMsgFriend::FriendsAction_Req(Json{{"id", 100002}, {"actionType", EFriendsActionType::EAction9}}); },
         "Event_Friend_ActionAck", 1, 1,
         [](SocialRequestsTest& t) {
             // The single friend held is entry 0, and the action must change that entry in place:
             // the friend count stays 1.
             EXPECT_EQ((*t.friends().friends())[0]["FriendsData"]["CurFriendly"], 170);
             EXPECT_EQ(t.wealth("MoneyDiamond"), 480) << "the cost, as the server counted it";
             EXPECT_TRUE(t.saw("Event_Update_Wealth"));
             EXPECT_TRUE(t.ui.popups.empty());
         }},
        {"apply to a player", [] { kqNetMsgFriend::FriendsApply_Req(100004); }, nullptr, 1, 1,
         [](SocialRequestsTest& t) { EXPECT_EQ(t.ui.bubbles.back(), "Đã gửi lời mời kết bạn"); }},
        {"search by name", [] { kqNetMsgFriend::SearchFriends_Req("Quan Vũ"); }, nullptr, 1, 1,
         [](SocialRequestsTest& t) {
             const auto& found = g_Self->kFriendHandler->searchFound();
             // ASSERT in a lambda returns from the lambda alone. It keeps found[0] from being read
             // on an empty result, while the loop goes on to the next case.
             ASSERT_EQ(found.size(), 1u);
             EXPECT_EQ(found[0].playerId, 100004);
             ASSERT_FALSE(t.ui.calls.empty());
             EXPECT_EQ(t.ui.calls.back(), "refreshAddFriendPanel");
         }},
        {"recommended list", [] { kqNetMsgFriend::FriendSelectList_Req(); }, "Event_FriendTuijian", 1, 1,
         [](SocialRequestsTest& t) { EXPECT_EQ(g_Self->kFriendHandler->recommended().size(), 5u) << "not the friend"; }},
        {"refuse a player who never applied", [] { kqNetMsgFriend::FriendsApplyDel_Req(100004); }, nullptr, 1, 1,
         [](SocialRequestsTest& t) {
             // The refusal must leave both lists at their starting size, which the loop has
             // already checked through the 1 and 1 of this case.
             EXPECT_TRUE(t.refusedWith(1003));
             EXPECT_FALSE(t.saw("Event_Friend_Apply"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the starting data back: the first accepts application 100003, and the
        // second could not refuse it otherwise. The opened windows start over too, or the exact
        // comparison below would fail from the second case on.
        restart();
        loadFriends();
        ASSERT_EQ(ui.opened, std::vector<std::string>{"Friend"});
        ASSERT_EQ(friendCount(), 1u);
        // Taken after the load, so an event raised by loading cannot pass for the one the case
        // expects.
        const size_t first = ui.events.size();
        c.send();
        flush();
        if (c.event) {
            EXPECT_TRUE(saw(c.event, first));
        }
        EXPECT_EQ(friendCount(), c.friendsAfter);
        EXPECT_EQ(applyCount(), c.appliesAfter);
        if (c.check) c.check(*this);
    }
}

TEST_F(SocialRequestsTest, AnswersNamingPlayersNoLongerHeldChangeNothing) {
    loadFriends();
    // A copy, not a reference: the handler's own data may change under the answers below, and a
    // reference would then be compared with itself.
    const Json before = friends().friendsInfo();
    const size_t first = ui.events.size();
    // Result code 0 marks a success, so the handler goes past its error check and has to cope with
    // 999 itself, an id found neither among the friends nor among the applications.
    net().HandlerMsg(nettest::answerText(MSG_ID::FriendsDel_Ack, nettest::retMsg(0, 999)));
    net().HandlerMsg(nettest::answerText(MSG_ID::FriendsApplyDel_Ack, nettest::retMsg(0, 999)));
    net().HandlerMsg(nettest::answerText(
        MSG_ID::FriendsAction_Ack,
        nettest::retMsg(0, Json::parse(R"({"FriendsInfo": {"PlayerInfo": {"PlayerId": 999}, "FriendsData": {}}})"))));
    EXPECT_EQ(friends().friendsInfo().at("FriendsListInfo"), before["FriendsListInfo"]);
    EXPECT_EQ(friends().friendsInfo().at("FriendsApplyListInfo"), before["FriendsApplyListInfo"]);
    // Not one event of any kind: a window redrawn for an unknown player would show up here.
    EXPECT_TRUE(events(first).empty());

    // An accepted applicant no longer listed still becomes a friend, without the list event.
    net().HandlerMsg(nettest::answerText(
        MSG_ID::FriendsApplyAdd_Ack,
        nettest::retMsg(0, Json::parse(R"({"FriendsInfo": {"PlayerInfo": {"PlayerId": 999, "RoleName": "<b>%s</b>"}}})"))));
    // The one loaded friend plus player 999, taken from the answer itself since no application
    // held his data.
    EXPECT_EQ(friendCount(), 2u);
    EXPECT_FALSE(saw("Event_Friend_Apply", first));
    EXPECT_EQ(ui.bubbles.back(), "Bạn và <b>%s</b> đã trở thành bạn bè") << "a name is text, never a format";
}

TEST_F(SocialRequestsTest, RefuseAllEmptiesTheListHoweverOldAndWithoutDataOnlyRaisesItsEvent) {
    // Sent before loadFriends(), so the handler meets the answer with no lists to empty.
    net().HandlerMsg(nettest::answerText(MSG_ID::FriendsApplyDelAll_Ack, nettest::retMsg(0)));
    EXPECT_TRUE(friends().friendsInfo().is_null()) << "no friend data: nothing made";
    EXPECT_TRUE(saw("Event_Friend_Apply"));

    loadFriends();
    // Two days on: the record is stale.
    g_Self->kSeasonHandler->setServerTime(friends().lastUpdateTime() + 2 * 86400);
    // The application is still held after the clock moved, so the zero below comes from the answer
    // and not from the data's age.
    ASSERT_EQ(applyCount(), 1u);
    const size_t first = ui.events.size();
    kqNetMsgFriend::FriendsApplyDelAll_Req();
    flush();
    EXPECT_EQ(applyCount(), 0u);
    EXPECT_TRUE(saw("Event_Friend_Apply", first));
}

TEST_F(SocialRequestsTest, NoticesSetTheirFlagsAndTheNextOpeningAsksAgain) {
    // An online-state push before any list is ignored.
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_OnlineState_Ack,
                                          Json::parse(R"({"OnlineStateList": [{"PlayerId": 100002, "Online": 1}]})")));
    EXPECT_FALSE(saw("Event_Friend_StateRefresh"));

    loadFriends();
    // Counted after the load, so the one request more below can come only from openFriend().
    const size_t sent = sentCount();
    net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::FriendsApply}));
    EXPECT_TRUE(friends().hasNotice(kqFriendHandler::Notice::Apply));
    EXPECT_TRUE(saw("Event_FriendApply_Notify"));
    friends().openFriend();
    EXPECT_EQ(sentCount(), sent + 1) << "the list is asked for again";
    flush();
    // The fresh list clears the flag. Left set, it would make later openings ask again as well.
    EXPECT_FALSE(friends().hasNotice(kqFriendHandler::Notice::Apply));
}

TEST_F(SocialRequestsTest, ArenaRecordAnswersGoToTheFamilyThatAsked) {
    using kqNetMsgRank::ArenaInfoAsker;
    // Two look-ups in flight, and one the server refuses in between.
    kqNetMsgRank::PlayerArenaInfo_Req(100002, ArenaInfoAsker::Friend);
    // The refused one: its asker has to be dropped with it, or the legion answer that follows
    // would be credited to WorldFriend.
    kqNetMsgRank::PlayerArenaInfo_Req(1, ArenaInfoAsker::WorldFriend);
    kqNetMsgRank::PlayerArenaInfo_Req(100004, ArenaInfoAsker::LegionMember);
    flush();
    // Other events may come in between, so those with "Info" in their name are kept. The rank
    // list's own Event_PlayerArenaInfo_Refresh has it too, so an answer gone to the wrong family
    // would still be seen.
    std::vector<std::string> raised;
    for (const std::string& e : events())
        if (e.find("Info") != std::string::npos) raised.push_back(e);
    EXPECT_EQ(raised, (std::vector<std::string>{"Event_Friend_InfoAck", "Event_LegionMemberDetailInfo"}));
    // One record is held for all askers, and the last successful answer, for 100004, is the one
    // that stays.
    EXPECT_EQ(g_Self->kRankHandler->arenaRecord().player.playerId, 100004);

    // The refused look-up leaves nothing behind: the next plain look-up is the rank list's.
    const size_t first = ui.events.size();
    kqNetMsgRank::PlayerArenaInfo_Req(100002);
    flush();
    EXPECT_EQ(events(first), std::vector<std::string>{"Event_PlayerArenaInfo_Refresh"});
}

TEST_F(SocialRequestsTest, RankListsAreKeptWhole) {
    kqNetMsgRank::TopArenaRankList_Req();
    kqNetMsgRank::TopLegionFightValueList_Req();
    kqNetMsgRank::HeroRankData_Req(100004, 1005);
    flush();
    EXPECT_EQ(g_Self->kRankHandler->arenaList().entries.size(), 8u);
    ASSERT_FALSE(g_Self->kRankHandler->legionList().empty());
    EXPECT_EQ(g_Self->kRankHandler->legionList()[0].name, "Thục Hán");
    ASSERT_TRUE(g_Self->kRankHandler->rankedHero());
    EXPECT_EQ(g_Self->kRankHandler->rankedHero()->roleId, 100004);
    EXPECT_EQ(g_Self->kRankHandler->rankedHero()->hero["Level"], 30);
    // The three requests were in flight together; their events come in the order of asking.
    EXPECT_EQ(events(), (std::vector<std::string>{"Event_TopArenaRankList_Refresh", "Event_TopLegionFightList_Refresh",
                                                  "Event_HeroRankData_Ack"}));
}

TEST_F(SocialRequestsTest, MailAwardsAreTakenOnceAndTheKeptListFollows) {
    kqMailHandler& mail = *g_Self->kMailHandler;
    mail.openMailBox();
    flush();
    ASSERT_EQ(mail.mailList().size(), 4u);
    // The list is keyed by MailIndex, while awards are asked for by MailID, a string such as
    // "501".
    EXPECT_EQ(mail.mailList().at(3).at("MailIndex"), 3);
    // The client shows a title as it comes: the stand-in sends it finished.
    EXPECT_EQ(mail.mailList().at(1).at("Title"), "Quà mừng tân thủ");
    for (const auto& [index, kept] : mail.mailList())
        for (const char* key : {"Title", "MsgInfo"}) {
            const std::string text = kept.at(key).get<std::string>();
            EXPECT_EQ(text.find_first_of("<>%"), std::string::npos) << key << " of mail " << index << ": " << text;
        }
    EXPECT_EQ(ui.opened, std::vector<std::string>{"Mail"});
    mail.openMailBox();
    EXPECT_EQ(sentCount(), 1u) << "the second opening asks for nothing";

    kqNetMsgMail::ObtainMailAward_Req("501");
    flush();
    EXPECT_EQ(mail.mailList().size(), 3u);
    EXPECT_TRUE(saw("Event_Mail_DeleteAward"));
    ASSERT_EQ(ui.popups.size(), 1u);
    // An award is its type, its id and its amounts; diamonds have no id and carry -1.
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Diamond, -1, {100}}, {EAwardType_Item, 9000001, {1}}}));

    kqNetMsgMail::ObtainMailAward_Req("501");
    flush();
    EXPECT_TRUE(refusedWith(1003)) << "taken already, the mail is gone";

    // An answer for a mail no longer kept leaves the list as it is and still shows the awards.
    net().HandlerMsg(nettest::answerText(
        MSG_ID::ObtainMailAward_Ack,
        nettest::retMsg(0, Json::parse(R"({"MailID": "999", "Wealth": {"MoneyDiamond": 900}})"))));
    EXPECT_EQ(mail.mailList().size(), 3u);
    ASSERT_EQ(ui.popups.size(), 2u);
    // The answer gives the new total, and the popup shows the gain: 900 less the 600 held by then
    // is 300. The 600 already includes the 100 from mail 501, so a total not updated there would
    // show here.
    EXPECT_EQ(ui.popups[1], (kqAwardGetList{{EAwardType_Diamond, -1, {300}}}));

    kqNetMsgMail::ObtainAllMailAward_Req();
    flush();
    // Three mails were left and two held awards. The size is asserted first because at(1) throws
    // if that mail is gone.
    ASSERT_EQ(mail.mailList().size(), 1u);
    EXPECT_EQ(mail.mailList().at(1).at("MailID"), "502") << "the system mail holds no award";

    // A new-mail notice makes the next opening ask again.
    net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::MailNew}));
    const size_t sent = sentCount();
    mail.openMailBox();
    EXPECT_EQ(sentCount(), sent + 1);
}

TEST_F(SocialRequestsTest, TheDuelAsksWithItsLineupAndItsResultIsKept) {
    loadFriends();
    const Json layOut = Json::parse("[1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    kqNetMsgFriendFight::FriendPlayFight_Req(2, layOut, 100002);
    // Read before flush(), while the duel is the last request sent.
    EXPECT_EQ(lastBody()["FormationId"], 2);
    EXPECT_EQ(lastBody()["LayOut"], layOut);
    EXPECT_EQ(lastBody()["PlayerId"], 100002);
    EXPECT_TRUE(lastBody().contains("GodEquipId"));
    const size_t first = ui.events.size();
    flush();
    EXPECT_FALSE(saw("Event_FriendFight_Ack", first)) << "no battle system in this test: nothing starts";

    // The result reports the lineup the duel was asked with.
    kqNetMsgFriendFight::FriendPlayFightResultSyn_Req(Json{{"Result", 3}});
    EXPECT_EQ(lastBody()["FormationId"], 2);
    EXPECT_EQ(lastBody()["LayOut"], layOut);
    EXPECT_EQ(lastBody()["BattleResult"]["Result"], 3);
    flush();
    EXPECT_TRUE(refusedWith(1003)) << "no seed of the duel: the server refuses the result";

    net().HandlerMsg(nettest::answerText(MSG_ID::FriendPlayFightResultSyn_Ack, nettest::retMsg(0, Json{{"Result", 3}})));
    EXPECT_EQ(g_Self->kFriendHandler->lastDuelResult().result, 3);
    EXPECT_TRUE(saw("Event_FriendFightResultSyn_Ack", first));
}

}  // namespace
