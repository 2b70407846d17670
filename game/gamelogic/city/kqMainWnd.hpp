#pragma once
// The city window (g_MainScene->mainWnd(), row kqWnd::Main): the city's own layer with its head panel, money
// bar, shortcuts, main menu, chat and online buttons and count-down, and the dark layer the
// city shows behind windows that ask for it. The main scene evaluates the darkening over its
// shown windows and tells this window the result.
//
// Built so far from the layout "main": the online-award layer. The server says when the next
// online award can be taken (g_GameData.OnlineAwardInfo: LeftTm seconds, negative when none
// is left; OnlineIndex, the online-award record that comes next). While the count-down runs a
// touch on the button previews that record's awards; at zero the button glows and a touch
// asks for the award, whose answer restarts the count-down (Event_OnlineAward_Ack).
#include <memory>

#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTimeLabel;
class kqWndTable;
namespace engine {
class Label;
class SkeletonAnimation;
}  // namespace engine

class kqMainWnd : public kqBaseWnd {
public:
    // Makes the window, runs initBase, then init; the city's window is part of the city's own
    // layer.
    static engine::RefPtr<kqMainWnd> create();
    // Out of line: the count-down and the glow are known only to the window's own file.
    kqMainWnd();
    ~kqMainWnd() override;
    const char* kindName() const override { return "kqMainWnd"; }

    // --- lifecycle ------------------------------------------------------------------------
    // Loads the layout "main" and takes its parts (a missing layout or part leaves that part
    // out, with the loader's log line), binds the online button, starts the count-down,
    // registers the window's events, and starts the city's red dots (kqCityNotices).
    void init();
    // Unregisters the window's events and stops the count-down.
    void doDestroy() override;
    // While shown: the glow follows the count-down (on exactly at zero).
    void onFrameUpdate(double dt) override;

    // --- the window stack ------------------------------------------------------------------
    // Shows the dark layer, shows or hides the head panel and the money bar by the flags, and
    // hides the city's own controls. The online layer keeps its own visibility.
    virtual void onDark(bool showHead, bool showRes);
    // Hides the dark layer and shows the city's controls again.
    virtual void onLight();

    // --- the online award ------------------------------------------------------------------
    // From OnlineAwardInfo: without LeftTm the layer hides and nothing else changes; else the
    // layer shows for LeftTm 0 or more and hides for a negative one, and the count-down starts
    // from LeftTm (the label shows minutes and seconds while it runs, nothing at zero).
    void startTime();
    // The online button: at zero asks for the award; while it counts (and LeftTm is above 0)
    // previews the awards of the next record, sending nothing.
    void onOnline();
    // Shows or hides the glow on the button; it is made on the first need and then kept.
    void setfxOnline(bool on);

    // --- parts -----------------------------------------------------------------------------
    engine::RefPtr<engine::Node> uiLayer;
    engine::Node* layOnline = nullptr;
    engine::ControlButton* btnOnline = nullptr;
    engine::Label* lbCountDown = nullptr;
    std::unique_ptr<kqTimeLabel> timeLabelHelper;
    engine::RefPtr<engine::SkeletonAnimation> fxOnline;

    static constexpr const char* kLayoutName = "main";
    static constexpr const char* kOnlineGlowSkeleton = "effect/spine/ui_anniukedianji/ui_anniukedianji.json";
    static constexpr const char* kOnlineGlowAtlas = "effect/spine/ui_anniukedianji/ui_anniukedianji.atlas";
};

namespace kqWnd {
// The city's row of the main scene's window table.
void registerCityWnds(kqWndTable& table);
}  // namespace kqWnd
