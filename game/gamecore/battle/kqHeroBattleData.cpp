/*
 * Turns one JSON fighter entry into a typed kqHeroBattleData in a single pass that does not stop
 * at a bad field. Three small readers set the policy for bad input: an optional for fields whose
 * absence matters, a range-checked whole number for ids and levels, and a noted 0 for fighting
 * values. The names noted on the way are gathered and written as one log line at the end.
 */
#include "game/gamecore/battle/kqHeroBattleData.hpp"

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A number, or nothing for a value that is missing or of another kind.
std::optional<double> numberOrNothing(const Json& object, const char* key) {
    const Json& v = kqRecord::at(object, key);
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
}

// A whole number; one that is missing, not a number or beyond the range of int reads as 0.
int wholeInIntRange(const Json& object, const char* key) {
    const double v = numberOrNothing(object, key).value_or(0);
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. It
    // must come before the cast, since casting a double outside int's range is undefined:
    // 3000000000 gives 0, while 3.7 passes and is cut to 3.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(v);
}

// A fighting value; one that is missing or not a number counts as 0 and is noted.
double value(const Json& object, const char* key, std::vector<std::string>& bad) {
    if (const auto v = numberOrNothing(object, key)) return *v;
    // Only a failed read is noted; a 0 that was really sent returns above without a note.
    bad.emplace_back(key);
    return 0;
}

}  // namespace

kqHeroBattleData kqHeroBattleData::fromJson(const Json& entry) {
    kqHeroBattleData data;
    const Json& base = kqRecord::at(entry, "HeroBaseInfo");
    auto& b = data.HeroBaseInfo;
    b.TemplateId = wholeInIntRange(base, "TemplateId");
    b.FormationIndex = wholeInIntRange(base, "FormationIndex");
    b.Level = wholeInIntRange(base, "Level");
    // Tested first so that an unsent Quality stays empty instead of becoming 0. A number beyond
    // int's range passes this test and is stored as 0. Star follows the same rule.
    if (numberOrNothing(base, "Quality")) b.Quality = wholeInIntRange(base, "Quality");
    if (numberOrNothing(base, "Star")) b.Star = wholeInIntRange(base, "Star");
    b.IsBoss = wholeInIntRange(base, "IsBoss");
    b.numScale = numberOrNothing(base, "numScale");

    const Json& main = kqRecord::at(entry, "HeroMainAttrInfo");
    // Without an object here the optional stays empty, which readers can tell apart from
    // attributes that are all 0.
    if (main.is_object()) {
        kqHeroMainAttrInfo m;
        m.Force = numberOrNothing(main, "Force").value_or(0);
        m.Intelligence = numberOrNothing(main, "Intelligence").value_or(0);
        m.Tili = numberOrNothing(main, "Tili").value_or(0);
        const Json& sequence = kqRecord::probe(main, "SkillSequence");
        if (sequence.is_string()) {
            m.SkillSequence = sequence.get<std::string>();
        } else if (!sequence.is_null()) {
            m.SkillSequence = sequence.dump();  // not a text: the hero refuses it when it loads
        }
        // The array index is the slot number itself: slot 2 is filled from "Skill2Id" and
        // "Skill2Level".
        for (int slot = 0; slot < 6; ++slot) {
            const std::string n = std::to_string(slot);
            m.SkillId[slot] = wholeInIntRange(main, ("Skill" + n + "Id").c_str());
            m.SkillLevel[slot] = wholeInIntRange(main, ("Skill" + n + "Level").c_str());
        }
        data.HeroMainAttrInfo = m;
    }

    const Json& extra = kqRecord::at(entry, "HeroExtraAttrInfo");
    auto& e = data.HeroExtraAttrInfo;
    std::vector<std::string> bad;
    e.PhysicAttack = value(extra, "PhysicAttack", bad);
    e.PhysicDefend = value(extra, "PhysicDefend", bad);
    e.MagicAttack = value(extra, "MagicAttack", bad);
    e.MagicDefend = value(extra, "MagicDefend", bad);
    e.Hit = value(extra, "Hit", bad);
    e.Dodge = value(extra, "Dodge", bad);
    e.Violent = value(extra, "Violent", bad);
    e.Tough = value(extra, "Tough", bad);
    e.Resist = value(extra, "Resist", bad);
    e.MagicResist = value(extra, "MagicResist", bad);
    e.Courage = value(extra, "Courage", bad);
    e.Knowledge = value(extra, "Knowledge", bad);
    e.ResistPercent = value(extra, "ResistPercent", bad);
    e.MagicResistPercent = value(extra, "MagicResistPercent", bad);
    e.ExceptResist = value(extra, "ExceptResist", bad);
    e.Reback = value(extra, "Reback", bad);
    e.RebackHurt = value(extra, "RebackHurt", bad);
    e.EnergyBack = value(extra, "EnergyBack", bad);
    e.PierceDamage = value(extra, "PierceDamage", bad);
    e.Block = value(extra, "Block", bad);
    e.ViolentPercent = value(extra, "ViolentPercent", bad);
    e.HP = value(extra, "HP", bad);
    // With the whole object gone, every field would be in the list, so one short line replaces it.
    if (!extra.is_object()) {
        echo("kqHeroBattleData: templateId=" + std::to_string(b.TemplateId) +
             " has no HeroExtraAttrInfo; its fighting values count as 0");
    } else if (!bad.empty()) {
        std::string line = "kqHeroBattleData: templateId=" + std::to_string(b.TemplateId) +
                           " fighting values missing or not numbers, counted as 0:";
        for (const auto& key : bad) line += " " + key;
        echo(line);
    }
    return data;
}
