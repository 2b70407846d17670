#pragma once
// The effect system (g_EffectSystem): every effect of the running battle, made from effect
// records by the factories below, polled every frame and freed when it reports its end.
//
// A record's path picks the kind: one holding "spine" names a skeleton (the path plus ".json"
// and ".atlas"), one in which "ccbi" follows any character a layout; anything else none. A
// factory refused by the record (unknown id, empty or unusable path) gives nothing and one
// warning line. An effect whose picture cannot be made is still listed and returned; it shows
// nothing and ends as its kind says. Callers never free an effect themselves.
//
// Instant, bomb and bound effects are only pictures: in a fight no screen watches their
// factories check the record as ever and make nothing. Missiles time the fight's hits and are
// made in every fight.
//
// Polling walks the list from the newest effect to the oldest. Removal by hero and by id
// compares heroes by side and cell, so the effects of any hero object standing there go;
// missiles and bombs belong to no hero and stay.
#include <memory>
#include <vector>

#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"
#include "game/gamecore/effect/kqCameraShake.hpp"

class kqHero;
class kqBaseSkill;

class kqEffectSystem {
public:
    static kqEffectSystem* create();
    // Frees what is left: an effect on a hero holds its hero, so it must leave the tree.
    ~kqEffectSystem() { clear(); }
    void init();

    // ---- factories ---------------------------------------------------------------------
    kqBaseEffect* createInstantEffect(kqHero* hero, int effectId);
    // In the hero's parent, facing like the side; the delay is in seconds of scheduler time.
    kqBaseEffect* createBombEffect(kqHero* hero, int forceType, kqVec2 position, int effectId,
                                   double delay = 0);
    // The skill record's flyEffectId names the missile.
    kqBaseEffect* createMissileEffect(kqHero* attacker, kqHero* target, kqBaseSkill* skill);
    kqBaseEffect* createMissileEffectPos(kqHero* attacker, int pathType, kqVec2 startPos, kqVec2 endPos,
                                         int flyEffectId, int bombEffectId);
    kqBaseEffect* createCenterMissileEffect(kqHero* attacker, kqBaseSkill* skill);
    kqBaseEffect* createBindLoopEffect(kqHero* hero, int effectId);
    kqBaseEffect* createGuideMissileEffect(kqHero* attacker, kqVec2 startPos, kqVec2 endPos,
                                           kqHero* target, int effectId);
    kqBaseEffect* createGuideMissileEffectPos(kqHero* attacker, kqVec2 startPos, kqVec2 endPos,
                                              int effectId);

    // ---- polling and removal -------------------------------------------------------------
    // dt seconds of polled battle time.
    void update(double dt);
    void removeByHero(const kqHero* hero);
    void removeByEffectId(const kqHero* hero, int effectId);
    // Frees every effect (each battle start and finish); a missile in flight never hits.
    void clear();
    void free() { clear(); }
    void shake() { cameraShake.shake(); }

    const std::vector<kqRefPtr<kqBaseEffect>>& effects() const { return effectList; }

private:
    kqBaseEffect* add(kqRefPtr<kqBaseEffect> effect);
    template <class Pred>
    void removeWhere(Pred pred);

    std::vector<kqRefPtr<kqBaseEffect>> effectList;
    kqCameraShake cameraShake;
};

// What a record's layout path names.
enum class kqEffectPathKind { None, Skeleton, Layout };
kqEffectPathKind effectPathKind(const std::string& path);

// Made by the battle system; nothing before.
extern kqEffectSystem* g_EffectSystem;
