/*
 * Decides how a currency amount is printed, counted up and acted on when tapped, and builds and
 * runs the bar of four counters that uses those rules. The functions of kqMoneyRules keep no
 * state: they turn a kind and numbers into text, steps or an action, and showChange plays the
 * steps on a slot. createMoneyPanel puts the bar together, fills the counters and only then
 * subscribes to the events. From there an event reaches onWealthChanged, which either sets the
 * listed counters up afresh or lets them show the change. Teardown goes through free() or the
 * destructor, and both cancel the subscriptions, because the handlers hold a bare pointer to the
 * bar.
 */
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"

#include <limits>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqNumberUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyEmitter.hpp"
#include "protocol/ERequestTypes.hpp"

namespace kqMoneyRules {

// These are the kinds for which addMoneyAction has a branch. A kind added here alone would show a
// button whose action is empty.
bool hasAddButton(int kind) {
    switch (kind) {
    case EResIconType::Gold:
    case EResIconType::Diamond:
    case EResIconType::Food:
    case EResIconType::Soal:
    case EResIconType::Tili:
    case EResIconType::EquipMoney:
    case EResIconType::zhandouxinde: return true;
    default: return false;
    }
}

// Both ends of the range belong to it; zhandouxinde is tested by itself, outside the range check.
bool isBagKind(int kind) {
    return kind == EResIconType::zhandouxinde ||
           (kind >= EResIconType::SaoDang && kind <= EResIconType::shenbingshi3);
}

// Only Tili uses maxAmount, and its two numbers are printed as plain digits: 35 of 120 gives
// "35/120".
std::string amountText(int kind, long long amount, long long maxAmount) {
    if (kind == EResIconType::Tili) return std::to_string(amount) + "/" + std::to_string(maxAmount);
    return kqUtil::foramatCurrency(amount);
}

std::vector<long long> countUpSteps(long long oldNum, long long newNum) {
    std::vector<long long> shown;
    // A fall or no change has to leave before the subtraction, where a negative gap would wrap to
    // a huge unsigned number.
    if (newNum <= oldNum) return shown;
    // The gap taken unsigned: between the ends of the range it is more than a long long holds.
    const unsigned long long diff = static_cast<unsigned long long>(newNum) - static_cast<unsigned long long>(oldNum);
    // A rise of 19 gives no steps, a rise of 20 gives steps of 1.
    if (diff < static_cast<unsigned long long>(kCountUpSteps)) return shown;
    // ceil(diff / 20) per step; the exact amount follows the last step, so a rounded step's
    // overshoot shows only for one wait; a step past the top of the range stops at the top.
    const unsigned long long step = (diff - 1) / kCountUpSteps + 1;
    constexpr long long top = std::numeric_limits<long long>::max();
    long long cur = oldNum;
    for (int i = 0; i < kCountUpSteps; ++i) {
        // The distance to the top also comes out right for a negative cur, as unsigned subtraction
        // wraps to the true difference.
        const unsigned long long room = static_cast<unsigned long long>(top) - static_cast<unsigned long long>(cur);
        cur = step > room ? top : static_cast<long long>(static_cast<unsigned long long>(cur) + step);
        shown.push_back(cur);
    }
    // The list therefore has 21 entries, and showChange relies on the last one being the exact
    // amount.
    shown.push_back(newNum);
    return shown;
}

// addMoneyAction takes a kind with a field name here as one that has an exchange. goldTouchTypeOf
// and vipHintOf list the same four kinds, so a new exchange has to be entered in all three.
std::string goldTouchCountField(int kind) {
    switch (kind) {
    case EResIconType::Gold: return "GoldCount";
    case EResIconType::Food: return "FoodCount";
    case EResIconType::zhandouxinde: return "SkillBookCount";
    case EResIconType::Tili: return "JunlingCount";
    default: return "";
    }
}

int goldTouchTypeOf(int kind) {
    switch (kind) {
    case EResIconType::Gold: return EGoldTouchType::Gold;
    case EResIconType::Food: return EGoldTouchType::Food;
    case EResIconType::zhandouxinde: return EGoldTouchType::SkillBook;
    case EResIconType::Tili: return EGoldTouchType::Junling;
    default: return 0;
    }
}

namespace {
std::optional<E_VipHint> vipHintOf(int kind) {
    switch (kind) {
    case EResIconType::Gold: return E_VipHint::E_Gold;
    case EResIconType::Food: return E_VipHint::E_Food;
    case EResIconType::zhandouxinde: return E_VipHint::E_SkillPoint;
    case EResIconType::Tili: return E_VipHint::E_Junling;
    default: return std::nullopt;
    }
}
}  // namespace

// Fills in at most one outcome: a window to open, a VIP hint, a currency to exchange or a refusal.
// A kind without a branch returns the default action, which asks for nothing.
AddMoneyAction addMoneyAction(int kind, double exchangesLeft, int playerLevel) {
    AddMoneyAction a;
    if (kind == EResIconType::Diamond) {
        a.open = kqWnd::showVipRecharge;
    } else if (!goldTouchCountField(kind).empty()) {
        // With no exchanges left only vipHint is set and goldTouchKind stays 0; with some left it
        // is the other way round.
        if (exchangesLeft <= 0) {
            a.vipHint = vipHintOf(kind);
        } else {
            a.goldTouchKind = kind;
        }
    } else if (kind == EResIconType::Soal || kind == EResIconType::EquipMoney) {
        const bool soul = kind == EResIconType::Soal;
        const int need = soul ? OPEN_SOALDECOPOSE_LEVEL : OPEN_EQUIPDECOPOSE_LEVEL;
        // The required level itself is enough. One level below it, refusedLevel carries the level
        // needed while open stays null and hideShop false.
        if (playerLevel < need) {
            a.refusedLevel = need;
            a.refusedStringId = soul ? 500204 : 500205;
        } else {
            a.open = soul ? kqWnd::showHeroDecompose : kqWnd::showEquipDecompose;
            a.hideShop = true;
        }
    }
    return a;
}

// The emitter names are shifted against the currencies: the gold emitter belongs to Diamond and
// the silver one to Gold. getEmitterEndPos reads 0 as having no target.
int kindForEmitter(int emitKind) {
    switch (emitKind) {
    case EMIT_MONEY_GOLD: return EResIconType::Diamond;
    case EMIT_MONEY_SILVER: return EResIconType::Gold;
    case EMIT_MONEY_FOOD: return EResIconType::Food;
    default: return 0;
    }
}

void writeAmount(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->setString(text);
    // A label without a fixed width has no box to fit into and keeps its type size.
    if (const float width = label->getDimensions().width; width > 0)
        ui::fitLabelWidth(label, width, kAmountFontSize, kAmountSmallestFontSize);
}

void showChange(engine::Node* slot, engine::Label* label, int kind, long long oldNum, long long newNum,
                long long maxNum) {
    if (!slot || !label) return;
    // An earlier count-up may still be running on the slot; left alone, its remaining callbacks
    // would write older numbers over the new amount.
    slot->stopAllActions();
    if (kind == EResIconType::Tili) {
        writeAmount(label, amountText(kind, newNum, maxNum));
        ::blink(label, oldNum, newNum);
        return;
    }
    // The old amount stays readable during the delay before the first step. Without a count-up it
    // is overwritten a few lines below.
    writeAmount(label, amountText(kind, oldNum));
    const auto steps = countUpSteps(oldNum, newNum);
    if (steps.empty()) {
        writeAmount(label, amountText(kind, newNum));
        ::blink(label, oldNum, newNum);
        return;
    }
    // Each callback holds its own reference, so the label outlives the sequence even if it leaves
    // the layout meanwhile.
    engine::RefPtr<engine::Label> keep(label);
    std::vector<engine::ActionPtr> seq;
    seq.push_back(engine::DelayTime::create(kCountUpDelay));
    // Stops one short of the end, since the last entry is the exact amount and is written below
    // with no wait after it. Twenty steps take 0.2 + 20 * 0.05 = 1.2 seconds.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const long long shown = steps[i];
        seq.push_back(engine::CallFunc::create([keep, kind, shown] { writeAmount(keep.get(), amountText(kind, shown)); }));
        seq.push_back(engine::DelayTime::create(kCountUpStepWait));
    }
    seq.push_back(engine::CallFunc::create([keep, kind, newNum] { writeAmount(keep.get(), amountText(kind, newNum)); }));
    slot->runAction(engine::Sequence::create(seq).get());
}

}  // namespace kqMoneyRules

// ---- the bar -------------------------------------------------------------------------------

#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kPanelLayout = "moneypanel";
// Registering and unregistering both walk this list, so an event added here is also cancelled.
constexpr std::array<const char*, 3> kPanelEvents = {
    kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Junling_Changed};
}  // namespace

// Returns null when the layout or one of the four slots is missing; the tip box and the close
// button may be absent. The counters get a bare pointer to the bar, which the destructor takes
// back.
engine::RefPtr<kqMoneyPanel> createMoneyPanel(std::vector<int> typeList, std::function<void()> closeCallback) {
    LayoutLoadResult layout = LayoutLoader(kPanelLayout, engine::LayoutReader::create().get(), true, "", true, true);
    if (!layout) return nullptr;
    auto panel = engine::make<kqMoneyPanel>();
    panel->m_node = layout.root;
    // ofNode trusts the user data only on a node of this name, so the two are set together.
    panel->m_node->setName(kqMoneyPanel::kNodeName);
    // A walk over a window's nodes finds the bar's counters from its node.
    panel->m_node->setUserData(panel.get());
    panel->m_moneyTypeList = std::move(typeList);
    for (int i = 0; i < kqMoneyPanel::kSlots; ++i) {
        panel->m_moneyItemList[i] = createMoneyItem(panel->m_node->getChildByTag(i + 1), panel.get());
        // The other methods use the four counters without a null check, so a bar with a gap is not
        // handed out.
        if (!panel->m_moneyItemList[i]) {
            engine::logLine("createMoneyPanel: the layout moneypanel has no slot " + std::to_string(i + 1));
            return nullptr;
        }
    }
    panel->m_moneyTips = panel->m_node->getChildByTag(kqMoneyPanel::kTipTag);
    if (panel->m_moneyTips) {
        panel->m_moneyName = dynamic_cast<engine::Label*>(panel->m_moneyTips->getChildByTag(kqMoneyPanel::kTipNameTag));
        panel->m_moneyDesc = dynamic_cast<engine::Label*>(panel->m_moneyTips->getChildByTag(kqMoneyPanel::kTipDescTag));
        panel->m_moneyTips->setVisible(false);
    }
    panel->m_btnClose = dynamic_cast<engine::ControlButton*>(panel->m_node->getChildByTag(kqMoneyPanel::kCloseTag));
    panel->m_emitterGold = kqMoneyEmitter::create(EMIT_MONEY_GOLD);
    panel->m_emitterSilver = kqMoneyEmitter::create(EMIT_MONEY_SILVER);
    panel->m_emitterFood = kqMoneyEmitter::create(EMIT_MONEY_FOOD);

    // Placing: the top right corner of the frame, below the letterbox bar.
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const float w = frame.width, hgt = frame.height;
    const float d = g_Layout ? static_cast<float>(g_Layout->fullScreenWndOffsetY()) : 0.0f;
    // On a frame wider than 960 the slots move left by 15, 30, 45 and 60 units, each one 15
    // further than the slot before it.
    if (w > 960) {
        for (int i = 0; i < kqMoneyPanel::kSlots; ++i) {
            engine::Node* slot = panel->m_moneyItemList[i]->node();
            const engine::Vec2 p = slot->getPosition();
            slot->setPosition({p.x - 15.0f * (i + 1), p.y});
        }
    }
    // The callback is tested before it is moved into the button's handler, which then owns it.
    if (closeCallback) {
        panel->m_node->setPosition({w, static_cast<float>(kqLayout::topRowY(hgt, d, kqLayout::WND_MONEY_BAR_DROP))});
        if (panel->m_btnClose) {
            panel->m_btnClose->setVisible(true);
            panel->m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                                        [cb = std::move(closeCallback)](engine::Control*, engine::ControlEvent) { cb(); });
        }
    } else {
        // Without a close button the bar sits further right, by 80 units at a width of 1136 and in
        // proportion otherwise: at 568 the offset is 40 and x is 608.
        panel->m_node->setPosition({w + 80.0f * w / 1136.0f, static_cast<float>(kqLayout::topRowY(hgt, d, kqLayout::CITY_MONEY_BAR_DROP))});
        if (panel->m_btnClose) panel->m_btnClose->setVisible(false);
    }
    // The slots run left from the corner over the design width: a narrower frame shrinks them
    // with it, towards the corner, so the first stays on screen and clear of the head panel.
    if (w < kqLayout::DESIGN_WIDTH) panel->m_node->setScale(w / static_cast<float>(kqLayout::DESIGN_WIDTH));

    // The counters need their kind and stored amount before the first event can ask them to show a
    // change.
    panel->onWealthInit();
    panel->registerEvents();
    return panel;
}

// Clearing the user data makes ofNode return null if the node outlives the bar. A counter that is
// still referenced elsewhere loses its pointer the same way.
kqMoneyPanel::~kqMoneyPanel() {
    unRegisterEvents();
    if (m_node && m_node->getUserData() == this) m_node->setUserData(nullptr);
    for (auto& item : m_moneyItemList)
        if (item) item->forgetPanel();
}

// The handlers are filed under the bar's node but capture a bare this, so they must be cancelled
// before the bar dies.
void kqMoneyPanel::registerEvents() {
    if (!g_GameEventMgr || !m_node) return;
    for (const char* name : kPanelEvents) g_GameEventMgr->registerEvent(m_node.get(), [this] { onWealthChanged(); }, name);
    m_registered = true;
}

void kqMoneyPanel::unRegisterEvents() {
    // free() and the destructor both come through here; the flag turns the second call into
    // nothing.
    if (!m_registered) return;
    m_registered = false;
    if (!m_node) return;
    if (g_GameEventMgr)
        for (const char* name : kPanelEvents) g_GameEventMgr->unregisterEvent(m_node.get(), name);
    else
        kqGameEventMgr::unregisterAllEvents(m_node.get());
}

// Can be called twice. Afterwards getEmitter returns null, so emit does nothing, while the node
// and the counters remain.
void kqMoneyPanel::free() {
    unRegisterEvents();
    stopAllEmitter();
    for (auto* e : {&m_emitterGold, &m_emitterSilver, &m_emitterFood}) {
        if (*e && (*e)->getParent()) (*e)->removeFromParentAndCleanup(true);
        *e = nullptr;
    }
}

void kqMoneyPanel::setMoneyTypeList(std::vector<int> typeList) {
    m_moneyTypeList = std::move(typeList);
    onWealthInit();
}

// Hiding all four first clears slots that a shorter list no longer covers. With the kinds {Gold,
// 0, Diamond} slots 1 and 3 are set up and 2 and 4 stay hidden; kinds beyond the fourth are
// ignored.
void kqMoneyPanel::onWealthInit() {
    for (auto& item : m_moneyItemList) item->node()->setVisible(false);
    for (size_t i = 0; i < m_moneyTypeList.size() && i < m_moneyItemList.size(); ++i)
        if (m_moneyTypeList[i] > 0) m_moneyItemList[i]->initMoneyItem(m_moneyTypeList[i], true);
}

void kqMoneyPanel::onWealthChanged() {
    // Keeps the bar alive to the end of the handler, even if a call below drops the last other
    // reference.
    engine::RefPtr<kqMoneyPanel> hold(this);
    engine::Node* owner = m_node ? m_node->getParent() : nullptr;
    auto* wnd = dynamic_cast<kqBaseWnd*>(owner);
    // A parent that is not a kqBaseWnd has no visible state to ask, so it counts as shown.
    if (!owner || (wnd && !wnd->visibleState())) {
        onWealthInit();
        return;
    }
    for (auto& item : m_moneyItemList) item->node()->setVisible(false);
    for (size_t i = 0; i < m_moneyTypeList.size() && i < m_moneyItemList.size(); ++i)
        if (m_moneyTypeList[i] > 0) m_moneyItemList[i]->refresh(m_moneyTypeList[i]);
}

bool kqMoneyPanel::isInPanel(float x, float y) const {
    for (const auto& item : m_moneyItemList)
        if (item->isInCtrl(x, y)) return true;
    return false;
}

kqMoneyEmitter* kqMoneyPanel::getEmitter(int kind) const {
    switch (kind) {
        case EMIT_MONEY_GOLD: return m_emitterGold.get();
        case EMIT_MONEY_SILVER: return m_emitterSilver.get();
        case EMIT_MONEY_FOOD: return m_emitterFood.get();
        default: return nullptr;
    }
}

std::optional<engine::Vec2> kqMoneyPanel::getEmitterEndPos(engine::Node* window, int kind) const {
    (void)window;
    const int currency = kqMoneyRules::kindForEmitter(kind);
    if (currency == 0) return std::nullopt;
    for (size_t i = 0; i < m_moneyTypeList.size() && i < m_moneyItemList.size(); ++i) {
        if (m_moneyTypeList[i] != currency) continue;
        const engine::Node* icon = m_moneyItemList[i]->moneyIcon();
        // The search ends at the first counter of the currency: if its icon is not in the tree, a
        // later counter of the same kind is not tried.
        if (!icon || !icon->getParent()) return std::nullopt;
        // The icon's position is relative to its parent, so the parent does the conversion.
        return icon->getParent()->convertToWorldSpace(icon->getPosition());
    }
    return std::nullopt;
}

// Nothing flies when the emitter has been released or when the bar does not list its currency.
// Both points are rounded up to whole units, 100.2 to 101.
void kqMoneyPanel::emit(engine::Node* window, int kind, engine::Vec2 fromPosition, int count) {
    kqMoneyEmitter* emitter = getEmitter(kind);
    if (!emitter) return;
    const std::optional<engine::Vec2> end = getEmitterEndPos(window, kind);
    if (!end) return;
    emitter->emit(window, {std::ceil(fromPosition.x), std::ceil(fromPosition.y)}, {std::ceil(end->x), std::ceil(end->y)},
                  count);
}

void kqMoneyPanel::stopAllEmitter() {
    for (kqMoneyEmitter* e : {m_emitterGold.get(), m_emitterSilver.get(), m_emitterFood.get()})
        if (e) e->stopEmitter();
}

kqMoneyPanel* kqMoneyPanel::ofNode(const engine::Node* node) {
    // The name test comes before the cast, because user data on another node may point to
    // something else.
    if (!node || node->getName() != kNodeName) return nullptr;
    return static_cast<kqMoneyPanel*>(node->getUserData());
}
