// The stand-in's timed activities, from the fixture's "Activities": the seven-day
// activity's lines (half-price packs, level, recharge, campaign stars, tower), its two ranks,
// the common activities (fund, all-player award, limited-time hero, diamond consumption,
// serial days, single purchase, limited packs, item exchange), invites and the VIP cards'
// daily awards. A line is taken once (State 1), and only when reached.
#include <random>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

struct Line {
    int request;
    const char* record;  // "OpenServ" or "Common"
    const char* part;
    const char* list;
    const char* key;     // the line's key in the request and in the list
    const char* field;   // the request member, when it differs from key
};
constexpr Line kLines[] = {
    {MSG_ID::OpenServBuyPacks_Req, "OpenServ", "OSDiscountPacksInfo", "OSDiscountPacksList", "Day", nullptr},
    {MSG_ID::OpenServLevelAward_Req, "OpenServ", "OSLevelAwardInfo", "OSLevelAwardList", "Level", nullptr},
    {MSG_ID::OpenServRechargeAward_Req, "OpenServ", "OSRechargeInfo", "OSRechargeList", "Diamond", nullptr},
    {MSG_ID::OpenServStarAward_Req, "OpenServ", "OSStarAwardInfo", "OSStarAwardList", "Star", nullptr},
    {MSG_ID::OpenServPataAward_Req, "OpenServ", "OSPataAwardInfo", "OSPataAwardList", "Level", nullptr},
    {MSG_ID::GetAllPlayerAward_Req, "Common", "AllPlayerAwardInfo", "AllPlayerAwardList", "Count", nullptr},
    {MSG_ID::ConsumeDiamondAward_Req, "Common", "ConsumeDiamondInfo", "ConsumeList", "Consume", nullptr},
    {MSG_ID::SerialDaysAward_Req, "Common", "SerialDaysAwardInfo", "SerialDaysList", "Day", nullptr},
    {MSG_ID::SingleBuyAward_Req, "Common", "SingleBuyAwardInfo", "SingleBuyList", "Money", nullptr},
    {MSG_ID::LimitTimeHeroScoreAward_Req, "Common", "LimitTimeHeroInfo", "ScoreList", "NeedScore", "Socre"},
    {MSG_ID::LimitTimePacksBuy_Req, "Common", "LimitTimePacksInfo", "LimitTimePacksList", "GoodsId", nullptr},
    {MSG_ID::ExchangeItem_Req, "Common", "ExchangeItemInfo", "ExchangeList", "Num", nullptr},
};

// Whether the player has reached the line: what the player did against what the line asks.
bool reached(Json& fixture, Json& game, const Line& line, const Json& entry, const Json& part) {
    Json& acts = fixture["Activities"];
    const long long value = intField(entry, line.key).value_or(0);
    switch (line.request) {
        case MSG_ID::OpenServLevelAward_Req: return intField(game["BaseInfo"], "Level").value_or(0) >= value;
        case MSG_ID::OpenServRechargeAward_Req: return intField(acts, "Recharged").value_or(0) >= value;
        case MSG_ID::OpenServStarAward_Req: return intField(acts, "Stars").value_or(0) >= value;
        case MSG_ID::OpenServPataAward_Req: return intField(acts, "PataLevel").value_or(0) >= value;
        case MSG_ID::GetAllPlayerAward_Req: return intField(part, "BuyCount").value_or(0) >= value;
        case MSG_ID::ConsumeDiamondAward_Req: return intField(part, "Consumed").value_or(0) >= value;
        case MSG_ID::SerialDaysAward_Req: return intField(part, "Days").value_or(0) >= value;
        case MSG_ID::SingleBuyAward_Req: return intField(acts, "Recharged").value_or(0) >= value;
        case MSG_ID::LimitTimeHeroScoreAward_Req: return intField(part, "LimitTimeHeroScore").value_or(0) >= value;
        default: return true;
    }
}

// The price of a line that is bought: diamonds, or the exchange's items.
int pay(Json& game, const Line& line, const Json& entry, DataChange& change, const Json& part) {
    if (line.request == MSG_ID::ExchangeItem_Req) {
        const Json& item = part.contains("ExchangeItem") ? part["ExchangeItem"] : Json();
        const std::optional<long long> templateId = intField(item, "AwardId");
        Json* held = templateId ? bagItemOfTemplate(game, *templateId) : nullptr;
        const long long need = intField(entry, "NeedCount").value_or(0);
        if (!held || !takeFromBag(game, intField(*held, "ItemId").value_or(0), need, change))
            return EErrorCode_MaterialNotEnough;
        return 0;
    }
    if (!spend(game, "MoneyDiamond", intField(entry, "NeedDiamond").value_or(0))) return EErrorCode_DiamondNotEnough;
    return 0;
}

// Lines that can be taken more than once count up to their MaxCount; the others are taken once.
bool takeLine(Json& entry) {
    if (entry.contains("MaxCount")) {
        const long long bought = intField(entry, "BuyCount").value_or(0);
        if (bought >= intField(entry, "MaxCount").value_or(0)) return false;
        entry["BuyCount"] = bought + 1;
        if (bought + 1 >= intField(entry, "MaxCount").value_or(0)) entry["State"] = 1;
        return true;
    }
    if (intField(entry, "State").value_or(0) == 1) return false;
    entry["State"] = 1;
    return true;
}

}  // namespace

std::optional<FeatureAnswer> answerActivityRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto taken = FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& game = fixture["EnterGame"];
    Json& acts = fixture["Activities"];
    Json& vip = fixture["Vip"];
    DataChange change;
    FeatureAnswer a;
    for (const Line& line : kLines) {
        if (line.request != msgId) continue;
        const std::optional<long long> key = intField(msg, line.field ? line.field : line.key);
        Json& partRecord = part(part(acts, line.record), line.part);
        Json* entry = key ? entryWith(listPart(partRecord, line.list), line.key, *key) : nullptr;
        if (!entry) return bad;
        if (!reached(fixture, game, line, *entry, partRecord)) return taken;
        if (intField(*entry, "State").value_or(0) == 1) return taken;
        if (int refused = pay(game, line, *entry, change, partRecord)) return FeatureAnswer::refuse(refused);
        if (!takeLine(*entry)) return taken;
        grantAwards(game, (*entry)["AwardList"], change);
        if (msgId == MSG_ID::LimitTimeHeroScoreAward_Req)
            a.retData["LimitTimeHeroScore"] = partRecord.value("LimitTimeHeroScore", Json(0));
        else
            a.retData[line.part] = partRecord;
        putGains(a, game, change);
        return a;
    }
    Json& common = part(acts, "Common");
    switch (msgId) {
        case MSG_ID::OpenServActiveData_Req:
            a.retData = part(acts, "OpenServ");
            return a;
        case MSG_ID::OpenServiceLevelRank_Req:
            a.retData = part(acts, "LevelRank");
            return a;
        case MSG_ID::OpenServiceFightRank_Req:
            a.retData = part(acts, "FightRank");
            return a;
        case MSG_ID::CommonActivityInfo_Req:
            a.retData = common;
            return a;
        case MSG_ID::OpenServFundBuy_Req: {
            part(common, "AllPlayerAwardInfo");
            Json& fund = part(common, "OSFundInfo");
            if (intField(fund, "IsBuy").value_or(0) == 1) return taken;
            if (!spend(game, "MoneyDiamond", intField(fund, "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            fund["IsBuy"] = 1;
            Json& all = part(common, "AllPlayerAwardInfo");
            all["BuyCount"] = intField(all, "BuyCount").value_or(0) + 1;
            a.retData["OSFundInfo"] = fund;
            a.retData["AllPlayerAwardInfo"] = all;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::OpenServFundAward_Req: {
            const std::optional<long long> level = intField(msg, "Level");
            Json& fund = part(common, "OSFundInfo");
            Json* line = level ? entryWith(listPart(fund, "OSFundAwardList"), "Level", *level) : nullptr;
            if (!line) return bad;
            if (intField(fund, "IsBuy").value_or(0) != 1 || intField(game["BaseInfo"], "Level").value_or(0) < *level ||
                intField(*line, "State").value_or(0) == 1)
                return taken;
            (*line)["State"] = 1;
            earn(game, "MoneyDiamond", intField(*line, "Diamond").value_or(0));
            a.retData["OSFundInfo"] = fund;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::LimitTimeHeroRand_Req: {
            Json& hero = part(common, "LimitTimeHeroInfo");
            const bool free = intField(hero, "FreeLeftTm").value_or(1) == 0 && !hero.value("FreeUsed", false);
            if (!free && !spend(game, "MoneyDiamond", intField(hero, "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            if (free) hero["FreeUsed"] = true;
            const Json& pool = hero["Pool"];
            if (pool.is_array() && !pool.empty()) {
                static std::mt19937 g(std::random_device{}());
                grantAwards(game, Json::array({pool[g() % pool.size()]}), change);
            }
            hero["LimitTimeHeroScore"] = intField(hero, "LimitTimeHeroScore").value_or(0) + 10;
            a.retData["LimitTimeHeroInfo"] = hero;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::InviteData_Req:
            a.retData = part(acts, "InviteData");
            return a;
        case MSG_ID::InviteCode_Req: {
            const auto it = msg.is_object() ? msg.find("InviteCode") : msg.end();
            if (!msg.is_object() || it == msg.end() || !it->is_string() || !part(acts, "InviteCodes").contains(it->get<std::string>()))
                return bad;
            Json& invite = part(acts, "InviteData");
            if (intField(invite, "BeInvited").value_or(0) == 1) return taken;
            invite["BeInvited"] = 1;
            a.retData = invite;
            return a;
        }
        case MSG_ID::BeInvitedCodeAward_Req: {
            Json& invite = part(acts, "InviteData");
            if (intField(invite, "BeInvited").value_or(0) != 1 || invite.value("BeInvitedTaken", false)) return taken;
            invite["BeInvitedTaken"] = true;
            grantAwards(game, invite["BeInvitedAward"], change);
            a.retData["InviteData"] = invite;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::InviteCodeAward_Req: {
            const std::optional<long long> count = intField(msg, "Count");
            Json& invite = part(acts, "InviteData");
            Json* line = count ? entryWith(listPart(invite, "InviteAwardList"), "Count", *count) : nullptr;
            if (!line) return bad;
            if (intField(invite, "InvitedCount").value_or(0) < *count || intField(*line, "State").value_or(0) == 1) return taken;
            (*line)["State"] = 1;
            grantAwards(game, (*line)["AwardList"], change);
            bool left = false;
            for (const Json& l : invite["InviteAwardList"]) left = left || intField(l, "State").value_or(0) == 0;
            invite["AwardState"] = left ? 1 : 0;
            a.retData["InviteData"] = invite;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::VipCardDailyGian_Req:
        case MSG_ID::TwoCardDailyGian_Req: {
            Json& vipInfo = part(vip, "VipInfo");
            const std::optional<long long> type = intField(msg, "GoodsType");
            const char* card = msgId == MSG_ID::TwoCardDailyGian_Req ? "TwoCardAwardInfo"
                               : type == 1                           ? "MonthCardInfo"
                               : type == 3                           ? "ForeverCardInfo"
                                                                     : nullptr;
            if (!card) return bad;
            Json& c = part(vipInfo, card);
            // DailyAward 1: today's award is waiting.
            if (intField(c, "DailyAward").value_or(0) != 1) return taken;
            c["DailyAward"] = 2;
            grantAwards(game, vip.value("CardAward", Json()), change);
            a.retData["VipInfo"] = vipInfo;
            putGains(a, game, change);
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
