// The legion party over the shipped layout, party kinds and texts: the views of a party not
// opened, going (not joined, joined, award taken) and ended, the stamina hints (min(minutes from
// joining to the end, 30) x the kind's rate), the early finish's price by the started minutes
// left (none past the end), the open buttons' checks (night hours, offices, diamonds, the box),
// and the state requests at the end of the count, repeated once a second until the party ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegion_Party.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELegionOffice;

// 08:00:00 of a day on the server clock; the party's stamps run 28800 s behind it.
constexpr double kPartyNow = 1800000000, kPartyStamp = kPartyNow - 28800;
constexpr int kPartyNotStart = 0, kPartyGoing = 1, kPartyEnded = 2, kPartyNotJoined = 0, kPartyJoined = 1, kPartyTaken = 2;

class LegionPartyTest : public roletest::RoleTest {
protected:
    LegionPartyTest() {
        bubble = gametest::RecordingBubble::install();
        g_Self->kSeasonHandler->setServerTime(kPartyNow);
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 2000;
        office(ELegionOffice_Leader);
    }
    void office(int o) {
        g_Self->kLegionHandler->updateLegionReqData(
            Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 8}}}, {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", o}}}});
    }
    // A state answer, as the hot spring's request brings it.
    kqLegion_Party& open(int kind, int dinnerState, int self, double start, double end, double joined) {
        answer(MSG_ID::LegionDinnerState_Ack,
               nettest::retMsg(0, Json{{"LegionDinnerState",
                                        {{"DinnerType", kind}, {"DinnerState", dinnerState}, {"SelfJoinState", self},
                                         {"DinnerStartTime", start}, {"DinnerEndTime", end}, {"SelfJoinTime", joined}}}}));
        h.stepFrames(1);
        kqLegion_Party* wnd = scene->getWnd<kqLegion_Party>(kqWnd::LegionParty);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string s(int id) { return getStringTable(id); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionPartyTest, TheMinuteCountIsTheMinutesWithinTheHourCappedAtThirtyUnlessUncapped) {
    struct Case {
        double seconds;
        bool uncapped;
        int minutes;
    };
    const Case cases[] = {{1199.5, false, 20}, {1799, false, 29}, {1860, false, 30}, {3600, false, 30}, {3570, true, 59},
                          {3600, true, 0},     {10, true, 0},     {-5, true, 59}};
    for (const Case& c : cases) EXPECT_EQ(kqLegion_Party::getMinute(c.seconds, c.uncapped), c.minutes) << c.seconds;
}

TEST_F(LegionPartyTest, NotOpenedShowsBothKindsPricesGreyForAMemberWhosePressIsRefused) {
    kqLegion_Party& w = open(0, kPartyNotStart, kPartyNotJoined, 0, 0, 0);
    EXPECT_TRUE(shown(w.btnOpen(1)));
    EXPECT_TRUE(shown(w.btnOpen(2)));
    EXPECT_FALSE(kqNodeKit::isGray(w.btnOpen(1))) << "the leader opens parties";
    EXPECT_EQ(text(w.lbMoneyCount(1)), "398");
    EXPECT_EQ(text(w.lbMoneyCount(2)), "998");
    EXPECT_FALSE(shown(w.nodeMoney(3)));
    EXPECT_EQ(text(w.lbPartyUnOpen()), s(400521));
    EXPECT_FALSE(shown(w.btnJoin()));
    EXPECT_FALSE(shown(w.nodePartyType()));

    office(ELegionOffice_Strategist);
    w.refresh();
    EXPECT_FALSE(kqNodeKit::isGray(w.btnOpen(2)));
    office(ELegionOffice_None);
    w.refresh();
    EXPECT_TRUE(kqNodeKit::isGray(w.btnOpen(1)));
    EXPECT_TRUE(kqNodeKit::isGray(w.btnOpen(2)));
    h.tapNode(w.btnOpen(1));
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), s(500192));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerStart_Req), 0u);
}

TEST_F(LegionPartyTest, OpeningAtThreeInTheNightBubblesTheHoursThenAsksAndSendsTheKind) {
    g_Self->kSeasonHandler->setServerTime(kPartyNow - 5 * 3600);  // 03:00:00
    kqLegion_Party& w = open(0, kPartyNotStart, kPartyNotJoined, 0, 0, 0);
    h.tapNode(w.btnOpen(2));
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), s(500191));
    ASSERT_TRUE(boxShown()) << "the box follows the bubble";
    answerYes();
    ASSERT_EQ(sentCount(MSG_ID::LegionDinnerStart_Req), 1u);
    EXPECT_EQ(lastSentMsg().value("DinnerType", 0), 2);
    // Refused (an answer with the state as it was), so the window takes touches again.
    answer(MSG_ID::LegionDinnerStart_Ack, nettest::retMsg(0, Json{{"LegionDinnerState", {{"DinnerType", 0}, {"DinnerState", 0}}}}));
    h.stepFrames(1);

    // Too few diamonds for the luxury party: the buy prompt, no box.
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 997;
    g_Self->kSeasonHandler->setServerTime(kPartyNow);
    h.tapNode(w.btnOpen(2));
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerStart_Req), 1u);
}

TEST_F(LegionPartyTest, TheHintsCountTheMinutesFromJoiningToTheEndCappedAtThirty) {
    // Not joined: the party's span in the day's clock, the kind's rate and cap.
    kqLegion_Party& w = open(1, kPartyGoing, kPartyNotJoined, kPartyStamp, kPartyStamp + 3600, 0);
    EXPECT_TRUE(shown(w.btnJoin()));
    EXPECT_EQ(text(w.lbPartyTime()), "08:00 - 09:00");
    EXPECT_EQ(text(w.lbPartyHint()), s(400522) + "1" + s(400523) + "30" + s(400524));
    // Joined 20 minutes before a luxury party's end: 20 x 2.
    open(2, kPartyGoing, kPartyJoined, kPartyStamp - 2400, kPartyStamp + 1200, kPartyStamp);
    EXPECT_TRUE(shown(w.btnFinish()));
    EXPECT_FALSE(shown(w.btnJoin()));
    EXPECT_EQ(text(w.lbPartyHint()), s(400525) + "40" + s(400524));
    // Joined at a normal party's start: its cap, 30 x 1.
    open(1, kPartyGoing, kPartyJoined, kPartyStamp, kPartyStamp + 3600, kPartyStamp);
    EXPECT_EQ(text(w.lbPartyHint()), s(400525) + "30" + s(400524));
    // Ended after 3700 s of attendance: shown as 60:00, counted as 30 minutes.
    open(1, kPartyEnded, kPartyJoined, kPartyStamp - 3700, kPartyStamp, kPartyStamp - 3700);
    EXPECT_TRUE(shown(w.btnGet()));
    EXPECT_FALSE(shown(w.lbPartyUnOpen()));
    EXPECT_EQ(text(w.lbPartyHint()), s(400528) + "60:00" + s(400529) + "30" + s(400524));
    EXPECT_EQ(text(w.lbPartyTime()), s(400530));
    // Ended without joining, or the award taken: the status alone.
    open(1, kPartyEnded, kPartyTaken, kPartyStamp - 3700, kPartyStamp, kPartyStamp - 3700);
    EXPECT_FALSE(shown(w.btnGet()));
    EXPECT_EQ(text(w.lbPartyUnOpen()), s(400527));
    EXPECT_FALSE(shown(w.lbPartyHint()));
    open(1, kPartyGoing, kPartyTaken, kPartyStamp, kPartyStamp + 3600, kPartyStamp);
    EXPECT_EQ(text(w.lbPartyTime()), s(400526));
    EXPECT_FALSE(shown(w.btnFinish()));
}

TEST_F(LegionPartyTest, TheFinishPriceIsTwoDiamondsAStartedMinuteAndNothingLeftPastTheEnd) {
    struct Case {
        double left;  // seconds to the end by the server clock
        std::string price;
    };
    // The label counts two seconds less than the clock: 59:32 left is 59 started minutes and more.
    const Case cases[] = {{3572, "120"}, {12, "2"}, {62, "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        kqLegion_Party& w = open(2, kPartyGoing, kPartyJoined, kPartyStamp - 100, kPartyStamp + c.left, kPartyStamp - 100);
        frames(1);
        EXPECT_EQ(text(w.lbMoneyCount(3)), c.price);
    }
    // Past the end the time left counts as none: one started minute, not 59.
    kqLegion_Party& w = open(2, kPartyGoing, kPartyJoined, kPartyStamp - 3600, kPartyStamp - 5, kPartyStamp - 3600);
    frames(1);
    EXPECT_EQ(text(w.lbMoneyCount(3)), "2");
    EXPECT_EQ(w.finishPrice(-1), 2);
    // The box asks the price of its own count; yes sends the finish.
    open(2, kPartyGoing, kPartyJoined, kPartyStamp - 100, kPartyStamp + 600, kPartyStamp - 100);
    h.tapNode(w.btnFinish());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    answerYes();
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerJustGet_Req), 1u);
    answer(MSG_ID::LegionDinnerJustGet_Ack,
           nettest::retMsg(0, Json{{"LegionDinnerState", {{"DinnerType", 2}, {"DinnerState", kPartyGoing}, {"SelfJoinState", kPartyJoined},
                                                          {"DinnerEndTime", kPartyStamp + 600}, {"SelfJoinTime", kPartyStamp - 100}}}}));
    h.stepFrames(1);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1;
    h.tapNode(w.btnFinish());
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerJustGet_Req), 1u);
}

TEST_F(LegionPartyTest, AtTheCountsEndTheStateIsAskedOnceASecondUntilTheAnswerShowsThePartyEnded) {
    kqLegion_Party& w = open(1, kPartyGoing, kPartyJoined, kPartyStamp - 3000, kPartyStamp + 3, kPartyStamp - 3000);
    frames(15);
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 0u) << "time left";
    g_Self->kSeasonHandler->setServerTime(kPartyNow + 3);
    frames(1);
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 1u);
    EXPECT_FALSE(shown(w.nodeMoney(3)));
    EXPECT_EQ(text(w.lbPartyTime()), "");
    frames(20);
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 1u) << "not every frame";
    // The answer still shows it going (the server's end came a moment later): asked again.
    open(1, kPartyGoing, kPartyJoined, kPartyStamp - 3000, kPartyStamp + 3, kPartyStamp - 3000);
    frames(20);
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 2u);
    open(1, kPartyEnded, kPartyJoined, kPartyStamp - 3000, kPartyStamp + 3, kPartyStamp - 3000);
    EXPECT_TRUE(shown(w.btnGet()));
    frames(60);
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 2u) << "ended: no more";
}

TEST_F(LegionPartyTest, WithoutAPartyStateTheWindowHidesItself) {
    ASSERT_TRUE(g_Self->kLegionHandler->legionDinnerState().is_null());
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionPartyWnd(stack); });
    h.stepFrames(1);
    kqLegion_Party* w = scene->getWnd<kqLegion_Party>(kqWnd::LegionParty);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isShow());
}

}  // namespace
