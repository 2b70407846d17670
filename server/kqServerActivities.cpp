// The stand-in's timed activities, from the fixture's "Activities": the seven-day
// activity's lines (half-price packs sold up to the new server's day, level, recharge, campaign
// stars, tower), its two ranks,
// the common activities (fund, all-player award, limited-time hero, lucky cat, diamond
// consumption, serial days, single purchase, limited packs, item exchange, hero reset, notices
// and double drops), invites and the VIP cards' daily awards. A line is taken once (State 1),
// and only when reached.
//
// The common activities are kept in the form the client reads, besides a few members only the
// stand-in reads (the draw pool, the free draw's interval and its next moment, the cat's wins
// and spins left), which no answer carries. Their periods are written at each answer about the
// stand-in's clock: shown from a day ago to a week ahead, running from a day ago to six days
// ahead.
#include <algorithm>
#include <string>
#include <string_view>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

// ---- the seven-day activity -------------------------------------------------------------------

// A line of the seven-day record, named in its request by its key.
struct Line {
    int request;
    const char* part;
    const char* list;
    const char* key;
};
constexpr Line kLines[] = {
    {MSG_ID::OpenServBuyPacks_Req, "OSDiscountPacksInfo", "OSDiscountPacksList", "Day"},
    {MSG_ID::OpenServLevelAward_Req, "OSLevelAwardInfo", "OSLevelAwardList", "Level"},
    {MSG_ID::OpenServRechargeAward_Req, "OSRechargeInfo", "OSRechargeList", "Diamond"},
    {MSG_ID::OpenServStarAward_Req, "OSStarAwardInfo", "OSStarAwardList", "Star"},
    {MSG_ID::OpenServPataAward_Req, "OSPataAwardInfo", "OSPataAwardList", "Level"},
};

// What the player did towards a line: the role level, the diamonds bought in total, the
// campaign stars or the tower floor; a pack only asks for its day.
long long progressOf(Json& fixture, const Line& line) {
    Json& acts = fixture["Activities"];
    switch (line.request) {
        case MSG_ID::OpenServLevelAward_Req: return intField(fixture["EnterGame"]["BaseInfo"], "Level").value_or(0);
        case MSG_ID::OpenServRechargeAward_Req:
            return intField(part(part(part(fixture, "Vip"), "VipInfo"), "VipBaseInfo"), "BuyTotalValue").value_or(0);
        case MSG_ID::OpenServStarAward_Req: return intField(acts, "Stars").value_or(0);
        case MSG_ID::OpenServPataAward_Req: return intField(acts, "PataLevel").value_or(0);
        default: return ServerClock::shared().openServDay();
    }
}

// ---- the common activities ------------------------------------------------------------------

constexpr long long kDay = 86400;
constexpr const char* kServerOnly[] = {"Pool", "FreeInterval", "NextFreeAt", "Draws", "Wins", "Spins"};
// Members of list entries that only the stand-in reads.
constexpr const char* kServerOnlyInEntries[] = {"Taken"};
constexpr const char* kTimedRecords[] = {"LimitTimeHeroInfo", "LuckyCatInfo", "ConsumeDiamondInfo", "SerialDaysAwardInfo",
                                         "SingleBuyAwardInfo", "LimitTimePacksInfo", "ExchangeItemInfo", "HeroResetInfo"};
// What every draw of the limited hero adds to both scores.
constexpr long long kDrawScore = 10;

std::string aboutNow(long long offset) { return ServerClock::formatGameTime(ServerClock::shared().gameNow() + offset); }

void stampPeriod(Json& record) {
    record["StartTime"] = aboutNow(-kDay);
    record["EndTime"] = aboutNow(6 * kDay);
}

// A tier's State from the progress: reached (0) or not (-1); a tier taken stays 1.
void settleStates(Json& list, long long progress, const char* key) {
    if (!list.is_array()) return;
    for (Json& e : list)
        if (intField(e, "State").value_or(0) != 1) e["State"] = progress >= intField(e, key).value_or(0) ? 0 : -1;
}

// The limited hero's seconds to its next free draw.
long long freeLeft(const Json& hero) {
    return std::max(0LL, intField(hero, "NextFreeAt").value_or(0) - ServerClock::shared().gameNow());
}

Json& commonOf(Json& fixture) { return part(part(fixture, "Activities"), "Common"); }

// A record of the common activities, or null while that activity is off. No record is made
// here: a record present is an activity on.
Json* recordIn(Json& common, const char* key) {
    auto it = common.find(key);
    return it != common.end() && it->is_object() ? &*it : nullptr;
}

// The states of the tiers as the progress stands now.
void settleCommon(Json& common) {
    if (Json* all = recordIn(common, "AllPlayerAwardInfo"))
        settleStates(listPart(*all, "AllPlayerAwardList"), intField(*all, "BuyCount").value_or(0), "Count");
    if (Json* consume = recordIn(common, "ConsumeDiamondInfo"))
        settleStates(listPart(*consume, "ConsumeList"), intField(*consume, "ConsumeCount").value_or(0), "Consume");
}

// The seven-day record as the client reads it: the tower and star lines reached (0) or not
// (-1) by the progress now, a line taken staying 1; the level and recharge lines keep 0 until
// taken, as the client tests their reach itself.
Json& settledSeven(Json& fixture) {
    Json& seven = part(part(fixture, "Activities"), "OpenServ");
    for (const Line& line : kLines)
        if (line.request == MSG_ID::OpenServStarAward_Req || line.request == MSG_ID::OpenServPataAward_Req) {
            const long long progress = progressOf(fixture, line);
            settleStates(listPart(part(seven, line.part), line.list), progress, line.key);
        }
    return seven;
}

// A rank answer: the kept place and value, the ranking's moment the clock's now.
Json rankAnswer(Json& fixture, const char* key) {
    Json r = part(part(fixture, "Activities"), key);
    r["RankData"] = ServerClock::formatGameTime(ServerClock::shared().gameNow());
    return r;
}

// A record as the client reads it: no member of the stand-in's own, its periods about now.
Json clientRecord(const Json& record, const char* key) {
    Json r = record;
    if (!r.is_object()) return r;
    for (const char* k : kServerOnly) r.erase(k);
    for (auto& member : r.items())
        if (member.value().is_array())
            for (Json& entry : member.value())
                if (entry.is_object())
                    for (const char* k : kServerOnlyInEntries) entry.erase(k);
    if (std::string_view(key) == "LimitTimeHeroInfo") r["FreeLeftTm"] = freeLeft(record);
    for (const char* timed : kTimedRecords)
        if (std::string_view(key) == timed) {
            r["ShowStartTime"] = aboutNow(-kDay);
            r["ShowEndTime"] = aboutNow(7 * kDay);
            stampPeriod(r);
        }
    return r;
}

// Notices and double drops: each entry's period about now, and the count of the list.
Json clientEntries(const Json& record, const char* list, const char* count) {
    Json r = record.is_object() ? record : Json::object();
    Json& entries = listPart(r, list);
    for (Json& e : entries) stampPeriod(e);
    r[count] = entries.size();
    return r;
}

Json clientCommon(Json& common) {
    settleCommon(common);
    Json out = Json::object();
    for (auto& [key, record] : common.items()) {
        if (key == "NoticeActivityInfo") out[key] = clientEntries(record, "NoticeActivityList", "NoticeActivityListLen");
        else if (key == "DoubleDropInfo") out[key] = clientEntries(record, "DoubleDropList", "DoubleDropListLen");
        else out[key] = clientRecord(record, key.c_str());
    }
    return out;
}

// A claim of a tier of `list` in `recordKey` named by `key`: only a reached tier not taken.
std::optional<FeatureAnswer> claimTier(Json& game, Json& common, const Json& msg, const char* recordKey, const char* list,
                                       const char* key) {
    settleCommon(common);
    Json* held = recordIn(common, recordKey);
    if (!held) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& record = *held;
    const std::optional<long long> value = intField(msg, key);
    Json* entry = value ? entryWith(listPart(record, list), key, *value) : nullptr;
    if (!entry) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    if (intField(*entry, "State").value_or(-1) != 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    (*entry)["State"] = 1;
    DataChange change;
    grantAwards(game, (*entry)["AwardItemList"], change);
    FeatureAnswer a;
    a.retData[recordKey] = clientRecord(record, recordKey);
    putGains(a, game, change);
    return a;
}

std::optional<FeatureAnswer> answerCommonRequest(Json& fixture, int msgId, const Json& msg) {
    // The parts made before any reference into them is held.
    part(part(fixture, "Activities"), "FundTerms");
    commonOf(fixture);
    Json& game = fixture["EnterGame"];
    Json& common = commonOf(fixture);
    // The fund's price and the VIP level it is sold from.
    const Json& terms = fixture["Activities"]["FundTerms"];
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto taken = FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::CommonActivityInfo_Req:
            a.retData = clientCommon(common);
            return a;
        case MSG_ID::GetAllPlayerAward_Req:
            return claimTier(game, common, msg, "AllPlayerAwardInfo", "AllPlayerAwardList", "Count");
        case MSG_ID::ConsumeDiamondAward_Req:
            return claimTier(game, common, msg, "ConsumeDiamondInfo", "ConsumeList", "Consume");
        case MSG_ID::SerialDaysAward_Req:
            return claimTier(game, common, msg, "SerialDaysAwardInfo", "SerialDaysList", "Day");
        case MSG_ID::SingleBuyAward_Req: {
            Json* singleRecord = recordIn(common, "SingleBuyAwardInfo");
            if (!singleRecord) return bad;
            Json& single = *singleRecord;
            const std::optional<long long> money = intField(msg, "Money");
            Json* entry = money ? entryWith(listPart(single, "SingleBuyList"), "Money", *money) : nullptr;
            if (!entry) return bad;
            const long long left = intField(*entry, "Count").value_or(0);
            if (left <= 0) return taken;
            (*entry)["Count"] = left - 1;
            grantAwards(game, (*entry)["AwardItemList"], change);
            a.retData["SingleBuyAwardInfo"] = clientRecord(single, "SingleBuyAwardInfo");
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::LimitTimePacksBuy_Req: {
            Json* packsRecord = recordIn(common, "LimitTimePacksInfo");
            if (!packsRecord) return bad;
            Json& packs = *packsRecord;
            const std::optional<long long> goods = intField(msg, "GoodsId");
            Json* pack = goods ? entryWith(listPart(packs, "LimitTimeGoodsList"), "GoodsId", *goods) : nullptr;
            if (!pack) return bad;
            const long long left = intField(*pack, "LimitCount").value_or(0);
            if (left <= 0) return taken;
            if (!spend(game, "MoneyDiamond", intField(*pack, "SalePrice").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            (*pack)["LimitCount"] = left - 1;
            grantAwards(game, (*pack)["AwardItemList"], change);
            a.retData["LimitTimePacksInfo"] = clientRecord(packs, "LimitTimePacksInfo");
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::ExchangeItem_Req: {
            // An offer is named by what it costs.
            Json* exchangeRecord = recordIn(common, "ExchangeItemInfo");
            if (!exchangeRecord) return bad;
            Json& exchange = *exchangeRecord;
            const std::optional<long long> num = intField(msg, "Num");
            Json* offer = num ? entryWith(listPart(exchange, "ExchangeList"), "Num", *num) : nullptr;
            if (!offer) return bad;
            // Each offer is taken once.
            if (offer->value("Taken", false)) return taken;
            const std::optional<long long> templateId = intField(part(exchange, "ExchangeItem"), "AwardId");
            Json* held = templateId ? bagItemOfTemplate(game, *templateId) : nullptr;
            if (!held || !takeFromBag(game, intField(*held, "ItemId").value_or(0), *num, change))
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            (*offer)["Taken"] = true;
            grantAwards(game, (*offer)["AwardItemList"], change);
            a.retData["ExchangeItemInfo"] = clientRecord(exchange, "ExchangeItemInfo");
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::OpenServFundBuy_Req: {
            Json* fundRecord = recordIn(common, "OSFundInfo");
            if (!fundRecord) return bad;
            Json& fund = *fundRecord;
            if (intField(fund, "BuyState").value_or(0) == 1) return taken;
            if (intField(game["BaseInfo"], "VipLevel").value_or(0) < intField(terms, "NeedVipLevel").value_or(0))
                return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!spend(game, "MoneyDiamond", intField(terms, "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            fund["BuyState"] = 1;
            Json* all = recordIn(common, "AllPlayerAwardInfo");
            if (all) (*all)["BuyCount"] = intField(*all, "BuyCount").value_or(0) + 1;
            settleCommon(common);
            a.retData["OSFundInfo"] = fund;
            if (all) a.retData["AllPlayerAwardInfo"] = *all;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::OpenServFundAward_Req: {
            const std::optional<long long> level = intField(msg, "Level");
            Json* fundRecord = recordIn(common, "OSFundInfo");
            if (!fundRecord) return bad;
            Json& fund = *fundRecord;
            Json* line = level ? entryWith(listPart(fund, "OSFundAwardList"), "Level", *level) : nullptr;
            if (!line) return bad;
            if (intField(fund, "BuyState").value_or(0) != 1 || intField(game["BaseInfo"], "Level").value_or(0) < *level ||
                intField(*line, "State").value_or(0) == 1)
                return taken;
            (*line)["State"] = 1;
            earn(game, "MoneyDiamond", intField(*line, "Diamond").value_or(0));
            a.retData["OSFundInfo"] = fund;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::LimitTimeHeroRand_Req: {
            Json* heroRecord = recordIn(common, "LimitTimeHeroInfo");
            if (!heroRecord) return bad;
            Json& hero = *heroRecord;
            const bool free = freeLeft(hero) == 0;
            if (!free && !spend(game, "MoneyDiamond", intField(hero, "NeedDiamond").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            // A free draw starts the wait for the next one.
            if (free) hero["NextFreeAt"] = ServerClock::shared().gameNow() + intField(hero, "FreeInterval").value_or(kDay);
            // The drawn entry is copied out before the count is written: writing a new key into
            // the record moves its members, the pool among them.
            const Json* pool = hero.contains("Pool") ? &hero["Pool"] : nullptr;
            if (pool && pool->is_array() && !pool->empty()) {
                const long long draws = intField(hero, "Draws").value_or(0);
                const Json drawn = (*pool)[static_cast<size_t>(draws) % pool->size()];
                hero["Draws"] = draws + 1;
                grantAwards(game, Json::array({drawn}), change);
            }
            Json& score = part(hero, "LimitTimeHeroScore");
            score["TotalScore"] = intField(score, "TotalScore").value_or(0) + kDrawScore;
            score["LeftScore"] = intField(score, "LeftScore").value_or(0) + kDrawScore;
            a.retData["LimitTimeHeroInfo"] = clientRecord(hero, "LimitTimeHeroInfo");
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::LimitTimeHeroScoreAward_Req: {
            // Each score award is taken once, and spends its score.
            Json* heroRecord = recordIn(common, "LimitTimeHeroInfo");
            if (!heroRecord) return bad;
            Json& hero = *heroRecord;
            const std::optional<long long> need = intField(msg, "Socre");
            Json* award = need ? entryWith(listPart(hero, "ScoreAwardList"), "NeedScore", *need) : nullptr;
            if (!award) return bad;
            Json& score = part(hero, "LimitTimeHeroScore");
            if (award->value("Taken", false) || intField(score, "LeftScore").value_or(0) < *need) return taken;
            (*award)["Taken"] = true;
            score["LeftScore"] = intField(score, "LeftScore").value_or(0) - *need;
            grantAwards(game, (*award)["AwardItemList"], change);
            a.retData["LimitTimeHeroScore"] = score;
            putGains(a, game, change);
            return a;
        }
        default:
            return std::nullopt;
    }
}
}  // namespace

void stampActivityPeriod(Json& record) { stampPeriod(record); }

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
        const std::optional<long long> key = intField(msg, line.key);
        Json& seven = settledSeven(fixture);
        Json* entry = key ? entryWith(listPart(part(seven, line.part), line.list), line.key, *key) : nullptr;
        if (!entry) return bad;
        if (intField(*entry, "State").value_or(0) == 1) return taken;
        if (progressOf(fixture, line) < *key) return taken;
        if (line.request == MSG_ID::OpenServBuyPacks_Req) {
            if (intField(game["BaseInfo"], "VipLevel").value_or(0) < intField(*entry, "NeedVipLvl").value_or(0))
                return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!spend(game, "MoneyDiamond", intField(*entry, "SalePrice").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
        }
        (*entry)["State"] = 1;
        // The awards are copied out before the record is answered: the answer copies it.
        const Json awards = (*entry)["AwardItemList"];
        grantAwards(game, awards, change);
        a.retData[line.part] = part(seven, line.part);
        putGains(a, game, change);
        return a;
    }
    if (std::optional<FeatureAnswer> common = answerCommonRequest(fixture, msgId, msg)) return common;
    switch (msgId) {
        case MSG_ID::OpenServActiveData_Req:
            a.retData = settledSeven(fixture);
            return a;
        case MSG_ID::OpenServiceLevelRank_Req:
            a.retData = rankAnswer(fixture, "LevelRank");
            return a;
        case MSG_ID::OpenServiceFightRank_Req:
            a.retData = rankAnswer(fixture, "FightRank");
            return a;
        case MSG_ID::InviteData_Req:
            a.retData = part(acts, "InviteData");
            return a;
        case MSG_ID::InviteCode_Req: {
            const auto it = msg.is_object() ? msg.find("InviteCode") : msg.end();
            if (!msg.is_object() || it == msg.end() || !it->is_string() || !part(acts, "InviteCodes").contains(it->get<std::string>()))
                return bad;
            Json& terms = part(acts, "InviteTerms");
            if (intField(terms, "BeInvited").value_or(0) == 1) return taken;
            terms["BeInvited"] = 1;
            // The code is spent: the record's state turns to 0, which the client announces.
            Json& invite = part(acts, "InviteData");
            invite["AwardState"] = 0;
            a.retData = invite;
            return a;
        }
        case MSG_ID::BeInvitedCodeAward_Req: {
            Json& terms = part(acts, "InviteTerms");
            if (intField(terms, "BeInvited").value_or(0) != 1 || terms.value("BeInvitedTaken", false)) return taken;
            terms["BeInvitedTaken"] = true;
            const Json awards = terms["BeInvitedAward"];
            grantAwards(game, awards, change);
            a.retData["InviteData"] = part(acts, "InviteData");
            putGains(a, game, change);
            return a;
        }
        // A tier is claimed once, from as many players invited as its count; the record lists
        // the counts claimed.
        case MSG_ID::InviteCodeAward_Req: {
            const std::optional<long long> count = intField(msg, "Count");
            const Json* tier = count ? entryWith(listPart(part(acts, "InviteTerms"), "Tiers"), "Count", *count) : nullptr;
            if (!tier) return bad;
            const Json awards = (*tier)["AwardList"];
            Json& invite = part(acts, "InviteData");
            Json& claimed = listPart(invite, "InviteAwardState");
            const bool already = std::any_of(claimed.begin(), claimed.end(), [&](const Json& c) { return c.is_number() && c.get<long long>() == *count; });
            if (already || intField(invite, "InviteNum").value_or(0) < *count) return taken;
            claimed.push_back(*count);
            grantAwards(game, awards, change);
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
            // The whole VIP record, as the entry gives it: the client keeps it in place of its own.
            a.retData["VipInfo"] = vipInfoOf(fixture);
            putGains(a, game, change);
            return a;
        }
        default:
            return std::nullopt;
    }
}

Json doubleDropInfoOf(Json& fixture) {
    Json* drops = recordIn(commonOf(fixture), "DoubleDropInfo");
    return drops ? clientEntries(*drops, "DoubleDropList", "DoubleDropListLen") : Json();
}

}  // namespace kqserver
