#pragma once
// What the city and world guides do with the overlay between their steps, and what they read of
// the player. A step that opens a window hides the overlay first and shows it again afterwards,
// so that it lies over the new window and starts afresh (a show after a hide resets it).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqGuideWnd;
class kqWndStack;

namespace kqGuideSteps {

// The overlay the scene holds, shown or not; nullptr before it was made or without a scene.
kqGuideWnd* overlay();
// The held overlay's tap function cleared and the overlay hidden (a guide's first step).
void clearOverlay();
void hideOverlay();
// The overlay hidden when it shows, then shown afresh over everything open; nullptr without a
// scene or without its layout.
kqGuideWnd* reshowOverlay();
// The overlay shown afresh with its finger at a design point over a tap area, and the adviser
// saying the texts (none: the adviser stays hidden).
kqGuideWnd* pointAt(float x, float y, float width, float height, const std::vector<std::string>& texts = {});
// The guide's last word: the finger hides, and the next tap anywhere hides the overlay and runs
// `end`. The tap that led here also reaches the overlay's background, right after its target,
// so the overlay takes it up only once this frame is over.
void endAtNextTap(kqGuideWnd& shown, std::function<void()> end);
// The strings of the ids, in order.
std::vector<std::string> texts(std::initializer_list<int> ids);
// Every open window but the city's own layers hidden (the main scene's hideAll).
void hideAll();
// The window of a row hidden when it is held and shows.
void hideWnd(kqWndId id);
// The player's level; 0 without a player object.
int level();

// A step flag consumed at the manager's tick: cleared, then its step run.
template <class Guide, class Step>
void runFlag(Guide& guide, bool& flag, Step step) {
    if (flag) {
        flag = false;
        (guide.*step)();
    }
}

}  // namespace kqGuideSteps
