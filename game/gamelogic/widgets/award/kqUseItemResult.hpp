#pragma once
// The toast that tells what using experience items or god-equipment stones gave: the item,
// how many were used and the total gained. It rises, fades and closes itself.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqUseItemResult : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqUseItemResult> create();
    const char* kindName() const override { return "kqUseItemResult"; }

    // `kind`: an E_EATITEM_TYPE member. The panel appears after `delay` seconds. Another
    // kind, or an item the item table does not know, shows nothing and hides the window.
    void refresh(int kind, int itemId, double count, double delay);

    engine::Node* layerPanel() const { return m_layerPanel; }
    engine::Label* lbLine1() const { return m_lbLine1; }
    engine::Label* lbLine2() const { return m_lbLine2; }
    const engine::Vec2& initPos() const { return m_initPos; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerPanel = nullptr;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbLine1 = nullptr;
    engine::Label* m_lbLine2 = nullptr;
    engine::Vec2 m_initPos;
};
