#pragma once
// The root of every battle effect: a node of the battle scene that the effect system made
// from an effect record, polls every frame and frees when it reports its end.
//
// Life of an effect:
//   made       by a factory of g_EffectSystem: record checked, kind built, attached to the
//              scene and started, appended to the system's list
//   polled     update(dt) with polled battle time (stops while the battle is paused), then
//              isEnd(); timed steps (arrivals, hits, ends) run on the fight clock, in the
//              engine's order, and what only draws (moves, fades) on the engine's scheduler
//   freed      free() once, by the poll after isEnd(), by a removal or a clear; nothing uses
//              the effect after it
#include <string>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"

class kqHero;
struct kqEffectRecord;

class kqBaseEffect : public engine::Node {
public:
    const char* kindName() const override { return "kqBaseEffect"; }

    // Advances the effect by dt seconds of polled time.
    void update(float dt) override { (void)dt; }
    virtual bool isEnd() const { return true; }
    // Detaches the node and stops every timed sequence on it, the fight clock's too.
    virtual void free();
    ~kqBaseEffect() override;
    // Holds or lets go the effect's steps on the fight clock (a battle pause), as its node's.
    void pauseTimed(bool paused);

    // The node rotation (clockwise degrees) that turns an effect drawn along +X toward the
    // flight from `from` to `to`; a flight to the left turns its -X axis along the flight.
    static float getDegree(engine::Vec2 from, engine::Vec2 to);

    // The hero the effect belongs to (instant and bind-loop kinds); removal by hero and by id
    // looks at it.
    kqHero* getHero() const { return hero.get(); }
    const kqEffectRecord* getEffectRecord() const { return effectRecord; }
    // The record's id; 0 without a record.
    int getEffectId() const;
    // The Y rotation the effect took (180 mirrors it).
    float getRotationY() const { return rotationY; }

protected:
    // Gives the effect's timed steps (its arrival, its hit, its end) to the fight clock, in the
    // place the effect's first action takes among the nodes'. Like a node's actions, they wait
    // while the effect is off the running scene.
    void runTimed(kqTimedSteps steps);
    void onEnter() override;
    void onExit() override;
    // Mirrors a picture about its vertical axis for a Y rotation of 180 (mod 360).
    void applyRotationY(engine::Node* picture, float degrees);
    // Plays the record's sound, when it has one.
    void playRecordSound() const;
    // The record's scale, 1 without one.
    float recordScale() const;

    kqHeroRef hero;
    const kqEffectRecord* effectRecord = nullptr;
    float rotationY = 0;
};

// The effect table's record of an id, or nothing.
const kqEffectRecord* effectRecordOf(int effectId);
// Z-order of an effect in the battle layer: above the heroes, or below them for a record
// that asks to be behind.
int effectZOrder(const kqEffectRecord* record);
// The record's offset by side and charm, for the instant kinds: the left side adds it, the
// right side mirrors X; a charmed hero mirrors it once more.
engine::Vec2 instantOffset(const kqHero* hero, const kqEffectRecord* record);
