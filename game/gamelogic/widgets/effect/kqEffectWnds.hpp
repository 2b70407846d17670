#pragma once
// The banners and toasts that celebrate or greet: the success-effect overlay, the fight-power
// toast, the event-complete banner and the welcome-back toast. Their ids in the main scene's
// window table, their rows and their openers.
#include <optional>
#include <string>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId EffectUIPlay{"wndEffectUIPlay"};
inline constexpr kqWndId FightPower{"wndFightPower"};
inline constexpr kqWndId TipEventComplete{"wndTipEventComplete"};
inline constexpr kqWndId Welcomeback{"wndWelcomeback"};

void registerEffectWnds(kqWndTable& table);
// Registers what opens the effect popups that the model asks for (kqScreens), at start-up.
void registerEffectScreens();

// The success-effect overlay with one UI_EFFECT_ number (and an upgrade's crit multiple): made
// on first use and kept; it puts itself on the running scene when it plays.
void showEffectUIPlay(kqWndStack& stack, int effectId, std::optional<double> critValue);
// The fight-power toast (no modal layer), then its drop-in.
void showFightPower(kqWndStack& stack);
// The event-complete banner with its text, over everything (no modal layer).
void popupEventComplete(kqWndStack& stack, const std::string& text);
// The welcome-back toast, which pops itself up over the scene (nothing for a role without a
// name).
void popupWelcomeback(kqWndStack& stack);

}  // namespace kqWnd
