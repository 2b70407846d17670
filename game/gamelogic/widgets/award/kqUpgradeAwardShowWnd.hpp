#pragma once
// The upgrade-award toast, the twin of the rewards-received toast: a line of text and up to
// three award cells, closing itself 1.2 s after each refresh.
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class Label;
}

class kqUpgradeAwardShowWnd : public kqBaseWnd {
public:
    static constexpr int kCellCount = 3;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqUpgradeAwardShowWnd> create();
    const char* kindName() const override { return "kqUpgradeAwardShowWnd"; }

    // Sets the description, fills the cells (no tips), plays the upgrade sound and restarts
    // the timeline; an empty list hides the toast at once.
    void refresh(const kqAwardGetList& list, const std::string& text);

    engine::Label* lbDesc() const { return m_lbDesc; }
    const std::vector<kqForceAwardItem*>& cells() const { return m_cells; }
    float rowCentre() const { return m_rowCentre; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_spriteBg = nullptr;
    engine::Label* m_lbDesc = nullptr;
    std::vector<kqForceAwardItem*> m_cells;
    engine::Vec2 m_initPos;
    float m_rowCentre = 0;
};
