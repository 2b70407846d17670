#include "game/gamecore/battle/kqHeroAnimation.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"

kqHeroAnimation::kqHeroAnimation(kqHero* hero) {
    if (hero && hero->avatarRecord && !hero->avatarRecord->skeleton.empty()) {
        m_skeleton = engine::SkeletonAnimation::create(hero->avatarRecord->skeleton, hero->avatarRecord->texture);
        if (m_skeleton) hero->addChild(m_skeleton.get());
    }
}

kqHeroAnimation::~kqHeroAnimation() {
    if (m_skeleton) m_skeleton->removeFromParent();
}

bool kqHeroAnimation::has(const std::string& sequence) const {
    return m_skeleton && m_skeleton->hasAnimation(sequence);
}

void kqHeroAnimation::setRotationY(float angle) {
    m_rotationY = angle;
    if (m_skeleton) m_skeleton->setFlipX(static_cast<int>(angle) % 360 == 180);
}

void kqHeroAnimation::setAnimation(const std::string& sequence, bool loop) {
    m_current = sequence;
    m_next.clear();
    if (has(sequence)) m_skeleton->setAnimation(0, sequence, loop);
}

void kqHeroAnimation::playAnimationOnce(const std::string& sequence, const std::string& nextSequence,
                                        float blendSeconds, int effectId) {
    (void)effectId;
    m_current = sequence;
    m_next = nextSequence;
    if (!m_skeleton) return;
    const std::string& follow = has(nextSequence) ? nextSequence : std::string(ANIMATION_SEQUENCE_IDLE);
    if (!has(sequence)) {
        if (has(follow)) m_skeleton->setAnimation(0, follow, true);
        return;
    }
    m_skeleton->setMix(sequence, follow, blendSeconds);
    m_skeleton->setAnimation(0, sequence, false);
    if (has(follow)) m_skeleton->addAnimation(0, follow, true);
}

void kqHeroAnimation::pause() {
    m_paused = true;
    if (m_skeleton) m_skeleton->pause();
}

void kqHeroAnimation::resume() {
    m_paused = false;
    if (m_skeleton) m_skeleton->resume();
}

void kqHeroAnimation::setScale(float s) {
    m_scale = s;
    if (m_skeleton) m_skeleton->setScale(s);
}

double kqHeroAnimation::getAnimDuration(const std::string& sequence) const {
    if (!m_skeleton) return 0;
    const auto* seq = m_skeleton->getSkeletonData().findSequence(sequence);
    return seq ? seq->duration : 0;
}
