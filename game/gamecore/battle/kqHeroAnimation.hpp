#pragma once
// The fighter's skeletal animation: the avatar's skeleton as a child of the hero, its facing,
// its scale and what it plays. Without a readable skeleton it still keeps the facing, scale and
// sequence names, so the battle behaves the same without the asset.
#include <string>

#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"

class kqHero;

class kqHeroAnimation {
public:
    explicit kqHeroAnimation(kqHero* hero);
    ~kqHeroAnimation();
    kqHeroAnimation(const kqHeroAnimation&) = delete;
    kqHeroAnimation& operator=(const kqHeroAnimation&) = delete;

    void update(double dt) { (void)dt; }  // the skeleton advances with the scene
    // Rotation about the vertical axis: 180 mirrors the figure.
    void setRotationY(float angle);
    float getRotationY() const { return m_rotationY; }
    void setAnimation(const std::string& sequence, bool loop);
    // Plays the sequence once, then loops nextSequence ("idle" when a sequence is missing),
    // cross-fading over blendSeconds.
    void playAnimationOnce(const std::string& sequence, const std::string& nextSequence, float blendSeconds,
                           int effectId = 0);
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    float getScale() const { return m_scale; }
    void setScale(float s);
    // The sequence's length in seconds; 0 for a missing one.
    double getAnimDuration(const std::string& sequence) const;

    // What track 0 was last asked to play (the once-played sequence, not its follower).
    const std::string& getCurrentSequence() const { return m_current; }
    // The sequence it returns to after a once-played one.
    const std::string& getNextSequence() const { return m_next; }
    engine::SkeletonAnimation* getSkeleton() const { return m_skeleton.get(); }

private:
    bool has(const std::string& sequence) const;

    engine::RefPtr<engine::SkeletonAnimation> m_skeleton;
    float m_rotationY = 0;
    float m_scale = 1;
    bool m_paused = false;
    std::string m_current;
    std::string m_next;
};
