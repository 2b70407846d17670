// The bag, shop, tavern and gold-touch requests against the stand-in server.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using standin::Json;

// Drives bag, shop, tavern and gold-touch requests through the client's own senders and compares
// what goes out, what the server's state answers and what the player is shown. A test sends with a
// _Req call, lets the answers in with flush(), then reads the popups, events and reveals gathered
// in shown, or the code in the last bubble. The figures expected below follow from this starting
// state: 1000 diamonds, 13 fragments of 1001002, two goods in shop 1. Changing a count or price
// here moves the sums in several tests.
const char* const kPlayer = R"({
    "BaseInfo": {"PlayerId": 100001, "Level": 20, "VipLevel": 0,
                 "Wealth": {"MoneyDiamond": 1000, "MoneyGold": 50000, "Food": 0, "Junling": 3600},
                 "GoldTouch": {"GoldCount": 5, "FoodCount": 5, "SkillBookCount": 5, "JunlingCount": 5,
                               "TodayGoldCount": 0, "TodayFoodCount": 0, "TodaySkillBookCount": 0, "TodayJunlingCount": 0}},
    "HeroList": {"HeroDataList": [{"TemplateId": 1001, "Level": 10, "Star": 1}]},
    "BagInfo": {"BagItemInfo": {"BagEquipList": [
                    {"ItemId": 5, "TemplateId": 4001001, "Count": 10},
                    {"ItemId": 7, "TemplateId": 9000001, "Count": 2},
                    {"ItemId": 9, "TemplateId": 4002002, "Count": 3}]},
                "EquipFragInfo": {"EquipFragList": [{"TemplateId": 1001002, "Count": 13}]},
                "HeroFragInfo": {"HeroFragList": []}},
    "Shops": {"1": {"ShopType": 1, "ShopItemList": [
        {"ShopIndex": 1, "TemplateId": 4001001, "ItemType": 1, "MoneyType": 1, "DiscountPrice": 1000, "Count": 5, "SaleState": 0},
        {"ShopIndex": 2, "TemplateId": 1005, "ItemType": 3, "MoneyType": 2, "DiscountPrice": 300, "Count": 1, "SaleState": 0}]}},
    "BarInfo": {"Common": {"FreeCount": 1}, "Advance": {"FreeCount": 0}},
    "BarPool": [{"AwardType": 6, "AwardId": 4001001, "AwardCount": 1}, {"AwardType": 4, "AwardId": 1005, "AwardCount": 1}, {"AwardType": 9, "AwardId": 1003, "AwardCount": 5}]
})";

// gtest builds a new fixture for each test, so the sales and purchases of one test do not reach
// the next. Within a test the state carries over from one request to the next, and several tests
// rely on that.
class BagShopRequestsTest : public standin::StandInTest {
protected:
    BagShopRequestsTest() {
        // The 60 of 4002002 is the stamina gain that the item-use tests look for in the popup.
        items({{4002002, 2, 60}, {4001001, 1, 100}});
        start(Json::parse(kPlayer));
    }
    // The brackets are part of the search, so 100 does not match a bubble holding [1003]. Only the
    // last bubble is read: one left by an earlier request still counts until it is cleared.
    bool refusedWith(int code) { return lastBubble().find("[" + std::to_string(code) + "]") != std::string::npos; }
    // Keeps the events from index first onward that are among the given names, in the order they
    // fired and with repeats, so a test can check order and number without listing unrelated
    // events. Take first from shown.events.size() before sending.
    std::vector<std::string> names(size_t first, std::initializer_list<const char*> among) {
        std::vector<std::string> out;
        for (const std::string& e : eventsSince(first))
            if (std::find(among.begin(), among.end(), e) != among.end()) out.push_back(e);
        return out;
    }
};

TEST_F(BagShopRequestsTest, SaleGoesOutHighestItemIdFirst) {
    kqNetMsgBag::SaleItem_Req(Json::parse("[[5, 4001001, 1], [9, 4002002, 1], [7, 9000001, 2]]"));
    // The body can be read before flush(), since the request is already recorded when SaleItem_Req
    // returns. The entries were given as 5, 9, 7 and leave as 9, 7, 5.
    EXPECT_EQ(lastBody()["SaleItemListInfo"], Json::parse("[[9, 4002002, 1], [7, 9000001, 2], [5, 4001001, 1]]"));
    flush();
    ASSERT_EQ(shown.popups.size(), 1u);
    // The item table's prices: 400, 2 x 10 and 50.
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{EAwardType_Gold, -1, {470}}})) << "the gold only, not the items";
    EXPECT_EQ(shown.events.back(), "Event_SaleItem_Ack");
}

TEST_F(BagShopRequestsTest, ACountTheBagHoldsAsADecimalGoesOutAsAWholeNumber) {
    // A bag record's count read as 1.0 went out as "1.0", which the server refuses.
    kqNetMsgBag::SaleItem_Req(Json::parse("[[5.0, 4001001.0, 1.0]]"));
    const Json& sent = lastBody()["SaleItemListInfo"][0];
    for (const Json& n : sent) EXPECT_TRUE(n.is_number_integer()) << sent.dump();
    // Json compares 5.0 and 5 as equal, so comparing with a parsed array would pass for decimals
    // too. The type check and the dumped text tell them apart.
    EXPECT_EQ(sent.dump(), "[5,4001001,1]");
}

TEST_F(BagShopRequestsTest, SaleEntriesThatAreNotItsNumbersAreLeftOut) {
    // Four entries drop out: one with two fields, one with a string id, one with count 0 and one
    // that is an object. The last entry is still sent.
    kqNetMsgBag::SaleItem_Req(Json::parse(R"([[5, 4001001], ["9", 4002002, 1], [7, 9000001, 0], {"a": 1}, [5, 4001001, 2]])"));
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastBody()["SaleItemListInfo"], Json::parse("[[5, 4001001, 2]]"));
    EXPECT_EQ(countLogs("left out a sale entry"), 4);
    kqNetMsgBag::SaleItem_Req(Json::array());
    // Unlike 5.0, 1.5 has no whole value, so its entry is dropped. With no entry left, as with the
    // empty array above, no request goes out and the count stays at 1.
    kqNetMsgBag::SaleItem_Req(Json::parse("[[1.5, 2, 3]]"));
    EXPECT_EQ(sentCount(), 1u);

    // The entry started with 10, so 11 is too many whether or not the sale of 2 has been taken
    // off. The client sends it and the refusal comes from the server.
    kqNetMsgBag::SaleItem_Req(Json::parse("[[5, 4001001, 11]]"));
    flush();
    flush();
    EXPECT_TRUE(refusedWith(1018)) << "more than the entry holds";
}

TEST_F(BagShopRequestsTest, StaminaItemListsItsPointsOnlyWhenStaminaGrew) {
    kqNetMsgBag::UseBagItem_Req(9, 4002002, 1);
    flush();
    ASSERT_EQ(shown.popups.size(), 1u);
    // Read this reference before the next flush(), which may add to the popups.
    const kqAwardGetList& first = shown.popups[0];
    EXPECT_NE(std::find(first.begin(), first.end(), kqAwardGetEntry{EAwardType_Junling, -1, {60}}), first.end());

    // The client already holds more stamina than the answer brings.
    (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 999999;
    kqNetMsgBag::UseBagItem_Req(9, 4002002, 1);
    flush();
    // A second popup may not open at all, as nothing needs listing. The empty list stands in then,
    // and the check for no stamina entry holds either way.
    const kqAwardGetList& second = shown.popups.size() > 1 ? shown.popups[1] : kqAwardGetList{};
    EXPECT_TRUE(std::none_of(second.begin(), second.end(), [](const kqAwardGetEntry& e) { return e.awardType == EAwardType_Junling; }));
    EXPECT_EQ(shown.events.back(), "Event_ItemUse_Ack");
}

TEST_F(BagShopRequestsTest, TwoUsesInFlightEachListTheirOwnItem) {
    // Sent before either answer: the stamina use and a use the server refuses.
    kqNetMsgBag::UseBagItem_Req(5, 4001001, 1);
    kqNetMsgBag::UseBagItem_Req(9, 4002002, 1);
    flush();
    EXPECT_TRUE(refusedWith(1001)) << "an experience item goes into a hero's level-up, not used from the bag";
    ASSERT_EQ(shown.popups.size(), 1u);
    const kqAwardGetList& popup = shown.popups[0];
    EXPECT_NE(std::find(popup.begin(), popup.end(), kqAwardGetEntry{EAwardType_Junling, -1, {60}}), popup.end());
}

TEST_F(BagShopRequestsTest, FragmentComposeFromTheStoveAndFromTheBag) {
    // Marks the next compose as asked from the stove. The answer then fires the stove's event
    // ahead of the bag's and clears the mark, so the second compose below fires the bag's event
    // alone.
    g_Self->kGodEquipHandler->setComposeReq(true);
    size_t first = shown.events.size();
    kqNetMsgBag::EquipFragCompose_Req(1001002);
    flush();
    EXPECT_EQ(names(first, {"Event_GodEquipFragCompose_Ack", "Event_EquipFragCompose_Ack"}),
              (std::vector<std::string>{"Event_GodEquipFragCompose_Ack", "Event_EquipFragCompose_Ack"}));
    EXPECT_FALSE(g_Self->kGodEquipHandler->composeReq());
    ASSERT_EQ(shown.popups.size(), 1u);
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{EAwardType_Item, 1001002, {1}}})) << "the item, not the gold spent";

    first = shown.events.size();
    kqNetMsgBag::EquipFragCompose_Req(1001002);
    flush();
    EXPECT_EQ(names(first, {"Event_GodEquipFragCompose_Ack", "Event_EquipFragCompose_Ack"}),
              std::vector<std::string>{"Event_EquipFragCompose_Ack"});
    // Each compose takes five fragments: 13 leaves 8, then 3, so the third is refused.
    kqNetMsgBag::EquipFragCompose_Req(1001002);
    flush();
    EXPECT_TRUE(refusedWith(1018)) << "three fragments left, of the five a white piece asks";
}

TEST_F(BagShopRequestsTest, ShopListBuyAndRefresh) {
    kqNetMsgShop::GetShopItems_Req(1);
    flush();
    ASSERT_NE(g_Self->kShopHandler->getShopData(1), nullptr);
    EXPECT_EQ(game()["ShopInfo"]["ShopItemList"].size(), 2u);
    EXPECT_EQ(shown.events.back(), "Event_UpdateShopList");

    struct Case {
        const char* name;
        int index, templateId;
        Json heroList;
        int refusal;
        size_t reveals;
        size_t popups;  // a hero is revealed, not listed
    };
    // The rows run in order against one server state: the second is refused because the first
    // bought the goods. The reveals column is a running total, so it stays 1 after the hero, while
    // popups counts only what its own row adds.
    const Case cases[] = {
        {"an item", 1, 4001001, Json::array(), 0, 0, 1},
        {"the same goods again", 1, 4001001, Json::array(), 1003, 0, 0},
        {"a hero", 2, 1005, Json::parse(R"([{"TemplateId": 1005, "Star": 1}])"), 0, 1, 0},
        {"goods not sold", 3, 4001001, Json::array(), 1003, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect 1003. Without clearing, the bubble of the second row could satisfy the
        // last.
        g_Bubble->clearLastBubbleText();
        const size_t popups = shown.popups.size();
        const size_t first = shown.events.size();
        g_Self->kShopHandler->setHeroList(c.heroList);
        kqNetMsgShop::BuyShopItem_Req(1, c.index, c.templateId);
        flush();
        EXPECT_EQ(shown.reveals.size(), c.reveals);
        EXPECT_EQ(shown.popups.size(), popups + c.popups);
        if (c.refusal) {
            EXPECT_TRUE(refusedWith(c.refusal));
        } else {
            ASSERT_FALSE(eventsSince(first).empty());
            EXPECT_EQ(eventsSince(first)[0], "Event_ShopItemBuySuccess") << "before the popup is asked for";

        }
    }

    kqNetMsgShop::RefreshShopItems_Req(1);
    flush();
    // The hero cost 300 diamonds and the refresh 20, which leaves 680. The item's price of 1000
    // did not come out of the diamonds.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 1000 - 300 - 20) << "from WealthInfo";
    // The first goods were bought above, so being on sale again shows that the refresh renewed the
    // list.
    EXPECT_EQ(game()["ShopInfo"]["ShopItemList"][0]["SaleState"], EShopItemState::EShopItemState_Sale);
}

TEST_F(BagShopRequestsTest, TenDrawsUpdateTheBagBeforeTheResultView) {
    // Ten advanced draws cost 280 x 10 x 0.85 diamonds.
    serverGame()["BaseInfo"]["Wealth"]["MoneyDiamond"] = 2480;
    const size_t first = shown.events.size();
    kqNetMsgShop::BarGame_Req(EBarGameType::Advance, EBarGameTimeType::TenTime);
    flush();
    EXPECT_EQ(names(first, {"Event_Update_Bag", "Event_BarGameAck"}),
              (std::vector<std::string>{"Event_Update_Bag", "Event_Update_Bag", "Event_BarGameAck"}));
    const kqPubHandler::Draw& draw = g_Self->kPubHandler->lastDraw();
    EXPECT_EQ(draw.drawn, 10);
    ASSERT_EQ(draw.awards.size(), 10u);
    EXPECT_GT(draw.awards[0].awardType, 0);
    EXPECT_GT(draw.awards[0].awardId, 0);
    EXPECT_TRUE(shown.popups.empty()) << "the tavern shows its own result";
    // 1005 is in the draw pool but not in the starting hero list, which holds only 1001.
    EXPECT_TRUE(g_Self->isNewHero(1005));
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 100);

    kqNetMsgShop::BarGame_Req(EBarGameType::Advance, EBarGameTimeType::TenTime);
    flush();
    EXPECT_TRUE(refusedWith(1005));
    EXPECT_EQ(g_Self->kPubHandler->lastDraw().drawn, 10) << "the last draw's result stays";
}

TEST_F(BagShopRequestsTest, GoldTouchStaminaIsListedForItsOwnExchangeOnly) {
    // A stamina exchange and a food exchange in flight together, answered in turn.
    kqNetMsgShop::GoldTouch_Req(EGoldTouchType::Junling);
    kqNetMsgShop::GoldTouch_Req(EGoldTouchType::Food);
    flush();
    ASSERT_EQ(shown.popups.size(), 2u);
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{EAwardType_Junling, -1, {100}}}));
    EXPECT_EQ(shown.popups[1], (kqAwardGetList{{EAwardType_Food, -1, {20000}}})) << "the common configuration's gain";
    EXPECT_EQ(shown.crits, (std::vector<double>{1, 1}));
    EXPECT_EQ(game()["BaseInfo"]["GoldTouch"]["TodayFoodCount"], 1);
    EXPECT_EQ(shown.events.back(), "Event_GoldTouch_Ack");

    kqNetMsgShop::GoldTouch_Req(9);
    flush();
    EXPECT_TRUE(refusedWith(1003));
}

}  // namespace
