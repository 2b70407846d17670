/*
 * Merges the server's bag changes into BagInfo of g_GameData and answers lookups, window lists and
 * red-dot questions from it. The bag itself stays in that shared JSON. The list queries read it
 * afresh, join an entry with its item table record through TemplateId and return copies, while the
 * single lookups return pointers into the list that hold only until the bag changes. Writers store
 * first and raise the event afterwards, so that listeners see the new state.
 */
#include "game/gamecore/bag/kqBagHandler.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqDataChange.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqRecord::Json;
using namespace EItemType;

namespace {

// The highest gem level that gem composing takes (EGemType_Level5: a gem's sub class is its
// level).
constexpr int kComposeGemTopLevel = 5;
// A gift box of this sub class needs a key to open: it lights no red dot.
constexpr int kKeyGiftSubClass = 2;
// The bubble that names an item used up.
constexpr int kStrItemUsedUp = 400076;
// Up to this player level white and blue pieces are kept from the automatic decompose.
constexpr int kKeepBlueUpToLevel = 30;

// A missing table value reads as 0 and a fraction is cut off, so an item without a sub class or
// gem shape compares as 0.
int whole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

const rvItemRecord* itemRecordOf(const Json& entry) { return kqModelTables::item(kqRecord::intNumber(entry, "TemplateId")); }
// An entry without a table record gets class -1, which matches none of the item classes. Callers
// rely on this: they compare the class first and read through the record only when it matched.
int classOf(const rvItemRecord* r) { return r ? whole(r->itemClass) : -1; }

Json* bagInfo() {
    if (!g_GameData) return nullptr;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    // Creates BagInfo as null when it is absent. The pointer leads into g_GameData, whose ordered
    // object keeps its members in a vector, so adding another top-level key can leave it dangling.
    return &(*g_GameData)["BagInfo"];
}

const Json& bagList() {
    // Static so that the returned reference stays valid without game data. Unlike bagInfo, this
    // path creates nothing.
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"BagInfo", "BagItemInfo", "BagEquipList"}) : none;
}

// Calls fn(hero, wornEntry) for every worn entry of every hero.
template <class Fn>
void forEachWorn(Fn&& fn) {
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& hero) {
        kqRecord::forEach(kqRecord::at(kqRecord::at(hero, "EquipData"), "EquipDatas"),
                          [&](const Json& worn) { fn(hero, worn); });
    });
}

// The result holds copies, so callers can sort or move entries without touching the bag. The
// filter also sees entries whose template has no record, with a null pointer, and has to cope with
// that.
std::vector<Json> bagEntriesIf(const std::function<bool(const Json&, const rvItemRecord*)>& keep) {
    std::vector<Json> out;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        const rvItemRecord* r = itemRecordOf(e);
        if (keep(e, r)) out.push_back(e);
    });
    return out;
}

using SortKeys = std::vector<std::pair<const char*, bool>>;

// Orders records by keys in turn, each (field, descending).
bool before(const Json& a, const Json& b, const SortKeys& keys) {
    // The first key that differs decides. With Quality and Level both descending, quality 4 level
    // 10 comes before quality 4 level 7, and both come before quality 3 level 20. Full ties return
    // false, as stable_sort needs a strict order.
    for (const auto& [field, descending] : keys) {
        const double x = kqRecord::number(a, field), y = kqRecord::number(b, field);
        if (x != y) return descending ? x > y : x < y;
    }
    return false;
}

// Equal entries keep their order.
void sortBy(std::vector<Json>& list, const SortKeys& keys) {
    std::stable_sort(list.begin(), list.end(), [&](const Json& a, const Json& b) { return before(a, b, keys); });
}
void sortBy(std::vector<kqEquipCell>& cells, const SortKeys& keys) {
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const kqEquipCell& a, const kqEquipCell& b) { return before(a.equip, b.equip, keys); });
}

// Brings text and numeric ids to one form, so an id held as a string can match the same id held as
// a number. Anything else gives an empty text, which callers must not treat as an id.
std::string itemIdText(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) return kqNumberText(id.get<double>());
    return std::string();
}

void bubbleUsedUp(const rvItemRecord* record, double count) {
    if (!record) return;
    kqScreens::show(kqBubbleNoticeInfo{getStringTable(kStrItemUsedUp) + record->name + " X" + kqNumberText(count)});
}

// Whether a piece of that quality goes to the automatic decompose at the player's level.
bool autoDecomposes(int quality) {
    using namespace EEquipQuality;
    if (quality == EEquipQuality_Green) return true;
    // Level 30 still keeps these pieces and level 31 lets them go. Without a player object the
    // level counts as 0, so they are kept.
    if (quality <= EEquipQuality_Blue) return (g_Self ? g_Self->getLevel() : 0) > kKeepBlueUpToLevel;
    return false;
}

bool fitsTab(int tab, int itemClass) {
    switch (tab) {
        case EBagTab::Consumables:
            return itemClass == EItemType_Res || itemClass == EItemType_Other;
        case EBagTab::Gemstone:
            return itemClass == EItemType_Gem;
        case EBagTab::GodPart:
            return itemClass == EItemType_GodEquipPart;
        case EBagTab::GiftBag:
            return itemClass == EItemType_Gift;
        default:
            return false;
    }
}

bool visibleInTab(const Json& entry, const rvItemRecord* r, int tab) {
    // An entry without the flag is the player's.
    const Json& isGet = kqRecord::probe(entry, "isGet");
    // Only a numeric 0 hides the entry; a flag of another kind leaves it visible.
    if (isGet.is_number() && isGet.get<double>() == 0) return false;
    return r && fitsTab(tab, classOf(r));
}

}  // namespace

void kqBagHandler::init() {
    m_useItemId = 0;
    m_useItemCount = 0;
    m_gemComposeAnswered = m_equipDecomposeAnswered = false;
}

// ---- merges ------------------------------------------------------------------------------------

void kqBagHandler::updateEquipFragData(const Json& fragChange, bool collect, kqAwardGetList* awardList) {
    if (!kqRecord::isTable(fragChange)) return;
    Json* bag = bagInfo();
    if (!bag) return;
    Json& list = kqRecord::listIn(*bag, {"EquipFragInfo", "EquipFragList"});
    // When the merge reports no change, neither the event nor the red-dot refresh follows.
    if (!kqDataChange::mergeFragments(fragChange, list, "EquipFragList", EAwardType_ItemFrag,
                                      kqDataChange::gainsIf(collect, awardList)))
        return;
    sendGameEvent(kqGameEvent::Event_Update_EquipFragInfo);
    if (auto* n = kqSelf::notices()) n->refreshFrag();
}

void kqBagHandler::updateBagData(const Json& bagChange, bool collect, bool notify, kqAwardGetList* awardList) {
    if (!kqRecord::isTable(bagChange)) return;
    Json* bag = bagInfo();
    if (!bag) return;
    Json& list = kqRecord::listIn(*bag, {"BagItemInfo", "BagEquipList"});
    // Null when gains are not to be collected, so each step below tests it before adding an award.
    kqAwardGetList* gains = kqDataChange::gainsIf(collect, awardList);
    bool changed = false;
    kqDataChange::forEachRecord(bagChange, "New", "BagEquipList", [&](const Json& e) {
        list.push_back(e);
        changed = true;
        if (gains) gains->push_back({EAwardType_Item, kqRecord::intNumber(e, "TemplateId"), kqRecord::intNumber(e, "Count")});
    });
    kqDataChange::forEachRecord(bagChange, "Change", "BagEquipList", [&](const Json& e) {
        const Json& key = kqRecord::at(e, "ItemId");
        // Without this test a change that lacks an ItemId could match a held entry that lacks one
        // too and overwrite it.
        if (key.is_null()) return;
        for (Json& held : list) {
            if (kqRecord::at(held, "ItemId") != key) continue;
            // Both counts are read before the held entry is replaced, because only their
            // difference tells a gain from a use. Going from 3 to 8 records a gain of 5; going
            // from 10 to 7 records a use of 3 and, with notify set, shows X3.
            const double before = kqRecord::number(held, "Count"), after = kqRecord::number(e, "Count");
            if (gains && before < after)
                gains->push_back({EAwardType_Item, kqRecord::intNumber(e, "TemplateId"), static_cast<long long>(after - before)});
            if (before > after) {
                if (notify) bubbleUsedUp(itemRecordOf(held), before - after);
                // The used item is a single pair of fields, so when one change set uses up several
                // items, the last one handled remains.
                m_useItemId = kqRecord::intNumber(held, "TemplateId");
                m_useItemCount = before - after;
            }
            // Must come after the bubble and the used-item fields, which still need the old entry.
            held = e;
            changed = true;
            // Leaves only the callback for this record; the next changed record is still handled.
            // A change whose ItemId is not held falls out of the loop and alters nothing.
            return;
        }
    });
    // A deleted entry counts as used up with its whole remaining count. The callback gets the old
    // entry, since its template and count are needed for the bubble and the used-item fields.
    if (kqDataChange::removeDeleted(bagChange, list, "ItemId", [&](const Json& gone) {
            if (notify) bubbleUsedUp(itemRecordOf(gone), kqRecord::number(gone, "Count"));
            m_useItemId = kqRecord::intNumber(gone, "TemplateId");
            m_useItemCount = kqRecord::number(gone, "Count");
        }))
        changed = true;
    if (changed) sendGameEvent(kqGameEvent::Event_Update_Bag);
    // These two refreshes run even when no entry changed; only the bag event depends on a change,
    // and it is sent once for the whole set.
    if (g_Self && g_Self->kGodEquipHandler) g_Self->kGodEquipHandler->updateNotify();
    if (auto* n = kqSelf::notices()) n->refreshHero();
}

// ---- whole lists --------------------------------------------------------------------------------

void kqBagHandler::updateBag(const Json& bagsData) {
    if (kqRecord::isTable(bagsData)) {
        updateBagEquipList(kqRecord::at(bagsData, "BagItemInfo"));
        updateBagFragEquipList(kqRecord::at(bagsData, "EquipFragInfo"));
        updateBagFragHeroList(kqRecord::at(bagsData, "HeroFragInfo"));
    }
    // The fragment setters raise events but do not refresh the hero notice, so it is refreshed
    // here once all three lists are in place.
    if (auto* n = kqSelf::notices()) n->refreshHero();
}

void kqBagHandler::updateBagEquipList(const Json& info) {
    // bagInfo is called only for a usable value, so a bad one returns without creating BagInfo. A
    // good one replaces the whole part and is not merged.
    Json* bag = kqRecord::isTable(info) ? bagInfo() : nullptr;
    if (!bag) return;
    // Indexing by key throws on a JSON value that is neither an object nor null, such as an array,
    // so BagInfo is made an object first.
    if (!bag->is_object()) *bag = Json::object();
    (*bag)["BagItemInfo"] = info;
    sendGameEvent(kqGameEvent::Event_Update_Bag);
    if (auto* n = kqSelf::notices()) n->refreshHero();
}

void kqBagHandler::updateBagFragEquipList(const Json& info) {
    Json* bag = kqRecord::isTable(info) ? bagInfo() : nullptr;
    if (!bag) return;
    if (!bag->is_object()) *bag = Json::object();
    (*bag)["EquipFragInfo"] = info;
    sendGameEvent(kqGameEvent::Event_Update_EquipFragInfo);
}

void kqBagHandler::updateBagFragHeroList(const Json& info) {
    Json* bag = kqRecord::isTable(info) ? bagInfo() : nullptr;
    if (!bag) return;
    if (!bag->is_object()) *bag = Json::object();
    (*bag)["HeroFragInfo"] = info;
    sendGameEvent(kqGameEvent::Event_Update_HeroFragInfo);
}

void kqBagHandler::updateBagEquip(const Json& entry) {
    Json* bag = kqRecord::isTable(entry) ? bagInfo() : nullptr;
    if (!bag) return;
    Json& list = kqRecord::listIn(*bag, {"BagItemInfo", "BagEquipList"});
    const Json& key = kqRecord::at(entry, "ItemId");
    // Replaces the entry with the same ItemId or appends a new one, whereas a Change record in
    // updateBagData skips an id that is not held.
    auto it = std::find_if(list.begin(), list.end(), [&](const Json& h) { return kqRecord::at(h, "ItemId") == key; });
    if (it != list.end())
        *it = entry;
    else
        list.push_back(entry);
    sendGameEvent(kqGameEvent::Event_Update_Bag);
}

// ---- lookups --------------------------------------------------------------------------------------

const Json* kqBagHandler::getItemByItemId(const Json& itemId) const {
    const Json* found = nullptr;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        // The callback runs on after a match, so the test of found is what keeps the first one.
        // Ids are compared as JSON values, so the text 5 does not equal the number 5.
        if (!found && kqRecord::at(e, "ItemId") == itemId) found = &e;
    });
    return found;
}

const Json* kqBagHandler::getItemFromHeroBagByItemId(const Json& itemId) const {
    const std::string wanted = itemIdText(itemId);
    // Entries without a usable ItemId also turn into an empty text, so an empty wanted id would
    // match the first of them.
    if (wanted.empty()) return nullptr;
    const Json* found = nullptr;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        if (!found && itemIdText(kqRecord::at(e, "ItemId")) == wanted) found = &e;
    });
    if (!found)
        forEachWorn([&](const Json&, const Json& worn) {
            if (!found && itemIdText(kqRecord::at(worn, "ItemId")) == wanted) found = &worn;
        });
    return found;
}

double kqBagHandler::getItemCountByTemplateId(int templateId) const {
    double total = 0;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        // One template may lie in several stacks, and their counts are added: stacks of 99 and 20
        // give 119.
        if (kqRecord::intNumber(e, "TemplateId") == templateId) total += kqRecord::number(e, "Count");
    });
    return total;
}

Json kqBagHandler::getItemIdByTemplateId(int templateId) const {
    const Json* e = getItemDataByTemplateId(templateId);
    // A result of 0 means that the bag holds no entry of this template.
    return e ? kqRecord::at(*e, "ItemId") : Json(0);
}

const Json* kqBagHandler::getItemDataByTemplateId(int templateId) const {
    const Json* found = nullptr;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        // The hasNumber test keeps an entry without a TemplateId from matching through the default
        // that intNumber would supply.
        if (!found && kqRecord::hasNumber(e, "TemplateId") && kqRecord::intNumber(e, "TemplateId") == templateId) found = &e;
    });
    return found;
}

double kqBagHandler::getItemCount(int itemClass, std::optional<int> subClass) const {
    double total = 0;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        const rvItemRecord* r = itemRecordOf(e);
        // Without a sub class the whole item class is counted. getItemListBySubType differs here:
        // it returns an empty list in that case.
        if (classOf(r) == itemClass && (!subClass || whole(r->subClass) == *subClass))
            total += kqRecord::number(e, "Count");
    });
    return total;
}

std::vector<Json> kqBagHandler::getItemListBySubType(int itemClass, std::optional<int> subClass) const {
    if (!subClass) return {};
    return bagEntriesIf(
        [&](const Json&, const rvItemRecord* r) { return classOf(r) == itemClass && whole(r->subClass) == *subClass; });
}

std::vector<kqEquipCell> kqBagHandler::getItemListFromHeroBagBySubType(int itemClass, int slot) const {
    std::vector<kqEquipCell> worn, bag;
    forEachWorn([&](const Json& hero, const Json& e) {
        // Worn pieces are matched by their own ItemSubType alone, while bag entries below are
        // matched by class and sub class from the item table. A heroTemplateId of 0 marks a piece
        // from the bag.
        if (kqRecord::intNumber(e, "ItemSubType") != slot) return;
        kqEquipCell c;
        c.equip = e;
        c.heroTemplateId = kqRecord::intNumber(hero, "TemplateId");
        worn.push_back(std::move(c));
    });
    kqRecord::forEach(bagList(), [&](const Json& e) {
        const rvItemRecord* r = itemRecordOf(e);
        if (classOf(r) != itemClass || whole(r->subClass) != slot) return;
        kqEquipCell c;
        c.equip = e;
        c.heroTemplateId = 0;
        bag.push_back(std::move(c));
    });
    // What heroes wear comes first.
    sortBy(worn, {{"Quality", true}, {"Level", true}});
    // The two groups are sorted separately and joined afterwards, so a worn piece of low quality
    // still stands before a better one in the bag.
    sortBy(bag, {{"Quality", true}, {"Level", true}});
    for (kqEquipCell& c : bag) worn.push_back(std::move(c));
    return worn;
}

std::vector<Json> kqBagHandler::getBagEquipByPos(int slot, std::optional<int> attackAttribute) const {
    using namespace EEquipType;
    // The attribute narrows the list for weapons and mounts only; for other slots it is ignored.
    const bool byAttribute = attackAttribute && (slot == EEquipType_Weapon || slot == EEquipType_Mount);
    std::vector<Json> list = bagEntriesIf([&](const Json& e, const rvItemRecord* r) {
        if (classOf(r) != EItemType_Equip || kqRecord::intNumber(e, "ItemSubType") != slot) return false;
        return !byAttribute || whole(r->mainPropType) == *attackAttribute;
    });
    sortBy(list, {{"ItemSubType", false}, {"Quality", true}});
    return list;
}

std::vector<Json> kqBagHandler::getEquipDecomposeList() const {
    std::vector<Json> list = bagEntriesIf([](const Json& e, const rvItemRecord* r) {
        // The record is tested before its quality is read, because the piece's type comes from the
        // entry and so does not prove that a record exists.
        return kqRecord::intNumber(e, "ItemType") == EItemType_Equip && r && autoDecomposes(whole(r->quality));
    });
    sortBy(list, {{"Quality", false}});
    return list;
}

std::vector<Json> kqBagHandler::getComposeGems() const {
    // The level comes from the item table and not from the entry, so it travels beside the copy
    // for the sort. Gems of equal level keep their bag order.
    std::vector<std::pair<int, Json>> gems;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        const rvItemRecord* r = itemRecordOf(e);
        if (classOf(r) == EItemType_Gem && whole(r->subClass) <= kComposeGemTopLevel)
            gems.emplace_back(whole(r->subClass), e);
    });
    std::stable_sort(gems.begin(), gems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Json> list;
    for (auto& g : gems) list.push_back(std::move(g.second));
    return list;
}

std::vector<Json> kqBagHandler::getGems() const {
    std::vector<Json> list =
        bagEntriesIf([](const Json&, const rvItemRecord* r) { return classOf(r) == EItemType_Gem; });
    sortBy(list, {{"Quality", false}});
    return list;
}

std::vector<Json> kqBagHandler::getGemsAtType(int shape) const {
    std::vector<Json> list = bagEntriesIf(
        [&](const Json&, const rvItemRecord* r) { return classOf(r) == EItemType_Gem && whole(r->gemShape) == shape; });
    sortBy(list, {{"Quality", false}, {"ItemSubType", false}});
    return list;
}

std::vector<Json> kqBagHandler::getBagByType(int tab) const {
    std::vector<Json> list =
        bagEntriesIf([&](const Json& e, const rvItemRecord* r) { return visibleInTab(e, r, tab); });
    // The stones of this tab share one item class, so they are grouped by main attribute first,
    // and by quality within it.
    if (tab == EBagTab::Gemstone)
        sortBy(list, {{"MainAttribute", true}, {"Quality", true}});
    else
        sortBy(list, {{"ItemType", true}, {"ItemSubType", true}, {"Quality", true}});
    // The god-equipment parts tab also lists the parts' fragments, after the parts.
    if (tab == EBagTab::GodPart && g_GameData)
        kqRecord::forEach(kqRecord::at(*g_GameData, {"BagInfo", "EquipFragInfo", "EquipFragList"}), [&](const Json& f) {
            if (classOf(itemRecordOf(f)) == EItemType_GodEquipPart) list.push_back(f);
        });
    return list;
}

bool kqBagHandler::canBagItemSell(int templateId) const {
    // Only the class decides, so a template without a record, with class -1, is not refused here.
    return classOf(kqModelTables::item(templateId)) != EItemType_GodEquipPart;
}

bool kqBagHandler::canBagItemUse(int templateId) const {
    const rvItemRecord* r = kqModelTables::item(templateId);
    const int c = classOf(r);
    if (c == EItemType_Other) return false;
    // Reading the sub class needs no null test, since a class of EItemType_Res proves that there
    // is a record.
    if (c == EItemType_Res && whole(r->subClass) == EResType::EResType_SkillPoint) return false;
    return true;
}

double kqBagHandler::getItemRealPrice(const Json* entry) const {
    if (!entry) return 0;
    const rvItemRecord* r = itemRecordOf(*entry);
    if (!r) return 0;
    double price = r->sellPrice.value_or(0);
    const int level = kqRecord::intNumber(*entry, "Level");
    if (classOf(r) == EItemType_Equip && level >= 2) {
        // The gold put into every upgrade comes back with the piece.
        for (int l = 1; l < level; ++l) {
            const rvItemUpgradeRecord* up = kqModelTables::itemUpgrade(l);
            if (!up) continue;
            price += up->cost(whole(r->quality)).value_or(0);
        }
    }
    return price;
}

double kqBagHandler::getItemDecomposeReturnPrice(const kqEquipCell* cell) const {
    if (!cell || !kqRecord::isTable(cell->equip)) return 0;
    const rvItemRecord* r = itemRecordOf(cell->equip);
    if (!r) return 0;
    if (cell->isFrag) {
        const rvEquipDecomposeRecord* row = kqModelTables::equipDecompose(whole(r->quality));
        const double need = row ? row->composeNeedNum.value_or(0) : 0;
        // A fragment is worth its share of the sell price: 500 with 50 pieces needed gives 10
        // each. A need of 0 or a missing row gives 0, which also avoids dividing by zero.
        return need > 0 ? r->sellPrice.value_or(0) / need : 0;
    }
    return getItemRealPrice(&cell->equip);
}

// Builds the cells of a grid three wide: composable fragments, then worn and bag pieces, then a
// separator row, then the other fragments. Each part is padded to full rows so that the next one
// starts at the left edge. The second value is the separator's row, counted from 1.
std::pair<std::vector<kqEquipCell>, int> kqBagHandler::getEquipList(int slot) const {
    std::vector<Json> frags;
    if (g_Self && g_Self->kFragHandler) frags = g_Self->kFragHandler->getFragListByType(EItemType_Equip, slot);
    auto composeNeed = [](const Json& f) {
        return g_Self && g_Self->kFragHandler ? g_Self->kFragHandler->getEquipComposeNeeds(kqRecord::intNumber(f, "TemplateId")).first
                                              : 0;
    };
    auto fragCell = [](Json f) {
        kqEquipCell c;
        c.equip = std::move(f);
        c.isFrag = true;
        return c;
    };
    auto fill = [](std::vector<kqEquipCell>& cells) {
        while (cells.size() % 3 != 0) {
            kqEquipCell c;
            c.isEmpty = true;
            cells.push_back(std::move(c));
        }
    };

    std::vector<kqEquipCell> cells;
    // Fragments that make a piece now come first; the rest wait below the separator.
    std::vector<Json> rest;
    for (Json& f : frags) {
        const double count = kqRecord::number(f, "Count");
        // The need is 0 without a fragment handler, so the count test keeps an entry with no
        // fragments out of the upper part. The need is read before the entry is moved away.
        if (count > 0 && composeNeed(f) <= count)
            cells.push_back(fragCell(std::move(f)));
        else
            rest.push_back(std::move(f));
    }
    for (kqEquipCell& c : getItemListFromHeroBagBySubType(EItemType_Equip, slot)) cells.push_back(std::move(c));
    fill(cells);
    // Must be taken after the padding and before the separator is added. Four cells are padded to
    // six, which fill two rows, so the separator is row 3; with no cells it is row 1.
    const int separatorRow = static_cast<int>(cells.size() / 3) + 1;
    for (int i = 0; i < 3; ++i) {
        kqEquipCell c;
        c.isSpeartor = i == 0;
        c.isSpeartor2 = i == 1;
        c.isSpeartor3 = i == 2;
        cells.push_back(std::move(c));
    }
    for (Json& f : rest) cells.push_back(fragCell(std::move(f)));
    fill(cells);
    return {std::move(cells), separatorRow};
}

// ---- red dots -------------------------------------------------------------------------------------

bool kqBagHandler::getNotifyGiftBag() const {
    bool found = false;
    kqRecord::forEach(bagList(), [&](const Json& e) {
        if (found) return;
        const rvItemRecord* r = itemRecordOf(e);
        // visibleInTab is false without a record, so the sub class is read only when there is one.
        found = visibleInTab(e, r, EBagTab::GiftBag) && classOf(r) == EItemType_Gift &&
                whole(r->subClass) != kKeyGiftSubClass;
    });
    return found;
}

bool kqBagHandler::hasFragNotify(int slot) const {
    if (!g_Self || !g_Self->kFragHandler) return false;
    const kqFragHandler& frags = *g_Self->kFragHandler;
    for (const Json& f : frags.getFragListByType(EItemType_Equip, slot)) {
        const int templateId = kqRecord::intNumber(f, "TemplateId");
        // Holding exactly the needed number is enough: 20 of 20 lights the dot.
        if (frags.getEquipFragCount(templateId) >= frags.getEquipComposeNeeds(templateId).first) return true;
    }
    return false;
}

// True when the piece can take a gem now or can have its next hole opened. The first needs an
// empty hole whose shape matches a gem in the bag; the second needs a free hole number, enough
// opening material and a sufficient piece level.
bool kqBagHandler::hasInlay(const Json* entry) const {
    if (!entry || !kqRecord::isTable(*entry)) return false;
    const std::vector<Json> gems = getGems();
    // Without a gem in the bag this ends the whole check, so a hole that could be opened does not
    // light the dot either.
    if (gems.empty()) return false;
    bool emptyHoleFits = false;
    kqRecord::forEach(kqRecord::at(*entry, "GemList"), [&](const Json& hole) {
        // A TemplateId other than 0 means that the hole is filled.
        if (emptyHoleFits || kqRecord::intNumber(hole, "TemplateId") != 0) return;
        const int shape = kqRecord::intNumber(hole, "HoleShape");
        emptyHoleFits = std::any_of(gems.begin(), gems.end(), [&](const Json& g) {
            const rvItemRecord* r = itemRecordOf(g);
            return r && whole(r->gemShape) == shape;
        });
    });
    if (emptyHoleFits) return true;
    const rvItemRecord* r = itemRecordOf(*entry);
    // With two holes open the next is number 3, which passes when the item allows 3 and stops when
    // it allows 2. The same number selects the cost row.
    const int nextHole = kqRecord::intNumber(*entry, "GemListLen") + 1;
    if (!r || nextHole > whole(r->maxGemHole)) return false;
    const kqOpenHoleCostRecord* cost = kqModelTables::openHoleCost(nextHole);
    if (!cost) return false;
    const std::optional<double> price = cost->cost(whole(r->quality));
    // A quality without a price in the row means that the hole cannot be opened, not that it is
    // free.
    if (!price) return false;
    if (getItemCount(EItemType_Other, EOtherType::EOtherType_OpenHoleMat) < *price) return false;
    return cost->needEquipLevel.value_or(0) <= kqRecord::number(*entry, "Level");
}

bool kqBagHandler::refreshItemGemNotify(const Json& entry) const {
    const Json& id = kqRecord::at(entry, "ItemId");
    // The entry passed in may be an old copy, so the held one is looked up again by id, first in
    // the bag and then by text among worn pieces too. When neither has it, hasInlay gets null and
    // returns false.
    const Json* current = getItemByItemId(id);
    if (!current) current = getItemFromHeroBagByItemId(id);
    return hasInlay(current);
}

bool kqBagHandler::hasItemNotify(int slot) const {
    for (const kqEquipCell& c : getItemListFromHeroBagBySubType(EItemType_Equip, slot))
        if (refreshItemGemNotify(c.equip)) return true;
    return false;
}

bool kqBagHandler::hasEquipBagNotify() const {
    // The tab value is passed on as the equipment slot, so the tabs from Weapon to Magic must stay
    // consecutive and equal to the slot numbers. Each pass builds a sorted list and may collect
    // the gems again for every piece, so this is costly to call often.
    for (int tab = EEquipBagTab::Weapon; tab <= EEquipBagTab::Magic; ++tab)
        if (hasItemNotify(tab)) return true;
    return false;
}
