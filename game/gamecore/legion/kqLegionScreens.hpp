#pragma once
// The screens of the legion's battles and boss that the model asks for (kqScreens::show). Each
// window is made on first use and refreshed.
#include <nlohmann/json.hpp>

// The legion battle's sign-up window.
struct kqShowLegionBattleSign {
    static constexpr const char* kName = "kqShowLegionBattleSign";
};

// The legion battle's fight window, with the matched-legions answer.
struct kqShowLegionBattleFight {
    static constexpr const char* kName = "kqShowLegionBattleFight";
    nlohmann::ordered_json answer;
};

// The legion boss window.
struct kqShowLegionBoss {
    static constexpr const char* kName = "kqShowLegionBoss";
};

// The lineup screen in its boss mode, against a boss's record of the boss table ({bossId,
// templateId1, ...}).
struct kqShowEmbattleLegionBoss {
    static constexpr const char* kName = "kqShowEmbattleLegionBoss";
    nlohmann::ordered_json boss;
};

// The lineup screen in its legion duel mode, against a member's player-info record
// ({ArenaBaseInfo, FormationHeroInfo}).
struct kqShowEmbattleLegiond {
    static constexpr const char* kName = "kqShowEmbattleLegiond";
    nlohmann::ordered_json playerInfo;
};

// The legion's training rooms.
struct kqShowLegionHeroTrain {
    static constexpr const char* kName = "kqShowLegionHeroTrain";
};

// The legion's blessing window.
struct kqShowLegionBless {
    static constexpr const char* kName = "kqShowLegionBless";
};

// The legion's donation window.
struct kqShowLegionContribute {
    static constexpr const char* kName = "kqShowLegionContribute";
};
