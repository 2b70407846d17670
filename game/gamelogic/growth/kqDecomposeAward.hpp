#pragma once
// The decomposition preview: what a decomposition returns, in up to three award cells centred
// on the row, with the line of its kind (equipment or hero fragments); the decomposition runs
// only when the player confirms. The close button hides it without running anything.
//
// Layout decomposebox: the panel (tag 1) with the title (2), the line desc (3), the sure button
// (4), the close button (31) and the row of the three cells' placeholders (5: tags 0, 1, 2).
#include <functional>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqDecomposeAward : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "decomposebox";
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagDesc = 3, kTagSure = 4, kTagCells = 5, kTagClose = 31;
    static constexpr int kCells = 3;
    static constexpr float kCellWidth = 140, kCellHeight = 110, kCellScale = 0.8f, kNameFontSize = 24,
                           kNameBoxWidth = 180, kNameBoxHeight = 60;

    static engine::RefPtr<kqDecomposeAward> create();
    const char* kindName() const override { return "kqDecomposeAward"; }

    // Keeps the callback; without a list nothing else changes. The first three entries fill the
    // cells, centred; the line is the kind's (E_DecomposeType).
    void refresh(const std::vector<kqAwardGetEntry>* awards, std::function<void()> onConfirm, int kind);
    // Runs the held callback once, drops it and hides; nothing without one.
    void OnConfirm();

    const std::vector<kqForceAwardItem*>& cells() const { return m_awardItems; }
    float centerPos() const { return m_centerPos; }
    engine::Label* descLabel() const { return m_desc; }
    engine::ControlButton* sureButton() const { return m_btnSure; }
    engine::ControlButton* closeButton() const { return m_btnClose; }
    bool holdsCallback() const { return static_cast<bool>(m_confirm); }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::function<void()> m_confirm;
    std::vector<kqForceAwardItem*> m_awardItems;
    float m_centerPos = 0;
    engine::Label* m_desc = nullptr;
    engine::ControlButton* m_btnSure = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
