/*
 * Takes the game's handlers and routes host reports to them. Frame handlers and the control-event
 * hook are handed on to the engine, while the background, foreground, pause, resume and menu-item
 * handlers stay in one static record here. A report with no handler set does nothing; otherwise
 * the handler runs through engine::guarded under a label naming it.
 */
#include "native/kqHostHooks.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Ref.hpp"

namespace kqHost {

namespace {
struct Hooks {
    std::function<void()> background, foreground, pause, resume;
    std::function<void(engine::Node*)> menuItem;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void setPreFrameHandler(std::function<void(double)> h) {
    engine::Director::getInstance()->setPreFrameHandler(std::move(h));
}
void setFrameHandler(std::function<void(double)> h) { engine::Director::getInstance()->setFrameHandler(std::move(h)); }
void setPostFrameHandler(std::function<void(double)> h) {
    engine::Director::getInstance()->setPostFrameHandler(std::move(h));
}

void setBackgroundHandler(std::function<void()> h) { hooks().background = std::move(h); }
void setForegroundHandler(std::function<void()> h) { hooks().foreground = std::move(h); }

void enterBackground() {
    // The local copy keeps the running function alive if the handler replaces itself or calls
    // clearAll; the other reports here do the same.
    if (auto h = hooks().background) engine::guarded("background handler", h);
}

void enterForeground() {
    if (auto h = hooks().foreground) engine::guarded("foreground handler", h);
}

void setPauseHandler(std::function<void()> h) { hooks().pause = std::move(h); }
void setResumeHandler(std::function<void()> h) { hooks().resume = std::move(h); }

void directorPaused() {
    if (auto h = hooks().pause) engine::guarded("pause handler", h);
}

void directorResumed() {
    if (auto h = hooks().resume) engine::guarded("resume handler", h);
}

void setControlEventHook(std::function<void(engine::ControlEvent, engine::Control*)> h) {
    if (!h) {
        engine::Control::setEventHook(nullptr);
        return;
    }
    engine::Control::setEventHook(std::move(h));
}

void setMenuItemHook(std::function<void(engine::Node*)> h) { hooks().menuItem = std::move(h); }

void menuItemActivated(engine::Node* item) {
    if (auto h = hooks().menuItem) {
        // Holds a reference so the item outlives the call even when the hook removes it from its
        // parent.
        engine::RefPtr<engine::Node> hold(item);
        engine::guarded("menu-item hook", [&] { h(item); });
    }
}

void setErrorTrap(engine::ErrorTrap trap) { engine::setErrorTrap(std::move(trap)); }

void clearAll() {
    hooks() = Hooks{};
    engine::Control::setEventHook(nullptr);
    // peekInstance may give null, and then there are no frame handlers to drop.
    if (auto* d = engine::Director::peekInstance()) {
        d->setPreFrameHandler(nullptr);
        d->setFrameHandler(nullptr);
        d->setPostFrameHandler(nullptr);
    }
}

}  // namespace kqHost
