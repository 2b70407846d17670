/*
 * Delays the payment confirmation until the notices have been quiet for a second, and keeps the
 * VIP gift list inside VipInfo of the game data.
 */
#include "game/gamecore/shop/kqVIPHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/shop/kqNetMsgVip.hpp"
#include "game/gamecore/kqRecord.hpp"

void kqVIPHandler::init() {
    m_pending = false;
    m_stamp = os_timenow();
}

void kqVIPHandler::update(double) {
    if (!m_pending || os_timenow() - m_stamp < kConfirmDelay) return;
    // Cleared before the request goes out, so the next frame does not send a second one.
    m_pending = false;
    m_stamp = os_timenow();
    kqNetMsgVip::PaySuccess_Req();
}

void kqVIPHandler::updateVipGiftListInfo(const nlohmann::ordered_json& info) {
    // A null leaves the gift list held so far in place.
    if (!g_GameData || info.is_null()) return;
    if (!g_GameData->is_object()) *g_GameData = nlohmann::ordered_json::object();
    nlohmann::ordered_json& vip = (*g_GameData)["VipInfo"];
    if (!vip.is_object()) vip = nlohmann::ordered_json::object();
    vip["VipGiftListInfo"] = info;
}

void kqVIPHandler::setNeedRefreshVip() {
    m_pending = true;
    // A further notice restarts the wait: notices at 0.0 and 0.6 seconds give one request at about
    // 1.6.
    m_stamp = os_timenow();
}

const nlohmann::ordered_json* kqVIPHandler::getVipLevelGift(int vipLevel) const {
    if (!g_GameData) return nullptr;
    return kqRecord::entryWith(kqRecord::at(*g_GameData, {"VipInfo", "VipGiftListInfo", "VipGiftList"}), "VipLevel",
                               vipLevel);
}
