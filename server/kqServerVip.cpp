// The stand-in's VIP gifts and payments, from the fixture's "Vip": a VIP level's gift pack is
// bought once; a purchase order is answered only when its Sign is the digest of the goods id,
// the goods type and the session's login ticket; and the confirmation after a payment notice
// credits the payments the channel reported ("PendingPayments": {Diamond, Price}), raising
// the VIP level by the total paid ("VipLevels": the total each level needs).
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

bool signHolds(const Json& fixture, const Json& msg) {
    if (!msg.is_object() || !msg.contains("GoodsId") || !msg.contains("GoodsType")) return false;
    const auto sign = msg.find("Sign");
    if (sign == msg.end() || !sign->is_string()) return false;
    const std::string expected =
        md5HexUpper(ticketNumber(msg["GoodsId"]) + ticketNumber(msg["GoodsType"]) + loginTicket(fixture));
    return sameBytes(sign->get<std::string>(), expected);
}

}  // namespace

std::optional<FeatureAnswer> answerVipRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    Json& vip = fixture["Vip"];
    // Every member of the part made before any reference into it is held.
    for (const char* key : {"VipInfo", "VipGifts"}) part(vip, key);
    listPart(vip, "PendingPayments");
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::CreateOrder_Req:
            if (!signHolds(fixture, msg)) return bad;
            return std::nullopt;
        case MSG_ID::VipGift_Req: {
            const std::optional<long long> level = intField(msg, "VipLevel");
            Json& info = part(vip, "VipInfo");
            Json& base = part(info, "VipBaseInfo");
            Json& gifts = part(vip, "VipGifts");
            const std::string key = level ? std::to_string(*level) : "";
            if (!level || !gifts.contains(key) || !gifts[key].is_object()) return bad;
            if (intField(base, "VipLevel").value_or(0) < *level) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            Json& bought = listPart(part(info, "VipGiftListInfo"), "VipGiftList");
            if (entryWith(bought, "VipLevel", *level)) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            if (!spend(game, "MoneyDiamond", intField(gifts[key], "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            bought.push_back(Json{{"VipLevel", *level}});
            grantAwards(game, gifts[key]["AwardList"], change);
            putGains(a, game, change);
            a.retData["VipBaseInfo"] = info["VipBaseInfo"];
            a.retData["VipGiftListInfo"] = info["VipGiftListInfo"];
            return a;
        }
        case MSG_ID::PaySuccess_Req: {
            Json& info = part(vip, "VipInfo");
            Json& base = part(info, "VipBaseInfo");
            long long total = intField(base, "BuyTotalValue").value_or(0);
            Json& pending = listPart(vip, "PendingPayments");
            for (const Json& payment : pending) {
                earn(game, "MoneyDiamond", intField(payment, "Diamond").value_or(0));
                total += intField(payment, "Price").value_or(0);
            }
            if (!pending.empty()) part(fixture["Welfare"], "FirstRecharge")["Paid"] = true;
            pending = Json::array();
            long long level = 0;
            const Json& levels = vip.value("VipLevels", Json::array());
            for (size_t i = 0; i < levels.size(); ++i)
                if (levels[i].is_number_integer() && levels[i].get<long long>() <= total) level = static_cast<long long>(i);
            base["BuyTotalValue"] = total;
            base["VipLevel"] = level;
            game["BaseInfo"]["VipLevel"] = level;
            wealthOf(game);
            a.retData["BaseInfo"] = game["BaseInfo"];
            a.retData["VipInfo"] = info;
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
