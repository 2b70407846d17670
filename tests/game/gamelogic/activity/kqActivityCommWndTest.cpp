// The timed activities window over the shipped layouts, tables and texts, opened by the activity
// answer: its tabs by the records and their show periods, the notice and double-drop runs, the
// opening tab; the limited hero's draw, count-down and score claims; the fund's purchase and
// returns; the all-server, serial-day and single-buy lines; the packs, the exchange and the
// consumption tiers; the lucky cat's reels; the notice, double-drop and hero-reset pages; and the
// activity-drop table's lookups.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityCommInfo.hpp"
#include "game/gamelogic/activity/kqActivityCommPages.hpp"
#include "game/gamelogic/activity/kqActivityCommShops.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd_Recharge.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
namespace T = EActivityCommonType;

// The server clock of these tests: the activity moment 2015-06-12 20:00:00.
constexpr double kActivityNow = 1434110400 + 28800;

// One award entry in the shape the records carry in their AwardItemList.
Json activityAward(int type, int id, int count) { return {{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}; }

// A record shown from 2015-06-01 to 2015-06-30 and running from the 9th to the 16th.
Json activityTimed(const char* title, Json more = Json::object()) {
    // The show period spans the whole of June around the test clock, so a record made here has its
    // tab listed unless the caller overrides those dates.
    Json r = {{"Title", title},
              {"ShowStartTime", "2015-06-01 00:00:00"},
              {"ShowEndTime", "2015-06-30 00:00:00"},
              {"StartTime", "2015-06-09 20:00:00"},
              {"EndTime", "2015-06-16 23:59:59"},
              {"Desc", std::string(title) + " desc"}};
    // Keys of more replace the defaults one by one at the top level; a nested value is replaced
    // whole, not merged.
    for (auto& [k, v] : more.items()) r[k] = v;
    return r;
}

// Requests are recorded by the transport and stay unanswered unless a test calls answer() itself,
// so the game data changes just where a test or the page writes to it.
class ActivityCommWndTest : public roletest::RoleTest {
protected:
    // The defaults sit exactly on several limits: VIP 4 and 1000 diamonds are what the fund asks,
    // and level 30 reaches both its first return and the hero reset. A change here shifts the edge
    // cases below.
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        // The clock has to be set before the window opens, because the tabs are listed by
        // comparing it with the show periods.
        g_Self->kSeasonHandler->setServerTime(kActivityNow);
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
        (*g_GameData)["VipInfo"]["VipBaseInfo"]["VipLevel"] = 4;
    }
    // The activity answer opens the window.
    kqActivityCommWnd& open(Json data) {
        answer(MSG_ID::CommonActivityInfo_Ack, Json{{"Ret", 0}, {"RetData", std::move(data)}});
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqActivityCommWnd>(kqWnd::ActivityComm);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A live reference to the record the pages read. Editing it plays the part of a server change,
    // seen at the next refresh, frame or tap depending on what the page reads then.
    Json& common() { return (*g_GameData)["CommonActivityInfoAckData"]; }
    // P has to be the class that serves the tab, and one class may serve several:
    // kqActivityCommWnd_AllReward stands behind three of them. Notice and drop tabs are numbered
    // from 11 on, so a plain number is passed for those.
    template <class P>
    P& select(kqActivityCommWnd& wnd, int tab) {
        wnd.selectTab(tab);
        h.stepFrames(1);
        P* page = wnd.pageAs<P>(tab);
        EXPECT_NE(page, nullptr) << tab;
        return *page;
    }
    // A running total, compared before and after a tap; an unchanged value proves that the refusal
    // sent nothing.
    size_t sent() const { return transport->sent.size(); }
    // A touch as the player gives it; a request it sends puts up the waiting spinner, which
    // takes every touch until an answer: these tests answer nothing, so it is taken down.
    void tap(const engine::Node* node) {
        h.tapNode(node);
        net().connectTitle()->hide();
    }
    // The main scene's frame update of its windows (the city state's, absent here).
    void frame(kqActivityCommWnd& wnd) {
        // Passes a thirtieth of a second, the step on which the ticker test bases its count of
        // frames per second.
        wnd.onFrameUpdate(1.0 / 30);
        h.stepFrames(1);
    }
    std::string lastBubble() const { return bubble->infos.empty() ? "" : bubble->infos.back(); }
    // The marker sets a missing label apart from an empty one, so a wrong layout fails with a
    // readable text and not with a null access.
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    gametest::RecordingBubble* bubble = nullptr;
};

// The answer holds no all-server record, yet that tab is listed: these two do not depend on a show
// period.
TEST_F(ActivityCommWndTest, WithoutTheTestedRecordsOnlyTheFundAndAllServerTabsAreListedAndItOpensOnTheFund) {
    kqActivityCommWnd& wnd = open(Json{{"OSFundInfo", {{"BuyState", 0}, {"OSFundAwardList", Json::array()}}}});
    EXPECT_EQ(wnd.listedTabs(), (std::vector<int>{T::Jijin, T::AllReward}));
    EXPECT_EQ(wnd.currTab(), T::Jijin);
    EXPECT_NE(wnd.page(T::LimitHero), nullptr) << "the tab base made tab 1's page at once";
    // The runs are half-open ranges after the fixed tabs. With no notices and no drops, the start
    // of the first and the end of the last fall together on 11.
    EXPECT_EQ(wnd.noticeBegin(), 11);
    EXPECT_EQ(wnd.doubleEnd(), 11);
}

TEST_F(ActivityCommWndTest, TabsFollowTheShowPeriodsAndTheNoticeAndDropListsComeAfter) {
    // Used as the cat's last moment below: a show period that ends exactly now still lists its
    // tab, so the end is inclusive. The hero's period starts a day too late and the exchange's
    // ended the day before.
    const std::string now = g_Self->kSeasonHandler->activityMoment();
    Json notices = Json::array();
    for (const char* t : {"N1", "N2", "N3"}) notices.push_back(activityTimed(t));
    Json data = {
        {"LimitTimeHeroInfo", activityTimed("Hero", {{"ShowStartTime", "2015-06-13 00:00:00"}})},
        {"LuckyCatInfo", activityTimed("Cat", {{"ShowEndTime", now}})},
        {"ExchangeItemInfo", activityTimed("Ex", {{"ShowEndTime", "2015-06-11 00:00:00"}})},
        {"HeroResetInfo", activityTimed("Reset")},
        // The count says one; the tabs and their pages follow the list.
        {"NoticeActivityInfo", {{"NoticeActivityList", notices}, {"NoticeActivityListLen", 1}}},
        {"DoubleDropInfo", {{"DoubleDropList", Json::array({activityTimed("D1"), activityTimed("D2")})}, {"DoubleDropListLen", 2}}},
    };
    kqActivityCommWnd& wnd = open(data);
    // Three notices take 11 to 13 and two drops follow at 14 and 15. Had the stated length of 1
    // been used, the drops would have begun at 12.
    EXPECT_EQ(wnd.listedTabs(), (std::vector<int>{T::Jijin, T::AllReward, T::Gather, T::HeroReset, 11, 12, 13, 14, 15}));
    EXPECT_EQ(wnd.currTab(), T::LimitHero) << "its record is held, though its tab is not listed";
    EXPECT_EQ(wnd.tabCell(T::Gather)->btnFrame()->getTitleForState(engine::ControlState::Normal), "Cat");
    EXPECT_EQ(wnd.tabCell(13)->btnFrame()->getTitleForState(engine::ControlState::Normal), "N3");
    auto& third = select<kqActivityCommWnd_Comm>(wnd, 13);
    // The third notice lies beyond the stated length, so this shows that the page, like the tab,
    // reads the list itself.
    EXPECT_TRUE(third.hasEntry());
    // Tab 15 is the second drop. The hero reset uses the same page class, and heroReset() tells
    // the two apart.
    auto& drop = select<kqActivityCommWnd_Double>(wnd, 15);
    EXPECT_FALSE(drop.heroReset());
    EXPECT_EQ(text(drop.lbTime()), "09.06 20:00 - 16.06 23:00");

    // A second opening goes back to the limited hero.
    wnd.hide();
    // The last tab chosen was 15; it is not remembered over the hide, and the opening tab is
    // worked out anew.
    open(data);
    EXPECT_EQ(wnd.currTab(), T::LimitHero);
}

TEST_F(ActivityCommWndTest, TheLimitedHeroDrawsFreeFirstCountsDownAndClaimsWithinTheLeftScore) {
    // The second award asks 50, which lies within the total score of 60 but above the 40 left, so
    // its refusal shows that the left score decides. The draw costs 5000 against the 1000 held,
    // yet FreeLeftTm 0 makes the first one free.
    Json hero = activityTimed("Hero", {{"NeedDiamond", 5000},
                               {"FreeLeftTm", 0},
                               {"TemplateId", 1009},
                               {"LimitTimeHeroScore", {{"TotalScore", 60}, {"LeftScore", 40}}},
                               {"ScoreAwardList", Json::array({{{"NeedScore", 40}, {"AwardItemList", {activityAward(2, -1, 10)}}},
                                                               {{"NeedScore", 50}, {"AwardItemList", {activityAward(2, -1, 20)}}}})}});
    kqActivityCommWnd& wnd = open({{"LimitTimeHeroInfo", hero}});
    // No selection is needed, since the window opens on the hero while its record is held.
    auto* page = wnd.pageAs<kqActivityCommWnd_Hero>(T::LimitHero);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page->lbTime()), "09.06 20:00 - 16.06 23:00");
    EXPECT_EQ(text(page->lbLeft()), "40");
    ASSERT_EQ(page->lines().size(), 2u);
    // The dots are read after a frame update of the window, here and in the tests below.
    frame(wnd);
    EXPECT_TRUE(wnd.notifyOf(T::LimitHero)->isVisible());

    const size_t before = sent();
    tap(page->btnDraw());
    ASSERT_EQ(sent(), before + 1) << "a free draw asks no diamonds";
    EXPECT_EQ(sentIds().back(), MSG_ID::LimitTimeHeroRand_Req);

    tap(page->lines()[0]->btnGet());
    // No answer comes, so the left score stays 40 and the next tap is judged by the same number.
    EXPECT_EQ(lastSentMsg()["Socre"], 40) << "a score equal to the left score is claimed";
    const size_t claimed = sent();
    tap(page->lines()[1]->btnGet());
    EXPECT_EQ(sent(), claimed);
    EXPECT_EQ(lastBubble(), getStringTable(500077));

    const std::string suffix = getStringTable(kqActivityCommWnd_Hero::kStrFree);
    // 125.4 seconds drop the fraction and read 2 minutes 5; 90061 seconds are 25 hours, 1 minute
    // and 1 second, with the hours running on past 24 instead of turning into days.
    for (auto [left, shown] : {std::pair<double, std::string>{125.4, "00:02:05" + suffix}, {90061, "25:01:01" + suffix}}) {
        common()["LimitTimeHeroInfo"]["FreeLeftTm"] = left;
        // Zero elapsed time leaves the record's value as it is, so the text can be compared
        // exactly.
        page->onFrameUpdate(0);
        EXPECT_EQ(text(page->lbNextFree()), shown);
    }
    // A paid draw without the diamonds opens the prompt and sends nothing.
    const size_t paid = sent();
    // The loop left 90061 seconds on the clock, so this draw is a paid one, and 1000 diamonds do
    // not cover 5000.
    tap(page->btnDraw());
    EXPECT_EQ(sent(), paid);
    kqBaseWnd* prompt = scene->getWnd(kqWnd::TipBuyDiamondWnd);
    ASSERT_TRUE(prompt && prompt->isShow());
    // Taken away so that it does not lie over the page for the taps that follow.
    prompt->hide();

    // The event gone: a claim sends nothing, a draw tells the period is over.
    common().erase("LimitTimeHeroInfo");
    // The lines built earlier outlive the erased record, so their buttons can still be tapped and
    // have to cope with its absence.
    tap(page->lines()[0]->btnGet());
    tap(page->btnDraw());
    EXPECT_EQ(sent(), paid);
    EXPECT_EQ(bubble->infos.back(), getStringTable(kqActivityCommWnd_Hero::kStrOutOfPeriod));
}

// Buying checks the purchase, the VIP level and the price, while a return checks the purchase and
// the player's level. The lines cover a level just reached (30), one above (35) and a return
// already taken (State 1).
TEST_F(ActivityCommWndTest, TheFundSellsFromItsVipLevelForItsPriceAndItsReturnsNeedThePurchase) {
    Json fund = {{"BuyState", 0},
                 {"OSFundAwardList", Json::array({{{"Level", 30}, {"Diamond", 500}, {"State", 0}},
                                                  {{"Level", 35}, {"Diamond", 1000}, {"State", 0}},
                                                  {{"Level", 25}, {"Diamond", 500}, {"State", 1}}})}};
    kqActivityCommWnd& wnd = open({{"OSFundInfo", fund}});
    auto* page = wnd.pageAs<kqActivityCommWnd_JiJin>(T::Jijin);
    ASSERT_NE(page, nullptr);
    // Price, income and VIP level are not in the record sent, whose returns add up to 2000; they
    // are the table's terms.
    EXPECT_EQ(page->lbPrice()->getString(), "1000");
    EXPECT_EQ(page->lbIncome()->getString(), "10000");
    EXPECT_EQ(page->lbVip()->getString(), "4");
    EXPECT_EQ(text(page->lbTime()), getStringTable(400243));
    ASSERT_EQ(page->lines().size(), 3u);
    // Level 30 is reached, so the missing purchase alone greys this line.
    EXPECT_TRUE(kqNodeKit::isGray(page->lines()[0]->btnGet())) << "not bought";
    EXPECT_TRUE(page->lines()[2]->spriteTaken()->isVisible());
    EXPECT_FALSE(page->lines()[2]->btnGet()->isVisible());

    // Grey is a look here, not a disabled button: the tap still arrives and is answered with the
    // reason.
    tap(page->lines()[0]->btnGet());
    EXPECT_EQ(lastBubble(), getStringTable(500078));
    // Both values equal their limits exactly, so the comparisons must let equality pass. With no
    // answer, BuyState stays 0 and the diamonds are untouched.
    tap(page->btnBuy());
    EXPECT_EQ(sentIds().back(), MSG_ID::OpenServFundBuy_Req) << "VIP 4 and 1000 diamonds";

    struct Case {
        int vip;
        double diamonds;
        int bought;
        std::string bubbled;
    };
    // Each case leaves one reason to refuse. VIP 3 has 5000 diamonds and has not bought, so the
    // level is what stops it; VIP 9 could pay, so the earlier purchase is.
    for (const Case& c : {Case{3, 5000, 0, getStringTable(500082) + "4" + getStringTable(600220)},
                          Case{9, 5000, 1, getStringTable(500081)}}) {
        (*g_GameData)["VipInfo"]["VipBaseInfo"]["VipLevel"] = c.vip;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = c.diamonds;
        // Written without a refresh, so the buy button has to read the record at the tap and not
        // what was drawn before.
        common()["OSFundInfo"]["BuyState"] = c.bought;
        const size_t before = sent();
        tap(page->btnBuy());
        EXPECT_EQ(sent(), before) << c.vip;
        EXPECT_EQ(lastBubble(), c.bubbled);
    }
    // Bought: the reached line claims, the one above the level only looks grey.
    page->refresh();
    // BuyState is still 1 from the last case of the loop, and the refresh turns that into the look
    // of the buttons.
    EXPECT_TRUE(kqNodeKit::isGray(page->btnBuy()));
    EXPECT_FALSE(kqNodeKit::isGray(page->lines()[0]->btnGet()));
    tap(page->lines()[0]->btnGet());
    EXPECT_EQ(lastSentMsg()["Level"], 30);
    const size_t claimed = sent();
    tap(page->lines()[1]->btnGet());
    EXPECT_EQ(sent(), claimed);

    // Without the fund's record the page shows the table's terms and sends nothing.
    common().erase("OSFundInfo");
    // The refresh must get along without the record, and the tap after it must find nothing to
    // buy.
    page->refresh();
    tap(page->btnBuy());
    EXPECT_EQ(sent(), claimed);
}

// One page class and one line class serve the all-server, single-buy and serial-day tabs; the mode
// decides the title, the counter, the button's place and the key sent with a claim.
TEST_F(ActivityCommWndTest, AwardLinesFollowTheServersStatesInTheirThreeModes) {
    // State 0 stands for claimable and -1 for not yet. The Count of -2 and the Day given as a
    // string are odd inputs that the page has to turn into usable numbers.
    Json data = {
        {"AllPlayerAwardInfo",
         {{"BuyCount", 5},
          {"AllPlayerAwardList", Json::array({{{"Count", 10}, {"State", 0}, {"AwardItemList", {activityAward(2, -1, 10)}}},
                                              {{"Count", 50}, {"State", -1}, {"AwardItemList", Json::array()}}})}}},
        {"SingleBuyAwardInfo",
         activityTimed("Single", {{"SingleBuyList", Json::array({{{"Money", 60}, {"Count", -2}, {"AwardItemList", Json::array()}}})}})},
        {"SerialDaysAwardInfo",
         activityTimed("Serial", {{"SerialDaysList", Json::array({{{"Day", "3"}, {"Money", 60}, {"State", 0}, {"AwardItemList", Json::array()}}})}})},
    };
    kqActivityCommWnd& wnd = open(data);
    auto& all = select<kqActivityCommWnd_AllReward>(wnd, T::AllReward);
    ASSERT_EQ(all.lines().size(), 2u);
    const kqActivityCommAllRewardLine& tier = *all.lines()[0];
    EXPECT_EQ(text(tier.lbCount()), "5/10");
    EXPECT_TRUE(tier.btnGet()->isVisible());
    EXPECT_FALSE(kqNodeKit::isGray(tier.btnGet())) << "the line follows State";
    frame(wnd);
    // The line offers its claim on State 0 alone, but the dot also compares 5 bought with the 10
    // needed, so the two may differ for the same tier.
    EXPECT_FALSE(wnd.notifyOf(T::AllReward)->isVisible()) << "the dot needs the count too";
    // An empty award list leaves the cell in place but hidden.
    EXPECT_FALSE(all.lines()[1]->awards().cell(0)->isVisible());
    const size_t before = sent();
    tap(all.lines()[1]->btnGet());
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(lastBubble(), getStringTable(500072));
    tap(tier.btnGet());
    // The claim carries the tier's own count of 10, not the 5 bought so far.
    EXPECT_EQ(lastSentMsg()["Count"], 10);

    auto& single = select<kqActivityCommWnd_AllReward>(wnd, T::SingleBuy);
    ASSERT_EQ(single.lines().size(), 1u);
    EXPECT_EQ(text(single.lines()[0]->lbCount()), "0");
    // The page does not just display 0: it writes the corrected count back into the game data, so
    // later readers of the record see 0 too.
    EXPECT_EQ(common()["SingleBuyAwardInfo"]["SingleBuyList"][0]["Count"], 0);
    const size_t claims = sent();
    // With a count of 0 there is nothing to claim, and the tap ends in a bubble.
    tap(single.lines()[0]->btnGet());
    EXPECT_EQ(sent(), claims);
    EXPECT_EQ(lastBubble(), getStringTable(500074));

    auto& serial = select<kqActivityCommWnd_AllReward>(wnd, T::SerialDays);
    ASSERT_EQ(serial.lines().size(), 1u);
    const kqActivityCommAllRewardLine& day = *serial.lines()[0];
    // Serial days lift the button 10 above the place it has in the layout, which buttonPlace()
    // keeps for comparison.
    EXPECT_FLOAT_EQ(day.btnGet()->getPositionY(), day.buttonPlace().y + 10);
    EXPECT_EQ(text(day.lbTitle()), kqUtil::formatString(getStringTable(400355), {3, 60}));
    tap(day.btnGet());
    // The record held "3" as text; the request must carry the number, as a string would not
    // compare equal to 3.
    EXPECT_EQ(lastSentMsg()["Day"], 3);
    EXPECT_FALSE(all.tableView()->isVisible()) << "only the current page's list shows";
}

TEST_F(ActivityCommWndTest, PacksExchangeAndConsumptionRefuseWhatTheirRecordsSayNoTo) {
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 80;
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::array({{{"ItemId", 1}, {"TemplateId", 9000001}, {"Count", 3}}});
    // Pack 7 has none left though its sale price of 50 could be paid from the 80 diamonds, so the
    // limit is what refuses it. Pack 8 costs 100, or 80 on sale, which is exactly what is held.
    Json packs = Json::array({{{"GoodsId", 7}, {"LimitCount", 0}, {"MaxCount", 3}, {"Price", 100}, {"SalePrice", 50},
                               {"AwardItemList", {activityAward(1, -1, 10)}}},
                              {{"GoodsId", 8}, {"LimitCount", 1}, {"MaxCount", 1}, {"Price", 100}, {"SalePrice", 80},
                               {"AwardItemList", Json::array({activityAward(1, -1, 1), activityAward(1, -1, 2), activityAward(1, -1, 3), activityAward(1, -1, 4)})}}});
    // Three pieces are in the bag: the offer for 5 is out of reach and the one for 2 is not.
    Json offers = Json::array({{{"Num", 5}, {"AwardItemList", Json::array()}}, {{"Num", 2}, {"AwardItemList", Json::array()}}});
    // The first tier is taken (State 1); the second is not reached, with 480 of 500 consumed.
    Json tiers = Json::array({{{"Consume", 100}, {"State", 1}, {"AwardItemList", Json::array()}},
                              {{"Consume", 500}, {"State", -1}, {"AwardItemList", Json::array()}}});
    kqActivityCommWnd& wnd = open({{"LimitTimePacksInfo", activityTimed("Packs", {{"LimitTimeGoodsList", packs}})},
                                   {"ExchangeItemInfo", activityTimed("Ex", {{"ExchangeItem", {{"AwardType", 6}, {"AwardId", 9000001}}},
                                                                     {"ExchangeList", offers}})},
                                   {"ConsumeDiamondInfo", activityTimed("Consume", {{"ConsumeCount", 480}, {"ConsumeList", tiers}})}});
    auto& shop = select<kqActivityCommWnd_LimitTime>(wnd, T::LimitTime);
    ASSERT_EQ(shop.lines().size(), 2u);
    // Reads as left over most, from LimitCount and MaxCount.
    EXPECT_EQ(text(shop.lines()[0]->lbCount()), "0/3");
    EXPECT_TRUE(kqNodeKit::isGray(shop.lines()[0]->btnBuy()));
    // Cells count from 0 here, so this is the third of pack 8's four awards. The recharge lines
    // further down count theirs from 1.
    EXPECT_TRUE(shop.lines()[1]->awards().cell(2)->isVisible());
    const size_t before = sent();
    tap(shop.lines()[0]->btnBuy());
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(lastBubble(), getStringTable(500079));
    tap(shop.lines()[1]->btnBuy());
    EXPECT_EQ(lastSentMsg()["GoodsId"], 8) << "below the price, at the sale price";

    auto& exchange = select<kqActivityCommWnd_ExchangeItem>(wnd, T::ExchangeItem);
    // The count comes from the bag, found by matching the offer's AwardId with the item's
    // TemplateId 9000001.
    EXPECT_EQ(text(exchange.lbOwned()), "3");
    ASSERT_EQ(exchange.lines().size(), 2u);
    const size_t bought = sent();
    tap(exchange.lines()[0]->btnExchange());
    EXPECT_EQ(sent(), bought);
    // The bubble holds more than this text, so it is searched for and not compared whole.
    EXPECT_NE(lastBubble().find(getStringTable(400251)), std::string::npos);
    tap(exchange.lines()[1]->btnExchange());
    EXPECT_EQ(lastSentMsg()["Num"], 2);
    frame(wnd);
    // One offer within reach is enough for the dot, although the other still asks for more than is
    // owned.
    EXPECT_TRUE(wnd.notifyOf(T::ExchangeItem)->isVisible());

    auto& consume = select<kqActivityCommWnd_Consume>(wnd, T::ConsumeDiamond);
    EXPECT_EQ(text(consume.layer().consumeAmount), "480");
    // The consumption panel belongs to a layer this page shares with the packs, so each of them
    // has to set its visibility when it is selected.
    EXPECT_TRUE(consume.layer().consume->isVisible());
    ASSERT_EQ(consume.lines().size(), 2u);
    // A taken tier shows the stamp in place of its button, while one not reached keeps the button
    // in grey.
    EXPECT_TRUE(consume.lines()[0]->spriteStamp()->isVisible());
    EXPECT_FALSE(consume.lines()[0]->btnGet()->isVisible());
    EXPECT_TRUE(kqNodeKit::isGray(consume.lines()[1]->btnGet()));
    const size_t exchanged = sent();
    tap(consume.lines()[1]->btnGet());
    EXPECT_EQ(sent(), exchanged);
    EXPECT_EQ(lastBubble(), getStringTable(500075));
    // The packs take the shared layer back: no consumption panel there.
    select<kqActivityCommWnd_LimitTime>(wnd, T::LimitTime);
    EXPECT_FALSE(consume.layer().consume->isVisible());
}

// Made by no window: it is built over the window's shared layer as a recharge tab would make it.
TEST_F(ActivityCommWndTest, TheRechargePageListsTheLoginAwardsByTheirDayCountsOnTheSharedLayer) {
    // Day counts 1, 2 and 5: the third line shows the entry of day 3, which there is none of.
    Json list = Json::array({{{"AwardDays", 1}, {"AwardItemList", Json::array({activityAward(1, -1, 10), activityAward(2, -1, 20),
                                                                                 activityAward(3, -1, 30), activityAward(1, -1, 40)})}},
                             {{"AwardDays", 2}, {"AwardItemList", Json::array({activityAward(2, -1, 5)})}},
                             {{"AwardDays", 5}, {"AwardItemList", Json::array({activityAward(1, -1, 7)})}}});
    (*g_GameData)["LoginAwardInfo"] = {{"LoginAwardList", list}, {"LoginCount", 2}};
    // The answer matters little here; the window is opened for the shared layer, which the page
    // below is built on.
    kqActivityCommWnd& wnd = open(Json{{"OSFundInfo", {{"BuyState", 0}, {"OSFundAwardList", Json::array()}}}});
    engine::Node* layer = wnd.layerOf(kqActivityCommWnd::kTagLayerCommon);
    ASSERT_NE(layer, nullptr);
    auto page = kqActivityCommWnd_Recharge::create(layer, nullptr);
    page->refresh("09.06 20:00 - 16.06 23:00", "300");
    EXPECT_EQ(text(page->lbTime()), "09.06 20:00 - 16.06 23:00");
    EXPECT_EQ(text(page->lbDesc()), getStringTable(400259) + "300");
    // Three entries make three lines, but a line is filled by looking for the entry whose
    // AwardDays equals the line's number, not by taking the entry at the same index.
    ASSERT_EQ(page->lines().size(), 3u);
    ASSERT_NE(page->tableView(), nullptr);
    // The list hangs under the window's layer and not under the page, so it does not disappear
    // with the page by itself; free() has to take it off.
    EXPECT_EQ(page->tableView()->getParent(), layer->getChildByTag(kqActivityComm::CommonLayer::kTagContent));
    const auto& lines = page->lines();
    EXPECT_FLOAT_EQ(lines[0]->getPositionY() - lines[1]->getPositionY(), 138) << "a line is 138 high";
    struct Case {
        size_t line;
        std::array<bool, 3> shown;
        std::array<const char*, 3> counts;
    };
    // Day 1 has four awards for three cells, so the 40 is shown nowhere. The entry of day 5 is not
    // shown either, because there are just three lines.
    for (const Case& c : {Case{0, {true, true, true}, {"10", "20", "30"}}, Case{1, {true, false, false}, {"5", "", ""}},
                          Case{2, {false, false, false}, {"", "", ""}}}) {
        // Cell numbers start at 1, hence the k - 1 for the expected values.
        for (int k = 1; k <= 3; ++k) {
            kqSignAccumItem* cell = lines[c.line]->cell(k);
            ASSERT_NE(cell, nullptr) << c.line << " " << k;
            EXPECT_EQ(cell->isVisible(), c.shown[k - 1]) << "line " << c.line + 1 << " cell " << k;
            if (c.shown[k - 1]) EXPECT_NE(text(cell->lbCount()).find(c.counts[k - 1]), std::string::npos) << c.line << " " << k;
        }
    }
    // The claim button claims nothing.
    const size_t before = sent();
    tap(lines[0]->btnGet());
    EXPECT_EQ(sent(), before);

    // The same number of entries refills the lines; another number makes them again.
    const kqActRechargeLine* first = lines[0].get();
    (*g_GameData)["LoginAwardInfo"]["LoginAwardList"][1]["AwardItemList"].push_back(activityAward(3, -1, 6));
    // Still three entries, so the lines stay the same objects and the award just added to day 2
    // fills its second cell.
    page->refresh("", "0");
    ASSERT_EQ(page->lines().size(), 3u);
    EXPECT_EQ(page->lines()[0].get(), first);
    EXPECT_TRUE(page->lines()[1]->cell(2)->isVisible());
    (*g_GameData)["LoginAwardInfo"]["LoginAwardList"].push_back({{"AwardDays", 3}, {"AwardItemList", Json::array({activityAward(2, -1, 9)})}});
    // Four entries now, so the lines are made again and first must no longer be used.
    page->refresh("", "0");
    ASSERT_EQ(page->lines().size(), 4u);
    EXPECT_TRUE(page->lines()[2]->cell(1)->isVisible()) << "day 3 now has its entry";

    // Holds a reference of its own, so that the list outlives free() and can still be asked for
    // its parent.
    engine::RefPtr<engine::Node> view(page->tableView());
    page->free();
    EXPECT_EQ(page->tableView(), nullptr);
    EXPECT_EQ(view->getParent(), nullptr) << "the list left the shared layer";
}

// Reel 1 shows the lowest digit. A digit d from 1 to 9 stops at 54 + 79 * (d - 1), and 0 comes
// last at 54 + 79 * 9 = 765. A win of 1203 thus gives 3, 0, 2, 1, 0, or 212, 765, 133, 54, 765.
TEST_F(ActivityCommWndTest, TheLuckyCatsReelsStopOnTheWinsDigitsAndTheWealthOfTheAnswerComesAtTheEnd) {
    kqActivityCommWnd& wnd = open({{"LuckyCatInfo", activityTimed("Cat", {{"NeedDiamond", 100}, {"MaxDiamond", 300}, {"NeedVip", 2},
                                                                  {"LuckyPlayerListLen", 0}})}});
    auto& cat = select<kqActivityCommWnd_LuckyCat>(wnd, T::Gather);
    for (int reel = 1; reel <= 5; ++reel) EXPECT_FLOAT_EQ(cat.reelOffset(reel), 54 + 79 * 7) << "the digit 8";
    struct Case {
        int win;
        std::vector<float> stops;
        bool popup;
    };
    // Six digits: only the five lowest show, the wealth (and so the popup) has the whole win.
    for (const Case& c : {Case{1203, {212, 765, 133, 54, 765}, true}, Case{0, {765, 765, 765, 765, 765}, false},
                          Case{123456, {449, 370, 291, 212, 133}, true}}) {
        SCOPED_TRACE(c.win);
        tap(cat.btnStart());
        EXPECT_EQ(sentIds().back(), MSG_ID::LuckyCatRun_Req);
        // The answer holds the final wealth, 1000 - 100 + win. The page keeps it back and takes
        // off just the stake of 100 until the reels stop, so the diamonds do not give the result
        // away.
        answer(MSG_ID::LuckyCatRun_Ack,
               Json{{"Ret", 0},
                    {"RetData", {{"LuckyCatInfo", common()["LuckyCatInfo"]},
                                 {"Diamond", c.win},
                                 {"Wealth", {{"MoneyDiamond", 900 + c.win}}}}}});
        EXPECT_TRUE(cat.spinning());
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 900) << "the stake at once";
        // No second run can be started while the wealth of the first is still held back.
        EXPECT_FALSE(cat.btnStart()->isEnabled());
        // The bound turns reels that never stop into a failed assertion below instead of an
        // endless loop.
        for (int f = 0; f < 2000 && cat.spinning(); ++f) frame(wnd);
        ASSERT_FALSE(cat.spinning());
        for (int reel = 1; reel <= 5; ++reel) EXPECT_FLOAT_EQ(cat.reelOffset(reel), c.stops[static_cast<size_t>(reel - 1)]);
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 900 + c.win);
        kqBaseWnd* popup = scene->getWnd(kqWnd::CommonAwardShow);
        EXPECT_EQ(popup && popup->isShow(), c.popup);
        // A popup left open would count as shown in the next case, where a win of 0 expects none.
        if (popup) popup->hide();
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    }
    // A page freed mid-spin leaves the answer's diamonds, not the stake taken.
    tap(cat.btnStart());
    answer(MSG_ID::LuckyCatRun_Ack, Json{{"Ret", 0},
                                         {"RetData", {{"LuckyCatInfo", common()["LuckyCatInfo"]},
                                                      {"Diamond", 50},
                                                      {"Wealth", {{"MoneyDiamond", 950}}}}}});
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 900);
    // No frame will finish the spin after this, so free() itself has to put in the wealth held
    // back: 950, in place of the 900 left by the stake.
    cat.free();
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 950);
}

// The ticker moves on by two winners and wraps around. With A, B and C the pairs run A B, C A, B C
// and then A B again.
TEST_F(ActivityCommWndTest, TheWinnerTickerShowsTwoWinnersEveryThreeSecondsAndASelectionRestartsIt) {
    auto winner = [](const char* name, int diamond) { return Json{{"RoleName", name}, {"Diamond", diamond}}; };
    kqActivityCommWnd& wnd = open({{"LuckyCatInfo", activityTimed("Cat", {{"NeedDiamond", 100}, {"LuckyPlayerListLen", 3},
                                                                  {"LuckyPlayerList", {winner("A", 10), winner("B", 20), winner("C", 30)}}})}});
    auto& cat = select<kqActivityCommWnd_LuckyCat>(wnd, T::Gather);
    auto rows = [&] { return text(cat.rowName(1)) + text(cat.rowDiamond(1)) + "," + text(cat.rowName(2)) + text(cat.rowDiamond(2)); };
    // At 30 frames to the second the fractions used below land a few frames before or after a
    // change, away from the edge itself.
    auto seconds = [&](double s) {
        for (int f = 0; f < static_cast<int>(s * 30); ++f) frame(wnd);
    };
    // The first pair also appears after a full interval, not at once on selection.
    seconds(3.1);
    EXPECT_EQ(rows(), "A10,B20");
    seconds(3);
    EXPECT_EQ(rows(), "C30,A10") << "past the last it goes back to the first";
    // Away and back: one ticker again, 3 s after the selection, going on where it was.
    select<kqActivityCommWnd_JiJin>(wnd, T::Jijin);
    seconds(1);
    select<kqActivityCommWnd_LuckyCat>(wnd, T::Gather);
    // Just short of 3 seconds since the selection, so the rows still hold the old pair; the second
    // spent on the fund's page does not count.
    seconds(2.9);
    EXPECT_EQ(rows(), "C30,A10");
    seconds(0.3);
    EXPECT_EQ(rows(), "B20,C30");
    // The next change is due 3 seconds after the last one. Had the first ticker survived the
    // selection, the pair would be further on by now.
    seconds(3);
    EXPECT_EQ(rows(), "A10,B20") << "a second ticker would have moved them twice";

    // One winner fills both rows.
    common()["LuckyCatInfo"]["LuckyPlayerListLen"] = 1;
    // The length and the list are changed together, and a new selection restarts the ticker on
    // them.
    common()["LuckyCatInfo"]["LuckyPlayerList"] = Json::array({winner("D", 40)});
    select<kqActivityCommWnd_JiJin>(wnd, T::Jijin);
    select<kqActivityCommWnd_LuckyCat>(wnd, T::Gather);
    seconds(3.1);
    // With a single winner the wrap-around leads back to the same entry for the second row.
    EXPECT_EQ(rows(), "D40,D40");
}

TEST_F(ActivityCommWndTest, DropPagesShowTheirKindsPictureAndTheHeroResetGoesFromLevelThirty) {
    // The first group mixes two kinds, and the second has one the page does not know. There are no
    // notices, so the drops start at tab 11.
    Json drops = Json::array({activityTimed("D1", {{"FubenList", Json::array({{{"FubenType", EFuBenType::EPata}}, {{"FubenType", EFuBenType::EForceElite}}})}}),
                              activityTimed("D2", {{"FubenList", Json::array({{{"FubenType", 99}}})}})});
    kqActivityCommWnd& wnd = open({{"HeroResetInfo", activityTimed("Reset")}, {"DoubleDropInfo", {{"DoubleDropList", drops}}}});
    auto& first = select<kqActivityCommWnd_Double>(wnd, 11);
    EXPECT_EQ(first.titlePicture(), kqActivityCommWnd_Double::kTrainingPicture) << "the first entry of a group decides";
    // The go button belongs to the hero reset and the double mark to the drops; one page class
    // shows either by its mode.
    EXPECT_FALSE(first.btnGo()->isVisible());
    EXPECT_TRUE(first.spriteDouble()->isVisible());
    auto& reset = select<kqActivityCommWnd_Double>(wnd, T::HeroReset);
    EXPECT_TRUE(reset.btnGo()->isVisible());
    EXPECT_FALSE(reset.spriteDouble()->isVisible());
    auto& unknown = select<kqActivityCommWnd_Double>(wnd, 12);
    EXPECT_EQ(unknown.titlePicture(), "") << "an unknown kind keeps the picture";

    // Another tab was selected last, and the tap needs this page's button to be in front.
    wnd.selectTab(T::HeroReset);
    (*g_GameData)["BaseInfo"]["Level"] = 29;
    // The level is read at the tap, so no refresh is needed after changing it. At 29 the refusal
    // names 30 and the window stays open.
    tap(reset.btnGo());
    EXPECT_EQ(lastBubble(), getStringTable(400193) + "30" + getStringTable(500209));
    EXPECT_TRUE(wnd.isShow());
    (*g_GameData)["BaseInfo"]["Level"] = 30;
    // Level 30 itself is enough; the window closes and the hero window takes its place.
    tap(reset.btnGo());
    h.stepFrames(1);
    EXPECT_FALSE(wnd.isShow());
    kqBaseWnd* back = scene->getWnd(kqWnd::HeroBack);
    EXPECT_TRUE(back && back->isShow());
}

TEST_F(ActivityCommWndTest, TheShippedActivityDropTableGivesNoEntryForAnyModeByEitherLookup) {
    // First shown to be loaded and to hold five entries, so that the null results below cannot
    // come from a missing or empty table.
    ASSERT_NE(kqTables::json<kqActivityDropCfg>(), nullptr);
    EXPECT_EQ(kqRecord::at(*kqTables::json<kqActivityDropCfg>(), "activityList").size(), 5u);
    // Walks the modes by number with both ends included, so a mode added between the two is tried
    // as well. Both lookups return a pointer, and null means no entry.
    for (int mode = EFuBenType::EForceNormal; mode <= EFuBenType::EBgz; ++mode) {
        EXPECT_EQ(getActivityDrop(mode), nullptr) << mode;
        EXPECT_EQ(g_Self->kSeasonHandler->isActivityDropDay(mode), nullptr) << mode;
    }
}

}  // namespace
