#include "game/gamecore/effect/kqBaseEffect.hpp"

#include <cmath>

#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

void kqBaseEffect::free() {
    stopAllActions();
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
    removeFromParentAndCleanup(true);
}

kqBaseEffect::~kqBaseEffect() {
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
}

void kqBaseEffect::pauseTimed(bool paused) {
    if (kqFightClock* clock = peekFightClock()) paused ? clock->pause(this) : clock->resume(this);
}

void kqBaseEffect::runTimed(kqTimedSteps steps) { fightClock().run(this, std::move(steps), !isRunning()); }

void kqBaseEffect::onEnter() {
    engine::Node::onEnter();
    pauseTimed(false);
}

void kqBaseEffect::onExit() {
    pauseTimed(true);
    engine::Node::onExit();
}

float kqBaseEffect::getDegree(engine::Vec2 from, engine::Vec2 to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    // 3.1416 stands for pi here, so the angles are those the effects were drawn for.
    auto angle = [](double t) { return std::atan(t) * 180 / 3.1416; };
    double base = 0;
    if (dx > 0 && dy > 0) base = angle(dy / dx);
    else if (dx < 0 && dy > 0) base = 180 + angle(dy / dx);
    else if (dx < 0 && dy < 0) base = 180 + angle(dy / dx);
    else if (dx > 0 && dy < 0) base = 360 + angle(dy / dx);
    return static_cast<float>(to.x > from.x ? -base : 180 - base);
}

int kqBaseEffect::getEffectId() const {
    return effectRecord && effectRecord->id ? static_cast<int>(*effectRecord->id) : 0;
}

void kqBaseEffect::applyRotationY(engine::Node* picture, float degrees) {
    rotationY = degrees;
    const bool mirrored = static_cast<int>(std::lround(degrees)) % 360 == 180;
    if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(picture)) {
        skeleton->setFlipX(mirrored);
    } else if (picture) {
        const float sx = std::fabs(picture->getScaleX());
        picture->setScaleX(mirrored ? -sx : sx);
    }
}

void kqBaseEffect::playRecordSound() const {
    if (effectRecord && !effectRecord->sound.empty() && g_Audio) g_Audio->playSound(effectRecord->sound);
}

float kqBaseEffect::recordScale() const {
    return effectRecord && effectRecord->scale ? static_cast<float>(*effectRecord->scale) : 1.0f;
}

const kqEffectRecord* effectRecordOf(int effectId) {
    if (!kqTables::find<kqEffectTable>()) return nullptr;
    return kqTables::get<kqEffectTable>().getRecord(effectId);
}

int effectZOrder(const kqEffectRecord* record) {
    return record && record->heroBehide ? ZORDER_BOTTOM + 100 : ZORDER_TOP + 100000;
}

engine::Vec2 instantOffset(const kqHero* hero, const kqEffectRecord* record) {
    const float ox = record && record->attackEffectPosX ? static_cast<float>(*record->attackEffectPosX) : 0;
    const float oy = record && record->attackEffectPosY ? static_cast<float>(*record->attackEffectPosY) : 0;
    const kqFighter* fighter = fighterOf(hero);
    bool addX = fighter->getForceType() == ForceType::Left;
    if (fighter->isMeihuo()) addX = !addX;
    return {addX ? ox : -ox, oy};
}
