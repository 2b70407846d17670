#include "game/gamecore/kqFriendHandler.hpp"

#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

void kqFriendHandler::friendsState_refresh(const Json& msg) {
    if (!friendsInfo.is_object()) return;
    Json* friends = nullptr;
    if (friendsInfo.contains("FriendsListInfo") && friendsInfo["FriendsListInfo"].is_object() &&
        friendsInfo["FriendsListInfo"].contains("FriendsList"))
        friends = &friendsInfo["FriendsListInfo"]["FriendsList"];
    if (friends && msg.is_object() && msg.contains("OnlineStateList")) {
        for (const auto& state : msg["OnlineStateList"]) {
            if (!state.is_object() || !state.contains("PlayerId")) continue;
            for (auto& f : *friends) {
                if (!f.is_object() || !f.contains("PlayerInfo") || !f["PlayerInfo"].is_object()) continue;
                Json& info = f["PlayerInfo"];
                if (info.value("PlayerId", Json()) == state["PlayerId"]) info["Online"] = state.value("Online", Json());
            }
        }
    }
    if (g_GameEventMgr) g_GameEventMgr->sendEvent("Event_Friend_StateRefresh");
}
