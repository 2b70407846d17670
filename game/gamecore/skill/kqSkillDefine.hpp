#pragma once
// The values by which every skill says whom it acts on (a side, a target type, an area and a
// sex filter: kqTargetHandler turns them into heroes), and the moments at which passive skills
// run. The damage type of a skill (ESkillDamageType) lives with the skill record, in
// data/kqSkillTables.hpp.

// Which heroes a skill looks at.
namespace ESideType {
inline constexpr int Self = 1, Enemy = 2, LastAttacker = 3, LastTargetList = 4;
}

// How the primary targets are chosen among the candidates.
namespace ETargetType {
inline constexpr int Default = 1;  // front-most in the caster's row, else the first in cells 1 to 9
inline constexpr int Random_1 = 2, Random_2 = 3, Random_3 = 4, Random_4 = 5, Random_5 = 6;
inline constexpr int Random_1_Died = 7, Random_1_EXCLUDESELF = 8;
inline constexpr int Random_5_Wei = 9, Random_5_Shu = 10, Random_5_Wu = 11;
// The candidate standing in cell N is Position_N = N + 11.
inline constexpr int Position_1 = 12, Position_2 = 13, Position_3 = 14, Position_4 = 15, Position_5 = 16,
                     Position_6 = 17, Position_7 = 18, Position_8 = 19, Position_9 = 20;
inline constexpr int Self = 21;
inline constexpr int Condition_UpMinHp = 22, Condition_UpMaxHp = 23, Condition_MinHp = 24, Condition_MaxHp = 25,
                     Condition_MinMp = 26, Condition_MaxMp = 27, Condition_MinForce = 28, Condition_MaxForce = 29,
                     Condition_MinIntelligence = 30, Condition_MaxIntelligence = 31, Condition_MinTili = 32,
                     Condition_MaxTili = 33, Condition_MaxPhyAttack = 34, Condition_MaxMagicAttack = 35,
                     Condition_MinHpPercent = 36;
}  // namespace ETargetType

// How each primary target (the centre) is widened into an area.
namespace ESubTargetType {
inline constexpr int All = 1, Row = 2, Column = 3, Ten = 4, Square = 5, Quadrangle = 6;
}

// Kept beside the others; no selection rule reads it.
namespace ESkillTargetType {
inline constexpr int Same = 1, Increse_Row = 2, Increse_Column = 3, Increse_Ten = 4, Decrese_Row = 5,
                     Decrese_Column = 6, Decrese_Ten = 7;
}

// When a passive skill runs (a skill's passiveTriggerType; kqHero::execPassiveSkill runs those
// of one trigger). Members without a raiser mark skills that a check looks up by trigger.
namespace EPassiveTriggerType {
inline constexpr int Unknown = 0, InitEnter = 1, InitShow = 2, Behit = 3, NonMyDied = 4, Died_Begin = 5,
                     Died_End = 6, Revived = 7, Attacking = 8, Beattacking = 9, DeathAttack = 10,
                     DeathAttack_NahunCheck = 11, MpMax = 12, MyRoundBegin = 13, MyRoundEnd = 14,
                     ReAttackCheck = 15, FightBack = 16, Revived_GuoJia_ImmDead = 17, LootAttack = 18,
                     AnyEnemyBigSkillEnd = 19, AttackerRoundEnd = 20, clearDebuff = 21, killTarget = 22,
                     HpFull = 23, TscDoubleAttack = 24, FriendDied = 25, BeControled = 26, BeDebuffed = 27,
                     BeLeadAttacking = 28;
}
