#pragma once
// A backend shows the director's frames and feeds input into the touch dispatcher. The
// headless one draws nothing and records what would be shown; the SDL2 one opens a window.
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Renderer.hpp"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool init(Size frame) = 0;
    // Turns pending input into touches and key events; false once the user asks to quit.
    virtual bool pollInput() = 0;
    // Draws the director's current frame.
    virtual void present() = 0;
    // Writes the last presented frame as a PNG; false when the backend cannot.
    virtual bool saveScreenshot(const std::string& path) { return false; }
    virtual bool isHeadless() const = 0;
};

class HeadlessBackend : public Backend {
public:
    bool init(Size frame) override;
    bool pollInput() override { return true; }
    void present() override;
    bool isHeadless() const override { return true; }
    // What the last present would have shown.
    const std::vector<DrawCommand>& lastFrame() const { return m_last.commands; }

private:
    RecordingRenderer m_last;
};

// Makes the SDL2 window backend (engine/media/SdlBackend.hpp); its init() fails, with a log line
// saying why, when no window can be opened.
std::unique_ptr<Backend> createWindowBackend();

// --- keyboard and typed text ----------------------------------------------------------
// The edit box reads the keyboard through these hooks. The window backend feeds them
// (during the input step of a frame); headless tests call the dispatch functions to type.
enum class Key { Backspace, Delete, Return, Escape, Tab, Left, Right, Up, Down, Home, End };
// Typed text arrives as UTF-8, already composed by the platform's input method.
using TextInputHandler = std::function<void(const std::string& utf8)>;
using KeyHandler = std::function<void(Key key)>;
// Each returns the handler it replaces; an empty one removes it.
TextInputHandler setTextInputHandler(TextInputHandler handler);
KeyHandler setKeyHandler(KeyHandler handler);
// Runs the handler in force under the error trap; nothing when none is set.
void dispatchTextInput(const std::string& utf8);
void dispatchKey(Key key);

// The application leaves the screen (false) or comes back (true): a minimised window.
using AppStateHandler = std::function<void(bool foreground)>;
AppStateHandler setAppStateHandler(AppStateHandler handler);
void dispatchAppState(bool foreground);

// The game asks to end the client (the player said yes to leaving), as closing the window does:
// the host stops its loop after the frame in progress. Nothing when no handler is set.
using QuitHandler = std::function<void()>;
QuitHandler setQuitHandler(QuitHandler handler);
void dispatchQuit();
// An edit box with the focus turns typed text on, off again when it loses the focus. Off until
// asked. The window keeps the system's text events on all the while (a key typed in the same
// batch of events as the tap that focuses a box would be lost otherwise); typed text reaches
// only the text handler of the focused box.
void setTextInputActive(bool on);
bool isTextInputActive();

}  // namespace engine
