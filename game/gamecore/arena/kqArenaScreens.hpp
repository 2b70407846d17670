#pragma once
// The screens of the arena that the model asks for (kqScreens::show), and the lineup windows
// the arena asks the battle windows for.
#include <nlohmann/json.hpp>

// The arena window.
struct kqShowArena {
    static constexpr const char* kName = "kqShowArena";
};

// The arena's fight record window, over the arena window.
struct kqShowArenaFightRecord {
    static constexpr const char* kName = "kqShowArenaFightRecord";
};

// The lineup window in its arena mode against a challenger (an arena player info record).
struct kqShowEmbattleArena {
    static constexpr const char* kName = "kqShowEmbattleArena";
    nlohmann::ordered_json playerInfo;
};

// The lineup editor on the arena defence lineup.
struct kqShowArenaShieldFormation {
    static constexpr const char* kName = "kqShowArenaShieldFormation";
};
