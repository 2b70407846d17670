#pragma once
// The screens of the shop and VIP features that the model asks for (kqScreens::show).

// The VIP level rose: the level-up window with the new level.
struct kqShowVipLevelUp {
    static constexpr const char* kName = "kqShowVipLevelUp";
    int level = 0;
};

// A VIP gift was bought: the VIP level-up window, when it shows, takes it (vipGiftBuyAck).
struct kqVipGiftBuyAck {
    static constexpr const char* kName = "kqVipGiftBuyAck";
};
