/*
 * Keeps the player's lineups as arrays of hero ids: the first kCellCount slots are the field, and
 * those from kFirstPartnerSlot on hold partners who add a share of their strength. load fills the
 * array from the config store and drops heroes that are not owned. Edits such as replace and
 * exchange end in changed, which works out the formation id again and sends the lineup's event.
 * Storing is a separate step, so an edit stays in memory until save runs. The concrete lineups at
 * the end differ in store suffix, event, least hero count and hero limit.
 */
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqGameCore.hpp"

namespace {

using Json = nlohmann::ordered_json;
using kqCombatDefine::FormationSlots;

// An empty slot's 0 gives false, so callers can pass slot values directly. Without g_Self or its
// hero handler nothing counts as owned, so a load that early would empty the whole lineup in
// memory.
bool owns(int templateId) {
    return templateId > 0 && g_Self && g_Self->kHeroHandler && g_Self->kHeroHandler->canVisible(templateId);
}

// A missing hero or a value that is not a number counts as 0, which keeps the power sum usable.
double fightValue(int templateId) {
    const Json* hero = kqSelf::ownedHero(templateId);
    if (!hero || !hero->is_object()) return 0;
    auto it = hero->find("FightValue");
    return it != hero->end() && it->is_number() ? it->get<double>() : 0;
}

// Callers number slots from 1 while the array starts at 0, hence the index - 1 in the edit
// methods.
bool validSlot(int index) { return index >= 1 && index <= kqBaseFormation::kSlotCount; }

// attrBase1 + level × attrGrowth1 of a partner position's science.
std::optional<double> partnerFactor(int position) {
    // A level also proves that the science record exists, so tech needs no null check below. With
    // attrBase1 0.5, attrGrowth1 0.25 and level 2 the factor is 1.
    std::optional<int> level = kqBaseFormation::partnerTechLevel(position);
    if (!level) return std::nullopt;
    const kqTechRecord* tech = kqTables::get<kqTechTable>().getParterTechRecord(position);
    return tech->attrBase1.value_or(0) + *level * tech->attrGrowth1.value_or(0);
}

double heroStat(const Json& hero, const char* key) {
    auto it = hero.find(key);
    return it != hero.end() && it->is_number() ? it->get<double>() : 0;
}

}  // namespace

// An empty result means the science is not learnt or its data is not available, which differs from
// a learnt level of 0. getCombatPower skips such a partner.
std::optional<int> kqBaseFormation::partnerTechLevel(int position) {
    if (!kqTables::find<kqTechTable>() || !g_Self || !g_Self->kTechHandler) return std::nullopt;
    const kqTechRecord* tech = kqTables::get<kqTechTable>().getParterTechRecord(position);
    if (!tech || !tech->templateId) return std::nullopt;
    const Json* learnt = g_Self->kTechHandler->getStudyedTech(static_cast<int>(*tech->templateId));
    if (!learnt) return std::nullopt;
    return g_Self->kTechHandler->getParterTechLevelByPos(position);
}

// Keeps the order of sortFormationList, but drops formations without a cell pattern, since
// matchFormation could not recognise them.
std::vector<int> kqBaseFormation::knownFormations() {
    std::vector<int> out;
    if (!g_Self || !g_Self->kTechHandler) return out;
    for (const kqTechRecord* r : g_Self->kTechHandler->sortFormationList())
        if (r->templateId && FormationSlots().count(static_cast<int>(*r->templateId)))
            out.push_back(static_cast<int>(*r->templateId));
    return out;
}

// Only stores the settings; the slots are read by load, which the create functions call after
// construction.
kqBaseFormation::kqBaseFormation(std::string suffix, std::string changeEvent, int least, std::optional<int> limit)
    : leastHero(least), E_Formation_Limite(limit), m_suffix(std::move(suffix)), m_changeEvent(std::move(changeEvent)) {}

// Account acc on server 3 with the suffix _arenaformation gives acc_3_arenaformation. The account
// and server are read at each call, so save writes under the current ones, even if the lineup was
// loaded under others.
std::string kqBaseFormation::storeKey() const {
    const kqGameCore& store = kqGameCore::Instance();
    return store.getConfigValue(CONFIG_KEY_ACCOUNT).value_or("") + "_" +
           store.getConfigValue(CONFIG_KEY_LAST_SERVERID).value_or("") + m_suffix;
}

// Accepts exactly kSlotCount comma-separated whole numbers of 0 or more. One bad entry rejects the
// whole text, so load does not end up with half a lineup.
std::optional<std::array<int, kqBaseFormation::kSlotCount>> kqBaseFormation::parseSlots(std::string_view text) {
    std::array<int, kSlotCount> out{};
    size_t pos = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        size_t end = text.find(',', pos);
        // A comma must be missing at the last entry and only there. With three slots, "5,0" would
        // fail at the second entry for want of a comma, and "5,0,7,1" at the third for having one.
        if ((end == std::string_view::npos) != (i == kSlotCount - 1)) return std::nullopt;
        std::string_view part = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use, so comparing ptr with the end
        // rejects "12x". Leading spaces and numbers too large for int fail through ec.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0) return std::nullopt;
        out[i] = value;
        // After the last entry end is npos and this wraps to 0, but the loop is over and pos is
        // not read again.
        pos = end + 1;
    }
    return out;
}

void kqBaseFormation::load() {
    slots.fill(0);
    std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(storeKey());
    if (stored && !stored->empty()) {
        if (auto parsed = parseSlots(*stored))
            slots = *parsed;
        else
            echo("lineup " + storeKey() + " unreadable, loaded empty: " + *stored);
    }
    // Heroes not owned are cleared in memory only; the stored text keeps them until the next save.
    for (int& id : slots)
        if (!owns(id)) id = 0;
    // Calls this and not changed, so loading sends no event.
    refreshFormationId();
}

// Writes every slot, empty ones as 0, in the form parseSlots reads back.
void kqBaseFormation::save() const {
    std::string text;
    for (int i = 0; i < kSlotCount; ++i) {
        if (i) text += ',';
        text += std::to_string(slots[i]);
    }
    kqGameCore::Instance().setConfigValue(storeKey(), text);
    kqGameCore::Instance().saveConfig();
}

void kqBaseFormation::changed() {
    // The id is refreshed before the event so that listeners read the one that fits the new slots.
    refreshFormationId();
    if (g_GameEventMgr && !m_changeEvent.empty()) g_GameEventMgr->sendEvent(m_changeEvent);
}

void kqBaseFormation::replace(int index, int templateId) {
    if (!validSlot(index)) return;
    // Clearing the hero's old slot first keeps it from standing in two places. The hero who held
    // the target slot drops out: with slots 5, 7, 0, replace(2, 5) gives 0, 5, 0.
    for (int& id : slots)
        if (id == templateId) id = 0;
    slots[index - 1] = templateId;
    changed();
}

void kqBaseFormation::remove(int index) {
    if (!validSlot(index)) return;
    slots[index - 1] = 0;
    changed();
}

// The event goes out even when the hero was in no slot.
void kqBaseFormation::removeHero(int templateId) {
    for (int& id : slots)
        if (id == templateId) id = 0;
    changed();
}

// A shorter list leaves the remaining slots as they were, and surplus values are ignored. Ids are
// not checked for ownership or duplicates; a hero not owned stays in the array but counts as
// absent in the formation match and the power.
void kqBaseFormation::replaceSlots(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size() && i < slots.size(); ++i) slots[i] = values[i];
    changed();
}

// templateId is the hero being moved from the slot `from`; the caller supplies it and it is not
// compared with that slot. If `to` was empty, `from` becomes empty and the exchange is a plain
// move.
void kqBaseFormation::exchange(int from, int to, int templateId) {
    if (!validSlot(from) || !validSlot(to)) return;
    int held = slots[to - 1];
    slots[to - 1] = templateId;
    slots[from - 1] = held;
    changed();
}

void kqBaseFormation::reset() {
    slots.fill(0);
    changed();
}

// Unlike reset, this also stores the empty lineup, and does so before the event.
void kqBaseFormation::clearShortcutFormation() {
    slots.fill(0);
    save();
    changed();
}

// Drops heroes whose health is known to be 0 or less; one without a health value stays. It neither
// saves nor sends the event.
void kqBaseFormation::filterLiveHero(const std::function<std::optional<double>(int)>& curHpOf) {
    for (int& id : slots) {
        if (id <= 0 || !curHpOf) continue;
        std::optional<double> hp = curHpOf(id);
        if (hp && *hp <= 0) id = 0;
    }
    // The id is cleared, not matched again, even if nobody was dropped. It stays 0 until a load, a
    // copy or an edit that ends in changed sets it.
    techId = 0;
}

// Takes only the slots and the formation id. The store suffix, event and limit remain this
// lineup's own, and no event is sent.
void kqBaseFormation::copy(const kqBaseFormation& other) {
    techId = other.techId;
    slots = other.slots;
}

// Position matters: the same heroes in other cells, or other partners, make the lineups unequal.
// The formation id is not compared.
bool kqBaseFormation::isEqualTo(const kqBaseFormation& other) const {
    return getWorkingHeroCount() == other.getWorkingHeroCount() && slots == other.slots;
}

// Under the four limits below, a hero without a record or without the field is refused. A limit
// that has no case here admits everyone.
bool kqBaseFormation::admits(int templateId) const {
    if (!E_Formation_Limite) return true;
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    auto is = [](const std::optional<double>& v, int want) { return v && static_cast<int>(*v) == want; };
    switch (*E_Formation_Limite) {
    case E_Formation_Limite::E_MAN: return record && is(record->gender, ESex::ESex_Male);
    case E_Formation_Limite::E_WOMAN: return record && is(record->gender, ESex::ESex_Female);
    case E_Formation_Limite::E_Magic: return record && is(record->attackType, E_AttackType::E_MagicAttack);
    case E_Formation_Limite::E_Physic: return record && is(record->attackType, E_AttackType::E_PhysicAttack);
    default: return true;
    }
}

// Returns 0 for no formation. Each cell must agree with the pattern, so one hero too many spoils
// the match just as a gap does; the count merely saves the search when there are too few.
int kqBaseFormation::matchFormation(const std::array<int, kCellCount>& occupied) {
    int count = 0;
    for (int v : occupied) count += v;
    if (count < kFormationHeroes) return 0;
    for (const auto& [id, pattern] : FormationSlots())
        if (pattern == occupied) return id;
    return 0;
}

// Looks at the field cells alone, so changing a partner leaves the id as it was.
void kqBaseFormation::refreshFormationId() {
    std::array<int, kCellCount> occupied{};
    for (int i = 0; i < kCellCount; ++i) occupied[i] = owns(slots[i]) ? 1 : 0;
    techId = matchFormation(occupied);
}

// Partners are not counted, and neither are heroes who are not owned.
int kqBaseFormation::getWorkingHeroCount() const {
    int count = 0;
    for (int i = 0; i < kCellCount; ++i)
        if (owns(slots[i])) ++count;
    return count;
}

bool kqBaseFormation::isWorking(int templateId) const {
    for (int i = 0; i < kCellCount; ++i)
        if (slots[i] == templateId) return true;
    return false;
}

// isWorking(0) is true whenever a field cell is empty, so the check for a positive id is needed
// here.
bool kqBaseFormation::isInFormation(int templateId) const { return templateId > 0 && isWorking(templateId); }

// Searches from the last field cell back to the first, so the highest occupied cell wins.
std::optional<int> kqBaseFormation::getFirstHeroId() const {
    for (int i = kCellCount - 1; i >= 0; --i)
        if (owns(slots[i])) return slots[i];
    return std::nullopt;
}

// Cell 1 is the last resort: with cells 1 and 3 empty the answer is 3. It is also the answer when
// the field is full, so a result of 1 does not prove that the cell is free.
int kqBaseFormation::getEmptyPosIndex() const {
    for (int cell = 2; cell <= kCellCount; ++cell)
        if (slots[cell - 1] == 0) return cell;
    return 1;
}

// Follows the same order, limited to the pattern's cells. The fallback 1 is returned even if the
// pattern does not use cell 1.
int kqBaseFormation::getEmptyFormationPosIndex(const std::array<int, kCellCount>& pattern) const {
    for (int cell = 2; cell <= kCellCount; ++cell)
        if (pattern[cell - 1] == 1 && slots[cell - 1] == 0) return cell;
    return 1;
}

double kqBaseFormation::getCombatPower() const {
    int fighters = getWorkingHeroCount();
    // Partners add nothing on their own: without a hero on the field the power is 0.
    if (fighters == 0) return 0;
    double power = 0;
    for (int i = 0; i < kCellCount; ++i)
        if (owns(slots[i])) power += fightValue(slots[i]);
    for (int slot = kFirstPartnerSlot; slot <= kSlotCount; ++slot) {
        int id = slots[slot - 1];
        if (!owns(id)) continue;
        // Turns a slot number into the partner position, counted from 1, that the sciences use.
        std::optional<double> factor = partnerFactor(slot - kFirstPartnerSlot + 1);
        if (!factor) continue;
        // A partner's share grows with the number of heroes on the field and is rounded up
        // separately: value 1001, factor 0.25 and 3 heroes give 750.75, so 751.
        power += std::ceil(fightValue(id) * *factor * fighters);
    }
    return power;
}

double kqBaseFormation::getShownCombatPower() const {
    double shown = getCombatPower();
    // An empty lineup shows 0, without the bonuses below, which do not depend on who is in it.
    if (shown == 0) return 0;
    if (g_GameData) shown += kqRecord::number(kqRecord::probe(*g_GameData, "ScienceInfo"), "FightValue", 0);
    if (g_Self && g_Self->kGodEquipHandler) shown += g_Self->kGodEquipHandler->getCurGodEqiupFightValue();
    return shown;
}

// Builds the text for one partner position, numbered 1 to 3. It depends on whether the science has
// a factor, then on whether an owned hero fills the slot, and only then shows a bonus.
std::string kqBaseFormation::getPartPropertyAdd(int position) const {
    if (position < 1 || position > 3) return "";
    std::optional<double> factor = partnerFactor(position);
    // Each message has three consecutive ids, one per position: position 2 reads 600349 here and
    // 600352 when the slot has no owned hero.
    if (!factor) return getStringTable(600348 + position - 1);
    // Position and slot both count from 1, so position 1 is at array index kFirstPartnerSlot - 1.
    int id = slots[kFirstPartnerSlot + position - 2];
    const Json* hero = owns(id) ? kqSelf::ownedHero(id) : nullptr;
    if (!hero) return getStringTable(600351 + position - 1);
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(id) : nullptr;
    // A hero without a record or attack type is treated as physical, which decides the attack or
    // defence value used below.
    bool magic = record && record->attackType.value_or(E_AttackType::E_PhysicAttack) == E_AttackType::E_MagicAttack;
    // The hero's own numbers: on its record, or in its main attributes.
    auto it = hero->find("HeroMainAttrInfo");
    const Json& attrs = it != hero->end() && it->is_object() ? *it : *hero;
    kqFateHeroStats stats;
    stats.PhysicAttack = heroStat(attrs, "PhysicAttack");
    stats.MagicAttack = heroStat(attrs, "MagicAttack");
    stats.PhysicDefend = heroStat(attrs, "PhysicDefend");
    stats.MagicDefend = heroStat(attrs, "MagicDefend");
    // The health value may be under either spelling; HP is preferred when both are present.
    stats.HP = attrs.contains("HP") ? heroStat(attrs, "HP") : heroStat(attrs, "Hp");
    int label = 0, fateAttr = 0;
    double stat = 0;
    if (position == 1) {
        label = magic ? 600355 : 600354;
        fateAttr = EFateAttrType::EFateAttrType_Attack;
        stat = magic ? stats.MagicAttack : stats.PhysicAttack;
    } else if (position == 2) {
        label = 600356;
        fateAttr = EFateAttrType::EFateAttrType_Defend;
        stat = magic ? stats.MagicDefend : stats.PhysicDefend;
    } else {
        label = 600357;
        fateAttr = EFateAttrType::EFateAttrType_HP;
        stat = stats.HP;
    }
    // Its fates of that attribute that this lineup completes add their share.
    if (g_DataConfig && g_DataConfig->find<kqFateTable>())
        stat += g_DataConfig->edit<kqFateTable>().getPartFateAttrAdd(stats, id, fateAttr,
                                                                   std::vector<int>(slots.begin(), slots.end()));
    // The factor applies to the stat with its fate share, and the result is rounded up once: 800
    // plus 50 at 0.25 gives 212.5, shown as 213. Unlike in getCombatPower, the number of heroes on
    // the field plays no part.
    long long bonus = static_cast<long long>(std::ceil(stat * *factor));
    return getStringTable(label) + std::to_string(bonus) + "  (" + (record ? record->name : std::string()) + ")";
}

// Defines a lineup's constructor and its create. Construction alone leaves the stored slots
// unread, so create calls load before it hands the lineup out.
#define KQ_FORMATION_DEF(Name, Suffix, Event, Least, Limit)                  \
    Name::Name() : kqBaseFormation(Suffix, Event, Least, Limit) {}           \
    std::shared_ptr<Name> Name::create() {                                   \
        auto lineup = std::make_shared<Name>();                              \
        lineup->load();                                                      \
        return lineup;                                                       \
    }
using namespace kqGameEvent;
using namespace E_Formation_Limite;
// The suffix is part of the store key, so each must stay distinct and unchanged, or a lineup would
// read another's slots or lose its own. The hero trials share one event but have separate
// suffixes, so they are stored apart although a listener hears of all of them.
KQ_FORMATION_DEF(kqDefaultFormation, "_defaultformation", Event_DefaultFormation_SlotHeroChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqArenaShieldFormation, "_arenashieldformation", Event_ArenaShieldFormation_SlotHeroChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqArenaAttackFormation, "_arenaformation", Event_ArenaAttackFormation_SlotHeroChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqPataFormation, "_pataformation", Event_PataFormation_SlotHeroChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqYuanZhengFormation, "_yuanzhengformation", Event_YuanZhengFormation_SlotHeroChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqHeroTrial2Formation, "_kqHeroTrial2formation", Event_HeroTria_SlotHeroChanged, 1, E_WOMAN)
KQ_FORMATION_DEF(kqHeroTrial4Formation, "_kqHeroTrial4formation", Event_HeroTria_SlotHeroChanged, 1, E_Magic)
KQ_FORMATION_DEF(kqHeroTrial5Formation, "_kqHeroTrial5formation", Event_HeroTria_SlotHeroChanged, 1, E_Physic)
KQ_FORMATION_DEF(kqHeroTrial6Formation, "_kqHeroTrial6formation", Event_HeroTria_SlotHeroChanged, 1, E_Strongest)
KQ_FORMATION_DEF(kqWorldCityDefence1Formation, "_kqWorldCityDefence1Formation", Event_World_CityDefence1FormationChanged, 1, std::nullopt)
KQ_FORMATION_DEF(kqWorldCityDefence2Formation, "_kqWorldCityDefence2Formation", Event_World_CityDefence2FormationChanged, 0, std::nullopt)
KQ_FORMATION_DEF(kqWorldCityDefence3Formation, "_kqWorldCityDefence3Formation", Event_World_CityDefence3FormationChanged, 0, std::nullopt)
KQ_FORMATION_DEF(kqWorldCityFightFormation1, "_kqWorldCityFightFormation1", Event_World_CityFightFormation1Changed, 1, std::nullopt)
KQ_FORMATION_DEF(kqWorldCityFightFormation2, "_kqWorldCityFightFormation2", Event_World_CityFightFormation2Changed, 1, std::nullopt)
KQ_FORMATION_DEF(kqWorldCityFightFormation3, "_kqWorldCityFightFormation3", Event_World_CityFightFormation3Changed, 1, std::nullopt)
KQ_FORMATION_DEF(kqLegionBattleFormation1, "_kqLegionBattleFormation1", Event_LegionBattle_Formation1Changed, 0, std::nullopt)
KQ_FORMATION_DEF(kqLegionBattleFormation2, "_kqLegionBattleFormation2", Event_LegionBattle_Formation2Changed, 0, std::nullopt)
KQ_FORMATION_DEF(kqLegionBattleFormation3, "_kqLegionBattleFormation3", Event_LegionBattle_Formation3Changed, 0, std::nullopt)
#undef KQ_FORMATION_DEF
