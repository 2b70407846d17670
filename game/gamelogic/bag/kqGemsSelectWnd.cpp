/*
 * Lets the player choose a gem for one equipment hole from a grid per gem shape. The window owns a
 * single pick record, and the grids and their cards hold a pointer to it, so setSelectdList only
 * has to fill that record and rebuild the grid of the hole's shape. Switching tabs rebuilds the
 * chosen grid from the bag again, so a grid is as fresh as its last switch or opening. The close
 * button and the cards' picked callback both end in hide, while the per-frame update reaches only
 * the current tab's scroll bar.
 */
#include "game/gamelogic/bag/kqGemsSelectWnd.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;

// ---- one tab's grid ---------------------------------------------------------------------------

void kqGemsList::createGems(engine::Node* layer, int gemShape, engine::ControlButton* btnPriority,
                            engine::Node* scrollNode, const kqGemPick* pick, std::function<void()> onPicked) {
    // Only stores what refresh needs; no node is made until then. The layer, button, scroll node
    // and pick are plain pointers, so whoever passes them must outlive this list.
    m_layer = layer;
    m_gemType = gemShape;
    m_btnPriority = btnPriority;
    m_scrollNode = scrollNode;
    m_pick = pick;
    m_onPicked = std::move(onPicked);
}

bool kqGemsList::refresh() {
    // The kept rows leave the old view before it is removed with cleanup. They are detached
    // without cleanup because they go into the next view again.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    m_scrollBar = nullptr;
    m_shownRows = 0;
    if (!m_layer) return false;
    // Without a role or bag handler the list is simply empty: no row is shown and the method
    // returns false.
    const std::vector<nlohmann::ordered_json> gems =
        g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getGemsAtType(m_gemType) : std::vector<nlohmann::ordered_json>{};
    // Rounds up to whole rows: 11 gems give (11 + 4) / 5 = 3 rows, 10 give 2 and none gives 0.
    const size_t rows = (gems.size() + kPerRow - 1) / kPerRow;
    const engine::Size area = m_layer->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView(area, area, 1, nullptr);
    m_tableView->setPosition({0, 0});
    m_layer->addChild(m_tableView);
    m_helper->createListView("tb_line");
    // Rows from earlier rebuilds go in first. If fewer are needed now, the surplus stays detached
    // in m_lines until the shape has enough gems again.
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_helper->addCell(m_lines[r].get());
    // The card layout is loaded only when a row is really missing, and then once for all the new
    // rows of this call.
    engine::RefPtr<kqTableViewHelper> cards;
    while (m_lines.size() < rows) {
        // A new row goes into the list as it is made.
        engine::RefPtr<engine::Node> line = m_helper->addListItem();
        if (!line) break;
        line->setContentSize({kRowWidth, kRowHeight});
        if (!cards) {
            cards = kqTableViewHelper::create();
            cards->loadCCBFile("gemsSelCard");
        }
        for (int i = 0; i < kPerRow; ++i) {
            engine::RefPtr<engine::Node> node = cards->readCCBNode();
            if (!node) {
                engine::logLine("kqGemsList: no card layout gemsSelCard");
                break;
            }
            auto card = kqGemsCard::create(node.get());
            card->setPick(m_pick, m_onPicked);
            card->setPosition({kPitch * static_cast<float>(i), 0});
            line->addChild(card.get());
            m_items.push_back(card);
        }
        m_lines.push_back(line);
    }
    m_shownRows = std::min(rows, m_lines.size());
    // Cards are numbered across the rows, so card 7 is the third of the second row. With 7 gems,
    // cards 0 to 6 get a record and the rest null. The pointers lead into the local vector and end
    // with this call.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(i < gems.size() ? &gems[i] : nullptr);
    m_helper->refreshTabelView();
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kBarLength, nullptr);
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // Set on each rebuild because the view and its helper are new each time.
    if (m_btnPriority) m_helper->setTouchPriority(m_btnPriority->getTouchPriority());
    return !gems.empty();
}

void kqGemsList::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// ---- the window -------------------------------------------------------------------------------

engine::RefPtr<kqGemsSelectWnd> kqGemsSelectWnd::create() {
    auto wnd = engine::make<kqGemsSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGemsSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kTagTitle);
    m_layerTishi = panel->getChildByTag(kTagHint);
    m_scrollNode = panel->getChildByTag(kTagScroll);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (m_title) {
        m_title->setString(getStringTable(kStrTitle));
        ui::setTTFStroke(m_title);
    }
    // The extra reference keeps the window alive until the handler returns, even if hide drops the
    // last other one.
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqGemsSelectWnd> hold(this);
        hide();
    });
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Sized once, before the lists are set up. Shape s lives at index s - 1, as shapes and tabs
    // count from 1.
    m_modules.resize(kShapes);
    for (int shape = 1; shape <= kShapes; ++shape) {
        auto* button = child<engine::ControlButton>(panel, kTagTabButton + shape);
        if (button) kqUtil::setButtonTitle(button, kqEquipForgeDetail_Gem_Item::shapeName(shape));
        buttons.push_back(button);
        layers.push_back(panel->getChildByTag(kTagTabLayer + shape));
        m_modules[static_cast<size_t>(shape - 1)].createGems(layers.back(), shape, m_btnClose, m_scrollNode, &m_pick, [this] {
            engine::RefPtr<kqGemsSelectWnd> hold(this);
            hide();
        });
    }
    // The switch check doubles as the refresh: it rebuilds the tab's grid and then allows the
    // switch.
    initTab(buttons, layers, [this](int tab) { return std::optional<bool>(switchTabCheck(tab)); });
    useBackground();
    return true;
}

bool kqGemsSelectWnd::switchTabCheck(int tab) {
    refreshTab(tab);
    return true;
}

void kqGemsSelectWnd::refreshTab(int tab) {
    // Tabs outside 1 to the number of grids are ignored, which also covers a hole of unknown
    // shape.
    if (tab < 1 || tab > static_cast<int>(m_modules.size())) return;
    const bool any = m_modules[static_cast<size_t>(tab - 1)].refresh();
    setShown(m_layerTishi, !any);
}

void kqGemsSelectWnd::setSelectdList(const nlohmann::ordered_json& gemAttribute, const nlohmann::ordered_json& hero,
                                     const nlohmann::ordered_json& equip, int holeIndex, int status) {
    // The pick is filled before the tab is selected, since the cards read it through their
    // pointer. An unknown shape is logged, and refreshTab then leaves the grids as they are.
    m_pick.gemAttribute = gemAttribute;
    const int shape = kqRecord::intNumber(gemAttribute, "HoleShape");
    m_pick.hero = hero;
    m_pick.equip = equip;
    m_pick.holeIndex = holeIndex;
    m_pick.status = status;
    if (shape < 1 || shape > kShapes) engine::logLine("kqGemsSelectWnd: a hole of no known shape: " + std::to_string(shape));
    selectTab(shape);
    // Called directly, so the grid is rebuilt for the new hole without relying on selectTab to run
    // the switch check.
    refreshTab(shape);
}

void kqGemsSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    const int tab = currTab();
    if (tab >= 1 && tab <= static_cast<int>(m_modules.size())) m_modules[static_cast<size_t>(tab - 1)].frame();
}
