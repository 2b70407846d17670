#pragma once
// Zhangchunhua's skills: her answer to an enemy lead skill, a chance of charging its caster and
// breaking the skill. Her other slots are the registry's stand-ins; her hiding stance is her kit's
// (kits/kqZhangchunhuaKit).
#include "game/gamecore/skill/kqAttackTemplates.hpp"

class kqZhangchunhua_3 : public kqBaseNormalAttack {
public:
    static constexpr double kAnswerRate = 400;  // per mille
    static constexpr double kAnswerDelay = 0.5;
    static constexpr int kBreakBuff = 2;
    kqZhangchunhua_3(kqHero* hero, int skillId);
    // On a passing roll, she charges the caster kAnswerDelay later and strikes it; a blow that
    // did damage breaks the caster's current skill and gives it kBreakBuff. The skill runs until
    // she is home again and ends through its end hook; a failed roll does nothing.
    void leadAnswer(kqHero* attacker) override;
};
