#pragma once
// What the city and world guides do with the overlay between their steps, and what they read of
// the player. A step that opens a window hides the overlay first and shows it again afterwards,
// so that it lies over the new window and starts afresh (a show after a hide resets it).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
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
// The overlay shown afresh with the finger on the city menu's hero button (menu item 6), 100 x
// 100, and the adviser saying the text; nullptr, with a log line naming the guide, while the
// city has no menu.
kqGuideWnd* pointAtMenuHeroButton(const char* guideName, int text);
// The guide's last word: the finger hides, and the next tap anywhere hides the overlay and runs
// `end`. The tap that led here also reaches the overlay's background, right after its target,
// so the overlay takes it up only once this frame is over.
void endAtNextTap(kqGuideWnd& shown, std::function<void()> end);
// The new-function window of an openfunc row, and the overlay shown afresh over it with the
// finger on the window's middle (a 300 x 300 target); nullptr without a scene.
kqGuideWnd* showNewFunction(int rowId, engine::Vec2 finger = {570, 340});
// Whether the overlay's last touch went down on its tap target (a tap on the target reaches
// the background too).
bool touchedTarget(const kqGuideWnd& overlay);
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

// The life of a guide's callbacks: the overlay keeps a guide's tap functions after the guide
// has moved on (the tap-target function until a stop clears it, the background one until the
// next reset), so each is guarded by a token the guide holds and runs only while the guide
// lives and is still guiding.
class kqGuideCallbacks {
public:
    template <class Guide, class F>
    std::function<void()> guard(const Guide* guide, F f) const {
        return [life = std::weak_ptr<char>(m_life), guide, f = std::move(f)]() mutable {
            if (!life.lock() || !guide->isGuiding()) return;
            f();
        };
    }

private:
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};
