/*
 * Draws the blessing cells in a scrolling row, counts running blessings down and sends purchases.
 * kqLegionBless::refresh sorts the config's attribute rows, builds a new list view and puts the
 * reused cells into it; each cell then works out its own price or time left. onFrameUpdate steps
 * the cells. A purchase starts in the cell's onBless, which notes growth and name with the legion
 * handler before sending; the answer event reaches onBought, which redraws the cells and builds
 * its toast from what the handler holds.
 */
#include "game/gamelogic/legion/kqLegionBlessWnd.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kStrBlessBought = 600503, kStrBlessGrows = 600504, kStrBlessFor = 600505;
// The attribute type of HP. It is the lowest of the five types, yet its cell comes last, so the
// sort in refresh has to treat it separately.
constexpr int kBlessAttrHp = 4;

const Json* blessCfg() { return kqTables::json<kqLegionBlessCfg>(); }

// In diamonds, and 0 while the config is not loaded.
double blessPrice() { return blessCfg() ? kqRecord::number(*blessCfg(), "needDiamond", 0) : 0; }

double blessDiamondsHeld() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

// The growth the cells show and a purchase quotes. Before the player holds any blessing record
// the growth of the legion's level stands in, so the cells never read an empty share.
double blessGrowthNow() {
    if (std::optional<double> g = kqLegionHelper::getBlessGrowth()) return *g;
    return kqLegionHelper::getOffLineBlessGrowth(kqLegionHelper::legionLevel()).value_or(0);
}

// 5 as "5", 2.5 as "2.5".
std::string blessShare(double value) {
    char text[32];
    // Rounds to two decimals, and %g then drops trailing zeros: 2.456 becomes 245.6, rounds to 246
    // and prints as 2.46, while 2.50 prints as 2.5.
    std::snprintf(text, sizeof text, "%g", std::round(value * 100) / 100);
    return text;
}

// A desc that is missing or not a string gives an empty name, since get<std::string> would throw
// on another type.
std::string blessName(const Json& row) {
    const Json& desc = kqRecord::at(row, "desc");
    return desc.is_string() ? desc.get<std::string>() : std::string();
}

}  // namespace

// ---- a cell ----------------------------------------------------------------------------------------

engine::RefPtr<kqLegionBlessItem> kqLegionBlessItem::create(engine::Node* layoutNode) {
    auto item = engine::make<kqLegionBlessItem>();
    if (!item->init(layoutNode)) return nullptr;
    return item;
}

// The layout node becomes the cell's child, and the members below are plain pointers into its
// tree, valid as long as it stays there. The cell takes over the node's size.
bool kqLegionBlessItem::init(engine::Node* layoutNode) {
    if (!layoutNode) return false;
    addChild(layoutNode);
    setContentSize(layoutNode->getContentSize());
    m_image = child<engine::Sprite>(layoutNode, kTagImage);
    m_desc = child<engine::Label>(layoutNode, kTagDesc);
    m_buyPanel = layoutNode->getChildByTag(kTagBuyPanel);
    m_activePanel = layoutNode->getChildByTag(kTagActivePanel);
    m_btnBless = m_buyPanel ? child<engine::ControlButton>(m_buyPanel, kTagBless) : nullptr;
    m_price = m_buyPanel ? child<engine::Label>(m_buyPanel, kTagPrice) : nullptr;
    m_time = m_activePanel ? child<engine::Label>(m_activePanel, kTagTime) : nullptr;
    onClick(m_btnBless, [this] { onBless(); });
    // Without a starting reading the first update would count all the time since clock zero as
    // passed.
    m_lastStep = os_timenow();
    return true;
}

// The picture numbers follow the order of the cells, not of the types: types 5 to 8 take bless1 to
// bless4, and HP, shown last, takes bless5.
std::string kqLegionBlessItem::picture(int attrType) {
    switch (attrType) {
        case 5: return "image/legion_other/bless1.png";
        case 6: return "image/legion_other/bless2.png";
        case 7: return "image/legion_other/bless3.png";
        case 8: return "image/legion_other/bless4.png";
        case kBlessAttrHp: return "image/legion_other/bless5.png";
        default: return "";
    }
}

int kqLegionBlessItem::attrType() const { return m_row ? kqRecord::intNumber(*m_row, "attrType") : 0; }

// Fills the cell for one attribute and decides from the blessing's time left which panel shows.
// Cells are reused between refreshes, so whatever depends on the row is set again here.
void kqLegionBlessItem::refresh(const Json* row) {
    if (!row) return;
    // Copied, because the window clears its rows on the next refresh while the cell still needs
    // its own for onBless and attrType.
    m_row = *row;
    const std::string path = picture(attrType());
    // A type without a picture keeps the texture the cell already has.
    if (m_image && !path.empty()) m_image->setTexture(path);
    setText(m_desc, blessName(*row) + " +" + blessShare(blessGrowthNow()) + "%");
    setText(m_price, blessShare(blessPrice()));
    const Json* bless = kqLegionHelper::getBlessInfo(attrType());
    // No blessing record counts as no time left, which puts the cell up for sale.
    m_secondsLeft = bless ? kqLegionHelper::secondsUntil(kqRecord::number(*bless, "LeftTm", 0)) : 0;
    if (m_secondsLeft > 0) setText(m_time, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
    showPanels();
}

// Exactly one of the two panels shows, and 0 seconds counts as not running.
void kqLegionBlessItem::showPanels() {
    setShown(m_buyPanel, m_secondsLeft <= 0);
    setShown(m_activePanel, m_secondsLeft > 0);
}

// m_lastStep moves only when a step is taken, so short frames add up until a full second has
// passed.
void kqLegionBlessItem::update() {
    const double now = os_timenow();
    const double passed = now - m_lastStep;
    if (passed < 1) return;
    // The last second or less is cut to 0 in one step. From 2.5 with steps of one second the time
    // goes to 1.5, then 0.5, then 0, and that last step swaps the running panel for the purchase
    // panel without writing a new time.
    if (m_secondsLeft <= 1) {
        // The running panel hides with its last reading.
        m_secondsLeft = 0;
    } else {
        m_secondsLeft = std::max(m_secondsLeft - passed, 0.0);
        setText(m_time, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
    }
    showPanels();
    m_lastStep = now;
}

void kqLegionBlessItem::onBless() {
    if (!m_row) return;
    // Compares against the balance held locally, which reads as 0 without game data. Too few
    // diamonds lead to the buy-diamonds popup and no request is sent.
    if (blessDiamondsHeld() < blessPrice()) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    // The growth is recorded at the moment of purchase, because onBought takes the toast's figures
    // from the handler and not from the cell.
    if (g_Self && g_Self->kLegionHandler) g_Self->kLegionHandler->noteBlessPurchase(blessGrowthNow(), blessName(*m_row));
    kqNetMsgLegionActivity::LegionBlessBuy_Req(attrType());
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqLegionBless> kqLegionBless::create() {
    auto wnd = engine::make<kqLegionBless>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBless::init() {
    // loadPopup also receives m_btnClose, which is set nowhere else; refresh later takes the
    // list's touch priority from it.
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_listArea = panel->getChildByTag(kTagList);
    m_btnInfo = child<engine::ControlButton>(panel, kTagInfo);
    m_infoPanel = panel->getChildByTag(kTagInfoPanel);
    setShown(m_infoPanel, false);
    // The info panel shows only while the button is held. Release outside the button must be
    // handled too, or sliding the finger off would leave the panel open.
    if (m_btnInfo) {
        m_btnInfo->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                              [this](engine::Control*, engine::ControlEvent) { setShown(m_infoPanel, true); });
        m_btnInfo->addHandler(engine::ControlEvent::TouchUpInside | engine::ControlEvent::TouchUpOutside,
                              [this](engine::Control*, engine::ControlEvent) { setShown(m_infoPanel, false); });
    }
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onBought(); }, kqGameEvent::Event_LegionBlessBuyAck);
    return true;
}

void kqLegionBless::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionBlessBuyAck);
    // The list lets go of its cells before the window drops its references to them.
    if (m_list) m_list->clear();
    m_cells.clear();
}

// Rebuilds the list view each time but keeps the cells, creating new ones only when there are more
// rows than before. The old view and the cells' old parents have to be cleared away before the
// cells can join the new list.
void kqLegionBless::refresh() {
    if (m_list) {
        m_list->clear();
        // The list drawn before goes with its object, or every drawing would leave another
        // empty list under the new one, each taking the touches on the area.
        if (engine::ScrollView* old = m_list->getTableView()) old->removeFromParentAndCleanup(true);
    }
    // Detached without cleanup because the same cells are added again below; m_cells keeps them
    // alive meanwhile.
    for (const auto& cell : m_cells) cell->removeFromParentAndCleanup(false);
    m_list = nullptr;
    // The attributes by type, HP last: attack, defence, magic attack, magic defence, HP.
    m_rows.clear();
    const Json* table = blessCfg();
    // Both branches give a Json by value, and the const reference keeps that temporary alive to
    // the end of the function.
    const Json& list = table ? kqRecord::at(*table, "attrList") : Json();
    if (list.is_array())
        for (const Json& row : list) m_rows.push_back(row);
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Json& a, const Json& b) {
        const int x = kqRecord::intNumber(a, "attrType"), y = kqRecord::intNumber(b, "attrType");
        // If just one of the two is HP, the other goes first. Types 4, 5, 6, 7, 8 therefore come
        // out as 5, 6, 7, 8, 4.
        if ((x == kBlessAttrHp) != (y == kBlessAttrHp)) return y == kBlessAttrHp;
        return x < y;
    });
    if (!m_listArea) return;
    const engine::Size area = m_listArea->getContentSize();
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view =
        m_list->createTableView({kqLegionBlessItem::kWidth * static_cast<float>(m_rows.size()), area.height}, area, 0, this);
    if (!view) return;
    view->setPosition({0, 0});
    m_listArea->addChild(view);
    // The cell layout is loaded only when at least one cell has to be built; otherwise the
    // existing cells are enough.
    if (m_cells.size() < m_rows.size() && !m_list->loadLayoutFile(kqLegionBlessItem::kLayout)) return;
    for (size_t k = 0; k < m_rows.size(); ++k) {
        // Cells are built strictly in order, so k can reach m_cells.size() but never pass it, and
        // the new cell lands at index k.
        if (k == m_cells.size()) {
            const engine::RefPtr<engine::Node> node = m_list->readLayoutNode();
            engine::RefPtr<kqLegionBlessItem> cell = kqLegionBlessItem::create(node.get());
            if (!cell) return;
            m_cells.push_back(cell);
        }
        m_cells[k]->refresh(&m_rows[k]);
        m_list->addCell(m_cells[k].get());
    }
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqLegionBless::onFrameUpdate(double) {
    // Cells can outnumber the rows after the config list shrinks; the surplus ones are kept but
    // not stepped. There is no check for being shown, so a hidden window keeps its times current.
    for (size_t k = 0; k < m_cells.size() && k < m_rows.size(); ++k) m_cells[k]->update();
}

void kqLegionBless::onBought() {
    // The cells are redrawn even if there is no legion handler to supply the toast.
    refresh();
    const kqLegionHandler* legion = g_Self ? g_Self->kLegionHandler.get() : nullptr;
    if (!legion) return;
    showToast(getStringTable(kStrBlessBought) + legion->blessGrowthDesc() + getStringTable(kStrBlessGrows) +
                     blessShare(legion->blessGrowth()) + " %," + getStringTable(kStrBlessFor));
}

namespace kqWnd {

void registerLegionBlessWnds(kqWndTable& table) {
    table.add({{LegionBless, "kqLegionBless", kqMadeBy<kqLegionBless>, {.update = 56, .heavy = 52}}});
}

void registerLegionBlessScreens() {
    openOnWndStack<kqShowLegionBless>([](kqWndStack& stack, auto&) { showLegionBlessWnd(stack); });
}

void showLegionBlessWnd(kqWndStack& stack) {
    // References are held on the stack's holder and on the window, so neither can be freed while
    // opening and refreshing run.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBless>(LegionBless)) {
        engine::RefPtr<kqLegionBless> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
