/*
 * Loads forces, award lists, enemy lineups and levels, and resolves a level and mode into its
 * enemies or its rewards. A level row stores ids, not contents: getLevelHeroList follows them into
 * the lineup table and getLevelAwardItems into the award table, each time it is asked. Level
 * loading can also report every level's awards to the way registry, and for that the award table
 * must already be filled. The level table keeps a pointer to the award table, which therefore has
 * to outlive it.
 */
#include "game/gamecore/data/kqForceTables.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// Shared by the four getRecord methods. The pointer leads into the map and stays valid as long as
// the entry does; an unknown id gives null.
template <class M>
const typename M::mapped_type* find(const M& records, int id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

}  // namespace

// ---- Forces -----------------------------------------------------------------------------

kqForceTable& kqForceTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvForceRecord r;
        setNumber(r.id, row, 0);
        r.name = translation.getRecord(view(row, 1));
        setNumber(r.loginLevel, row, 2);
        setNumber(r.normalMaxFight, row, 3);
        setNumber(r.loginNormalLevelUseJunLing, row, 4);
        setNumber(r.winNormalLevelUseJunLing, row, 5);
        setNumber(r.winNormalLevelSkillPoint, row, 6);
        setNumber(r.winNormalLevelRoleExp, row, 7);
        setNumber(r.eliteMaxFight, row, 8);
        setNumber(r.loginEliteLevelUseJunLing, row, 9);
        setNumber(r.winEliteLevelUseJunLing, row, 10);
        setNumber(r.winEliteLevelSkillPoint, row, 11);
        setNumber(r.winEliteLevelRoleExp, row, 12);
        setNumber(r.nightmareMaxFight, row, 13);
        setNumber(r.loginNightmareLevelUseJunLing, row, 14);
        setNumber(r.winNightmareLevelUseJunLing, row, 15);
        setNumber(r.winNightmareLevelSkillPoint, row, 16);
        setNumber(r.winNightmareLevelRoleExp, row, 17);
        r.awardLua = text(row, 18);
        r.staraward = text(row, 19);
        records[key] = std::move(r);
    });
    return *this;
}

const rvForceRecord* kqForceTable::getRecord(int id) const { return find(records, id); }

// An unknown id gives an empty string, so callers need no null check but cannot tell it from a
// force with an empty name.
std::string kqForceTable::getRecordName(int id) const {
    const rvForceRecord* r = getRecord(id);
    return r ? r->name : std::string();
}

// ---- Award lists ------------------------------------------------------------------------

kqForceLevelAwardTable& kqForceLevelAwardTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvForceLevelAwardRecord r;
        setNumber(r.awardID, row, 0);
        // Five groups of four columns follow the id: group 0 starts at column 1, group 4 at column
        // 17. A group whose first cell is empty is left out and later ones move up, so an index in
        // awardList is not the group's number in the row.
        for (size_t g = 0; g < 5; ++g) {
            const size_t c = 1 + g * 4;
            if (view(row, c).empty()) continue;
            r.awardList.push_back({number(row, c), number(row, c + 1), number(row, c + 2), number(row, c + 3)});
        }
        records[key] = std::move(r);
    });
    return *this;
}

const rvForceLevelAwardRecord* kqForceLevelAwardTable::getRecord(int id) const { return find(records, id); }

// ---- Enemy lineups ----------------------------------------------------------------------

kqForceHeroDataTable& kqForceHeroDataTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvForceHeroRecord r;
        setNumber(r.npcID, row, 0);
        for (size_t g = 0; g < 5; ++g) {
            const size_t c = 1 + g * 5;
            std::optional<double> templateId = number(row, c);
            // Groups are five columns wide here, starting at 1, 6, 11, 16 and 21. Unlike the award
            // lists, a template id of 0 also marks an unused place, so a lineup may hold fewer
            // than five heroes and a hero's index need not match its group.
            if (view(row, c).empty() || templateId.value_or(0) == 0) continue;
            r.heroList.push_back({templateId, number(row, c + 1), number(row, c + 2), number(row, c + 3), number(row, c + 4)});
        }
        records[key] = std::move(r);
    });
    return *this;
}

const rvForceHeroRecord* kqForceHeroDataTable::getRecord(int id) const { return find(records, id); }

// ---- Levels -----------------------------------------------------------------------------

std::vector<double> kqForceLevelDataTable::parseContains(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '[', '{');
    std::replace(s.begin(), s.end(), ']', '}');
    const auto v = rvUnserialize(std::string_view(s));
    std::vector<double> out;
    if (v.is_number()) out.push_back(v.get<double>());
    if (v.is_array())
        for (const auto& e : v)
            if (e.is_number()) out.push_back(e.get<double>());
    return out;
}

kqForceLevelDataTable& kqForceLevelDataTable::load(std::string_view moduleName, const kqTranslationTable& translation,
                                                   const kqForceLevelAwardTable& awards, kqGetWayItemTable* ways) {
    // Kept for getLevelAwardItems, which looks up the lists long after loading; the registration
    // below uses the parameter directly.
    m_awards = &awards;
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvForceLevelRecord r;
        setNumber(r.levelId, row, 0);
        setNumber(r.forceId, row, 1);
        r.name = translation.getRecord(view(row, 2));
        setNumber(r.talkId, row, 3);
        r.desc1 = translation.getRecord(view(row, 4));
        r.desc2 = translation.getRecord(view(row, 5));
        setNumber(r.sceneId, row, 6);
        setNumber(r.levelMode, row, 7);
        r.heroListNormal = parseContains(view(row, 8));
        setNumber(r.awardExpNormal, row, 9);
        setNumber(r.awardGoldNormal, row, 10);
        setNumber(r.awardItemListNormal, row, 11);
        r.heroListElite = parseContains(view(row, 12));
        setNumber(r.awardExpElite, row, 13);
        setNumber(r.awardGoldElite, row, 14);
        setNumber(r.awardItemListElite, row, 15);
        r.heroListNightmare = parseContains(view(row, 16));
        setNumber(r.awardExpNightmare, row, 17);
        setNumber(r.awardGoldNightmare, row, 18);
        setNumber(r.awardItemListNightmare, row, 19);
        // r has been moved from after this statement, so the code below reads the level through
        // the stored record.
        const rvForceLevelRecord& stored = records[key] = std::move(r);
        // Leaves the callback for this row, not load itself: without a registry the levels are
        // still all stored.
        if (ways == nullptr) return;
        // The way registry takes the lists as its own award form, only while this call runs.
        std::vector<kqWayAward> lists[3];
        kqWayCampaignLevel level{kqIntOf(stored.levelMode).value_or(0), kqIntOf(stored.forceId).value_or(0), key, {}};
        // The positions 0, 1 and 2 stand for normal, elite and nightmare, and the same index is
        // used for lists and level.awardLists, so the three must keep one order.
        const std::optional<double>* ids[3] = {&stored.awardItemListNormal, &stored.awardItemListElite,
                                               &stored.awardItemListNightmare};
        for (int m = 0; m < 3; ++m) {
            // A mode without a list id, or with an id the award table does not know, is skipped
            // and its place in level.awardLists keeps its initial empty value. The level is
            // registered even if this happens for all three modes.
            const rvForceLevelAwardRecord* list = ids[m]->has_value() ? awards.getRecord(kqIntOf(*ids[m]).value_or(0)) : nullptr;
            if (list == nullptr) continue;
            for (const kqForceAwardEntry& e : list->awardList)
                lists[m].push_back({kqIntOf(e.awardId).value_or(0), kqIntOf(e.awardType).value_or(0)});
            level.awardLists[m] = &lists[m];
        }
        // Must stay inside the callback and after the loop: level points to the local vectors,
        // which are destroyed when the callback returns.
        ways->addItem(EItemGetWayType::GetWay_WarPath, level);
    });
    return *this;
}

const rvForceLevelRecord* kqForceLevelDataTable::getRecord(int levelId) const { return find(records, levelId); }

std::string kqForceLevelDataTable::getRecordName(int levelId) const {
    const rvForceLevelRecord* r = getRecord(levelId);
    return r ? r->name : std::string();
}

// Keeps two cases apart: an unknown level gives no value, while a known level without a usable
// lineup gives an empty list.
std::optional<std::vector<kqForceHeroEntry>> kqForceLevelDataTable::getLevelHeroList(int levelId, int levelMode) const {
    const rvForceLevelRecord* r = getRecord(levelId);
    if (r == nullptr) return std::nullopt;
    // Any mode other than normal and elite reads the nightmare list.
    const std::vector<double>& list = levelMode == ELevelMode::ELevelMode_Normal ? r->heroListNormal
                                      : levelMode == ELevelMode::ELevelMode_Elite ? r->heroListElite
                                                                                   : r->heroListNightmare;
    // The last id of the list decides the lineup: for 101, 102, 103 it is 103. The emptiness test
    // has to come first, since back() on an empty vector is undefined, and heroes may be null.
    if (!list.empty() && list.back() > 0 && heroes != nullptr)
        if (const rvForceHeroRecord* lineup = heroes->getRecord(kqIntOf(list.back()).value_or(0))) return lineup->heroList;
    // The type is spelled out on purpose of meaning: a plain {} would make an empty optional,
    // which callers read as an unknown level.
    return std::vector<kqForceHeroEntry>{};
}

// As with the lineups, no value means an unknown level, and modes other than normal and elite
// count as nightmare. Gold and experience are copied as optionals, so an absent amount stays
// distinct from 0.
std::optional<kqLevelAwardItems> kqForceLevelDataTable::getLevelAwardItems(int levelId, int levelMode) const {
    const rvForceLevelRecord* r = getRecord(levelId);
    if (r == nullptr) return std::nullopt;
    kqLevelAwardItems out;
    std::optional<double> listId;
    if (levelMode == ELevelMode::ELevelMode_Normal) {
        listId = r->awardItemListNormal, out.gold = r->awardGoldNormal, out.exp = r->awardExpNormal;
    } else if (levelMode == ELevelMode::ELevelMode_Elite) {
        listId = r->awardItemListElite, out.gold = r->awardGoldElite, out.exp = r->awardExpElite;
    } else {
        listId = r->awardItemListNightmare, out.gold = r->awardGoldNightmare, out.exp = r->awardExpNightmare;
    }
    // An id that is missing, 0 or negative means no item list. In that case, or when the award
    // table lacks the id, items stays empty but the gold and experience set above are still
    // returned.
    if (listId.value_or(0) > 0 && m_awards != nullptr)
        if (const rvForceLevelAwardRecord* list = m_awards->getRecord(kqIntOf(*listId).value_or(0))) out.items = list->awardList;
    return out;
}
