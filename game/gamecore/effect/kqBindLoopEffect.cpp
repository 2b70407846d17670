/*
 * Builds a looping effect from its record, as a layout or a skeleton, and binds it to the hero's
 * figure. create() hands back an object even when init() gives up early; such an effect is never
 * attached and plays no sound.
 */
#include "game/gamecore/effect/kqBindLoopEffect.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"

kqRefPtr<kqBindLoopEffect> kqBindLoopEffect::create(kqHero* hero, int effectId) {
    kqRefPtr<kqBindLoopEffect> effect(new kqBindLoopEffect());
    effect->init(hero, effectId);
    return effect;
}

void kqBindLoopEffect::init(kqHero* owner, int effectId) {
    // Set before the record is checked, so removal by hero finds the effect even when init() stops
    // at the next lines.
    hero = owner;
    effectRecord = effectRecordOf(effectId);
    if (!effectRecord) return;
    if (effectPathKind(effectRecord->ccbi) == kqEffectPathKind::Skeleton) {
        initSkeleton();
        return;
    }
    if (!showLayout(effectRecord->ccbi)) return;
    setPosition(getEffectPos());
    turnY(hero->getRotationY());
    attachWith(hero.fighter(), true, ZORDER_TOP);
    setVisible(true);
    playRecordSound();
}

// The record names a skeleton (the walk-in dust does): its sequence plays over and over, timed
// by the timing table as every fight skeleton is, until the effect is taken away.
void kqBindLoopEffect::initSkeleton() {
    kqEffectSkeletonLook look;
    look.file = effectRecord->ccbi + ".json";
    look.atlas = effectRecord->ccbi + ".atlas";
    look.sequence = effectRecord->sequenceName;
    look.loop = true;
    look.followTiming = true;
    // Whether the skeleton has the sequence is not asked here: a known skeleton is placed and
    // attached either way.
    if (!showSkeleton(look).known) {
        echo("warning spine effect animation not exist: " + look.file);
        return;
    }
    turnY(hero->getRotationY());
    setPosition(getEffectPos());
    attachWith(hero.fighter(), true, ZORDER_TOP);
    setVisible(true);
    playRecordSound();
}

kqVec2 kqBindLoopEffect::getEffectPos() const {
    // The bone point comes back with X already negated for the left side, and the offset is added
    // after that. For a bone at (15, 80), not the hit bone, and a record offset of (20, 5), an
    // uncharmed hero gets (-15 + 20, 85) = (5, 85) on the left and (15 - 20, 85) = (-5, 85) on the
    // right.
    const kqVec2 p = findBonePosition(hero.get(), effectRecord->dummy, hero->getForceType());
    const float ox = effectRecord->attackEffectPosX ? static_cast<float>(*effectRecord->attackEffectPosX) : 0;
    const float oy = effectRecord->attackEffectPosY ? static_cast<float>(*effectRecord->attackEffectPosY) : 0;
    const bool left = hero->getForceType() == ForceType::Left;
    kqVec2 offset;
    if (!hero->isMeihuo()) offset = {left ? ox : -ox, oy};
    else offset = {ox, left ? -oy : oy};
    return p + offset;
}
