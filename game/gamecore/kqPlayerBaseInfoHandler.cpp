#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"

#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqPlayerBaseInfoHandler::openTipChatPlayer(long long playerId, engine::Vec2 pos) {
    touchPos = pos;
    if (g_NetMsgHandler) g_NetMsgHandler->PlayerBaseInfo_Req(playerId);
}
