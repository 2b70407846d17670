/*
 * Registers a heal under its skill id and gives the base heal its targets, timing and ratio. The
 * base runs the heal; the override here only answers how strong it is.
 */
#include "game/gamecore/skill/kqYishi.hpp"

#include <memory>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"

KQ_DEFINE_SKILLS(Yishi) {
    registry.registerSkill(SKILLID_YISHI_1, [](kqHero* hero, int skillId) -> std::unique_ptr<kqBaseSkill> {
        return std::make_unique<kqYishi_1>(hero, skillId);
    });
}

kqYishi_1::kqYishi_1(kqHero* owner, int id) : kqBaseSuperCureHpSkill(owner, id) {
    sideType = ESideType::Self;
    targetType = ETargetType::Random_5;
    subTargetType = ESubTargetType::All;
    hitFrame = 25.0 / 30.0;
    setSequenceName(ANIMATION_SEQUENCE_SKILL1);
}

double kqYishi_1::getDamageRatio(const kqHero*) const {
    // The flag is read at each call and outranks the level: 1.5 while it is set, against at most
    // 0.4 from the ladder.
    return g_FirstYiShiGuide ? kGuideRatio : kqLadderAt(kRatio, getLevel());
}
