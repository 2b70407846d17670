/*
 * Builds three pieces of shop UI: a goods cell, the shop window that holds the cells in a
 * scrolling grid, and a chooser that leads to that window. Creating the shop window only wires it
 * up; setShopTypeRefresh must follow, and it either draws the goods the shop handler already holds
 * or asks the server for them. Event_UpdateShopList then brings control to refreshShopItem, which
 * rebuilds the grid from the handler's list. The shop type kept in the window decides the keeper,
 * the currencies, the prices and the goods. A tap on a cell and the paid refresh end in another
 * window or in a request, and neither changes the goods held here.
 */
#include "game/gamelogic/shop/kqShopWnd.hpp"

#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamelogic/shop/kqShopHelper.hpp"
#include "game/gamelogic/ui/kqPrinterRichLabel.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// Null until the player's own role exists, so callers test the result before use. The handler
// stays owned by the role.
kqShopHandler* shopHandler() { return g_Self ? g_Self->kShopHandler.get() : nullptr; }

// The cast drops the fraction toward zero, so 99.9 gives "99"; std::to_string on the double itself
// would give "99.900000".
std::string shopWhole(double n) { return std::to_string(static_cast<long long>(n)); }

// The money bar and the background of each shop kind.
std::vector<int> moneyOf(int shopType) {
    switch (shopType) {
        case EShopType::EShopType_Battle: return {EResIconType::Rank};
        case EShopType::EShopType_Legion: return {EResIconType::LegionMoney};
        case EShopType::EShopType_YuanZheng: return {EResIconType::Yuanzheng};
        case EShopType::EShopType_Mystery: return {EResIconType::Soal, EResIconType::EquipMoney, EResIconType::Nightmare};
        // The normal shop takes this branch, and so would a kind with no case of its own.
        default: return {EResIconType::Gold, EResIconType::Diamond};
    }
}

// Gives only the stem of the file name: setShopType puts the folder before it and "1.png" after
// it, so "shop_bg1" ends as image/shop/shop_bg11.png.
const char* backgroundOf(int shopType) {
    switch (shopType) {
        case EShopType::EShopType_Battle: return "arena_shop_bg1";
        case EShopType::EShopType_Legion: return "legion_bg1";
        case EShopType::EShopType_YuanZheng: return "yuanzheng_bg1";
        case EShopType::EShopType_Mystery: return "mysterious_bg1";
        default: return "shop_bg1";
    }
}

// The kind's settings in the common configuration (shops.<kind>), or null.
const Json* settingsOf(int shopType) {
    // Object keys are texts, so shop type 2 is looked up under "2". The result points to an entry
    // and is no copy. An entry that is not an object counts as null, which leaves callers a single
    // test to make.
    const Json* common = kqTables::json<kqCommonCfg>();
    if (!common) return nullptr;
    const Json& s = kqRecord::at(kqRecord::at(*common, "shops"), std::to_string(shopType));
    return s.is_object() ? &s : nullptr;
}

// Reads the balance afresh at each call. Without game data it is 0, so a refresh that costs
// anything then leads to the diamond offer, while a free one still passes.
double shopDiamonds() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

}  // namespace

// ---- kqShopItem --------------------------------------------------------------------------------

engine::RefPtr<kqShopItem> kqShopItem::create(engine::Node* layoutNode) {
    // The layout becomes a child of the cell, and the plain pointers collected below point into
    // that tree. They hold good only as long as the layout stays attached to the cell.
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqShopItem>();
    item->setContentSize(layoutNode->getContentSize());
    item->addChild(layoutNode);
    item->m_btnFrame = child<engine::ControlButton>(layoutNode, kTagFrame);
    item->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    item->m_heroFrag = layoutNode->getChildByTag(kTagHeroFrag);
    item->m_itemFrag = layoutNode->getChildByTag(kTagItemFrag);
    item->m_lbCount = child<engine::Label>(layoutNode, kTagCount);
    item->m_lbName = child<engine::Label>(layoutNode, kTagName);
    item->m_moneyIcon = child<engine::Sprite>(layoutNode, kTagMoneyIcon);
    item->m_lbPrice = child<engine::Label>(layoutNode, kTagPrice);
    item->m_hot = layoutNode->getChildByTag(kTagHot);
    item->m_new = layoutNode->getChildByTag(kTagNew);
    item->m_saleOut = layoutNode->getChildByTag(kTagSaleOut);
    setShown(layoutNode->getChildByTag(kTagIconBg), false);
    item->m_btnTouch = child<engine::ControlButton>(layoutNode, kTagTouch);
    if (item->m_btnTouch) {
        // A cell of a scrolling grid: a drag scrolls, a tap buys.
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(MOVE_TEST_DELTA);
        // A plain pointer on purpose: the button lives inside this cell, so a counted reference in
        // its handler would let the cell keep itself alive.
        kqShopItem* self = item.get();
        onClick(item->m_btnTouch, [self] { self->onTouch(); });
    }
    return item;
}

// Judges by the cell's own copy of the good, so the answer is as old as the last refresh().
bool kqShopItem::soldOut() const {
    return kqRecord::intNumber(m_shopItem, "SaleState") == EShopItemState::EShopItemState_Saleout;
}

void kqShopItem::refresh(const Json* shopItem, int shopType) {
    if (!shopItem || !shopItem->is_object()) return;
    // Copied because the list passed in is a local of refreshShopItem and is gone by the time a
    // tap needs the good.
    m_shopItem = *shopItem;
    m_shopType = shopType;
    setText(m_lbPrice, shopWhole(kqRecord::number(m_shopItem, "DiscountPrice")));
    setText(m_lbCount, shopWhole(kqRecord::number(m_shopItem, "Count")));
    const std::string icon = kqShopHelper::getPayMonetyTex(kqRecord::intNumber(m_shopItem, "MoneyType")).first;
    // Cells are reused, and an unknown currency yields an empty path: the cell then keeps the icon
    // it already had.
    if (m_moneyIcon && !icon.empty()) m_moneyIcon->setTexture(icon);
    const int type = kqRecord::intNumber(m_shopItem, "ItemType");
    const int templateId = kqRecord::intNumber(m_shopItem, "TemplateId");
    // The two nulls stand for the quality label and its node, which this cell does not have. This
    // call must come before drawGem, which draws on the same frame and icon.
    kqShopHelper::refreshItemIcon(type, templateId, m_btnFrame, m_icon, m_lbName, nullptr, nullptr, m_heroFrag, m_itemFrag);
    // A gem good wears its shape's frame of its quality and its icon is cut to the shape.
    if (type == EShopItemType::Item)
        if (const rvItemRecord* r = kqModelTables::item(templateId); r && r->itemClass.value_or(0) == EItemType::EItemType_Gem)
            kqBagDetailItem::drawGem(m_btnFrame, m_icon, *r);
    // One state drives all three marks, so at most one shows. Each is set both ways, as is the
    // gray below, because a reused cell may still carry the look of its previous good.
    const int state = kqRecord::intNumber(m_shopItem, "SaleState");
    setShown(m_hot, state == EShopItemState::EShopItemState_Hot);
    setShown(m_new, state == EShopItemState::EShopItemState_New);
    setShown(m_saleOut, state == EShopItemState::EShopItemState_Saleout);
    kqNodeKit::setGray(m_btnFrame, soldOut());
    if (m_icon) m_icon->setGray(soldOut());
}

// The list's age is checked before anything else: once a refresh time has passed, the tap only
// asks for the new list, and the player must tap again to buy. Only a current good gets as far as
// the confirmation or the sold-out bubble.
void kqShopItem::onTouch() {
    kqShopHandler* shops = shopHandler();
    if (shops && shops->needRefreshShop(m_shopType)) {
        kqNetMsgShop::GetShopItems_Req(m_shopType);
        return;
    }
    if (!soldOut()) {
        // Local copies keep the good and its type steady while the window opens, whatever happens
        // to the cell meanwhile. The lambda takes them by reference, so it is valid only during
        // this call.
        const Json good = m_shopItem;
        const int type = m_shopType;
        onWndStack([&](kqWndStack& stack) { kqWnd::showShopBuyConfirm(stack, good, type); });
        return;
    }
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrSoldOut));
}

// ---- kqShopWnd ---------------------------------------------------------------------------------

engine::RefPtr<kqShopWnd> kqShopWnd::create(int shopType) {
    // Returns null when the layout cannot be loaded. The window it returns has no goods yet.
    auto wnd = engine::make<kqShopWnd>();
    wnd->initBase();
    if (!wnd->init(shopType)) return nullptr;
    return wnd;
}

kqShopWnd::~kqShopWnd() = default;

// Looks up the widgets, wires the buttons and registers for the list event. The shop type given
// here sets only the first currencies and m_shopType; keeper, background and goods wait for
// setShopTypeRefresh.
bool kqShopWnd::init(int shopType) {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_shopType = shopType;
    m_bg = child<engine::Sprite>(root, kTagBg);
    // The keepers' tags run from 11 to 15 in the order of the shop types, so slot k belongs to
    // type k + 1. setShopType relies on this.
    for (size_t k = 0; k < m_keepers.size(); ++k) m_keepers[k] = root->getChildByTag(kTagKeeperFirst + static_cast<int>(k));
    m_bubble = root->getChildByTag(kTagBubble);
    m_bubbleText = child<engine::Label>(m_bubble, kTagBubbleText);
    m_goods = root->getChildByTag(kTagGoods);
    m_lbCountDown = child<engine::Label>(root, kTagCountDown);
    m_lbRefreshCount = child<engine::Label>(root, kTagRefreshCount);
    m_btnHead = child<engine::ControlButton>(root, kTagHead);
    m_btnRefresh = child<engine::ControlButton>(root, kTagRefresh);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    m_leftSprite = root->getChildByTag(kTagLeftSprite);
    m_rightSprite = root->getChildByTag(kTagRightSprite);
    m_btnLeft = child<engine::ControlButton>(root, kTagLeft);
    m_btnRight = child<engine::ControlButton>(root, kTagRight);
    // Both arrow pictures pulse for as long as they live: one second up to full opacity, then 0.7
    // seconds down to 20, over and over.
    for (engine::Node* arrow : {m_leftSprite, m_rightSprite})
        if (arrow)
            arrow->runAction(engine::RepeatForever::create(
                                 engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                                 .get());
    onClick(m_btnLeft, [this] { onLeft(); });
    onClick(m_btnRight, [this] { onRight(); });
    onClick(m_btnHead, [this] { onHeadTouch(); });
    onClick(m_btnRefresh, [this] { onRefreshShopListReq(); });
    onClick(m_btnClose, [this] {
        // hide() may drop the last reference to the window; this one keeps it alive until the
        // handler has returned.
        engine::RefPtr<kqShopWnd> hold(this);
        hide();
    });
    ui::setButtonStroke(m_btnRefresh, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    m_printer = kqPrinterRichLabel::create();
    if (m_lbCountDown) m_countDown = kqTimeLabel::create(m_lbCountDown, "", "");
    m_moneyPanel = createMoneyPanel(moneyOf(shopType), [this] {
        engine::RefPtr<kqShopWnd> hold(this);
        hide();
    });
    if (m_moneyPanel) addChild(m_moneyPanel->node().get());
    setShown(m_bubble, false);
    // The handler captures a plain pointer to the window, so doDestroy has to unregister it;
    // otherwise a later event would call into a window that is gone.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refreshShopItem(); }, kqGameEvent::Event_UpdateShopList);
    useBackground(false, false);
    return true;
}

// Undoes what init set up outside the window's own tree. Clearing m_countDown also ends the work
// of onFrameUpdate, which tests it.
void kqShopWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_UpdateShopList);
    m_countDown = nullptr;
}

void kqShopWnd::setArrowsShown(bool shown) {
    for (engine::Node* n : {m_leftSprite, m_rightSprite, static_cast<engine::Node*>(m_btnLeft), static_cast<engine::Node*>(m_btnRight)})
        setShown(n, shown);
}

// The entry point for showing a shop, used by the arrows as well. It sets keeper, currencies and
// background at once; the goods follow now if the held list is still current, otherwise when the
// update event arrives.
void kqShopWnd::setShopTypeRefresh(int shopType) {
    const bool legion = shopType == EShopType::EShopType_Legion;
    setArrowsShown(!legion);
    // May run before setShopType has picked the new keeper, because the talk looks up eye and
    // mouth only when its steps play, and its first step is a pause.
    performAnimationSay(getStringTable(legion ? kStrLegionHello : kStrHello), true);
    m_shopType = shopType;
    setShopType(shopType);
    // Positions count from 1: shop type 4 sits third in the cycle and gives 3. A type outside the
    // cycle leaves the position as it was.
    for (int i = 0; i < kCycle; ++i)
        if (kCycleShops[static_cast<size_t>(i)] == shopType) m_curIndex = i + 1;
    // Keeps the previous shop's goods out of sight while a request is under way; refreshShopItem
    // shows the area again.
    setShown(m_goods, false);
    kqShopHandler* shops = shopHandler();
    if (!shops || !shops->getShopData(shopType) || shops->needRefreshShop(shopType)) {
        kqNetMsgShop::GetShopItems_Req(shopType);
        return;
    }
    refreshShopItem();
}

void kqShopWnd::setShopType(int shopType) {
    for (size_t k = 0; k < m_keepers.size(); ++k) setShown(m_keepers[k], static_cast<int>(k) + 1 == shopType);
    if (m_moneyPanel) m_moneyPanel->setMoneyTypeList(moneyOf(shopType));
    setShown(m_bubble, false);
    // Types outside 1 to 5 have no keeper. Eye and mouth are then null as well, so the face of the
    // last keeper is not moved by mistake.
    engine::Node* keeper = shopType >= 1 && shopType <= 5 ? m_keepers[static_cast<size_t>(shopType - 1)] : nullptr;
    // Searched under the keeper, not the root: every keeper uses the same two tags, and under the
    // root tag 1 is the background.
    m_eye = keeper ? keeper->getChildByTag(kTagEye) : nullptr;
    m_mouth = keeper ? keeper->getChildByTag(kTagMouth) : nullptr;
    setShown(m_eye, false);
    setShown(m_mouth, false);
    if (m_bg) m_bg->setTexture(std::string("image/shop/") + backgroundOf(shopType) + "1.png");
}

void kqShopWnd::getAutoSaleItemList() {
    if (!g_Self || !g_Self->kBagHandler) return;
    const std::vector<Json> list = g_Self->kBagHandler->getItemListBySubType(EItemType::EItemType_Other, EOtherType::EOtherType_AutoSaleType);
    if (list.empty()) return;
    // Round brackets matter here: with braces the JSON library would wrap the list in a second
    // array.
    const Json entries(list);
    onWndStack([&](kqWndStack& stack) { kqWnd::showShopAutoSale(stack, entries); });
}

// The keeper's talk, on the head button: a new talk cuts the last one short.
void kqShopWnd::performAnimationSay(const std::string& text, bool blink) {
    m_said = text;
    if (!m_btnHead) return;
    // Removes the steps of the last talk that have not yet played; otherwise its late steps would
    // shut the mouth or hide the bubble during the new one.
    m_btnHead->stopAllActions();
    std::vector<engine::ActionPtr> steps;
    // The steps hold a counted reference, so the window is still there when a delayed step runs.
    engine::RefPtr<kqShopWnd> self(this);
    auto show = [self](bool eye, bool on) {
        // The members are read when the step plays, not when it is built, so a change of keeper in
        // between moves the new face.
        return engine::CallFunc::create([self, eye, on] { setShown(eye ? self->m_eye : self->m_mouth, on); });
    };
    // With a blink, the eye picture shows from 0.25 to 0.5 seconds and the words begin at 1
    // second; without one they begin at once.
    if (blink) {
        steps.push_back(engine::DelayTime::create(0.25f));
        steps.push_back(show(true, true));
        steps.push_back(engine::DelayTime::create(0.25f));
        steps.push_back(show(true, false));
        steps.push_back(engine::DelayTime::create(0.5f));
    }
    steps.push_back(engine::CallFunc::create([self, text] {
        setShown(self->m_mouth, true);
        setShown(self->m_bubble, true);
        if (self->m_printer && self->m_bubbleText) self->m_printer->start(self->m_bubbleText, text);
    }));
    // The mouth opens with the words, then shuts at 0.2, opens at 0.4, shuts at 0.6, opens at 0.8
    // and shuts at 1.0 seconds. The number of rounds must stay odd, or the mouth would be left
    // open.
    for (int i = 0; i < 5; ++i) {
        steps.push_back(engine::DelayTime::create(0.2f));
        steps.push_back(show(false, i % 2 == 1));
    }
    // The bubble outlasts the mouth by two seconds, so it stands for three in all.
    steps.push_back(engine::DelayTime::create(2));
    steps.push_back(engine::CallFunc::create([self] { setShown(self->m_bubble, false); }));
    m_btnHead->runAction(engine::Sequence::create(steps).get());
}

// Without a handler this is an empty array, which callers can size and walk as usual.
Json kqShopWnd::getShopItemList() const {
    const kqShopHandler* shops = shopHandler();
    return shops ? shops->getShopListItem(m_shopType) : Json::array();
}

// Runs on the update event and straight from setShopTypeRefresh. Countdown and refresh count come
// first, so they are brought up to date even when the grid cannot be built.
void kqShopWnd::refreshShopItem() {
    kqShopHandler* shops = shopHandler();
    if (!shops) return;
    if (m_countDown) {
        m_countDown->clear();
        m_countDown->start(shops->getNextRefreshTime(m_shopType).second);
    }
    const Json* settings = settingsOf(m_shopType);
    const Json* shop = shops->getShopData(m_shopType);
    if (settings && shop) {
        const double max = kqRecord::number(*settings, "refreshMaxCount");
        // Shows what is left out of the maximum: 3 used of 10 reads "7/10".
        setText(m_lbRefreshCount, shopWhole(max - kqRecord::number(*shop, "ShopFlushCount")) + "/" + shopWhole(max));
    }
    // The grid anew: kept columns detached, a new table view over the goods area.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    // The columns were detached first, so the old view goes without them; m_lines still owns them
    // for the next view.
    if (m_tableView) {
        if (m_helper) m_helper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    if (!m_goods) return;
    setShown(m_goods, true);
    // The list decides the columns: ShopItemListLen may say fewer than the goods sent.
    const Json goods = getShopItemList();
    // Two goods to a column, rounded up: 5 goods need (5 + 1) / 2 = 3 columns, and none need 0.
    const size_t columns = (goods.size() + 1) / 2;
    const engine::Size area = m_goods->getContentSize();
    m_helper = kqTableViewHelper::create();
    // The content is as wide as its columns, 3 of them making 606, while the visible part stays
    // the size of the goods area.
    m_tableView = m_helper->createTableView({kColumnWidth * static_cast<float>(columns), area.height}, area, 0);
    if (!m_tableView) return;
    m_tableView->setPosition({0, 0});
    m_goods->addChild(m_tableView.get());
    // Loaded once here, then read once for each new cell below. If it fails, the view stays empty.
    if (!m_helper->loadLayoutFile(kqShopItem::kLayout)) return;
    // Columns are only ever added: going from 5 columns to 3 and back creates nothing new. Cells
    // enter m_items top first, so good 3 lands in the second column, lower row.
    while (m_lines.size() < columns) {
        engine::RefPtr<engine::Node> line = engine::Node::create();
        line->setContentSize({kColumnWidth, kColumnHeight});
        for (int k = 0; k < 2; ++k) {
            engine::RefPtr<engine::Node> layout = m_helper->readLayoutNode();
            engine::RefPtr<kqShopItem> cell = kqShopItem::create(layout.get());
            if (!cell) continue;
            // The origin is at the bottom: the upper cell sits at 200 and the lower at 0 in a
            // column 400 high.
            cell->setPosition({0, k == 0 ? kCellTop : 0});
            line->addChild(cell.get());
            m_items.push_back(cell);
        }
        m_lines.push_back(line);
    }
    for (size_t c = 0; c < columns; ++c) m_helper->addCell(m_lines[c].get());
    m_columnsShown = columns;
    // Walks all cells ever made, not just the attached ones. With 5 goods in 3 columns the sixth
    // cell is hidden, as are those of columns left over from a fuller shop.
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k < goods.size()) {
            m_items[k]->refresh(&goods[k], m_shopType);
            m_items[k]->setVisible(true);
        } else {
            m_items[k]->setVisible(false);
        }
    }
    m_helper->refreshTabelView();
    if (m_btnClose) m_helper->setTouchPriority(m_btnClose->getTouchPriority());
}

// Walks the cycle with wrap-around and takes at most three steps, so it never returns the starting
// position. At level 15, going right from position 2, it passes 3 (level 28) and 4 (level 21) and
// returns 1. The levels do not rise with the position, so each has to be tested. Without a role
// the level is 0 and the result is -1.
int kqShopWnd::getNextCanOpenShopType(int index, bool toLeft) const {
    const int level = g_Self ? g_Self->getLevel() : 0;
    int at = index;
    for (int step = 0; step < kCycle - 1; ++step) {
        at = toLeft ? (at - 1 < 1 ? kCycle : at - 1) : (at + 1 > kCycle ? 1 : at + 1);
        if (kCycleLevels[static_cast<size_t>(at - 1)] <= level) return at;
    }
    return -1;
}

void kqShopWnd::onLeft() {
    const int next = getNextCanOpenShopType(m_curIndex, true);
    if (next < 0) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNoOther));
        return;
    }
    // The result is a cycle position, not a shop type: position 3 stands for type 4.
    setShopTypeRefresh(kCycleShops[static_cast<size_t>(next - 1)]);
}

void kqShopWnd::onRight() {
    const int next = getNextCanOpenShopType(m_curIndex, false);
    if (next < 0) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNoOther));
        return;
    }
    setShopTypeRefresh(kCycleShops[static_cast<size_t>(next - 1)]);
}

void kqShopWnd::onHeadTouch() { performAnimationSay(getStringTable(kStrHead), true); }

// Offers a paid refresh. The keeper speaks even if the offer is then refused, and nothing is sent
// until the player agrees in the box.
void kqShopWnd::onRefreshShopListReq() {
    performAnimationSay(getStringTable(kStrRefresh), false);
    const Json* settings = settingsOf(m_shopType);
    const kqShopHandler* shops = shopHandler();
    const Json* shop = shops ? shops->getShopData(m_shopType) : nullptr;
    if (!settings || !shop) return;
    const double count = kqRecord::number(*shop, "ShopFlushCount");
    // At refreshMaxCount one more is still offered; past it none.
    if (kqRecord::number(*settings, "refreshMaxCount") < count) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrRefreshSpent));
        return;
    }
    const Json& money = kqRecord::at(*settings, "refreshMoney");
    if (!money.is_array() || money.empty()) return;
    // The count of refreshes already made picks the price, and the last price holds from there on.
    // With prices 0, 20, 50 the first refresh is free, the second costs 20, and the third and all
    // later ones 50.
    const size_t at = static_cast<size_t>(count);
    const Json& costEntry = at < money.size() ? money[at] : money.back();
    // An entry that is not a number counts as 0 and is announced as free.
    const double cost = costEntry.is_number() ? costEntry.get<double>() : 0;
    const std::string message =
        cost == 0 ? getStringTable(kStrRefreshed) + shopWhole(count) + getStringTable(kStrFree)
                  : getStringTable(kStrRefreshed) + shopWhole(count) + getStringTable(kStrCosts) + shopWhole(cost) +
                        getStringTable(kStrDiamonds);
    // The answer comes later, when the window may show another shop or be closed. The box
    // therefore keeps the type and the price by value and no pointer to the window.
    const int type = m_shopType;
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrBoxTitle), message, [type, cost] {
        // The balance is read on agreement, not when the box opens, so diamonds gained or spent in
        // between count.
        if (shopDiamonds() < cost) {
            onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
            return;
        }
        kqNetMsgShop::RefreshShopItems_Req(type);
    });
}

void kqShopWnd::onFrameUpdate(double) {
    // A hidden window leaves its countdown label alone.
    if (!isShow()) return;
    if (m_countDown) m_countDown->update();
}

// ---- kqShopListWnd -----------------------------------------------------------------------------

engine::RefPtr<kqShopListWnd> kqShopListWnd::create() {
    auto wnd = engine::make<kqShopListWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqShopListWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    const std::pair<int, int> shops[] = {{kTagNormal, EShopType::EShopType_Normal},
                                         {kTagBattle, EShopType::EShopType_Battle},
                                         {kTagMystery, EShopType::EShopType_Mystery},
                                         {kTagYuanZheng, EShopType::EShopType_YuanZheng}};
    for (const auto& [tag, type] : shops) {
        engine::ControlButton* button = child<engine::ControlButton>(panel, tag);
        // The array is indexed by shop type, so each type listed above must stay below its size of
        // 6. Slots of unlisted types remain null.
        m_buttons[static_cast<size_t>(type)] = button;
        const int shopType = type;
        onClick(button, [this, shopType] { onShopTouch(shopType); });
    }
    if (engine::ControlButton* touch = child<engine::ControlButton>(root, kTagTouch)) {
        onClick(touch, [this] {
            engine::RefPtr<kqShopListWnd> hold(this);
            hide();
        });
        // The back key shares this control, so it closes the chooser just as a tap beside the
        // panel does.
        setBackKeyButton(touch);
    }
    // A close button of its own, as every dialog has: a tap beside the panel is no way a player
    // looks for.
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqShopListWnd> hold(this);
        hide();
    });
    useBackground();
    return true;
}

// Null for a type outside the array as well as for one that has no button here.
engine::ControlButton* kqShopListWnd::shopButton(int shopType) const {
    return shopType >= 0 && shopType < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(shopType)] : nullptr;
}

void kqShopListWnd::onShopTouch(int shopType) {
    // A shop with no opening level counts as 0 and is open to everyone. Without a role the level
    // is not checked at all.
    const int level = E_ShopLevelOpen(shopType).value_or(0);
    if (g_Self && level > g_Self->getLevel()) {
        if (g_Bubble)
            g_Bubble->bubbleInfo(E_ShopName(shopType) + getStringTable(400336) + std::to_string(level) + getStringTable(400337));
        return;
    }
    // The shop opens before the chooser hides, and either step could release the chooser; this
    // reference keeps it valid to the end of the method.
    engine::RefPtr<kqShopListWnd> hold(this);
    onWndStack([shopType](kqWndStack& stack) { kqWnd::showShop(stack, shopType); });
    hide();
}
