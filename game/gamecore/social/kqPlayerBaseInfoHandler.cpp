#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"

#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"

void kqPlayerBaseInfoHandler::openTipChatPlayer(long long playerId, engine::Vec2 pos) {
    touchPos = pos;
    kqNetMsgPlayer::PlayerBaseInfo_Req(playerId);
}

void kqPlayerBaseInfoHandler::updatePlayerBaseInfo(const nlohmann::ordered_json& retData) {
    lastPlayerBaseInfo = retData;
    kqScreens::show(kqShowChatpalyerTouchPopTip{touchPos, lastPlayerBaseInfo});
}
