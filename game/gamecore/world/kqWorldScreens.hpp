#pragma once
// The screens of the world map and the expedition that the model asks for (kqScreens::show),
// and the lineup windows the expedition and the world battles ask the battle windows for.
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

// The lineup window for a world battle (EMBATTLE_TYPE_OCCUPY_RES, _OCCUPY_PLAYER or _RAND_ROB)
// over its target {nodeId or AreaId, FormationHeroInfo}.
struct kqShowEmbattleWorld {
    static constexpr const char* kName = "kqShowEmbattleWorld";
    int mode = 0;
    nlohmann::ordered_json target;
};
