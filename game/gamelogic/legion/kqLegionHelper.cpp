/*
 * Turns the loosely typed legion records into the texts, limits and yes/no answers that the
 * legion's windows show. Small readers first bring numbers and texts into one form, because a
 * field may arrive as either. The other functions look up the player's legion, the blessing record
 * or the server clock afresh on each call, and fall back to an empty, zero or false result when
 * the source is absent. The office tests all build on myOffice. getLogDesc is the one that writes
 * to the record it is given.
 */
#include "game/gamelogic/legion/kqLegionHelper.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"

using Json = nlohmann::ordered_json;

namespace kqLegionHelper {

namespace {

// The pointer leads into g_GameData itself, so use it at once and don't keep it across a change of
// that data.
const Json* blessRecord() {
    if (!g_GameData || !g_GameData->is_object()) return nullptr;
    // Held once the blessings were asked for.
    const Json& record = kqRecord::probe(*g_GameData, "LegionBlessInfo");
    return record.is_object() ? &record : nullptr;
}

// A number, or a text that holds one in whole; nothing else.
std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // strtod reads nothing from an empty text and stops at its end, so without this test the check
    // below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    // The end must be reached, so "12" gives 12 while "12a" gives nothing; the finite test turns
    // away "inf" and "nan", which strtod accepts.
    if (end != text.c_str() + text.size() || !std::isfinite(n)) return std::nullopt;
    return n;
}

// A member stored back as a number when it holds one.
void makeNumber(Json& entry, const char* key) {
    // The non-const operator[] below would insert a null member for an absent key, so absence is
    // settled first.
    if (!entry.contains(key)) return;
    if (const std::optional<double> n = numberOf(entry[key])) kqRecord::setNumber(entry, key, *n);
}

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) {
        const double n = value.get<double>();
        // Whole values print without a fraction, 5.0 as "5". The bound keeps the cast within the
        // range of long long; larger values and fractions such as 2.5 go to the format below.
        if (n == std::floor(n) && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.14g", n);
        return buf;
    }
    // Null, booleans, arrays and objects come out as no text.
    return "";
}

const Json& heldLegion() {
    // A lasting null value, so that a reference can be returned even without a role or handler.
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionData() : none;
}

}  // namespace

std::string getLogDesc(Json* entry) {
    if (!entry || !entry->is_object()) return "nil";
    // Both fields are written back before they are read, so an OpType held as "6" reaches the
    // switch as 6.
    makeNumber(*entry, "OpType");
    makeNumber(*entry, "ExpDesc");
    const std::string head = getStringTable(600174) + textOf(kqRecord::at(*entry, "RoleName"));
    using namespace ELegionLogType;
    switch (kqRecord::intNumber(*entry, "OpType")) {
        case ELegionLog_Join: return head + getStringTable(400534);
        case ELegionLog_Leave: return head + getStringTable(400535);
        case ELegionLog_Kick: return head + getStringTable(400536);
        case ELegionLog_BeLeader: return head + getStringTable(400537);
        case ELegionLog_BeStrategist: return head + getStringTable(400538);
        case ELegionLog_Donation:
            // The donated amount is followed by one of two unit texts, 400043 when ExpDesc is 1
            // and 400041 otherwise.
            return head + getStringTable(400539) + textOf(kqRecord::at(*entry, "OpValue")) +
                   getStringTable(kqRecord::number(*entry, "ExpDesc") == 1 ? 400043 : 400041);
        case ELegionLog_DinnerStart: {
            const Json& kind = kqRecord::at(*entry, "OpValue");
            const bool luxury = kind.is_number() && kind.get<double>() == 2;
            return head + getStringTable(400542) + getStringTable(luxury ? 400541 : 400540);
        }
        default: return "";
    }
}

std::string getOfficePicPath(int office) {
    switch (office) {
        case ELegionOffice::ELegionOffice_None: return "image/legion/office0.png";
        case ELegionOffice::ELegionOffice_Leader: return "image/legion/office1.png";
        case ELegionOffice::ELegionOffice_Strategist: return "image/legion/office2.png";
        default: return "";
    }
}

// Values outside the range are pulled to its ends, which lets callers step by one without
// checking. From 20 down, 19 is kept with the "no limit" text, and 18 comes back as 19. From 60
// up, 61 is kept as 60 but labelled with text 400544 instead of the number.
std::pair<std::string, int> getLimitedLevel(std::optional<int> level) {
    if (!level) return {getStringTable(400543), kNoLevelLimit};
    if (*level > kLimitedLevelMax) return {getStringTable(400544), kLimitedLevelMax};
    if (*level < kLimitedLevelMin) return {getStringTable(400543), kNoLevelLimit};
    return {std::to_string(*level) + getStringTable(600175), *level};
}

std::pair<std::string, int> getLimitedType(int type) {
    // Stepping stops at the ends and does not wrap: 0 stays at 1 and 3 stays at 2.
    const int kept = std::clamp(type, 1, 2);
    return {getStringTable(kept == 1 ? 400545 : 400546), kept};
}

std::optional<int> myOffice() {
    const Json& data = heldLegion();
    // An empty result means no legion is held, which differs from ELegionOffice_None, the value of
    // a member without an office.
    if (!data.is_object()) return std::nullopt;
    return kqRecord::intNumber(kqRecord::at(data, "MyMemberInfo"), "LegionOffice");
}

std::string presenceText(const Json& onLineState) {
    if (onLineState == Json(0) || onLineState == Json("0")) return getStringTable(400442);
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    // The server clock runs TIME_DELT ahead of the stamps, so the shift comes off here and is
    // added to the stamp in secondsUntil. A state that holds no number counts as stamp 0.
    return kqUtil::getPassTime(now - TIME_DELT - numberOf(onLineState).value_or(0));
}

// An empty optional equals no office, so this is false outside a legion without a separate test.
bool isShowDisLegionBtn() { return myOffice() == ELegionOffice::ELegionOffice_Leader; }

bool isShowShenHeBtn() {
    const std::optional<int> office = myOffice();
    return office && *office != ELegionOffice::ELegionOffice_None;
}

// The player id plays no part: the answer depends on the player's own office alone.
bool isShowManageBtn(long long) { return isShowDisLegionBtn(); }

bool isShowShengZhiBtn(long long playerId) {
    if (!isShowDisLegionBtn()) return false;
    // The leader test above can pass only with a role and a legion handler present, so neither is
    // checked again; the same test makes the *myOffice() below valid.
    const Json* member = g_Self->kLegionHandler->getMemberInfo(playerId);
    if (!member) return false;
    const Json& mine = kqRecord::at(heldLegion(), "MyMemberInfo");
    // The leader is not offered the button on his own entry.
    if (kqRecord::id(*member, "PlayerId") == kqRecord::id(mine, "PlayerId")) return false;
    const int office = kqRecord::intNumber(*member, "LegionOffice");
    return office != ELegionOffice::ELegionOffice_Leader && office != ELegionOffice::ELegionOffice_Strategist &&
           office != *myOffice();
}

// The first entry with the attribute wins. The pointer leads into the held record, as with
// blessRecord.
const Json* getBlessInfo(int attrType) {
    const Json* record = blessRecord();
    if (!record) return nullptr;
    const Json& list = kqRecord::at(*record, "BlessBuffList");
    if (!list.is_array()) return nullptr;
    for (const Json& entry : list)
        if (entry.is_object() && kqRecord::intNumber(entry, "AttrType") == attrType) return &entry;
    return nullptr;
}

std::optional<double> getOffLineBlessGrowth(int level) {
    const Json* cfg = kqTables::json<kqLegionBlessCfg>();
    if (!cfg) return std::nullopt;
    const Json& rows = kqRecord::at(*cfg, "growthList");
    if (!rows.is_array()) return std::nullopt;
    for (const Json& row : rows)
        if (kqRecord::intNumber(row, "level") == level) return kqRecord::number(row, "growthPercent", 0) * 100;
    return std::nullopt;
}

std::optional<double> getBlessGrowth() {
    if (!blessRecord()) return std::nullopt;
    return getOffLineBlessGrowth(legionLevel());
}

int legionLevel() {
    if (!g_Self || !g_Self->kLegionHandler) return 0;
    return kqRecord::intNumber(kqRecord::at(g_Self->kLegionHandler->legionData(), "LegionInfo"), "LegionLvl");
}

double secondsUntil(double stamp) {
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    // A stamp that lies 30 seconds ahead after the shift gives 30, and a passed one gives 0, not a
    // negative count.
    return std::max(stamp + TIME_DELT - now, 0.0);
}

std::string dateAndClock(double seconds) {
    // Rounds down, so part of a second does not push the text into the next minute.
    const std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm fields{};
    gmtime_r(&t, &fields);
    char text[24];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. A count of 90061 is a day,
    // an hour, a minute and a second, and gives "1970-01-02 01:01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour, fields.tm_min);
    return text;
}

}  // namespace kqLegionHelper
