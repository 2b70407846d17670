#pragma once
// The battle's part in the message core: the result request that a battle's end sends is
// pending until any answer arrives, and the core sends it again when it failed or timed out
// (kqCombatResult::breqCombatResult, on whichever battle system is current).
class kqNetMsgHandler;

namespace kqNetMsgBattle {

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgBattle
