// The legion window over the shipped layouts, tables and texts: its tabs by office, the
// information page and roster (presence, office badges, rebuilt or refreshed in place), the
// dismiss or quit question, the application page's condition and refuse-all, and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionLimitedWnd.hpp"
#include "game/gamelogic/legion/kqLegionMemberInfoWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnd.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// A fixed server time, so the elapsed times on the roster come out the same on every run.
constexpr double kRosterNow = 1700000000;

// Works through three steps: hold() fills the legion handler, open() shows the window, and
// answer() plays the server's part for requests the window sends. The limits window's tests below
// run on this same fixture, under an alias.
class LegionWndTest : public roletest::RoleTest {
protected:
    LegionWndTest() {
        bubble = gametest::RecordingBubble::install();
        // Set before a test fills the roster, since the time since a member was last on is worked
        // out against it.
        g_Self->kSeasonHandler->setServerTime(kRosterNow);
    }
    // online is 0 for a member who is on now; otherwise it is the time the member was last on,
    // from which the roster works out how long ago that was.
    static Json member(long long id, int office, double contribution, Json online = 0) {
        return {{"PlayerId", id}, {"RoleName", "Tướng " + std::to_string(id)}, {"Level", 30}, {"VipLevel", 2},
                {"LegionOffice", office}, {"Contribution", contribution}, {"OnLineState", online}, {"HeadIconId", 1001}};
    }
    // The player's office stands in two places, in MyMemberInfo and in the player's own entry in
    // members, and the caller has to keep them the same. MemberCount is taken from the list, so
    // the count shown and the rows agree.
    void hold(int office, Json members, Json log = Json::array()) {
        g_Self->kLegionHandler->updateLegionReqData(Json{
            {"LegionInfo", {{"LegionId", 7}, {"LegionName", "Thục Hán"}, {"LegionLvl", 3}, {"LegionExp", 300},
                            {"MemberCount", members.size()}, {"MaxMemberCount", 30}, {"NeedConfirm", 1}, {"LimitedLevel", 35}}},
            {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", office}}},
            {"MemberList", members},
            {"LogList", log}});
    }
    // Also used to reopen a hidden window; the tests then go on with their first reference, so the
    // same object has to be shown again.
    kqLegionWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionWnd(stack); });
        h.stepFrames(1);
        kqLegionWnd* wnd = scene->getWnd<kqLegionWnd>(kqWnd::Legion);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Requests sent by the opening count too, which matters for an officer, whose window asks for
    // the applications by itself.
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    // The "?" for a missing label matches no expected text, so the check fails without a null
    // being followed.
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionWndTest, APlainMemberSeesTwoTabsTheLogWhereTheApplicationsStandForAnOfficer) {
    hold(ELegionOffice::ELegionOffice_None, {member(100001, 0, 0)});
    kqLegionWnd& w = open();
    EXPECT_FALSE(shown(w.tabButton(ELegionTab::LegionJoinApply)));
    // A copy of the position, so the refresh that moves the tab leaves this value as it was.
    const engine::Vec2 logAtMember = w.tabButton(ELegionTab::LegionLog)->getPosition();
    EXPECT_EQ(sentCount(MSG_ID::LegionJoinPlayerList_Req), 0u) << "a member asks for no applications";
    EXPECT_EQ(text(w.infoPage()->btnQuit()->getTitleLabel()), getStringTable(400515));
    hold(ELegionOffice::ELegionOffice_Strategist, {member(100001, 1, 0)});
    // The tabs are laid out again for the new office under the open window: the log moves away and
    // the applications take the very height it had.
    w.refresh();
    EXPECT_TRUE(shown(w.tabButton(ELegionTab::LegionJoinApply)));
    EXPECT_NE(w.tabButton(ELegionTab::LegionLog)->getPosition().y, logAtMember.y);
    EXPECT_EQ(w.tabButton(ELegionTab::LegionJoinApply)->getPosition().y, logAtMember.y);
    // The log tab left current: the next opening is on the information again.
    h.tapNode(w.tabButton(ELegionTab::LegionLog));
    EXPECT_EQ(w.currTab(), ELegionTab::LegionLog);
    // At least one and not exactly one, because the number depends on how many openings, refreshes
    // and tab changes have asked so far.
    EXPECT_GE(sentCount(MSG_ID::LegionJoinPlayerList_Req), 1u) << "an officer asks at each tab change";
    answer(MSG_ID::LegionJoinPlayerList_Ack, nettest::retMsg(0, Json{{"JoinList", Json::array()}}));
    // Hidden with the log as the current tab, so the check after reopening shows that the tab is
    // chosen anew.
    w.hide();
    open();
    EXPECT_EQ(w.currTab(), ELegionTab::LegionInfo);
}

TEST_F(LegionWndTest, TheRosterShowsPresenceAndOfficesAndIsRebuiltOnlyWhenItsCountChanges) {
    hold(ELegionOffice::ELegionOffice_Leader,
         {member(100001, 2, 900, kRosterNow - 3600), member(100002, 1, 500, 0), member(100003, 0, 100, kRosterNow - TIME_DELT - 77 * 3600)});
    kqLegionWnd& w = open();
    const auto& rows = w.infoPage()->rows();
    ASSERT_EQ(rows.size(), 3u);
    // This row's entry says last on an hour ago, yet it reads like the member with state 0: the
    // player's own row ignores the state.
    EXPECT_EQ(text(rows[0]->presence()), getStringTable(400442)) << "the player's own row";
    EXPECT_EQ(text(rows[1]->presence()), getStringTable(400442));
    // The entry lies TIME_DELT and 77 hours before the server time, and the roster shows 77 hours,
    // so the offset is taken off before the time is put into words.
    EXPECT_EQ(text(rows[2]->presence()), kqUtil::getPassTime(77 * 3600));
    // The badge numbers run against the offices: office 2 wears office1.png and office 1 wears
    // office2.png.
    EXPECT_NE(rows[0]->office()->getTexture()->getKey().find("image/legion/office1.png"), std::string::npos);
    EXPECT_NE(rows[1]->office()->getTexture()->getKey().find("image/legion/office2.png"), std::string::npos);
    EXPECT_EQ(text(w.infoPage()->btnQuit()->getTitleLabel()), getStringTable(400514));
    EXPECT_EQ(text(w.infoPage()->members()), "3/30");
    // A donation changes contributions, not the count: the rows stay.
    const kqLegion_MemberList_Item* first = rows[0].get();
    hold(ELegionOffice::ELegionOffice_Leader,
         {member(100001, 2, 910, 0), member(100002, 1, 500, 0), member(100003, 0, 100, 0)});
    w.infoPage()->refresh();
    // The count is still three, so the row is the same object, with its contribution raised from
    // 900 to 910 behind it.
    EXPECT_EQ(w.infoPage()->rows()[0].get(), first);
    // A kick-out leaves two rows, made anew.
    hold(ELegionOffice::ELegionOffice_Leader, {member(100001, 2, 910, 0), member(100002, 1, 500, 0)});
    w.infoPage()->refresh();
    // Asserted, because the tap below takes the second row.
    ASSERT_EQ(w.infoPage()->rows().size(), 2u);
    // A tap on a row asks for that member's player information (the leader's application list,
    // asked for on opening, answered first).
    answer(MSG_ID::LegionJoinPlayerList_Ack, nettest::retMsg(0, Json{{"JoinList", Json::array()}}));
    h.stepFrames(1);
    // The rows are fetched afresh after the rebuild; the second one belongs to member 100002,
    // whose details are expected at the end.
    h.tapNode(w.infoPage()->rows()[1]->btnTouch());
    ASSERT_EQ(sentCount(MSG_ID::PlayerArenaInfo_Req), 1u);
    // Its answer opens the member's details (nothing left pending for another test).
    answer(MSG_ID::PlayerArenaInfo_Ack, nettest::retMsg(0, Json{{"ArenaBaseInfo", {{"PlayerId", 100002}, {"RoleName", "Tướng 100002"}}}}));
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::LegionMemberInfo), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::LegionMemberInfo)->isShow());
    // The name is the one carried by the answer to the tap's request.
    EXPECT_EQ(scene->getWnd<kqLegionMemberInfoWnd>(kqWnd::LegionMemberInfo)->lbName()->getString(), "Tướng 100002");
}

TEST_F(LegionWndTest, TheApplicationsPageShowsTheConditionAndAnEmptyListRefusesNothing) {
    hold(ELegionOffice::ELegionOffice_Strategist, {member(100001, 1, 0)});
    kqLegionWnd& w = open();
    // An officer's window asks for the list on opening and again when the tab changes, so it is
    // answered once here and once more after the tap.
    answer(MSG_ID::LegionJoinPlayerList_Ack, nettest::retMsg(0, Json{{"JoinList", Json::array()}}));
    h.tapNode(w.tabButton(ELegionTab::LegionJoinApply));
    answer(MSG_ID::LegionJoinPlayerList_Ack, nettest::retMsg(0, Json{{"JoinList", Json::array()}}));
    h.stepFrames(1);
    engine::Node* page = w.pageLayer(ELegionTab::LegionJoinApply);
    // The page's parts are reached by tag: 2 is the condition's label. A child of another type
    // gives null, which text() turns into a failed comparison.
    auto* condition = dynamic_cast<engine::Label*>(page->getChildByTag(2));
    EXPECT_EQ(text(condition), "35" + getStringTable(600175)) << "confirms, from level 35";
    // The dots are set by the frame update, so one is run before looking.
    w.onFrameUpdate(0);
    EXPECT_FALSE(shown(w.tabDot(ELegionTab::LegionJoinApply))) << "no dot over an empty list";
    // Tag 6 is the refuse-all button. With no applications it only shows a bubble, and no request
    // leaves.
    h.tapNode(page->getChildByTag(6));
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500190));
    EXPECT_EQ(sentCount(MSG_ID::LegionRefuseAll_Req), 0u);
    // Three applications; agreeing to the second leaves the other two in their order.
    answer(MSG_ID::LegionJoinPlayerList_Ack,
           nettest::retMsg(0, Json{{"JoinList", {{{"PlayerId", 5}, {"RoleName", "A"}, {"Level", 20}, {"JoinPassTime", 0}},
                                                 {{"PlayerId", 6}, {"RoleName", "B"}, {"Level", 21}, {"JoinPassTime", 0}},
                                                 {{"PlayerId", 7}, {"RoleName", "C"}, {"Level", 22}, {"JoinPassTime", 0}}}}}));
    h.stepFrames(1);
    // Sent directly and not through a row's button. The answer carries no player id, so the entry
    // to remove has to be known from the request: 6 goes, and 5 and 7 stay.
    kqNetMsgLegion::ProcessLegionJoin_Req(6, true);
    answer(MSG_ID::ProcessLegionJoin_Ack, nettest::retMsg(0));
    h.stepFrames(1);
    const Json& left = g_Self->kLegionHandler->joinList();
    // The size is asserted before the entries are read by index.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["PlayerId"], 5);
    EXPECT_EQ(left[1]["PlayerId"], 7);
}

TEST_F(LegionWndTest, TheQuitQuestionNamesTheCooldownAndYesLeaves) {
    hold(ELegionOffice::ELegionOffice_None, {member(100001, 0, 0)});
    kqLegionWnd& w = open();
    h.tapNode(w.infoPage()->btnQuit());
    ASSERT_TRUE(boxShown());
    // The request is expected once the question has been answered with yes.
    answerYes();
    ASSERT_EQ(sentCount(MSG_ID::LegionQuit_Req), 1u);
    EXPECT_EQ(lastSentMsg()["Message"], "tt");
    // Sending the request is not what is checked for hiding the window; the check comes after a
    // successful answer.
    answer(MSG_ID::LegionQuit_Ack, nettest::retMsg(0));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow()) << "leaving hides the window";
}

TEST_F(LegionWndTest, TheLogShowsItsLinesDatedTheLastOnTop) {
    hold(ELegionOffice::ELegionOffice_None, {member(100001, 0, 0)},
         {{{"OpType", 1}, {"RoleName", "A"}, {"LogTm", 0}},
          {{"OpType", 2}, {"RoleName", "B"}, {"LogTm", 3600}},
          {{"OpType", 9}, {"RoleName", "C"}, {"LogTm", 7200}}});
    kqLegionWnd& w = open();
    h.tapNode(w.tabButton(ELegionTab::LegionLog));
    ASSERT_EQ(w.currTab(), ELegionTab::LegionLog);
    // The lines by their height in the page, lowest first.
    std::vector<std::pair<float, std::string>> lines;
    // Held in a std::function because the lambda has to call itself for the children. It gathers
    // every visible label with text, whatever its place in the tree, so the test does not depend
    // on how a log line is built.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* label = dynamic_cast<engine::Label*>(n); label && !label->getString().empty() && label->isVisible())
            lines.push_back({label->convertToWorldSpace({0, 0}).y, label->getString()});
        // Goes on below each node, labels included. Heights are taken in world space, since labels
        // under different parents have no common origin otherwise.
        for (const auto& c : n->getChildren()) walk(c.get());
    };
    walk(w.pageLayer(ELegionTab::LegionLog));
    // Pairs sort by height first and by text only at equal heights, so the result reads the page
    // from the bottom up.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> texts;
    for (auto& [y, t] : lines) texts.push_back(t);
    // Times are shown eight hours ahead of UTC: LogTm 0 reads 08:00, 3600 reads 09:00 and 7200
    // reads 10:00. Within an entry the date stands below its words, and OpType 9 adds a date alone
    // because an empty label is skipped.
    const std::vector<std::string> expected = {"1970-01-01 08:00", getStringTable(600174) + "A" + getStringTable(400534),
                                               "1970-01-01 09:00", getStringTable(600174) + "B" + getStringTable(400535),
                                               "1970-01-01 10:00"};
    EXPECT_EQ(texts, expected) << "the first at the bottom; a kind without words keeps its time";
}

}  // namespace

namespace {

using LegionLimitedWndTest = LegionWndTest;

// The window starts from the legion's own condition and keeps its changes to itself until they are
// confirmed. Type 1 stands for NeedConfirm 0 and type 2 for NeedConfirm 1, and a step past either
// end of a range leaves the value at that end.
TEST_F(LegionLimitedWndTest, TheLimitsStepInTheirBoundsAndConfirmSendsThemWhateverChanged) {
    hold(ELegionOffice::ELegionOffice_Leader, {member(100001, 2, 0)});
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionLimitedWnd(stack); });
    h.stepFrames(1);
    auto* w = scene->getWnd<kqLegionLimitedWnd>(kqWnd::LegionLimited);
    ASSERT_TRUE(w && w->isShow());
    EXPECT_EQ(w->type(), 2) << "NeedConfirm 1";
    EXPECT_EQ(w->level(), 35);
    EXPECT_EQ(text(w->levelLabel()), "35" + getStringTable(600175));
    // Type 2 is the last one, so the step does not wrap round to 1.
    w->doNextType();
    EXPECT_EQ(w->type(), 2);
    EXPECT_EQ(text(w->typeLabel()), getStringTable(400546));
    w->doPreType();
    // The first step back went from 2 to 1; this one is a step past the lower end and changes
    // nothing.
    w->doPreType();
    EXPECT_EQ(w->type(), 1);
    EXPECT_EQ(text(w->typeLabel()), getStringTable(400545));
    // Set directly to the lower end, as stepping there from 35 would take many calls. At 19 the
    // label shows a text of its own in place of the number and its suffix.
    w->setLevel(19);
    w->doPreLevel();
    EXPECT_EQ(w->level(), 19);
    EXPECT_EQ(text(w->levelLabel()), getStringTable(400543));
    // The upper end works the same way: 60 also has its own text.
    w->setLevel(60);
    w->doNextLevel();
    EXPECT_EQ(w->level(), 60) << "a step above 60 keeps 60";
    EXPECT_EQ(text(w->levelLabel()), getStringTable(400544));
    // Both values go out together: the level as held and the type turned back into NeedConfirm,
    // here 1 into 0.
    w->doConfirmLimited();
    ASSERT_EQ(sentCount(MSG_ID::LegionJoinLimited_Req), 1u);
    EXPECT_EQ(lastSentMsg()["LimitedLevel"], 60);
    EXPECT_EQ(lastSentMsg()["NeedConfirm"], 0) << "type 1";
    EXPECT_TRUE(w->isShow()) << "open until the answer";
    answer(MSG_ID::LegionJoinLimited_Ack, nettest::retMsg(0, Json{{"LegionId", 7}, {"NeedConfirm", 0}, {"LimitedLevel", 60}}));
    h.stepFrames(1);
    EXPECT_FALSE(w->isShow());
}

}  // namespace
