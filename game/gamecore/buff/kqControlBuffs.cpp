#include "game/gamecore/buff/kqControlBuffs.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

void logBuffRemoval(const kqBaseBuff& buff) {
    const kqHero* hero = buff.getHero();
    if (!hero) return;
    echo(kqCombatDefine::ForceTypeDesc(hero->getForceType()) + " " + hero->getHeroName() + " loses " +
         buff.buffRecord.name + " (" + std::to_string(buff.buffId) + ")");
}

// ---- Controls -----------------------------------------------------------------------------------

void kqControlBuff::initMy() {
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
    if (accumTime >= kSeconds) endRound = 0;
}

// ---- Immunities and reduction -------------------------------------------------------------------

void kqImmuneBuff::each(void (kqHero::*step)(kqHero::HeldFlag)) {
    if (m_physic) (hero.get()->*step)(kqHero::HeldFlag::ImmunePhysic);
    if (m_magic) (hero.get()->*step)(kqHero::HeldFlag::ImmuneMagic);
}

void kqImmuneBuff::initMy() { each(&kqHero::holdFlag); }
void kqImmuneBuff::newRound() { each(&kqHero::refreshHeldFlag); }

void kqImmuneBuff::free() {
    each(&kqHero::releaseFlag);
    if (m_log) logBuffRemoval(*this);
}

void kqFixPhysicRoundReduce::free() {
    hero->setFixPhysicRoundReduce(0);
    logBuffRemoval(*this);
}
