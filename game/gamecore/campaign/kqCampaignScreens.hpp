#pragma once
// The screens of the campaign, the tower and hero trials that the model asks for
// (kqScreens::show).
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Hides the campaign's level window when it exists.
struct kqHideWarPathLevel {
    static constexpr const char* kName = "kqHideWarPathLevel";
};

// The role level-up window in its sweep form, with the sweep answer (roleExpAdd added); onClose
// when it closes (at once where nothing is shown).
struct kqShowNewRoleLevelSweep {
    static constexpr const char* kName = "kqShowNewRoleLevelSweep";
    nlohmann::ordered_json sweepAnswer;
    std::function<void()> onClose;
    static void unshown(const kqShowNewRoleLevelSweep& request) {
        if (request.onClose) request.onClose();
    }
};

// The sweep result window: the sweeps' rewards and the role experience they gave; eventId, the
// event its closing sends instead of reopening the stage dialog (after the level-up window).
struct kqShowLevelSweep {
    static constexpr const char* kName = "kqShowLevelSweep";
    int levelMode = 0;
    int forceMapId = 0;
    int forceLevelId = 0;
    nlohmann::ordered_json rewardData;
    double expGain = 0;
    std::optional<std::string> eventId;
};

// The tower window.
struct kqShowPata {
    static constexpr const char* kName = "kqShowPata";
};

// The tower's win window (sweep: its sweep form) with a result answer.
struct kqShowPataBalanceWin {
    static constexpr const char* kName = "kqShowPataBalanceWin";
    nlohmann::ordered_json answer;
    bool sweep = false;
};

// The end of a tower battle with its result answer (a win opens the tower's result window, a loss
// the common lose window).
struct kqShowPataBalance {
    static constexpr const char* kName = "kqShowPataBalance";
    nlohmann::ordered_json answer;
};

// The tower's score ranking window.
struct kqShowPataScoreRank {
    static constexpr const char* kName = "kqShowPataScoreRank";
};

// The hero trial window (over the training ground).
struct kqShowHeroTrial {
    static constexpr const char* kName = "kqShowHeroTrial";
};

// The trial sweep window with a sweep answer and the role experience it gave.
struct kqShowTrialSweep {
    static constexpr const char* kName = "kqShowTrialSweep";
    nlohmann::ordered_json answer;
    double expGain = 0;
};
