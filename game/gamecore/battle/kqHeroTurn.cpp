// The acting side of the battle hero: its frame, its turn, its skill sequence, the passive
// dispatch by trigger, the out-of-turn actions the round controller starts on it, the big skill
// with its casting rules, and the MP it gains per turn.
#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/battle/kqHeroStateMachine.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

namespace {

// "Phản kích" over a counter-attacking hero; "Kỹ năng võ tướng không tồn tại: " for a slot
// without a skill.
constexpr int kStrRebackAttack = 400027;
constexpr int kStrMissingSkill = 400028;

// The MP a fighter gains at its turn, by avatar template; the legion's big boss gains more.
constexpr double kTurnMp = 20, kTurnMpBigBoss = 25, kTurnMpHuatuo = 17, kTurnMp1038 = 15;

// Per-mille tests take the rate times this.
constexpr double kPerMille = 1000;

// The side-wide time of the last big skill of each side.
double g_sideBigSkillTime[3] = {0, 0, 0};


// Without a combat system this answers false, so neither updateBigSkill nor checkAndExecBigSkill
// starts anything.
bool isFightSubStateFight() { return g_CombatSystem && g_CombatSystem->isFightSubStateFight(); }

// Reads 0 while there is no round controller.
int currentRound() { return g_CombatRound ? g_CombatRound->getCurRound() : 0; }

// A skill the hero starts now, for whoever keeps the battle's log.
void started(kqHero& hero, kqBaseSkill& skill) {
    // The hook is optional. Callers run this just before the skill starts, so the log entry
    // precedes whatever the skill does.
    if (g_CombatSystem && g_CombatSystem->onHeroAction) g_CombatSystem->onHeroAction(hero, skill);
}

// Right maps to slot 2 and every other value to slot 1. The reference lets checkAndExecBigSkill
// stamp the time through the same call that reads it.
double& sideBigSkillTime(int side) { return g_sideBigSkillTime[side == ForceType::Right ? 2 : 1]; }

}  // namespace

double kqHero::getSideBigSkillTime(int side) { return sideBigSkillTime(side); }

void kqHero::resetSideBigSkillTimes() {
    // Far enough back that the first big skill of a battle never waits for the last battle's.
    const double longAgo = battleNow() - 2 * FIGHT_SUPERSKILLWAIT_TIME;
    // With a wait of W, the first check sees now - (now - 2W) = 2W, which is past W, so neither
    // side is held back.
    g_sideBigSkillTime[1] = g_sideBigSkillTime[2] = longAgo;
}

bool kqHero::hasLootAttackSkill() const { return hasPassiveSkill(EPassiveTriggerType::LootAttack); }
bool kqHero::hasClearDebuffSkill() const { return hasPassiveSkill(EPassiveTriggerType::clearDebuff); }

// ---- The frame ---------------------------------------------------------------------------------

void kqHero::update(float dt) {
    // The order matters further down too: updateRoundSkill moves the current skill on,
    // updateBigSkill may replace it, and only then does updateRoundEndFlag look at it. A skill
    // that finishes this frame is therefore closed this frame, and a big skill just cast is not
    // mistaken for a finished turn.
    if (stateMachine) stateMachine->update(dt);
    if (anim) anim->update(dt);
    if (countdown) countdown->update(dt);
    // The picture follows before the order and the facing move, as it reads them.
    if (m_view) m_view->frame(dt);
    updateZOrder();
    updateRotationY();
    if (kit) kit->onFrame(*this, dt);
    updateRoundSkill(dt);
    updateBigSkill(dt);
    updateRoundEndFlag();
    updateTimeBuff(dt);
}

// ---- The turn ------------------------------------------------------------------------------------

void kqHero::clearRoundFlag() {
    // Forgets the skill without ending it, and leaves curSkillSequenceIndex alone, so the sequence
    // goes on from where it stood.
    curSkill = nullptr;
    roundEnded = false;
    isExecingPassiveRoundBeginSkill = isExecingPassiveRoundEndSkill = false;
    needRedo = redoing = oldRoundEndFlag = false;
    fightBacking = rebackFighting = false;
    hpFullPending = hpFullActing = false;
    lastTargetList.clear();
}

// The round number is not used. A dead hero gains no HP or MP, yet its properties are refreshed
// and its buffs still count the round.
void kqHero::newMyRound(int) {
    if (!isDie()) {
        // The modifier is a share of max HP, rounded up: 1050 x 0.05 = 52.5 heals 53, while -52.5
        // costs 52.
        const double hp = std::ceil(m_state.maxHp() * m_state.modifier(kqModifier::TurnHp));
        if (hp != 0) addAndDecHp(hp);
        // The modifier's MP is added as it is; only the base gain below is multiplied by
        // turnMpFactor. With a factor of 1.5 the usual 20 becomes 30.
        m_state.gainTurnMp(m_state.modifier(kqModifier::TurnMp));
        double gain = kTurnMp;
        // Tested before the templates, so a big boss gains 25 whatever its avatar.
        if (isBigBoss()) {
            gain = kTurnMpBigBoss;
        } else if (getAvatarTemplateId() == kAvatarHuatuo) {
            gain = kTurnMpHuatuo;
        } else if (getAvatarTemplateId() == kAvatar1038) {
            gain = kTurnMp1038;
        }
        m_state.gainTurnMp(gain * m_state.turnMpFactor());
    }
    updateFightProperty();
    if (g_BuffSystem) g_BuffSystem->newHeroRound(this);
}

// Opens the turn: gains first, then the kit, then the turn-begin passives. When one of those is
// still in progress, the sequence skill is held back and updateRoundSkill starts it later;
// otherwise it starts at once.
void kqHero::roundBegin() {
    if (g_CombatSystem && g_CombatSystem->watch) g_CombatSystem->watch->onTurnBegin(*this);
    newMyRound(currentRound());
    roundEnded = needRedo = oldRoundEndFlag = false;
    fightBacking = rebackFighting = false;
    hpFullPending = hpFullActing = false;
    if (kit) kit->onRoundStart(*this);
    execPassiveSkill(EPassiveTriggerType::MyRoundBegin);
    // execPassiveSkill only triggers; whether a passive really started is read from isActioning.
    // The first one found becomes the current skill, so it receives the frame updates.
    for (const auto& skill : skillList) {
        if (skill->isPassiveSkill && skill->passiveTriggerType == EPassiveTriggerType::MyRoundBegin &&
            skill->isActioning()) {
            curSkill = skill.get();
            isExecingPassiveRoundBeginSkill = true;
            return;
        }
    }
    execSequenceSkill();
}

// A turn lost to a status still brings the HP, MP and buff step of newMyRound, but no passive or
// skill is started and roundEnded is left as it was.
void kqHero::roundSimpleNoAction() {
    if (g_CombatSystem && g_CombatSystem->watch) g_CombatSystem->watch->onTurnBegin(*this);
    echo(std::string(kqCombatDefine::ForceTypeDesc(forceType)) + getHeroName() + " cannot act this turn");
    newMyRound(currentRound());
}

namespace {

void logMissingSkill(const kqHero& hero, int skillId) {
    echo(getStringTable(kStrMissingSkill) + hero.getHeroName() + ", skillId=" + std::to_string(skillId));
}

}  // namespace

// Uses the front slot of the sequence and does not move the index, so a repeat, a counter-attack
// or a loot attack does not disturb the order of the hero's own turns.
void kqHero::execNormalSkill() {
    roundEnded = false;
    const int skillId = mySkillSequence.empty() ? 0 : getSkillIdBySequence(mySkillSequence.front());
    curSkill = skillId ? getSkillById(skillId) : nullptr;
    if (!curSkill) {
        // Nothing will run, so the action is marked over at once; updateRoundEndFlag ignores a
        // hero without a current skill and would never do it.
        roundEnded = true;
        logMissingSkill(*this, skillId);
        return;
    }
    started(*this, *curSkill);
    curSkill->execNormalSkill();
}

void kqHero::execSequenceSkill() {
    // The forced cast skips the waiting times but keeps the other conditions. When one of them
    // fails, curSkill stays null and the turn falls through to the sequence below.
    if (!curSkill && isSequenceExecBigSkill()) {
        checkAndExecBigSkill(true);
        if (curSkill && curSkill == getBigSkill()) {
            echo(std::string(kqCombatDefine::ForceTypeDesc(forceType)) + getHeroName() + " spends its turn on its big skill");
            return;
        }
    }
    int slot = -1;
    if (!mySkillSequence.empty()) {
        // Under this status the hero uses its front slot and the index stands still; the sequence
        // resumes at the next position once the status is gone.
        if (isMeihuo()) {
            slot = mySkillSequence.front();
        } else {
            // With three slots the index runs -1, 1, 2, 3, 1: at 3 it has reached the size and
            // wraps to 1. An index beyond a shortened sequence also wraps.
            const int last = static_cast<int>(mySkillSequence.size());
            // Positions count from 1; -1 before the first turn.
            curSkillSequenceIndex = curSkillSequenceIndex < 1 || curSkillSequenceIndex >= last ? 1 : curSkillSequenceIndex + 1;
            slot = mySkillSequence[static_cast<size_t>(curSkillSequenceIndex - 1)];
        }
    }
    // An empty sequence leaves slot at -1, which gives skill id 0 and takes the missing-skill
    // path.
    const int skillId = slot >= 0 ? getSkillIdBySequence(slot) : 0;
    kqBaseSkill* skill = skillId ? getSkillById(skillId) : nullptr;
    if (!skill) {
        curSkill = nullptr;
        roundEnded = true;
        logMissingSkill(*this, skillId);
        return;
    }
    curSkill = skill;
    started(*this, *skill);
    skill->execNormalSkill();
}

// Covers right-side heroes without the halo; those with it cast from updateBigSkill instead. A
// combat type that has no entry in kqCombatKinds counts as allowing it.
bool kqHero::isSequenceExecBigSkill() const {
    if (forceType != ForceType::Right || hasBossHalo) return false;
    const kqCombatKind* kind = kqCombatKinds::find(currentCombatType());
    return !kind || kind->enemyBigSkillsInTurn;
}

void kqHero::updateRoundSkill(double dt) {
    if (isExecingPassiveRoundBeginSkill) {
        // Looks at all turn-begin passives rather than just curSkill, since several may run at
        // once and the turn's skill has to wait for the last of them.
        const bool running = std::any_of(skillList.begin(), skillList.end(), [](const auto& s) {
            return s->isPassiveSkill && s->passiveTriggerType == EPassiveTriggerType::MyRoundBegin && s->isActioning();
        });
        if (!running) {
            isExecingPassiveRoundBeginSkill = false;
            // Has to be cleared first: execSequenceSkill considers the big skill only when there
            // is no current skill.
            curSkill = nullptr;
            execSequenceSkill();
        }
    }
    if (curSkill) curSkill->update(dt);
}

// Closes a turn in two steps. When the first skill finishes, the kit and the turn-end passives get
// their chance, and a passive that starts becomes the current skill; when that finishes too, the
// turn is over. isExecingPassiveRoundEndSkill stays set until clearRoundFlag, so a later repeat or
// counter-attack closes directly without triggering them again.
void kqHero::updateRoundEndFlag() {
    if (roundEnded || isExecingPassiveRoundBeginSkill || !curSkill || curSkill->isActioning()) return;
    const bool passive = curSkill->isPassiveSkill;
    // Read before curSkill is dropped, as the prologue rule at the end needs it.
    const bool wasBigSkill = curSkill == getBigSkill();
    echo(std::string(kqCombatDefine::ForceTypeDesc(forceType)) + getHeroName() + (passive ? " passive skill over" : " round over"));
    curSkill = nullptr;
    if (!isExecingPassiveRoundEndSkill) {
        isExecingPassiveRoundEndSkill = true;
        if (kit) kit->onRoundEnd(*this);
        execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        for (const auto& skill : skillList) {
            if (skill->isPassiveSkill && skill->passiveTriggerType == EPassiveTriggerType::MyRoundEnd &&
                skill->isActioning()) {
                curSkill = skill.get();
                break;
            }
        }
        if (!curSkill) roundEnded = true;
    } else {
        roundEnded = true;
    }
    // In round 2 of the prologue, a left hero's finished big skill leaves its turn open, even
    // though the steps above may have just closed it.
    if (wasBigSkill && kqCombatGlobal::isPrologueBattle() && forceType == ForceType::Left && currentRound() == 2)
        roundEnded = false;
}

// Closes the turn as soon as the skill is done, with no kit call and no turn-end passives.
void kqHero::updateRoundEndFlagSimple() {
    if (roundEnded || !curSkill || curSkill->isActioning()) return;
    curSkill = nullptr;
    roundEnded = true;
}

bool kqHero::isExecSkill() const {
    return std::any_of(skillList.begin(), skillList.end(), [](const auto& s) { return s->isActioning(); });
}

// ---- Out-of-turn actions ---------------------------------------------------------------------------

void kqHero::setNeedRedo(bool useSequence) {
    needRedo = true;
    redoExecSeq = useSequence;
    if (g_CombatSystem && g_CombatSystem->watch) g_CombatSystem->watch->onExtraAction(*this);
}

// Uses up the request and reopens the hero for one more action. A hero that had acted has
// roundEnded true saved, runs with it false, and gets true back in checkRedoEnd.
bool kqHero::checkRedoBegin() {
    if (!needRedo) return false;
    oldRoundEndFlag = roundEnded;
    needRedo = false;
    redoing = true;
    roundEnded = false;
    if (redoExecSeq) {
        execSequenceSkill();
    } else {
        execNormalSkill();
    }
    return true;
}

// Does not look at the skill, so the caller must wait until the repeated action is over. A new
// request made during the repeat is dropped here.
void kqHero::checkRedoEnd() {
    if (!redoing) return;
    roundEnded = oldRoundEndFlag;
    needRedo = redoing = false;
}

bool kqHero::checkRebackAttackBegin() {
    // rebackFightRate is a fraction: 0.3 becomes 300 per mille. A rate of zero or below returns
    // before any roll is made.
    if (rebackFightRate <= 0 || !kqCombatFormula::isSucceedRate(rebackFightRate * kPerMille)) return false;
    rebackFighting = true;
    oldRoundEndFlag = roundEnded;
    roundEnded = false;
    // Should the front slot have no skill, this leaves curSkill null, and checkRebackAttackEnd
    // then treats the counter-attack as over.
    execNormalSkill();
    popupStringBubble(getStringTable(kStrRebackAttack));
    return true;
}

void kqHero::checkRebackAttackEnd() {
    // The round's end step lets go of the counter-attack's skill as it closes it: no skill left
    // is a counter-attack over, as a finished one is.
    if (!rebackFighting || (curSkill && curSkill->isActioning())) return;
    roundEnded = oldRoundEndFlag;
    rebackFighting = false;
}

namespace {

// Takes the first in skillList order; further skills with the same trigger are not considered by
// the fight-back and HP-full actions.
kqBaseSkill* firstOfTrigger(const kqHero& hero, int trigger) {
    for (const auto& skill : hero.skillList)
        if (skill->isPassiveSkill && skill->passiveTriggerType == trigger) return skill.get();
    return nullptr;
}

// The first skill of the trigger is not in progress (true without one).
bool firstOfTriggerIsOver(const kqHero& hero, int trigger) {
    const kqBaseSkill* skill = firstOfTrigger(hero, trigger);
    return !skill || !skill->isActioning();
}

// An out-of-turn passive (fight-back, HP-full) made the hero's current skill: the hero's round
// flag is kept for the action's end check to put back (a hero that had acted stays done, one
// that still owed its turn still owes it), and `running` marks the action until that check.
void startOutOfTurnSkill(kqHero& hero, kqBaseSkill& skill, bool& running) {
    // One saved flag serves the repeat, the counter-attack, the fight-back and the HP-full action,
    // so they must not overlap: a second start would save the false set by the first, and a hero
    // that had acted would seem to owe its turn.
    hero.oldRoundEndFlag = hero.roundEnded;
    hero.roundEnded = false;
    running = true;
    hero.curSkill = &skill;
    started(hero, skill);
    skill.execMySkill();
}

}  // namespace

bool kqHero::checkExecFightBackSkill() {
    kqBaseSkill* skill = firstOfTrigger(*this, EPassiveTriggerType::FightBack);
    // Either count reaching 5 is enough: 5 and 0 pass, 4 and 4 do not. Nothing is spent here.
    if (!skill || !energy || (energy->getYiTian() < 5 && energy->getLeiJie() < 5)) return false;
    startOutOfTurnSkill(*this, *skill, fightBacking);
    return true;
}

bool kqHero::fightBackIsOver() const { return firstOfTriggerIsOver(*this, EPassiveTriggerType::FightBack); }

// Asks the passive itself rather than curSkill, because updateRoundEndFlag may already have let go
// of it or put a turn-end passive in its place.
void kqHero::checkFightBackSkillEnd() {
    if (!fightBacking || !fightBackIsOver()) return;
    fightBacking = false;
    roundEnded = oldRoundEndFlag;
}

// hpFullPending stays set while the skill runs and is cleared with hpFullActing in
// checkHpFullSkillEnd.
bool kqHero::checkExecHpFullSkill() {
    if (!hpFullPending) return false;
    kqBaseSkill* skill = firstOfTrigger(*this, EPassiveTriggerType::HpFull);
    if (!skill) return false;
    startOutOfTurnSkill(*this, *skill, hpFullActing);
    return true;
}

bool kqHero::hpFullSkillIsOver() const { return firstOfTriggerIsOver(*this, EPassiveTriggerType::HpFull); }

void kqHero::checkHpFullSkillEnd() {
    if (!hpFullActing || !hpFullSkillIsOver()) return;
    hpFullPending = hpFullActing = false;
    roundEnded = oldRoundEndFlag;
}

// The passive serves only as the chance: each one rolls in list order, and the first success makes
// the hero strike with its normal skill.
bool kqHero::execLootAttackSkill() {
    for (const auto& skill : skillList) {
        if (!skill->isPassiveSkill || skill->passiveTriggerType != EPassiveTriggerType::LootAttack) continue;
        if (!skill->checkTriggerRate()) continue;
        execNormalSkill();
        return true;
    }
    return false;
}

// curSkill is the normal skill started for the loot attack. Once the end step has released it
// there is nothing left to wait for.
bool kqHero::lootAttackIsOver() const {
    if (!hasLootAttackSkill() || !curSkill) return true;
    return !curSkill->isActioning();
}

bool kqHero::immEndLootAttackSkill() {
    for (const auto& skill : skillList)
        if (skill->isPassiveSkill && skill->passiveTriggerType == EPassiveTriggerType::LootAttack) skill->immediatelyEnd();
    return true;
}

// Here the passive that passes its roll is itself the action, unlike the loot attack. roundEnded
// is reopened without being saved, so the ordinary end step has to close it.
bool kqHero::execClearDebuffSkill() {
    for (const auto& skill : skillList) {
        if (!skill->isPassiveSkill || skill->passiveTriggerType != EPassiveTriggerType::clearDebuff) continue;
        if (!skill->checkTriggerRate()) continue;
        roundEnded = false;
        curSkill = skill.get();
        started(*this, *skill);
        skill->execNormalSkill();
        return true;
    }
    return false;
}

bool kqHero::clearDebuffSkillIsOver() const {
    if (!hasClearDebuffSkill() || !curSkill) return true;
    return !curSkill->isActioning();
}

// ---- The big skill -----------------------------------------------------------------------------------

bool kqHero::isAutoCombat() const {
    // The right side counts as automatic whatever the player's setting.
    if (forceType == ForceType::Right) return true;
    return g_CombatSystem && g_CombatSystem->isAutoCombat();
}

void kqHero::updateBigSkill(double) {
    if (!isFightSubStateFight()) return;
    // In the local test only the right side casts by itself.
    if (currentCombatType() == COMBAT_TYPE_LOCALTEST) {
        if (forceType == ForceType::Right) checkAndExecBigSkill(false);
        return;
    }
    // Right-side heroes outside these cases do not cast from the frame; where the combat kind
    // allows it, they spend a turn on the big skill in execSequenceSkill.
    const bool automatic = hasBossHalo || (g_CombatSystem && g_CombatSystem->isPvPCombatType()) ||
                           (forceType == ForceType::Left && isAutoCombat()) ||
                           (forceType == ForceType::Right && currentCombatType() == COMBAT_TYPE_YUANZHENG);
    if (automatic) checkAndExecBigSkill(false);
}

// Casts when every condition holds and otherwise returns silently, so it can be called each frame.
// A forced call skips the side's wait, the hero's own wait and the busy test, and may therefore
// cut a running skill short.
void kqHero::checkAndExecBigSkill(bool forced) {
    if (!isFightSubStateFight()) return;
    if (g_CombatLegend && g_CombatLegend->isExecBigSkilling()) return;
    if (m_state.mp() < m_state.maxMp()) return;
    kqCombatPlayer* enemies = g_CombatSystem ? g_CombatSystem->getCombatPlayer(kqCombatDefine::getFlipForceType(forceType)) : nullptr;
    // With no enemy HP left, the full MP is kept rather than spent.
    if (!enemies || enemies->getCurTotalHp() <= 0) return;
    if (isChenmo() || isHunmi() || isMeihuo() || isHeldStill()) return;
    kqBaseSkill* big = getBigSkill();
    if (!big || !big->canExec()) return;
    const double now = battleNow();
    if (!forced) {
        // The time is shared by the side, which spaces out the big skills of different heroes on
        // it.
        if (now - sideBigSkillTime(forceType) < FIGHT_SUPERSKILLWAIT_TIME) return;
        // -1 means the hero's own wait has not begun. The first frame that gets this far stamps
        // the time, and the cast follows once FIGHT_SUPERSKILLWAIT_TIME_EX has passed. The stamp
        // is reset before the busy test, so a hero caught in mid-skill begins this wait again.
        if (lastSuperSkillTime == -1) lastSuperSkillTime = now;
        if (now - lastSuperSkillTime < FIGHT_SUPERSKILLWAIT_TIME_EX) return;
        lastSuperSkillTime = -1;
        if (curSkill && curSkill->isActioning()) return;
    }
    if (curSkill) {
        // The old skill is ended before it is replaced. The turn-begin flag goes with it, or
        // updateRoundSkill would later drop the big skill and start the sequence skill over it.
        curSkill->immediatelyEnd();
        curSkill = nullptr;
        isExecingPassiveRoundBeginSkill = false;
    }
    started(*this, *big);
    // The skill starts while MP is still full; the MP is emptied afterwards.
    big->execSuperSkill();
    m_state.emptyMp();
    sideBigSkillTime(forceType) = now;
    curSkill = big;
}

// Starts the hero's own wait from this moment instead of from the first frame it is ready.
void kqHero::updateLastSuperSkillTime() { lastSuperSkillTime = battleNow(); }

void kqHero::breakSkill() {
    // curSkill is kept, so the end step can still close the turn once the broken skill stops
    // acting.
    if (curSkill) curSkill->breakSkill();
}
