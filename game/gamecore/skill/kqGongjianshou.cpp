/*
 * Registers one skill and gives its missile template an arcing path, a bleed and a ratio by level.
 */
#include "game/gamecore/skill/kqGongjianshou.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Gongjianshou) {
    registry.registerSkill(SKILLID_GONGJIANSHOU_1, kqSkillMaker<kqGongjianshou_1>());
}

kqGongjianshou_1::kqGongjianshou_1(kqHero* owner, int id) : kqBaseMissileSuperSkillEx(owner, id) {
    missilePathType = EPathType::Bezier;
    buffId1 = kBleedBuff;
    // 1 is the top of this rate, so the bleed is not left to a roll.
    buffId1Rate = 1;
}

double kqGongjianshou_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
