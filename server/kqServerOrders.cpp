// The stand-in's purchase orders: an order record for a goods id of the VIP shop (the goods and
// their prices are the game's, config/vipShop.json), under an order id of its own. An order
// carrying a store receipt (iOS) is taken once per receipt, and only for the product the
// stand-in store issued the receipt for.
#include <mutex>
#include <set>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "protocol/kqStandInSdkUsers.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {
// The store's product of each goods of the VIP shop.
struct Goods {
    long long goodsId;
    std::string_view productId;
};
constexpr Goods kGoods[] = {{9999, "dravlin30030"}, {9998, "dravlin30031"}, {648, "dravlin10648"}, {328, "dravlin10328"},
                            {198, "dravlin10198"},  {68, "dravlin10068"},   {30, "dravlin10030"},  {6, "dravlin10006"}};

std::mutex g_ordersMu;
std::set<std::string> g_usedReceipts;
long long g_nextOrder = 1;

const Goods* goodsOf(long long id) {
    for (const Goods& g : kGoods)
        if (g.goodsId == id) return &g;
    return nullptr;
}

bool issuedFor(const std::string& receipt, std::string_view productId) {
    for (const kqStandInSdkUsers::StoreReceipt& r : kqStandInSdkUsers::kStoreReceipts)
        if (r.receipt == receipt) return r.productId == productId;
    return false;
}
}  // namespace

const Json* vipShopGoods(long long goodsId) {
    static const Json table = kqParseJson(readSourceFile("config/vipShop.json")).value_or(Json::object());
    const auto list = table.is_object() ? table.find("goodsList") : table.end();
    if (!table.is_object() || list == table.end() || !list->is_array()) return nullptr;
    for (const Json& g : *list)
        if (g.is_object() && intField(g, "goodsId") == goodsId) return &g;
    return nullptr;
}

std::optional<FeatureAnswer> answerOrderRequest(Json&, int msgId, const Json& msg) {
    if (msgId != MSG_ID::CreateOrder_Req) return std::nullopt;
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const std::optional<long long> id = intField(msg, "GoodsId");
    const Goods* goods = id ? goodsOf(*id) : nullptr;
    const Json* sold = id ? vipShopGoods(*id) : nullptr;
    if (!goods || !sold || !intField(msg, "GoodsType")) return bad;
    const auto extraIt = msg.find("ExtraStr");
    const std::string extra = extraIt != msg.end() && extraIt->is_string() ? extraIt->get<std::string>() : std::string();
    std::lock_guard lock(g_ordersMu);
    if (extra.starts_with(kqStandInSdkUsers::kReceiptPrefix)) {
        if (!issuedFor(extra, goods->productId) || !g_usedReceipts.insert(extra).second) return bad;
    }
    FeatureAnswer a;
    // Unguessable and unique across runs: a role keeps its orders waiting for the publisher's
    // payment across a restart, and a paid form must never pay an order made after it.
    const std::string orderId = "SO" + std::to_string(g_nextOrder++) + "-" + hex(randomBytes(8));
    a.retData["OrderId"] = orderId;
    a.retData["GoodsId"] = goods->goodsId;
    a.retData["Price"] = intField(*sold, "price").value_or(0);
    a.retData["CallBackStr"] = "standin:" + orderId;
    a.retData["ExtraStr"] = extra;
    return a;
}

}  // namespace kqserver
