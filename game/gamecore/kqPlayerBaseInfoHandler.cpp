/*
 * Stores the touch position before the base-info request for the player goes out.
 */
#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"

#include "game/gamecore/kqNetMsgPlayer.hpp"

void kqPlayerBaseInfoHandler::openTipChatPlayer(long long playerId, engine::Vec2 pos) {
    touchPos = pos;
    kqNetMsgPlayer::PlayerBaseInfo_Req(playerId);
}
