#pragma once
// The handler of other players' short profiles (g_Self->kPlayerBaseInfoHandler): a touch on
// a player's name asks for the profile; the answer opens the popup where the touch was.
#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqPlayerBaseInfoHandler : public kqHandler {
public:
    // Keeps the touch position and sends PlayerBaseInfo_Req for the player.
    void openTipChatPlayer(long long playerId, engine::Vec2 touchPos);
    // The profile answer: kept, and the popup opens with it at the kept position.
    virtual void updatePlayerBaseInfo(const nlohmann::ordered_json& retData);

    engine::Vec2 touchPos;
    nlohmann::ordered_json lastPlayerBaseInfo;
};
