#pragma once
// A kit: the state and the rules of one hero or troop template that its skills alone do not
// hold. The skill registry makes a fighter's kit with the fighter's skills (a template without
// a kit gets none); the fighter owns it and calls it at the points below, always at the same
// place of its frame, its turn and the damage pipeline, so that a kit never moves a draw of the
// battle generator. A kit's rules stay off until its hero's skill switches them on. A kit sees
// its fighter, and every fighter it touches, as a kqFighter (kqFighter.hpp): the operations
// kits call, not the whole fighter.
//
// The points, in the order a fighter meets them:
//   the turn
//     onRoundStart       its turn begins: after the turn-start regeneration, before its
//                        round-begin passives
//     onFrame            once a frame, where the fighter's stance values are brought up to date
//     adjustFightValues  each time its fight values are recomputed from its base ones, after
//                        the base recomputation
//     onRoundEnd         its turn's action is over, before its round-end passives
//     actsOutOfTurn      at the out-of-turn checks of the round, after the built-in ones (the
//                        counter-attacks, the HP-full passives, the acts again): true when the
//                        kit started an action, which holds the floor until the kit puts the
//                        fighter's round-end flag back
//   a skill of its own
//     beforeTargets      before the skill's targets are chosen (each choice of them)
//   a hit it strikes (the damage pipeline, attacker's side)
//     beforeStrike       before anything of the hit is tested
//     adjustDealtDamage  after the reflection step
//     shareGatheredDamage  a skill of its chose its targets: the damage it adds to each, out of
//                        what the kit gathered (which empties)
//     onKill             after the kill's MP, before the skill's and the passives' kill rules
//   a hit it takes (the damage pipeline, target's side)
//     hidesFromHits      asked in the immunity test, after the chance immunity: the hit misses
//     onDodged           the hit missed it
//     capTakenDamage     after the heals the hit gives are taken off (a hero's hit or a
//                        treasure's)
//     (the guard)        a hit on an ally under guard goes to the first living ally whose kit
//                        guards, scaled by its guardShare, after the death checks
//     adjustTakenDamage  last, after the guard's transfer, before the damage is applied
//     takesHpChange      on every change of its HP (a hit taken or a heal), after the
//                        protectors and before the HP changes: it may change the amount; true
//                        when the kit took the change instead (the HP stays)
//     onHitSurvived      an enemy skill's hit took HP and left it alive: before its
//                        being-attacked passives
//   its life
//     onDeath            its real death, after the death passives
//     onRevive           it stands up again, before its revival passives
// and the questions a fighter asks its kit at any time:
//   stanceShare          what its stance adds to a skill factor of the damage formula
//   guards, guardShare   it takes over the hits on allies under guard, and at what share
//   holdsStill           the fighter neither acts nor plays its hit
//   idleSequence         the sequence it idles in, before any other (nothing: the usual one)
//
// Adding a kit: its source and header in this folder (a class deriving from kqKit, with
// KQ_DEFINE_KIT(ClassName) in its source, which includes kqFighter.hpp for what it calls on a
// fighter and never kqHero.hpp), its numbers as rows in config/, and one line in kqKitList.hpp
// naming its template id and class.
#include <cstddef>
#include <memory>

class kqFighter;
class kqBaseSkill;

class kqKit {
public:
    // The skill factors of the damage formula a stance adds to.
    enum class Share { PhysicAttack, PhysicDefend, MagicDefend };

    virtual ~kqKit() = default;

    virtual void onRoundStart(kqFighter& hero) {}
    virtual void onFrame(kqFighter& hero, double dt) {}
    virtual void adjustFightValues(kqFighter& hero) {}
    virtual void onRoundEnd(kqFighter& hero) {}
    virtual bool actsOutOfTurn(kqFighter& hero) { return false; }

    virtual void beforeTargets(kqFighter& hero, kqBaseSkill* skill) {}
    virtual void beforeStrike(kqFighter& hero, kqFighter& target) {}
    virtual void adjustDealtDamage(kqFighter& hero, double& damage) {}
    virtual double shareGatheredDamage(size_t targets) { return 0; }
    virtual void onKill(kqFighter& hero, kqFighter& killed) {}

    virtual bool hidesFromHits() const { return false; }
    virtual void onDodged(kqFighter& hero) {}
    virtual void capTakenDamage(const kqFighter& hero, double& damage, bool byTreasure) const {}
    virtual void adjustTakenDamage(kqFighter& hero, kqFighter& attacker, double& damage) {}
    virtual bool takesHpChange(kqFighter& hero, double& amount, int bubbleKind, kqFighter* curer) { return false; }
    virtual void onHitSurvived(kqFighter& hero) {}

    virtual void onDeath(kqFighter& hero) {}
    virtual void onRevive(kqFighter& hero) {}

    virtual double stanceShare(Share share) const { return 0; }
    virtual bool guards(const kqFighter& hero) const { return false; }
    virtual double guardShare() const { return 1; }
    virtual bool holdsStill() const { return false; }
    virtual const char* idleSequence() const { return nullptr; }
};

// The maker of a kit of the list: each kit's source defines its own.
#define KQ_KIT_MAKER(Kit) kqMakeKit_##Kit
#define KQ_DEFINE_KIT(Kit) \
    std::unique_ptr<kqKit> KQ_KIT_MAKER(Kit)() { return std::make_unique<Kit>(); }
