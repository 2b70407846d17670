#pragma once
// The screens of the legion's battles and boss that the model asks for (kqScreens::show). Each
// window is made on first use and refreshed.

// The legion battle's sign-up window.
struct kqShowLegionBattleSign {
    static constexpr const char* kName = "kqShowLegionBattleSign";
};

// The legion battle's fight window.
struct kqShowLegionBattleFight {
    static constexpr const char* kName = "kqShowLegionBattleFight";
};

// The legion boss window.
struct kqShowLegionBoss {
    static constexpr const char* kName = "kqShowLegionBoss";
};
