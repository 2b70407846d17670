/*
 * Drives one counter of the money bar: its icon, amount, add button and press-and-hold tip.
 * createMoneyItem binds a counter to the children of a slot node, initMoneyItem fills it in, and
 * refresh animates the way to a new amount. The count-up and the tip's timer both run as actions
 * on the slot node, so stopping that node's actions ends both, and stopSlot then writes the final
 * amount. m_moneyNum and m_moneyType record what the counter last stood for, and the touch
 * handlers act on them.
 */
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBaseInfo.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kShineSkeleton = "effect/spine/ui_huobiguangxiao/ui_huobiguangxiao.json";
constexpr const char* kShineAtlas = "effect/spine/ui_huobiguangxiao/ui_huobiguangxiao.atlas";
// The shine repeats every 3.3 s: 1.5 s shown, then 1.8 s hidden.
constexpr float kShineShow = 1.5f, kShineHidden = 1.8f;

// The wealth field a kind's amount is read from; null for stamina and bag kinds.
const char* wealthField(int kind) {
    switch (kind) {
        case EResIconType::Gold: return "MoneyGold";
        case EResIconType::Diamond: return "MoneyDiamond";
        case EResIconType::Food: return "Food";
        case EResIconType::Rank: return "RankMoney";
        case EResIconType::Yuanzheng: return "YuanZhengMoney";
        case EResIconType::Soal: return "Soal";
        case EResIconType::Nightmare: return "MoneyNightmare";
        case EResIconType::EquipMoney: return "EquipMoney";
        case EResIconType::LegionMoney: return "LegionMoney";
        default: return nullptr;
    }
}

struct KindTexts {
    std::string name;
    std::string description;
};

// The name and description of a kind: its own texts, else those of its item record.
KindTexts moneyKindTexts(int kind) {
    const kqAwardHelper::PayMoneyTex tex = kqAwardHelper::getPayMonetyTex(kind);
    // The name decides the source: a kind with its own name never takes its description from the
    // item record, even when its own is absent.
    if (tex.name) return {*tex.name, tex.description.value_or("")};
    const rvItemRecord* item =
        kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(kind) : nullptr;
    if (item) return {item->name, item->description};
    return {};
}

}  // namespace

// The children are found by tag and cast to their expected type; a missing or different child
// leaves a null pointer. Without a slot node there is no counter and the result is null.
engine::RefPtr<kqMoneyItem> createMoneyItem(engine::Node* slotNode, kqMoneyPanel* panel) {
    if (!slotNode) return nullptr;
    auto item = engine::make<kqMoneyItem>();
    item->m_parent = panel;
    item->m_node = slotNode;
    item->m_moneyIcon = dynamic_cast<engine::Sprite*>(slotNode->getChildByTag(kqMoneyItem::kIconTag));
    item->m_lbmoneyNum = dynamic_cast<engine::Label*>(slotNode->getChildByTag(kqMoneyItem::kCountTag));
    item->m_moneyBtn = dynamic_cast<engine::ControlButton*>(slotNode->getChildByTag(kqMoneyItem::kSlotButtonTag));
    item->m_moneyAddBtn = dynamic_cast<engine::ControlButton*>(slotNode->getChildByTag(kqMoneyItem::kAddButtonTag));

    // The handlers hold the counter: the slot nodes may outlive the bar in their window.
    engine::RefPtr<kqMoneyItem> keep = item;
    // Makes a button handler from a member function; each handler carries its own reference to the
    // counter.
    auto on = [keep](void (kqMoneyItem::*fn)()) {
        return [keep, fn](engine::Control*, engine::ControlEvent) { ((*keep).*fn)(); };
    };
    using engine::ControlEvent;
    if (item->m_moneyBtn) {
        // A tap on the slot does the same as a tap on the add button, but only the slot button
        // also reports press and release for the tip.
        item->m_moneyBtn->addHandler(engine::eventMask(ControlEvent::TouchUpInside), on(&kqMoneyItem::onAddMoney));
        item->m_moneyBtn->addHandler(engine::eventMask(ControlEvent::TouchDown), on(&kqMoneyItem::onTouchDown));
        item->m_moneyBtn->addHandler(engine::eventMask(ControlEvent::TouchEnd), on(&kqMoneyItem::onTouchEnd));
    }
    if (item->m_moneyAddBtn)
        item->m_moneyAddBtn->addHandler(engine::eventMask(ControlEvent::TouchUpInside), on(&kqMoneyItem::onAddMoney));
    return item;
}

// The amount comes from one of three places: the player object for stamina, the bag for bag kinds,
// and the Wealth record for the rest. A missing player or bag, or a kind without a field, counts
// as 0.
long long kqMoneyItem::amountOf(int kind) {
    if (kind == EResIconType::Tili) return g_Self ? g_Self->getCurJunling() : 0;
    if (kqMoneyRules::isBagKind(kind))
        return g_Self && g_Self->kBagHandler
                   ? static_cast<long long>(g_Self->kBagHandler->getItemCountByTemplateId(kind))
                   : 0;
    const char* field = wealthField(kind);
    if (!field) return 0;
    return kqUtil::wholeNumber<long long>(kqRecord::number(kqRecord::at(kqBaseInfo::record(), "Wealth"), field));
}

long long kqMoneyItem::staminaMax() { return g_Self ? kqUtil::wholeNumber<long long>(g_Self->getMaxJunling()) : 0; }

// Returns the current amount and the kind's name. With setLabel false the text, m_moneyNum and
// m_moneyType stay as they were, so that refresh can still animate from the old amount.
std::pair<long long, std::string> kqMoneyItem::initMoneyItem(int kind, bool setLabel) {
    if (m_node) {
        m_node->stopAllActions();
        m_node->setVisible(true);
    }
    if (m_lbmoneyNum) m_lbmoneyNum->setVisible(true);

    const std::string icon = kqAwardHelper::getPayMonetyTex(kind).icon;
    if (m_moneyIcon && !icon.empty()) m_moneyIcon->setTexture(icon);
    // The shine is made once per counter and survives later calls. Its loop runs on the icon
    // rather than on the slot node, so stopping the slot's actions does not end it.
    if (m_moneyIcon && !m_fxIcon) {
        // Without the animation's files the counter simply has no shine.
        m_fxIcon = engine::SkeletonAnimation::create(kShineSkeleton, kShineAtlas);
        if (m_fxIcon) {
            m_fxIcon->setPosition({21, 25});
            m_fxIcon->setVisible(false);
            m_moneyIcon->addChild(m_fxIcon.get());
            // The repeating steps hold the animation through their own reference, independent of
            // the counter.
            engine::RefPtr<engine::SkeletonAnimation> fx = m_fxIcon;
            m_moneyIcon->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::CallFunc::create([fx] {
                    fx->setVisible(true);
                    fx->setAnimation(0, "animation", false);
                }),
                engine::DelayTime::create(kShineShow),
                engine::CallFunc::create([fx] { fx->setVisible(false); }),
                engine::DelayTime::create(kShineHidden),
            })).get());
        }
    }

    const long long amount = amountOf(kind);
    if (m_moneyAddBtn) m_moneyAddBtn->setVisible(kqMoneyRules::hasAddButton(kind));
    if (setLabel) {
        kqMoneyRules::writeAmount(m_lbmoneyNum, kqMoneyRules::amountText(kind, amount, staminaMax()));
        m_moneyNum = amount;
        m_moneyType = kind;
    }
    return {amount, moneyKindTexts(kind).name};
}

void kqMoneyItem::refresh(int kind) {
    // Read before anything is updated: showChange needs the amount shown so far as its starting
    // point.
    const long long old = m_moneyNum;
    const long long now = initMoneyItem(kind, false).first;
    kqMoneyRules::showChange(m_node, m_lbmoneyNum, kind, old, now, staminaMax());
    // The target is stored at once, while the label may still be counting, so an interrupted count
    // can jump straight to the right figure.
    m_moneyNum = now;
    m_moneyType = kind;
}

void kqMoneyItem::stopSlot() {
    if (m_node) m_node->stopAllActions();
    // A count cut short at 130 on its way to 145 would leave 130 on screen; writing m_moneyNum
    // puts 145 there. A type of -1 has no amount to write.
    if (m_lbmoneyNum && m_moneyType != -1)
        kqMoneyRules::writeAmount(m_lbmoneyNum, kqMoneyRules::amountText(m_moneyType, m_moneyNum, staminaMax()));
}

void kqMoneyItem::onAddMoney() {
    // A press held long enough to show the tip is not a tap. This relies on TouchUpInside arriving
    // before TouchEnd, which clears the flag.
    if (m_showTips) return;
    stopSlot();
    const std::string field = kqMoneyRules::goldTouchCountField(m_moneyType);
    // Kinds that cannot be exchanged have no field and pass 0, which addMoneyAction does not look
    // at for them.
    const double left = field.empty() ? 0 : kqRecord::number(kqRecord::at(kqBaseInfo::record(), "GoldTouch"), field);
    const kqMoneyRules::AddMoneyAction action =
        kqMoneyRules::addMoneyAction(m_moneyType, left, g_Self ? g_Self->getLevel() : 0);
    // The refusal comes before the window stack is looked up, so the message needs only the
    // bubble. It joins a fixed text, the required level and the text for the kind.
    if (action.refusedLevel > 0) {
        if (g_Bubble)
            g_Bubble->bubbleInfo(getStringTable(400193) + std::to_string(action.refusedLevel) +
                                 getStringTable(action.refusedStringId));
        return;
    }
    kqWndStack* stack = kqWndStack::running();
    if ((!action.open && !action.vipHint && !action.goldTouchKind) || !stack) return;
    // Keeps the stack's holder alive until this handler returns, since the calls below still use
    // the stack.
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    // The cases are tried in order and at most one window opens: the hint, then the exchange, then
    // the action's own window.
    if (action.vipHint) {
        kqWnd::showLimitVipPopWnd(*stack, *action.vipHint);
        return;
    }
    if (action.goldTouchKind) {
        kqWnd::showGoldenTouch(*stack, kqMoneyRules::goldTouchTypeOf(action.goldTouchKind));
        return;
    }
    // The shop is hidden before the new window opens; if it is not on the stack there is nothing
    // to hide.
    if (action.hideShop) {
        if (kqBaseWnd* shop = stack->getWnd(kqWnd::Shop)) shop->hide();
    }
    action.open(*stack);
}

bool kqMoneyItem::isInCtrl(float x, float y) const {
    return kqUtil::PointInCtrl(m_moneyBtn, x, y) || kqUtil::PointInCtrl(m_moneyAddBtn, x, y);
}

void kqMoneyItem::onTouchDown() {
    // Clears the slot's actions first, so a new press starts with a settled amount and a single
    // tip timer.
    stopSlot();
    if (!m_node) return;
    // The waiting step holds the counter, so the timer cannot fire on a destroyed one.
    engine::RefPtr<kqMoneyItem> self(this);
    m_node->runAction(engine::Sequence::create({engine::DelayTime::create(kTipDelay),
                                              engine::CallFunc::create([self] { self->onShowTips(); })})
                        .get());
}

void kqMoneyItem::onShowTips() {
    // Set even when the panel has no tip to show, so a long press never counts as a tap.
    m_showTips = true;
    kqMoneyPanel* parent = m_parent;
    if (!parent || !parent->moneyTips()) return;
    KindTexts texts = moneyKindTexts(m_moneyType);
    if (m_moneyType == EResIconType::Tili) texts.name += getStringTable(400606);
    if (parent->moneyName()) parent->moneyName()->setString(texts.name);
    if (parent->moneyDesc()) parent->moneyDesc()->setString(texts.description);
    if (m_node) parent->moneyTips()->setPosition(m_node->getPosition());
    parent->moneyTips()->setVisible(true);
}

void kqMoneyItem::onTouchEnd() {
    // A release before kTipDelay has passed cancels the timer, so a short tap shows no tip.
    if (m_node) m_node->stopAllActions();
    m_showTips = false;
    if (m_parent && m_parent->moneyTips()) m_parent->moneyTips()->setVisible(false);
}
