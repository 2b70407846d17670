#pragma once
// The online award: the city's online button asks for it once its count-down is over
// (kqMainWnd::onOnline).
class kqNetMsgHandler;

namespace kqNetMsgOnlineAward {

// No body.
void OnlineAward_Req();

// OnlineAward_Ack: replaces OnlineAwardInfo, shows the gains (wealth first), then sends
// Event_OnlineAward_Ack, on which the city restarts its count-down.
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgOnlineAward
