/*
 * Builds a small award popup from its layout and copies up to three award entries into its cells.
 * init collects the cells once and refresh reuses them for each new list.
 */
#include "game/gamelogic/widgets/award/kqShowAwardWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"

namespace {
constexpr const char* kShowAwardLayoutName = "showaward";
// The content node and the title share the number 1 but have different parents: the title is
// sought under the content node, not under the root.
constexpr int kShowAwardTouchTag = 0, kShowAwardContentTag = 1, kShowAwardTitleTag = 1, kRowTag = 2;
}  // namespace

engine::RefPtr<kqShowAwardWnd> kqShowAwardWnd::create() {
    auto wnd = engine::make<kqShowAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqShowAwardWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kShowAwardLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_nodeContent = layout.root->getChildByTag(kShowAwardContentTag);
    if (!m_nodeContent) return false;
    m_lbTitle = dynamic_cast<engine::Label*>(m_nodeContent->getChildByTag(kShowAwardTitleTag));
    if (m_lbTitle) ui::setTTFStroke(m_lbTitle);
    m_nodeCells = m_nodeContent->getChildByTag(kRowTag);
    if (!kqBalanceItem::placeOnPlaceholders(m_nodeCells, kCellCount, false, m_cells)) return false;
    bindTouchTest(dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kShowAwardTouchTag)), m_nodeContent,
                  nullptr);
    addChild(layout.root.get());
    return true;
}

void kqShowAwardWnd::refresh(const kqAwardGetList& list) {
    // All cells are hidden first, so one that gets no entry this time does not keep its old award
    // on screen.
    for (kqBalanceItem* cell : m_cells) cell->setVisible(false);
    // Both bounds are needed: five entries fill three cells, and two entries leave the third
    // hidden. The cells keep their places, so a short list is not centred.
    for (size_t k = 0; k < list.size() && k < m_cells.size(); ++k) {
        const kqAwardGetEntry& e = list[k];
        m_cells[k]->refresh(e.awardType, static_cast<int>(e.awardId), static_cast<double>(e.awardNum));
        m_cells[k]->setVisible(true);
    }
}
