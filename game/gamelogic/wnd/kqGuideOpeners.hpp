#pragma once
// What the other features open of the tutorial's story windows. The guides drive the campaign's
// windows, so the campaign cannot include the guide folder: the guide folder defines these
// (guide/kqGuideWnd.cpp).
#include <functional>

class kqWndStack;

namespace kqWnd {

// The story dialogue window, made on first use and kept, modal, playing the plot; the callback
// (may be empty) runs once when the plot ends, at once for a plot the table lacks or when the
// window cannot be made.
void showGuidePlotDialogWnd(kqWndStack& stack, int plotId, std::function<void()> overCallback);
// The story talk window, likewise.
void showGuidePlotWnd(kqWndStack& stack, int plotId, std::function<void()> overCallback);

}  // namespace kqWnd
