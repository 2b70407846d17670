#pragma once
// The stand-in server's award answers: what the demo and the tests need to see an answer
// that grants something end in the client's rewards popup.
#include "server/kqServerFormat.hpp"

namespace kqserver {

// The online award of the stand-in: 50 diamonds, two sweep tickets and one iron sword.
// Applies it to `game` (the enter-game record the server answers from): the wealth grows,
// the bag gets the items as new entries with fresh item ids, the online index moves to the next row of the
// online-award table (1, 5, 15, 30 minutes of online time) and LeftTm to the seconds until it is
// due; after the last row LeftTm is -1: nothing is left to take. Whether the award is due is the
// caller's to check (PlayerState).
// Returns the answer's RetData: OnlineAwardInfo, the whole Wealth, DataChange.Bag.New.
Json grantOnlineAward(Json& game);

}  // namespace kqserver
