/*
 * Puts controls, immunities and a fixed damage reduction on a carrier and takes them off again.
 * Flag-holding kinds hold their flag in initMy, refresh it while they live and release it in free,
 * so each hold is paired with one release. The daze holds no flag and ends itself by counting
 * time.
 */
#include "game/gamecore/buff/kqControlBuffs.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

void logBuffRemoval(const kqBaseBuff& buff) {
    if (!buff.hero) return;
    const kqFighter* hero = buff.hero.fighter();
    echo(kqCombatDefine::ForceTypeDesc(hero->getForceType()) + " " + hero->getHeroName() + " loses " +
         buff.buffRecord.name + " (" + std::to_string(buff.buffId) + ")");
}

// ---- Controls -----------------------------------------------------------------------------------

void kqControlBuff::initMy() {
    // The passives run before the hold, so they don't yet find this buff's flag on the carrier.
    hero->execPassiveSkill(EPassiveTriggerType::BeControled);
    removeWhenDied = true;
    hero->holdFlag(m_flag);
}

void kqControlBuff::free() { hero->releaseFlag(m_flag); }
void kqControlBuff::newRound() { hero->refreshHeldFlag(m_flag); }
void kqControlBuff::update(double) { hero->refreshHeldFlag(m_flag); }

void kqControlXuanyun::initMy() {
    removeWhenDied = true;
    accumTime = 0;
    endRound = kRunning;
}

void kqControlXuanyun::update(double dt) {
    accumTime += dt;
    // With frames of 0.5 s the sixth update reaches 3 and switches the end; an update with dt 0
    // adds nothing.
    if (accumTime >= kSeconds) endRound = 0;
}

// ---- Immunities and reduction -------------------------------------------------------------------

void kqImmuneBuff::each(void (kqFighter::*step)(kqFighterFlag)) {
    // One walk serves hold, refresh and release, so free releases just the flags initMy held.
    if (m_physic) (hero.fighter()->*step)(kqFighterFlag::ImmunePhysic);
    if (m_magic) (hero.fighter()->*step)(kqFighterFlag::ImmuneMagic);
}

void kqImmuneBuff::initMy() { each(&kqFighter::holdFlag); }
void kqImmuneBuff::newRound() { each(&kqFighter::refreshHeldFlag); }

void kqImmuneBuff::free() {
    each(&kqFighter::releaseFlag);
    if (m_log) logBuffRemoval(*this);
}

void kqFixPhysicRoundReduce::free() {
    hero->setFixPhysicRoundReduce(0);
    logBuffRemoval(*this);
}
