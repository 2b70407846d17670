#pragma once
// A tab of the welfare window's strip: the tab picture of its kind on a button that lets a
// drag through to the strip, and the highlight shown on the current tab.
#include <array>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
}  // namespace engine

class kqActivityBtn : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activeBtn";
    // In the layout: the content (1); in it the button (1) and the highlight (2).
    static constexpr int kTagContent = 1, kTagButton = 1, kTagSel = 2;
    // Strip position (from 1) to tab kind (EActivityType).
    static constexpr std::array<int, 9> menuTg{1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The strip position of a kind; 1 for a kind not in the strip.
    static int getTag(int kind);
    // The tab picture of a kind ("image/activity/tab_….png"); "" for none.
    static const char* tabPicture(int kind);

    // Over a fresh copy of the layout, for the tab at a strip position; null without one.
    static engine::RefPtr<kqActivityBtn> create(engine::Node* layoutNode, int position);
    const char* kindName() const override { return "kqActivityBtn"; }

    int kind() const { return m_kind; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Node* spriteSel() const { return m_spriteSel; }

private:
    int m_kind = 0;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_spriteSel = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
};
