// The stand-in's purchase orders: records for the VIP shop's goods, store receipts once each.
#include <gtest/gtest.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerFeatures.hpp"

namespace {

using kqserver::Json;

// Sends purchase orders straight to the order handler, without a player state or a session. Each
// call starts from an empty game object, so nothing carries over between orders through it. The
// extra text is either passed through to the record or, for a store product, holds the receipt.
std::optional<kqserver::FeatureAnswer> order(const Json& goodsId, const std::string& extra) {
    Json game = Json::object();
    Json m = {{"GoodsId", goodsId}, {"GoodsType", 2}, {"Sign", "S"}, {"ExtraStr", extra}};
    return kqserver::answerOrderRequest(game, MSG_ID::CreateOrder_Req, m);
}

TEST(ServerOrders, AVipShopGoodsGetsAWholeOrderRecord) {
    auto a = order(648, "qq;open");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->error, 0);
    const Json& r = a->retData;
    EXPECT_TRUE(r["OrderId"].is_string() && !r["OrderId"].get<std::string>().empty());
    EXPECT_EQ(r["GoodsId"], 648);
    EXPECT_TRUE(r["Price"].is_number());
    EXPECT_TRUE(r["CallBackStr"].is_string());
    EXPECT_EQ(r["ExtraStr"], "qq;open");
    auto b = order(648, "");
    ASSERT_TRUE(b);
    // The same goods ordered again must get an order id of their own.
    EXPECT_NE(b->retData["OrderId"], r["OrderId"]);
}

TEST(ServerOrders, OtherGoodsAndBadBodiesAreRefused) {
    for (const Json& id : {Json(7), Json("648"), Json(), Json(648.5)}) {
        auto a = order(id, "");
        ASSERT_TRUE(a) << id.dump();
        EXPECT_EQ(a->error, EErrorCode_InvalidRequest) << id.dump();
    }
    Json game = Json::object();
    // A message that is no order gets an empty optional, which differs from a refusal.
    EXPECT_FALSE(kqserver::answerOrderRequest(game, MSG_ID::GetShopItems_Req, Json::object()));
}

TEST(ServerOrders, AStoreReceiptBuysItsOwnProductOnce) {
    // Issued for the 60-diamond pack, not for the month card.
    EXPECT_EQ(order(9999, "kqstore-0002-41d7")->error, EErrorCode_InvalidRequest);
    // The refused try above did not use up the receipt.
    EXPECT_EQ(order(6, "kqstore-0002-41d7")->error, 0);
    // The game object is new here too, so the spent receipt is remembered outside it. Another test
    // in the same process can't use this receipt again.
    EXPECT_EQ(order(6, "kqstore-0002-41d7")->error, EErrorCode_InvalidRequest);
    // A receipt the store never issued.
    EXPECT_EQ(order(6, "kqstore-9999-0000")->error, EErrorCode_InvalidRequest);
}

}  // namespace
