#pragma once
// The fighter of a battle: one per hero or troop standing in a cell of one wave. The battle
// side makes one for each entry of the wave (kqHero::create) and frees it (free) when the wave
// or the battle ends. It carries everything the battle knows about one fighter: its records,
// its fighting values, its skills, HP and MP, its modifiers, shields and control states, the
// kit of its hero's own rules, its place and look on the field, and, when a screen watches the
// fight, the figure (a node) and the screen's picture of it (kqHeroWatcher: its HUD, shadow,
// buff visuals, words and halo, made by the screen); a fight no screen watches makes neither.
//
// Life of a hero:
//   create / init   records looked up, parts made, figure turned to its side, the property
//                   step (server values, or the hero table's in local test battles), the
//                   passive-skill bubble, skills by slot, the boss halo, the hero-trial
//                   immunity, the skill points saved
//   (per frame)     state machine, animation, the screen's picture, z-order, facing, timed HP and MP
//   between waves   clearHeroAddedProperty on the surviving side
//   free            its buffs and effects removed, off the field; references to other
//                   heroes dropped
//
// Rules that hold for every caller:
//   - every change of a fighting value goes through a paired add and reduce operation below,
//     so that a buff undoes exactly what it did when it is freed;
//   - the numbers (fight values, HP, MP, shields, the over-time, element, damage-conversion
//     and other damage modifiers) are one kqFighterState, read through state() and changed
//     only through the operations below; a hit or heal goes through addAndDecHp
//     and addAndDecMp, and an HP or MP set outright (restored, scripted) through setHp and
//     setMp, all of which keep HP and MP within 0 .. maximum;
//   - heroes are recognised in battle rules by their hero template id (getTemplateId) or by
//     their avatar's template id (getAvatarTemplateId);
//   - it is the fighter kits see (kqFighter.hpp): the operations of that list are these
//     methods of the same names, and kqHero is final, so a call on a hero never goes through
//     the list's table.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqFighterState.hpp"
#include "game/gamecore/battle/kqHeroBattleData.hpp"
#include "game/gamecore/battle/kqHeroStateMachine.hpp"
#include "game/gamecore/battle/kqHeroWatcher.hpp"

struct rvHeroRecord;
struct kqAvatarRecord;
class kqBaseSkill;
class kqKit;
class kqHeroAnimation;
class kqHeroCountdown;
class kqHeroEnergy;

class kqHero final : public kqCounted, public kqFighter, public kqMover {
public:
    // ---- Creation, properties and skills ------------------------------------------------
    // A hero of the side made from its entry, or nothing (with the log line of init) when the
    // hero table lacks the template or the avatar table the avatar: the side leaves it out.
    static kqRefPtr<kqHero> create(int forceType, std::shared_ptr<kqHeroBattleData> heroBattleData);
    ~kqHero() override;

    // False, with the log line, when a record is missing; the hero then has no parts.
    bool init(int forceType, std::shared_ptr<kqHeroBattleData> heroBattleData);
    // Removes the hero's buffs and effects, frees its buff visuals, drops its references to
    // other heroes and takes it off its parent with clean-up.
    void free();

    // The two property steps: from the server's values, or from the hero table (test battles).
    void caclServerProperty(const kqHeroBattleData& data);
    void caclLocalProperty();
    // Between waves: the control, immunity and dispellable buffs go; in player-against-player
    // battles every buff and every ratio of the stat and skill factors too.
    void clearHeroAddedProperty();

    void saveBackupSkillPoint();
    double getBackupSkillPoint() const { return backupSkillPoint; }

    // The turn sequence and the skill objects by slot.
    void loadSkill();
    // skillId0 .. skillId5 of the hero record for slots 0 to 5; 0 for any other slot.
    int getSkillIdBySequence(int slot) const;
    kqBaseSkill* getSkillById(int skillId) const;
    // The skill of the record's skillId1, or nothing.
    kqBaseSkill* getBigSkill() const;
    // 1 for every skill without main attributes; else the level of the first slot with that
    // id, 0 when none has it.
    int getSkillLevel(int skillId) const;

    // ---- The numbers ----------------------------------------------------------------------------
    const kqFighterState& state() const { return m_state; }

    // ---- Identity ---------------------------------------------------------------------------
    int getForceType() const { return forceType; }
    int getTemplateId() const;
    int getFormationIndex() const;
    int getLevel() const;
    int getQuality() const;  // 1 when missing
    int getStar() const;     // 1 when missing
    int getCountry() const;
    bool isFemale() const;
    bool isMale() const;
    // The other hero exists and stands on the same side in the same cell.
    bool isSame(const kqFighter* other) const override;
    // A legion-boss battle and the hero on the right side.
    bool isBigBoss() const;
    // The avatar record's templateID; 0 without one.
    int getAvatarTemplateId() const;
    // The hero record's name ("" without one).
    const std::string& getHeroName() const;
    // The hero's values to the log, one line each, prefixed by its side and name.
    void printProperty() const;

    // ---- Passive skills -------------------------------------------------------------------------
    // Runs every passive skill of that trigger (EPassiveTriggerType) in slot order; nothing while
    // the hero is stunned.
    void execPassiveSkill(int triggerType);
    // The hero owns a passive skill of that trigger.
    bool hasPassiveSkill(int triggerType) const;

    // ---- Turn actions (kqHeroTurn.cpp) ----------------------------------------------------------
    // The hero answers the round controller through roundEnded: false while it holds the floor
    // (in or out of turn) or still owes its part of the round, true when its action and its
    // round-end passives are over. Out-of-turn actions save roundEnded when they start and put
    // it back when they end (loot attack and clear-debuff put nothing back).
    //
    // The frame, called by the side: state machine, animation, count-down, the screen's picture
    // (HUD, shadow, words, buff visuals), drawing order, facing, the turn's skill, the big
    // skill, the round end, the timed HP and MP.
    void update(float dt);
    void clearRoundFlag();
    // Turn-start regeneration (HP and MP per turn, the turn's MP), the values, the buffs' round.
    void newMyRound(int round);
    void roundBegin();
    void roundSimpleNoAction();
    bool isRoundEnd() const { return roundEnded; }
    // The hero owes its part of the round again: a scripted battle gives it another turn.
    void reopenRound() { roundEnded = false; }
    // The position in the turn sequence of the skill last chosen, from 1 (-1 before the first
    // turn); the next turn takes the one after it. A scripted battle sets it to choose that turn.
    int getSkillSequenceIndex() const { return curSkillSequenceIndex; }
    void setSkillSequenceIndex(int index) { curSkillSequenceIndex = index; }
    // The finger a scripted battle points at the hero's portrait: it shows while the portrait
    // can be tapped and goes at the tap that casts. dropMpFinger is true when one was there.
    void pointMpFinger() { mpFinger = true; }
    bool hasMpFinger() const { return mpFinger; }
    bool dropMpFinger() { return std::exchange(mpFinger, false); }
    void execNormalSkill();
    void execSequenceSkill();
    // An enemy that spends its turn on its big skill when its MP is full.
    bool isSequenceExecBigSkill() const;
    void updateRoundSkill(double dt);
    void updateRoundEndFlag();
    void updateRoundEndFlagSimple();
    // Any skill in progress.
    bool isExecSkill() const;
    void setNeedRedo(bool useSequence = true);
    bool checkRedoBegin();
    void checkRedoEnd();
    bool checkRebackAttackBegin();
    void checkRebackAttackEnd();
    bool checkExecFightBackSkill();
    bool fightBackIsOver() const;
    void checkFightBackSkillEnd();
    // The HP-full passive, run out of turn once an HP change brought HP up to the maximum.
    bool checkExecHpFullSkill();
    bool hpFullSkillIsOver() const;
    void checkHpFullSkillEnd();
    bool hasLootAttackSkill() const;
    bool execLootAttackSkill();
    bool lootAttackIsOver() const;
    bool immEndLootAttackSkill();
    bool hasClearDebuffSkill() const;
    bool execClearDebuffSkill();
    bool clearDebuffSkillIsOver() const;
    void setAddAttackFlag(bool flag) { addAttackFlag = flag; }
    bool getAddAttackFlag() const { return addAttackFlag; }
    // Right-side heroes always; left-side ones while the battle's auto flag is on.
    bool isAutoCombat() const;
    void updateBigSkill(double dt);
    // Casts the big skill when the rules allow; forced (a touch, an enemy's turn) skips the
    // automatic waits.
    void checkAndExecBigSkill(bool forced);
    double getLastSuperSkillTime() const { return lastSuperSkillTime; }
    void updateLastSuperSkillTime();
    void breakSkill();
    // The side-wide time of the last big skill (the director's clock), and its reset at each
    // battle start, so that no wait is carried from one battle into the next.
    static double getSideBigSkillTime(int side);
    static void resetSideBigSkillTimes();

    // ---- Modifiers --------------------------------------------------------------------------------
    // Fractions of the damage dealt (attack) or taken off (defence); they act in the damage formula.
    void addBuffPhysicAttack(double v);
    void reduceBuffPhysicAttack(double v);
    void addBuffPhysicDefend(double v);
    void reduceBuffPhysicDefend(double v);
    void addBuffMagicAttack(double v);
    void reduceBuffMagicAttack(double v);
    void addBuffMagicDefend(double v);
    void reduceBuffMagicDefend(double v);
    // Fractions of the base value.
    void addBuffHit(double v);
    void reduceBuffHit(double v);
    void addBuffDodge(double v);
    void reduceBuffDodge(double v);
    void addBuffTough(double v);
    void reduceBuffTough(double v);
    void addBuffResist(double v);
    void reduceBuffResist(double v);
    void addBuffMagicResist(double v);
    void reduceBuffMagicResist(double v);
    void addBuffViolent(double v);
    void reduceBuffViolent(double v);
    // Absolute addends; a negative amount undoes. absMagicResist has no operation.
    void addAbsPhysicAttack(double v);
    void addAbsPhysicDefend(double v);
    void addAbsMagicAttack(double v);
    void addAbsMagicDefend(double v);
    void addAbsHit(double v);
    void addAbsDodge(double v);
    void addAbsViolent(double v);
    void addAbsTough(double v);
    void addAbsResist(double v);
    // Per turn: a fraction of maxHp, MP points.
    void addBuffRoundHp(double v);
    void reduceBuffRoundHp(double v);
    void addBuffRoundMp(double v);
    void reduceBuffRoundMp(double v);
    // Per second: fractions of maxHp and maxMp.
    void addTimeBuffRoundHp(double v);
    void reduceTimeBuffRoundHp(double v);
    void addTimeBuffRoundMp(double v);
    void reduceTimeBuffRoundMp(double v);
    // Damage taken from skills of an element: times 1 + the value.
    void addPropertyFengDamage(double v);
    void reducePropertyFengDamage(double v);
    void addPropertyLeiDamage(double v);
    void reducePropertyLeiDamage(double v);
    void addPropertyShuiDamage(double v);
    void reducePropertyShuiDamage(double v);
    void addPropertyHuoDamage(double v);
    void reducePropertyHuoDamage(double v);
    void addPropertyTuDamage(double v);
    void reducePropertyTuDamage(double v);
    void addFocusDamageRatio(double v);
    void reduceFocusDamageRatio(double v);
    // Damage turned into healing (per-mille chance, fraction, the skill named in the bubble).
    void addDamage2CureRate(double v);
    void reduceDamage2CureRate(double v);
    void addDamage2CurePercent(double v);
    void reduceDamage2CurePercent(double v);
    void setDamage2CureSkill(kqBaseSkill* skill) { damage2CureSkill = skill; }
    kqBaseSkill* getDamage2CureSkill() const { return damage2CureSkill; }
    // A hit also heals a fraction of maxHp (per-mille chance, fraction, the skill).
    void addDamage2HpBackRate(double v);
    void reduceDamage2HpBackRate(double v);
    void addDamage2HpBackPercent(double v);
    void reduceDamage2HpBackPercent(double v);
    void setDamage2HpBackSkill(kqBaseSkill* skill) { damage2HpBackSkill = skill; }
    kqBaseSkill* getDamage2HpBackSkill() const { return damage2HpBackSkill; }
    // Extra damage dealt to infantry, cavalry and archers.
    void addBubingDamagePercent(double v);
    void reduceBubingDamagePercent(double v);
    void addQibingDamagePercent(double v);
    void reduceQibingDamagePercent(double v);
    void addGongqibingDamagePercent(double v);
    void reduceGongqibingDamagePercent(double v);
    void addMaleAttackDamageAdd(double v);
    void decMaleAttackDamageAdd(double v);
    double getMaleAttackDamageAdd() const { return m_state.modifier(kqModifier::MaleDamage); }
    // A modifier without a paired operation of its own (the extra damage to a controlled
    // fighter, reflection); a negative amount undoes.
    void changeModifier(kqModifier m, double by) { m_state.changeModifier(m, by); }

    void setFixPhysicRoundReduce(double v) { m_state.setModifier(kqModifier::PhysicRoundReduce, v); }
    double getFixPhysicRoundReduce() const { return m_state.modifier(kqModifier::PhysicRoundReduce); }
    void setImmuneDeathAttack(bool flag) { immuneDeathAttack = flag; }
    bool getImmuneDeathAttack() const { return immuneDeathAttack; }
    void setDeathAttackDamage(double v) { deathAttackDamageValue = v; }
    double getDeathAttackDamage() const { return deathAttackDamageValue; }
    void setImmunePhysic(bool flag) { m_state.set(kqFighterFlag::ImmunePhysic, flag); }
    bool isImmunePhysic() const { return m_state.has(kqFighterFlag::ImmunePhysic); }
    void setImmuneMagic(bool flag) { m_state.set(kqFighterFlag::ImmuneMagic, flag); }
    bool isImmuneMagic() const { return m_state.has(kqFighterFlag::ImmuneMagic); }
    void setHitImmunePercent(double v) { m_state.setModifier(kqModifier::HitImmune, v); }
    // The chance of sending part of each blow taken back at its attacker, and that part.
    void setReflect(double rate, double percent) {
        m_state.setModifier(kqModifier::ReflectRate, rate);
        m_state.setModifier(kqModifier::ReflectPercent, percent);
    }
    // The hit-immunity chance above 0 and its per-mille test passes (one battle draw, only then).
    bool isHitImmuneByChance() const;
    // Adds the element (ESkillType) once.
    void setImmuneSkillProperty(int skillType);
    bool isImmuneSkillProperty(int skillType) const;
    const std::vector<int>& getImmuneSkillProperties() const { return immuneSkillTypeList; }
    // The element's damage factor; 0 for a skill without element.
    double getPropertyDamageFactor(int skillType) const;

    // Control states.
    void setHunmi(bool flag) { m_state.set(kqFighterFlag::Hunmi, flag); }
    bool isHunmi() const { return m_state.has(kqFighterFlag::Hunmi); }
    void setMabi(bool flag) { m_state.set(kqFighterFlag::Mabi, flag); }
    bool isMabi() const { return m_state.has(kqFighterFlag::Mabi); }
    void setMeihuo(bool flag) { m_state.set(kqFighterFlag::Meihuo, flag); }
    bool isMeihuo() const { return m_state.has(kqFighterFlag::Meihuo); }
    void setChenmo(bool flag) { m_state.set(kqFighterFlag::Chenmo, flag); }
    bool isChenmo() const { return m_state.has(kqFighterFlag::Chenmo); }

    // Flags that buffs hold. Each live holder counts once and the flag stays on while any holds
    // it, so when one of two overlapping buffs ends the other's hold goes on without a gap. The
    // plain setters above still set a flag outright (skills and scripted battles use them).
    // The last three are marks other heroes' buffs put on this one: the fury mark, the guard of
    // an ally who takes its hits over, the ignition mark.
    using HeldFlag = kqFighterFlag;
    void holdFlag(HeldFlag flag) { m_state.hold(flag); }
    // Does nothing for a flag nobody holds.
    void releaseFlag(HeldFlag flag) { m_state.release(flag); }
    // Sets the flag again while anyone holds it (after a skill set it off outright).
    void refreshHeldFlag(HeldFlag flag) { m_state.refresh(flag); }
    int getFlagHolders(HeldFlag flag) const { return m_state.holders(flag); }

    // Skill factors the damage formula multiplies by.
    double getSkillPhysicDamage() const;
    double getSkillPhysicDefend() const;
    double getSkillMagicDamage() const;
    double getSkillMagicDefend() const;

    // Max HP as a fraction of baseMaxHp. addBuffMaxHp moves HP with the maximum (bubbles in the
    // fight state); a reduction on the legion big boss is ignored unless forced or in the
    // prologue. reduceBuffMaxHp lowers HP to the new maximum when it is above it.
    void addBuffMaxHp(double ratio, bool forced = false);
    void reduceBuffMaxHp(double ratio);
    void addBuffMaxHpNoAddCurr(double ratio);
    void addBuffMaxIntelligence(double ratio);
    void reduceBuffMaxIntelligence(double ratio);
    void updateBuffMaxIntelligence();

    // The current fighting values from the base copies and the modifiers, then the kit's share.
    void updateFightProperty();
    // A share of the value's base, and the values recomputed: what the paired ratio operations do.
    void changeFightRatio(kqFightValue value, double by);
    // A kit's share on top of the recomputed value (kqKit::adjustFightValues), until the next
    // recomputation.
    void adjustFightValue(kqFightValue value, double by) { m_state.adjust(value, by); }
    // Timed HP and MP: one tick per whole second while the value is set.
    void updateTimeBuff(double dt);

    // ---- HP, MP, shields and death ------------------------------------------------------------
    // amount > 0 heals, < 0 damages; bubbleCount numbers, the first after firstDelay (0.1 s when
    // absent), each next 0.3 s later; curer is the healing hero.
    void addAndDecHp(double amount, bool isViolent = false, int bubbleCount = 1,
                     std::optional<double> firstDelay = std::nullopt, kqFighter* curer = nullptr) override;
    void addAndDecMp(double amount);
    // HP and MP set outright, within 0 .. maximum, with none of the rules of a hit or heal:
    // the states a battle restores, the scripted battles, a countdown's end.
    void setHp(double hp) { m_state.setHp(hp); }
    void setMp(double mp) { m_state.setMp(mp); }
    // The factor of the turn's own MP gain, which the scripted battles tune.
    void setTurnMpFactor(double factor) { m_state.setTurnMpFactor(factor); }
    int getHpPercent() const;
    int getMpPercent() const;
    int getMsPercent() const;
    double getBigBossDamagePercent() const;
    bool isDie() const { return m_state.isDead(); }
    void addDamageStat(double amount) { damageStat += amount; }
    double getDamageStat() const { return damageStat; }

    // Shields: a setter replaces both size and what is left; a getter returns what is left.
    void setShield(kqShield shield, double v) { m_state.setShield(shield, v); }
    void setPhysicShield(double v);
    double getPhysicShield() const { return m_state.shieldLeft(kqShield::Physic); }
    void setMagicShield(double v);
    double getMagicShield() const { return m_state.shieldLeft(kqShield::Magic); }
    void setPMDamageShield(double v);
    double getPMDamageShield() const { return m_state.shieldLeft(kqShield::PhysicAndMagic); }
    // The damage the shields leave (ESkillDamageType picks the first shield).
    double useDamageShield(double damage, int damageType);
    void setAntiDamageShield(double v);
    double getAntiDamageShield() const { return m_state.shieldLeft(kqShield::AntiDamage); }
    // What breaking the anti-damage shield costs its breaker, a fraction of its maximum HP.
    void setFantanDamagePercent(double p) { fantanDamagePercent = p; }
    double getFantanDamagePercent() const { return fantanDamagePercent; }
    double useAntiDamageShield(double damage);
    void clearAntiDamageShield();

    // The protector that takes the damage meant for this hero.
    void setXiShouOwner(kqHero* hero) { xishouOwnerHero = hero; }
    kqHero* getXiShouOwner() const { return xishouOwnerHero.get(); }

    void setCurrState(int stateId);
    int getCurrStateId() const;
    bool isReviving() const;

    void checkBossHalo();
    void removeBossHalo();
    void checkHeroTrialImmune();

    // ---- Positions, drawing order, facing ----------------------------------------------------
    kqVec2 getFixPosition() const;
    kqVec2 frontHeroPos() const;
    kqVec2 behindHeroPos() const;
    kqVec2 getBeattackPosition(const kqHero* attacker) const;
    kqVec2 getBeattackBehindPosition(const kqHero* attacker) const;
    // The attacker's own extra distance, by its avatar template.
    float getBeattackOffset(const kqHero* attacker) const;
    void setDesPos(float x, float y) { destPos = {x, y}; }
    void setMovingFlag(bool flag) { movingPos = flag; }
    void setFormationIndex(int index);

    void setInitZOrder(int z) { initZOrder = z; }
    int getInitZOrder() const { return initZOrder; }
    void updateZOrder();

    float getRotationY() const;
    void updateRotationY();
    void setRackRotationing(bool flag) { backRotation = flag; }

    // ---- Animation hooks ---------------------------------------------------------------------
    const std::string& getShowSequence() const { return showSequence; }
    void setShowSequence(std::string name) { showSequence = std::move(name); }
    const std::string& getReviveSequence() const { return reviveSequence; }
    void setReviveSequence(std::string name) { reviveSequence = std::move(name); }
    std::string getIdleWeakSequence() const;
    void playBehitAnimation(int effectId);
    void playDodgeAnimation();
    // Animation, then its own steps and its figure's actions; resume the other way round.
    void pause();
    void resume();
    // Held by a pause of the battle or of its side.
    bool isPaused() const { return m_paused; }
    // Its steps and its body's wait while it is off the field (off the running scene, when a
    // screen draws it), as a node's actions do; its steps end when it leaves the field for good.
    void onEnter();
    void onExit();
    void cleanup();

    // ---- On the field: its place, drawing order, look --------------------------------------
    // What the fight knows of where and how it stands; its figure, when a screen draws the
    // fight, copies each change.
    kqVec2 getPosition() const override { return m_place; }
    void setPosition(kqVec2 p) override;
    void setPosition(float x, float y) { setPosition(kqVec2{x, y}); }
    float getPositionX() const { return m_place.x; }
    float getPositionY() const { return m_place.y; }
    void setPositionX(float x) { setPosition(x, m_place.y); }
    void setPositionY(float y) { setPosition(m_place.x, y); }
    int getLocalZOrder() const { return m_zOrder; }
    void setLocalZOrder(int z);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    float getScaleX() const override { return m_scaleX; }
    float getScaleY() const override { return m_scaleY; }
    // The screen fits the figure's width to its shape.
    void setScaleX(float scale);
    void setOpacity(uint8_t opacity);
    void setCascadeOpacityEnabled(bool enabled);
    // On the field: put on a stage that plays (a running scene, when a screen draws it).
    bool isRunning() const { return m_onField; }
    // The stage puts it on the field at that drawing order, or takes it off. A screen that
    // draws it puts its figure on the screen's field itself (battleview's putOnField).
    void enterField(int zOrder);
    void leaveField();
    bool isExecBigSkilling() const;

    // ---- Bubbles -----------------------------------------------------------------------------------
    void createPassiveSkillBubble();
    void popupPassiveSkillBubble(const kqBaseSkill* skill);
    void popupStringBubble(const std::string& text);
    void showHpBubbles(double amount, int bubbleKind, int bubbleCount, double firstDelay);
    // The status-word bubble of that kind (ECombatBubble) over the hero.
    void showTextBubble(int bubbleKind);
    float getHudHpHeight() const;
    float getCombatBubbleNumHeight() const;
    float getCombatBubbleTextHeight() const;
    float getCombatBubblePassiveSkillHeight() const;

    // The fighter's kit holds it still: it neither acts nor plays its hit.
    bool isHeldStill() const;

    // ---- What only kits ask of it (kqFighter) -----------------------------------------------
    const std::vector<std::unique_ptr<kqBaseSkill>>& getSkills() const override { return skillList; }
    const rvHeroRecord* getHeroRecord() const override { return heroRecord; }
    std::vector<kqFighter*> livingAllies() const override;
    std::vector<kqFighter*> livingEnemies() const override;
    bool hasBuff(int buffId) const override;
    void addOwnBuff(int buffId) override;
    void removeBuff(int buffId) override;
    void playInstantEffect(int effectId) override;
    void runSteps(kqTimedSteps steps) override;
    void addSteps(kqTimedSteps steps) override;
    void stopSteps() override;
    bool isOnField() const override { return m_onField; }
    kqMover& mover() override { return *this; }
    kqPoint moverPlace() const override;
    void setMoverPlace(kqPoint place) override;
    kqCounted& holder() override { return *this; }
    kqHeroAnimation* animationPart() const override { return anim.get(); }
    void showHpBar() override;
    void barsFollow() override;
    void showBuffVisual(int pos, int buffId, const std::string& sequence) override;
    kqHeroEnergy* energyPart() const override { return energy.get(); }
    kqHeroCountdown* countdownPart() const override { return countdown.get(); }

    // ==== State ===================================================================================
    // Plain fields: the formulas, skills, buffs and the turn's machinery read them; the scripted
    // battles change them only through the operations above.

    // Identity and records.
    int forceType = 0;
    std::shared_ptr<kqHeroBattleData> heroBattleData;
    const rvHeroRecord* heroRecord = nullptr;
    const kqAvatarRecord* avatarRecord = nullptr;

    // Parts.
    std::unique_ptr<kqHeroAnimation> anim;
    std::unique_ptr<kqHeroStateMachine> stateMachine;
    std::unique_ptr<kqHeroEnergy> energy;
    std::unique_ptr<kqHeroCountdown> countdown;

    double damageStat = 0;

    // Skills.
    std::vector<std::unique_ptr<kqBaseSkill>> skillList;
    std::vector<int> mySkillSequence;
    kqBaseSkill* curSkill = nullptr;
    double backupSkillPoint = 0;

    // Protector, death.
    kqRefPtr<kqHero> xishouOwnerHero;
    bool isRealDied = false;
    bool hasBossHalo = false;

    // Positions and presentation.
    kqVec2 destPos;
    bool movingPos = false;
    bool backRotation = false;
    int initZOrder = 0;
    std::string showSequence = "show";
    std::string reviveSequence = "idle";
    // The screen's picture of the fighter, while a screen watches the fight; nothing headless.
    kqHeroWatcher* watcher() const { return m_view.get(); }

    // Turn flags (the turn actions and the round controller use them).
    bool roundEnded = false;
    bool isExecingPassiveRoundBeginSkill = false, isExecingPassiveRoundEndSkill = false;
    bool oldRoundEndFlag = false;
    bool needRedo = false, redoing = false, redoExecSeq = true;
    bool fightBacking = false, rebackFighting = false;
    double rebackFightRate = 0;
    bool addAttackFlag = false;
    std::vector<kqRefPtr<kqHero>> lastTargetList;
    kqRefPtr<kqHero> lastAttacker;
    int hitCount = 0;
    double lastSuperSkillTime = -1;
    bool firstGuideRvive = false;
    bool isReadyFight = false;

    // The HP-full passive is due, and running out of turn.
    bool hpFullPending = false, hpFullActing = false;
    // The kit of the fighter's template (made with its skills), or nothing: the rules and the
    // state of its own hero that its skills alone do not hold.
    std::unique_ptr<kqKit> kit;
    // The kit as its class, or nothing when the fighter's kit is another or none.
    template <class Kit>
    Kit* kitAs() const {
        return dynamic_cast<Kit*>(kit.get());
    }
    kqKit* getKit() const override { return kit.get(); }
    void setRebackFightRate(double rate) override { rebackFightRate = rate; }
    kqHero* getLastAttacker() const override { return lastAttacker.get(); }
    std::vector<kqHero*> getLastTargets() const override;
    void setLastTargets(const std::vector<kqHero*>& targets) override;
    bool isFirstGuideRevive() const override { return firstGuideRvive; }
    void setFirstGuideRevive(bool flag) override { firstGuideRvive = flag; }
    kqBaseSkill* getCurrentSkill() const override { return curSkill; }

private:
    kqHero();
    kqFighterState m_state;
    // Its place and look on the field, and the screen's picture that draws them when one watches.
    kqVec2 m_place;
    int m_zOrder = 0;
    bool m_visible = true;
    float m_scaleX = 1, m_scaleY = 1;
    bool m_onField = false;
    bool m_onStage = false;
    bool m_paused = false;  // no screen: on the stage, until it leaves it
    std::unique_ptr<kqHeroWatcher> m_view;
    // What the modifiers of the state do not hold: the skills named in the damage-conversion
    // bubbles, the death-strike answer, the elements the fighter is immune to, the shield
    // breaker's cost.
    kqBaseSkill* damage2CureSkill = nullptr;
    kqBaseSkill* damage2HpBackSkill = nullptr;
    bool immuneDeathAttack = false;
    double deathAttackDamageValue = 0;
    std::vector<int> immuneSkillTypeList;
    double fantanDamagePercent = 0;
    int curSkillSequenceIndex = -1;
    bool mpFinger = false;
    // A modifier changed, and the fight values recomputed: what the paired operations do.
    void changeFightAbsolute(kqFightValue value, double by);
    // True while this hero's damage is on its way to its protector.
    bool m_passingDamage = false;
    // The ten base copies from the current values; controls, immunities and every buff, round,
    // time, element and damage-conversion modifier back to 0 or none.
    void takeBaseCopiesAndClearModifiers();
    // The HP bubble kind for a change of that sign and look on this hero's side.
    int hpBubbleKind(double amount, bool isViolent) const;
};
