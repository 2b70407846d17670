#pragma once
// config/skill_template: how a registered skill acts while its unit has no kit of its own. A
// row names the template that plays it, its targeting, its sequence and hit time, its ratio by
// level (the damage ratio; the heal ratio of heals; the chance of the second swing and of the
// revive), its two buffs and its passive trigger, and four optional cells: whether it announces
// itself like a passive (autoSkill), the revive's share of maximum HP (hpBack) and round limit
// (roundLimit), and the MP given by an MP skill (addMpValue). The skill's effects stay in its
// row of config/skill.
//
// The table is strict: a row with an unknown template, an unknown type or a value out of range
// stops the load with an error naming the module and the row, so no fight runs on a half-read
// skill.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/gamecore/skill/kqLadder.hpp"

// The templates a row can name.
enum class kqSkillTemplateKind {
    NormalAttack,
    DoubleNormalAttack,
    BackAttack,
    NormalCenterAttack,
    MagicAttack,
    MagicAttack2,
    DoubleMagicAttack,
    MissileAttack,
    DoubleMissileAttack,
    // Passives and support.
    AddAttack,
    AttackBuff,
    BeattackBuff,
    ReviveAddBuff,
    RoundBeginBuff,
    RoundEndBuff,
    PreBuff,
    Revive,
    Buff,
    Cure,
    CureMp,
    // Big skills.
    Super,
    CenterSuper,
    SuperAddBuff,
    SuperCureHp,
    SuperCureMp,
    MagicSuper2,
    MagicSuperBomb,
    MissileSuper,
    MissileBombSuper,
    MissileSuperEx,
    SuperMissileRain,
    SuperFallRain,
};

// The template a name stands for, as the table writes it; nothing for an unknown name.
std::optional<kqSkillTemplateKind> kqSkillTemplateKindOf(std::string_view name);

struct kqSkillTemplateRecord {
    int id = 0;
    kqSkillTemplateKind kind = kqSkillTemplateKind::NormalAttack;
    int sideType = 0, targetType = 0, subTargetType = 0, sexType = 0;
    std::string sequence;
    double hitFrame = 0;
    kqLadder damageRatio{};  // entry n - 1 holds level n
    int buffId1 = 0, buffId2 = 0;
    double buffId1Rate = 0, buffId2Rate = 0;
    int passiveTrigger = 0;
    bool autoSkill = false;
    double hpBack = 0.5;
    int roundLimit = 30;
    int addMpValue = 0;

    // Level 0 reads level 1's ratio, levels above 10 level 10's.
    double damageRatioAt(int level) const;
};

class kqSkillTemplateTable {
public:
    // Throws std::runtime_error naming the module and the row of the first bad cell.
    kqSkillTemplateTable& load(std::string_view moduleName);
    const kqSkillTemplateRecord* find(int skillId) const;

    std::map<int, kqSkillTemplateRecord> records;
};
