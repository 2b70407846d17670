#pragma once
// The tutorial's windows: their ids and openers. The guide folder registers them
// (registerGuideWnds) and what the model asks of the tutorial (registerGuideScreens).
#include "game/gamelogic/wnd/kqGuideOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqGuideWnd;
class kqWndStack;

namespace kqWnd {

// The guide overlay (the main scene's wndGuide).
inline constexpr kqWndId Guide{"wndGuide"};
// The story windows (the main scene's wndGuidePlot and wndGuidePlotDialog).
inline constexpr kqWndId GuidePlot{"wndGuidePlot"};
inline constexpr kqWndId GuidePlotDialog{"wndGuidePlotDialog"};
// The world intro of a new role.
inline constexpr kqWndId GuideWorld{"wndGuideWorld"};

// The overlay made on first use, made modal and shown over the scene; showing it while it shows
// changes nothing (no reset). Null when its layout is missing.
kqGuideWnd* showGuide(kqWndStack& stack);

// The world intro, made on first use, modal, shown and played; it ends in the city (at once
// when it cannot be made).
void showGuideWorldWnd(kqWndStack& stack);

void registerGuideWnds(kqWndTable& table);

}  // namespace kqWnd
