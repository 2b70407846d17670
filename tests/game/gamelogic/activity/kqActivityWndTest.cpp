// The welfare window over the shipped layouts and texts: the tabs of its strip, the switch
// checks of the VIP sign-in and the wish wheel, the red dots, the two ways in, and its weekly
// login and luxury sign-in pages as a player meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_LuxurySign.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Vip.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
namespace A = EActivityType;

// 2027-01-02 00:30:00 in the server's calendar.
constexpr double kWelfareNow = 1798849800;

// Each test starts from the same role records and then changes only what it is about. The records
// are seeded before the window opens, so a test that wants another starting state must write it
// before calling open(). The helpers dot(), weekly() and luxury() read through wnd, which stays
// null until open() or the test itself sets it.
class ActivityWndTest : public roletest::RoleTest {
protected:
    // These values decide which dots are lit at opening: day 1 of the login week with AwardState 0
    // lights Vip, SignedToday 0 in VipSignDaysInfo lights LuxurySign, and SignedToday 1 in
    // SignDaysInfo keeps Sign dark. Level 12 is well above the level 5 needed by the welfare
    // button.
    ActivityWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        (*g_GameData)["LoginWeekInfo"] = {{"LoginCount", 1}, {"AwardState", 0}};
        (*g_GameData)["VipInfo"]["VipSignDaysInfo"] = {{"SignedToday", 0}, {"AwardList", Json::array()}};
        (*g_GameData)["SignDaysInfo"] = {{"SignDayCount", 3}, {"SignedToday", 1}};
        // The clock is pinned because the wheel's opening is judged against its start and end
        // dates; with a running clock the one-second edges could not be tested.
        g_Self->kSeasonHandler->setServerTime(kWelfareNow);
    }
    // Looks the window up again on each call and stores it in wnd. After a freeWnd the stored
    // pointer is stale, so open() has to come before any further use of the helpers.
    kqActivityWnd& open() {
        kqWnd::showActivity(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    // The comparison adds 1 or 0 for each recorded id. The count covers the whole test so far,
    // which is why some checks compare with a count taken earlier.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    // False both for a hidden dot and for a tab that has no dot node at all; a test that cares
    // about the difference checks notifyOf() against nullptr itself.
    bool dot(int kind) const { return wnd->notifyOf(kind) && wnd->notifyOf(kind)->isVisible(); }
    // The cast is to a reference, so a page of another type throws std::bad_cast instead of giving
    // null.
    kqActivityWnd_Vip& weekly() { return dynamic_cast<kqActivityWnd_Vip&>(*wnd->page(A::Vip)); }
    // Opening lands on Vip, so the tests select the LuxurySign tab before calling this.
    kqActivityWnd_LuxurySign& luxury() { return dynamic_cast<kqActivityWnd_LuxurySign&>(*wnd->page(A::LuxurySign)); }
    // A missing node counts as not shown, so EXPECT_FALSE(shown(x)) also passes when x is null.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }

    gametest::RecordingBubble* bubble = nullptr;
    kqActivityWnd* wnd = nullptr;
};

TEST_F(ActivityWndTest, SevenTabsWithoutWheelDataAndTheWheelFourthWithItTheVipSignInNever) {
    using V = std::vector<int>;
    EXPECT_EQ(open().stripKinds(), (V{A::Vip, A::Sign, A::LuxurySign, A::Tili, A::SignAccum, A::Upgrade, A::Exchange}));
    EXPECT_EQ(wnd->currTab(), A::Vip);
    // Pages are built when first needed: opening builds the one it lands on and leaves Sign
    // unbuilt.
    EXPECT_TRUE(wnd->created(A::Vip));
    EXPECT_FALSE(wnd->created(A::Sign));
    // Dropping the window makes the next open() build a new strip, this time with the wheel's
    // record present.
    scene->freeWnd(kqWnd::Activity);

    (*g_GameData)["SlotMachineInfo"] = {{"ShowStartTime", "2027-01-01 00:00:00"}, {"ShowEndTime", "2027-01-03 00:00:00"}};
    EXPECT_EQ(open().stripKinds(),
              (V{A::Vip, A::Sign, A::LuxurySign, A::Desire, A::Tili, A::SignAccum, A::Upgrade, A::Exchange}));
    // The wheel's dot is never updated: visible from the start.
    EXPECT_TRUE(dot(A::Desire));
}

TEST_F(ActivityWndTest, TheVipSignInIsRefusedAndTheWheelOpensFromItsFirstToItsLastSecondOnly) {
    open();
    wnd->selectTab(A::VIPSign);
    EXPECT_EQ(wnd->currTab(), A::Vip);
    // Exactly one bubble also proves that opening the window raised none of its own.
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(400209));
    EXPECT_FALSE(wnd->created(A::VIPSign));

    // Without the record the wheel is refused.
    wnd->selectTab(A::Desire);
    EXPECT_EQ(wnd->currTab(), A::Vip);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500080));

    struct Case {
        const char *start, *end;
        bool opens;
    };
    // Now is 00:30:00, and both ends are inclusive: a start or an end of exactly 00:30:00 opens
    // the wheel, while a start one second later or an end one second earlier refuses it.
    const Case cases[] = {
        {"2027-01-02 00:30:00", "2027-01-09 00:00:00", true},
        {"2027-01-01 00:00:00", "2027-01-02 00:30:00", true},
        {"2027-01-02 00:30:01", "2027-01-09 00:00:00", false},
        {"2027-01-01 00:00:00", "2027-01-02 00:29:59", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        (*g_GameData)["SlotMachineInfo"] = {{"ShowStartTime", c.start}, {"ShowEndTime", c.end}};
        // Taken before both switches, so the going back to Vip must not bubble or ask for the
        // ranking either.
        const size_t asked = sent(MSG_ID::SlotMachineRank_Req), bubbles = bubble->infos.size();
        // The first case leaves the wheel selected. Without this step the second would begin on
        // the tab it is meant to open, and a refused case could not show that the tab stayed on
        // Vip.
        wnd->selectTab(A::Vip);
        wnd->selectTab(A::Desire);
        EXPECT_EQ(wnd->currTab(), c.opens ? A::Desire : A::Vip);
        EXPECT_EQ(sent(MSG_ID::SlotMachineRank_Req), asked + (c.opens ? 1 : 0));
        EXPECT_EQ(bubble->infos.size(), bubbles + (c.opens ? 0 : 1));
    }
    // Touching the current tab again asks nothing.
    const size_t asked = sent(MSG_ID::SlotMachineRank_Req);
    wnd->selectTab(A::Desire);
    EXPECT_EQ(sent(MSG_ID::SlotMachineRank_Req), asked);
}

TEST_F(ActivityWndTest, TheRedDotsFollowTheRecordsAtRefreshAndTheEventsButNotAtATabSwitch) {
    open();
    EXPECT_TRUE(dot(A::Vip));
    EXPECT_FALSE(dot(A::Sign));
    EXPECT_TRUE(dot(A::LuxurySign));
    // VIPSign has no tab in the strip, while Exchange has a tab but no dot; both give null.
    EXPECT_EQ(wnd->notifyOf(A::VIPSign), nullptr);
    EXPECT_EQ(wnd->notifyOf(A::Exchange), nullptr);

    (*g_GameData)["SignDaysInfo"]["SignedToday"] = 0;
    wnd->selectTab(A::LuxurySign);
    EXPECT_FALSE(dot(A::Sign)) << "a switch recomputes nothing";
    // Sent by hand, with no server answer behind it, so the event alone must make the open window
    // read the changed record.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_MeiShi_Ack);
    EXPECT_TRUE(dot(A::Sign));

    // An absent record hides its dot.
    g_GameData->erase("LoginWeekInfo");
    (*g_GameData)["VipInfo"].erase("VipSignDaysInfo");
    wnd->refresh();
    EXPECT_FALSE(dot(A::Vip));
    EXPECT_FALSE(dot(A::LuxurySign));
}

TEST_F(ActivityWndTest, TheGiftCodeWayOpensOnTheLastTabScrolledIntoViewAndTheNextOpeningIsOnTheWeek) {
    kqWnd::showActivityExchange(*scene);
    h.stepFrames(1);
    wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->currTab(), A::Exchange);
    // The first page is built on this way in too, although Exchange ends up selected.
    EXPECT_TRUE(wnd->created(A::Vip));
    EXPECT_TRUE(wnd->created(A::Exchange));
    EXPECT_TRUE(shown(wnd->item(kqActivityBtn::getTag(A::Exchange))->spriteSel()));
    EXPECT_FALSE(shown(wnd->item(kqActivityBtn::getTag(A::Vip))->spriteSel()));
    // Seven tabs fit the strip: it stays put.
    engine::ScrollView* strip = wnd->strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, 0);
    // A narrower strip scrolls until the seventh tab's right edge meets its own.
    strip->setViewSize({500, strip->getViewSize().height});
    wnd->refreshExchange();
    // The offset is negative because the content moves left. If a tab were 100 wide, seven would
    // take 700 and the offset would be 500 - 700 = -200.
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, 500 - 7 * kqActivityWnd::kTabWidth);

    // The window is not freed first, so this checks that an already open one is switched from
    // Exchange back to Vip.
    kqWnd::showActivity(*scene);
    EXPECT_EQ(wnd->currTab(), A::Vip);
    EXPECT_TRUE(wnd->isShow());
}

TEST_F(ActivityWndTest, TheWeeksFirstDayGlowsWithItsTenAndItsClaimTurnsItGreyWithItsMark) {
    open();
    kqActivityWnd_Vip& page = weekly();
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(page.lbMoney(i) && page.spriteDay(i)) << i;
        // Day 3, for example, reads "30".
        EXPECT_EQ(page.lbMoney(i)->getString(), std::to_string(i * 10));
        EXPECT_FALSE(shown(page.spriteGet(i))) << i;
    }
    EXPECT_TRUE(shown(page.fxRecharge(1)));
    EXPECT_FALSE(shown(page.fxRecharge(2)));
    EXPECT_FALSE(kqNodeKit::isGray(page.btnGet()));

    h.tapNode(page.btnGet());
    ASSERT_EQ(sent(MSG_ID::LoginWeekAward_Req), 1u);
    // The tap only sends the request; the page changes once this answer brings AwardState 1 for
    // the same day.
    answer(MSG_ID::LoginWeekAward_Ack,
           nettest::retMsg(0, {{"LoginWeekInfo", {{"LoginCount", 1}, {"AwardState", 1}}}}));
    h.stepFrames(1);
    EXPECT_TRUE(shown(page.spriteGet(1)));
    EXPECT_TRUE(page.spriteDay(1)->isGray());
    EXPECT_FALSE(shown(page.lbMoney(1)));
    EXPECT_FALSE(shown(page.fxRecharge(1)));
    EXPECT_TRUE(kqNodeKit::isGray(page.btnGet()));
    EXPECT_FALSE(dot(A::Vip));

    // The grey button still answers, with the bubble only.
    h.tapNode(page.btnGet());
    EXPECT_EQ(sent(MSG_ID::LoginWeekAward_Req), 1u);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500070));
}

TEST_F(ActivityWndTest, TheWeeksLastDayTakenShowsEveryDayTakenAndADayOutsideTheWeekDrawsNone) {
    (*g_GameData)["LoginWeekInfo"] = {{"LoginCount", 7}, {"AwardState", 1}};
    open();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(shown(weekly().spriteGet(i))) << i;
        EXPECT_TRUE(weekly().spriteDay(i)->isGray()) << i;
    }
    scene->freeWnd(kqWnd::Activity);

    // The nearest counts on either side of 1 to 7; neither may mark a day as taken or make one
    // glow, even with AwardState 0.
    for (int count : {0, 8}) {
        (*g_GameData)["LoginWeekInfo"] = {{"LoginCount", count}, {"AwardState", 0}};
        open();
        for (int i = 1; i <= 7; ++i) {
            EXPECT_FALSE(shown(weekly().spriteGet(i))) << count << " day " << i;
            EXPECT_FALSE(shown(weekly().fxRecharge(i))) << count << " day " << i;
        }
        scene->freeWnd(kqWnd::Activity);
    }
}

TEST_F(ActivityWndTest, ALuxurySignInNotYetEarnedOffersOnlyTheRechargeWhichLeadsToTheRechargeSide) {
    (*g_GameData)["VipInfo"]["VipSignDaysInfo"]["SignedToday"] = -1;
    open().selectTab(A::LuxurySign);
    kqActivityWnd_LuxurySign& page = luxury();
    EXPECT_TRUE(shown(page.btnRecharge()));
    EXPECT_FALSE(shown(page.btnGet()));
    EXPECT_FALSE(shown(page.lbGet()));
    // Called directly because the button is hidden and a tap is no way to reach it; the handler
    // must still answer with its own bubble.
    page.onGet();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500068));

    h.tapNode(page.btnRecharge());
    h.stepFrames(1);
    // The welfare window is hidden rather than freed, since wnd is still read here.
    EXPECT_FALSE(wnd->isShow());
    auto* vip = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_TRUE(vip && vip->isShow());
    EXPECT_FALSE(vip->vipSpecialShown());
}

TEST_F(ActivityWndTest, ALuxuryAwardOfTwoShowsTwoCellsAndTakenThenClaimableDrawsTheNormalButton) {
    (*g_GameData)["VipInfo"]["VipSignDaysInfo"] = Json::parse(R"({"SignedToday": 1, "AwardList": [
        {"AwardType": 2, "AwardId": -1, "AwardCount": 50}, {"AwardType": 1, "AwardId": -1, "AwardCount": 1000}]})");
    open().selectTab(A::LuxurySign);
    kqActivityWnd_LuxurySign& page = luxury();
    // One cell for each entry of AwardList, so the third stays hidden.
    EXPECT_TRUE(shown(page.item(1)) && shown(page.item(2)));
    EXPECT_FALSE(shown(page.item(3)));
    EXPECT_TRUE(shown(page.lbGet()));
    EXPECT_TRUE(kqNodeKit::isGray(page.btnGet()));
    h.tapNode(page.btnGet());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500069));
    EXPECT_EQ(sent(MSG_ID::VipSign_Req), 0u);

    (*g_GameData)["VipInfo"]["VipSignDaysInfo"]["SignedToday"] = 0;
    // Leaving and coming back makes the page draw the changed record. The page object is kept
    // across the switch, so the reference taken above still serves.
    wnd->selectTab(A::Vip);
    wnd->selectTab(A::LuxurySign);
    EXPECT_FALSE(shown(page.lbGet()));
    EXPECT_FALSE(kqNodeKit::isGray(page.btnGet()));
    EXPECT_FALSE(shown(page.btnRecharge()));
    h.tapNode(page.btnGet());
    EXPECT_EQ(sent(MSG_ID::VipSign_Req), 1u);
}

TEST_F(ActivityWndTest, BelowLevelFiveTheWelfareButtonBubblesTheLevelAndAsksNothing) {
    (*g_GameData)["BaseInfo"]["Level"] = 4;
    // Goes through the button's handler instead of showActivity, which open() uses, because the
    // level check is what is tested.
    kqWnd::onActivity(*scene);
    // The refusal comes before the window is made, so there is not even a hidden one.
    EXPECT_EQ(scene->getWnd(kqWnd::Activity), nullptr);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(400193) + "5" + getStringTable(500214));
    EXPECT_EQ(sent(MSG_ID::InviteData_Req), 0u);

    (*g_GameData)["BaseInfo"]["Level"] = 5;
    kqWnd::onActivity(*scene);
    ASSERT_NE(scene->getWnd(kqWnd::Activity), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::Activity)->isShow());
    EXPECT_EQ(sent(MSG_ID::InviteData_Req), 1u);
}

}  // namespace
