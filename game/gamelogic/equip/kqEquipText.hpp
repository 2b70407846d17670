#pragma once
// How the equipment windows write their figures: whole values without a point, others with at
// most 14 significant digits and no trailing zeros (1.16, never 1.1600000000000001), and the
// attribute lines built from them.
#include <cmath>
#include <cstdio>
#include <string>

#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamelogic/widgets/kqRounding.hpp"

namespace kqEquipText {

inline std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

// A fraction as a percentage: 0.026 reads "2.6%".
inline std::string percent(double fraction) { return number(fraction * 100) + "%"; }

// A value rounded to the nearest whole number.
inline std::string whole(double v) { return number(kqRounding::roundHalfUp(v)); }

// A gem's attribute value: its fixed value rounded, or, when that rounds to 0, the share
// (base + growth) as a percentage.
inline std::string gemValue(double mainValue, double basePer, double growthPer) {
    const double rounded = kqRounding::roundHalfUp(mainValue);
    return rounded != 0 ? number(rounded) : percent(basePer + growthPer);
}

// "<attribute name>+<value>".
inline std::string attrLine(int attrType, const std::string& value) { return getItemPropStr(attrType) + "+" + value; }

// A bonus of a set for some pieces worn: a fraction (kind 2) as a percentage, any other kind
// as it is; then two blanks, as the lines join them.
inline std::string setBonus(int kind, int attrType, double v) {
    return getItemPropStr(attrType) + "+" + (kind == 2 ? percent(v) : number(v)) + "  ";
}

}  // namespace kqEquipText
