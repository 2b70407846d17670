#pragma once
// One fighter entry of a battle-ready answer (an element of a wave's BattleHeroList), typed:
// its base info, its main attributes with the skills by slot, and its fighting values.
//
// Server input is checked as it is read: a fighting value that is missing or not a number
// counts as 0 (with one log line naming the fields); an entry without a number TemplateId or
// FormationIndex reads them as 0, which no table or cell answers, so the side leaves that
// fighter out.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct kqHeroBaseInfo {
    int TemplateId = 0;
    int FormationIndex = 0;  // the cell, 1 to 9
    int Level = 0;
    std::optional<int> Quality;
    std::optional<int> Star;
    int IsBoss = 0;
    std::optional<double> numScale;  // test battles scale attacks, defences and HP by it
};

struct kqHeroMainAttrInfo {
    double Force = 0, Intelligence = 0, Tili = 0;
    // The turn order as the server sends it: a table literal of slot numbers such as "{0,2,3}";
    // absent when the entry has none. The hero checks it when it loads its skills.
    std::optional<std::string> SkillSequence;
    std::array<int, 6> SkillId{};     // Skill0Id .. Skill5Id
    std::array<int, 6> SkillLevel{};  // Skill0Level .. Skill5Level
};

struct kqHeroExtraAttrInfo {
    double PhysicAttack = 0, PhysicDefend = 0, MagicAttack = 0, MagicDefend = 0;
    double Hit = 0, Dodge = 0, Violent = 0, Tough = 0, Resist = 0, MagicResist = 0;
    double Courage = 0, Knowledge = 0, ResistPercent = 0, MagicResistPercent = 0;
    double ExceptResist = 0, Reback = 0, RebackHurt = 0, EnergyBack = 0;
    double PierceDamage = 0, Block = 0, ViolentPercent = 0;
    double HP = 0;
};

struct kqHeroBattleData {
    kqHeroBaseInfo HeroBaseInfo;
    std::optional<kqHeroMainAttrInfo> HeroMainAttrInfo;  // test battles may lack it
    kqHeroExtraAttrInfo HeroExtraAttrInfo;

    // Reads one fighter entry of the answer. Never throws: what is missing or mistyped reads as
    // the defaults above, with a log line.
    static kqHeroBattleData fromJson(const nlohmann::ordered_json& entry);
};
