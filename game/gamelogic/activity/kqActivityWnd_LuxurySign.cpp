/*
 * Shows a daily award in up to three item cells and switches between a recharge button, a claim
 * button and a taken label. Everything drawn comes from the VipSignDaysInfo record in g_GameData;
 * the page keeps no copy of its state. The create method builds the cells and registers refresh
 * for the VIP sign answer, so a claim sent by onGet comes back as a redraw. The free method ends
 * that registration.
 */
#include "game/gamelogic/activity/kqActivityWnd_LuxurySign.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrLuxuryClosed = 500068, kStrLuxuryTaken = 500069, kStrVipSignPageClosed = 500071;

// Null both before the game data exists and when the record is not an object. The pointer leads
// into g_GameData, so callers fetch it anew on each call and do not store it.
const Json* luxuryInfo() {
    if (!g_GameData) return nullptr;
    const Json& info = kqRecord::at(*g_GameData, {"VipInfo", "VipSignDaysInfo"});
    return info.is_object() ? &info : nullptr;
}

void luxuryBubble(int text) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(text));
}

}  // namespace

kqActivityWnd_LuxurySign::kqActivityWnd_LuxurySign() = default;
kqActivityWnd_LuxurySign::~kqActivityWnd_LuxurySign() = default;

// Counts from 1: item(1) is m_items[0], while 0 and 4 give null. A place whose cell could not be
// made gives null too.
kqTbItem* kqActivityWnd_LuxurySign::item(int k) const {
    return k >= 1 && k <= 3 ? m_items[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqActivityWnd_LuxurySign::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_layer = layer;
    m_btnPriority = priorityButton;
    if (!layer) return;
    engine::Node* area = layer->getChildByTag(kTagContent);
    engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
    const bool loaded = cells->loadLayoutFile("tb_item");
    for (int k = 1; k <= 3 && area; ++k) {
        engine::Node* place = area->getChildByTag(k);
        engine::RefPtr<engine::Node> layout = loaded ? cells->readLayoutNode() : nullptr;
        // Stays empty without a priority button, so the cell is created with no priority given.
        std::optional<int> priority;
        if (priorityButton) priority = priorityButton->getTouchPriority();
        engine::RefPtr<kqTbItem> cell = layout ? kqTbItem::create(layout.get(), priority) : nullptr;
        // Leaves this slot of m_items null and the layout's own place where it is; refresh checks
        // for such a slot before drawing.
        if (!cell || !place) continue;
        cell->setScale(kCellScale);
        // Position and draw order are read from the place before it is removed, since removal may
        // destroy it.
        cell->setPosition(place->getPosition());
        area->addChild(cell.get(), place->getLocalZOrder());
        place->removeFromParent();
        // Hidden until refresh has an award for it.
        cell->setVisible(false);
        m_items[static_cast<size_t>(k - 1)] = cell;
    }
    if (engine::Node* show = layer->getChildByTag(kTagShow)) {
        ui::setTTFStroke(child<engine::Label>(show, 1));
        ui::setTTFStroke(child<engine::Label>(show, 2));
    }
    m_btnRecharge = child<engine::ControlButton>(layer, kTagRecharge);
    m_btnGet = child<engine::ControlButton>(layer, kTagGet);
    m_lbGet = child<engine::Label>(layer, kTagTaken);
    if (m_btnRecharge) ui::setButtonPic(m_btnRecharge, "", kRechargePicture, kRechargePicture);
    if (m_btnGet) ui::setButtonPic(m_btnGet, "", kGetPicture, kGetPicture);
    kqNodeKit::onClick(m_btnRecharge, [this] { onRecharge(); });
    kqNodeKit::onClick(m_btnGet, [this] { onGet(); });
    // The handler holds a bare pointer to the page, so free must run before the page is destroyed.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_VipSign_Ack);
}

// SignedToday picks the look: -1 shows only the recharge button, 0 shows the claim button in
// colour, and another value shows it gray with the taken label. Without a record the page stays as
// it was last drawn.
void kqActivityWnd_LuxurySign::refresh() {
    const Json* info = luxuryInfo();
    if (!info) return;
    setShown(m_lbGet, false);
    const int signedToday = kqRecord::intNumber(*info, "SignedToday");
    setShown(m_btnRecharge, signedToday == -1);
    setShown(m_btnGet, signedToday != -1);
    if (signedToday != -1) kqNodeKit::setGray(m_btnGet, signedToday != 0);
    setShown(m_lbGet, signedToday != -1 && signedToday != 0);
    // Hides the cells first, so that a list shorter than the last one leaves no old award on show.
    for (auto& cell : m_items) setShown(cell.get(), false);
    size_t k = 0;
    // Past the third entry there is no cell to draw in.
    kqRecord::forEach(kqRecord::at(*info, "AwardList"), [&](const Json& award) {
        if (k >= m_items.size()) return;
        // The index moves on even when the slot is null, so awards keep their places: with no
        // second cell, award 2 is skipped and award 3 still lands in cell 3.
        if (kqTbItem* cell = m_items[k++].get()) {
            cell->setVisible(true);
            cell->refresh(kqRecord::intNumber(award, "AwardType"), kqRecord::intNumber(award, "AwardId"),
                          kqRecord::number(award, "AwardCount"));
        }
    });
}

void kqActivityWnd_LuxurySign::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_VipSign_Ack);
}

// Reads the record again at the click instead of relying on what the buttons showed. A missing
// record counts as -1 and gives the closed bubble; neither refusal sends a request.
void kqActivityWnd_LuxurySign::onGet() {
    const Json* info = luxuryInfo();
    const int signedToday = info ? kqRecord::intNumber(*info, "SignedToday") : -1;
    if (signedToday == -1) return luxuryBubble(kStrLuxuryClosed);
    if (signedToday == 1) return luxuryBubble(kStrLuxuryTaken);
    kqNetMsgGift::VipSign_Req();
}

void kqActivityWnd_LuxurySign::onRecharge() {
    onWndStack([](kqWndStack& stack) {
        // Keeps the stack's holder alive until this function ends, even if hiding the window drops
        // another reference to it; the stack is still needed to open the next one.
        engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
        if (kqBaseWnd* welfare = stack.getWnd(kqWnd::Activity)) welfare->hide();
        kqWnd::showVipRecharge(stack);
    });
}

void kqActivityWnd_VIPSign::onGet() { luxuryBubble(kStrVipSignPageClosed); }
