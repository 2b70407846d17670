#pragma once
// The areas of the world map (one per row of config/world_area) and the manager that owns them
// on the map's area layer. An area starts locked under its fog with what opens it written on
// the map (the food it costs, or the lord or scouting level it still lacks); the player opens it
// through the map's open-area popup. An area without nodes holds an award box while the world
// data lists one for it, and any area may hold a rob point that the server placed there.
//
// Drawn in creation order on the area layer: every area's award box then its fog, then every
// label group, then the rob points, so labels and rob points lie above all fog.
#include <map>
#include <memory>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "game/gamelogic/world/kqWorldNodeRob.hpp"

namespace engine {
class ControlButton;
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine
struct rvWorldAreaRecord;
class kqWorldAreaMgr;
class kqWorldWnd;

class kqWorldArea {
public:
    // The scouting science (its ScienceId among the learnt sciences).
    static constexpr int kScoutingScience = 3006;

    kqWorldArea(kqWorldAreaMgr& mgr, const rvWorldAreaRecord& record) : m_mgr(mgr), m_record(record) {}

    // --- building the views ---------------------------------------------------------------------
    void initFog();
    void initTitle();
    void initRandResInfo();

    // --- the unlock display --------------------------------------------------------------------
    // Title, cost icon and cost hidden; the fog white again.
    void reset();
    // Shown: the unlock display worked out again; hidden: reset. The rob point follows.
    void showTitle(bool show);
    void refreshAllState();
    void refreshState();
    // The popup opens on the area when it can be opened now (the science, the lord's level).
    bool onSelect();
    bool canOpen() const;

    // --- award box and rob point ------------------------------------------------------------------
    void showAwardBox();
    void hideAwardBox();
    void btnOpenBox();
    void recieveAwardBox();
    void removeRobNode();
    void setHightlight(bool on);
    void onFrameUpdate() {}

    const rvWorldAreaRecord& record() const { return m_record; }
    int areaId() const;
    engine::Sprite* fog() const { return m_fog.get(); }
    engine::Label* title() const { return m_title.get(); }
    engine::Sprite* costIcon() const { return m_costIcon.get(); }
    engine::Label* costValue() const { return m_costValue.get(); }
    engine::ControlButton* selectButton() const { return m_button.get(); }
    engine::Node* awardBoxRoot() const { return m_awardBoxRoot.get(); }
    engine::ControlButton* awardBox() const { return m_box.get(); }
    engine::Sprite* awardGlow() const { return m_effect.get(); }
    kqWorldNodeRob* robNode() const { return m_robNode.get(); }
    // Where the open-area popup stands: the area's centre plus its title offset (map frame).
    engine::Vec2 popupAnchor() const;

private:
    engine::Vec2 mapPos() const;

    kqWorldAreaMgr& m_mgr;
    const rvWorldAreaRecord& m_record;
    engine::RefPtr<kqWorldNodeRob> m_robNode;
    engine::RefPtr<engine::Node> m_awardBoxRoot;
    engine::RefPtr<engine::Sprite> m_effect;
    engine::RefPtr<engine::ControlButton> m_box;
    engine::RefPtr<engine::Sprite> m_fog;
    engine::RefPtr<engine::Node> m_titleRoot;
    engine::RefPtr<engine::Label> m_title;
    engine::RefPtr<engine::Sprite> m_costIcon;
    engine::RefPtr<engine::Label> m_costValue;
    engine::RefPtr<engine::ControlButton> m_button;
};

class kqWorldAreaMgr {
public:
    // The tap tolerance of the area layer, on either axis.
    static constexpr float kTapTolerance = 20;

    kqWorldAreaMgr(kqWorldWnd& wnd, engine::Layer* layer);
    ~kqWorldAreaMgr();
    kqWorldAreaMgr(const kqWorldAreaMgr&) = delete;
    kqWorldAreaMgr& operator=(const kqWorldAreaMgr&) = delete;

    // Unregisters the manager's events.
    void free();
    void onFrameUpdate() {}
    void resetAreas();
    void refreshAreas() { onRefreshAreaState(); }
    void showTitle(bool show);
    kqWorldArea* getAreaInfo(int areaId) const;
    // After a rob battle's result window closed: the rob point goes unless the battle was lost,
    // and the result toast shows.
    void onFinishFightRanRob();
    void onRefreshAreaState();
    void onGetAreaAwardAck();
    void onRefreshRobArea();

    bool onTouchBegan(engine::Vec2 at);
    void onTouchEnded(engine::Vec2 at);

    engine::Layer* layer() const { return m_layer; }
    kqWorldWnd& wnd() const { return m_wnd; }

private:
    kqWorldWnd& m_wnd;
    engine::Layer* m_layer = nullptr;
    std::map<int, std::unique_ptr<kqWorldArea>> m_areas;
    engine::Vec2 m_beganTouchPos;
    // Owner of the manager's event observers.
    engine::RefPtr<engine::Ref> m_listener;
};

// Kept with their family though no window makes them: a fog layer that lights the fog under a
// tap, and an event manager that does nothing yet.
class kqWorldFogMgr {
public:
    explicit kqWorldFogMgr(engine::Layer* layer);
    void free() {}
    void onFrameUpdate() {}
    void refreshFogs() {}

private:
    engine::Layer* m_layer = nullptr;
};

class kqWorldEventMgr {
public:
    void init() {}
    void onFrameUpdate() {}
    void resetEvents() {}
    void refreshEvents() {}
};
