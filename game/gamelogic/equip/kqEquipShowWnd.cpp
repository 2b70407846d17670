/*
 * Builds a tabbed window of item cells and opens a tip for the cell tapped. The window makes one
 * list per tab up front, but a list creates its rows and cells in its first refresh(), which
 * doSelectTab() calls for the current tab. Each cell keeps a pointer to a record of the item table
 * and passes it, with the touch point, to the tip's opener. All lists steer one scroll bar node,
 * so onFrameUpdate() lets just the current tab's list update it.
 */
#include "game/gamelogic/equip/kqEquipShowWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/equip/kqEquipLook.hpp"
#include "game/gamelogic/equip/kqEquipShowTip.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;

std::string equipShowFrame(int quality) {
    static const char* const kFrames[] = {"frame_01_white.png", "frame_02_green.png", "frame_03_blue.png",
                                          "frame_04_purple.png", "frame_05_orang.png", "frame_06_red.png"};
    // Qualities start at 1 and the array at 0: quality 1 reads entry 0 and quality 6 reads entry
    // 5. Callers take the empty result as a sign to leave their texture alone.
    if (quality < 1 || quality > 6) return "";
    return std::string("image/frame/") + kFrames[quality - 1];
}

// ---- cell ----------------------------------------------------------------------------------

engine::RefPtr<kqEquipShowItem> kqEquipShowItem::create(engine::Node* layoutNode, int equipType, kqEquipShowList* list) {
    (void)list;
    auto cell = engine::make<kqEquipShowItem>();
    cell->m_equipType = equipType;
    // Without a layout copy the cell is still returned, empty and with null parts, so the list's
    // positions stay in step with its pieces.
    if (!layoutNode) return cell;
    cell->addChild(layoutNode);
    cell->setContentSize(layoutNode->getContentSize());
    cell->m_frame = child<engine::Sprite>(layoutNode, kTagFrame);
    cell->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    cell->m_lbName = child<engine::Label>(layoutNode, kTagName);
    if (cell->m_lbName) {
        cell->m_lbName->setDimensions(kNameWidth, kNameHeight);
        cell->m_lbName->setFontSize(kNameSize);
        cell->m_lbName->setPositionY(kNameY);
    }
    cell->m_btn = child<engine::ControlButton>(layoutNode, kTagButton);
    kqEquipLook::tapsTo(cell->m_btn, cell.get(), &kqEquipShowItem::onTouch);
    return cell;
}

void kqEquipShowItem::refresh(const rvItemRecord* record) {
    m_record = record;
    // The same cell can be emptied and filled again: null hides it and makes onTouch() do nothing,
    // a record brings it back.
    setVisible(record != nullptr);
    if (!record) return;
    const std::string frame = equipShowFrame(kqEquipLook::quality(*record));
    if (m_frame && !frame.empty()) m_frame->setTexture(frame);
    kqEquipLook::icon(m_icon, *record, MASK_NOMRML_TEX);
    setShown(m_lbName, true);
    kqEquipLook::name(m_lbName, *record);
}

void kqEquipShowItem::onTouch() {
    if (!m_record) return;
    const rvItemRecord* record = m_record;
    const engine::Vec2 point = m_btn ? m_btn->getTouchLocation() : engine::Vec2{};
    // The captures are references to locals, so the callback has to run before onTouch() returns.
    onWndStack([&](kqWndStack& stack) { kqWnd::showEquipShowTip(stack, record, point); });
}

// ---- list ----------------------------------------------------------------------------------

kqEquipShowList::kqEquipShowList(engine::Node* tabLayer, int equipType, engine::Node* scrollBarNode,
                                 engine::ControlButton* tabButton)
    : m_layer(tabLayer), m_equipType(equipType), m_scrollNode(scrollBarNode), m_touchPriority(tabButton) {}

void kqEquipShowList::refresh() {
    // Despite its name the flag is true once the list has been built; from then on no cell is made
    // again.
    if (m_firstRefresh) {
        if (m_helper) m_helper->refreshTabelView();
        return;
    }
    // Leaves the flag unset, so a later selection tries the build again.
    if (!m_layer) return;
    m_helper = kqTableViewHelper::create();
    m_tableView = kqEquipLook::verticalListOver(m_layer, *m_helper, this);
    if (const auto* items = kqTables::find<kqItemTable>()) m_equipList = items->getAllShowEquipList(m_equipType);
    m_equipCount = m_equipList.size();
    // Division rounded up: 13 pieces give (13 + 5) / 6 = 3 rows, 12 give 17 / 6 = 2, and none give
    // 0.
    const size_t rows = (m_equipCount + kPerRow - 1) / kPerRow;
    // One loading of the cell layout, copied for every cell.
    auto factory = kqTableViewHelper::create();
    // An empty tab skips the load and so logs nothing. After a failed load no cells exist, yet the
    // view and the scroll bar are still set up below.
    if (rows > 0 && !factory->loadLayoutFile("tb_equip_forge_gem")) {
        engine::logLine("kqEquipShowList: no cell layout tb_equip_forge_gem");
    } else {
        for (size_t r = 0; r < rows; ++r) {
            engine::RefPtr<engine::Node> line = m_helper->addListItem();
            if (!line) line = engine::make<engine::Node>();
            line->setContentSize({kRowWidth, EquipCard_HeightSel});
            for (int i = 0; i < kPerRow; ++i) {
                auto cell = kqEquipShowItem::create(factory->readLayoutNode().get(), m_equipType, this);
                // Columns start at x 20, 145, 270, 395, 520 and 645, inside a row 750 wide.
                cell->setPosition({kFirstX + static_cast<float>(i) * EquipCard_WidthSel, kCellY});
                // Hidden until a record arrives: with 13 pieces there are 18 cells, and the last
                // five stay hidden.
                cell->setVisible(false);
                line->addChild(cell.get());
                m_items.push_back(cell);
            }
            m_helper->addCell(line.get());
            m_lines.push_back(line);
        }
    }
    // Cells were stored row by row, so piece i lands in row i / 6 and column i % 6; piece 7 is the
    // second cell of the second row. Both bounds are needed, since there may be more cells than
    // pieces, or no cells at all.
    for (size_t i = 0; i < m_items.size() && i < m_equipList.size(); ++i) m_items[i]->refresh(m_equipList[i]);
    // Comes after the rows are added and before the scroll bar is sized, so that both work from
    // the full list.
    m_helper->refreshTabelView();
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kBarLength, nullptr);
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // The list takes the touch priority of its own tab button.
    if (m_touchPriority) m_helper->setTouchPriority(m_touchPriority->getTouchPriority());
    m_firstRefresh = true;
}

void kqEquipShowList::frame() {
    // There is no bar until the list has been built.
    if (m_scrollBar) m_scrollBar->update();
}

// ---- window --------------------------------------------------------------------------------

engine::RefPtr<kqEquipShowWnd> kqEquipShowWnd::create() {
    auto wnd = engine::make<kqEquipShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqEquipShowWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_scrollNode = root->getChildByTag(kTagScrollBar);
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = 1; tab <= kTabs; ++tab) {
        // A missing button or layer is pushed as null too, which keeps index tab - 1 valid in both
        // vectors. Tab 1 uses tags 11 and 21, tab 6 uses 16 and 26.
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        layers.push_back(root->getChildByTag(kTagTabLayer + tab - 1));
        // The tab ids are the slots' equipment types.
        m_module[tab - 1] = engine::make<kqEquipShowList>(layers.back(), tab, m_scrollNode, buttons.back());
    }
    initTab(buttons, layers);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    onClick(m_btnClose, [this] {
        // The callback holds a bare this, so the local reference keeps the window alive through
        // hide().
        engine::RefPtr<kqEquipShowWnd> hold(this);
        hide();
    });
    useBackground(false, false);
    // Showing the window selects the weapon tab, whichever tab was current before.
    setShowCallback([this] { selectTab(EEquipBagTab::Weapon); });
    return true;
}

void kqEquipShowWnd::doSelectTab() {
    // list() gives null for a tab outside 1 to 6, and nothing is refreshed then.
    if (auto* l = list(m_currTab)) l->refresh();
}

void kqEquipShowWnd::onFrameUpdate(double dt) {
    (void)dt;
    if (auto* l = list(m_currTab)) l->frame();
}
