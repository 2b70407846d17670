/*
 * Shows a one-shot skeletal effect at a bone of a hero and ends it by polled time. init picks the
 * playing speed, makes the skeleton, takes its life from the timing table, and then places,
 * scales, turns and attaches it. getEffectPos works in the coordinates of whichever parent the
 * record's parentNode selects, so it and the attach step must read that field the same way.
 */
#include "game/gamecore/effect/kqSpineInstantEffect.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"

namespace {
// Records whose speed is fixed whatever their flag says.
constexpr int kNormalSpeedRecord = 101400012;
constexpr int kHalfSpeedRecords[] = {105900003, 105900013};
// Turned the other way round from its hero.
constexpr int kReversedRecord = 2500012;
// Shown a little off its bone.
constexpr int kShiftedRecord = 101600012;
// The absorb link: at the hero's own cell, wherever the hero stands.
constexpr int kCellRecord = 101500012;
}  // namespace

kqRefPtr<kqSpineInstantEffect> kqSpineInstantEffect::create(kqHero* hero, const std::string& skeletonFile,
                                                                  const std::string& atlasFile,
                                                                  const kqEffectRecord* record) {
    kqRefPtr<kqSpineInstantEffect> effect(new kqSpineInstantEffect());
    effect->init(hero, skeletonFile, atlasFile, record);
    return effect;
}

void kqSpineInstantEffect::init(kqHero* owner, const std::string& skeletonFile, const std::string& atlasFile,
                                const kqEffectRecord* record) {
    // The record and the hero are stored first because getEffectId and getEffectPos work from them
    // later in init.
    effectRecord = record;
    hero = owner;
    const int id = getEffectId();
    kqEffectSkeletonLook look;
    look.file = skeletonFile;
    look.atlas = atlasFile;
    look.sequence = record->sequenceName;
    look.loop = record->loop.value_or(0) == 1;
    look.followTiming = true;
    float speed = record->isTimeScale ? static_cast<float>(COMBAT_ANIMATION__EFFECT_TIMESCALE) : 1.0f;
    // The id exceptions come after the flag and override it: a half-speed record plays at 0.5
    // whether or not isTimeScale is set.
    if (id == kNormalSpeedRecord) speed = 1;
    for (int half : kHalfSpeedRecords)
        if (id == half) speed = 0.5f;
    look.timeScale = speed;
    const kqEffectSkeletonShown shown = showSkeleton(look);
    // durationTime is still 0 here, so the effect is already at its end and is not attached.
    if (!shown.known) {
        echo("warning spine effect animation not exist: " + skeletonFile);
        return;
    }
    // A skeleton that lacks the sequence is still placed and attached, but with a life of 0 it
    // counts as ended at once.
    if (shown.playsSequence) {
        // The effect's life (and so its hit) is the timing table's length, not the picture's.
        durationTime = kqTimingTable::sequenceLength(skeletonFile, record->sequenceName).value_or(0);
        if (record->durationTime.value_or(0) > EFFECT_LONG_LIFE) durationTime = *record->durationTime;
    }
    setPosition(getEffectPos());
    setScale(recordScale());
    if (record->rotateY) turnY(hero->getRotationY() + (id == kReversedRecord ? 180 : 0));
    attachWith(hero.fighter(), record->parentNode.value_or(0) != 0, effectZOrder(record));
    playRecordSound();
}

kqVec2 kqSpineInstantEffect::getEffectPos() const {
    const int id = getEffectId();
    // Returns before the offsets below, so the record's offset has no effect on this one.
    if (id == kCellRecord) return hero->getFixPosition();
    kqVec2 p = findBonePosition(hero.get(), effectRecord->dummy, hero->getForceType());
    // In the battle layer the bone point is scaled like the hero and added to its position: a bone
    // at (20, 50) on a hero at (400, 200) with scale 0.5 gives (410, 225). On the hero it stays
    // relative.
    if (effectRecord->parentNode.value_or(0) == 0) {
        const kqVec2 s = heroScale(hero.get());
        p = hero->getPosition() + kqVec2{p.x * s.x, p.y * s.y};
    }
    // Added after the scaling above, so heroScale is not applied to it here.
    p += instantOffset(hero.get(), effectRecord);
    if (id == kShiftedRecord) p += kqVec2{-35, 30};
    return p;
}
