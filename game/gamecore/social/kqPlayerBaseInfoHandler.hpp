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

    // Where the last profile was asked for, and the last profile answer (null before one).
    engine::Vec2 touchPos() const { return m_touchPos; }
    const nlohmann::ordered_json& lastPlayerBaseInfo() const { return m_lastPlayerBaseInfo; }

private:
    engine::Vec2 m_touchPos;
    nlohmann::ordered_json m_lastPlayerBaseInfo;
};
