/*
 * Keeps a running server clock and answers time-bound questions from it. setServerTime pairs a
 * server time with the local time of that moment, and getServerTime adds the local time elapsed
 * since. The night test, the activity periods and both drop lookups work on texts formatted from
 * that clock, so they are only as right as the last time set.
 */
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"

#include <string>

#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqRecord::Json;

namespace {
// Compared as doubles, so 3 and 3.0 both match 3; a text never does.
bool sameNumber(const Json& v, int n) { return v.is_number() && v.get<double>() == n; }
}  // namespace

void kqSeasonHandler::init() {
    m_qwServerTime = 0;
    m_qwServerTimeDiff = os_timenow();
}

void kqSeasonHandler::onAfterEnterGame() {
    // The Json() branch makes the conditional yield a copy, which this reference keeps alive to
    // the end of the function.
    const Json& servTime = g_GameData ? kqRecord::at(*g_GameData, {"GameEnvInfo", "ServTime"}) : Json();
    setServerTime(servTime.is_number() ? servTime.get<double>() : 0);
}

void kqSeasonHandler::setServerTime(double serverTime) {
    m_qwServerTime = serverTime;
    m_qwServerTimeDiff = os_timenow();
}

// With 1000 set at local time 50, local time 57 gives 1007.
double kqSeasonHandler::getServerTime() const { return m_qwServerTime + (os_timenow() - m_qwServerTimeDiff); }

bool kqSeasonHandler::isNight() const {
    // Fixed-width clock texts order like the times they write.
    const std::string t = kqUtil::SprintfHHMMSS(getServerTime());
    // The night spans midnight, hence "or" rather than "and". Both ends belong to it: 06:00:00 is
    // night, 06:00:01 is not.
    return t >= "19:00:00" || t <= "06:00:00";
}

std::string kqSeasonHandler::activityMoment() const { return kqUtil::SprintfDateTimeUtc(getServerTime()); }

bool kqSeasonHandler::isActivityPeriod(std::string_view start, std::string_view end) const {
    const std::string now = activityMoment();
    // A text comparison with both ends included; the bounds must be written in the format of
    // activityMoment.
    return start <= now && now <= end;
}

const Json* kqSeasonHandler::doActivityDrop(int fubenType) const {
    if (!g_GameData) return nullptr;
    const Json& info = kqRecord::at(*g_GameData, "DoubleDropInfo");
    if (!kqRecord::isTable(info)) return nullptr;
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(info, "DoubleDropList"), [&](const Json& offer) {
        // forEach can't be stopped, so later offers are skipped here and the first match wins.
        if (found) return;
        const Json& start = kqRecord::at(offer, "StartTime");
        const Json& end = kqRecord::at(offer, "EndTime");
        if (!start.is_string() || !end.is_string()) return;
        if (!isActivityPeriod(start.get_ref<const std::string&>(), end.get_ref<const std::string&>())) return;
        kqRecord::forEach(kqRecord::at(offer, "FubenList"), [&](const Json& entry) {
            // The address of an entry inside g_GameData, usable only while that data stays
            // unchanged.
            if (!found && sameNumber(kqRecord::at(entry, "FubenType"), fubenType)) found = &entry;
        });
    });
    return found;
}

const Json* kqSeasonHandler::isActivityDropDay(int fubenType) const {
    if (!g_DataConfig || !kqTables::json<kqActivityDropCfg>()) return nullptr;
    const std::string today = activityMoment().substr(0, 10);
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(*kqTables::json<kqActivityDropCfg>(), "activityList"), [&](const Json& entry) {
        if (found || !sameNumber(kqRecord::at(entry, "fubenType"), fubenType)) return;
        const Json& endDay = kqRecord::at(entry, "endDay");
        // The last day still counts, as equal texts pass.
        if (endDay.is_string() && endDay.get_ref<const std::string&>() >= today) found = &entry;
    });
    return found;
}

// Gives 0 while the player object or its season handler is absent.
double currentServerTime() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }
