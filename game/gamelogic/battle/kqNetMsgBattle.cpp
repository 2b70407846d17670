#include "game/gamelogic/battle/kqNetMsgBattle.hpp"

#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"

namespace kqNetMsgBattle {

namespace {

kqCombatResult* currentResult() { return g_CombatSystem ? g_CombatSystem->combatResult.get() : nullptr; }

}  // namespace

void registerHandlers(kqNetMsgHandler& net) {
    kqNetMsgHandler::PendingResult result;
    result.pending = [] {
        const kqCombatResult* r = currentResult();
        return r && r->breqCombatResult;
    };
    result.settle = [] {
        if (kqCombatResult* r = currentResult()) r->breqCombatResult = false;
    };
    result.resend = [] {
        if (kqCombatResult* r = currentResult()) r->sendServerResult();
    };
    net.setPendingResult(std::move(result));
}

}  // namespace kqNetMsgBattle
