#pragma once
// A small battle for the buff tests: the formula tests' heroes and battle system, an empty buff
// table the test fills, the round counter and a battle state machine that is fighting.
#include <memory>
#include <string>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace bufftest {

class BuffBattleTest : public combattest::CombatFormulaTest {
protected:
    BuffBattleTest() {
        config->put<kqBuffTable>();
        g_CombatRound = new kqCombatRound();
        g_CombatStateMachine = new kqCombatStateMachine();
        g_CombatStateMachine->setCurrStateId(CombatState_Fight);
        g_Self = createSelfRole();
        g_Self->setName("player");
    }
    ~BuffBattleTest() override {
        g_BuffSystem->clear();
        delete g_CombatRound;
        g_CombatRound = nullptr;
        delete g_CombatStateMachine;
        g_CombatStateMachine = nullptr;
    }

    // A clearable record named "buff<id>".
    kqBuffRecord& record(int id, int type, double p1, double p2, int rounds, int replace) {
        kqBuffRecord& r = config->edit<kqBuffTable>().records[id];
        r.id = id;
        r.name = "buff" + std::to_string(id);
        r.buffType = type;
        r.param1 = p1;
        r.param2 = p2;
        r.round = rounds;
        r.replaceadd = replace;
        r.canClear = true;
        return r;
    }
    // A new round as the round order starts it: flags cleared, then update(0).
    void beginRound(int round) {
        g_CombatRound->setCurRound(round);
        for (auto& hero : system->heroes) hero->roundEnded = false;
        g_BuffSystem->update(0);
    }
};

}  // namespace bufftest
