#pragma once
// A fighter as kits and readers see it: the operations a hero's or troop's own rules call on
// the fighter they belong to and on the fighters they touch, and what the code around the
// battle (its loaders, its treasures, its windows, the tests) reads or sets on a fighter. They
// include this header, not the fighter's (kqHero.hpp), so they build against this short list;
// a new rule or reader that needs more of the fighter adds its operation here first.
//
// kqHero is the one fighter and implements every operation (kqHero.hpp says how it keeps
// them). The names are the fighter's own, with the same meaning and the same defaults, so a
// rule reads the same in a kit as in the battle's code. Everything that changes a number goes
// through the fighter's rules (bubbles, protectors, kits, the legion boss), never around them.
// Code that holds heroes by their name alone (kqHero*) reaches this through fighterOf.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gamecore/battle/kqVec2.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqFighterState.hpp"

class kqCounted;
struct rvHeroRecord;
class kqBaseSkill;
class kqHero;
class kqHeroAnimation;
class kqHeroCountdown;
class kqHeroEnergy;
class kqKit;

class kqFighter {
public:
    // ---- The numbers --------------------------------------------------------------------------
    virtual const kqFighterState& state() const = 0;
    // A share on top of a recomputed fight value, until the next recomputation.
    virtual void adjustFightValue(kqFightValue value, double by) = 0;
    // The fight values recomputed from the base copies and the modifiers, then the kit's share.
    virtual void updateFightProperty() = 0;
    virtual int getHpPercent() const = 0;

    // ---- Identity and side --------------------------------------------------------------------
    virtual int getForceType() const = 0;
    virtual int getTemplateId() const = 0;
    virtual int getFormationIndex() const = 0;
    // Its avatar's template id: 0 without one.
    virtual int getAvatarTemplateId() const = 0;
    // Its hero record (nothing without one) and that record's name ("" without one).
    virtual const rvHeroRecord* getHeroRecord() const = 0;
    virtual const std::string& getHeroName() const = 0;
    // 1 when missing.
    virtual int getQuality() const = 0;
    virtual int getStar() const = 0;
    // A boss of the big kind (its record says so).
    virtual bool isBigBoss() const = 0;
    // ECountryType; male unless its record says otherwise.
    virtual int getCountry() const = 0;
    virtual bool isMale() const = 0;
    // Female by its record (a fighter may be neither).
    virtual bool isFemale() const = 0;
    virtual bool isDie() const = 0;
    // The damage it dealt in this battle.
    virtual double getDamageStat() const = 0;
    // The other exists and stands on the same side in the same cell.
    virtual bool isSame(const kqFighter* other) const = 0;
    // The fighters of its own side and of the other, alive, in the side's order.
    virtual std::vector<kqFighter*> livingAllies() const = 0;
    virtual std::vector<kqFighter*> livingEnemies() const = 0;

    // ---- Skills and the turn ------------------------------------------------------------------
    // Its skill objects, by slot.
    virtual const std::vector<std::unique_ptr<kqBaseSkill>>& getSkills() const = 0;
    virtual kqBaseSkill* getSkillById(int skillId) const = 0;
    // The level of its skill of that id: 0 when it has none.
    virtual int getSkillLevel(int skillId) const = 0;
    // It acts once more this round (with its turn's skill sequence, or its normal attack).
    virtual void setNeedRedo(bool useSequence = true) = 0;
    // Its passive skills of that trigger (EPassiveTriggerType) fire now.
    virtual void execPassiveSkill(int triggerType) = 0;
    // The skill it is using (nothing between its skills).
    virtual kqBaseSkill* getCurrentSkill() const = 0;
    // Its big skill (its record's skillId1; nothing without one), and that skill acting now.
    virtual kqBaseSkill* getBigSkill() const = 0;
    virtual bool isExecBigSkilling() const = 0;
    // Its kit holds it still: it neither acts nor plays its hit.
    virtual bool isHeldStill() const = 0;
    // The chance that it strikes back at a hit (0 .. 1).
    virtual void setRebackFightRate(double rate) = 0;
    // The last fighter whose hit it took (nothing before any).
    virtual kqHero* getLastAttacker() const = 0;
    // The targets of its last skill that kept them (a skill may strike them again), held alive.
    virtual std::vector<kqHero*> getLastTargets() const = 0;
    virtual void setLastTargets(const std::vector<kqHero*>& targets) = 0;
    // Its part of the round is over (its action and its round-end passives).
    virtual bool isRoundEnd() const = 0;
    // Its kit (nothing without one), and that kit as its class (nothing when it is another).
    virtual kqKit* getKit() const = 0;
    template <class Kit>
    Kit* kitAs() const {
        return dynamic_cast<Kit*>(getKit());
    }

    // ---- What the scripted battles tune ------------------------------------------------------
    // The factor of the turn's own MP gain.
    virtual void setTurnMpFactor(double factor) = 0;
    // The finger on its portrait, shown while the portrait can be tapped.
    virtual void pointMpFinger() = 0;
    virtual bool hasMpFinger() const = 0;
    // The finger goes (at the tap that casts): true when one was there.
    virtual bool dropMpFinger() = 0;
    // The position in its turn sequence of the skill last chosen (the next turn takes the one
    // after it), and another turn owed this round.
    virtual void setSkillSequenceIndex(int index) = 0;
    virtual void reopenRound() = 0;
    // The first battle's guide has its revival due (isFirstGuideRevive).
    virtual void setFirstGuideRevive(bool flag) = 0;
    // It casts its big skill when the rules allow; forced skips the automatic waits.
    virtual void checkAndExecBigSkill(bool forced) = 0;

    // ---- Modifiers ----------------------------------------------------------------------------
    // Fractions of the damage it deals; a negative amount undoes.
    virtual void addBuffPhysicAttack(double v) = 0;
    virtual void addBuffMagicAttack(double v) = 0;
    // Critical points; a negative amount undoes.
    virtual void addAbsViolent(double v) = 0;
    // Fractions of the damage taken off, and of the base dodge; the reduce undoes the add.
    virtual void addBuffPhysicDefend(double v) = 0;
    virtual void reduceBuffPhysicDefend(double v) = 0;
    virtual void addBuffMagicDefend(double v) = 0;
    virtual void reduceBuffMagicDefend(double v) = 0;
    virtual void addBuffDodge(double v) = 0;
    // Max HP as a fraction of its base, HP moving with the maximum.
    virtual void addBuffMaxHp(double ratio, bool forced = false) = 0;
    // Max HP down by a fraction of its base, HP cut to the new maximum.
    virtual void reduceBuffMaxHp(double ratio) = 0;
    // The same, its HP staying.
    virtual void addBuffMaxHpNoAddCurr(double ratio) = 0;
    // The share of the hits on it that miss.
    virtual void setHitImmunePercent(double v) = 0;
    // Shares of the damage it deals to infantry and to cavalry.
    virtual void addBubingDamagePercent(double v) = 0;
    virtual void addQibingDamagePercent(double v) = 0;
    // The skills of that element (ESkillType) do it no harm.
    virtual void setImmuneSkillProperty(int skillType) = 0;
    virtual bool isImmuneSkillProperty(int skillType) const = 0;
    // A share of a fight value's base on its running total, the values recomputed; a negative
    // amount undoes.
    virtual void changeFightRatio(kqFightValue value, double by) = 0;
    // A modifier as it stands, with no recomputation; a negative amount undoes.
    virtual void changeModifier(kqModifier m, double by) = 0;
    // The fixed share of the physical damage it takes that is taken off (0: none).
    virtual void setFixPhysicRoundReduce(double v) = 0;
    // A shield's size and what is left of it (state().shieldLeft reads it).
    virtual void setShield(kqShield shield, double v) = 0;
    // The anti-damage shield gone, with what breaking it cost.
    virtual void clearAntiDamageShield() = 0;
    // A flag its buffs hold: on while any holder lives (kqFighterState::hold); refresh sets it
    // again while held, after a skill set it off outright.
    virtual void holdFlag(kqFighterFlag flag) = 0;
    virtual void releaseFlag(kqFighterFlag flag) = 0;
    virtual void refreshHeldFlag(kqFighterFlag flag) = 0;
    // Absolute physical attack; a negative amount undoes.
    virtual void addAbsPhysicAttack(double v) = 0;
    virtual void addAbsPhysicDefend(double v) = 0;
    virtual void addAbsMagicAttack(double v) = 0;
    virtual void addAbsMagicDefend(double v) = 0;
    virtual void addAbsTough(double v) = 0;
    // The physical resist's absolute addend (the magic resist has none of its own).
    virtual void addAbsResist(double v) = 0;
    // A share of the damage it deals to male fighters.
    virtual void addMaleAttackDamageAdd(double v) = 0;
    // At that rate it sends back that share of a hit's damage.
    virtual void setReflect(double rate, double percent) = 0;
    // A death strike does it no harm; the damage a death strike of its deals.
    virtual void setImmuneDeathAttack(bool flag) = 0;
    virtual double getDeathAttackDamage() const = 0;
    // Its next hit counts as an added attack.
    virtual void setAddAttackFlag(bool flag) = 0;
    virtual bool getAddAttackFlag() const = 0;
    // Shares of the damage it deals turned into its own HP (back) or into heals of its side
    // (cure): the chance and the share, and the skill the bubbles name.
    virtual void addDamage2HpBackRate(double v) = 0;
    virtual void addDamage2HpBackPercent(double v) = 0;
    virtual void setDamage2HpBackSkill(kqBaseSkill* skill) = 0;
    virtual void addDamage2CureRate(double v) = 0;
    virtual void addDamage2CurePercent(double v) = 0;
    virtual void setDamage2CureSkill(kqBaseSkill* skill) = 0;
    // The fighter that takes the hits meant for it (nothing: none does).
    virtual void setXiShouOwner(kqHero* hero) = 0;
    virtual kqHero* getXiShouOwner() const = 0;
    virtual void setImmunePhysic(bool flag) = 0;
    virtual bool isImmunePhysic() const = 0;
    virtual void setImmuneMagic(bool flag) = 0;
    virtual bool isImmuneMagic() const = 0;
    // Charmed: it fights for the other side, and its effects mirror once more.
    virtual bool isMeihuo() const = 0;

    // ---- HP and MP ----------------------------------------------------------------------------
    // amount > 0 heals, < 0 damages, through every rule of a hit or heal; bubbleCount numbers,
    // the first after firstDelay (0.1 s when absent); curer is the healing fighter.
    virtual void addAndDecHp(double amount, bool isViolent = false, int bubbleCount = 1,
                             std::optional<double> firstDelay = std::nullopt, kqFighter* curer = nullptr) = 0;
    virtual void addAndDecMp(double amount) = 0;
    // HP set outright, within 0 .. maximum, with none of the rules of a hit or heal.
    virtual void setHp(double hp) = 0;
    // MP set outright, within 0 .. maximum.
    virtual void setMp(double mp) = 0;

    // ---- Buffs and effects --------------------------------------------------------------------
    virtual bool hasBuff(int buffId) const = 0;
    // A buff of that id it casts on itself (the buff table may refuse it).
    virtual void addOwnBuff(int buffId) = 0;
    // Every buff of that id on it.
    virtual void removeBuff(int buffId) = 0;
    // The effect of that id played once on it.
    virtual void playInstantEffect(int effectId) = 0;

    // ---- Bubbles ------------------------------------------------------------------------------
    virtual void popupStringBubble(const std::string& text) = 0;
    // The bubble that names a passive or automatic skill of its, as it fires.
    virtual void popupPassiveSkillBubble(const kqBaseSkill* skill) = 0;
    // The status-word bubble of that kind (ECombatBubble).
    virtual void showTextBubble(int bubbleKind) = 0;
    virtual void showHpBubbles(double amount, int bubbleKind, int bubbleCount, double firstDelay) = 0;

    // ---- Where it stands -----------------------------------------------------------------------
    // What keeps it alive: held, it is held.
    virtual kqCounted& holder() = 0;
    // Where it stands on the battle field now, and the size it is drawn at.
    virtual kqVec2 getPosition() const = 0;
    // It jumps there.
    virtual void setPosition(kqVec2 p) = 0;
    // It stands on a field that plays (its steps and its effects' run).
    virtual bool isOnField() const = 0;
    virtual float getScaleX() const = 0;
    virtual float getScaleY() const = 0;
    // Its own timed steps on the fight clock (its walk-in, its charges, strikes and retreats),
    // in place of those it had; they wait while it is paused or off the field.
    virtual void runSteps(kqTimedSteps steps) = 0;
    // Steps beside those it has: a move among them adds to theirs.
    virtual void addSteps(kqTimedSteps steps) = 0;
    virtual void stopSteps() = 0;
    // It, as what its moves move.
    virtual kqMover& mover() = 0;
    // Where its cell stands on the battle field.
    virtual kqVec2 getFixPosition() const = 0;
    // Where a fighter that strikes it stands (attacker: nothing for the usual place).
    virtual kqVec2 getBeattackPosition(const kqHero* attacker) const = 0;
    // It walks (flag) towards that point, over the frames that follow.
    virtual void setMovingFlag(bool flag) = 0;
    virtual void setDesPos(float x, float y) = 0;
    // Its state machine to that state (HeroState_..., kqHeroStateMachine.hpp).
    virtual void setCurrState(int stateId) = 0;
    // Its hit sequence, with that effect's hit look.
    virtual void playBehitAnimation(int effectId) = 0;
    // Its facing: 0 or 180 degrees.
    virtual float getRotationY() const = 0;
    // The idle sequence it goes back to after a sequence played once.
    virtual std::string getIdleWeakSequence() const = 0;
    // The sequence it plays when it stands up again.
    virtual void setReviveSequence(std::string name) = 0;
    // The sequence it plays when it first shows.
    virtual void setShowSequence(std::string name) = 0;
    // It turns its back (flag) while it strikes from behind.
    virtual void setRackRotationing(bool flag) = 0;
    // Where a fighter that strikes it from behind stands.
    virtual kqVec2 getBeattackBehindPosition(const kqHero* attacker) const = 0;
    // The first battle's guide has its revival due: it stands up whatever the chance.
    virtual bool isFirstGuideRevive() const = 0;
    // Its parts, or nothing on a fighter that has none (a record was missing).
    virtual kqHeroAnimation* animationPart() const = 0;
    virtual kqHeroEnergy* energyPart() const = 0;
    // Its death countdown.
    virtual kqHeroCountdown* countdownPart() const = 0;
    // What a screen that draws it shows (nothing headless): its HP bar for a while, its bars
    // at the HP set outright, a buff's visual at BUFF_POS_HEAD, _FRONT or _GROUND.
    virtual void showHpBar() = 0;
    virtual void barsFollow() = 0;
    virtual void showBuffVisual(int pos, int buffId, const std::string& sequence) = 0;

protected:
    // Never deleted through this: the battle owns its fighters.
    ~kqFighter() = default;
};

// The fighter a hero is (nothing for no hero), for code that holds heroes by their name alone.
kqFighter* fighterOf(kqHero* hero);
const kqFighter* fighterOf(const kqHero* hero);
