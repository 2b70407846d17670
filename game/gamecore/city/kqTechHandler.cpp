/*
 * Keeps the list of learnt sciences in the game data and answers questions by joining it with the
 * tech table. The merges write through scienceState, which creates missing objects, and announce a
 * change only after something was stored. The questions read through learntList, which creates
 * nothing, and look up each id in the table, so a missing table or an unknown id yields a refusal,
 * a zero or an empty result. The handler holds no copy of its own, so an answer reflects the data
 * at the time of the call.
 */
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace {

// The first formation pattern opens for raising only at this player level.
constexpr int kFirstFormationTech = 2001, kFirstFormationLevel = 15;
// The level from which the science red dot may light.
constexpr int kTechOpenLevel = 6;

// Gives the writers an object to write into: game data or ScienceInfo of another kind is replaced
// by an empty object. nullptr only when there is no game data at all.
Json* scienceState() {
    if (!g_GameData) return nullptr;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& info = (*g_GameData)["ScienceInfo"];
    if (!info.is_object()) info = Json::object();
    return &info;
}

const Json& learntList() {
    // Stands in for the list when there is no game data; being static, it outlives the call that
    // returns it.
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"ScienceInfo", "ScienceInfoList"}) : none;
}

const kqTechRecord* techRecord(int scienceId) {
    return kqTables::find<kqTechTable>() ? kqTables::get<kqTechTable>().getRecord(scienceId) : nullptr;
}

// A record without a ScienceId reads as -1.
int scienceIdOf(const Json& science) { return kqUtil::wholeNumber<int>(kqRecord::number(science, "ScienceId", -1)); }

// Replaces the learnt record of the same ScienceId, or appends it; false for no record.
bool store(const Json& science) {
    if (!science.is_object() || !science.contains("ScienceId")) return false;
    Json* info = scienceState();
    if (!info) return false;
    Json& list = kqRecord::listIn(*info, "ScienceInfoList");
    auto held = std::find_if(list.begin(), list.end(), [&](const Json& s) {
        return s.is_object() && kqRecord::probe(s, "ScienceId") == kqRecord::probe(science, "ScienceId");
    });
    // A replaced record keeps its place, so raising a science does not change the learnt order
    // that getTechList passes on.
    if (held != list.end())
        *held = science;
    else
        list.push_back(science);
    return true;
}

void sendUpgraded() {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Science_Upgrade);
}

}  // namespace

// ---- merges ------------------------------------------------------------------------------------

void kqTechHandler::upgradeFightValue(const Json& value) {
    if (!value.is_number()) return;
    if (Json* info = scienceState()) (*info)["FightValue"] = value;
}

void kqTechHandler::upgradeScience(const Json& scienceInfo) {
    // A record that was not stored causes neither the event nor a new red dot.
    if (!store(scienceInfo)) return;
    sendUpgraded();
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshTech();
}

void kqTechHandler::addTechList(const Json& records) {
    bool any = false;
    // store stands before || on purpose: with any first, the short circuit would skip storing
    // every record after the first success.
    kqRecord::forEach(records, [&](const Json& science) { any = store(science) || any; });
    if (any) sendUpgraded();
}

// ---- questions -----------------------------------------------------------------------------------

const Json* kqTechHandler::getStudyedTech(int scienceId) const {
    const Json* found = nullptr;
    kqRecord::forEach(learntList(), [&](const Json& s) {
        // The walk does not stop at a hit, so the test of found keeps the first match. The pointer
        // leads into the game data and must not be kept across a merge, which may move or replace
        // the records.
        if (!found && s.is_object() && scienceIdOf(s) == scienceId) found = &s;
    });
    return found;
}

bool kqTechHandler::canUpgrade(int scienceId) const {
    // Only learnt sciences can be raised, so an id found in the table alone is refused here.
    const Json* learnt = getStudyedTech(scienceId);
    if (!learnt) return false;
    const int level = kqSelf::level();
    if (scienceId == kFirstFormationTech && level < kFirstFormationLevel) return false;
    const kqTechRecord* r = techRecord(scienceId);
    if (!r) return false;
    return r->canRise(kqRecord::number(*learnt, "Level"), level);
}

bool kqTechHandler::hasTechCanUpgrade() const {
    if (kqSelf::level() < kTechOpenLevel) return false;
    bool any = false;
    kqRecord::forEach(learntList(), [&](const Json& s) {
        const kqTechRecord* r = techRecord(scienceIdOf(s));
        // Once one science passes, the remaining ones are no longer tested. A record without a
        // type counts as type 0.
        if (!any && r && r->type.value_or(0) != kTechTypeFormation) any = canUpgrade(scienceIdOf(s));
    });
    return any;
}

// With 1, 2 and 3 learnt in that order, only 3 raisable and 4 unlearnt, all of the asked type, the
// result is 3, 1, 2, 4.
std::vector<int> kqTechHandler::getTechList(int techType) const {
    std::vector<int> raisable, others;
    kqRecord::forEach(learntList(), [&](const Json& s) {
        const int id = scienceIdOf(s);
        const kqTechRecord* r = techRecord(id);
        if (!r || r->type.value_or(0) != techType) return;
        (canUpgrade(id) ? raisable : others).push_back(id);
    });
    raisable.insert(raisable.end(), others.begin(), others.end());
    if (kqTables::find<kqTechTable>())
        for (const auto& [id, r] : kqTables::get<kqTechTable>().records)
            if (r.type.value_or(0) == techType && !isVisible(id)) raisable.push_back(id);
    return raisable;
}

Json kqTechHandler::getNewTechList(int level) const {
    // Made an array at once, so that no match gives an empty list and not null.
    Json list = Json::array();
    if (kqTables::find<kqTechTable>())
        for (const auto& [id, r] : kqTables::get<kqTechTable>().records)
            if (r.comeOutLevel.value_or(0) == level) list.push_back({{"ScienceId", id}, {"Level", 1}});
    return list;
}

// The pointers returned lead to the table's own records: the caller does not own them and must not
// use them after the table is reloaded.
std::vector<const kqTechRecord*> kqTechHandler::sortFormationList() const {
    std::vector<std::pair<double, const kqTechRecord*>> learnt;
    if (kqTables::find<kqTechTable>())
        for (const auto& [id, r] : kqTables::get<kqTechTable>().records)
            if (r.isFormation)
                if (const Json* s = getStudyedTech(id)) learnt.push_back({kqRecord::number(*s, "Level"), &r});
    // Level 5 with id 9, level 3 with id 7 and level 3 with id 4 come out as 9, 4, 7. Equal pairs
    // keep the table's order.
    std::stable_sort(learnt.begin(), learnt.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->templateId.value_or(0) < b.second->templateId.value_or(0);
    });
    std::vector<const kqTechRecord*> sorted;
    for (const auto& entry : learnt) sorted.push_back(entry.second);
    return sorted;
}

// ---- partner sciences ----------------------------------------------------------------------------

int kqTechHandler::getParterTechLevelByTechId(int scienceId) const {
    // The table is asked first, so a learnt science it does not know still gives 0.
    const Json* learnt = techRecord(scienceId) ? getStudyedTech(scienceId) : nullptr;
    return learnt ? kqUtil::wholeNumber<int>(kqRecord::number(*learnt, "Level")) : 0;
}

int kqTechHandler::getParterTechLevelByPos(int position) const {
    switch (position) {
        case kParterPosAttack: return getParterTechLevelByTechId(kParterTechAttack);
        case kParterPosDefend: return getParterTechLevelByTechId(kParterTechDefend);
        case kParterPosHp: return getParterTechLevelByTechId(kParterTechHp);
        default: return 0;
    }
}

int kqTechHandler::getParterTechOpenLevel(int position) const {
    const kqTechRecord* r = kqTables::find<kqTechTable>()
                                ? kqTables::get<kqTechTable>().getParterTechRecord(position)
                                : nullptr;
    // A fraction in comeOutLevel is cut off, and a record without the value gives 0 just as a
    // missing record does.
    return r ? static_cast<int>(r->comeOutLevel.value_or(0)) : 0;
}
