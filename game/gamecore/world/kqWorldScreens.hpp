#pragma once
// The screens of the world map and the expedition that the model asks for (kqScreens::show),
// and the lineup window the expedition asks the battle windows for.
#include <nlohmann/json.hpp>

// The world map, made on first use, and redrawn.
struct kqShowWorld {
    static constexpr const char* kName = "kqShowWorld";
};

// The expedition window.
struct kqShowYuanZheng {
    static constexpr const char* kName = "kqShowYuanZheng";
};

// The expedition's ranking window.
struct kqShowYuanZhengRank {
    static constexpr const char* kName = "kqShowYuanZhengRank";
};

// The expedition window, when it exists, back at step 1.
struct kqResetYuanZhengStep {
    static constexpr const char* kName = "kqResetYuanZhengStep";
};

// The lineup window in its expedition mode against a gate's rival (its rival answer).
struct kqShowEmbattleYuanzheng {
    static constexpr const char* kName = "kqShowEmbattleYuanzheng";
    nlohmann::ordered_json rival;
};
