/*
 * Runs the buffs that end by a condition of their own rather than by a plain round count. Their
 * initMy usually sets endRound to kRunning, and update watches a shield, a clock or a countdown
 * and writes 0 once it is finished, which the end test after the update then sees. What a buff put
 * on its carrier is undone in free where the kind needs it. Zhoutai's guard instead asks the
 * battle itself at each end test.
 */
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamecore/buff/kqSpecialBuffs.hpp"

#include <algorithm>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"

// ---- Shields ------------------------------------------------------------------------------------

void kqShieldBuff::initMy() {
    removeWhenDied = true;
    endRound = kRunning;
    double size = getParam1();
    if (size < 0) {
        echo("warning: buff " + std::to_string(buffId) + " has a shield size below 0 (" + std::to_string(size) +
             "); it counts as 0");
        // A param1 of -50 becomes 0, so the first update finds nothing left and switches the end.
        size = 0;
    }
    hero->setShield(m_shield, size);
}

void kqShieldBuff::update(double) {
    if (hero->state().shieldLeft(m_shield) <= 0) endRound = 0;
}

// No amount is set here: the applying skill must set it before the next update, or that update
// finds an empty shield and switches the end.
void kqPMAntiShield::initMy() {
    removeWhenDied = true;
    endRound = kRunning;
}

void kqPMAntiShield::update(double) {
    if (hero->state().shieldLeft(kqShield::AntiDamage) <= 0) endRound = 0;
}

void kqPMAntiShield::free() { hero->clearAntiDamageShield(); }

// ---- Every second -------------------------------------------------------------------------------

void kqTimeBuff::initMy() {
    accumTime = 0;
    endRound = kRunning;
    removeWhenDied = true;
    hero->changeModifier(m_timed, getParam1());
}

void kqTimeBuff::update(double dt) {
    accumTime += dt;
    // With param2 at 3 the buff still runs at 3.05 s and switches its end once the clock is past
    // 3.1 s.
    if (accumTime > getParam2() + 0.1) endRound = 0;
}

// Takes back the same param1 that initMy added, so the record's value must not change while the
// buff lives.
void kqTimeBuff::free() { hero->changeModifier(m_timed, -getParam1()); }

bool kqTimeBuff::isEnd() const { return isEndBySwitch() || (ownerHero && ownerHero->isDie()); }

// ---- Death countdown ----------------------------------------------------------------------------

void kqImmDead::initMy() {
    removeWhenDied = true;
    endRound = kRunning;
    if (hero->countdownPart()) hero->countdownPart()->start(kCount);
}

void kqImmDead::update(double) {
    // A carrier without a countdown part is never killed here; the buff then waits for another
    // end.
    if (!hero->countdownPart() || !hero->countdownPart()->isEnd()) return;
    hero->setHp(0);
    endRound = 0;
}

void kqImmDead::free() {
    // The count is one per hero: while another countdown buff lives on it, the number runs on
    // (cleared, it would read as ended and kill at once).
    if (g_BuffSystem) {
        for (const auto& other : g_BuffSystem->buffs()) {
            // The buff being freed is still in the list, so it must skip itself. With two
            // countdowns on one hero, the first free finds the other and returns, and the second
            // finds none and clears the number.
            if (other.get() != this && other->hero && other->hero->isSame(hero.fighter()) &&
                dynamic_cast<const kqImmDead*>(other.get()))
                return;
        }
    }
    if (hero->countdownPart()) hero->countdownPart()->clear();
}

// ---- Hero marks and states ----------------------------------------------------------------------

void kqHeroMarkBuff::initMy() {
    removeWhenDied = true;
    endRound = kRunning;
    if (m_flag) hero->holdFlag(*m_flag);
}

void kqHeroMarkBuff::free() {
    if (m_flag) hero->releaseFlag(*m_flag);
}

void kqZhoutaiWuwei::initMy() {
    removeWhenDied = true;
    hero->holdFlag(kqFighterFlag::Guard);
}

void kqZhoutaiWuwei::free() { hero->releaseFlag(kqFighterFlag::Guard); }

void kqZhoutaiBuqu::free() {
    // The state is ended through the kit, so a carrier with a different kit is left alone.
    if (auto* kit = hero->kitAs<kqZhoutaiKit>()) kit->exitBuqu();
}

bool kqZhoutaiWuwei::isEnd() const {
    if (hero->isDie()) return true;
    if (g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish) return true;
    // Asked afresh at each test, so the guard passes from one acting enemy to the next without
    // ending.
    return !existEnemyExecLeadSkilling();
}

bool kqZhoutaiWuwei::existEnemyExecLeadSkilling() const {
    // Without a battle no enemy can be acting, so the guard ends.
    if (!g_CombatSystem) return false;
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(hero->getForceType()), true)) {
        for (const auto& skill : fighterOf(enemy)->getSkills())
            if (skill && kqSkillSystem::isLeadAttackSkill(skill->skillId) && skill->isActioning()) return true;
    }
    return false;
}
