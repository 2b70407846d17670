#pragma once
// The city window (g_MainScene->mainWnd(), row kqWnd::Main): the head-up display of the city.
// From the layout "main" it carries, bottom to top, the city map view (kqMainWnd_Scene), the
// head panel (kqMainWnd_Info), the shortcut bar, the main menu, the online-award button with
// its count-down, then the money bar (food, gold, stamina, diamonds) and the chat button. One
// frame update fans out to them; a few game events recompute the red-dot flags. The main scene
// evaluates the darkening over its shown windows and tells this window the result.
//
// The server says when the next online award can be taken (g_GameData.OnlineAwardInfo:
// LeftTm seconds, negative when none is left; OnlineIndex, the online-award record that comes
// next). While the count-down runs a touch on the button previews that record's awards; at
// zero the button glows and a touch asks for the award, whose answer restarts the count-down
// (Event_OnlineAward_Ack).
#include <memory>

#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMainMenu;
class kqMainWnd_Info;
class kqMainWnd_Scene;
class kqMainWnd_Shortcut;
class kqMoneyPanel;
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
    // out, with a log line), builds the map view, the head panel, the shortcut bar, the menu
    // (unfolded), the money bar and the chat button, binds the online button, registers the
    // window's events, starts the count-down and the city's red dots and notice poll
    // (kqCityNotices).
    void init();
    // Frees the money bar, the head panel and the map view, unregisters the window's events and
    // stops the count-down.
    void doDestroy() override;
    // The menu's, the map's and the shortcut bar's frames, the chat dot, then the online glow
    // (on exactly at zero).
    void onFrameUpdate(double dt) override;
    // The city is the screen itself: Escape over it alone asks to leave the game.
    BackKey onBackKey() override { return BackKey::Passed; }
    // The point lies on a visible menu item, the head button, a visible shortcut button, a
    // money item, the chat button or the online button.
    bool isTouchOnUI(float x, float y) const;
    // The menu's hide, which leaves it folded or unfolded.
    void hideMainMenu();
    // Event_BuildingLevelUp and Event_Update_Hero: the equipment and science flags anew.
    void onBuildingLevelup();
    // Event_Update_Bag: the gift-bag flag anew.
    void onRefreshBagEquip();

    // --- the window stack ------------------------------------------------------------------
    // Shows the dark layer, shows or hides the head panel and the money bar by the flags, and
    // hides the shortcut bar, the menu, the chat button and the online button and count-down.
    // The online layer keeps its own visibility; the map keeps turning.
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

    engine::Node* headLayer() const { return m_headLayer; }
    engine::Node* shortcutLayer() const { return m_shortcutLayer; }
    engine::Node* darkLayer() const { return m_darkLayer; }
    engine::Node* popupMenuDummyMain() const { return m_popupMenuDummyMain; }
    const engine::RefPtr<kqMainWnd_Scene>& mainScene() const { return m_mainScene; }
    const engine::RefPtr<kqMainWnd_Info>& mainInfo() const { return m_mainInfo; }
    const engine::RefPtr<kqMainWnd_Shortcut>& mainShortcut() const { return m_mainShortcut; }
    const engine::RefPtr<kqMainMenu>& mainMenu() const { return m_mainMenu; }
    const engine::RefPtr<kqMoneyPanel>& moneyPanel() const { return m_moneyPanel; }
    engine::Node* layOnline() const { return m_layOnline; }
    engine::ControlButton* btnOnline() const { return m_btnOnline; }
    engine::Label* lbCountDown() const { return m_lbCountDown; }
    const std::unique_ptr<kqTimeLabel>& timeLabelHelper() const { return m_timeLabelHelper; }
    const engine::RefPtr<engine::SkeletonAnimation>& fxOnline() const { return m_fxOnline; }

    static constexpr const char* kLayoutName = "main";

protected:
    // --- parts -----------------------------------------------------------------------------
    engine::RefPtr<engine::Node> m_uiLayer;
    engine::Node* m_mapLayer = nullptr;
    engine::Node* m_headLayer = nullptr;
    engine::Node* m_shortcutLayer = nullptr;
    engine::Node* m_darkLayer = nullptr;
    engine::Node* m_popupMenuDummyMain = nullptr;
    engine::Node* m_mainMenyBg_1 = nullptr;
    engine::Node* m_mainMenyBg_2 = nullptr;
    engine::RefPtr<kqMainWnd_Scene> m_mainScene;
    engine::RefPtr<kqMainWnd_Info> m_mainInfo;
    engine::RefPtr<kqMainWnd_Shortcut> m_mainShortcut;
    engine::RefPtr<kqMainMenu> m_mainMenu;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Node* m_layOnline = nullptr;
    engine::ControlButton* m_btnOnline = nullptr;
    engine::Label* m_lbCountDown = nullptr;
    std::unique_ptr<kqTimeLabel> m_timeLabelHelper;
    engine::RefPtr<engine::SkeletonAnimation> m_fxOnline;
};

namespace kqWnd {
// The city's row of the main scene's window table.
void registerCityWnds(kqWndTable& table);
// Registers what opens the city's screens that the model asks for (kqScreens), at start-up.
void registerCityScreens();
}  // namespace kqWnd
