#pragma once
// What a gift box may give, before the player opens it: every award of the box's award pools
// that the data marks for preview, heroes and hero fragments first, as a grid of award cells
// with counts, five a row. Opened from the bag detail's Preview button; made once and kept.
#include <utility>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class Scrollbar;
class kqTableViewHelper;
class kqTbItem;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
}  // namespace engine

class kqBagPreShowWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "gems_decompose_mat";
    static constexpr int kPerRow = 5;
    static constexpr float kPitch = 140, kRowWidth = 700, kRowHeight = 135, kBarLength = 390;

    static engine::RefPtr<kqBagPreShowWnd> create();
    const char* kindName() const override { return "kqBagPreShowWnd"; }

    bool init();
    // Rebuilds the list for a gift's contents (each entry's value names an award box).
    void refresh(const kqAwardList& contains);
    // The preview entries of the stored contents: the heroes and hero fragments, the others.
    std::pair<kqAwardGetList, kqAwardGetList> getPreItem() const;
    void onFrameUpdate(double dt) override;

    // --- for tests ---------------------------------------------------------------------------
    const std::vector<engine::RefPtr<kqTbItem>>& items() const { return m_items; }
    size_t rowCount() const { return m_shownRows; }
    engine::Label* title() const { return m_title; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    kqAwardList m_contains;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqTbItem>> m_items;
    size_t m_shownRows = 0;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<Scrollbar> m_scrollBar;
    engine::Node* m_layerFrag = nullptr;
    engine::Label* m_title = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
