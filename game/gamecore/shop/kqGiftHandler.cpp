#include "game/gamecore/shop/kqGiftHandler.hpp"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::anyEntry;
using kqRecord::at;
using kqRecord::hasNumber;
using kqRecord::number;
using Json = kqGiftHandler::Json;

namespace {

// Without player data this yields the shared none() record, so callers can chain further lookups
// with no null test. The reference may lead into g_GameData: use it at once and don't keep it
// across a write.
const Json& part(std::string_view key) { return g_GameData ? at(*g_GameData, key) : kqRecord::none(); }
const Json& part(std::initializer_list<std::string_view> path) { return g_GameData ? at(*g_GameData, path) : kqRecord::none(); }
// A record the player data holds only once its window asked for it.
const Json& askedPart(std::string_view key) { return g_GameData ? kqRecord::probe(*g_GameData, key) : kqRecord::none(); }

// A number member that is present and equals the value: a missing member is no gift.
bool is(const Json& record, std::string_view key, double value) {
    // Because a missing member gives false, is(e, "State", 0) and !is(e, "State", 1) differ: an
    // entry with no State fails the first and passes the second. Choose the form by what a missing
    // member should mean.
    return hasNumber(record, key) && number(record, key) == value;
}

// Some entry of a list with State 0.
bool anyUntaken(const Json& list) {
    return anyEntry(list, [](const Json& e) { return is(e, "State", 0); });
}

// Some entry reached by the player's level whose State passes the test.
template <class StateTest>
bool anyReachedByLevel(const Json& list, StateTest&& stateOk) {
    // The level is read once for the whole scan. At level 20 an entry with Level 20 is reached and
    // one with Level 21 is not; stateOk runs only for reached entries.
    const int level = kqSelf::level();
    return anyEntry(list, [&](const Json& e) { return hasNumber(e, "Level") && number(e, "Level") <= level && stateOk(e); });
}

// Until their windows ask, or while an activity is off, the records are not there.
const Json& sevenDay(std::string_view key) { return kqRecord::probe(askedPart("OpenServActiveDataAckData"), key); }
const Json& common(std::string_view key) { return kqRecord::probe(askedPart("CommonActivityInfoAckData"), key); }

// Hour 9 becomes "09:00:00". The zero padding matters, because meishiCanGet compares these texts
// character by character.
std::string hourText(const Json& meal, std::string_view key) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:00:00", kqUtil::wholeNumber<int>(number(meal, key)));
    return buf;
}

}  // namespace

void kqGiftHandler::store(const char* key, const Json& value) { kqNetMsgFamily::setGameData(key, value); }

void kqGiftHandler::updateSignDayCount(const Json& count) {
    // A count that is not a number changes nothing, so the day is not marked as signed either.
    if (!g_GameData || !count.is_number()) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    // operator[] adds a missing key as null, and nlohmann throws when a text key is used on a
    // value such as a number or array, hence the object checks first. An existing record keeps its
    // other members, the award list among them.
    Json& sign = (*g_GameData)["SignDaysInfo"];
    if (!sign.is_object()) sign = Json::object();
    sign["SignDayCount"] = count;
    sign["SignedToday"] = 1;
}

// The result leads into g_GameData, so it must not be kept across a write to the player data.
const Json* kqGiftHandler::getSignAwardItem(int day) const {
    return kqRecord::entryWith(at(part("SignDaysInfo"), "SignDaysAwardList"), "Days", day);
}

// ---- the welfare window ------------------------------------------------------------------------

bool kqGiftHandler::hasSignGift() const {
    const Json& sign = part("SignDaysInfo");
    // The object test is needed because !is(...) would be true for a missing record and light the
    // dot. A record that is there but has no SignedToday counts as unsigned.
    return sign.is_object() && !is(sign, "SignedToday", 1);
}

bool kqGiftHandler::hasSignFirstGift() const { return hasSignGift() && number(part("SignDaysInfo"), "SignDayCount") < 1; }

bool kqGiftHandler::hasSignAccumGift() const {
    return anyEntry(at(part("LoginAwardInfo"), "LoginAwardList"),
                    [](const Json& e) { return is(e, "IsObtain", 1) && is(e, "ObtainState", 0); });
}

bool kqGiftHandler::hasSignAccumFirstGift() const {
    return anyEntry(at(part("LoginAwardInfo"), "LoginAwardList"), [](const Json& e) {
        return is(e, "AwardDays", 1) && is(e, "IsObtain", 1) && is(e, "ObtainState", 0);
    });
}

bool kqGiftHandler::hasMonthGift() const {
    const Json& vip = part("VipInfo");
    const Json& month = at(vip, "MonthCardInfo");
    const Json& forever = at(vip, "ForeverCardInfo");
    const Json& two = at(vip, "TwoCardAwardInfo");
    // All three records must be present: a month card with DailyAward 1 gives no gift while
    // TwoCardAwardInfo is missing.
    if (!month.is_object() || !forever.is_object() || !two.is_object()) return false;
    return is(month, "DailyAward", 1) || is(forever, "DailyAward", 1) || is(two, "DailyAward", 1);
}

bool kqGiftHandler::meishiCanGet(const Json& meal) const {
    if (!meal.is_object() || is(meal, "ObtainState", 1)) return false;
    if (!hasNumber(meal, "StartTime") || !hasNumber(meal, "EndTime")) return false;
    // Times are compared as text, which works while both sides are two-digit HH:MM:SS. With
    // StartTime 12 and EndTime 14, 12:00:00 fails, 12:00:01 and 13:59:59 pass, and 14:00:00 fails.
    // The start hour has to be below the end hour. Without a season handler, time 0 is used.
    const std::string now =
        kqUtil::SprintfHHMMSS(g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0);
    return hourText(meal, "StartTime") < now && now < hourText(meal, "EndTime");
}

bool kqGiftHandler::hasMeiShiGift() const {
    return anyEntry(at(part("MeiShiInfo"), "MeiShiList"), [this](const Json& e) { return meishiCanGet(e); });
}

bool kqGiftHandler::hasLevelPrizeGift() const {
    return anyReachedByLevel(at(part("LevelPrizeInfo"), "LevelPrizeList"),
                             [](const Json& e) { return is(e, "ObtainState", 0); });
}

// AwardState has to be present and 0, so the dot stays off until the record has arrived.
bool kqGiftHandler::hasWeekLoginGift() const { return is(part("LoginWeekInfo"), "AwardState", 0); }

bool kqGiftHandler::hasVipSignGift() const { return is(part({"VipInfo", "VipSignDaysInfo"}), "SignedToday", 0); }

bool kqGiftHandler::hasGift() const {
    if (kqSelf::level() < OPEN_ACTIVITY_LEVEL) return false;
    // The two "First" tests are left out because they are narrower cases of hasSignGift and
    // hasSignAccumGift and could add nothing here.
    return hasMonthGift() || hasSignGift() || hasMeiShiGift() || hasLevelPrizeGift() || hasWeekLoginGift() ||
           hasSignAccumGift() || hasVipSignGift();
}

// ---- the seven-day window ----------------------------------------------------------------------

bool kqGiftHandler::hasPataGift() const { return anyUntaken(at(sevenDay("OSPataAwardInfo"), "OSPataAwardList")); }

bool kqGiftHandler::hasWarStarGift() const { return anyUntaken(at(sevenDay("OSStarAwardInfo"), "OSStarAwardList")); }

bool kqGiftHandler::hasRechargeGift() const {
    // With 500 diamonds bought, an entry with Diamond 300 counts unless its State is 1, while one
    // with Diamond 600 does not. An entry without State counts as not taken, unlike in anyUntaken.
    const double bought = number(part({"VipInfo", "VipBaseInfo"}), "BuyTotalValue");
    return anyEntry(at(sevenDay("OSRechargeInfo"), "OSRechargeList"), [&](const Json& e) {
        return hasNumber(e, "Diamond") && number(e, "Diamond") <= bought && !is(e, "State", 1);
    });
}

bool kqGiftHandler::hasLevelGift() const {
    return anyReachedByLevel(at(sevenDay("OSLevelAwardInfo"), "OSLevelAwardList"),
                             [](const Json& e) { return !is(e, "State", 1); });
}

bool kqGiftHandler::hasSevenGift() const {
    // While the activity record is absent this ends early, before the four list tests.
    if (!askedPart("OpenServActiveDataAckData").is_object()) return false;
    return hasRechargeGift() || hasLevelGift() || hasWarStarGift() || hasPataGift();
}

// ---- the activity window -----------------------------------------------------------------------

bool kqGiftHandler::hasOSFundInfoGift() const {
    const Json& fund = common("OSFundInfo");
    return fund.is_object() && anyReachedByLevel(at(fund, "OSFundAwardList"), [](const Json& e) { return is(e, "State", 0); });
}

bool kqGiftHandler::hasAllRewardGift() const {
    const Json& all = common("AllPlayerAwardInfo");
    if (!all.is_object()) return false;
    // BuyCount is a single number held beside the list: at 50 it opens entries whose Count is 50
    // or lower.
    const double bought = number(all, "BuyCount");
    return anyEntry(at(all, "AllPlayerAwardList"), [&](const Json& e) {
        return hasNumber(e, "Count") && number(e, "Count") <= bought && is(e, "State", 0);
    });
}

bool kqGiftHandler::hasHeroGift() const {
    const Json& hero = common("LimitTimeHeroInfo");
    // Compares the stored FreeLeftTm as it is; nothing here counts it down.
    return hero.is_object() && hasNumber(hero, "FreeLeftTm") && number(hero, "FreeLeftTm") <= 0;
}

bool kqGiftHandler::hasConsumeDiamondGift() const { return anyUntaken(at(common("ConsumeDiamondInfo"), "ConsumeList")); }

bool kqGiftHandler::hasSerialDaysGift() const { return anyUntaken(at(common("SerialDaysAwardInfo"), "SerialDaysList")); }

bool kqGiftHandler::hasSingleBuyGift() const {
    // These entries are judged by Count alone, and no State is looked at.
    return anyEntry(at(common("SingleBuyAwardInfo"), "SingleBuyList"),
                    [](const Json& e) { return number(e, "Count") > 0; });
}

bool kqGiftHandler::hasExchangeItemGift() const {
    const Json& exchange = common("ExchangeItemInfo");
    const Json& item = at(exchange, "ExchangeItem");
    // The steps go from cheap to specific: the award must be an item with an id, the item table
    // must be loaded and know that id, and the bag must exist. Only then is the count read, once
    // for all entries.
    if (!is(item, "AwardType", EAwardType_Item) || !hasNumber(item, "AwardId")) return false;
    const int templateId = kqUtil::wholeNumber<int>(number(item, "AwardId"));
    if (!kqTables::find<kqItemTable>() || !kqTables::get<kqItemTable>().getRecord(templateId)) return false;
    if (!g_Self || !g_Self->kBagHandler) return false;
    const double held = g_Self->kBagHandler->getItemCountByTemplateId(templateId);
    // Holding 12 passes an entry with Num 10 but not one with Num 15; one affordable entry is
    // enough.
    return anyEntry(at(exchange, "ExchangeList"), [&](const Json& e) { return hasNumber(e, "Num") && held >= number(e, "Num"); });
}

bool kqGiftHandler::hasCommGift() const {
    if (!askedPart("CommonActivityInfoAckData").is_object()) return false;
    return hasOSFundInfoGift() || hasAllRewardGift() || hasHeroGift() || hasConsumeDiamondGift() || hasSingleBuyGift() ||
           hasExchangeItemGift() || hasSerialDaysGift();
}
