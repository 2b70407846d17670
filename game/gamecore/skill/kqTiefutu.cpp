/*
 * Registers one passive skill and gives it its buff and its chance; everything it does when struck
 * comes from the base class.
 */
#include "game/gamecore/skill/kqTiefutu.hpp"

#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Tiefutu) { registry.registerSkill(SKILLID_TIEFUTU_2, kqSkillMaker<kqTiefutu_2>()); }

kqTiefutu_2::kqTiefutu_2(kqHero* owner, int id) : kqBaseBeattackBuffSkill(owner, id) {
    // No sequence: its buff shows without delay.
    buffId1 = kBuff;
    buffId1Rate = kqLadderAt(kChance, getLevel());
}
