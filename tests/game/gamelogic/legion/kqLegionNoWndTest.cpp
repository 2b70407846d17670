// The no-legion window over the shipped layouts, tables and texts: the pages of the legion
// list and their buttons, the rows (rank, emblem, limits), the cool-down after leaving a
// legion, the create checks in their order, the search, and the join answers.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionClearCdWnd.hpp"
#include "game/gamelogic/legion/kqLegionHeadIconWnd.hpp"
#include "game/gamelogic/legion/kqLegionListItem.hpp"
#include "game/gamelogic/legion/kqLegionNoWnd.hpp"
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The cool-down cases are offsets from this pinned second, which makes the remaining time exact.
constexpr double kNow = 1700000000;

// Opening the window only sends the list request. Each test gives the answer itself through
// listAnswer, and so decides the page, the total and the quit time before it taps anything in the
// list.
class LegionNoWndTest : public roletest::RoleTest {
protected:
    // Level 25 and 1000 diamonds are exactly what creating a legion takes, so the create tests
    // step just below one of them to make that check fail.
    LegionNoWndTest() {
        bubble = gametest::RecordingBubble::install();
        g_Self->kSeasonHandler->setServerTime(kNow);
        (*g_GameData)["BaseInfo"]["Level"] = 25;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    }
    kqLegionNoWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionNoJoinWnd(stack); });
        h.stepFrames(1);
        kqLegionNoWnd* wnd = scene->getWnd<kqLegionNoWnd>(kqWnd::LegionNo);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // The defaults describe an ordinary legion without a rank; `extra` replaces single fields by
    // key, so a test names only what matters to it.
    static Json legion(int id, Json extra = Json::object()) {
        Json l = {{"LegionId", id},     {"LegionName", "Quân " + std::to_string(id)},
                  {"LegionLvl", 2},     {"LegionRank", 0},
                  {"MemberCount", 5},   {"MaxMemberCount", 30},
                  {"LimitedLevel", 19}, {"NeedConfirm", 0},
                  {"LegionIconId", 2}};
        for (auto& [k, v] : extra.items()) l[k] = v;
        return l;
    }
    // The list answer of page `page` (from 1) holding `rows` legions of `total`.
    void listAnswer(int page, int rows, int total, double quitTime = 0) {
        // The ids tell the page and the row: page 2 starts at 2000, and row 1 of page 1 is 1001.
        Json list = Json::array();
        for (int i = 0; i < rows; ++i) list.push_back(legion(1000 * page + i));
        // The server counts pages from 0 in its answer while the request counts from 1, hence page
        // - 1. Page 1 of the helper is sent as PageIndex 0.
        answer(MSG_ID::LegionList_Ack, nettest::retMsg(0, Json{{"PageIndex", page - 1},
                                                                {"QuitTime", quitTime},
                                                                {"MaxLegionCount", total},
                                                                {"LegionList", list}}));
        h.stepFrames(1);
    }
    // This counts over the whole test, so a tap that must send nothing is checked by the number
    // staying as it was.
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

// A page holds 20 legions: 41 make two full pages and one of a single row, so the label reads 3
// pages. The total comes from MaxLegionCount and not from the rows received.
TEST_F(LegionNoWndTest, OpeningAsksForPageOneAndFortyOneLegionsMakeThreePages) {
    kqLegionNoWnd& w = open();
    EXPECT_EQ(sentCount(MSG_ID::LegionList_Req), 1u);
    EXPECT_EQ(lastSentMsg()["PageIndex"], 1);
    EXPECT_EQ(text(w.joinPanel()->page()), "1/1") << "no page yet";
    listAnswer(1, 20, 41);
    EXPECT_EQ(text(w.joinPanel()->page()), "1/3");
    EXPECT_EQ(w.joinPanel()->items().size(), 20u);
    h.tapNode(w.joinPanel()->btnPre());
    // The count is still the 1 from opening. The tap is handled at once, so no frame has to pass
    // before this check.
    EXPECT_EQ(sentCount(MSG_ID::LegionList_Req), 1u) << "no page before the first";
    h.tapNode(w.joinPanel()->btnNext());
    ASSERT_EQ(sentCount(MSG_ID::LegionList_Req), 2u);
    EXPECT_EQ(lastSentMsg()["PageIndex"], 2);
    // Asking for page 2 does not move the label; the answer does, so a lost answer leaves page
    // number and rows in agreement.
    EXPECT_EQ(text(w.joinPanel()->page()), "1/3") << "the page changes with its answer";
    // A page as long as the last keeps its rows; the last, shorter one is built anew.
    const kqLegionListItem* first = w.joinPanel()->items()[0].get();
    // The same row object must now show legion 2000: rows are refilled in place when the count is
    // equal, so a row may not keep anything of the legion it showed before.
    listAnswer(2, 20, 41);
    EXPECT_EQ(w.joinPanel()->items()[0].get(), first);
    EXPECT_EQ(w.joinPanel()->items()[0]->legionId(), 2000);
    // The third page is answered without having been asked for, and the window follows the
    // PageIndex of the answer.
    listAnswer(3, 1, 41);
    EXPECT_EQ(text(w.joinPanel()->page()), "3/3");
    ASSERT_EQ(w.joinPanel()->items().size(), 1u);
    EXPECT_NE(w.joinPanel()->scrollBar(), nullptr);
    h.tapNode(w.joinPanel()->btnNext());
    EXPECT_EQ(sentCount(MSG_ID::LegionList_Req), 2u) << "nothing beyond the last page";
    // With a total of 0 the division gives no pages, and the label still has to read 1/1.
    listAnswer(1, 0, 0);
    EXPECT_EQ(text(w.joinPanel()->page()), "1/1") << "no legions still make one page";
}

// Three rows cover the three ways to show a rank: 2 has a medal, 4 has its number, 0 has neither.
// Medal and number never stand together in these rows.
TEST_F(LegionNoWndTest, ARowShowsItsRankLimitsAndEmblem) {
    kqLegionNoWnd& w = open();
    // The first row sends NeedConfirm as the text "0" and the second as the number 1, so both
    // forms have to be read. Emblem 99 has no place among the usual ones, and its row must still
    // be built.
    Json list = {legion(1, {{"LegionRank", 2}, {"NeedConfirm", "0"}, {"LegionIconId", 0}}),
                 legion(2, {{"LegionRank", 4}, {"NeedConfirm", 1}, {"LimitedLevel", 35}}),
                 legion(3, {{"LegionRank", 0}, {"LimitedLevel", 61}, {"LegionIconId", 99}})};
    answer(MSG_ID::LegionList_Ack, nettest::retMsg(0, Json{{"PageIndex", 0}, {"MaxLegionCount", 3}, {"LegionList", list}}));
    h.stepFrames(1);
    const auto& rows = w.joinPanel()->items();
    // The size is asserted because the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(shown(rows[0]->medal()));
    EXPECT_FALSE(shown(rows[0]->rank()));
    EXPECT_NE(rows[0]->medal()->getTexture()->getKey().find("image/rank/top_second.png"), std::string::npos);
    EXPECT_EQ(text(rows[0]->confirm()), getStringTable(400547));
    // The limit of 19 comes from the defaults and shows the text for no limit reached, not the
    // number; 35 shows its number, and 61 has the text used above 60.
    EXPECT_EQ(text(rows[0]->limit()), getStringTable(400543));
    EXPECT_NE(rows[0]->emblem()->icon()->getTexture()->getKey().find("image/icon/legion/head1.jpg"), std::string::npos)
        << "emblem 0 is emblem 1";
    EXPECT_EQ(text(rows[0]->level()), "Lv.2");
    EXPECT_EQ(text(rows[0]->members()), "5/30");
    EXPECT_FALSE(shown(rows[1]->medal()));
    ASSERT_TRUE(shown(rows[1]->rank()));
    EXPECT_EQ(rows[1]->rank()->getString(), "4");
    EXPECT_EQ(text(rows[1]->confirm()), getStringTable(400546));
    EXPECT_EQ(text(rows[1]->limit()), "35" + getStringTable(600175));
    EXPECT_FALSE(shown(rows[2]->medal()) || shown(rows[2]->rank())) << "rank 0 shows none";
    EXPECT_EQ(text(rows[2]->limit()), getStringTable(400544));
}

// The label is checked first over several remaining times; after that, one running cool-down is
// used to show that both ways to join are diverted, and that they open up once the clock has
// passed its end.
TEST_F(LegionNoWndTest, TheCooldownCountsDownAndSendsTheJoinsToItsWindow) {
    kqLegionNoWnd& w = open();
    // QuitTime is on the records' base: it ends TIME_DELT later on the clock.
    struct Case {
        double left;
        std::string label;
    };
    // The fraction is dropped, so 90.4 s reads 00:01:30, and 25 hours read 01:00:00. At 0 and
    // below the label is empty, without the leading text.
    const Case cases[] = {{90.4, getStringTable(400432) + "00:01:30"},
                          {25 * 3600, getStringTable(400432) + "01:00:00"},
                          {0, ""},
                          {-5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Subtracting TIME_DELT puts the end on the base of the records. With left = 90.4 the
        // cool-down ends at kNow + 90.4 on the clock.
        listAnswer(1, 2, 2, kNow + c.left - TIME_DELT);
        EXPECT_EQ(text(w.joinPanel()->cooldown()), c.label);
    }
    listAnswer(1, 2, 2, kNow + 60 - TIME_DELT);
    // Joining from a row and the quick join must both be held back, so each is tapped in turn.
    for (engine::ControlButton* button : {w.joinPanel()->items()[0]->btnJoin(), w.joinPanel()->btnQuickJoin()}) {
        h.tapNode(button);
        h.stepFrames(1);
        ASSERT_NE(scene->getWnd(kqWnd::LegionClearCd), nullptr);
        EXPECT_TRUE(scene->getWnd(kqWnd::LegionClearCd)->isShow());
        // The window is hidden between the taps, so the second button has to open it again for the
        // check to pass.
        scene->getWnd(kqWnd::LegionClearCd)->hide();
        h.stepFrames(1);
    }
    // Neither kind of join may have gone out while the cool-down ran.
    EXPECT_EQ(sentCount(MSG_ID::LegionJoin_Req) + sentCount(MSG_ID::LegionJoinQuick_Req), 0u);
    // Only the clock moves, one second past the end; no new list answer comes. The buttons
    // therefore have to compare with the current time at each tap.
    g_Self->kSeasonHandler->setServerTime(kNow + 61);
    h.tapNode(w.joinPanel()->items()[1]->btnJoin());
    ASSERT_EQ(sentCount(MSG_ID::LegionJoin_Req), 1u);
    // The second row was tapped, so its own id 1001 must be sent and not that of the first.
    EXPECT_EQ(lastSentMsg()["LegionId"], 1001);
    // A legion that confirms its members: no record, the window stays.
    answer(MSG_ID::LegionJoin_Ack, nettest::retMsg(0, Json(0)));
    h.stepFrames(1);
    h.tapNode(w.joinPanel()->btnQuickJoin());
    EXPECT_EQ(sentCount(MSG_ID::LegionJoinQuick_Req), 1u);
}

// The content of the answer decides, not its success code, which is 0 both times. A body of plain
// 0 means the player waits to be confirmed; a body with a legion record means he is in.
TEST_F(LegionNoWndTest, AJoinWithoutALegionKeepsTheWindowAndOneWithALegionClosesIt) {
    kqLegionNoWnd& w = open();
    listAnswer(1, 1, 1);
    h.tapNode(w.joinPanel()->items()[0]->btnJoin());
    // The body is a bare number and not an object, so the handler may not look for fields in it
    // before testing what it is.
    answer(MSG_ID::LegionJoin_Ack, nettest::retMsg(0, Json(0)));
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500027));
    EXPECT_TRUE(w.isShow());
    // The second answer comes without another tap, as it would not matter to the window who caused
    // it: a legion in the body closes it and fills the handler.
    answer(MSG_ID::LegionJoin_Ack,
           nettest::retMsg(0, Json{{"LegionInfo", legion(1000)}, {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", 0}}}}));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500028));
    EXPECT_TRUE(g_Self->kLegionHandler->hasLegion());
}

// It takes over the level, the diamonds and the helpers of the base fixture, and adds the way to
// the create tab.
class LegionCreateTest : public LegionNoWndTest {
protected:
    kqLegionNo_Create& createTab(kqLegionNoWnd& w) {
        // The list request made at opening is answered first, with no legions, so the tab is
        // changed with nothing left waiting.
        listAnswer(1, 0, 0);
        h.tapNode(w.tabButton(ELegionTabNo::LegionCreate));
        h.stepFrames(1);

        return *w.createPanel();
    }
    // The text is put into the field directly, without going through the keyboard.
    void typeName(kqLegionNo_Create& c, const std::string& name) { c.nameField()->setText(name); }
};

// The add button and the chosen emblem share one place, and just one of them is shown: the button
// at first, the emblem after the choice.
TEST_F(LegionCreateTest, TheTabShowsThePriceTheLevelAndAPulsingAddButtonUntilAnEmblemIsChosen) {
    kqLegionNoWnd& w = open();
    kqLegionNo_Create& c = createTab(w);
    EXPECT_EQ(text(c.price()), "1000");
    EXPECT_EQ(text(c.level()), getStringTable(400193) + "25" + getStringTable(400405));
    EXPECT_TRUE(shown(c.btnAdd()));
    EXPECT_FALSE(shown(c.icon()));
    EXPECT_EQ(c.nameField()->getPlaceHolder(), getStringTable(400556));
    // The add button opens the emblem picker; the third emblem tapped closes it and shows here.
    h.tapNode(c.btnAdd());
    h.stepFrames(1);
    auto* picker = scene->getWnd<kqLegionHeadIconWnd>(kqWnd::LegionHeadIcon);
    ASSERT_TRUE(picker && picker->isShow());
    ASSERT_NE(picker->cell(2), nullptr);
    // Cells count from 0 and emblems from 1, so cell 2 is emblem 3, which both selHeadId and the
    // picture head3.jpg confirm.
    h.tapNode(picker->cell(2)->btnTouch());
    h.stepFrames(1);
    EXPECT_FALSE(picker->isShow());
    EXPECT_EQ(c.selHeadId(), 3);
    EXPECT_FALSE(shown(c.btnAdd()));
    ASSERT_TRUE(shown(c.icon()));
    EXPECT_NE(c.icon()->getTexture()->getKey().find("image/icon/legion/head3.jpg"), std::string::npos);
}

// The order is level, diamonds, name, emblem. Each step puts right just the check that failed
// last, so the next bubble shows which test comes after it. The bubbles add up, and their index is
// the number of the failed attempt, the diamond prompt left out.
TEST_F(LegionCreateTest, TheChecksRunInTheirOrderAndTheFirstThatFailsEndsTheAttempt) {
    kqLegionNoWnd& w = open();
    kqLegionNo_Create& c = createTab(w);
    // Level 24: the level bubble, even with a bad name.
    (*g_GameData)["BaseInfo"]["Level"] = 24;
    typeName(c, "đồ vcl");
    h.tapNode(c.btnCreate());
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(400193) + "25" + getStringTable(500196));
    // The name is still in the field, which shows that the attempt ended at the level before the
    // name was looked at.
    EXPECT_EQ(c.nameField()->getText(), "đồ vcl");
    // Level 25 with 999 diamonds: the buy prompt, no bubble.
    (*g_GameData)["BaseInfo"]["Level"] = 25;
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 999;
    h.tapNode(c.btnCreate());
    h.stepFrames(1);
    // Still one bubble: too few diamonds open a window and leave no message.
    EXPECT_EQ(bubble->infos.size(), 1u);
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();
    // With exactly 1000 the name is tested: a sensitive word empties the field, before the
    // emblem's test.
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    // The field still holds the name typed at level 24, and this is the first attempt that gets as
    // far as testing it.
    h.tapNode(c.btnCreate());
    ASSERT_EQ(bubble->infos.size(), 2u);
    EXPECT_EQ(bubble->infos[1], getStringTable(500198));
    EXPECT_EQ(c.nameField()->getText(), "");
    typeName(c, "Ngọa Long");
    h.tapNode(c.btnCreate());
    ASSERT_EQ(bubble->infos.size(), 3u);
    // The name passes now and no emblem has been chosen, so the emblem's own text appears. The
    // name stays in the field for the last attempt.
    EXPECT_EQ(bubble->infos[2], getStringTable(500199));
    EXPECT_EQ(sentCount(MSG_ID::LegionCreate_Req), 0u);
    // The emblem is set through the window, the picker left out, since only its number matters for
    // the request.
    w.setHeadId(5);
    h.tapNode(c.btnCreate());
    ASSERT_EQ(sentCount(MSG_ID::LegionCreate_Req), 1u);
    EXPECT_EQ(lastSentMsg()["LegionIcon"], 5);
    EXPECT_EQ(lastSentMsg()["LegionName"], "Ngọa Long");
    // No signature was typed, so the request carries the default text from the table.
    EXPECT_EQ(lastSentMsg()["LegionSignature"], getStringTable(400558));
}

// The search shows at most the one legion that the answer holds, and a later answer replaces what
// the former one showed.
TEST_F(LegionNoWndTest, ASearchSendsTheTrimmedNameAndShowsTheLegionFoundOrNone) {
    kqLegionNoWnd& w = open();
    listAnswer(1, 0, 0);
    h.tapNode(w.tabButton(ELegionTabNo::LegionSearch));
    kqLegionNo_Search& s = *w.searchPanel();
    s.nameField()->setText("  Thục Hán ");
    h.tapNode(s.btnSearch());
    ASSERT_EQ(sentCount(MSG_ID::LegionBaseInfo_Req), 1u);
    // The blanks at both ends are cut and the one inside the name is kept.
    EXPECT_EQ(lastSentMsg()["LegionName"], "Thục Hán");
    answer(MSG_ID::LegionBaseInfo_Ack, nettest::retMsg(0, Json{{"LegionInfo", legion(7, {{"LegionName", "Thục Hán"}})}}));
    h.stepFrames(1);
    ASSERT_EQ(s.items().size(), 1u);
    EXPECT_TRUE(shown(s.items()[0].get()));
    EXPECT_EQ(text(s.items()[0]->name()), "Thục Hán");
    EXPECT_EQ(s.items()[0]->legionId(), 7);
    // An answer without LegionInfo means no legion was found; it still comes with code 0, so the
    // missing record is the only sign.
    answer(MSG_ID::LegionBaseInfo_Ack, nettest::retMsg(0, Json::object()));
    h.stepFrames(1);
    ASSERT_NE(s.tableView(), nullptr);
    // The rows are counted in the table's container, which is what the player sees, so the row of
    // the first search has to be taken out of it.
    EXPECT_EQ(s.tableView()->getContainer()->getChildrenCount(), 0u) << "no legion found, no row";
}

}  // namespace
