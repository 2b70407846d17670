/*
 * Remembers where a player was touched, asks for that player's profile, and opens the popup at
 * that place once the answer arrives.
 */
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"

#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"

void kqPlayerBaseInfoHandler::openTipChatPlayer(long long playerId, engine::Vec2 pos) {
    // Only one position is held, so a second touch before the first answer moves the popup for
    // both.
    m_touchPos = pos;
    kqNetMsgPlayer::PlayerBaseInfo_Req(playerId);
}

void kqPlayerBaseInfoHandler::updatePlayerBaseInfo(const nlohmann::ordered_json& retData) {
    m_lastPlayerBaseInfo = retData;
    kqScreens::show(kqShowChatpalyerTouchPopTip{m_touchPos, m_lastPlayerBaseInfo});
}
