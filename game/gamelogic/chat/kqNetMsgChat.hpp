#pragma once
// Chat and the friends' online states: sent and pushed over the WebSocket channel, whose
// handlers get the message part itself.
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgChat {

// A chat line for a channel (WS_EChatType); -1 and "" as target for world and legion chat.
void WS_Chat_Req(int chatType, long long sendId, const std::string& sendName, int sendLevel,
                 const std::string& chatMsg, long long targetId, const std::string& targetName);

// A chat line as the chat shows it: its text and sender's name plain (no markup starts in
// them), cleaned and cut to length.
nlohmann::ordered_json plainLine(const nlohmann::ordered_json& line);

// The channel's chat lines, pushed broadcasts, system notices (kept for the ticker and shown
// as a system chat line) and friends' online states.
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgChat
