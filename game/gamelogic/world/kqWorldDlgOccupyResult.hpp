#pragma once
// The result toast of the map: a short rising message that tells how an occupation, a resource
// fight or a rob ended. One of six panels shows, picked by the result's kind and outcome: the
// gains of a won player resource or rob (up to three currencies from the award-get list the
// result answer filled), the output line of a node taken from its guards or an empty city, a
// lost node, a given-up rob point, or a lost rob. It holds 1.5 s, then rises and fades in 0.8 s.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
struct rvWorldNodeRecord;

class kqWorldDlgOccupyResult : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/world_occupy_Res.ccbi";
    enum Panel { ResSuccess, NodeSuccess, NodeFail, RobGiveUp, RobSuccess, RobFail, kPanels };
    static constexpr int kRows = 3;

    static engine::RefPtr<kqWorldDlgOccupyResult> create();
    const char* kindName() const override { return "kqWorldDlgOccupyResult"; }

    // type: an E_WORLD_NODE_TYPE; info: the answer, or none; record: the node, for node results.
    void refresh(int type, const nlohmann::ordered_json* info, const rvWorldNodeRecord* record);

    engine::Node* panel(Panel p) const { return m_panels[p]; }
    engine::Node* row(Panel p, int i) const;
    engine::Label* nodeLine() const { return m_nodeLine; }

private:
    bool init();
    void fillGains(Panel p);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layer = nullptr;
    engine::Vec2 m_start;
    std::array<engine::Node*, kPanels> m_panels{};
    engine::Label* m_nodeLine = nullptr;
};
