#pragma once
// The friend handler of the player object (g_Self->kFriendHandler).
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqFriendHandler : public kqHandler {
public:
    // Copies Online of each {PlayerId, Online} of msg.OnlineStateList into the matching
    // friend's PlayerInfo and raises Event_Friend_StateRefresh; nothing without friend data.
    void friendsState_refresh(const nlohmann::ordered_json& msg);

    // The friend data of the last friend answer (FriendsListInfo.FriendsList, ...); null
    // before the first.
    nlohmann::ordered_json friendsInfo;
};
