#pragma once
// What an effect shows, as the effect describes it, and the picture a screen makes from that
// (game/gamecore/battleview/kqEffectView.cpp). The effect keeps its rule (its time, its target,
// what lands when) and tells its picture what to show; the picture never tells the rule
// anything but whether its art could be made, which is what the effect's life depends on with
// a screen as it did before (headless the timing table answers the same question).
#include <memory>
#include <optional>
#include <string>

#include "game/gamecore/effect/kqBaseEffect.hpp"

// A skeleton an effect shows: its files, and the sequence it plays.
struct kqEffectSkeletonLook {
    std::string file;
    std::string atlas;
    std::string sequence;
    bool loop = false;
    // The sequence waits for the effect to play it; until then the skeleton shows none.
    bool deferred = false;
    // The speed the skeleton plays at, set before the sequence starts; none leaves it alone.
    std::optional<float> timeScale;
    // The sequence ends where the timing table says, not where the art does.
    bool followTiming = false;
};

// Whether a skeleton plays, and so times what it plays, and whether it has the look's sequence.
struct kqEffectSkeletonShown {
    bool known = false;
    bool playsSequence = false;
};

// How a picture moves while the effect flies: a fade-in, then a straight move or a cubic curve
// to `end` over `time` seconds. The flight's own time is the effect's, on the fight clock.
struct kqEffectFlight {
    enum class Path { None, Line, Curve };
    float fadeIn = 0;
    Path path = Path::None;
    float time = 0;
    kqVec2 end;
    kqVec2 control1, control2;
};

// An effect's picture in the battle scene, made by the screen when it watches the fight.
class kqEffectPicture {
public:
    virtual ~kqEffectPicture() = default;

    // Its place as drawn: a flight moves it.
    virtual void setPosition(kqVec2 p) = 0;
    virtual kqVec2 getPosition() const = 0;
    virtual void setRotation(float degrees) = 0;
    virtual float getRotation() const = 0;
    virtual void setScale(float s) = 0;
    virtual float getScale() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setAnchorPoint(kqVec2 anchor) = 0;
    virtual int getLocalZOrder() const = 0;
    virtual bool isRunning() const = 0;

    // On the fighter's figure (onFigure) or beside it on its field.
    virtual void attachWith(const kqFighter* fighter, bool onFigure, int zOrder) = 0;
    // Off the scene, every drawn move stopped.
    virtual void remove() = 0;

    // Shows a layout with its "Default Timeline" playing; false when it cannot be read.
    virtual bool showLayout(const std::string& path) = 0;
    // Shows a skeleton, playing the look's sequence unless it is deferred.
    virtual kqEffectSkeletonShown showSkeleton(const kqEffectSkeletonLook& look) = 0;
    // Plays the look's sequence on the skeleton shown, from its start.
    virtual void playSequence(const kqEffectSkeletonLook& look) = 0;
    // Mirrors what it shows about its vertical axis.
    virtual void mirror(bool mirrored) = 0;
    virtual void fly(const kqEffectFlight& flight) = 0;
};

// The screen's picture for an effect.
std::unique_ptr<kqEffectPicture> makeEffectPicture(kqBaseEffect& owner);
