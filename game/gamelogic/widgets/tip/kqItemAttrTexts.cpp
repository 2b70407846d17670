/*
 * Builds display strings from item records and, for owned pieces, from their JSON data. The
 * central choice is whether a main attribute is a share, printed as a percentage, or a flat
 * number, printed rounded; isRelativeMain makes it for templateMainValue and ownedMainValue, whose
 * result is then meant for mainAttrLine. The functions keep no state, and absent numbers count as
 * 0.
 */
#include "game/gamelogic/widgets/tip/kqItemAttrTexts.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamelogic/widgets/kqRounding.hpp"

namespace kqItemAttrTexts {

namespace {

using kqRounding::roundHalfUp;

// Table numbers are optional doubles; an absent one gives 0 and a fraction is cut off.
int itemInt(std::optional<double> v) { return static_cast<int>(v.value_or(0)); }
double itemNumber(const nlohmann::ordered_json& record, const char* key) {
    auto it = record.is_object() ? record.find(key) : record.end();
    return record.is_object() && it != record.end() && it->is_number() ? it->get<double>() : 0;
}

}  // namespace

// The slot counts only for equipment, since the same subClass number on another kind of item has
// its own meaning.
bool isRelativeMain(const rvItemRecord& r) {
    const int cls = itemInt(r.itemClass), slot = itemInt(r.subClass);
    if (cls == EItemType::EItemType_Gem) return true;
    return cls == EItemType::EItemType_Equip &&
           (slot == EEquipType::EEquipType_Mount || slot == EEquipType::EEquipType_Book);
}

std::string percentText(double fraction) { return kqNumberText(fraction * 100) + "%"; }

std::string templateMainValue(const rvItemRecord& r) {
    // Level 1 is the base plus one step of growth: 0.02 and 0.006 give 0.026, shown as "2.6%".
    if (isRelativeMain(r)) return percentText(r.mainPropRelaBasePer.value_or(0) + r.mainPropRelaGroupPer.value_or(0));
    return kqNumberText(roundHalfUp(r.mainPropValue.value_or(0) + r.mainPropGrouth.value_or(0)));
}

std::string ownedMainValue(const rvItemRecord& r, const nlohmann::ordered_json& equip) {
    // Growth is multiplied by the piece's level: 0.02 and 0.006 at level 3 give 0.038, so "3.8%".
    // Without a Level only the base remains.
    if (isRelativeMain(r))
        return percentText(r.mainPropRelaBasePer.value_or(0) +
                           r.mainPropRelaGroupPer.value_or(0) * itemNumber(equip, "Level"));
    // A flat value comes from the piece itself and not from its template.
    return kqNumberText(roundHalfUp(itemNumber(equip, "MainAttributeValue")));
}

std::string mainAttrLine(const rvItemRecord& r, const std::string& value) {
    return getItemPropStr(itemInt(r.mainPropType)) + "+" + value;
}

std::string subAttrLine(const rvItemRecord& r) {
    std::string out;
    if (!r.subPropValue) return out;
    for (const kqAwardEntry& e : *r.subPropValue)
        out += getItemPropStr(itemInt(e.type)) + "+" + kqNumberText(e.value.value_or(0)) + "  ";
    return out;
}

std::string setEffectLine(const std::vector<kqSetEffect>& effects) {
    std::string out;
    for (const kqSetEffect& e : effects) {
        // Only type 2 is a share: 0.05 reads "5%" there, while any other type prints the number as
        // it is.
        const double v = e.value.value_or(0);
        out += getItemPropStr(itemInt(e.attrType)) + "+" + (itemInt(e.type) == 2 ? percentText(v) : kqNumberText(v)) + "  ";
    }
    return out;
}

std::string gemRowText(const rvItemRecord& gem) {
    // The choice is made after rounding, so a flat value that rounds to 0 also falls back to the
    // share. The item's class is not asked.
    const double flat = roundHalfUp(gem.mainPropValue.value_or(0));
    const std::string value = flat != 0 ? kqNumberText(flat)
                                        : percentText(gem.mainPropRelaBasePer.value_or(0) +
                                                      gem.mainPropRelaGroupPer.value_or(0));
    return getItemPropStr(itemInt(gem.mainPropType)) + " +" + value;
}

}  // namespace kqItemAttrTexts
