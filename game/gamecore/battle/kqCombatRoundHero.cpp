/*
 * Runs a single hero's out-of-turn action: a check filters the candidate, offer starts it, and
 * update polls it until it finishes, dies or exceeds the cap. The shared base keeps the state,
 * while the two subclasses supply the conditions and the skill calls.
 */
#include "game/gamecore/battle/kqCombatRoundHero.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"

kqCombatRoundOutOfTurn::kqCombatRoundOutOfTurn(double cap) : m_cap(cap) {}

kqCombatRoundOutOfTurn::~kqCombatRoundOutOfTurn() = default;

// Leaves the sequence's attackerHero alone; the controller's resets clear that themselves.
void kqCombatRoundOutOfTurn::reset() {
    hero.reset();
    starting = false;
    over = true;
    accumTime = 0;
}

void kqCombatRoundOutOfTurn::end() {
    // Must be read before the flags change, since isRunning depends on them.
    if (isRunning() && g_CombatRound) g_CombatRound->sequenceRound.attackerHero = nullptr;
    starting = false;
    over = true;
    hero.reset();
}

// The candidate must not be null. If it refuses, it stays recorded but not running.
bool kqCombatRoundOutOfTurn::offer(kqHero* candidate) {
    hero = candidate;
    starting = false;
    over = true;
    accumTime = 0;
    if (!start(*candidate)) return false;
    starting = true;
    over = false;
    return true;
}

void kqCombatRoundOutOfTurn::update(double dt) {
    accumTime += dt;
    // Tested first, so a big skill cannot stretch the wait.
    if (accumTime > m_cap) {
        end();
        return;
    }
    if (!hero || hero->isDie()) {
        end();
        return;
    }
    if (kqCombatRound::isExecBigSkilling()) return;
    if (starting) {
        if (actionIsOver(*hero)) end();
        return;
    }
    // Reached only by an offer that has not begun.
    if (kqCombatRound::isAllDied(ForceType::Left) || kqCombatRound::isAllDied(ForceType::Right)) end();
}

bool kqCombatRoundLootAttackHero::checkLootAttack(kqHero* candidate) {
    if (!candidate || isLootAttacking() || !candidate->hasLootAttackSkill()) return false;
    return offer(candidate);
}

bool kqCombatRoundLootAttackHero::start(kqHero& candidate) { return candidate.execLootAttackSkill(); }

bool kqCombatRoundLootAttackHero::actionIsOver(kqHero& running) { return running.lootAttackIsOver(); }

bool kqCombatRoundClearDebuffHero::checkClearDebuff(kqHero* candidate) {
    // A running action is never replaced by a new candidate.
    if (!candidate || isClearDebuffing() || !candidate->hasClearDebuffSkill()) return false;
    if (!g_BuffSystem || !g_BuffSystem->hasDebuffThisRound(candidate->getForceType())) return false;
    return offer(candidate);
}

bool kqCombatRoundClearDebuffHero::start(kqHero& candidate) { return candidate.execClearDebuffSkill(); }

// If this stays false, the 1.5 s cap ends the wait.
bool kqCombatRoundClearDebuffHero::actionIsOver(kqHero& running) { return running.clearDebuffSkillIsOver(); }
