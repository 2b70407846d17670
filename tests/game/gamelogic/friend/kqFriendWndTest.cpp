// The friends window over the shipped layouts and texts: the friend count, the tab dots and the
// handler flags it clears, the three lists (a former friend's log row, the request buttons, the
// refuse box that shows another player's name as typed) and a list rebuilt only when its row
// count changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/friend/kqFriendsAdd.hpp"
#include "engine/EditBox.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace EFriendTab;

// Server time for this fixture, in seconds; the records store it less TIME_DELT.
constexpr double kNow = 1800000000;

// One player record serves friends, applicants, log rows, search hits and recommended players
// alike. It is offline and last seen an hour ago, which the recommended row's time label relies
// on.
Json player(long long id, const std::string& name) {
    return Json{{"PlayerId", id}, {"RoleName", name}, {"Level", 18}, {"VipLevel", 3}, {"FightValue", 5400},
                {"HeadIconId", 1003}, {"LastUpdateTm", kNow - TIME_DELT - 3600}, {"Online", 0}};
}

// Friends get ids from 100 and applicants from 200, so record(30, 1) holds friends 100 to 129 and
// applicant 200 with no overlap. The tests use ids from 300 for strangers. Log rows are passed in
// whole, because their players may or may not be friends.
Json record(int friends, int requests, Json actions = Json::array()) {
    Json r{{"FriendsBaseInfo", {{"LastUpdateTm", kNow - TIME_DELT}, {"ActionCount", 0}}}};
    Json list = Json::array();
    for (int i = 0; i < friends; ++i)
        list.push_back({{"PlayerInfo", player(100 + i, "Bạn " + std::to_string(i))},
                        {"FriendsData", {{"Level", 1}, {"CurFriendly", 20}}}});
    Json apply = Json::array();
    for (int i = 0; i < requests; ++i)
        apply.push_back({{"PlayerInfo", player(200 + i, "Người " + std::to_string(i))}, {"ApplyTm", kNow - TIME_DELT}});
    r["FriendsListInfo"]["FriendsList"] = list;
    r["FriendsApplyListInfo"]["FriendsApplyList"] = apply;
    r["FriendsActionListInfo"]["FriendsActionList"] = actions;
    return r;
}

class FriendWndTest : public roletest::RoleTest {
protected:
    FriendWndTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 20;
        // Set before any test hands over a record, since the record's LastUpdateTm equals this
        // time once TIME_DELT is allowed for, which makes the record fresh.
        g_Self->kSeasonHandler->setServerTime(kNow);
    }
    kqFriendHandler& friends() { return *g_Self->kFriendHandler; }
    // The friends answer arrives: the handler holds it and the window shows.
    kqFriendWnd& open(const Json& r) {
        // Handing over the record is all it takes to show the window; no opener is called. Calling
        // open() again while it is up feeds the same window new data, and the refill test depends
        // on that.
        friends().updateFriendsInfo(r);
        h.stepFrames(1);
        kqFriendWnd* wnd = scene->getWnd<kqFriendWnd>(kqWnd::Friend);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // Counts every message of this id since the test began, so a test that sends the same request
    // more than once compares the count before and after.
    size_t sent(int msgId) const {
        const auto ids = sentIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), msgId));
    }
};

TEST_F(FriendWndTest, TheCountAndOnlyOneDotShowAndOpeningClearsTheFlagsItSaw) {
    friends().raiseNotice(kqFriendHandler::Notice::Action);
    Json r = record(1, 2);
    // The notice came after the record: the handler keeps it raised.
    kqFriendWnd& wnd = open(r);
    // Raised again after the record has arrived, so the Action flag is certainly up when refresh()
    // looks at it. The hidden action dot below is then due to the pending requests and not to a
    // missing flag.
    friends().raiseNotice(kqFriendHandler::Notice::Action);
    wnd.refresh();
    EXPECT_TRUE(wnd.isShow());
    EXPECT_EQ(wnd.currTab(), E_FRIEND_LIST);
    EXPECT_EQ(text(wnd.countLabel()), "1/30");
    ASSERT_TRUE(wnd.requestDot() && wnd.actionDot());
    EXPECT_TRUE(wnd.requestDot()->isVisible()) << "requests pending";
    EXPECT_FALSE(wnd.actionDot()->isVisible()) << "only one dot, the request tab's";

    // With no request left the log's dot shows on the next opening, and the apply flag goes.
    friends().raiseNotice(kqFriendHandler::Notice::Apply);
    // The acknowledgement empties the application list. The request dot and the Apply flag must go
    // at once, while the action dot is looked at only after the refresh() that follows.
    answer(MSG_ID::FriendsApplyDelAll_Ack, Json::object());
    EXPECT_FALSE(wnd.requestDot()->isVisible());
    EXPECT_FALSE(friends().hasNotice(kqFriendHandler::Notice::Apply));
    wnd.refresh();
    EXPECT_TRUE(wnd.actionDot()->isVisible());
    // Selecting the log clears its flag and its dot, as no notice came since the opening.
    wnd.selectTab(E_JIAOHU_INFO);
    EXPECT_FALSE(wnd.actionDot()->isVisible());
    EXPECT_FALSE(friends().hasNotice(kqFriendHandler::Notice::Action));
}

TEST_F(FriendWndTest, ANoticeWhileOpenKeepsTheFlagWhenItsTabIsSelected) {
    kqFriendWnd& wnd = open(record(1, 0));
    friends().raiseNotice(kqFriendHandler::Notice::Friends);
    // Raising the flag alone tells the open window nothing; this event is what lets it know that
    // something arrived after it was opened. Without it, selecting the tab could clear the flag as
    // already seen.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_FriendData_Notify);
    // The window opens on the friend list, so another tab is selected first to make the return to
    // the list a real change of tab.
    wnd.selectTab(E_FRIEND_REQ);
    wnd.selectTab(E_FRIEND_LIST);
    EXPECT_TRUE(friends().hasNotice(kqFriendHandler::Notice::Friends)) << "the next opening asks again";
}

TEST_F(FriendWndTest, DeletingTheLastFriendShowsZeroAndTheHint) {
    kqFriendWnd& wnd = open(record(1, 0));
    auto* list = dynamic_cast<kqFriendsList*>(wnd.panel(E_FRIEND_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->emptyHint(), nullptr);
    EXPECT_FALSE(list->emptyHint()->isVisible());
    ASSERT_EQ(list->cells().size(), 1u);
    EXPECT_EQ(text(list->cells()[0]->name()), "Bạn 0");
    // The friend is removed in the handler directly, with no refresh() and no frame step after it,
    // so the count, the hint and the rows must follow from the deletion itself.
    friends().delFriend(Json(100));
    EXPECT_EQ(text(wnd.countLabel()), "0/30");
    EXPECT_TRUE(list->emptyHint()->isVisible());
    EXPECT_TRUE(list->cells().empty());
}

TEST_F(FriendWndTest, AListOfTheSameLengthIsRefilledNotRebuilt) {
    kqFriendWnd& wnd = open(record(2, 0));
    kqFriendsPanel* list = wnd.panel(E_FRIEND_LIST);
    // The view and the first cell are remembered by address: finding the same pointers after the
    // second record is what proves that the list was refilled in place.
    engine::ScrollView* view = list->listView();
    kqFriendCell* first = list->cells()[0].get();
    Json fresh = record(2, 0);
    fresh["FriendsListInfo"]["FriendsList"][0]["PlayerInfo"]["RoleName"] = "Lưu Bị";
    open(fresh);
    EXPECT_EQ(list->listView(), view);
    EXPECT_EQ(list->cells()[0].get(), first);
    EXPECT_EQ(text(first->name()), "Lưu Bị") << "fresh data shows although the tab was current";
    // A third friend changes the row count from two to three, so the list is rebuilt. The pointers
    // kept above may no longer be valid from here on and must not be used.
    open(record(3, 0));
    EXPECT_EQ(list->cells().size(), 3u);
    EXPECT_EQ(text(wnd.countLabel()), "3/30");
}

TEST_F(FriendWndTest, AFormerFriendsLogRowHasADeadButtonAndNoIntimacy) {
    // Player 100 is the one friend in record(1, 0) and player 300 is a stranger. The friend's row
    // also carries action type 99, which the action table does not have, so one log covers both
    // cases.
    Json actions = Json::array({{{"PlayerInfo", player(100, "Bạn 0")}, {"ActionType", 99}, {"ActionTm", kNow - TIME_DELT}},
                                {{"PlayerInfo", player(300, "Người lạ")}, {"ActionType", 4}, {"ActionTm", kNow - TIME_DELT}}});
    kqFriendWnd& wnd = open(record(1, 0, actions));
    wnd.selectTab(E_JIAOHU_INFO);
    const auto& cells = wnd.panel(E_JIAOHU_INFO)->cells();
    ASSERT_EQ(cells.size(), 2u);
    auto* friendRow = dynamic_cast<kqFriendJiaohuCell*>(cells[0].get());
    auto* strangerRow = dynamic_cast<kqFriendJiaohuCell*>(cells[1].get());
    ASSERT_TRUE(friendRow && strangerRow && friendRow->btnAction() && strangerRow->btnAction());
    // A missing action text must not cost the friend his button: only the lack of friendship
    // disables it, as the second row shows.
    EXPECT_TRUE(friendRow->btnAction()->isEnabled());
    EXPECT_EQ(text(friendRow->actionText()), "") << "an action type missing from the table";
    EXPECT_FALSE(strangerRow->btnAction()->isEnabled());
}

TEST_F(FriendWndTest, RefusingAsksWithTheNameAsTypedAgreeingAndRefusingAllDoNot) {
    // Thirty friends fill the list to the 30 shown in the window's count, so agreeing further down
    // is tried at the limit, with applicant 200 as the only one waiting.
    Json r = record(30, 1);
    r["FriendsApplyListInfo"]["FriendsApplyList"][0]["PlayerInfo"]["RoleName"] = "[color=0xFF0000]<b>Đỏ[/color]";
    kqFriendWnd& wnd = open(r);
    wnd.selectTab(E_FRIEND_REQ);
    // at(0) throws when the list has no row, so the test fails there instead of reading past the
    // end.
    auto* row = dynamic_cast<kqFriendReqCell*>(wnd.panel(E_FRIEND_REQ)->cells().at(0).get());
    ASSERT_TRUE(row && row->btnAgree() && row->btnRefuse());

    h.tapNode(row->btnRefuse());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(sent(MSG_ID::FriendsApplyDel_Req), 0u);
    // The box reads the name as plain text: no colour span, every character kept.
    const std::string asked = getStringTable(400439) + kqFriendMarkup::plain("[color=0xFF0000]<b>Đỏ[/color]") +
                              getStringTable(400440);
    // The parser splits a text into runs with a colour each. If plain() left the colour tag in the
    // name active, at least one run would carry a colour other than "default".
    const RichTextRuns runs = RichLabelTTF::parseString(asked);
    for (const RichTextRun& run : runs) EXPECT_EQ(run.color, "default");
    // Only the yes sends the refusal, and it must name the applicant, 200, the first id that
    // record() gives to requests.
    answerYes();
    EXPECT_EQ(sent(MSG_ID::FriendsApplyDel_Req), 1u);
    EXPECT_EQ(lastSentMsg()["PlayerId"], 200);
    // Agreeing asks nothing, even at 30 friends: the limit is the server's to test. (A sent
    // request holds touches until its answer, so this one is pressed in place.)
    row->btnAgree()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_EQ(sent(MSG_ID::FriendsApplyAdd_Req), 1u);
    h.stepFrames(1);
    EXPECT_FALSE(boxShown());

    // Refuse all on an empty list sends nothing, and its button is drawn disabled there.
    auto* req = dynamic_cast<kqFriendsReqList*>(wnd.panel(E_FRIEND_REQ));
    ASSERT_TRUE(req && req->btnRefuseAll());
    EXPECT_TRUE(req->btnRefuseAll()->isEnabled()) << "an application to refuse";
    answer(MSG_ID::FriendsApplyDelAll_Ack, Json::object());
    EXPECT_FALSE(req->btnRefuseAll()->isEnabled()) << "none left";
    // Called directly because a disabled button would not take the tap; the method has to refuse
    // an empty list by itself.
    req->onRefuseAll();
    EXPECT_EQ(sent(MSG_ID::FriendsApplyDelAll_Req), 0u);
}

TEST_F(FriendWndTest, TheCloseButtonHidesTheWindowAndTheAddTabForgetsTheSearch) {
    kqFriendWnd& wnd = open(record(1, 0));
    // An answer is put into the handler before the tab is opened, so the null list below proves
    // that selecting the tab dropped it, not that none was there.
    friends().holdSearchAnswer(Json::parse(R"({"SearchFriendsList": [{"PlayerId": 5, "RoleName": "Gia Cát"}]})"));
    wnd.selectTab(E_FRIEND_ADD);
    EXPECT_EQ(friends().searchList(), nullptr);
    wnd.hide();
    h.stepFrames(1);
    EXPECT_FALSE(wnd.isShow());
    // Fresh and held: the next opening shows it again without asking.
    const size_t asked = sent(MSG_ID::FriendsInfo_Req);
    // The held record dates from the current server time, so openFriend() can show it as it is.
    // The request count taken before must not move.
    friends().openFriend();
    h.stepFrames(1);
    EXPECT_TRUE(wnd.isShow());
    EXPECT_EQ(sent(MSG_ID::FriendsInfo_Req), asked);
}

// ---- finding new friends ------------------------------------------------------------------------

class FriendsAddTest : public FriendWndTest {
protected:
    // The recording bubble is installed after the base fixture is built and released in the
    // destructor, so each test in this group starts with its own.
    FriendsAddTest() { bubble = gametest::RecordingBubble::install(); }
    ~FriendsAddTest() override { kqBubble::releaseBubble(g_Bubble); }
    // Goes through the tab as a player would, so any search answer held before this call is
    // forgotten. Feed hits only after calling it.
    kqFriendsAdd& addPanel(kqFriendWnd& wnd) {
        wnd.selectTab(E_FRIEND_ADD);
        auto* p = dynamic_cast<kqFriendsAdd*>(wnd.panel(E_FRIEND_ADD));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Does not select the tab, unlike addPanel(): selecting it sends the request that the test
    // wants to count for itself.
    kqFriendsTuijianList& recommendedPanel(kqFriendWnd& wnd) {
        auto* p = dynamic_cast<kqFriendsTuijianList*>(wnd.panel(E_FRIEND_TUIJIAN));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Guards against back() on an empty vector, which is undefined, so a test that expected a
    // bubble and got none fails on the text.
    std::string lastBubble() const { return bubble->infos.empty() ? "" : bubble->infos.back(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(FriendsAddTest, AnEmptyBoxBubblesAndBlanksAreSentAsAnEmptyName) {
    kqFriendWnd& wnd = open(record(1, 0));
    kqFriendsAdd& add = addPanel(wnd);
    ASSERT_TRUE(add.entry() && add.btnSearch());
    struct Case {
        const char* name;
        std::string typed;
        bool sends;
        std::string sentName;
    };
    // The box is tested for emptiness before the blanks are trimmed. So "" only bubbles, while
    // three blanks pass the test and go out as an empty name, and "  Quan Vũ " goes out as "Quan
    // Vũ".
    const Case cases[] = {
        {"nothing typed", "", false, ""},
        {"blanks only", "   ", true, ""},
        {"a name between blanks", "  Quan Vũ ", true, "Quan Vũ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a bubble left by an earlier one cannot satisfy the check.
        bubble->infos.clear();
        add.entry()->setText(c.typed);
        const size_t before = sent(MSG_ID::SearchFriends_Req);
        h.tapNode(add.btnSearch());
        EXPECT_EQ(sent(MSG_ID::SearchFriends_Req), before + (c.sends ? 1 : 0));
        if (c.sends) {
            EXPECT_EQ(lastSentMsg()["RoleName"], c.sentName);
            // The answer, before the next request may go.
            answer(MSG_ID::SearchFriends_Ack, Json{{"Ret", 0}, {"RetData", {{"SearchFriendsList", Json::array()}}}});
        } else {
            EXPECT_EQ(lastBubble(), getStringTable(400455));
        }
    }
}

TEST_F(FriendsAddTest, TheHitsShowWithAGreyAddForAFriendAndForThePlayerHimself) {
    kqFriendWnd& wnd = open(record(1, 0));
    kqFriendsAdd& add = addPanel(wnd);
    EXPECT_EQ(add.shownRows(), 0u) << "no answer held: no rows";
    const long long self = g_Self->getPlayerId();
    // The three hits are a friend, the player himself and a stranger, in that order; the expected
    // button states below follow the same order.
    Json hits = Json::array({player(100, "Bạn 0"), player(self, "Chính mình"), player(300, "Người lạ")});
    answer(MSG_ID::SearchFriends_Ack, Json{{"Ret", 0}, {"RetData", {{"SearchFriendsList", hits}}}});
    h.stepFrames(1);
    ASSERT_EQ(add.shownRows(), 3u);
    const std::vector<bool> enabled = {false, false, true};
    for (size_t i = 0; i < 3; ++i) {
        auto* cell = dynamic_cast<kqFriendsAddCell*>(add.cells()[i].get());
        ASSERT_TRUE(cell && cell->btnAdd());
        EXPECT_EQ(cell->btnAdd()->isEnabled(), enabled[i]) << i;
        EXPECT_EQ(text(cell->level()), "lv.18");
    }
    // The stranger's add asks for friendship; the answer only bubbles.
    h.tapNode(dynamic_cast<kqFriendsAddCell*>(add.cells()[2].get())->btnAdd());
    EXPECT_EQ(lastSentMsg()["PlayerId"], 300);
    answer(MSG_ID::FriendsApply_Ack, Json{{"Ret", 0}, {"RetData", Json::object()}});
    EXPECT_EQ(lastBubble(), getStringTable(500024));
    EXPECT_EQ(add.shownRows(), 3u);

    // No hits: the bubble and an empty panel; the cells made are kept for the next hits.
    answer(MSG_ID::SearchFriends_Ack, Json{{"Ret", 0}, {"RetData", {{"SearchFriendsList", Json::array()}}}});
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), getStringTable(500166));
    EXPECT_EQ(add.shownRows(), 0u);
    // With no hits the scroll view is gone but cells() is not empty. Rows on screen must therefore
    // be counted with shownRows(), not with the size of cells().
    EXPECT_EQ(add.listView(), nullptr);
    const auto* first = add.cells()[0].get();
    answer(MSG_ID::SearchFriends_Ack, Json{{"Ret", 0}, {"RetData", {{"SearchFriendsList", Json::array({player(301, "Khác")})}}}});
    h.stepFrames(1);
    EXPECT_EQ(add.shownRows(), 1u);
    // The cell made for the first search now shows the new hit: the same address with another
    // name.
    EXPECT_EQ(add.cells()[0].get(), first);
    EXPECT_EQ(text(add.cells()[0]->name()), "Khác");
}

TEST_F(FriendsAddTest, TheRecommendedTabAsksEachTimeAndAnEmptyAnswerBubblesEachTime) {
    kqFriendWnd& wnd = open(record(1, 0));
    kqFriendsTuijianList& recommended = recommendedPanel(wnd);
    // Both ways of asking are tried: the first round selects the tab and the second taps refresh.
    // Each must send one request and drop the held list.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bubble->infos.clear();
        const size_t before = sent(MSG_ID::FriendSelectList_Req);
        if (round == 0)
            wnd.selectTab(E_FRIEND_TUIJIAN);
        else
            h.tapNode(recommended.btnRefresh());
        EXPECT_EQ(sent(MSG_ID::FriendSelectList_Req), before + 1);
        EXPECT_EQ(friends().recommendedList(), nullptr) << "forgotten while asked for";
        answer(MSG_ID::FriendSelectList_Ack, Json{{"Ret", 0}, {"RetData", {{"PlayerInfoList", Json::array()}}}});
        h.stepFrames(1);
        EXPECT_EQ(lastBubble(), getStringTable(500167));
    }
    // This answer comes without a new request and still fills the list, one row for each player.
    answer(MSG_ID::FriendSelectList_Ack,
           Json{{"Ret", 0}, {"RetData", {{"PlayerInfoList", Json::array({player(300, "Người lạ"), player(100, "Bạn 0")})}}}});
    h.stepFrames(1);
    ASSERT_EQ(recommended.cells().size(), 2u);
    // Every row's add stays on and each tap asks again.
    for (int tap = 0; tap < 2; ++tap) {
        // Row 1 is player 100, who is already a friend. The search tab would disable his add
        // button; here it stays enabled, even after a first application was answered.
        auto* cell = dynamic_cast<kqFriendsTuijianListCell*>(recommended.cells()[1].get());
        ASSERT_TRUE(cell && cell->btnAdd());
        EXPECT_TRUE(cell->btnAdd()->isEnabled());
        const size_t before = sent(MSG_ID::FriendsApply_Req);
        h.tapNode(cell->btnAdd());
        EXPECT_EQ(sent(MSG_ID::FriendsApply_Req), before + 1);
        answer(MSG_ID::FriendsApply_Ack, Json{{"Ret", 0}, {"RetData", Json::object()}});
    }
    // Row 0 was last seen 3600 seconds before the server time, as player() sets it.
    EXPECT_EQ(text(recommended.cells()[0]->time()), kqUtil::getPassTime(3600));
}

}  // namespace
