#pragma once
// The fighter's body: what it plays, and, when a screen watches, the screen's skeleton of it
// (kqHeroBody, hung on the hero's figure) playing the same. Every skill, state and hero
// mechanic that makes a hero move goes through it: it switches sequences with a short
// cross-fade, plays the sequence's sound, starts a skill's bound effect at the attack frame of
// the sequence, tells how long a sequence lasts so that skills can time their hits, and pauses
// and resumes the body.
//
// A battle no screen watches makes no skeleton: the fight knows the figure from the timing
// table (its sequences and their lengths), and what a death or a revival times on the body
// runs on the fight clock, paused and resumed with the hero.
//
// Without a readable skeleton it still keeps the facing, scale, sequence names and the
// bound-effect queue, so the battle behaves the same without the asset. Track 0 only: a
// started sequence replaces what the track played.
#include <map>
#include <string>
#include <vector>

class kqHero;
class kqHeroBody;
struct rvHeroRecord;
struct kqAvatarRecord;

// The cross-fade between two different sequences.
inline constexpr float HERO_ANIMATION_MIX = 0.125f;

class kqHeroAnimation {
public:
    // Looks up the records (a missing one leaves the animation empty, with a warning line),
    // makes the skeleton through the battle's animation list, turns it to the hero's side and
    // measures the timed sequences.
    explicit kqHeroAnimation(kqHero* hero);
    ~kqHeroAnimation();
    kqHeroAnimation(const kqHeroAnimation&) = delete;
    kqHeroAnimation& operator=(const kqHeroAnimation&) = delete;
    void free() {}

    // ---- playing ---------------------------------------------------------------------------
    // Replaces what track 0 plays (mixing from a different current sequence) and queues the
    // bound effect and the sound.
    void setAnimation(const std::string& name, bool loop, int effectId = 0);
    // Plays name once ("idle" when the skeleton lacks it), then loops nextName ("idle" when
    // lacking), cross-fading both ways over mix seconds.
    void playAnimationOnce(const std::string& name, const std::string& nextName, float mix, int effectId = 0);
    // Plays name once from a time offset at its own speed; no effect, no sound.
    void setAnimationStartTime(const std::string& name, float startTime, float timeScale);
    // The avatar's sound of the sequence; nothing for "run" (the walk-in loops it itself).
    void playAnimSound(const std::string& name);

    // ---- timing ----------------------------------------------------------------------------
    // The measured length of "show", "phyattack", "skill1".."skill5" or "die": the track's end
    // time less 0.4 s, never below 0 (0 without the sequence). Any other name: 0 and a warning.
    double getAnimDuration(const std::string& name) const;
    void checkAnimDuration();

    // ---- bound effects -----------------------------------------------------------------------
    // Per frame, with polled battle time: starts each queued effect whose wait is over.
    void update(double dt) { updateAnimEffect(dt); }
    void playAnimEffect(const std::string& name, int effectId);
    void updateAnimEffect(double dt);
    // The attack frame of the current sequence / 30 s ("phyattack", "skill1".."skill5"); 0 for
    // any other. The skeleton's time scale does not apply.
    double getInstantEffectBindTime() const;
    size_t pendingEffectCount() const { return effectList.size(); }

    // ---- pause and look ----------------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void registerAnimationEventScriptHandler() {}
    void unregisterAnimationEventScriptHandler() {}
    // Rotation about the vertical axis: 180 mirrors the figure.
    void setRotationY(float angle);
    float getRotationY() const { return m_rotationY; }
    float getScale() const { return m_scale; }
    void setScale(float s);
    void setTimeScale(float s);

    // The sequence last started (the once-played one, not its follower).
    const std::string& getCurrentSequence() const { return curSequenceName; }
    // The sequence it returns to after a once-played one.
    const std::string& getNextSequence() const { return m_next; }
    // The screen's body of the figure; nothing headless.
    kqHeroBody* body() const { return m_body; }
    // The figure plays: its skeleton loaded, or (no screen) the timing table knows it.
    bool hasBody() const { return m_known; }
    // A figure that plays times its own steps (its death, its revival) on the fight clock,
    // under this key; they wait while the figure is off the running scene or held by a pause
    // of its side, and its skeleton, when a screen watches, only fades.
    const void* bodyKey() const { return this; }
    void pauseBody(bool paused) const;
    void stopBody() const;
    // The skeleton file the figure is drawn from, as the avatar table names it: the timing table's key.
    const std::string& skeletonFile() const;

private:
    bool has(const std::string& sequence) const;
    std::string heroName() const;

    struct BoundEffect {
        int effectId = 0;
        std::string sequenceName;
        double effectAccumTime = 0;
        double effectBindTime = 0;
    };

    kqHero* hero = nullptr;
    const rvHeroRecord* heroRecord = nullptr;
    const kqAvatarRecord* avatarRecord = nullptr;
    kqHeroBody* m_body = nullptr;  // the screen's, which outlives this
    bool m_known = false;
    std::string curSequenceName;
    std::string m_next;
    std::map<std::string, double> animDurations;
    std::vector<BoundEffect> effectList;
    float m_rotationY = 0;
    float m_scale = 1;
    bool m_paused = false;
};
