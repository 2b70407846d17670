#pragma once
// The attribute texts of items that the equipment tips show: main attribute, extra
// attributes, gem rows and set bonuses. Numbers are printed in their shortest form, shares as
// percentages ("+2.6%").
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct rvItemRecord;
struct kqSetEffect;

namespace kqItemAttrTexts {

// Gems, mounts and books give a share of the hero's attribute rather than a value.
bool isRelativeMain(const rvItemRecord& r);
// 0.026 -> "2.6%".
std::string percentText(double fraction);
// The main attribute at level 1, as templates show it.
std::string templateMainValue(const rvItemRecord& r);
// The main attribute of an owned piece: its share at its Level, or its rounded value.
std::string ownedMainValue(const rvItemRecord& r, const nlohmann::ordered_json& equip);
// The attribute's name, "+" and the value.
std::string mainAttrLine(const rvItemRecord& r, const std::string& value);
// Each extra attribute as name, "+", value and two blanks.
std::string subAttrLine(const rvItemRecord& r);
// Each bonus as name, "+", value (a share as a percentage) and two blanks.
std::string setEffectLine(const std::vector<kqSetEffect>& effects);
// A fitted gem: its attribute, " +" and the flat value, or its share when that is 0.
std::string gemRowText(const rvItemRecord& gem);

}  // namespace kqItemAttrTexts
