// The welfare window's row pages and its gift code over the shipped layouts and tables: the
// cumulative login rows' states and scroll, a hero claimed revealed first, the level gifts'
// states, refusals and scroll, and the gift code sent exactly as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Exchange.hpp"
#include "game/gamelogic/activity/kqActivityWnd_SignAccum.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Upgrade.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
namespace A = EActivityType;

// Fixture for the row pages: login rows in each of their states and seventeen level gifts, none
// claimed. A test changes the held data and then opens or refreshes a page to see it drawn.
class ActivityRowsTest : public roletest::RoleTest {
protected:
    // In the login list days 1 and 2 are claimed, day 3 can be claimed, and from day 4 on neither
    // flag is set. The login count of 5 lies beyond the last claimable day on purpose, so that the
    // count and the flags disagree for days 4 and 5.
    ActivityRowsTest() {
        bubble = gametest::RecordingBubble::install();
        level(12);
        Json list = Json::array();
        for (int d = 1; d <= 7; ++d)
            list.push_back({{"AwardDays", d}, {"IsObtain", d <= 3 ? 1 : 0}, {"ObtainState", d <= 2 ? 1 : 0},
                            {"AwardItemList", Json::array({{{"AwardType", EAwardType_Gold}, {"AwardId", -1}, {"AwardCount", 1000 * d}}})}});
        // Index 2 is day 3, which gets a hero as its second award. The hero's count of 4 is used
        // as its stars: the panel lights four and the claim remembers "Star": 4.
        list[2]["AwardItemList"].push_back({{"AwardType", EAwardType_Hero}, {"AwardId", 1005}, {"AwardCount", 4}});
        (*g_GameData)["LoginAwardInfo"] = {{"LoginAwardList", list}, {"LoginCount", 5},
                                           {"AwardHeroInfo", {{"DayIndex", 3}, {"HeroInfo", {{"AwardId", 1005}, {"AwardCount", 4}}}}}};
        Json prizes = Json::array();
        // Levels 10 to 90 in steps of 5 make 17 gifts, gift i at level 5 + 5 * i. The one flagged
        // for the first hundred is level 40, the seventh row.
        for (int lv = 10; lv <= 90; lv += 5) prizes.push_back({{"Level", lv}, {"ObtainState", 0}, {"rank100", lv == 40 ? 1 : 0}});
        (*g_GameData)["LevelPrizeInfo"] = {{"LevelPrizeList", prizes}};
    }
    // Replaces the level 12 of the constructor. It writes only the held data, so it is called
    // before the page is opened.
    static void level(int lv) { (*g_GameData)["BaseInfo"]["Level"] = lv; }
    template <class Page>
    Page& open(int kind) {
        // Opens the window on the tab `kind`. Page must be the class of that tab's page, otherwise
        // the cast to a reference throws and the test fails here.
        kqWnd::showActivity(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
        wnd->selectTab(kind);
        return dynamic_cast<Page&>(*wnd->page(kind));
    }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    // Running total of the messages with this id since the test began.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqActivityWnd* wnd = nullptr;
};

// Day 5 is reached, so row 6 is brought to the bottom of the view. One of the seven rows then lies
// below it, which at 138 a row gives the offset -(7 - 6) * 138 = -138.
TEST_F(ActivityRowsTest, LoginRowsAreClaimedClaimableLockedOrBareAndTheFifthDayScrollsRowSixToTheBottom) {
    // Day 4 reached by the count but not made claimable by the server: neither button nor mark.
    auto& page = open<kqActivityWnd_SignAccum>(A::SignAccum);
    ASSERT_EQ(page.rowCount(), 7u);
    struct Case {
        // What a row should show. `grey` is compared only where the button is expected, as a
        // hidden button's colour means nothing.
        int row;
        bool button, grey, mark;
    };
    // Row 1 is claimed and has the mark; row 3 is claimable and has a live button; rows 4 and 5
    // are within the login count but not claimable and stay bare; rows 6 and 7 are beyond the
    // count and have a grey button.
    for (const Case& c : {Case{1, false, false, true}, Case{3, true, false, false}, Case{4, false, false, false},
                          Case{5, false, false, false}, Case{6, true, true, false}, Case{7, true, true, false}}) {
        kqSignAccumLine* line = page.item(c.row);
        EXPECT_EQ(shown(line->btnGet()), c.button) << c.row;
        if (c.button) EXPECT_EQ(kqNodeKit::isGray(line->btnGet()), c.grey) << c.row;
        EXPECT_EQ(shown(line->spriteGeted()), c.mark) << c.row;
        EXPECT_EQ(line->lbDay()->getString(), std::to_string(c.row));
    }
    // Row 6 the lowest shown.
    EXPECT_FLOAT_EQ(page.tableView()->getContentOffset().y, -138);
    EXPECT_FALSE(shown(page.heroGeted()));
    // Four stars, from the hero's AwardCount of 4.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown(page.star(k)), k <= 4) << k;
    // The hero's count-down shows nothing; a drawing of the panel stops one that was running.
    ASSERT_NE(page.countDown(), nullptr);
    h.stepFrames(1);
    EXPECT_EQ(page.countDown()->label->getString(), "");
    // 100 seconds read as 00:01:40. The count-down is started by hand so that there is something
    // for the redrawing below to stop.
    page.countDown()->start(100);
    h.stepFrames(1);
    EXPECT_EQ(page.countDown()->label->getString(), "00:01:40" + getStringTable(400265));
    // A copy of day 7 turned into an eighth day. The longer list makes the refresh build the rows
    // again, and the hero panel is drawn along with them.
    Json more = (*g_GameData)["LoginAwardInfo"]["LoginAwardList"][6];
    more["AwardDays"] = 8;
    (*g_GameData)["LoginAwardInfo"]["LoginAwardList"].push_back(more);
    page.refresh();
    h.stepFrames(1);
    EXPECT_EQ(page.countDown()->label->getString(), "");
    EXPECT_EQ(page.countDown()->countdown, 0);
    (*g_GameData)["LoginAwardInfo"]["LoginAwardList"].erase(7);
    // The eighth entry is gone again, so the checks below run on seven rows as before.
    page.refresh();

    // A grey row sends nothing and says nothing.
    page.item(6)->onGet();
    // The handler was called directly on a grey row, which leaves neither a request nor a bubble.
    EXPECT_EQ(sent(MSG_ID::LoginAward_Req), 0u);
    EXPECT_TRUE(bubble->infos.empty());
    // A claimable row below its day count still claims, its hero remembered first.
    (*g_GameData)["LoginAwardInfo"]["LoginCount"] = 1;
    // Scrolls to the first rows, so that row 3 is in view for the tap.
    page.tableView()->setContentOffset(page.tableView()->minContainerOffset());
    page.refresh();
    // The login count is now 1, below day 3, but the row's own flag still says claimable and that
    // decides.
    h.tapNode(page.item(3)->btnGet());
    ASSERT_EQ(sent(MSG_ID::LoginAward_Req), 1u);
    EXPECT_EQ(lastSentMsg()["AwardDays"], 3);
    // The hero is noted when the claim is sent, before any answer, with the award's id as template
    // and its count as stars.
    EXPECT_EQ(g_Self->kGiftHandler->lastReqAwardHeroList(), Json::parse(R"([{"TemplateId": 1005, "Star": 4}])"));
}

// The claimed day is the hero's own, yet only the row shows it. The panel beside the list is drawn
// when the rows are built, and an answer with the same number of rows does not build them again.
TEST_F(ActivityRowsTest, AClaimRedrawsTheRowsButTheHeroPanelKeepsItsMark) {
    auto& page = open<kqActivityWnd_SignAccum>(A::SignAccum);
    Json info = (*g_GameData)["LoginAwardInfo"];
    // Day 3 becomes claimed in a copy, so the held data changes only through the answer, as in
    // play.
    info["LoginAwardList"][2]["ObtainState"] = 1;
    answer(MSG_ID::LoginAward_Ack, nettest::retMsg(0, {{"LoginAwardInfo", info}}));
    h.stepFrames(1);
    EXPECT_TRUE(shown(page.item(3)->spriteGeted()));
    EXPECT_FALSE(shown(page.item(3)->btnGet()));
    EXPECT_FALSE(shown(page.heroGeted())) << "drawn when the list was built";
}

// Takes the level gifts through drawing, the two refusals, a claim and the scroll to the first
// gift not claimed.
TEST_F(ActivityRowsTest, LevelGiftsClaimFromTheirLevelAndAboveItTheRefusalSaysWhetherTheFirstHundredGetMore) {
    level(15);
    auto& page = open<kqActivityWnd_Upgrade>(A::Upgrade);
    // The list's offset at opening, to which it is put back at the end.
    const float top = page.tableView()->getContentOffset().y;
    for (int i = 1; i <= 17; ++i) {
        kqSignUpgradeLine* line = page.item(i);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_TRUE(shown(line->btnGet())) << i;
        // At level 15 the first two gifts (10 and 15) can be claimed; from the third (20) on the
        // button is shown but grey.
        EXPECT_EQ(kqNodeKit::isGray(line->btnGet()), i > 2) << i;
        EXPECT_EQ(line->lbLevel()->getString(), std::to_string(5 + 5 * i));
    }
    // The table's third award of the 40 gift carries the double mark; the 15 gift's hero shows no count.
    EXPECT_TRUE(shown(page.item(7)->cell(1)->doubleMark()));
    EXPECT_FALSE(shown(page.item(1)->cell(1)->doubleMark()));
    EXPECT_EQ(page.item(2)->cell(3)->awardType(), EAwardType_Hero);
    EXPECT_EQ(page.item(2)->cell(3)->lbCount()->getString(), "");

    // Rows below the list's view: their buttons' own handler.
    page.item(7)->onGet();
    // Row 7 is the level 40 gift with the first-hundred flag, so its refusal uses the text 500050.
    // Row 3, level 20, has no flag and gets 500051.
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500050));
    page.item(3)->onGet();
    ASSERT_EQ(bubble->infos.size(), 2u);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500051));
    EXPECT_EQ(sent(MSG_ID::LevelPrize_Req), 0u);

    h.tapNode(page.item(2)->btnGet());
    ASSERT_EQ(sent(MSG_ID::LevelPrize_Req), 1u);
    // The request names the gift by its level and not by its row number.
    EXPECT_EQ(lastSentMsg()["Level"], 15);
    const Json heroes = g_Self->kGiftHandler->lastReqAwardHeroList();
    ASSERT_EQ(heroes.size(), 1u);
    // This hero comes from the shipped gift table; the fixture gives the gifts no awards of their
    // own.
    EXPECT_EQ(heroes[0]["TemplateId"], 1011);

    // Gifts 10 to 25 claimed: the first unclaimed is the fifth and the 35 gift's row the lowest
    // shown; all claimed keeps the list where it is.
    Json& prizes = (*g_GameData)["LevelPrizeInfo"]["LevelPrizeList"];
    for (int i = 0; i < 4; ++i) prizes[i]["ObtainState"] = 1;
    page.refresh();
    EXPECT_TRUE(shown(page.item(1)->spriteGeted()));
    EXPECT_FALSE(shown(page.item(1)->btnGet()));
    // Row 5 (level 30) is the first not claimed and row 6 the lowest shown. Eleven rows lie below,
    // so the offset is -11 * 138 = -1518.
    EXPECT_FLOAT_EQ(page.tableView()->getContentOffset().y, -(17 - 6) * 138.0f);
    // With no gift left to claim there is no row to scroll to, and the refresh must keep the
    // offset set just before it.
    for (Json& p : prizes) p["ObtainState"] = 1;
    page.tableView()->setContentOffset({0, top});
    page.refresh();
    EXPECT_FLOAT_EQ(page.tableView()->getContentOffset().y, top);
}

// The gift the first hundred get twice, scrolled into view as the first not claimed: its cells'
// counts read clear of their double marks.
TEST_F(ActivityRowsTest, ADoubledGiftsCountsStandClearOfTheirDoubleMarks) {
    // Above 40, so the doubled gift is drawn as one that can be claimed.
    level(60);
    Json& prizes = (*g_GameData)["LevelPrizeInfo"]["LevelPrizeList"];
    for (int i = 0; i < 6; ++i) prizes[i]["ObtainState"] = 1;  // the 40 gift the first not claimed
    open<kqActivityWnd_Upgrade>(A::Upgrade);
    // Lets the opening and the scroll come to rest before the drawn frame is examined.
    h.stepSeconds(1);
    std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), wnd, director()->getWinSize());
    // Each fault is reported as a failure of its own, so one run lists them all instead of
    // stopping at the first.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Enters through the role window, which must give way to the activity window with the code tab
// already chosen, then tries an empty, a blank, an overlong and a repeated code.
TEST_F(ActivityRowsTest, TheRoleWindowsGiftCodeButtonOpensTheCodePageWhichSendsTheCodeAsTyped) {
    kqWnd::showRoleDetail(*scene);
    h.stepFrames(1);
    auto* role = scene->getWnd<kqRoleWnd>(kqWnd::RoleDetail);
    ASSERT_TRUE(role && role->btnExchange());
    h.tapNode(role->btnExchange());
    h.stepFrames(1);
    EXPECT_FALSE(role->isShow());
    wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->currTab(), A::Exchange);
    auto& page = dynamic_cast<kqActivityWnd_Exchange&>(*wnd->page(A::Exchange));
    ASSERT_NE(page.inputBox(), nullptr);
    EXPECT_EQ(page.inputBox()->getPlaceHolder(), getStringTable(400232));

    h.tapNode(page.btnGetExchange());
    // An empty field sends nothing, and the bubble repeats the text of the field's placeholder.
    EXPECT_EQ(bubble->infos.back(), getStringTable(400232));
    EXPECT_EQ(sent(MSG_ID::ActivationCode_Req), 0u);

    // Each answer ends the wait for it, so the next touch reaches the page.
    auto redeem = [&] {
        h.tapNode(page.btnGetExchange());
        answer(MSG_ID::ActivationCode_Ack, nettest::retMsg(0));
        h.stepFrames(1);
    };
    page.inputBox()->setText("   ");
    redeem();
    ASSERT_EQ(sent(MSG_ID::ActivationCode_Req), 1u);
    // Blanks are not trimmed and do not count as empty: three spaces go out as three spaces.
    EXPECT_EQ(lastSentMsg()["Code"], "   ");
    page.inputBox()->setText("");
    // The length limit is tried through the keyboard, as a player would type; insertText() goes to
    // the box whose keyboard is open.
    page.inputBox()->openKeyboard();
    engine::EditBox::insertText("Kq-2026 tân thủ 12345");  // 21 characters
    page.inputBox()->closeKeyboard();
    // The limit of 20 counts characters and not bytes. The accented letters take several bytes
    // each in UTF-8, so a limit in bytes would have cut the text earlier.
    EXPECT_EQ(page.inputBox()->getText(), "Kq-2026 tân thủ 1234") << "the 21st is not typed";
    page.inputBox()->setText("Kq-2026 tân thủ");
    redeem();
    redeem();
    // One request for the blanks and two for the code. Sending the same code again is not held
    // back, and the field keeps its text after an answer.
    EXPECT_EQ(sent(MSG_ID::ActivationCode_Req), 3u);
    EXPECT_EQ(lastSentMsg()["Code"], "Kq-2026 tân thủ");
    EXPECT_EQ(page.inputBox()->getText(), "Kq-2026 tân thủ");
}

// Made by nothing: over a layer of two panels, each with its amount and share button.
TEST_F(ActivityRowsTest, TheSharePageTakesItsTwoPanelsAndItsButtonsShareNothing) {
    // A stand-alone layer with the tags the page looks for: 1 and 2 for the panels and, inside
    // each, 1 for the amount and 2 for the button.
    auto layer = engine::make<engine::Node>();
    for (int panel = 1; panel <= 2; ++panel) {
        auto p = engine::make<engine::Node>();
        p->setTag(panel);
        auto amount = engine::Label::create("0", "ui/font/tahoma.ttf", 22);
        amount->setTag(1);
        p->addChild(amount.get());
        auto button = engine::ControlButton::create("Chia sẻ", "ui/font/tahoma.ttf", 22);
        button->setTag(2);
        // 100 and 200 across, so that a tap on one button does not land on the other.
        button->setPosition({100.0f * panel, 100});
        p->addChild(button.get());
        layer->addChild(p.get());
    }
    scene->addChild(layer.get(), 100);
    kqActivityWnd_Share page;
    // The page is made without a window; the layer alone is enough for it.
    page.create(layer.get(), nullptr);
    page.refresh();
    for (int k = 1; k <= 2; ++k) {
        ASSERT_NE(page.btnShare(k), nullptr) << k;
        // The page holds the very label of the layer, found by its tags, and not one of its own.
        EXPECT_EQ(page.lbMoney(k), layer->getChildByTag(k)->getChildByTag(1)) << k;
    }
    // A number beyond the two panels gives null.
    EXPECT_EQ(page.btnShare(3), nullptr);
    const size_t before = sentIds().size();
    h.tapNode(page.btnShare(1));
    h.tapNode(page.btnShare(2));
    // Compared with the count taken just before the taps, so messages from elsewhere do not
    // matter.
    EXPECT_EQ(sentIds().size(), before);
    EXPECT_TRUE(bubble->infos.empty());
    // No window owns this page, so the test ends it itself.
    page.free();
}

}  // namespace
