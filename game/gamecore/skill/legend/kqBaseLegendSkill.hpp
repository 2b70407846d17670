#pragma once
// The base of every treasure skill. A treasure (god equipment) carries four skills, made by the
// treasure skill registry (g_LegendSkillSystem) for one side's treasure controller: a big skill
// cast at full energy, and skills that act when made (passives) or at every new round from
// round 2 of a wave. They act for a side, not for a hero: they share nothing with kqBaseSkill.
//
// Life of a treasure skill: create(forceType, godEquipInfo, skillId) → initBase → initMy; the
// controller then calls action (once for a passive, at each cast for a big skill) and newRound
// (every skill of its list, from round 2). Only a big skill's timeline sets actioning.
#include <memory>

#include <nlohmann/json.hpp>

struct kqSkillRecord;
class kqHero;

// Which side a treasure skill acts for; nothing reads it.
namespace ELegendSideType {
inline constexpr int Self = 1, Enemy = 2;
}

// Treasure skill ids: 100 × the treasure's template + 10 × the skill number + 1; skill 1 is the
// big skill.
inline constexpr int SKILLID_TAIPINGYAOSHU_1 = 111, SKILLID_TAIPINGYAOSHU_2 = 121, SKILLID_TAIPINGYAOSHU_3 = 131,
                     SKILLID_TAIPINGYAOSHU_4 = 141;
inline constexpr int SKILLID_HUANGJINHUFU_1 = 211, SKILLID_HUANGJINHUFU_2 = 221, SKILLID_HUANGJINHUFU_3 = 231,
                     SKILLID_HUANGJINHUFU_4 = 241;
inline constexpr int SKILLID_YAOWANGJINZHEN_1 = 311, SKILLID_YAOWANGJINZHEN_2 = 321, SKILLID_YAOWANGJINZHEN_3 = 331,
                     SKILLID_YAOWANGJINZHEN_4 = 341;
inline constexpr int SKILLID_CHUANGUOYUXI_1 = 411, SKILLID_CHUANGUOYUXI_2 = 421, SKILLID_CHUANGUOYUXI_3 = 431,
                     SKILLID_CHUANGUOYUXI_4 = 441;
inline constexpr int SKILLID_XUANWUPIFENG_1 = 511, SKILLID_XUANWUPIFENG_2 = 521, SKILLID_XUANWUPIFENG_3 = 531,
                     SKILLID_XUANWUPIFENG_4 = 541;
inline constexpr int SKILLID_NANMANTENGJIA_1 = 611, SKILLID_NANMANTENGJIA_2 = 621, SKILLID_NANMANTENGJIA_3 = 631,
                     SKILLID_NANMANTENGJIA_4 = 641;

class kqBaseLegendSkill {
public:
    virtual ~kqBaseLegendSkill() = default;

    // The five fields; actioning false.
    void initBase(int forceType, const nlohmann::ordered_json& godEquipInfo, int skillId);
    // The class's own fields.
    virtual void initMy() {}
    // What the skill does when made (passive), when cast (big), or nothing (round skill).
    virtual void action() {}
    // The round hook; round skills override it.
    virtual void newRound() {}
    bool isActioning() const { return actioning; }

    // The skill's amount from the treasure's Force, Intelligence and Tili (a negative one counts
    // as 0), unrounded: the god-equipment windows show the same number.
    double amount() const;
    // The skill's own side and the other.
    int ownSide() const { return forceType; }
    int otherSide() const;

    int forceType = -1;
    nlohmann::ordered_json godEquipInfo;
    int skillId = 0;
    const kqSkillRecord* skillRecord = nullptr;
    bool actioning = false;
};

// A new object of a treasure skill class, made and set up as every class makes itself.
template <class T>
std::unique_ptr<kqBaseLegendSkill> createLegendSkill(int forceType, const nlohmann::ordered_json& godEquip,
                                                     int skillId) {
    auto skill = std::make_unique<T>();
    skill->initBase(forceType, godEquip, skillId);
    skill->initMy();
    return skill;
}
