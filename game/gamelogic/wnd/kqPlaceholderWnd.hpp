#pragma once
// Stands in for a window whose feature is not built yet: the main scene opens it exactly as it
// will open the real window (created once, kept, made modal, shown, then called), and the
// window only logs what it is asked to do. It takes the city-darkening and main-layer
// settings the real window of its class will take, so the window stack behaves as it will.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Touch.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

class kqPlaceholderWnd : public kqBaseWnd {
public:
    // className is the class of the real window this one stands in for.
    static engine::RefPtr<kqPlaceholderWnd> create(const std::string& className);
    const char* kindName() const override { return "kqPlaceholderWnd"; }

    // Logs "<class>.<method>" and remembers the call.
    void call(const std::string& method);
    // Shows itself over `parent`, as the self-showing pop-ups do. The welcome-back pop-up
    // shows nothing for a player without a name.
    void popup(engine::Node* parent);
    void onFrameUpdate(double dt) override { ++m_frameUpdates; }
    void onEnter() override;
    void onExit() override;

    const std::string& className() const { return m_className; }
    // The panel's close button: hides the window, then runs the close action.
    engine::ControlButton* closeButton() const { return m_closeButton; }
    // Where closing leads, for a window whose real one leads somewhere when it is done (role
    // creation into the city); by default closing only uncovers what lay below.
    void setCloseAction(std::function<void()> action) { m_closeAction = std::move(action); }
    // The methods called, in order.
    const std::vector<std::string>& calls() const { return m_calls; }
    int frameUpdates() const { return m_frameUpdates; }

private:
    // Ahead of the controls of the windows and the city beneath.
    static constexpr int kPanelTouchPriority = engine::Control::kDefaultTouchPriority - 1;
    // The titled panel: the class name and a close button.
    void buildPanel();
    void registerPanelTouch();

    std::string m_className;
    engine::Node* m_panel = nullptr;
    engine::TouchDispatcher::HandlerId m_panelHandler = 0;
    engine::ControlButton* m_closeButton = nullptr;
    std::function<void()> m_closeAction;
    std::vector<std::string> m_calls;
    int m_frameUpdates = 0;
};

// A placeholder stands in until the window is built: closing it is the window's end, so what
// was to follow the real window follows it, once. For a real window (or none) onClose runs at
// once.
void whenPlaceholderClosed(kqBaseWnd* wnd, std::function<void()> onClose);

namespace kqWnd {
using PlaceholderCalls = std::initializer_list<const char*>;
// Asks a placeholder window what the real window will be asked (it logs each); a built window,
// or none, is asked nothing here.
void askPlaceholder(kqBaseWnd* wnd, PlaceholderCalls calls);
// Opens the row's window on the stack as its real opener will: asked `before` before it is
// shown, `after` once it is shown. The stack is held for the call.
kqBaseWnd* openPlaceholder(kqWndStack& stack, kqWndId id, PlaceholderCalls after, PlaceholderCalls before = {});
}  // namespace kqWnd
