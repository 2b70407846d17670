/*
 * Each body notes its point in the shared call list; those that return a value answer false, and
 * the values point may also add to the fighter's attack.
 */
#include "tests/game/gamecore/skill/kits/kqRecordingKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

void kqRecordingKit::adjustFightValues(kqFighter& hero) {
    note("values");
    if (m_addsAttack) hero.adjustFightValue(kqFightValue::PhysicAttack, kAttackAdded);
}

bool kqRecordingKit::actsOutOfTurn(kqFighter&) {
    note("out of turn");
    return false;
}

bool kqRecordingKit::hidesFromHits() const {
    // note() is not const, so this const method writes to the shared list directly.
    m_calls->push_back("hides");
    return false;
}

bool kqRecordingKit::takesHpChange(kqFighter&, double&, int, kqFighter*) {
    note("hp");
    return false;
}
