#pragma once
// The Escape key of the desktop, which stands for a phone's back key: it closes the window on
// top, as that window's close button does, and only it; with no window open over the screen it
// asks whether to leave the game, and yes ends the client as closing its window does.
//
// In order: a question of the message box on screen is answered no; while the tutorial's overlay
// shows, nothing happens (the lesson keeps the screen); else the shown windows of the running
// scene are asked from the top down (kqBaseWnd::onBackKey) until one takes the key; when none
// does, the quit question comes.
#include <vector>

class kqBaseWnd;
namespace engine {
class Node;
}

namespace kqBackKey {

inline constexpr int kStrQuitTitle = 600902, kStrQuitText = 600903;

// The keyboard's handler from start-up to exit: Escape goes to onBackKey, other keys nowhere.
void install();
void uninstall();
void onBackKey();
// The shown and visible windows under `scene`, the one drawn on top first.
std::vector<kqBaseWnd*> shownWnds(engine::Node* scene);
// The quit question; yes asks the host to end the client (engine::dispatchQuit).
void askToQuit();

}  // namespace kqBackKey
