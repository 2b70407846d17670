/*
 * Runs the VIP window: a head with level and progress, and below it either the privileges side or
 * the recharge side. The head's buttons switch the two layers through the window, and the
 * privileges side browses the levels by arrows or swipes, starting from the lowest and not from
 * the player's own. Figures are read from the shared game data at each refresh, so nothing has to
 * be passed in. Purchases are only requests; their results return as game events that redraw the
 * side concerned. The privilege list and the award cells are separate helpers that the level-up
 * window uses too.
 */
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgVip.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqNetMsgIap.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// Gift states of the VIP gift list.
constexpr int kGiftOnSale = 1, kGiftBought = 2;
// Award cells: their size, scale and drop below their placeholders; where one or two sit.
constexpr float kGiftCellWidth = 130, kGiftCellHeight = 110, kGiftCellScale = 0.9f, kGiftCellDrop = 20;
constexpr engine::Vec2 kGiftSingle{-45, -75};
constexpr float kGiftPairY = -75;
// The slide of a swipe: out past the content by 255, in from 55 beyond it.
constexpr float kSlideOut = 255, kSlideIn = 55, kSlideOutSeconds = 0.3f, kSlideInSeconds = 0.4f;
// The arrows of a 960 x 640 frame move 20 points inwards.
constexpr float kNarrowFrameShift = 20;
// Goods cells of the recharge side without a channel: four a row.
constexpr int kGoodsPerRow = 4;
constexpr float kGoodsWidth = 230, kGoodsHeight = 170;
constexpr int kStrMonthCard = 600535, kStrForeverCard = 600536, kStrPrice = 600537, kStrDiamonds = 400041;
// The money of a goods' price (the table's prices are in yuan), after the number.
constexpr int kStrPriceMoney = 600538;
// The table gives the cards no picture of their own; these stand for them.
constexpr const char* kMonthCardPicture = "image/vip/card_month.png";
constexpr const char* kForeverCardPicture = "image/vip/card_forever.png";

// The static empty value gives callers a reference that stays valid when there is no game data
// yet.
const Json& vipBaseInfo() {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"VipInfo", "VipBaseInfo"}) : none;
}

// Cuts the fraction off, so 12.9 is shown as "12", and keeps std::to_string from printing
// decimals.
std::string vipWhole(double n) { return std::to_string(static_cast<long long>(n)); }

void pulseForever(engine::Node* node) {
    if (!node) return;
    // One round takes 1.7 seconds, up to full opacity and down to 20 of 255, so the node dims but
    // does not vanish.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                        .get());
}

const Json* vipGift(int level) {
    // Null stands for a missing player, a missing handler and a level without a gift alike, so
    // callers must test it before reading a field.
    return g_Self && g_Self->kVIPHandler ? g_Self->kVIPHandler->getVipLevelGift(level) : nullptr;
}

}  // namespace

// ---- kqVipPrivilegeList --------------------------------------------------------------------

void kqVipPrivilegeList::refresh(engine::Node* area, int vipLevel, engine::ControlButton* priorityFrom) {
    // The line cells are kept and reused from one level to the next. They are detached without
    // cleanup before the old table goes, so that its removal with cleanup does not reach them.
    for (auto& item : m_items)
        if (item->getParent()) item->removeFromParentAndCleanup(false);
    // The table is made anew at each refresh, as the height of its content depends on the number
    // of lines. The helper lets go of its cells before the view is removed.
    if (m_tableView) {
        if (m_helper) m_helper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    m_texts.clear();
    // By now the old lines and texts are gone, so a call without an area leaves an empty list.
    if (!area) return;
    const kqVipLevelDescTable* table = kqTables::find<kqVipLevelDescTable>();
    // Without the description table the list is built with no lines and a content height of zero.
    const std::vector<std::string> lines = table ? table->getVipLevelDesc(vipLevel) : std::vector<std::string>();
    const engine::Size size = area->getContentSize();
    m_helper = kqTableViewHelper::create();
    // The first size is that of the whole content, the second that of the visible area: with 12
    // lines the content is 12 times kLineHeight high, while the view keeps the area's size.
    m_tableView = m_helper->createTableView({size.width, kLineHeight * static_cast<float>(lines.size())}, size, 1);
    if (!m_tableView) return;
    m_tableView->setPosition({0, 0});
    area->addChild(m_tableView.get());
    if (!m_helper->loadLayoutFile(kLineLayout)) return;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Cells are made only when the kept ones run out. After a level with 5 lines, one with 8
        // reuses those 5 and creates 3. If one cannot be made the loop stops, and since a text is
        // stored only together with its cell, m_texts holds just the lines that were added.
        if (i >= m_items.size()) {
            engine::RefPtr<engine::Node> layout = m_helper->readLayoutNode();
            engine::RefPtr<kqAttributeLine> line = layout ? kqAttributeLine::create(layout.get()) : nullptr;
            if (!line) break;
            if (line->lbAttributName()) line->lbAttributName()->setFontSize(kLineFontSize);
            m_items.push_back(line);
        }
        m_items[i]->refresh(lines[i], 0);
        m_texts.push_back(lines[i]);
        m_helper->addCell(m_items[i].get());
    }
    m_helper->refreshTabelView();
    // The list takes the touch priority of the button it is given; without one it keeps the
    // priority it was created with.
    if (priorityFrom) m_helper->setTouchPriority(priorityFrom->getTouchPriority());
}

std::vector<std::string> kqVipPrivilegeList::shownTexts() const {
    return m_texts;
}

// ---- kqVipGiftCells ------------------------------------------------------------------------

void kqVipGiftCells::build(engine::Node* awardArea) {
    // Without an area the cells stay null, and refresh() steps over them.
    if (!awardArea) return;
    for (int k = 0; k < kCells; ++k) {
        // The placeholders carry the tags 1 to kCells, one more than the cell's index.
        engine::Node* place = awardArea->getChildByTag(k + 1);
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrial_RewItem::kLayout);
        engine::RefPtr<kqHeroTrial_RewItem> cell = kqHeroTrial_RewItem::create(layout ? layout.get() : nullptr);
        // A missing placeholder or cell leaves its slot empty and does not move the later ones up,
        // so award k still belongs to place k.
        if (!cell || !place) continue;
        place->setVisible(false);
        cell->setContentSize({kGiftCellWidth, kGiftCellHeight});
        // The place is remembered because refresh() moves the cells when there are only one or two
        // awards and has to find the way back. A placeholder at y = 0 gives a cell at y = -20.
        m_pos[static_cast<size_t>(k)] = {place->getPosition().x, place->getPosition().y - kGiftCellDrop};
        cell->setPosition(m_pos[static_cast<size_t>(k)]);
        cell->setScale(kGiftCellScale);
        setShown(cell->lbName(), false);
        // The count takes the hidden name's row, under the icon, so a long one ("5Vạn") stays
        // clear of it: hung from the row's top, which lies below the icon's frame and glow.
        if (engine::Label* count = cell->lbCount(); count && cell->lbName()) {
            const engine::Label* name = cell->lbName();
            count->setAnchorPoint({count->getAnchorPoint().x, 1});
            // This is the top edge of the name: its y plus the part of its height above the
            // anchor. A name at y = 20, 24 high and anchored at 0.5, gives 20 + 12 = 32, and the
            // count hangs down from there by its new top anchor.
            count->setPosition({count->getPositionX(),
                                name->getPositionY() + name->getContentSize().height * (1 - name->getAnchorPoint().y)});
        }
        cell->setTexiaoVisible(true);
        cell->setVisible(false);
        awardArea->addChild(cell.get());
        m_cells[static_cast<size_t>(k)] = cell;
    }
}

void kqVipGiftCells::refresh(const Json* awardList) {
    // Hiding the cells first means that a shorter list leaves no award of the former level behind,
    // and that null simply clears the display.
    for (auto& cell : m_cells) setShown(cell.get(), false);
    if (!awardList || !awardList->is_array()) return;
    size_t k = 0;
    for (const Json& award : *awardList) {
        // Awards beyond the number of cells are not shown.
        if (k >= m_cells.size()) break;
        if (kqHeroTrial_RewItem* cell = m_cells[k].get()) {
            // Puts the cell back in its own place, since the last refresh may have moved it as a
            // single or as one of a pair.
            cell->setPosition(m_pos[k]);
            cell->setVisible(true);
            cell->refresh({{"awardType", kqRecord::number(award, "AwardType")},
                           {"awardId", kqRecord::number(award, "AwardId")},
                           {"awardCount", kqRecord::number(award, "AwardCount")}});
        }
        // Counts the award even if its slot is empty, so k is the number of awards gone through,
        // not of cells drawn, and the layout below depends on it.
        ++k;
    }
    // A single award gets one fixed place. Two keep their own x and share one height; three or
    // more stay where the placeholders were.
    if (k == 1 && m_cells[0]) m_cells[0]->setPosition(kGiftSingle);
    if (k == 2)
        for (size_t i = 0; i < 2; ++i)
            if (m_cells[i]) m_cells[i]->setPosition({m_pos[i].x, kGiftPairY});
}

// ---- kqVipRechargeWnd_Head -------------------------------------------------------------------

void kqVipRechargeWnd_Head::create(engine::Node* layer, kqVipRechargeWnd* parent) {
    // The parent is stored before the layer is tested, so the head can still switch the window's
    // sides when it has no nodes of its own.
    m_parent = parent;
    m_layer = layer;
    if (!layer) return;
    if (engine::Node* bar = layer->getChildByTag(kTagBar)) {
        m_progressCost = kqUtil::createProgressTimer(bar, kBarImage);
        // Runs the bar from full to empty once. The first refresh() stops this and carries on from
        // the percentage reached.
        if (m_progressCost) m_progressCost->runAction(engine::ProgressFromTo::create(0.1f, 100, 0).get());
    }
    m_lbCostBar = child<engine::Label>(layer, kTagBarText);
    ui::setTTFStroke(m_lbCostBar);
    m_lbCurLevel = kqRankDigits::replace(layer->getChildByTag(kTagCurLevel), 0.6f);
    m_lbShowLevel = kqRankDigits::replace(layer->getChildByTag(kTagShowLevel), 0.6f);
    // What concerns the next level sits in one group, so refresh() can hide it in one step at the
    // highest level.
    m_nextVipInfoNode = layer->getChildByTag(kTagNextGroup);
    m_lbNextLevel = kqRankDigits::replace(m_nextVipInfoNode ? m_nextVipInfoNode->getChildByTag(kTagNextLevel) : nullptr, 0.6f);
    m_lbCostMoney = kqRankDigits::replace(m_nextVipInfoNode ? m_nextVipInfoNode->getChildByTag(kTagCostMoney) : nullptr, 0.5f);
    m_btnRecharge = child<engine::ControlButton>(layer, kTagRecharge);
    m_btnSpecial = child<engine::ControlButton>(layer, kTagSpecial);
    for (engine::ControlButton* button : {m_btnRecharge, m_btnSpecial})
        ui::setButtonStroke(button, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    // The handlers keep a bare pointer to the head, which must therefore stay at its address and
    // live as long as the buttons can be pressed.
    onClick(m_btnRecharge, [this] { onShowVipShop(); });
    onClick(m_btnSpecial, [this] { onShowVipSpecial(); });
}

void kqVipRechargeWnd_Head::refresh() {
    const Json& base = vipBaseInfo();
    const double level = kqRecord::number(base, "VipLevel");
    const double cur = kqRecord::number(base, "CurVipTotalValue");
    const double next = kqRecord::number(base, "NextVipTotalValue");
    // At kMaxLevel there is no next level to announce, so the group with the next level and the
    // missing amount disappears.
    setShown(m_nextVipInfoNode, level < kqVipRechargeWnd_VipDesc::kMaxLevel);
    kqRankDigits::show(m_lbCurLevel, static_cast<long long>(level));
    kqRankDigits::show(m_lbShowLevel, static_cast<long long>(level));
    kqRankDigits::show(m_lbNextLevel, static_cast<long long>(level) + 1);
    // Held at zero: with a total of 700 and a next mark of 500 the label shows 0 and not -200.
    kqRankDigits::show(m_lbCostMoney, static_cast<long long>(std::max(0.0, next - cur)));
    setText(m_lbCostBar, vipWhole(cur) + "/" + vipWhole(next));
    if (m_progressCost) {
        // A total of 150 towards 600 fills the bar to 25, and anything past the mark stops at 100.
        // A next mark of zero counts as full, which also avoids dividing by it.
        const float to = next > 0 ? static_cast<float>(std::min(100.0, 100 * cur / next)) : 100.f;
        // Two runs on the same bar would set its percentage against each other, so the former ends
        // first; the new one starts where the bar stands, without a jump.
        m_progressCost->stopAllActions();
        m_progressCost->runAction(engine::ProgressFromTo::create(0.1f, m_progressCost->getPercentage(), to).get());
    }
}

void kqVipRechargeWnd_Head::onShowVipSpecial() {
    // The window changes the layers, the head its buttons: only the button that leads to the other
    // side stays visible. onShowVipShop() is the mirror of this.
    if (m_parent) m_parent->onShowVipSpecial();
    setShown(m_btnSpecial, false);
    setShown(m_btnRecharge, true);
}

void kqVipRechargeWnd_Head::onShowVipShop() {
    if (m_parent) m_parent->onShowVipShop();
    setShown(m_btnSpecial, true);
    setShown(m_btnRecharge, false);
}

// ---- kqVipRechargeWnd_VipDesc ----------------------------------------------------------------

void kqVipRechargeWnd_VipDesc::create(engine::Node* layer) {
    m_layer = layer;
    if (!layer) return;
    m_levelVip = kMinLevel;
    // True means that no slide is under way, so the first swipe is accepted.
    m_actionEnd = true;
    engine::Node* content = layer->getChildByTag(kTagContent);
    // The node that slide() moves; without it swipes are ignored, while the arrows still change
    // the level.
    m_container = content;
    m_btnGetBox = child<engine::ControlButton>(content, kTagGetBox);
    m_lbGetCondition = child<engine::Label>(content, kTagCondition);
    m_lbVipSpecialLevel = kqRankDigits::replace(content ? content->getChildByTag(kTagLevel) : nullptr, 0.6f);
    m_lblGiftOldPrice = child<engine::Label>(content, kTagOldPrice);
    m_lblGiftNewPrice = child<engine::Label>(content, kTagNewPrice);
    m_layerVipDesc = content ? content->getChildByTag(kTagDescArea) : nullptr;
    m_spriteLeft = child<engine::Sprite>(layer, kTagSpriteLeft);
    m_spriteRight = child<engine::Sprite>(layer, kTagSpriteRight);
    m_btnLeft = child<engine::ControlButton>(layer, kTagBtnLeft);
    m_btnRight = child<engine::ControlButton>(layer, kTagBtnRight);
    m_lblLeftVipLv = child<engine::Label>(layer, kTagLeftLevel);
    m_lblRightVipLv = child<engine::Label>(layer, kTagRightLevel);
    m_lblTequan1 = child<engine::Label>(layer, kTagCaptionLeft);
    m_lblTequan2 = child<engine::Label>(layer, kTagCaptionRight);
    m_btntouch = child<engine::ControlButton>(layer, kTagTouch);
    for (engine::Label* label : {m_lblLeftVipLv, m_lblRightVipLv, m_lblTequan1, m_lblTequan2}) ui::setTTFStroke(label);
    if (m_btntouch) {
        // The swipe watches the touch; the gift button and the list under it still take theirs.
        m_btntouch->setSwallowsTouches(false);
        m_btntouch->setZoomOnTouchDown(false);
        m_btntouch->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                               [this](engine::Control*, engine::ControlEvent) { onTouchDown(m_btntouch->getTouchLocation()); });
        m_btntouch->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                               [this](engine::Control*, engine::ControlEvent) { onTouchEnd(m_btntouch->getTouchLocation()); });
    }
    onClick(m_btnLeft, [this] { onLeft(); });
    onClick(m_btnRight, [this] { onRight(); });
    if (m_btnGetBox)
        m_btnGetBox->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                [this](engine::Control*, engine::ControlEvent) { onGetVipGift(); });
    pulseForever(m_spriteLeft);
    pulseForever(m_spriteRight);
    m_gift.build(content ? content->getChildByTag(kTagAward) : nullptr);
    // The content slides within a scroll view of its own size at its place.
    if (content) {
        // Taking the content off its parent could drop its last reference; this one carries it
        // over until the scroll view holds it. No cleanup is asked for, so that what was set up on
        // its nodes above stays.
        engine::RefPtr<engine::Node> keep(content);
        // Place, size and depth are read before the move, because the content then sits at 0, 0
        // inside the view and the view takes over its old place in the layer.
        const engine::Vec2 at = content->getPosition();
        const engine::Size size = content->getContentSize();
        const int z = content->getLocalZOrder();
        content->removeFromParentAndCleanup(false);
        content->setPosition({0, 0});
        engine::RefPtr<engine::ScrollView> view = engine::ScrollView::create(size, content);
        view->setContentSize(size);
        view->setDirection(engine::ScrollDirection::Horizontal);
        view->setBounceable(false);
        // The finger must not scroll the content directly; a swipe is judged at its end, and
        // slide() does the moving.
        view->setCanMove(false);
        view->setPosition(at);
        layer->addChild(view.get(), z);
    }
    // The shifts add to the present positions, so this belongs in create(), which runs once; run
    // again, it would move the arrows another 20 points.
    if (g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640) {
        for (engine::Node* n : {static_cast<engine::Node*>(m_spriteLeft), static_cast<engine::Node*>(m_btnLeft),
                                static_cast<engine::Node*>(m_lblLeftVipLv), static_cast<engine::Node*>(m_lblTequan1)})
            if (n) n->setPositionX(n->getPositionX() + kNarrowFrameShift);
        for (engine::Node* n : {static_cast<engine::Node*>(m_spriteRight), static_cast<engine::Node*>(m_btnRight),
                                static_cast<engine::Node*>(m_lblRightVipLv), static_cast<engine::Node*>(m_lblTequan2)})
            if (n) n->setPositionX(n->getPositionX() - kNarrowFrameShift);
    }
    // Comes last, since it writes to the labels, arrows and cells bound above.
    refresh();
}

void kqVipRechargeWnd_VipDesc::setGetState(bool on) {
    if (!m_btnGetBox) return;
    m_btnGetBox->setEnabled(on);
    kqNodeKit::setGray(m_btnGetBox, !on);
}

// Covers the arrow, its button and the level beside it. The caption on the same side is not
// included; refresh() switches it separately.
void kqVipRechargeWnd_VipDesc::setLefetVsible(bool on) {
    setShown(m_spriteLeft, on);
    setShown(m_btnLeft, on);
    setShown(m_lblLeftVipLv, on);
}

void kqVipRechargeWnd_VipDesc::setRightVsible(bool on) {
    setShown(m_spriteRight, on);
    setShown(m_btnRight, on);
    setShown(m_lblRightVipLv, on);
}

void kqVipRechargeWnd_VipDesc::refresh() {
    // The arrows change m_levelVip without looking at the ends, and this brings it back: a step
    // below kMinLevel becomes kMinLevel before anything is drawn. It has to stay ahead of every
    // use of the level here.
    m_levelVip = std::clamp(m_levelVip, kMinLevel, kMaxLevel);
    setLefetVsible(m_levelVip != kMinLevel);
    setRightVsible(m_levelVip != kMaxLevel);
    kqRankDigits::show(m_lbVipSpecialLevel, m_levelVip);
    // Both neighbours are written even at the ends of the range, where one of them names a level
    // that cannot be browsed; its label is hidden there.
    setText(m_lblLeftVipLv, "VIP" + std::to_string(m_levelVip - 1));
    setText(m_lblRightVipLv, "VIP" + std::to_string(m_levelVip + 1));
    setShown(m_lblTequan1, m_levelVip != kMinLevel);
    setShown(m_lblTequan2, m_levelVip != kMaxLevel);

    setGetState(true);
    const Json* gift = vipGift(m_levelVip);
    // Clears the awards of the level browsed before, so a level without a gift record shows none.
    m_gift.refresh(nullptr);
    if (gift) {
        m_gift.refresh(&kqRecord::at(*gift, "AwardItemList"));
        setText(m_lblGiftOldPrice, vipWhole(kqRecord::number(*gift, "InitPrice")));
        setText(m_lblGiftNewPrice, vipWhole(kqRecord::number(*gift, "Price")));
        const int state = kqRecord::intNumber(*gift, "State");
        // Only state 1 leaves the button usable. State 2 greys it and says that the gift is
        // bought; any other state greys it and names the level needed, so for level 5 the text
        // starts with "(Vip5".
        setGetState(state == kGiftOnSale);
        if (state == kGiftBought) setText(m_lbGetCondition, getStringTable(kStrBought));
        else setText(m_lbGetCondition, "(Vip" + std::to_string(m_levelVip) + getStringTable(kStrNotYet));
    }
    refreshAtrribute();
}

void kqVipRechargeWnd_VipDesc::refreshAtrribute() {
    engine::ControlButton* priority = nullptr;
    // The close button lends the list its touch priority. During the window's init() that button
    // is not bound yet, so the first list is built without it and a later refresh sets it.
    if (auto* wnd = kqWndStack::runningWnd<kqVipRechargeWnd>(kqWnd::VipRecharge)) priority = wnd->btnClose();
    m_privileges.refresh(m_layerVipDesc, m_levelVip, priority);
}

void kqVipRechargeWnd_VipDesc::onLeft() {
    // No check is needed here, as refresh() clamps the level.
    --m_levelVip;
    refresh();
}

void kqVipRechargeWnd_VipDesc::onRight() {
    ++m_levelVip;
    refresh();
}

// Only remembers where the finger went down; onTouchEnd() measures the swipe from this point.
void kqVipRechargeWnd_VipDesc::onTouchDown(engine::Vec2 at) { m_startPos = at; }

void kqVipRechargeWnd_VipDesc::onTouchEnd(engine::Vec2 at) {
    const float dx = at.x - m_startPos.x;
    // A swipe that ends while a slide is still running is dropped, so two slides never move the
    // content at once.
    if (!m_actionEnd || !m_container) return;
    // A finger moving right brings the lower level, one moving left the higher. The distance must
    // be more than kSwipe, so a tap does nothing, and at either end of the range the swipe towards
    // the outside is ignored.
    if (dx > kSwipe && m_levelVip > kMinLevel) slide(-1);
    else if (dx < -kSwipe && m_levelVip < kMaxLevel) slide(1);
}

// The browsed level leaves on the side the finger went and the next comes in from the other.
void kqVipRechargeWnd_VipDesc::slide(int step) {
    // Stays false until the last callback, about 0.7 seconds later, and shuts out further swipes
    // until then.
    m_actionEnd = false;
    const engine::Vec2 p = m_container->getPosition();
    const float w = m_container->getContentSize().width;
    // With the content at x = 0 and 600 wide, a step of -1 sends it out to 855 and brings it in
    // from -655; a step of 1 goes to -855 and comes in from 655.
    const float out = step < 0 ? p.x + w + kSlideOut : p.x - w - kSlideOut;
    const float in = step < 0 ? p.x - w - kSlideIn : p.x + w + kSlideIn;
    // The callbacks share this reference, so the content stays valid for them while the sequence
    // runs.
    engine::RefPtr<engine::Node> content(m_container);
    m_container->runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideOutSeconds, {out, p.y}),
        engine::CallFunc::create([this, content, in, p, step] {
            // The level changes while the content is out of sight, between leaving and coming in,
            // so the redraw is not seen.
            content->setPosition({in, p.y});
            m_levelVip += step;
            refresh();
        }),
        engine::MoveTo::create(kSlideInSeconds, p),
        engine::CallFunc::create([this, content, p] {
            m_actionEnd = true;
            content->stopAllActions();
            // Sets the exact starting place again, because the next slide() takes its p from the
            // content's position and small errors would add up.
            content->setPosition(p);
        }),
    }).get());
}

void kqVipRechargeWnd_VipDesc::onGetVipGift() {
    // The player's own level is enough: at VIP 3 the gift of level 3 is asked for, while level 5
    // only brings up a bubble starting with "VIP5" and no request goes out.
    if (m_levelVip > kqRecord::number(vipBaseInfo(), "VipLevel")) {
        if (g_Bubble) g_Bubble->bubbleInfo("VIP" + std::to_string(m_levelVip) + getStringTable(kStrVipTooLow));
        return;
    }
    // Nothing on the screen changes here; the gift event registered in the window's init() redraws
    // this side once the answer is in.
    kqNetMsgVip::VipGift_Req(m_levelVip);
}

// ---- kqVipRechargeWnd_VipShop ----------------------------------------------------------------

void kqVipRechargeWnd_VipShop::create(engine::Node* layer) {
    m_layer = layer;
    if (!layer) return;
    m_btnRecharge = child<engine::ControlButton>(layer, kTagRecharge);
    ui::setButtonStroke(m_btnRecharge, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnRecharge, [this] { onRecharge(); });
    // A channel's SDK takes the purchase whole; without one, and on the publisher's channel,
    // whose payment service is handed an order of one goods, the player picks the goods here.
    const std::string channelId = kqGlobalUtil::Instance().getChannelType();
    // An empty channel id and the publisher's channel both give false and lead to the goods list;
    // any other id gives true and leads to the single recharge button.
    const bool channel =
        !channelId.empty() && kqChannelUtil::kindOf(channelId) != kqChannelUtil::ChannelKind::Publisher;
    setShown(m_btnRecharge, channel);
    engine::Node* area = layer->getChildByTag(kTagGoodsArea);
    // The opposite of the button above, so exactly one of the two ways to pay is offered. The
    // goods are built only when they can be seen.
    setShown(area, !channel);
    if (!channel) buildGoods(area);
}

void kqVipRechargeWnd_VipShop::buildGoods(engine::Node* area) {
    const Json* table = kqTables::json<kqVipShopCfg>();
    // Without an area or a goods table the side simply stays without goods.
    if (!area || !table) return;
    const Json& goods = kqRecord::at(*table, "goodsList");
    const engine::Size size = area->getContentSize();
    // Counts the buttons really made, not the entries read: one whose button fails is skipped
    // before the count goes up, so the grid has no gap.
    int i = 0;
    kqRecord::forEach(goods, [&](const Json& entry) {
        const int id = kqRecord::intNumber(entry, "goodsId");
        const int type = kqRecord::intNumber(entry, "goodsType");
        const Json& iconCell = kqRecord::at(entry, "icon");
        std::string icon = iconCell.is_string() ? iconCell.get<std::string>() : std::string();
        // A picture named in the table wins. Types 1 and 3 fall back to the card pictures, and
        // other goods without one get no sprite, only their texts.
        if (icon.empty()) icon = type == 1 ? kMonthCardPicture : type == 3 ? kForeverCardPicture : "";
        // The two card types are named from the string table; other goods are named by their
        // diamonds, so 60 of them give "60 " and the word for diamonds.
        std::string name = type == 1   ? getStringTable(kStrMonthCard)
                           : type == 3 ? getStringTable(kStrForeverCard)
                                       : vipWhole(kqRecord::number(entry, "diamond")) + " " + getStringTable(kStrDiamonds);
        engine::RefPtr<engine::ControlButton> button = ui::createButton("image/vip/goods_bg.png", "image/vip/goods_bg.png");
        if (!button) return;
        // Ten points less than the grid cell each way, which leaves a gap of ten between
        // neighbouring buttons.
        button->setPreferredSize({kGoodsWidth - 10, kGoodsHeight - 10});
        button->setAnchorPoint({0.5f, 0.5f});
        // Filled from left to right, then downwards from the top of the area. The sixth button has
        // i = 5, so column 1 and row 1: x is 230 * 1.5 = 345 and y is the height less 170 * 1.5 =
        // 255.
        const int col = i % kGoodsPerRow, row = i / kGoodsPerRow;
        button->setPosition({kGoodsWidth * (static_cast<float>(col) + 0.5f), size.height - kGoodsHeight * (static_cast<float>(row) + 0.5f)});
        if (!icon.empty())
            if (auto sprite = engine::Sprite::create(icon)) {
                sprite->setPosition({(kGoodsWidth - 10) / 2, kGoodsHeight / 2 + 5});
                sprite->setScale(0.8f);
                button->addChild(sprite.get());
            }
        auto caption = engine::Label::create(name, "Arial", 20);
        caption->setPosition({(kGoodsWidth - 10) / 2, kGoodsHeight - 30});
        ui::setTTFStroke(caption.get());
        button->addChild(caption.get());
        auto price = engine::Label::create(getStringTable(kStrPrice) + vipWhole(kqRecord::number(entry, "price")) + getStringTable(kStrPriceMoney),
                                           "Arial", 18);
        price->setPosition({(kGoodsWidth - 10) / 2, 18});
        ui::setTTFStroke(price.get());
        button->addChild(price.get());
        // The id is captured by value, since the locals of this pass are long gone when the button
        // is pressed.
        onClick(button.get(), [this, id] { onBuyGoods(id); });
        area->addChild(button.get());
        m_goods.emplace_back(id, button.get());
        ++i;
    });
}

void kqVipRechargeWnd_VipShop::onRecharge() { kqChannelUtil::onPayOrderInfoReqByChanelType(nullptr); }

void kqVipRechargeWnd_VipShop::onBuyGoods(int goodsId) {
    // The type is looked up from the id when the order is made, so a button needs to carry only
    // the id.
    kqNetMsgIap::CreateOrder_Req(goodsId, kqChannelUtil::getGoodsTypeById(goodsId));
}

// ---- kqVipRechargeWnd ----------------------------------------------------------------------

engine::RefPtr<kqVipRechargeWnd> kqVipRechargeWnd::create() {
    // initBase() has to come before init(), which already adds nodes and callbacks to the window.
    // A failed init() gives the caller null, and the window is released.
    auto wnd = engine::make<kqVipRechargeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqVipRechargeWnd::~kqVipRechargeWnd() = default;

bool kqVipRechargeWnd::init() {
    m_Layer = LoadWndLayout(*this, kLayout, m_reader);
    // The root of the layout is the only thing whose absence fails the window; the three sections
    // check their own layers.
    if (!m_Layer) return false;
    // The head is given the window so that its buttons can switch the layers. Those are bound just
    // below, which is why the first side is chosen only at the end of init().
    m_head.create(m_Layer->getChildByTag(kTagHead), this);
    m_shopLayer = m_Layer->getChildByTag(kTagShop);
    m_shop.create(m_shopLayer);
    m_descLayer = m_Layer->getChildByTag(kTagDesc);
    m_desc.create(m_descLayer);
    m_btnClose = child<engine::ControlButton>(m_Layer, kTagClose);
    onClick(m_btnClose, [this] {
        // Holds the window through its own click handler, as hide() may release it.
        engine::RefPtr<kqVipRechargeWnd> hold(this);
        hide();
    });
    // The panel shows gold and diamonds; its callback closes the window in the same way as the
    // close button.
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqVipRechargeWnd> hold(this);
        hide();
    });
    if (m_moneyPanel) addChild(m_moneyPanel->node().get());
    if (g_GameEventMgr) {
        // A gift answer redraws only the privileges side, a change of diamonds only the head and
        // the recharge side. Both handlers keep a bare pointer to the window, so doDestroy() must
        // take them off again.
        g_GameEventMgr->registerEvent(this, [this] { refreshVipDesc(); }, kqGameEvent::Event_VipGiftGet_Ack);
        g_GameEventMgr->registerEvent(this, [this] { refreshVipShop(); }, kqGameEvent::Event_Update_Diamond);
    }
    useBackground(false, false);
    // Tied to showing and not to creation, so the store state is asked for again whenever the
    // window is shown.
    setShowCallback([this] { doShow(); });
    // One side at a time from the start; each opener then picks its own.
    m_head.onShowVipSpecial();
    return true;
}

void kqVipRechargeWnd::doShow() { kqNetMsgIap::refreshIapStateByClient(); }

void kqVipRechargeWnd::refresh() {
    // Redraws both sides, the hidden one included, so switching between them needs no redraw. The
    // browsed level is not reset.
    m_head.refresh();
    m_shop.refresh();
    m_desc.refresh();
}

void kqVipRechargeWnd::refreshVipShop() {
    // The head goes along because its level and progress bar may change with a recharge. The
    // privileges side is left alone, which spares its list from being built again.
    m_head.refresh();
    m_shop.refresh();
}

void kqVipRechargeWnd::refreshVipDesc() { m_desc.refresh(); }

void kqVipRechargeWnd::onShowVipSpecial() {
    // Changes the layers only. Code outside should go through the head's method of the same name,
    // or the switch buttons no longer match the side shown.
    setShown(m_descLayer, true);
    setShown(m_shopLayer, false);
}

void kqVipRechargeWnd::onShowVipShop() {
    setShown(m_descLayer, false);
    setShown(m_shopLayer, true);
}

// Tells whether the privileges layer is switched on, not whether the window itself is on screen;
// without that layer the answer is false.
bool kqVipRechargeWnd::vipSpecialShown() const { return m_descLayer && m_descLayer->isVisible(); }

void kqVipRechargeWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed first, then its node is taken off the window, then the reference is
        // dropped. Setting it to null lets a second call pass over this block.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        // Matches the two registrations in init(); an event added there needs its counterpart
        // here, or its handler could be called for a window that is gone.
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_VipGiftGet_Ack);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Diamond);
    }
}
