/*
 * Stores the VIP gift list in the global game data and sends a delayed request. setNeedRefreshVip
 * arms the timer, and update sends one request when kConfirmDelay has passed, then disarms it.
 */
#include "game/gamecore/kqVIPHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqNetMsgVip.hpp"

void kqVIPHandler::init() {
    m_pending = false;
    m_stamp = 0;
}

void kqVIPHandler::update(double) {
    if (!m_pending || os_timenow() - m_stamp < kConfirmDelay) return;
    m_pending = false;
    m_stamp = os_timenow();
    kqNetMsgVip::PaySuccess_Req();
}

void kqVIPHandler::updateVipGiftListInfo(const nlohmann::ordered_json& info) {
    if (!g_GameData || info.is_null()) return;
    if (!g_GameData->is_object()) *g_GameData = nlohmann::ordered_json::object();
    nlohmann::ordered_json& vip = (*g_GameData)["VipInfo"];
    if (!vip.is_object()) vip = nlohmann::ordered_json::object();
    vip["VipGiftListInfo"] = info;
}

void kqVIPHandler::setNeedRefreshVip() {
    m_pending = true;
    // Arming again while a request waits restarts the delay, so calls in quick succession lead to
    // a single request.
    m_stamp = os_timenow();
}
