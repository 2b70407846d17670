/*
 * Turns a hero's JSON record into number tables keyed by attribute name, and those keys into
 * display names. Every value is read through one tolerant lookup, so an incomplete record gives
 * zeros and not an error. The main table and the extras table split the three main values between
 * them: the first holds them without the extras, the second holds the extras under the same keys.
 * Nothing is kept between calls except the fixed key list, and the record is never changed.
 */
#include "game/gamelogic/hero/kqHeroHelper.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqStringTable.hpp"

namespace kqHeroHelper {

namespace {

// Gives 0 for a record that is no object, for a missing key and for a value of another type. A
// number stored as text, such as "12", therefore also reads as 0.
double field(const nlohmann::ordered_json& hero, const char* key) {
    if (!hero.is_object()) return 0;
    auto it = hero.find(key);
    return it != hero.end() && it->is_number() ? it->get<double>() : 0;
}

// Halves away from zero, as the screen's rounding does.
double rounded(double v) { return std::round(v); }

// One row of the name table: the attribute's key in the hero record, the string table id of its
// name, and its kind, 1 or 2.
struct Name {
    const char* key;
    int string;
    int kind;
};
constexpr Name kNames[] = {
    {"Level", 600442, 1},          {"FightValue", 600443, 1},     {"Exp", 600444, 1},
    {"Star", 600445, 1},           {"Quality", 600446, 1},        {"Force", 600438, 1},
    {"ForceGrowth", 600435, 1},    {"Intelligence", 400491, 1},   {"IntelligenceGrowth", 400755, 1},
    {"Tili", 400490, 1},           {"TiliGrowth", 400754, 1},     {"HP", 600447, 2},
    {"PhysicAttack", 400469, 2},   {"PhysicDefend", 600448, 2},   {"MagicAttack", 400468, 2},
    {"MagicDefend", 600450, 2},    {"Violent", 600451, 2},        {"Tough", 600452, 2},
    {"Hit", 600453, 2},            {"Dodge", 600454, 2},          {"Resist", 600455, 2},
    {"ResistPercent", 600456, 2},  {"MagicResist", 600457, 2},    {"MagicResistPercent", 600458, 2},
    {"ExceptResist", 600459, 2},   {"Reback", 600460, 2},         {"RebackHurt", 600461, 2},
    {"EnergyBack", 600462, 2},     {"PierceDamage", 600463, 2},   {"Block", 600464, 2},
    {"ViolentPercent", 600465, 2}, {"Courage", 600466, 2},        {"Knowledge", 600467, 2},
    {"ForceEx", 600468, 2},        {"IntelligenceEx", 600469, 2}, {"TiliEx", 600470, 2},
};

}  // namespace

std::pair<std::string, int> getHeroAttributeName(const std::string& key) {
    // Searches from the top and compares the text of the keys, case included. The name is fetched
    // from the string table at each call, not cached.
    for (const Name& name : kNames)
        if (key == name.key) return {getStringTable(name.string), name.kind};
    return {"", 2};
}

AttributeTable getHeroAttributeTable(const nlohmann::ordered_json& hero) {
    AttributeTable table;
    for (const char* key : {"Level", "Exp", "FightValue", "Star", "Quality", "ForceGrowth", "IntelligenceGrowth",
                            "TiliGrowth", "ResistPercent", "MagicResist", "MagicResistPercent", "ExceptResist", "Reback",
                            "RebackHurt", "EnergyBack", "PierceDamage", "Block", "ViolentPercent"})
        table[key] = field(hero, key);
    // The extra is taken off before rounding. With Force 120.6 and ForceEx 20.3 this gives 100.3,
    // shown as 100, while rounding both first would give 121 - 20 = 101. The shown main value and
    // the shown extra may thus add up to one less or more than the rounded total.
    table["Force"] = rounded(field(hero, "Force") - field(hero, "ForceEx"));
    table["Intelligence"] = rounded(field(hero, "Intelligence") - field(hero, "IntelligenceEx"));
    table["Tili"] = rounded(field(hero, "Tili") - field(hero, "TiliEx"));
    for (const char* key : {"HP", "PhysicAttack", "PhysicDefend", "MagicAttack", "MagicDefend", "Violent", "Tough",
                            "Hit", "Dodge", "Resist", "Courage", "Knowledge", "ForceEx", "IntelligenceEx", "TiliEx"})
        table[key] = rounded(field(hero, key));
    return table;
}

AttributeTable getHeroAttributeExTable(const nlohmann::ordered_json& hero) {
    // The keys are those of the main values, so a caller can look up a value and its extra in the
    // two tables with the same key.
    return {{"Force", rounded(field(hero, "ForceEx"))},
            {"Tili", rounded(field(hero, "TiliEx"))},
            {"Intelligence", rounded(field(hero, "IntelligenceEx"))}};
}

const std::vector<std::string>& getHeroAttributeList() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Each key here is also filled by getHeroAttributeTable and named in kNames, and a new
    // key needs an entry in both.
    static const std::vector<std::string> list = {
        "Force",        "ForceGrowth", "Intelligence",  "IntelligenceGrowth", "Tili",         "TiliGrowth",
        "HP",           "PierceDamage", "PhysicAttack", "PhysicDefend",       "MagicAttack",  "MagicDefend",
        "Violent",      "Tough",       "Hit",           "Dodge",              "ResistPercent", "Resist",
        "MagicResistPercent", "ExceptResist", "Reback", "RebackHurt",         "EnergyBack",   "Block"};
    return list;
}

}  // namespace kqHeroHelper
