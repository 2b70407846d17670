/*
 * Loads the item templates into a map by id and answers questions about them, and words the
 * attributes of equipment records that come from the server. Loading runs in two steps: read turns
 * each row into a record with its texts as written, then translate replaces those texts in place.
 * The lookups build on getRecord, and the catalogue lists filter the whole map and sort by
 * quality. The attribute texts don't use the table: they pick an entry out of the server's JSON
 * and name its type through getItemPropStr.
 */
#include "game/gamecore/data/kqItemTable.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

namespace {

// True for an empty text as well, so an empty cell takes the number branch in readItem and not the
// list branch.
bool onlyDigitsAndUnderscores(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

// Entry n (1-based) of one of the attribute lists of an equipment record of the server.
const nlohmann::ordered_json* attributeEntry(const nlohmann::ordered_json* equip, const char* list, int n) {
    // Rejecting n below 1 here keeps the index n - 1 at the end from going negative.
    if (equip == nullptr || !equip->is_object() || n < 1) return nullptr;
    auto it = equip->find(list);
    if (it == equip->end()) return nullptr;
    // The server writes lists as arrays, or as objects keyed by position.
    std::vector<const nlohmann::ordered_json*> entries;
    // A value of any other kind leaves the entries empty, so every n is then out of range. For an
    // object the position counts members in their stored order and the keys are not looked at:
    // with keys "3" and "7", n = 2 gives the member under "7".
    if (it->is_array() || it->is_object())
        for (const auto& e : *it) entries.push_back(&e);
    if (n > static_cast<int>(entries.size())) return nullptr;
    return entries[n - 1];
}

std::optional<double> numberMember(const nlohmann::ordered_json& o, const char* key) {
    if (!o.is_object()) return std::nullopt;
    auto it = o.find(key);
    return it == o.end() ? std::nullopt : kqJsonNumber(*it);
}

// The entry must not be null; callers test it first. A missing type counts as 0, which has no name
// and gives string 400065, and a missing value reads as " +0".
std::string attributeText(const nlohmann::ordered_json* entry) {
    return getItemPropStr(kqIntOf(numberMember(*entry, "AttrType")).value_or(0)) + " +" +
           kqNumberText(numberMember(*entry, "AttrValue").value_or(0));
}

}  // namespace

// ---- Records --------------------------------------------------------------------------------

std::optional<double> rvItemRecord::containsNumber() const {
    // Empty both when the item holds a list and when it holds nothing, so a caller can tell those
    // two apart only by asking containsList too.
    if (const double* d = std::get_if<double>(&contains)) return *d;
    return std::nullopt;
}

const kqAwardList* rvItemRecord::containsList() const { return std::get_if<kqAwardList>(&contains); }

namespace {

// Columns are taken by position, so a column inserted in the table shifts everything after it. The
// function writes only to its own record, which lets read run it on several threads.
rvItemRecord readItem(const kqCsvView& row) {
    rvItemRecord r;
    setNumber(r.templateId, row, 0);
    r.iconPath = text(row, 3);
    setNumber(r.quality, row, 4);
    setNumber(r.itemClass, row, 5);
    setNumber(r.subClass, row, 6);
    setNumber(r.needLevel, row, 7);
    setNumber(r.mainPropType, row, 8);
    setNumber(r.mainPropValue, row, 9);
    setNumber(r.mainPropGrouth, row, 10);
    setNumber(r.mainPropRelaBasePer, row, 11);
    setNumber(r.mainPropRelaGroupPer, row, 12);
    r.subPropValue = kqItemTable::parseContains(view(row, 13));
    setNumber(r.extraHidenId, row, 14);
    setNumber(r.sellPrice, row, 15);
    setNumber(r.maxGemHole, row, 16);
    setNumber(r.gemShape, row, 17);
    const std::string_view contains = view(row, 18);
    // "500" is stored as the number 500 and "[[1,1015,2]]" as a list. "-5" has a character outside
    // the digit set, goes to parseContains, is no list there and leaves contains unset.
    if (onlyDigitsAndUnderscores(contains)) {
        if (auto n = kqToNumber(contains)) r.contains = *n;
    } else if (auto list = kqItemTable::parseContains(contains)) {
        r.contains = std::move(*list);
    }
    setNumber(r.maxStackNum, row, 19);
    setNumber(r.preShow, row, 20);
    setNumber(r.emboitement, row, 21);
    setNumber(r.costItem, row, 22);
    // As written, translated afterwards.
    r.name = untranslatedText(row, 1);
    r.description = untranslatedText(row, 2);
    return r;
}

}  // namespace

kqItemTable& kqItemTable::load(std::string_view moduleName, const kqTranslationTable& translation, unsigned threads) {
    read(moduleName, threads);
    translate(translation, threads);
    return *this;
}

kqItemTable& kqItemTable::read(std::string_view moduleName, unsigned threads) {
    readTypedRecords(
        moduleName, true, threads, records, [&](const kqCsvView& row, int) { return readItem(row); });
    return *this;
}

// Must run after read, since it rewrites the texts already in the records. Each record is changed
// on its own and the map's keys stay as they are, so the parts don't touch each other's data.
void kqItemTable::translate(const kqTranslationTable& translation, unsigned threads) {
    forEachRecordInParts(records, threads, kTranslatedPerPart, [&](std::pair<const int, rvItemRecord>& entry) {
        translation.translate(entry.second.name);
        translation.translate(entry.second.description);
    });
}

// The pointer leads into the map and stays valid while that record remains in it; adding other
// records doesn't move it.
const rvItemRecord* kqItemTable::getRecord(int templateId) const {
    auto it = records.find(templateId);
    return it == records.end() ? nullptr : &it->second;
}

// A record whose class is empty also gives -1, a value that matches no item kind, so isEquip and
// IsConsumItem answer false without a check of their own.
int kqItemTable::getItemType(int templateId) const {
    const rvItemRecord* r = getRecord(templateId);
    return r ? kqIntOf(r->itemClass).value_or(-1) : -1;
}

bool kqItemTable::isEquip(int templateId) const { return getItemType(templateId) == EItemType::EItemType_Equip; }

bool kqItemTable::IsConsumItem(int templateId) const {
    int kind = getItemType(templateId);
    return kind == EItemType::EItemType_Gift || kind == EItemType::EItemType_Res || kind == EItemType::EItemType_Other;
}

std::vector<const rvItemRecord*> kqItemTable::getAllShowEquipList(int equipType) const {
    std::vector<const rvItemRecord*> out;
    for (const auto& [id, r] : records)
        if (r.preShow == 1 && r.itemClass == EItemType::EItemType_Equip && r.subClass == equipType) out.push_back(&r);
    // The map is walked by ascending id and the sort is stable, so items of equal quality stay in
    // id order. A missing quality counts as 0 and comes last here.
    std::stable_sort(out.begin(), out.end(), [](const rvItemRecord* a, const rvItemRecord* b) {
        return a->quality.value_or(0) > b->quality.value_or(0);
    });
    return out;
}

std::vector<const rvItemRecord*> kqItemTable::getNeedShowEquipList(int equipType, int mainPropType,
                                                                   const std::set<int>& heldTemplateIds) const {
    // Dropping the filter for the other slots means a caller may pass its current attribute choice
    // for any slot: armor with filter 5 lists the same items as armor with -1.
    if (equipType != EEquipType::EEquipType_Mount && equipType != EEquipType::EEquipType_Weapon) mainPropType = -1;
    std::vector<const rvItemRecord*> out;
    for (const auto& [id, r] : records) {
        // An empty optional is unequal to any number, so a record lacking one of these three
        // values is left out.
        if (r.preShow != 1 || r.itemClass != EItemType::EItemType_Equip || r.subClass != equipType) continue;
        if (mainPropType != -1 && r.mainPropType != mainPropType) continue;
        if (heldTemplateIds.count(id)) continue;
        out.push_back(&r);
    }
    std::stable_sort(out.begin(), out.end(), [](const rvItemRecord* a, const rvItemRecord* b) {
        return a->quality.value_or(0) < b->quality.value_or(0);
    });
    return out;
}

std::optional<kqAwardList> kqItemTable::parseContains(std::string_view text) {
    kqBracketValue v = parseBracketList(text);
    if (!v.isList()) return std::nullopt;  // a bare number
    // Elements that are not lists are a data error; they give no entry.
    return readAwardList(v);
}

// ---- Attribute texts --------------------------------------------------------------------------

std::string getEquipExtraAttributeStr(const nlohmann::ordered_json* equip, int n) {
    const nlohmann::ordered_json* entry = attributeEntry(equip, "ExtraAttribute", n);
    return entry ? attributeText(entry) : std::string();
}

std::string getEquipExtraAttributeStrName(const nlohmann::ordered_json* equip, int n) {
    const nlohmann::ordered_json* entry = attributeEntry(equip, "ExtraAttribute", n);
    return entry ? getItemPropStr(kqIntOf(numberMember(*entry, "AttrType")).value_or(0)) : std::string();
}

std::string getEquipExtraAttributeTempStr(const nlohmann::ordered_json* equip, int n) {
    const nlohmann::ordered_json* entry = attributeEntry(equip, "ExtraAttributeTemp", n);
    return entry ? attributeText(entry) : std::string();
}

std::string getEquipBackExtraAttributeStr(const nlohmann::ordered_json* equip, int n) {
    // attributeEntry returns null for a missing equipment and for a missing entry alike; this test
    // separates them, giving "" for no equipment and string 400065 for an entry that isn't there.
    if (equip == nullptr) return {};
    const nlohmann::ordered_json* entry = attributeEntry(equip, "BackExtraAttribute", n);
    return entry ? attributeText(entry) : getStringTable(400065);
}

// The quality sets a base and the slot multiplies it: a purple mount gives 30 * 2 = 60, a blue
// book 1 * 3 = 3, a purple weapon 30. Qualities not listed, and records that aren't equipment,
// give 0.
int getEquipDecomposeNum(const rvItemRecord* record) {
    if (record == nullptr || record->itemClass != EItemType::EItemType_Equip) return 0;
    int base = 0;
    switch (kqIntOf(record->quality).value_or(0)) {
        case EEquipQuality::EEquipQuality_Blue: base = 1; break;
        case EEquipQuality::EEquipQuality_Purple: base = 30; break;
        case EEquipQuality::EEquipQuality_Red: base = 5; break;
        default: return 0;
    }
    int slot = kqIntOf(record->subClass).value_or(0);
    if (slot == EEquipType::EEquipType_Mount) return base * 2;
    if (slot == EEquipType::EEquipType_Book || slot == EEquipType::EEquipType_Magic) return base * 3;
    return base;
}

void RefreshEquipQuality(engine::Node* node, const rvItemRecord* record) {
    if (node == nullptr) return;
    // Without a record the quality is 0, below every tag, so all six children are hidden. Quality
    // 4 shows tags 1 to 4 and hides 5 and 6; tags without a child are skipped.
    int quality = record ? kqIntOf(record->quality).value_or(0) : 0;
    for (int tag = 1; tag <= 6; ++tag)
        if (engine::Node* child = node->getChildByTag(tag)) child->setVisible(tag <= quality);
}
