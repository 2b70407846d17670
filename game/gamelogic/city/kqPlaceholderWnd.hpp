#pragma once
// Stands in for a window whose feature is not built yet: the main scene opens it exactly as it
// will open the real window (created once, kept, made modal, shown, then called), and the
// window only logs what it is asked to do. It takes the city-darkening and main-layer
// settings the real window of its class will take, so the window stack behaves as it will.
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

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
    void onFrameUpdate(double dt) override { ++frameUpdates; }
    // The titled panel: the class name and a close button.
    void buildPanel();

    std::string className;
    // The panel's close button (hides the window).
    engine::ControlButton* closeButton = nullptr;
    // The methods called, in order.
    std::vector<std::string> calls;
    int frameUpdates = 0;
};
