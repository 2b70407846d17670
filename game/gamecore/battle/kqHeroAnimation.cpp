/*
 * Plays a hero's named animation sequences on a skeleton when a screen is present, and keeps the
 * fight's view of them when there is none. Construction resolves the hero record, then the avatar
 * record, then the body, and finally the sequence lengths, each step relying on the one before.
 * Starting a sequence through setAnimation or playAnimationOnce records it in curSequenceName,
 * drives the body if there is one, then queues an effect and plays a sound. Queued effects wait in
 * effectList until updateAnimEffect has added up enough time to release them.
 */
#include "game/gamecore/battle/kqHeroAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroWatcher.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"

namespace {
// The sequences whose length skills read to time their hits.
constexpr const char* kMeasured[] = {"show", "skill1", "skill2", "skill3", "skill4", "skill5", "die", "phyattack"};
// A sequence is counted over this much before its end.
constexpr double kDurationLead = 0.4;
// Attack frames are counted at this rate, whatever the skeleton's speed.
constexpr double kFramesPerSecond = 30;
}  // namespace

// A missing owner, hero record or avatar record ends construction early, before rotation and
// durations are set. The other methods therefore check avatarRecord and m_body before using them.
kqHeroAnimation::kqHeroAnimation(kqHero* owner) : hero(owner) {
    if (!hero) return;
    const int templateId = fighterOf(hero)->getTemplateId();
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    heroRecord = heroes ? heroes->getRecord(templateId) : nullptr;
    if (!heroRecord) {
        echo("warning: hero templateId not exist" + std::to_string(templateId));
        return;
    }
    const int avatarId = static_cast<int>(heroRecord->avatarId.value_or(0));
    const kqAvatarTable* avatars = kqTables::find<kqAvatarTable>();
    avatarRecord = avatars && avatars->isValidAvatar(avatarId) ? avatars->getRecord(avatarId) : nullptr;
    if (!avatarRecord) {
        echo("warning: hero avatar not exist: " + std::to_string(avatarId));
        return;
    }
    if (!avatarRecord->skeleton.empty()) {
        // With a view, the figure counts as known once its body was really made. Without one,
        // m_body stays null and m_known alone decides what has() and the durations report.
        if (kqHeroWatcher* view = hero->watcher()) {
            m_body = view->makeBody(avatarRecord->skeleton, avatarRecord->texture);
            m_known = m_body != nullptr;
        } else {
            // No screen: the fight knows the figure from the timing table and makes no skeleton.
            m_known = fightSkeletonKnown(avatarRecord->skeleton, avatarRecord->texture);
        }
    }
    // Comes after the body is made, so that the flip reaches it as well as m_rotationY.
    setRotationY(kqCombatDefine::HeroRotateY(fighterOf(hero)->getForceType()));
    checkAnimDuration();
}

// The screen takes its skeleton away with its view of the fighter.
kqHeroAnimation::~kqHeroAnimation() { stopBody(); }

// Acts on whatever the fight clock holds under bodyKey(), unlike pause(), which freezes the
// skeleton itself. Without a clock it does nothing.
void kqHeroAnimation::pauseBody(bool paused) const {
    if (kqFightClock* clock = peekFightClock()) paused ? clock->pause(bodyKey()) : clock->resume(bodyKey());
}

void kqHeroAnimation::stopBody() const {
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(bodyKey());
}

bool kqHeroAnimation::has(const std::string& sequence) const {
    if (m_body) return m_body->has(sequence);
    return fightSkeletonPlays(m_known, skeletonFile(), sequence);
}

std::string kqHeroAnimation::heroName() const { return hero ? fighterOf(hero)->getHeroName() : std::string(); }

// The lengths come from the timing table, not from the skeleton: the skills time their hits by
// them, and a fight must not change with the picture. A figure whose skeleton did not load still
// has no sequences to wait for.
void kqHeroAnimation::checkAnimDuration() {
    for (const char* name : kMeasured) {
        double duration = 0;
        if (m_known)
            if (auto length = kqTimingTable::sequenceLength(skeletonFile(), name))
                duration = std::max(*length - kDurationLead, 0.0);
        // Zero is stored even for an unknown figure or an unlisted sequence, so getAnimDuration
        // finds the name and does not warn. A length of 1.5 gives 1.1, and one of 0.3 is clamped
        // to 0.
        animDurations[name] = duration;
    }
}

const std::string& kqHeroAnimation::skeletonFile() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return avatarRecord ? avatarRecord->skeleton : none;
}

double kqHeroAnimation::getAnimDuration(const std::string& name) const {
    auto it = animDurations.find(name);
    if (it != animDurations.end()) return it->second;
    echo("warning: " + heroName() + " getAnimDuration failed: " + name);
    return 0;
}

void kqHeroAnimation::setAnimation(const std::string& name, bool loop, int effectId) {
    m_next.clear();
    if (m_body) {
        m_body->clearTracks();
        // The blend must be set while curSequenceName still names the outgoing sequence. A first
        // sequence, or a repeat of the same one, gets no blend.
        if (!curSequenceName.empty() && curSequenceName != name) m_body->mix(curSequenceName, name, HERO_ANIMATION_MIX);
    }
    curSequenceName = name;
    if (!has(name)) {
        // A figure that is not known has no sequences at all, so the warning is kept for known
        // figures that lack this one. The effect and sound below follow in either case.
        if (m_known) echo(heroName() + " setAnimation " + name + " failed");
    } else if (m_body) {
        m_body->play(name, loop, true);
    }
    playAnimEffect(name, effectId);
    playAnimSound(name);
}

void kqHeroAnimation::playAnimationOnce(const std::string& name, const std::string& nextName, float mix,
                                        int effectId) {
    curSequenceName = name;
    m_next = nextName;
    if (m_body) {
        m_body->clearTracks();
        // Blends are set in both directions, covering the change to nextName and a later return to
        // name.
        m_body->mix(name, nextName, mix);
        m_body->mix(nextName, name, mix);
        if (has(name)) {
            m_body->play(name, false, true);
        } else {
            // Idle stands in for a missing sequence, here and in the queued slot below, so the
            // figure keeps moving after its tracks were cleared. curSequenceName and m_next keep
            // the requested names.
            if (has(ANIMATION_SEQUENCE_IDLE)) m_body->play(ANIMATION_SEQUENCE_IDLE, false, false);
            echo(heroName() + " setAnimation " + name + " failed");
        }
        if (has(nextName)) {
            m_body->queue(nextName, true, true);
        } else {
            if (has(ANIMATION_SEQUENCE_IDLE)) m_body->queue(ANIMATION_SEQUENCE_IDLE, true, false);
            echo(heroName() + " addAnimation " + nextName + " failed");
        }
    }
    playAnimEffect(name, effectId);
    playAnimSound(name);
}

// Starts a sequence part way through and, unlike setAnimation, triggers neither effect nor sound.
void kqHeroAnimation::setAnimationStartTime(const std::string& name, float startTime, float timeScale) {
    m_next.clear();
    if (!m_body) {
        curSequenceName = name;
        return;
    }
    m_body->clearTracks();
    if (!curSequenceName.empty() && curSequenceName != name) m_body->mix(curSequenceName, name, HERO_ANIMATION_MIX);
    curSequenceName = name;
    if (!has(name) || !m_body->playFrom(name, startTime, timeScale)) echo(heroName() + " setAnimation " + name + " failed");
}

void kqHeroAnimation::playAnimSound(const std::string& name) {
    if (name == ANIMATION_SEQUENCE_RUN || !avatarRecord || !kqTables::find<kqAvatarSoundTable>()) return;
    const std::string sound = kqTables::get<kqAvatarSoundTable>().getSound(
        static_cast<int>(avatarRecord->templateID.value_or(0)), name);
    if (!sound.empty() && g_Audio) g_Audio->playSound(sound);
}

void kqHeroAnimation::playAnimEffect(const std::string& name, int effectId) {
    if (effectId == 0) return;
    // The bind time is worked out from curSequenceName, not from name, so callers must set
    // curSequenceName first.
    effectList.push_back({effectId, name, 0, getInstantEffectBindTime()});
}

void kqHeroAnimation::updateAnimEffect(double dt) {
    // Walking backwards lets an entry be erased without skipping another, since the ones that
    // shift were already visited. An entry with bind time 0 fires on the next update, not at once.
    for (size_t i = effectList.size(); i-- > 0;) {
        BoundEffect& entry = effectList[i];
        entry.effectAccumTime += dt;
        if (entry.effectAccumTime < entry.effectBindTime) continue;
        // The id is copied because erase invalidates the entry reference. Erasing before the
        // effect is created also means the entry cannot fire twice.
        const int effectId = entry.effectId;
        effectList.erase(effectList.begin() + static_cast<long>(i));
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, effectId);
    }
}

// Converts the avatar's hit frame for the current sequence into a delay: frame 15 gives 15 / 30 =
// 0.5. Other sequences, and frames left unset, give 0, which means no delay.
double kqHeroAnimation::getInstantEffectBindTime() const {
    if (!avatarRecord) return 0;
    if (curSequenceName == ANIMATION_SEQUENCE_PHYATTACK)
        return avatarRecord->phyAttackFrame.value_or(0) / kFramesPerSecond;
    const char* skills[] = {ANIMATION_SEQUENCE_SKILL1, ANIMATION_SEQUENCE_SKILL2, ANIMATION_SEQUENCE_SKILL3,
                            ANIMATION_SEQUENCE_SKILL4, ANIMATION_SEQUENCE_SKILL5};
    // The order of skills must match skillFrame, where index 0 belongs to skill1.
    for (size_t i = 0; i < 5; ++i)
        if (curSequenceName == skills[i]) return avatarRecord->skillFrame[i].value_or(0) / kFramesPerSecond;
    return 0;
}

void kqHeroAnimation::pause() {
    m_paused = true;
    if (m_body) m_body->setPaused(true);
}

void kqHeroAnimation::resume() {
    m_paused = false;
    if (m_body) m_body->setPaused(false);
}

void kqHeroAnimation::setRotationY(float angle) {
    m_rotationY = angle;
    // The angle is rounded to whole degrees before the test, so 180 and 540 mirror the figure
    // while 0 and 360 do not.
    if (m_body) m_body->setFlipped(static_cast<int>(std::lround(angle)) % 360 == 180);
}

void kqHeroAnimation::setScale(float s) {
    m_scale = s;
    if (m_body) m_body->setScale(s);
}

void kqHeroAnimation::setTimeScale(float s) {
    // Unlike scale and rotation, the time scale is not remembered here, so without a body the call
    // has no effect.
    if (m_body) m_body->setTimeScale(s);
}
