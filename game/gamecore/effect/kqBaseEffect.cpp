/*
 * Carries what an effect shows to its picture when a screen watches the fight, and keeps position,
 * rotation, visibility and a running flag itself so that the fight goes on without one. The
 * constructor settles which of the two applies. Position, rotation and visibility are stored here
 * and passed on, while the getters ask the picture first. Timed steps sit on the fight clock under
 * the effect's address, and both free() and the destructor take them off.
 */
#include "game/gamecore/effect/kqBaseEffect.hpp"

#include <cmath>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

kqBaseEffect::kqBaseEffect() {
    // The derived kind is not built yet at this point, so a virtual call made on the owner from
    // inside makeEffectPicture() would reach the base class's version.
    if (fightIsDrawn()) m_picture = makeEffectPicture(*this);
}

void kqBaseEffect::free() {
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
    m_running = false;
    if (m_picture) m_picture->remove();
}

kqBaseEffect::~kqBaseEffect() {
    // An effect can be dropped without free(), and the clock knows its steps by this address, so
    // they must go before the memory does.
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
}

void kqBaseEffect::pauseTimed(bool paused) {
    if (kqFightClock* clock = peekFightClock()) paused ? clock->pause(this) : clock->resume(this);
}

// The last argument is true while the effect does not run yet, so steps given before attachWith()
// are held and do not count down early.
void kqBaseEffect::runTimed(kqTimedSteps steps) { fightClock().run(this, std::move(steps), !isRunning()); }

void kqBaseEffect::attachWith(const kqFighter* fighter, bool onFigure, int zOrder) {
    if (!fighter) return;
    if (m_picture) {
        m_picture->attachWith(fighter, onFigure, zOrder);
        return;
    }
    // With no picture this stands in for joining the scene. A fighter off the field leaves the
    // flag down and the steps held; a second call changes nothing, so it cannot let go steps that
    // a battle pause holds.
    if (fighter->isOnField() && !m_running) {
        m_running = true;
        pauseTimed(false);
    }
}

bool kqBaseEffect::showLayout(const std::string& path) {
    // A fight no screen watches reads no layout, but goes on as a drawn one would: a layout
    // whose file is missing shows nothing on a screen, and its missile never flies.
    return m_picture ? m_picture->showLayout(path) : layoutFileFound(path);
}

kqEffectSkeletonShown kqBaseEffect::showSkeleton(const kqEffectSkeletonLook& look) {
    if (m_picture) return m_picture->showSkeleton(look);
    // Headless the timing table says whether the skeleton plays; no skeleton is made.
    const bool known = fightSkeletonKnown(look.file, look.atlas);
    return {known, fightSkeletonPlays(known, look.file, look.sequence)};
}

void kqBaseEffect::playSequence(const kqEffectSkeletonLook& look) {
    if (m_picture) m_picture->playSequence(look);
}

void kqBaseEffect::flyLook(const kqEffectFlight& flight) {
    if (m_picture) m_picture->fly(flight);
}

void kqBaseEffect::turnY(float degrees) {
    rotationY = degrees;
    // Whole degrees are compared, so 179.6 rounds to 180 and mirrors, as does 540, which leaves
    // 180.
    if (m_picture) m_picture->mirror(static_cast<int>(std::lround(degrees)) % 360 == 180);
}

// During a flight the picture's position moves; without a picture this stays at the last value
// set.
kqVec2 kqBaseEffect::getPosition() const { return m_picture ? m_picture->getPosition() : m_position; }
float kqBaseEffect::getRotation() const { return m_picture ? m_picture->getRotation() : m_rotation; }
float kqBaseEffect::getScale() const { return m_picture ? m_picture->getScale() : 1.0f; }
bool kqBaseEffect::isVisible() const { return m_picture ? m_picture->isVisible() : m_visible; }
int kqBaseEffect::getLocalZOrder() const { return m_picture ? m_picture->getLocalZOrder() : 0; }
bool kqBaseEffect::isRunning() const { return m_picture ? m_picture->isRunning() : m_running; }

void kqBaseEffect::setPosition(kqVec2 p) {
    m_position = p;
    if (m_picture) m_picture->setPosition(p);
}

void kqBaseEffect::setRotation(float degrees) {
    m_rotation = degrees;
    if (m_picture) m_picture->setRotation(degrees);
}

void kqBaseEffect::setScale(float s) {
    if (m_picture) m_picture->setScale(s);
}

void kqBaseEffect::setVisible(bool visible) {
    m_visible = visible;
    if (m_picture) m_picture->setVisible(visible);
}

void kqBaseEffect::setAnchorPoint(kqVec2 anchor) {
    if (m_picture) m_picture->setAnchorPoint(anchor);
}

float kqBaseEffect::getDegree(kqVec2 from, kqVec2 to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    // 3.1416 stands for pi here, so the angles are those the effects were drawn for.
    auto angle = [](double t) { return std::atan(t) * 180 / 3.1416; };
    double base = 0;
    // The strict comparisons keep dx = 0 out of the division. From (0, 0), a flight to (100, 100)
    // has base 45 and returns -45; one to (-100, 100) has base 135 and returns 180 - 135 = 45.
    if (dx > 0 && dy > 0) base = angle(dy / dx);
    else if (dx < 0 && dy > 0) base = 180 + angle(dy / dx);
    else if (dx < 0 && dy < 0) base = 180 + angle(dy / dx);
    else if (dx > 0 && dy < 0) base = 360 + angle(dy / dx);
    return static_cast<float>(to.x > from.x ? -base : 180 - base);
}

int kqBaseEffect::getEffectId() const {
    return effectRecord && effectRecord->id ? static_cast<int>(*effectRecord->id) : 0;
}

void kqBaseEffect::playRecordSound() const {
    if (effectRecord && !effectRecord->sound.empty() && g_Audio) g_Audio->playSound(effectRecord->sound);
}

float kqBaseEffect::recordScale() const {
    return effectRecord && effectRecord->scale ? static_cast<float>(*effectRecord->scale) : 1.0f;
}

const kqEffectRecord* effectRecordOf(int effectId) {
    // find() is asked first, so a lookup made while the effect table is not loaded gives nothing.
    if (!kqTables::find<kqEffectTable>()) return nullptr;
    return kqTables::get<kqEffectTable>().getRecord(effectId);
}

int effectZOrder(const kqEffectRecord* record) {
    return record && record->heroBehide ? ZORDER_BOTTOM + 100 : ZORDER_TOP + 100000;
}

kqVec2 instantOffset(const kqHero* hero, const kqEffectRecord* record) {
    // The hero must have a fighter, but the record may be null and then gives no offset. A record
    // offset of (30, 10) stays (30, 10) on the left, becomes (-30, 10) on the right, and (-30, 10)
    // for a charmed hero on the left.
    const float ox = record && record->attackEffectPosX ? static_cast<float>(*record->attackEffectPosX) : 0;
    const float oy = record && record->attackEffectPosY ? static_cast<float>(*record->attackEffectPosY) : 0;
    const kqFighter* fighter = fighterOf(hero);
    bool addX = fighter->getForceType() == ForceType::Left;
    if (fighter->isMeihuo()) addX = !addX;
    return {addX ? ox : -ox, oy};
}
