#pragma once
// The open-area popup: it stands on the map beside a locked area that can be opened, shows the
// food it costs (white while the player has it, red while he falls short) and sends the request
// that opens the area when the food is there. The science and level rules are the area's; the
// popup tests only the food, and the server decides.
#include "engine/Geometry.hpp"

namespace engine {
class ControlButton;
class Label;
class Node;
}  // namespace engine
struct rvWorldAreaRecord;
class kqWorldArea;

class kqWorldDlgOpenAreaNode {
public:
    // Its pop-in time.
    static constexpr float kInfoActionTime = 0.2f;

    // Over the popup's layer of the map's layout; hidden at once.
    explicit kqWorldDlgOpenAreaNode(engine::Node* layer);

    void show(kqWorldArea& area, const rvWorldAreaRecord& record);
    void hide();
    void refreshCost(const rvWorldAreaRecord& record);
    void onOpenArea();
    // False while hidden; true on the popup; a point beside it hides it.
    bool isTouchOnUI(float x, float y);

    bool isShow() const { return m_isShow; }
    kqWorldArea* area() const { return m_area; }
    engine::Node* layer() const { return m_layer; }
    engine::Label* costLabel() const { return m_cost; }
    engine::ControlButton* openButton() const { return m_open; }

private:
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_open = nullptr;
    engine::Label* m_cost = nullptr;
    bool m_isShow = false;
    kqWorldArea* m_area = nullptr;
    const rvWorldAreaRecord* m_costInfo = nullptr;
};
