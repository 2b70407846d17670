// The stand-in's VIP gifts and payments. The levels, their growth, gifts and prices are the
// game's own VIP table (config/vip.csv) and the recharge goods its VIP shop (config/vipShop.json);
// the fixture's "Vip" keeps what the player did: the VIP record (VipBaseInfo with the growth
// paid so far, BuyTotalValue), the levels whose gift was bought (VipGiftList entries) and the
// payments made and not yet confirmed ("PendingPayments": {Diamond, Price}).
//
// A purchase order is answered only when its Sign is the digest of the goods id, the goods type
// and the session's login ticket. An order the stand-in takes is paid at once, as the store or
// the channel would pay it: the goods' diamonds with its first-purchase bonus the first time
// (each goods once), its common bonus after, and the answer lists the payment notice. On the
// publisher's channel the order waits instead ("PublisherOrders", by order id) until the
// publisher's payment service is posted its signed form (payPublisherOrder), which pays it
// once. The confirmation that follows (PaySuccess_Req) credits the pending payments and sets
// the VIP level from the growth paid.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "protocol/kqStandInSdkUsers.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

// The token type of the publisher's own channel, whose payments its payment service makes.
constexpr long long kPublisherTokenType = 100000;
// The orders a role keeps waiting for the publisher's payment, paid or not; the oldest go first.
constexpr size_t kMaxPublisherOrders = 64;
// Gift states of the VIP gift list.
constexpr int kGiftLocked = 0, kGiftOnSale = 1, kGiftBought = 2;
constexpr long long kMaxVipLevel = 15;

struct VipLevelRow {
    long long growth = 0;
    long long initPrice = 0, price = 0;
    Json awards = Json::array();
};

const std::map<long long, VipLevelRow>& vipLevels() {
    static const std::map<long long, VipLevelRow> rows = [] {
        std::map<long long, VipLevelRow> r;
        forEachCsvRow(readSourceFile("config/vip.csv"), [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
            std::map<std::string, std::string> byName;
            for (size_t i = 0; i < names.size() && i < cells.size(); ++i) byName[names[i]] = cells[i];
            if (byName["vipLevel"].empty()) return;
            VipLevelRow row;
            auto num = [&](const char* key) { return std::stoll(byName[key].empty() ? "0" : byName[key]); };
            row.growth = num("growthValue");
            row.initPrice = num("vipGiftInitDiamond");
            row.price = num("vipGiftDiamond");
            row.awards = awardsOfText(byName["vipGift"]);
            r[num("vipLevel")] = std::move(row);
        });
        return r;
    }();
    return rows;
}

// The VIP level a growth reaches.
long long levelOfGrowth(long long growth) {
    long long level = 0;
    for (const auto& [l, row] : vipLevels())
        if (row.growth <= growth) level = std::max(level, l);
    return level;
}

bool signHolds(const Json& fixture, const Json& msg) {
    if (!msg.is_object() || !msg.contains("GoodsId") || !msg.contains("GoodsType")) return false;
    const auto sign = msg.find("Sign");
    if (sign == msg.end() || !sign->is_string()) return false;
    const std::string expected =
        md5HexUpper(ticketNumber(msg["GoodsId"]) + ticketNumber(msg["GoodsType"]) + loginTicket(fixture));
    return sameBytes(sign->get<std::string>(), expected);
}

// A goods paid: its diamonds, with the first-purchase bonus the first time the goods is paid,
// wait for the confirmation.
void creditPayment(Json& vip, long long goodsId, const Json& goods) {
    Json& paid = part(vip, "PaidGoods");
    const std::string key = std::to_string(goodsId);
    const bool first = !paid.contains(key);
    paid[key] = numberIn(paid, key.c_str()) + 1;
    listPart(vip, "PendingPayments")
        .push_back({{"Diamond", numberIn(goods, "diamond") + numberIn(goods, first ? "firstGive" : "commonGive")},
                    {"Price", numberIn(goods, "price")}});
}

bool onPublisherChannel(const Json& fixture) {
    const auto session = fixture.find("Session");
    return session != fixture.end() && session->is_object() &&
           intField(*session, "TokenType").value_or(0) == kPublisherTokenType;
}

std::string formValue(const std::map<std::string, std::string>& form, const char* name) {
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

}  // namespace

PublisherPayment payPublisherOrder(Json& fixture, const std::map<std::string, std::string>& form) {
    Json& vip = part(fixture, "Vip");
    Json& orders = part(vip, "PublisherOrders");
    const auto order = orders.find(formValue(form, "orderid"));
    if (order == orders.end() || !order->is_object())
        return {PublisherPayment::kUnknownOrder, "Đơn hàng không tồn tại"};
    if (order->value("Paid", false)) return {PublisherPayment::kPaidAlready, "Đơn hàng đã được thanh toán"};
    const std::string price = std::to_string(intField(*order, "Price").value_or(-1));
    if (formValue(form, "amount") != price || formValue(form, "totalfee") != price ||
        formValue(form, "ext1") != order->value("CallBackStr", std::string()))
        return {PublisherPayment::kMismatch, "Số tiền hoặc mã đơn hàng không khớp"};
    const std::optional<long long> goodsId = intField(*order, "GoodsId");
    const Json* goods = goodsId ? vipShopGoods(*goodsId) : nullptr;
    if (!goods) return {PublisherPayment::kUnknownOrder, "Đơn hàng không tồn tại"};
    (*order)["Paid"] = true;
    creditPayment(vip, *goodsId, *goods);
    return {PublisherPayment::kPaid, ""};
}

// The VIP record as the role holds it: its level is the role's own (the one the city and the role
// window show), and the growth paid is at least what that level takes, so no window shows the
// role another level or a bar short of the level it stands at.
Json& vipRecordOf(Json& fixture) {
    // Read, not made: a role's record of another shape stays as it is for its own answers to meet.
    const Json role = fixture.value("EnterGame", Json::object());
    const Json roleBase = role.is_object() ? role.value("BaseInfo", Json::object()) : Json::object();
    const long long level = roleBase.is_object() ? intField(roleBase, "VipLevel").value_or(0) : 0;
    Json& base = part(part(part(fixture, "Vip"), "VipInfo"), "VipBaseInfo");
    const auto row = vipLevels().find(level);
    const long long reached = row == vipLevels().end() ? 0 : row->second.growth;
    base["VipLevel"] = level;
    base["BuyTotalValue"] = std::max(reached, intField(base, "BuyTotalValue").value_or(0));
    return base;
}

Json vipInfoOf(Json& fixture) {
    vipRecordOf(fixture);
    Json& vip = part(fixture, "Vip");
    Json info = part(vip, "VipInfo");
    Json& base = part(info, "VipBaseInfo");
    const long long level = intField(base, "VipLevel").value_or(0);
    const long long growth = intField(base, "BuyTotalValue").value_or(0);
    const auto& levels = vipLevels();
    const auto next = levels.find(std::min(level + 1, kMaxVipLevel));
    base["CurVipTotalValue"] = growth;
    base["NextVipTotalValue"] = next == levels.end() ? growth : next->second.growth;
    Json bought = part(part(vip, "VipInfo"), "VipGiftListInfo").value("VipGiftList", Json::array());
    Json gifts = Json::array();
    for (const auto& [l, row] : levels) {
        if (l < 1) continue;
        Json gift = {{"VipLevel", l}, {"AwardItemList", row.awards}, {"InitPrice", row.initPrice}, {"Price", row.price}};
        gift["State"] = entryWith(bought, "VipLevel", l) ? kGiftBought : l <= level ? kGiftOnSale : kGiftLocked;
        gifts.push_back(std::move(gift));
    }
    info["VipGiftListInfo"] = {{"VipGiftList", std::move(gifts)}};
    // The first-recharge gift: 0 before the first payment, 1 paid and waiting, 2 taken.
    const Json first = part(part(fixture, "Welfare"), "FirstRecharge");
    info["VipBuyRecord"] = {{"FirstBuyState", first.value("Taken", false) ? 2 : first.value("Paid", false) ? 1 : 0}};
    return info;
}

std::optional<FeatureAnswer> answerVipRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    Json& vip = fixture["Vip"];
    // Every member of the part made before any reference into it is held.
    for (const char* key : {"VipInfo", "PaidGoods", "PublisherOrders"}) part(vip, key);
    listPart(vip, "PendingPayments");
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::CreateOrder_Req: {
            if (!signHolds(fixture, msg)) return bad;
            std::optional<FeatureAnswer> order = answerOrderRequest(game, msgId, msg);
            if (!order || order->error) return order;
            const std::optional<long long> id = intField(msg, "GoodsId");
            const Json* goods = id ? vipShopGoods(*id) : nullptr;
            if (!goods) return order;
            if (onPublisherChannel(fixture)) {
                Json& waiting = part(vip, "PublisherOrders");
                const Json& made = order->retData;
                waiting[made["OrderId"].get<std::string>()] = {
                    {"GoodsId", *id}, {"Price", made["Price"]}, {"CallBackStr", made["CallBackStr"]}, {"Paid", false}};
                while (waiting.size() > kMaxPublisherOrders) waiting.erase(waiting.begin());
                return order;
            }
            creditPayment(vip, *id, *goods);
            order->notices.push_back(kPayNotice);
            return order;
        }
        case MSG_ID::VipGift_Req: {
            const std::optional<long long> level = intField(msg, "VipLevel");
            Json& base = vipRecordOf(fixture);
            Json& info = part(vip, "VipInfo");
            const auto row = level ? vipLevels().find(*level) : vipLevels().end();
            if (!level || *level < 1 || row == vipLevels().end()) return bad;
            if (intField(base, "VipLevel").value_or(0) < *level) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            Json& bought = listPart(part(info, "VipGiftListInfo"), "VipGiftList");
            if (entryWith(bought, "VipLevel", *level)) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            if (!spend(game, "MoneyDiamond", row->second.price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            bought.push_back(Json{{"VipLevel", *level}});
            grantAwards(game, row->second.awards, change);
            putGains(a, game, change);
            const Json shown = vipInfoOf(fixture);
            a.retData["VipBaseInfo"] = shown["VipBaseInfo"];
            a.retData["VipGiftListInfo"] = shown["VipGiftListInfo"];
            return a;
        }
        case MSG_ID::PaySuccess_Req: {
            Json& base = vipRecordOf(fixture);
            long long total = intField(base, "BuyTotalValue").value_or(0);
            Json& pending = listPart(vip, "PendingPayments");
            for (const Json& payment : pending) {
                earn(game, "MoneyDiamond", intField(payment, "Diamond").value_or(0));
                total += intField(payment, "Price").value_or(0);
            }
            if (!pending.empty()) part(fixture["Welfare"], "FirstRecharge")["Paid"] = true;
            pending = Json::array();
            const long long level = std::max(levelOfGrowth(total), intField(base, "VipLevel").value_or(0));
            base["BuyTotalValue"] = total;
            base["VipLevel"] = level;
            game["BaseInfo"]["VipLevel"] = level;
            wealthOf(game);
            a.retData["BaseInfo"] = game["BaseInfo"];
            a.retData["VipInfo"] = vipInfoOf(fixture);
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
