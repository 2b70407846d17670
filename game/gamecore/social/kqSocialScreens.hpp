#pragma once
// The screens of friends, mail and chat that the model asks for (kqScreens::show).
#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"

// The friend window, made on first use, and refreshed.
struct kqShowFriend {
    static constexpr const char* kName = "kqShowFriend";
};

// The friend window, when it exists, redraws its add-friend panel.
struct kqRefreshAddFriendPanel {
    static constexpr const char* kName = "kqRefreshAddFriendPanel";
};

// The mail window, made on first use, and refreshed.
struct kqShowMail {
    static constexpr const char* kName = "kqShowMail";
};

// Answers whether the chat window exists and shows.
struct kqIsChatShowing {
    static constexpr const char* kName = "kqIsChatShowing";
    using Answer = bool;
};

// Answers whether the tutorial's story window exists and shows (the ticker waits for it).
struct kqIsGuidePlotShowing {
    static constexpr const char* kName = "kqIsGuidePlotShowing";
    using Answer = bool;
};

// The lineup window for a friendly duel against a friend's team (his player-info record).
struct kqShowEmbattleFriend {
    static constexpr const char* kName = "kqShowEmbattleFriend";
    nlohmann::ordered_json playerInfo;
};

// The popup of another player's base info (the answer's record), moved to the screen point
// where the player's name was touched.
struct kqShowChatpalyerTouchPopTip {
    static constexpr const char* kName = "kqShowChatpalyerTouchPopTip";
    engine::Vec2 touchPos;
    nlohmann::ordered_json baseInfo;
};
