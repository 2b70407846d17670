#pragma once
// The screens of the tutorial over a battle that the model asks for (kqScreens::show).
#include <functional>
#include <string>
#include <vector>

// Answers whether the tutorial is switched on (it is from the start, and where nothing
// answers; only an explicit switch-off ends it).
struct kqIsGuidePowerOn {
    static constexpr const char* kName = "kqIsGuidePowerOn";
    using Answer = bool;
    static bool unshown(const kqIsGuidePowerOn&) { return true; }
};

// The tutorial's adviser says the texts in turn over the battle; onClose when the player has
// closed the talk (at once where nothing is shown).
struct kqShowCombatTalk {
    static constexpr const char* kName = "kqShowCombatTalk";
    std::vector<std::string> texts;
    std::function<void()> onClose;
    static void unshown(const kqShowCombatTalk& request) {
        if (request.onClose) request.onClose();
    }
};

// The tutorial points at the battle screen's automatic-battle button with the text; the
// player's tap runs onTap, switches automatic battle on and hides the pointer. Answers false
// where no pointer can show.
struct kqShowAutoCombatPointer {
    static constexpr const char* kName = "kqShowAutoCombatPointer";
    using Answer = bool;
    std::string text;
    std::function<void()> onTap;
};
