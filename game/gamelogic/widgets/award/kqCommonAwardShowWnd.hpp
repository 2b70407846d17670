#pragma once
// The rewards-received toast: up to five award cells over a band, with the critical multiple
// when the gain was multiplied. It shows over everything, takes no input, and closes itself
// 1.2 s after each refresh. Made once by its opener in the main scene and reused.
#include <optional>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class LabelAtlas;
}

class kqCommonAwardShowWnd : public kqBaseWnd {
public:
    static constexpr int kCellCount = 5;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqCommonAwardShowWnd> create();
    const char* kindName() const override { return "kqCommonAwardShowWnd"; }

    // Fills the cells (no tips), shows the multiple above 1, plays the award sound and
    // restarts the timeline. Callers show the toast (show) before or after; an empty list
    // hides it at once.
    void refresh(const kqAwardGetList& list, std::optional<double> critRate = std::nullopt);

    engine::Node* layerContent() const { return m_layerContent; }
    engine::Node* spriteBg() const { return m_spriteBg; }
    engine::Node* nodeCrit() const { return m_nodeCrit; }
    engine::LabelAtlas* lbCrit() const { return m_lbCrit; }
    const std::vector<kqForceAwardItem*>& cells() const { return m_cells; }
    const engine::Vec2& initPos() const { return m_initPos; }
    float rowCentre() const { return m_rowCentre; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_spriteBg = nullptr;
    engine::Node* m_nodeCrit = nullptr;
    engine::LabelAtlas* m_lbCrit = nullptr;
    std::vector<kqForceAwardItem*> m_cells;
    engine::Vec2 m_initPos;
    float m_rowCentre = 0;
};
