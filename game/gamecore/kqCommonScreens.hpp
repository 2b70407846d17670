#pragma once
// The screens every feature of the model asks for (kqScreens::show): the award and effect
// popups of gains, the fight-power popup, the floating texts and the ticker, the role's level-up
// and what follows game events.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"

// The common award window for the gains of one answer, the crit multiple shown above 1.
struct kqShowCommonAwardShow {
    static constexpr const char* kName = "kqShowCommonAwardShow";
    kqAwardGetList list;
    double extra = 0;
};

// The same gains under the level-up line.
struct kqShowUpgradeAwardShow {
    static constexpr const char* kName = "kqShowUpgradeAwardShow";
    kqAwardGetList list;
    double extra = 0;
};

// The success-effect overlay with one UI_EFFECT_ number (and an upgrade's crit multiple).
struct kqShowEffectUIPlay {
    static constexpr const char* kName = "kqShowEffectUIPlay";
    int effectId = 0;
    std::optional<double> critValue;
};

// The fight-power popup, counting up to the current fight value.
struct kqShowFightPower {
    static constexpr const char* kName = "kqShowFightPower";
};

// A floating line of text: gains, and what a refused request says.
struct kqBubbleInfo {
    static constexpr const char* kName = "kqBubbleInfo";
    std::string text;
};

// A floating notice, such as an item used up.
struct kqBubbleNoticeInfo {
    static constexpr const char* kName = "kqBubbleNoticeInfo";
    std::string text;
};

// A broadcast record on the ticker.
struct kqBubbleBroadcast {
    static constexpr const char* kName = "kqBubbleBroadcast";
    nlohmann::ordered_json record;
};

// Starts the ticker's system notices; it takes them one at a time from `source` (nothing when
// none is left), now and at each later showing.
struct kqBubbleSystemNotice {
    static constexpr const char* kName = "kqBubbleSystemNotice";
    std::function<std::optional<nlohmann::ordered_json>()> source;
};

// The role level-up window with the role's new level; onClose when it closes (at once where
// nothing is shown).
struct kqShowNewRoleLevel {
    static constexpr const char* kName = "kqShowNewRoleLevel";
    std::function<void()> onClose;
    static void unshown(const kqShowNewRoleLevel& request) {
        if (request.onClose) request.onClose();
    }
};

// Every game event sent, after all its listeners have seen it: the new-function banners and the
// tutorial start from events.
struct kqFollowGameEvent {
    static constexpr const char* kName = "kqFollowGameEvent";
    std::string name;
};
