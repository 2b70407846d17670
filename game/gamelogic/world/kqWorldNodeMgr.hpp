#pragma once
// The node markers of the world map and their manager on the map's node layer: one marker for
// every row of config/world_node whose area is open, in the state the last world map gives its
// node (own, an NPC's or another player's resource; own, empty or another player's city), and
// the task posts and the event post. A tap opens the window of the marker's state or sends the
// request that fetches it; the answers about occupation, harvest and a change of holder redraw
// single markers.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace engine
struct rvWorldNodeRecord;
class kqUIAnimation2;
class kqWorldNodeMgr;
class kqWorldWnd;

// The states of a resource or city marker (and E_ROB, which names a rob fight's result).
namespace E_WORLD_NODE_STATE {
inline constexpr int kNone = -1;
}

// Tap versus drag on a marker's button: a touch that moved more than this squared distance is
// no tap (unless a guide runs).
inline constexpr float kWorldNodeTapDistance2 = 20;

// The tap test of the map's buttons (the markers and the main city): a touch that moved more than
// kWorldNodeTapDistance2 from where it went down is a drag.
struct kqWorldTapTest {
    bool touchDown = false;
    engine::Vec2 lastDownTouch, lastMoveTouch;
    void down(engine::Vec2 at) {
        lastDownTouch = lastMoveTouch = at;
        touchDown = true;
    }
    void moved(engine::Vec2 at) {
        lastMoveTouch = at;
        const float dx = at.x - lastDownTouch.x, dy = at.y - lastDownTouch.y;
        if (dx * dx + dy * dy > kWorldNodeTapDistance2) touchDown = false;
    }
};

// What the three markers made by the manager share: their record, their view and the tap test.
class kqWorldNodeMarker {
public:
    kqWorldNodeMarker(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record);
    virtual ~kqWorldNodeMarker() = default;

    virtual void onFrameUpdate() {}
    virtual void reset() = 0;
    virtual void refresh(const nlohmann::ordered_json* info, int state) = 0;
    // The tap; what it opened (the task list says so).
    virtual bool showInfo() = 0;

    void onTouchDown(engine::Vec2 at);
    void onTouchMove(engine::Vec2 at);
    // A release inside the button: a tap unless the touch moved (a running guide takes any).
    bool isTap() const;

    const rvWorldNodeRecord& record() const { return m_record; }
    int nodeId() const;
    bool areaOpen() const;
    engine::Node* layer() const { return m_layer.get(); }
    engine::ControlButton* button() const { return m_button; }
    engine::Label* nameLabel() const { return m_name; }

protected:
    void bindButton();

    engine::RefPtr<engine::Node> m_layer;
    kqWorldNodeMgr& m_mgr;
    const rvWorldNodeRecord& m_record;
    engine::ControlButton* m_button = nullptr;
    engine::Label* m_name = nullptr;
    kqWorldTapTest m_tap;
};

// A resource node or a city.
class kqWorldNodeRes : public kqWorldNodeMarker {
public:
    kqWorldNodeRes(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record);
    void reset() override;
    void refresh(const nlohmann::ordered_json* info, int state) override;
    bool showInfo() override;
    void settagNotify(bool visible);
    void playEffect();
    // Shows the occupy result toast of the marker's last fight or occupation.
    void onOccupyResult(int state);

    int state() const { return m_type; }
    const nlohmann::ordered_json& info() const { return m_info; }
    engine::Sprite* namePlate() const { return m_plate; }
    engine::Node* notifyMark() const { return m_notify; }
    engine::Sprite* harvestPop() const { return m_harvestPop; }
    engine::Node* npcPop() const { return m_npcPop; }
    engine::Node* holderPop() const { return m_holderPop; }
    engine::Label* holderLevel() const { return m_holderLevel; }
    engine::Node* effectLayer() const { return m_effectLayer; }

    // The plate and pop pictures of a yield (EAwardType): diamond, gold, else food.
    static std::string platePicture(int nodeSubType);
    static std::string popPicture(int nodeSubType);

private:
    int m_type = E_WORLD_NODE_STATE::kNone;
    nlohmann::ordered_json m_info;
    engine::Sprite* m_plate = nullptr;
    engine::Node* m_notify = nullptr;
    engine::Sprite* m_harvestPop = nullptr;
    engine::Node* m_npcPop = nullptr;
    engine::Node* m_holderPop = nullptr;
    engine::Label* m_holderLevel = nullptr;
    engine::Node* m_effectLayer = nullptr;
    engine::RefPtr<kqUIAnimation2> m_effect;
};

// A task post: its red mark while one of its tasks is finished.
class kqWorldNodeTask : public kqWorldNodeMarker {
public:
    kqWorldNodeTask(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record);
    void onFrameUpdate() override;
    void reset() override;
    void refresh(const nlohmann::ordered_json* info, int state) override;
    bool showInfo() override;
    engine::Node* notifyMark() const { return m_notify; }

private:
    engine::Node* m_notify = nullptr;
};

// The event post: shown from OPEN_BGZ_LEVEL on, with the looks of the event on it.
class kqWorldNodeEvent : public kqWorldNodeMarker {
public:
    kqWorldNodeEvent(engine::Node* layer, kqWorldNodeMgr& mgr, const rvWorldNodeRecord& record);
    void reset() override;
    void refresh(const nlohmann::ordered_json* info, int state) override;
    bool showInfo() override;
    void refreshOpenState();
    void refreshShow();

private:
    bool m_isOpen = false;
};

class kqWorldNodeMgr {
public:
    kqWorldNodeMgr(kqWorldWnd& wnd, engine::Node* layer);
    ~kqWorldNodeMgr();
    kqWorldNodeMgr(const kqWorldNodeMgr&) = delete;
    kqWorldNodeMgr& operator=(const kqWorldNodeMgr&) = delete;

    // Unregisters the events and takes the node layer off the map.
    void free();
    void addNewOpenNode();
    void onFrameUpdate();
    void resetNodes();
    void refreshNodes();
    void setnodeNotifyVisible(int nodeId, bool visible);
    kqWorldNodeMarker* getNodeInfo(int nodeId) const;
    void showNode(bool visible);
    bool isCanOccupy(int nodeId) const;

    // --- the answers ------------------------------------------------------------------------------
    void refreshPlayerResNode();
    void refreshPlayerCityNode();
    void gainResourceAck();
    void onOccupyEmptyCity();
    void onOccupyPlayerResNode();
    void finishOccupyNpcResNode();
    void onOccupyPlayerCityNode();

    kqWorldWnd& wnd() const { return m_wnd; }
    engine::Node* layer() const { return m_layer; }
    size_t markerCount() const { return m_nodes.size(); }

private:
    kqWorldNodeRes* resMarker(long long nodeId) const;
    // After a resource battle: the toast, and a won node turned into an own resource.
    void afterResourceFight(int answerKind, int state);

    kqWorldWnd& m_wnd;
    engine::Node* m_layer = nullptr;
    std::map<int, std::unique_ptr<kqWorldNodeMarker>> m_nodes;
    engine::RefPtr<engine::Ref> m_listener;
};
