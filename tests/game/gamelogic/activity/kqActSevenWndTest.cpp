// The seven-day window over the shipped layouts, tables and texts, opened by the seven-day
// answer: the pages it makes and the tab it opens on, the rank requests once per window life,
// the red dots, the level and target lines' buttons and scrolling, the fight-power and arena
// bands, and the half-price packs' days and purchase tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActSevenRanks.hpp"
#include "game/gamelogic/activity/kqActSevenTargets.hpp"
#include "game/gamelogic/activity/kqActSevenWnd.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_HalfPrice.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_Level.hpp"
#include "game/gamelogic/activity/kqActSevenWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
namespace K = EActivitySevenType;

Json sevenAward(int type, int id, int count) { return {{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}; }

// Targets of `key` with these values and states, each with one award.
Json targets(const char* key, std::initializer_list<std::pair<int, int>> valueStates) {
    Json list = Json::array();
    for (auto [value, state] : valueStates)
        list.push_back({{key, value}, {"State", state}, {"AwardItemList", Json::array({sevenAward(2, -1, 10)})}});
    return list;
}

Json pack(int price, int sale, int state, int vip, int awards = 2) {
    Json list = Json::array();
    for (int k = 0; k < awards; ++k) list.push_back(sevenAward(6, 9000006, k + 1));
    return {{"Price", price}, {"SalePrice", sale}, {"State", state}, {"NeedVipLvl", vip}, {"AwardItemList", list}};
}

Json sevenPacks() {
    Json list = Json::array();
    for (int d = 1; d <= 7; ++d) list.push_back(pack(200 * d, 100 * d, 0, 0));
    return list;
}

class ActSevenWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 38;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
        (*g_GameData)["VipInfo"]["VipBaseInfo"] = {{"VipLevel", 2}, {"BuyTotalValue", 1800}};
        (*g_GameData)["GameEnvInfo"]["OpenServDay"] = 3;
    }
    // The record every test starts from; a test changes what it needs before opening.
    static Json sevenData() {
        return {{"OSDiscountPacksInfo", {{"OSDiscountPacksList", sevenPacks()}}},
                {"OSLevelAwardInfo", {{"OSLevelAwardList", targets("Level", {{30, 0}, {35, 0}, {40, 0}})}}},
                {"OSRechargeInfo", {{"OSRechargeList", targets("Diamond", {{500, 1}, {800, 1}, {1800, 0}, {3800, 0}, {7800, 0}})}}},
                {"OSPataAwardInfo", {{"OSPataAwardList", targets("Level", {{10, 0}, {15, 2}, {20, -1}})}}},
                {"OSStarAwardInfo", {{"OSStarAwardList", targets("Star", {{20, 1}, {40, -1}})}}}};
    }
    // The seven-day answer opens the window.
    kqActSevenWnd& open(Json data) {
        answer(MSG_ID::OpenServActiveData_Ack, Json{{"Ret", 0}, {"RetData", std::move(data)}});
        // The rank requests the window sends put up the waiting spinner; nothing answers them.
        net().connectTitle()->hide();
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqActSevenWnd>(kqWnd::ActSeven);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    template <class P>
    P& select(kqActSevenWnd& wnd, int kind) {
        wnd.selectTab(kind);
        h.stepFrames(1);
        P* page = wnd.pageAs<P>(kind);
        EXPECT_NE(page, nullptr) << kind;
        return *page;
    }
    size_t sent() const { return transport->sent.size(); }
    size_t sentOf(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    // A tap as the player gives it; the waiting spinner a request puts up is taken down, as
    // these tests answer nothing.
    void tap(const engine::Node* node) {
        h.tapNode(node);
        net().connectTitle()->hide();
    }
    std::string lastBubble() const { return bubble->infos.empty() ? "" : bubble->infos.back(); }
    static std::string digits(const engine::LabelAtlas* l) { return l ? l->getString() : "<none>"; }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static bool grey(const engine::ControlButton* b) { return kqNodeKit::isGray(b); }
    Json& seven() { return (*g_GameData)["OpenServActiveDataAckData"]; }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(ActSevenWndTest, TheFirstOpeningMakesTheLevelAndHalfPricePagesShowsTheHalfPriceTabAndAsksTheRanksOnce) {
    kqActSevenWnd& wnd = open(sevenData());
    EXPECT_EQ(wnd.currTab(), K::HalfPrice);
    for (int kind = 1; kind <= kqActSevenWnd::kKinds; ++kind)
        EXPECT_EQ(wnd.created(kind), kind == K::Level || kind == K::HalfPrice) << kind;
    EXPECT_EQ(sentOf(MSG_ID::OpenServiceLevelRank_Req), 1u);
    EXPECT_EQ(sentOf(MSG_ID::OpenServiceFightRank_Req), 1u);
    // Dots at once: level 30 and 35 reached, 1800 of recharge reached, tower 10 reached, no star.
    EXPECT_TRUE(wnd.notifyOf(K::Level)->isVisible());
    EXPECT_TRUE(wnd.notifyOf(K::Recharge)->isVisible());
    EXPECT_TRUE(wnd.notifyOf(K::Pata)->isVisible());
    EXPECT_FALSE(wnd.notifyOf(K::WarStar)->isVisible());
    EXPECT_EQ(wnd.notifyOf(K::HalfPrice), nullptr);
    EXPECT_EQ(wnd.selBtnBg()->getPosition(), wnd.tabButton(K::HalfPrice)->getPosition());

    // Reopened on the half-price tab: the page stays as drawn (its day is kept).
    auto* half = wnd.pageAs<kqActSevenWnd_HalfPrice>(K::HalfPrice);
    half->onLeft();
    wnd.hide();
    open(sevenData());
    EXPECT_EQ(half->currDay(), 2);

    // Closed on another tab: the opening goes back to the half-price tab and redraws it; a tab
    // selected again is refreshed, not made again.
    auto& level = select<kqActSevenWnd_Level>(wnd, K::Level);
    wnd.hide();
    Json data = sevenData();
    data["OSDiscountPacksInfo"]["OSDiscountPacksList"][1]["State"] = 1;
    open(data);
    EXPECT_EQ(wnd.currTab(), K::HalfPrice);
    EXPECT_EQ(text(half->lbBuyed()), getStringTable(400266));
    EXPECT_EQ(&select<kqActSevenWnd_Level>(wnd, K::Level), &level);
    EXPECT_EQ(sentOf(MSG_ID::OpenServiceFightRank_Req), 1u) << "once per window life";

    // A claim answer of a target kind turns the dots, also while the window is hidden.
    wnd.hide();
    answer(MSG_ID::OpenServPataAward_Ack,
           Json{{"Ret", 0}, {"RetData", {{"OSPataAwardInfo", {{"OSPataAwardList", targets("Level", {{10, 1}})}}}}}});
    EXPECT_FALSE(wnd.notifyOf(K::Pata)->isVisible());
}

TEST_F(ActSevenWndTest, EnteringTheCampaignFreesTheWindowAndTheNextOpeningAsksTheRanksAgain) {
    open(sevenData());
    scene->enterFightState();
    h.stepFrames(1);
    EXPECT_EQ(scene->getWnd(kqWnd::ActSeven), nullptr);
    kqActSevenWnd& again = open(sevenData());
    EXPECT_EQ(again.currTab(), K::HalfPrice);
    EXPECT_EQ(sentOf(MSG_ID::OpenServiceFightRank_Req), 2u);
    EXPECT_EQ(sentOf(MSG_ID::OpenServiceLevelRank_Req), 2u);
}

TEST_F(ActSevenWndTest, LevelLinesClaimWhenReachedAndScrollToTheFirstNotClaimed) {
    Json data = sevenData();
    data["OSLevelAwardInfo"]["OSLevelAwardList"] = targets("Level", {{30, 0}, {35, 0}, {40, 0}, {43, 0}, {46, 0}, {48, 0}});
    kqActSevenWnd& wnd = open(data);
    auto& page = select<kqActSevenWnd_Level>(wnd, K::Level);
    ASSERT_EQ(page.lines().size(), 6u);
    const auto& lines = page.lines();
    EXPECT_EQ(digits(lines[0]->lbLevel()), "30");
    EXPECT_FALSE(grey(lines[0]->btnGet()));
    EXPECT_FALSE(grey(lines[1]->btnGet()));
    EXPECT_TRUE(grey(lines[2]->btnGet())) << "level 40 at level 38";
    EXPECT_TRUE(lines[0]->cell(1)->isVisible());
    EXPECT_FALSE(lines[0]->cell(2)->isVisible()) << "one award";

    const size_t before = sent();
    tap(lines[2]->btnGet());
    EXPECT_EQ(sent(), before) << "the grey button sends nothing";
    tap(lines[1]->btnGet());
    ASSERT_EQ(sent(), before + 1);
    EXPECT_EQ(sentIds().back(), MSG_ID::OpenServLevelAward_Req);
    EXPECT_EQ(lastSentMsg()["Level"], 35);

    // The claim answer: the first two claimed, the list scrolled so the fourth is the lowest
    // in view; the lines are redrawn, not made again.
    const kqActSevLevelLine* first = lines[0].get();
    Json claimed = targets("Level", {{30, 1}, {35, 1}, {40, 0}, {43, 0}, {46, 0}, {48, 0}});
    answer(MSG_ID::OpenServLevelAward_Ack, Json{{"Ret", 0}, {"RetData", {{"OSLevelAwardInfo", {{"OSLevelAwardList", claimed}}}}}});
    h.stepFrames(1);
    ASSERT_EQ(page.lines().size(), 6u);
    EXPECT_EQ(page.lines()[0].get(), first);
    EXPECT_TRUE(page.lines()[0]->spriteGeted()->isVisible());
    EXPECT_FALSE(page.lines()[0]->btnGet()->isVisible());
    EXPECT_FLOAT_EQ(page.tableView()->getContentOffset().y, -138.0f * (6 - 4));

    // Only the first claimed, or all: the list keeps its offset.
    for (const Json& list : {targets("Level", {{30, 1}, {35, 0}, {40, 0}, {43, 0}, {46, 0}, {48, 0}}),
                             targets("Level", {{30, 1}, {35, 1}, {40, 1}, {43, 1}, {46, 1}, {48, 1}})}) {
        page.tableView()->setContentOffset({0, -10});
        seven()["OSLevelAwardInfo"]["OSLevelAwardList"] = list;
        page.refresh();
        EXPECT_FLOAT_EQ(page.tableView()->getContentOffset().y, -10.0f);
    }
}

TEST_F(ActSevenWndTest, TargetLinesFollowTheRechargeTotalAndTheTowerStates) {
    kqActSevenWnd& wnd = open(sevenData());
    auto& recharge = select<kqActSevenWnd_Recharge>(wnd, K::Recharge);
    EXPECT_EQ(text(recharge.lbTotal()), "1800");
    const auto& lines = recharge.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0]->spriteGeted()->isVisible());
    EXPECT_FALSE(grey(lines[2]->btnGet())) << "1800 of 1800";
    EXPECT_TRUE(grey(lines[3]->btnGet())) << "3800";
    EXPECT_EQ(digits(lines[3]->lbNumber(K::Recharge)), "3800");
    EXPECT_TRUE(lines[3]->kindNode(K::Recharge)->isVisible());
    EXPECT_FALSE(lines[3]->kindNode(K::Pata)->isVisible());
    EXPECT_FLOAT_EQ(recharge.tableView()->getContentOffset().y, -138.0f * (5 - 4));
    const size_t before = sent();
    tap(lines[3]->btnGet());
    EXPECT_EQ(sent(), before);
    tap(lines[2]->btnGet());
    ASSERT_EQ(sent(), before + 1);
    EXPECT_EQ(lastSentMsg()["Diamond"], 1800);
    // Its answer redraws the same lines: 1800 stamped, the tab's dot gone.
    const kqActSevExpenseLine* firstLine = lines[0].get();
    answer(MSG_ID::OpenServRechargeAward_Ack,
           Json{{"Ret", 0},
                {"RetData", {{"OSRechargeInfo", {{"OSRechargeList", targets("Diamond", {{500, 1}, {800, 1}, {1800, 1}, {3800, 0}, {7800, 0}})}}}}}});
    h.stepFrames(1);
    ASSERT_EQ(recharge.lines().size(), 5u);
    EXPECT_EQ(recharge.lines()[0].get(), firstLine);
    EXPECT_TRUE(recharge.lines()[2]->spriteGeted()->isVisible());
    EXPECT_FALSE(wnd.notifyOf(K::Recharge)->isVisible());

    // Reselected after a recharge elsewhere: the new total and the newly reached target.
    (*g_GameData)["VipInfo"]["VipBaseInfo"]["BuyTotalValue"] = 4000;
    select<kqActSevenWnd_Pata>(wnd, K::Pata);
    select<kqActSevenWnd_Recharge>(wnd, K::Recharge);
    EXPECT_EQ(text(recharge.lbTotal()), "4000");
    EXPECT_FALSE(grey(recharge.lines()[3]->btnGet()));

    // The tower: State 0 claims, any other state is grey and silent.
    auto& pata = select<kqActSevenWnd_Pata>(wnd, K::Pata);
    ASSERT_EQ(pata.lines().size(), 3u);
    EXPECT_FALSE(grey(pata.lines()[0]->btnGet()));
    EXPECT_TRUE(grey(pata.lines()[1]->btnGet())) << "State 2";
    EXPECT_TRUE(grey(pata.lines()[2]->btnGet())) << "State -1";
    const size_t atPata = sent();
    tap(pata.lines()[1]->btnGet());
    EXPECT_EQ(sent(), atPata);
    tap(pata.lines()[0]->btnGet());
    ASSERT_EQ(sent(), atPata + 1);
    EXPECT_EQ(sentIds().back(), MSG_ID::OpenServPataAward_Req);
    EXPECT_EQ(lastSentMsg()["Level"], 10);

    auto& star = select<kqActSevenWnd_WarStar>(wnd, K::WarStar);
    ASSERT_EQ(star.lines().size(), 2u);
    EXPECT_TRUE(star.lines()[0]->spriteGeted()->isVisible());
    EXPECT_TRUE(grey(star.lines()[1]->btnGet()));
    EXPECT_EQ(digits(star.lines()[1]->lbNumber(K::WarStar)), "40");
}

TEST_F(ActSevenWndTest, TheFightPowerPageShowsTheShippedBandsAndTheOwnRank) {
    kqActSevenWnd& wnd = open(sevenData());
    auto& power = select<kqActSevenWnd_Power>(wnd, K::Power);
    ASSERT_EQ(power.lines().size(), 6u) << "all six bands at the first refresh";
    EXPECT_EQ(power.shownCount(), 6);
    struct Case {
        int line;
        const char* medal;  // nullptr: the band picture
        const char* first;
        const char* last;   // nullptr: hidden
    } cases[] = {{0, "image/rank/top_first.png", nullptr, nullptr}, {1, "image/rank/top_second.png", nullptr, nullptr},
                 {2, "image/rank/top_third.png", nullptr, nullptr}, {3, nullptr, "4", "10"},
                 {4, nullptr, "11", "20"}, {5, nullptr, "21", "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const kqActSevPowerLine& line = *power.lines()[static_cast<size_t>(c.line)];
        EXPECT_EQ(line.medal()->isVisible(), c.medal != nullptr);
        EXPECT_EQ(line.bandImage()->isVisible(), c.medal == nullptr);
        if (c.medal) {
            EXPECT_EQ(line.medalPath(), c.medal);
            EXPECT_FALSE(line.lbFirst()->isVisible());
        } else {
            EXPECT_EQ(digits(line.lbFirst()), c.first);
            EXPECT_EQ(digits(line.lbLast()), c.last);
            EXPECT_TRUE(line.lbLast()->isVisible());
        }
    }
    EXPECT_TRUE(power.lines()[1]->cell(3)->isVisible());
    EXPECT_EQ(power.lines()[1]->cell(2)->awardId(), 2000023);
    // Dragging past the end loads nothing more.
    power.loadViewItems();
    EXPECT_EQ(power.shownCount(), 6);
    EXPECT_FALSE(power.noRank()->isVisible());
    EXPECT_FALSE(power.lbRank()->isVisible()) << "no own rank before its answer";

    // The rank answer: not ranked, then ranked; the date only at the page's refresh.
    answer(MSG_ID::OpenServiceFightRank_Ack,
           Json{{"Ret", 0}, {"RetData", {{"SelfRankInfo", {{"Rank", 0}, {"RankValue", -1}}}, {"RankData", "2027-02-10 22:00:00"}}}});
    EXPECT_TRUE(power.noRank()->isVisible());
    EXPECT_FALSE(power.lbRank()->isVisible());
    EXPECT_EQ(digits(power.lbPower()), "0");
    answer(MSG_ID::OpenServiceFightRank_Ack,
           Json{{"Ret", 0}, {"RetData", {{"SelfRankInfo", {{"Rank", 7}, {"RankValue", 5230}}}, {"RankData", "2027-02-10 22:00:00"}}}});
    EXPECT_FALSE(power.noRank()->isVisible());
    EXPECT_EQ(digits(power.lbRank()), "7");
    EXPECT_EQ(digits(power.lbPower()), "5230");
    wnd.selectTab(K::Arena);
    select<kqActSevenWnd_Power>(wnd, K::Power);
    EXPECT_EQ(text(power.desc1()), getStringTable(400268) + "10.02 " + getStringTable(400269));
    ASSERT_EQ(power.lines().size(), 6u) << "the lines are kept across refreshes";
}

TEST_F(ActSevenWndTest, TheArenaPageShowsTheShippedTablesFiveBands) {
    kqActSevenWnd& wnd = open(sevenData());
    wnd.selectTab(K::Arena);
    auto* arena = wnd.pageAs<kqActSevenWnd_Arena>(K::Arena);
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->lines().size(), 5u);
    EXPECT_EQ(arena->lines()[2]->medalPath(), "image/rank/top_third.png");
    EXPECT_EQ(digits(arena->lines()[3]->lbFirst()), "4");
    EXPECT_EQ(digits(arena->lines()[3]->lbLast()), "5");
    EXPECT_EQ(digits(arena->lines()[4]->lbFirst()), "6");
    EXPECT_EQ(digits(arena->lines()[4]->lbLast()), "10");
    EXPECT_EQ(arena->lines()[0]->cell(1)->awardType(), 9);
    EXPECT_EQ(arena->lines()[0]->cell(1)->awardId(), 1037);
}

TEST(ActSevenBandsTest, OnlyNeighbouringRowsOfOneTextShareABand) {
    auto rows = [](std::initializer_list<const char*> texts) {
        kqCsvRecords r;
        for (const char* t : texts) {
            kqCsvRecord row;
            row.set("awardList", std::string(t));
            r.push_back(row);
        }
        return r;
    };
    const char* a = "[[2,-1,10]]";
    const char* b = "[[2,-1,20],[6,9000006,1]]";
    auto one = buildRankRanges(rows({a, b, a}), "awardList");
    ASSERT_EQ(one.size(), 3u) << "rows 1 and 3 alike, 2 different";
    EXPECT_EQ(one[2].beginFlag, 3);
    EXPECT_EQ(one[1].awardList.size(), 2u);
    auto same = buildRankRanges(rows({a, a, a, a}), "awardList");
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].endFlag, 4);
    EXPECT_TRUE(buildRankRanges(rows({}), "awardList").empty());
}

TEST_F(ActSevenWndTest, OnTheNinthDayTheHalfPricePageOpensOnTheSeventhWithoutItsRightArrow) {
    (*g_GameData)["GameEnvInfo"]["OpenServDay"] = 9;
    kqActSevenWnd& wnd = open(sevenData());
    auto* half = wnd.pageAs<kqActSevenWnd_HalfPrice>(K::HalfPrice);
    EXPECT_EQ(half->currDay(), 7);
    EXPECT_FALSE(half->btnRight()->isVisible());
    EXPECT_TRUE(half->btnLeft()->isVisible());
    EXPECT_EQ(digits(half->lbDays()), "7");
    EXPECT_FALSE(grey(half->btnBuy()));
    half->onLeft();
    EXPECT_FALSE(grey(half->btnBuy())) << "an earlier day stays on sale";
}

TEST_F(ActSevenWndTest, HalfPriceDaysFollowTheServersDayAndThePurchaseTestsComeInOrder) {
    // The first day: no left arrow; later days grey, a tap tells the day has not come.
    (*g_GameData)["GameEnvInfo"]["OpenServDay"] = 1;
    Json data = sevenData();
    data["OSDiscountPacksInfo"]["OSDiscountPacksList"][0] = pack(500, 250, 0, 3, 4);
    data["OSDiscountPacksInfo"]["OSDiscountPacksList"][2]["State"] = 1;
    kqActSevenWnd& wnd = open(data);
    auto* half = wnd.pageAs<kqActSevenWnd_HalfPrice>(K::HalfPrice);
    EXPECT_EQ(half->currDay(), 1);
    EXPECT_FALSE(half->btnLeft()->isVisible());
    // Today's pack needs VIP 3: its state line says so, its button stays normal.
    EXPECT_EQ(text(half->lbBuyed()), "(VIP3" + getStringTable(400267));
    EXPECT_FALSE(grey(half->btnBuy()));
    EXPECT_EQ(text(half->lbPreMoney()), "500");
    EXPECT_EQ(text(half->lbCurMoney()), "250");
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(half->item(k)->isVisible()) << k;
    const size_t before = sent();
    tap(half->btnBuy());
    EXPECT_EQ(lastBubble(), getStringTable(400397) + "3" + getStringTable(500093)) << "VIP 2";
    tap(half->btnRight());
    EXPECT_EQ(half->currDay(), 2);
    EXPECT_TRUE(grey(half->btnBuy()));
    EXPECT_FALSE(half->item(3)->isVisible()) << "two awards";
    tap(half->btnBuy());
    EXPECT_EQ(lastBubble(), getStringTable(500091));
    // A bought pack says so before any other test, a future day's too.
    tap(half->btnRight());
    EXPECT_EQ(text(half->lbBuyed()), getStringTable(400266));
    EXPECT_TRUE(grey(half->btnBuy()));
    tap(half->btnBuy());
    EXPECT_EQ(lastBubble(), getStringTable(400266));
    EXPECT_EQ(sent(), before);

    // Diamonds exactly the sale price: the day is sent.
    (*g_GameData)["VipInfo"]["VipBaseInfo"]["VipLevel"] = 3;
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 250;
    half->onLeft();
    half->onLeft();
    tap(half->btnBuy());
    ASSERT_EQ(sent(), before + 1);
    EXPECT_EQ(sentIds().back(), MSG_ID::OpenServBuyPacks_Req);
    EXPECT_EQ(lastSentMsg()["Day"], 1);
    // One diamond short: the prompt, nothing sent.
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 249;
    tap(half->btnBuy());
    EXPECT_EQ(sent(), before + 1);
    kqBaseWnd* prompt = scene->getWnd(kqWnd::TipBuyDiamondWnd);
    ASSERT_TRUE(prompt && prompt->isShow());
    prompt->hide();

    // The purchase answer redraws the same day as bought.
    Json bought = seven()["OSDiscountPacksInfo"];
    bought["OSDiscountPacksList"][0]["State"] = 1;
    answer(MSG_ID::OpenServBuyPacks_Ack, Json{{"Ret", 0}, {"RetData", {{"OSDiscountPacksInfo", bought}}}});
    EXPECT_EQ(half->currDay(), 1);
    EXPECT_EQ(text(half->lbBuyed()), getStringTable(400266));
    EXPECT_TRUE(grey(half->btnBuy()));

    // A day without a pack: no cells, a grey button that sends nothing.
    seven()["OSDiscountPacksInfo"]["OSDiscountPacksList"] = Json::array();
    half->refresh();
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(half->item(k)->isVisible()) << k;
    EXPECT_TRUE(grey(half->btnBuy()));
    const size_t empty = sent();
    const size_t bubbles = bubble->infos.size();
    tap(half->btnBuy());
    EXPECT_EQ(sent(), empty);
    EXPECT_EQ(bubble->infos.size(), bubbles);
}

TEST_F(ActSevenWndTest, ThePagesNoWindowMakesStandAlone) {
    // The meeting page keeps its layer's picture off iOS.
    auto layer = engine::make<engine::Node>();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create("image/activity/bg.png");
    ASSERT_TRUE(picture);
    picture->setTag(kqActSevenWnd_Meeting::kTagPicture);
    layer->addChild(picture.get());
    auto meeting = kqActSevenWnd_Meeting::create(layer.get(), nullptr);
    EXPECT_EQ(meeting->picture(), picture.get());
    meeting->refresh();
    meeting->free();

    // The expense page: a blank line per level gift, scrolled to the first not taken.
    (*g_GameData)["LevelPrizeInfo"]["LevelPrizeList"] = Json::array();
    for (int i = 1; i <= 6; ++i)
        (*g_GameData)["LevelPrizeInfo"]["LevelPrizeList"].push_back({{"Level", 5 * i}, {"ObtainState", i <= 2 ? 1 : 0}});
    auto area = engine::make<engine::Node>();
    area->setTag(kqActSevenWnd_Expense::kTagList);
    area->setContentSize({774, 380});
    auto expenseLayer = engine::make<engine::Node>();
    expenseLayer->addChild(area.get());
    auto expense = kqActSevenWnd_Expense::create(expenseLayer.get(), nullptr);
    expense->refresh();
    ASSERT_EQ(expense->lines().size(), 6u);
    const kqActSevExpenseLine* first = expense->lines()[0].get();
    for (int kind : {K::Recharge, K::Pata, K::WarStar}) EXPECT_FALSE(first->kindNode(kind)->isVisible());
    EXPECT_FLOAT_EQ(expense->tableView()->getContentOffset().y, -138.0f * (6 - 4));
    // Every refresh makes the list again.
    expense->refresh();
    EXPECT_NE(expense->lines()[0].get(), first);
    expense->free();
}

}  // namespace
