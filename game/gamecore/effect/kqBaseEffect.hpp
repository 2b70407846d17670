#pragma once
// The root of every battle effect: an object of the fight that the effect system made from an
// effect record, polls every frame and frees when it reports its end, and, when a screen
// watches the fight, its picture: the screen makes it (a view node of the battle scene) and
// shows on it what the effect says it shows, where the effect places and turns it
// (kqEffectPicture.hpp). A fight no screen watches makes no picture.
//
// Life of an effect:
//   made       by a factory of g_EffectSystem: record checked, kind built, attached to the
//              scene and started, appended to the system's list
//   polled     update(dt) with polled battle time (stops while the battle is paused), then
//              isEnd(); timed steps (arrivals, hits, ends) run on the fight clock, in the
//              engine's order, and what only draws (moves, fades) on its picture
//   freed      free() once, by the poll after isEnd(), by a removal or a clear; nothing uses
//              the effect after it
#include <memory>
#include <string>

#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"

class kqHero;
struct kqEffectRecord;
// What an effect shows and its picture, which the screen makes (kqEffectPicture.hpp).
class kqEffectPicture;
struct kqEffectSkeletonLook;
struct kqEffectSkeletonShown;
struct kqEffectFlight;

class kqBaseEffect : public kqCounted {
public:
    virtual const char* kindName() const { return "kqBaseEffect"; }

    // Advances the effect by dt seconds of polled time.
    virtual void update(float dt) { (void)dt; }
    virtual bool isEnd() const { return true; }
    // Takes the view off the scene and stops every timed step, the fight clock's and the view's.
    virtual void free();
    ~kqBaseEffect() override;
    // Holds or lets go the effect's steps on the fight clock (a battle pause), as its view's.
    void pauseTimed(bool paused);

    // ---- its place, held by the effect and shown by its view when it has one ---------------
    // The picture the view draws, or nothing in a fight no screen watches.
    kqEffectPicture* picture() const { return m_picture.get(); }
    void setPosition(kqVec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    kqVec2 getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setRotation(float degrees);
    float getRotation() const;
    void setScale(float s);
    float getScale() const;
    void setVisible(bool visible);
    bool isVisible() const;
    void setAnchorPoint(kqVec2 anchor);
    // The view's drawing order (0 without a view).
    int getLocalZOrder() const;

    // The node rotation (clockwise degrees) that turns an effect drawn along +X toward the
    // flight from `from` to `to`; a flight to the left turns its -X axis along the flight.
    static float getDegree(kqVec2 from, kqVec2 to);

    // The hero the effect belongs to (instant and bind-loop kinds); removal by hero and by id
    // looks at it.
    kqHero* getHero() const { return hero.get(); }
    const kqEffectRecord* getEffectRecord() const { return effectRecord; }
    // The record's id; 0 without a record.
    int getEffectId() const;
    // The Y rotation the effect took (180 mirrors it).
    float getRotationY() const { return rotationY; }

protected:
    // A view is made with the effect when a screen watches the fight.
    kqBaseEffect();
    // Gives the effect's timed steps (its arrival, its hit, its end) to the fight clock, in the
    // place the effect's first action would take among the nodes'. Like a node's actions, they
    // wait until the effect joins the running scene.
    void runTimed(kqTimedSteps steps);
    // Puts the view on the fighter's figure (onFigure) or beside it on its field; with no
    // screen the effect plays once the fighter stands on a field that plays.
    void attachWith(const kqFighter* fighter, bool onFigure, int zOrder);
    bool isRunning() const;
    // Shows a layout on the view; whether it can be read (a missile without its picture never
    // flies). A fight no screen watches reads no layout: whether its file is there.
    bool showLayout(const std::string& path);
    // Shows a skeleton on the view; whether it plays and has the look's sequence, with no
    // screen as the timing table has it.
    kqEffectSkeletonShown showSkeleton(const kqEffectSkeletonLook& look);
    // Plays a sequence on the skeleton shown (nothing without a view).
    void playSequence(const kqEffectSkeletonLook& look);
    // Moves the view along a flight (nothing without a view).
    void flyLook(const kqEffectFlight& flight);
    // Takes a Y rotation; 180 (mod 360) mirrors the picture about its vertical axis.
    void turnY(float degrees);
    // Plays the record's sound, when it has one.
    void playRecordSound() const;
    // The record's scale, 1 without one.
    float recordScale() const;

    kqHeroRef hero;
    const kqEffectRecord* effectRecord = nullptr;
    float rotationY = 0;

private:
    std::unique_ptr<kqEffectPicture> m_picture;
    kqVec2 m_position;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_running = false;  // without a view: put where the view would run
};

// The effect table's record of an id, or nothing.
const kqEffectRecord* effectRecordOf(int effectId);
// Z-order of an effect in the battle layer: above the heroes, or below them for a record
// that asks to be behind.
int effectZOrder(const kqEffectRecord* record);
// The record's offset by side and charm, for the instant kinds: the left side adds it, the
// right side mirrors X; a charmed hero mirrors it once more.
kqVec2 instantOffset(const kqHero* hero, const kqEffectRecord* record);
