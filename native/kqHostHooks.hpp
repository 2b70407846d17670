#pragma once
// What the host calls into the game with, beyond the frame: the frame handlers (kept by the
// director), going to the background and coming back, the hook every control event passes
// through (the game plays its click sounds there), the menu-item hook, and the error trap.
// The handlers run on the game thread under the error trap.
#include <functional>

#include "engine/ErrorHook.hpp"

namespace engine {
class Control;
class Node;
enum class ControlEvent : unsigned;
}  // namespace engine

namespace kqHost {

void setPreFrameHandler(std::function<void(double)> h);
void setFrameHandler(std::function<void(double)> h);
void setPostFrameHandler(std::function<void(double)> h);

void setBackgroundHandler(std::function<void()> h);
void setForegroundHandler(std::function<void()> h);
// The host reports the application leaving and regaining the screen.
void enterBackground();
void enterForeground();
// The director's pause and resume, as the host reports them.
void setPauseHandler(std::function<void()> h);
void setResumeHandler(std::function<void()> h);
void directorPaused();
void directorResumed();

// Every control event of every control, with its kind.
void setControlEventHook(std::function<void(engine::ControlEvent, engine::Control*)> h);
// A menu item was activated.
void setMenuItemHook(std::function<void(engine::Node*)> h);
void menuItemActivated(engine::Node* item);

// Every error the engine catches in a callback reaches this trap.
void setErrorTrap(engine::ErrorTrap trap);

// Drops every handler (exit, tests).
void clearAll();

}  // namespace kqHost
