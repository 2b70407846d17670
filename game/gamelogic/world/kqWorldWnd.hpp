#pragma once
// The world map (the main scene's wndWorld): a map of 35 tiles in a scroll view that the
// player drags and zooms, the lord's main city on it, the areas under their fog (kqWorldAreaMgr)
// and the node markers (kqWorldNodeMgr), and over the map the money bar (whose close button is
// the way back to the city), the zoom buttons, the four counters, the open-area popup, a focus
// halo and the tutorial's finger. World battles come back to it when their result window
// closes; it hands them to the manager of their kind.
//
// Made once with world data held and kept while hidden, so the scroll and the zoom stay.
#include <functional>
#include <memory>
#include <optional>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"

namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class kqMoneyPanel;
class kqUIAnimation2;
class kqWorldAreaMgr;
class kqWorldDlgOpenAreaNode;
class kqWorldLogWnd;

class kqWorldWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world.ccbi";
    static constexpr float kMapWidth = 3584, kMapHeight = 2560;
    // The zoom works on the exact sums of its 0.1 steps.
    static constexpr double kStartScale = 0.8, kMinScale = 0.4, kMaxScale = 1.0;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqWorldWnd> create();
    const char* kindName() const override { return "kqWorldWnd"; }
    ~kqWorldWnd() override;

    // --- drawing ----------------------------------------------------------------------------------
    void refreshWorldMap();
    void refreshLblInfo();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;
    // Whether a world window covers the map.
    bool isWndVisible() const;
    void showAreaTitle(bool show);

    // --- moving and zooming -------------------------------------------------------------------------
    void setMapScale(double scale);
    void onAdd();
    void onDec();
    double curScale() const { return m_curScale; }
    // Scrolls to a top-down map point and marks it with the halo; the halo's place (bottom-up).
    engine::Vec2 gotoPosition(float x, float y, bool keepHalo = false);
    // Focuses a node's area (with the finger for a guide); nothing for an unknown node or area.
    std::optional<engine::Vec2> gotoFucosNode(int nodeId, bool guided = false);
    void hideFinger();
    void setTouchFunction(std::function<void()> f) { m_touchFunction = std::move(f); }

    // --- touches ------------------------------------------------------------------------------------
    // Whether the screen point is on the window's own controls; a point on the open map closes
    // the log drawer.
    bool isTouchOnUI(float x, float y);
    void onMainCityDown(engine::Vec2 at);
    void onMainCityMove(engine::Vec2 at);
    void showMaincityInfo();

    // --- battles coming back ----------------------------------------------------------------------
    void onBalanceOver();
    void onOccupyCitySuccess();

    kqWorldAreaMgr* areaMgr() const { return m_areaMgr.get(); }
    kqWorldNodeMgr* nodeMgr() const { return m_nodeMgr.get(); }
    kqWorldDlgOpenAreaNode* dlgOpenAreaInfo() const { return m_dlgOpenAreaInfo.get(); }
    kqWorldLogWnd* panelShortcut() const { return m_panelShortcut.get(); }
    engine::ScrollView* scrollView() const { return m_scroll; }
    engine::Node* mapContainer() const;
    engine::Node* tileLayer() const { return m_tileLayer; }
    engine::Node* lblInfo() const { return m_lblInfo; }
    engine::Label* maincityOccupyRes() const { return m_lblRes; }
    engine::Label* maincityOccupyCity() const { return m_lblCity; }
    engine::Label* maincityEventNum() const { return m_lblEvent; }
    engine::Label* maincityTaskNum() const { return m_lblTask; }
    engine::Label* mainCityLevel() const { return m_mainCityLevel; }
    engine::ControlButton* mainCityButton() const { return m_mainCity; }
    engine::ControlButton* zoomIn() const { return m_zoomIn; }
    engine::ControlButton* zoomOut() const { return m_zoomOut; }
    engine::Node* halo() const;
    engine::Node* fingerLayer() const { return m_fingerLayer; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }

private:
    bool init();
    void initUICtrl(engine::Node* root);
    void initMap();
    void initMainCity();
    void reset();
    void doShow();

    engine::RefPtr<engine::LayoutReader> m_reader;
    double m_curScale = kStartScale;
    std::function<void()> m_touchFunction;
    std::unique_ptr<kqWorldAreaMgr> m_areaMgr;
    std::unique_ptr<kqWorldNodeMgr> m_nodeMgr;
    std::unique_ptr<kqWorldDlgOpenAreaNode> m_dlgOpenAreaInfo;
    std::unique_ptr<kqWorldLogWnd> m_panelShortcut;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<kqUIAnimation2> m_uiEffect;
    engine::ScrollView* m_scroll = nullptr;
    engine::Node* m_tileLayer = nullptr;
    engine::Node* m_mainCityLayer = nullptr;
    engine::Node* m_nodeLayer = nullptr;
    engine::Node* m_areaLayer = nullptr;
    engine::Node* m_fingerLayer = nullptr;
    engine::Node* m_lblInfo = nullptr;
    engine::Label* m_lblRes = nullptr;
    engine::Label* m_lblCity = nullptr;
    engine::Label* m_lblEvent = nullptr;
    engine::Label* m_lblTask = nullptr;
    engine::ControlButton* m_mainCity = nullptr;
    engine::Node* m_mainCityHead = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_headIcon = nullptr;
    engine::Label* m_mainCityLevel = nullptr;
    engine::ControlButton* m_zoomIn = nullptr;
    engine::ControlButton* m_zoomOut = nullptr;
    kqWorldTapTest m_tap;
};
