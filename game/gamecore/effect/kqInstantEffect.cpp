/*
 * Gives a hero's one-shot picture its life and its place. init stores the record's duration first,
 * then shows, places, scales, attaches and turns the layout, with getEffectPos supplying the
 * point; from there polled time alone ends the effect.
 */
#include "game/gamecore/effect/kqInstantEffect.hpp"

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/kqDataConfig.hpp"

kqRefPtr<kqInstantEffect> kqInstantEffect::create(kqHero* hero, int effectId) {
    kqRefPtr<kqInstantEffect> effect(new kqInstantEffect());
    effect->init(hero, effectId);
    return effect;
}

void kqInstantEffect::init(kqHero* owner, int effectId) {
    hero = owner;
    effectRecord = effectRecordOf(effectId);
    // Without a record durationTime stays 0, so isEnd already holds at the first poll.
    if (!effectRecord) return;
    durationTime = effectRecord->durationTime.value_or(0);
    // Its time is the record's; its layout is only a picture, which nobody sees in a battle
    // no screen watches.
    if (!picture()) return;
    if (!showLayout(effectRecord->ccbi)) return;
    setPosition(getEffectPos());
    setScale(recordScale());
    attachWith(hero.fighter(), false, effectZOrder(effectRecord));
    if (effectRecord->rotateY) turnY(hero->getRotationY());
    playRecordSound();
}

kqVec2 kqInstantEffect::getEffectPos() const {
    kqVec2 p = findBonePosition(hero.get(), effectRecord->dummy, hero->getForceType());
    const kqVec2 s = heroScale(hero.get());
    // Only the bone point is multiplied here: hero at (100, 200), scale 2, bone (10, 50) gives
    // (120, 300) before the offset.
    return hero->getPosition() + kqVec2{p.x * s.x, p.y * s.y} + instantOffset(hero.get(), effectRecord);
}
