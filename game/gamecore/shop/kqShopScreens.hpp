#pragma once
// The screens of the shop and VIP features that the model asks for (kqScreens::show).

// The VIP level rose: the level-up window with the new level.
struct kqShowVipLevelUp {
    static constexpr const char* kName = "kqShowVipLevelUp";
    int level = 0;
};
