/*
 * Reads and writes the Wealth record inside g_GameData's BaseInfo, so the handler itself holds
 * only two clock values. A new record enters through updateWealth, which compares it with the held
 * one, replaces that, times the next stamina point and then sends the event. Between records,
 * update advances the same stored numbers in place: updateJunling works against m_nextJunLingNeed
 * on the server clock, updateLevy against m_levyUpdateTime on the local clock. The questions read
 * the stored record afresh on each call, so they see both kinds of change.
 */
#include "game/gamecore/kqWealthHandler.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqRecord::Json;

namespace {

// The field is read from both the old and the new Wealth record, and the award type goes into the
// award-get entry. getWealthMoneyByType does not read this table, so a new currency needs a row
// here and a case there.
struct Currency {
    const char* field;
    int awardType;
    int nameString;  // the currency's name in a gain text
};

// In the order gains are named.
const Currency kGainOrder[] = {
    {"MoneyDiamond", EAwardType_Diamond, 400041},  {"MoneyNightmare", EAwardType_Nightmare, 400055},
    {"MoneyGold", EAwardType_Gold, 400043},        {"Food", EAwardType_Food, 400045},
    {"Junling", EAwardType_Junling, 400053},       {"YuanZhengMoney", EAwardType_YuanZhengMoney, 400047},
    {"RankMoney", EAwardType_Rank, 600390},        {"Soal", EAwardType_Soal, 400051},
    {"EquipMoney", EAwardType_EquipMoney, 400368}, {"LegionMoney", EAwardType_Legion, 400059},
};

// Gives nullptr when there is no game data or BaseInfo is not an object, so callers can write
// through the result without testing its type again.
Json* baseInfoToChange() {
    if (!g_GameData) return nullptr;
    Json* info = kqRecord::find(*g_GameData, "BaseInfo");
    return info && info->is_object() ? info : nullptr;
}

// Returns a reference into the live game data, not a copy: it shows later changes and must not be
// kept across a replacement of the record. Without BaseInfo it refers to a static null value.
const Json& heldWealth() {
    static const Json none;
    const Json* info = baseInfoToChange();
    return info ? kqRecord::at(*info, "Wealth") : none;
}

const Json& caps() {
    static const Json none;
    const Json* info = baseInfoToChange();
    return info ? kqRecord::at(*info, "BaseResInfo") : none;
}

// m_nextJunLingNeed is compared with this clock, so it has to be set from server time too. The
// local clock stands in only while there is no season handler.
double serverTimeOrLocalClock() {
    return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : os_timenow();
}

// The regenerated part of the unfinished point: a Junling of 1000 is two points (720) and 280
// units, so the next point is due in 360 - 280 = 80 seconds.
double junlingRemainder(const Json& wealth) { return std::fmod(kqRecord::number(wealth, "Junling"), ONE_JUNLING_TIME); }

}  // namespace

void kqWealthHandler::init() {
    m_nextJunLingNeed = 0;
    m_levyUpdateTime = os_timenow();
}

void kqWealthHandler::update(double) {
    updateJunling();
    updateLevy();
}

void kqWealthHandler::onAfterEnterGame() {
    // A copy, because updateWealth assigns to the very record that heldWealth refers to.
    const Json wealth = heldWealth();
    updateWealth(wealth);
    if (!kqRecord::isTable(wealth) || !g_GameData) return;
    const Json& servTime = kqRecord::at(*g_GameData, {"GameEnvInfo", "ServTime"});
    // Has to follow updateWealth, which sets the same due time from the current clock and would
    // otherwise overwrite this one.
    if (servTime.is_number()) m_nextJunLingNeed = servTime.get<double>() + ONE_JUNLING_TIME - junlingRemainder(wealth);
}

void kqWealthHandler::updateWealth(const Json& wealth, const char* prefix, bool collect, int junlingPoints) {
    if (!kqRecord::isTable(wealth)) return;
    if (prefix || collect) {
        // The old record must still be in place here. After the store below, each difference would
        // be 0 and no gain would be found.
        const Json& held = heldWealth();
        std::string gains;
        for (const Currency& c : kGainOrder) {
            double gain = kqRecord::number(wealth, c.field) - kqRecord::number(held, c.field);
            if (gain <= 0) continue;
            if (c.awardType == EAwardType_Junling) {
                if (junlingPoints <= 0) continue;
                // The difference is in regeneration units, so it is replaced by the points of the
                // answer: a rise of 725 units with junlingPoints 2 is named as 2.
                gain = junlingPoints;
            }
            gains += kqNumberText(gain) + getStringTable(c.nameString);
            // A prefix takes precedence over collect: with both given, the gains are shown in the
            // bubble and not added to the list.
            if (!prefix && collect) insertAwardList(c.awardType, gain);
        }
        if (prefix && !gains.empty()) kqScreens::show(kqBubbleInfo{std::string(prefix) + gains});
    }
    if (g_GameData) {
        // The json operator[] with a key throws on a value that is neither an object nor null, so
        // other types are replaced by an empty object at both levels first.
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        Json& info = (*g_GameData)["BaseInfo"];
        if (!info.is_object()) info = Json::object();
        info["Wealth"] = wealth;
    }
    m_nextJunLingNeed = serverTimeOrLocalClock() + ONE_JUNLING_TIME - junlingRemainder(wealth);
    // Sent last, so that a listener finds the new record and the new due time already in place.
    sendGameEvent(kqGameEvent::Event_Update_Wealth);
}

void kqWealthHandler::insertAwardList(int awardType, double count) {
    if (g_Self) g_Self->addAwardGet({awardType, -1, kqUtil::wholeNumber<long long>(count)});
}

std::pair<double, std::string> kqWealthHandler::getWealthMoneyByType(int awardType) {
    const Json& w = heldWealth();
    auto amount = [&](const char* field, int name) {
        return std::pair<double, std::string>(kqRecord::number(w, field), getStringTable(name));
    };
    switch (awardType) {
        case EAwardType_Gold:
            return amount("MoneyGold", 400043);
        case EAwardType_Diamond:
            return amount("MoneyDiamond", 400041);
        case EAwardType_Food:
            return amount("Food", 400045);
        case EAwardType_Junling:
            // The only amount that is converted: 900 stored units give 900 / 360 = 2.5 points.
            return {kqRecord::number(w, "Junling") / ONE_JUNLING_TIME, getStringTable(400053)};
        case EAwardType_Soal:
            return amount("Soal", 400051);
        case EAwardType_YuanZhengMoney:
            return amount("YuanZhengMoney", 400047);
        case EAwardType_Rank:
            return amount("RankMoney", 400049);
        case EAwardType_EquipMoney:
            return amount("EquipMoney", 400368);
        case EAwardType_Nightmare:
            return amount("MoneyNightmare", 400055);
        case EAwardType_Legion:
            return amount("LegionMoney", 400059);
        default:
            return {0, ""};
    }
}

double kqWealthHandler::getNextJunlingNeedTime() const {
    if (kqRecord::number(heldWealth(), "Junling") >= kqRecord::number(caps(), "MaxJunling")) return -1;
    return m_nextJunLingNeed - serverTimeOrLocalClock();
}

bool kqWealthHandler::isSilverFull() const {
    return kqRecord::number(heldWealth(), "GoldTm") >= kqRecord::number(caps(), "MaxGold");
}

bool kqWealthHandler::isFoodFull() const {
    return kqRecord::number(heldWealth(), "FoodTm") >= kqRecord::number(caps(), "MaxFood");
}

void kqWealthHandler::updateJunling() {
    Json* info = baseInfoToChange();
    Json* wealth = info ? kqRecord::find(*info, "Wealth") : nullptr;
    if (!wealth || !kqRecord::hasNumber(*wealth, "Junling") || !kqRecord::hasNumber(caps(), "MaxJunling")) return;
    const double now = serverTimeOrLocalClock();
    const double junling = kqRecord::number(*wealth, "Junling");
    // The cap is tested before the point is added; the server's next Wealth brings the truth.
    if (junling < kqRecord::number(caps(), "MaxJunling") && m_nextJunLingNeed < now) {
        kqRecord::setNumber(*wealth, "Junling", junling + ONE_JUNLING_TIME);
        m_nextJunLingNeed = now + ONE_JUNLING_TIME;
        sendGameEvent(kqGameEvent::Event_Junling_Changed);
    }
}

void kqWealthHandler::updateLevy() {
    const double now = os_timenow();
    // Frames within the same second do nothing. The time is stamped before the data is looked up,
    // so waiting for a Wealth record does not build up steps.
    if (now - m_levyUpdateTime < 1) return;
    m_levyUpdateTime = now;
    Json* info = baseInfoToChange();
    Json* wealth = info ? kqRecord::find(*info, "Wealth") : nullptr;
    if (!wealth || !wealth->is_object()) return;
    // One second of production per step, however long the gap was.
    auto step = [&](const char* counter, const char* cap) {
        if (!kqRecord::hasNumber(*wealth, counter) || !kqRecord::hasNumber(caps(), cap)) return;
        // A counter of 99 with a cap of 100 goes to 100 and stays there. A counter above its cap
        // is brought down to it.
        kqRecord::setNumber(*wealth, counter,
                            std::min(kqRecord::number(*wealth, counter) + 1, kqRecord::number(caps(), cap)));
    };
    step("GoldTm", "MaxGold");
    step("FoodTm", "MaxFood");
}
