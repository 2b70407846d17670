#pragma once
// The player model's own messages: the profile (another player's base info, the player's
// name and head), the notice poll and the daily refresh, and the notices that only raise red
// dots. The model sends them without reaching up; the windows call the same builders.
#include <string>

class kqNetMsgHandler;

namespace kqNetMsgPlayer {

// Another player's base info, for the profile popup (kqPlayerBaseInfoHandler).
void PlayerBaseInfo_Req(long long playerId);
void PlayerNameChange_Req(const std::string& newName);
void PlayerHeadIconChange_Req(int headIconId);
// The notice poll (every 300 s) and the daily refresh (at the daily reset times); no body.
void GetNotice_Req();
void DailyRefresh_Req();

// The answers above; the level-gated red-dot notices (a feature's notice raises its dot only
// from the level that opens it); and, for every answer that succeeded, the red-dot flags of
// all the notices it carried.
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgPlayer
