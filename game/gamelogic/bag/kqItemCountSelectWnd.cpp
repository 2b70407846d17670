/*
 * Lets the player pick how many of one bag item to sell and sends the sale request. init binds the
 * controls once; refresh must then run for each item, to load its price and held count and to
 * start the choice at 1. The buttons change m_numSell through setCount, which redraws the numbers,
 * the bar and the greyed buttons. A held plus or minus works in two stages: a delayed callback
 * sets a flag, and onFrameUpdate steps the count while that flag stays set. Confirming sends the
 * chosen count and hides the window.
 */
#include "game/gamelogic/bag/kqItemCountSelectWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

namespace {
constexpr int kStrSaleTitle = 400303, kStrSaleOwned = 400197, kStrUnitPrice = 600600, kStrTotalPrice = 600601,
              kStrSaleMin = 600602, kStrSaleMax = 600603, kStrSaleConfirm = 400302;
constexpr const char* kSaleBarImage = "image/herodetail/xilian_progress_pre.png";
// Plus and minus share this one key, so at most one repeat can be waiting, and cancelling by the
// key works whichever button armed it.
constexpr const char* kRepeatKey = "kqItemCountSelectWnd.repeat";

// Rounds to the nearest whole number, halves away from zero, and prints no decimals: 12.5 becomes
// "13".
std::string saleNumber(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

engine::RefPtr<kqItemCountSelectWnd> kqItemCountSelectWnd::create() {
    auto wnd = engine::make<kqItemCountSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqItemCountSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    // Everything the window shows hangs on the panel, so without it init fails and create returns
    // null.
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kTagTitle);
    ui::setTTFStroke(m_title);
    m_item = kqBagDetailItem::create(panel->getChildByTag(kTagItem));
    m_lbName = child<engine::Label>(panel, kTagName);
    m_lbOwned = child<engine::Label>(panel, kTagOwned);
    const int rows[3] = {kTagPrice1, kTagPrice2, kTagPrice3};
    // The 0 means no caption is set for the third row, which a sale hides.
    const int captions[3] = {kStrUnitPrice, kStrTotalPrice, 0};
    for (int i = 0; i < 3; ++i) {
        m_layConstainer[i] = panel->getChildByTag(rows[i]);
        m_lbPrice[i] = child<engine::Label>(m_layConstainer[i], kTagPriceLabel);
        if (captions[i]) setText(child<engine::Label>(m_layConstainer[i], kTagPriceCaption), getStringTable(captions[i]));
    }
    m_skillRow = panel->getChildByTag(kTagSkill);
    auto* btnMin = m_btnMin = child<engine::ControlButton>(panel, kTagMin);
    auto* btnMax = m_btnMax = child<engine::ControlButton>(panel, kTagMax);
    auto* btnConfirm = child<engine::ControlButton>(panel, kTagConfirm);
    m_btnDec = child<engine::ControlButton>(panel, kTagDec);
    m_btnAdd = child<engine::ControlButton>(panel, kTagAdd);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (btnMin) kqUtil::setButtonTitle(btnMin, getStringTable(kStrSaleMin));
    if (btnMax) kqUtil::setButtonTitle(btnMax, getStringTable(kStrSaleMax));
    if (btnConfirm) kqUtil::setButtonTitle(btnConfirm, getStringTable(kStrSaleConfirm));
    onClick(btnMin, [this] { onMin(); });
    onClick(btnMax, [this] { onMax(); });
    // onConfirm ends by hiding the window, which may release it; the counted reference keeps it
    // alive until the handler is done.
    onClick(btnConfirm, [this] {
        engine::RefPtr<kqItemCountSelectWnd> hold(this);
        onConfirm();
    });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqItemCountSelectWnd> hold(this);
        hide();
    });
    // Minus and plus: the press arms the repeat, leaving the button disarms it, a release
    // inside steps once (also after a hold), and the end of the press stops both.
    for (engine::ControlButton* b : {m_btnDec, m_btnAdd}) {
        if (!b) continue;
        // Copied into the handlers by value, as the loop's variables are gone by the time a press
        // arrives.
        const bool add = b == m_btnAdd;
        b->addHandler(eventMask(engine::ControlEvent::TouchDown), [this, add](engine::Control*, engine::ControlEvent) {
            add ? onTouchDownAdd() : onTouchDownDec();
        });
        b->addHandler(eventMask(engine::ControlEvent::DragExit), [this, add](engine::Control*, engine::ControlEvent) {
            add ? onTouchMoveAdd() : onTouchMoveDec();
        });
        b->addHandler(eventMask(engine::ControlEvent::TouchUpInside), [this, add](engine::Control*, engine::ControlEvent) {
            add ? onAdd() : onDec();
        });
        b->addHandler(eventMask(engine::ControlEvent::TouchEnd), [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    }
    if (engine::Node* bar = panel->getChildByTag(kTagBar)) m_bar = kqUtil::createProgressTimer(bar, kSaleBarImage);
    m_lbCount = child<engine::Label>(panel, kTagCount);
    ui::setTTFStroke(m_lbCount);
    bindTouchTest(child<engine::ControlButton>(root, 0), panel, m_btnClose);
    // The callback keeps a plain pointer to this window, so doDestroy has to unregister it before
    // the window goes away.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] {
            engine::RefPtr<kqItemCountSelectWnd> hold(this);
            // Confirming already hides the window without waiting for the answer, so the answer
            // often finds it hidden and has nothing to close.
            if (isShow()) hide();
        }, kqGameEvent::Event_SaleItem_Ack);
    return true;
}

void kqItemCountSelectWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_SaleItem_Ack);
}

void kqItemCountSelectWnd::refresh(int templateId, std::optional<int> heroTemplateId, int showType) {
    m_templateId = templateId;
    m_heroTemplateId = heroTemplateId;
    m_showType = showType;
    // Price, counts and hold flags are reset before the lookups, so an early return below leaves
    // nothing of the item shown before. Cancelling the waiting repeat keeps an earlier press from
    // stepping the new item's count.
    m_singlePrice = 0;
    m_numSell = 1;
    m_numAll = 1;
    m_touchDecDown = m_touchAddDown = false;
    unschedule(kRepeatKey);
    if (showType == kShowSale) {
        setShown(m_layConstainer[0], true);
        setShown(m_layConstainer[1], true);
        setShown(m_layConstainer[2], false);
        setShown(m_skillRow, false);
        setText(m_title, getStringTable(kStrSaleTitle));
    }
    const rvItemRecord* record = kqModelTables::item(templateId);
    if (!record) {
        engine::logLine("kqItemCountSelectWnd: no item record of " + std::to_string(templateId));
        hide();
        return;
    }
    // An item without a sale price counts as 0, and both price rows then show 0.
    m_singlePrice = record->sellPrice.value_or(0);
    setText(m_lbName, record->name);
    const nlohmann::ordered_json* entry =
        g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemDataByTemplateId(templateId) : nullptr;
    // A missing bag entry counts as 0 held. Past the next check the entry is therefore known to
    // exist, which the cell's refresh relies on when it dereferences it.
    const int held = entry ? kqRecord::intNumber(*entry, "Count") : 0;
    if (held <= 0) {
        engine::logLine("kqItemCountSelectWnd: the bag holds none of " + std::to_string(templateId));
        hide();
        return;
    }
    if (m_item) m_item->refreshEquip(*entry);
    // From here on 1 <= m_numSell <= m_numAll holds, and the step methods keep it so.
    m_numAll = held;
    setText(m_lbOwned, getStringTable(kStrSaleOwned) + std::to_string(held));
    refreshNum();
}

// Redraws everything that depends on the chosen count. With a unit price of 50 and 3 chosen of 8
// held, the total reads 150, the count "3/8", and the bar stands at 38, rounded up from 37.5.
void kqItemCountSelectWnd::refreshNum() {
    setText(m_lbPrice[0], saleNumber(m_singlePrice));
    setText(m_lbPrice[1], saleNumber(m_singlePrice * m_numSell));
    setText(m_lbCount, std::to_string(m_numSell) + "/" + std::to_string(m_numAll));
    // 99.5 % reads as full: the share is rounded up.
    const double percent = m_numAll > 0 ? std::min(100.0, std::ceil(100.0 * m_numSell / m_numAll)) : 0;
    // Rounding up also keeps the bar from looking empty: 1 of 300 is 0.33 and shows as 1.
    if (m_bar) m_bar->setPercentage(static_cast<float>(percent));
    // At an end of the count the buttons towards it have nothing to do, and look so; they still
    // take the finger, so that a held minus or plus ends its repeat as it always does.
    for (engine::ControlButton* b : {m_btnMin, m_btnDec}) kqNodeKit::setGray(b, m_numSell <= 1);
    // With a single piece held, both ends are reached at once and all four buttons are grey.
    for (engine::ControlButton* b : {m_btnAdd, m_btnMax}) kqNodeKit::setGray(b, m_numSell >= m_numAll);
}

engine::ControlButton* kqItemCountSelectWnd::countButton(int tag) const {
    switch (tag) {
        case kTagMin: return m_btnMin;
        case kTagDec: return m_btnDec;
        case kTagAdd: return m_btnAdd;
        case kTagMax: return m_btnMax;
        default: return nullptr;
    }
}

// Does not check the range itself; callers pass only values from 1 to m_numAll. An unchanged count
// skips the redraw.
void kqItemCountSelectWnd::setCount(int count) {
    if (count == m_numSell) return;
    m_numSell = count;
    refreshNum();
}

void kqItemCountSelectWnd::onMin() {
    if (m_numSell > 1) setCount(1);
}
void kqItemCountSelectWnd::onDec() {
    if (m_numSell > 1) setCount(m_numSell - 1);
}
void kqItemCountSelectWnd::onAdd() {
    // Also the stop for a held plus: once the count reaches m_numAll, further repeat steps do
    // nothing.
    if (m_numSell < m_numAll) setCount(m_numSell + 1);
}
void kqItemCountSelectWnd::onMax() { setCount(m_numAll); }

// Arms the repeat for one direction. The opposite flag is cleared first, so the count is not
// pulled both ways, and a repeat still waiting is dropped.
void kqItemCountSelectWnd::startRepeat(bool add) {
    (add ? m_touchDecDown : m_touchAddDown) = false;
    unschedule(kRepeatKey);
    // The flag is set only after kRepeatDelay. A quick tap ends sooner, its onTouchEnd cancels the
    // callback, and the count moves just once, through the release.
    scheduleOnce([this, add](float) { (add ? m_touchAddDown : m_touchDecDown) = true; }, static_cast<float>(kRepeatDelay),
                 kRepeatKey);
}

void kqItemCountSelectWnd::onTouchDownDec() { startRepeat(false); }
void kqItemCountSelectWnd::onTouchDownAdd() { startRepeat(true); }

// Leaving the button ends its repeat. No handler is bound for sliding back onto it, so the repeat
// starts again only with a new press.
void kqItemCountSelectWnd::onTouchMoveDec() {
    unschedule(kRepeatKey);
    m_touchDecDown = false;
}
void kqItemCountSelectWnd::onTouchMoveAdd() {
    unschedule(kRepeatKey);
    m_touchAddDown = false;
}

// Runs at the end of a press of either button, so it clears both flags as well as a repeat that is
// still waiting.
void kqItemCountSelectWnd::onTouchEnd() {
    unschedule(kRepeatKey);
    m_touchDecDown = m_touchAddDown = false;
}

// Steps the count while a flag is set, at most once per kRepeatStep. Time is measured by the
// clock, not by frames, and is not carried over: a frame three steps long still gives one step.
void kqItemCountSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    const double now = os_timenow();
    if (now - m_lastStep < kRepeatStep) return;
    // Moves on even when nothing is held, so the first repeated step waits for the next turn of
    // this clock, less than or about one kRepeatStep after the flag is set.
    m_lastStep = now;
    if (m_touchDecDown) onDec();
    if (m_touchAddDown) onAdd();
}

void kqItemCountSelectWnd::onConfirm() {
    if (m_showType == kShowSale && g_Self && g_Self->kBagHandler) {
        // The item id is looked up by template only now, at the moment of the sale, rather than
        // kept from refresh.
        const nlohmann::ordered_json itemId = g_Self->kBagHandler->getItemIdByTemplateId(m_templateId);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // The request takes a list of entries, each made of item id, template id and count; this
        // window sends one. Three pieces of template 7 go out as [[itemId, 7, 3]].
        list.push_back(nlohmann::ordered_json::array({itemId, m_templateId, m_numSell}));
        kqNetMsgBag::SaleItem_Req(list);
    }
    // Hides whether or not a request was sent; the bag is not changed here.
    hide();
}
