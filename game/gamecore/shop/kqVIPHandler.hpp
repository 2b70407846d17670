#pragma once
// The VIP handler of the player object (g_Self->kVIPHandler): the VIP gift list, and the
// confirmation of a payment the server announced. A payment notice sets the pending flag and
// stamps the time; one second after the last notice the handler's frame update sends one
// PaySuccess_Req, so a burst of notices gives one confirmation.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqVIPHandler : public kqHandler {
public:
    // The wait after the last payment notice.
    static constexpr double kConfirmDelay = 1.0;

    void init() override;
    void update(double dt) override;

    // Replaces VipInfo.VipGiftListInfo.
    void updateVipGiftListInfo(const nlohmann::ordered_json& info);
    // The VipGiftList entry of a VIP level; nullptr when no list or no such entry is held.
    const nlohmann::ordered_json* getVipLevelGift(int vipLevel) const;
    // Gifts are bought through the VIP gift request; nothing to do here.
    void buyGiftByMoney() {}
    void setNeedRefreshVip();
    bool needRefreshVip() const { return m_pending; }

private:
    bool m_pending = false;
    double m_stamp = 0;
};
