#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"

namespace engine {

// --- keyboard hooks ---------------------------------------------------------------------
// They live here rather than in a backend object so an edit box can install its handler
// before any window exists, and headless tests can type through the same path.

namespace {
TextInputHandler g_textHandler;
KeyHandler g_keyHandler;
bool g_textInputActive = false;
}  // namespace

// Puts `handler` in `slot` and gives back the one it replaces.
template <class H>
H replaceHandler(H& slot, H handler) {
    H old = std::move(slot);
    slot = std::move(handler);
    return old;
}

// Runs the handler in `slot` under the error trap; a copy runs, since it may replace itself.
template <class H, class... Args>
void runHandler(const H& slot, const char* what, Args&&... args) {
    if (!slot) return;
    H h = slot;
    guarded(what, [&] { h(std::forward<Args>(args)...); });
}

TextInputHandler setTextInputHandler(TextInputHandler handler) { return replaceHandler(g_textHandler, std::move(handler)); }

KeyHandler setKeyHandler(KeyHandler handler) { return replaceHandler(g_keyHandler, std::move(handler)); }

void dispatchTextInput(const std::string& utf8) {
    if (!utf8.empty()) runHandler(g_textHandler, "text input", utf8);
}

void dispatchKey(Key key) { runHandler(g_keyHandler, "key press", key); }

namespace {
AppStateHandler g_appStateHandler;
QuitHandler g_quitHandler;
}  // namespace

AppStateHandler setAppStateHandler(AppStateHandler handler) {
    return replaceHandler(g_appStateHandler, std::move(handler));
}

void dispatchAppState(bool foreground) {
    runHandler(g_appStateHandler, foreground ? "foreground" : "background", foreground);
}

QuitHandler setQuitHandler(QuitHandler handler) { return replaceHandler(g_quitHandler, std::move(handler)); }

void dispatchQuit() { runHandler(g_quitHandler, "quit"); }

void setTextInputActive(bool on) { g_textInputActive = on; }

bool isTextInputActive() { return g_textInputActive; }


bool HeadlessBackend::init(Size frame) {
    Director::getInstance()->setWinSize(frame);
    return true;
}

void HeadlessBackend::present() {
    m_last.commands.clear();
    Director::getInstance()->drawScene(m_last);
}

}  // namespace engine
