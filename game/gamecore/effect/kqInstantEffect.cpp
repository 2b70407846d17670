#include "game/gamecore/effect/kqInstantEffect.hpp"

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/kqDataConfig.hpp"

kqEffectLayout loadEffectLayout(const std::string& path) {
    kqEffectLayout out;
    auto reader = engine::LayoutReader::create();
    LayoutLoadResult layout = LayoutLoader(path, reader.get(), false, "", true);
    if (!layout || !layout.reader->getAnimationManager()) return out;
    out.reader = layout.reader;
    out.node = layout.root;
    out.animMgr = layout.reader->getAnimationManager();
    return out;
}

engine::RefPtr<kqInstantEffect> kqInstantEffect::create(kqHero* hero, int effectId) {
    engine::RefPtr<kqInstantEffect> effect(new kqInstantEffect());
    effect->init(hero, effectId);
    return effect;
}

void kqInstantEffect::init(kqHero* owner, int effectId) {
    hero = owner;
    effectRecord = effectRecordOf(effectId);
    if (!effectRecord) return;
    durationTime = effectRecord->durationTime.value_or(0);
    // Its time is the record's; its layout is only a picture, which nobody sees in a battle
    // no screen watches.
    if (g_CombatSystem && !g_CombatSystem->watched) return;
    kqEffectLayout layout = loadEffectLayout(effectRecord->ccbi);
    if (!layout) return;
    reader = layout.reader;
    node = layout.node;
    animMgr = layout.animMgr;
    animMgr->runAnimationsForSequenceNamed("Default Timeline");
    setPosition(getEffectPos());
    setScale(recordScale());
    addPicture(node.get());
    attachWith(hero.fighter(), false, effectZOrder(effectRecord));
    if (effectRecord->rotateY) applyRotationY(node.get(), hero->getRotationY());
    playRecordSound();
}

kqVec2 kqInstantEffect::getEffectPos() const {
    kqVec2 p = findBonePosition(hero.get(), effectRecord->dummy, hero->getForceType());
    const kqVec2 s = heroScale(hero.get());
    return hero->getPosition() + kqVec2{p.x * s.x, p.y * s.y} + instantOffset(hero.get(), effectRecord);
}
