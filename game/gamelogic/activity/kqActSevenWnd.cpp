/*
 * Binds the layout's tab buttons and page layers to kinds 1 to 7, makes the pages as their tabs
 * are selected and keeps four red dots in step with the player's gifts. init fills the button and
 * layer arrays first, because initTab can select a tab at once and that selection already reads
 * them. A selection goes through switchTabCheck, which makes the page if needed and refreshes it,
 * while doSelectTab moves the highlight. The award events lead to refreshNotify. doDestroy takes
 * back the event registrations and frees the pages before their references are dropped.
 */
#include "game/gamelogic/activity/kqActSevenWnd.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/activity/kqActSevenRanks.hpp"
#include "game/gamelogic/activity/kqActSevenTargets.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_HalfPrice.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_Level.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::setShown;
namespace K = EActivitySevenType;

namespace {

constexpr engine::Vec2 kSevenNotifyPos{85, 82};
// refreshNotify names the same four kinds by hand, so a new dotted kind needs a line there and its
// award event in kSevenEvents as well.
constexpr int kSevenDotted[] = {K::Level, K::Recharge, K::Pata, K::WarStar};
constexpr const char* kSevenEvents[] = {kqGameEvent::Event_OpenServRechargeAward_Ack, kqGameEvent::Event_OpenServPataAward_Ack,
                                   kqGameEvent::Event_OpenServStarAward_Ack, kqGameEvent::Event_OpenServLevelAward_Ack};

// Guards the per-kind arrays, which have kKinds + 1 slots so that a kind is its own index: 7 is
// the last slot, slot 0 stays empty, and 0, 8 or a negative kind is turned away before the cast to
// size_t.
bool isSevenKind(int kind) { return kind >= 1 && kind <= kqActSevenWnd::kKinds; }

}  // namespace

engine::RefPtr<kqActSevenWnd> kqActSevenWnd::create() {
    auto wnd = engine::make<kqActSevenWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqActSevenWnd::init() {
    // The ranks are asked once per window life.
    kqNetMsgActivity::OpenServiceLevelRank_Req();
    kqNetMsgActivity::OpenServiceFightRank_Req();
    // Cleared before initTab: the first selection there sets a flag, and clearing it afterwards
    // would have that page made a second time.
    m_first.fill(false);
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* bar = root->getChildByTag(kTagBar);
    for (int kind = 1; kind <= kKinds; ++kind) {
        // A button's tag is its kind and a layer's tag is 10 more, so kind 4 takes button 4 and
        // layer 14.
        m_buttons[static_cast<size_t>(kind)] = kqNodeKit::child<engine::ControlButton>(bar, kind);
        m_layers[static_cast<size_t>(kind)] = root->getChildByTag(kLayerTagBase + kind);
    }
    m_selBtnBg = bar ? bar->getChildByTag(kTagSelBg) : nullptr;
    if (bar)
        for (int tag : {kTagArrowLeft, kTagArrowRight}) setShown(bar->getChildByTag(tag), false);
    for (int kind : kSevenDotted) m_notify[static_cast<size_t>(kind)] = kqUIEffect::addNotifyTag(tabButton(kind), kSevenNotifyPos);
    // These lists start at index 0, unlike the member arrays: kind 1 goes in first and leaves slot
    // 0 out.
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int kind = 1; kind <= kKinds; ++kind) {
        buttons.push_back(m_buttons[static_cast<size_t>(kind)]);
        layers.push_back(m_layers[static_cast<size_t>(kind)]);
    }
    initTab(buttons, layers, [this](int kind) -> std::optional<bool> { return switchTabCheck(kind); });

    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Hiding may let go of the last other reference to the window, so this one keeps it alive
        // until hide returns.
        engine::RefPtr<kqActSevenWnd> hold(this);
        hide();
    });
    if (m_moneyPanel) addChild(m_moneyPanel->node().get());
    // Registered last, so an init that stops at a missing layout leaves no handler behind with a
    // pointer to this window.
    if (g_GameEventMgr)
        for (const char* event : kSevenEvents) g_GameEventMgr->registerEvent(this, [this] { refreshNotify(); }, event);
    return true;
}

// The page works on its own kind's layer, but the priority button is the level tab's for all seven
// kinds. An unknown kind gives null.
engine::RefPtr<kqActSevenPage> kqActSevenWnd::makePage(int kind) {
    engine::Node* layer = tabLayer(kind);
    engine::ControlButton* priority = tabButton(K::Level);
    switch (kind) {
        case K::Level: return kqActSevenWnd_Level::create(layer, priority);
        case K::Power: return kqActSevenWnd_Power::create(layer, priority);
        case K::Recharge: return kqActSevenWnd_Recharge::create(layer, priority);
        case K::HalfPrice: return kqActSevenWnd_HalfPrice::create(layer, priority);
        case K::Pata: return kqActSevenWnd_Pata::create(layer, priority);
        case K::WarStar: return kqActSevenWnd_WarStar::create(layer, priority);
        case K::Arena: return kqActSevenWnd_Arena::create(layer, priority);
        default: return nullptr;
    }
}

bool kqActSevenWnd::switchTabCheck(int kind) {
    if (!isSevenKind(kind)) return true;
    const size_t k = static_cast<size_t>(kind);
    // The flag records that making was tried, not that it succeeded: if makePage returns null,
    // later selections do not try again, and created is true while page is null.
    if (!m_first[k]) {
        m_modules[k] = makePage(kind);
        m_first[k] = true;
    }
    if (kqActSevenPage* p = m_modules[k].get()) {
        engine::RefPtr<kqActSevenPage> hold(p);
        p->refresh();
    }
    return true;
}

void kqActSevenWnd::refresh() {
    engine::RefPtr<kqActSevenWnd> hold(this);
    selectTab(K::HalfPrice);
    refreshNotify();
}

void kqActSevenWnd::refreshNotify() {
    // Without a role or a gift handler the four dots are hidden, not left as they were.
    const kqGiftHandler* gifts = g_Self ? g_Self->kGiftHandler.get() : nullptr;
    setShown(notifyOf(K::Level), gifts && gifts->hasLevelGift());
    setShown(notifyOf(K::Recharge), gifts && gifts->hasRechargeGift());
    setShown(notifyOf(K::Pata), gifts && gifts->hasPataGift());
    setShown(notifyOf(K::WarStar), gifts && gifts->hasWarStarGift());
}

void kqActSevenWnd::doSelectTab() {
    // The highlight and the buttons are both looked up under the bar, so the button's position can
    // be copied without converting coordinates.
    if (engine::ControlButton* b = tabButton(currTab()); b && m_selBtnBg) m_selBtnBg->setPosition(b->getPosition());
}

void kqActSevenWnd::onFrameUpdate(double) {
    // Null until the power tab has been selected once, so no frame work is done before that.
    if (kqActSevenPage* power = page(K::Power)) power->frame();
}

void kqActSevenWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    for (auto& module : m_modules) {
        // free comes before the reference is dropped: the level and half-price pages register
        // event handlers that hold a plain pointer to the page, and free is where they are
        // removed.
        if (module) module->free();
        module = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* event : kSevenEvents) g_GameEventMgr->unregisterEvent(this, event);
}

kqActSevenPage* kqActSevenWnd::page(int kind) const { return isSevenKind(kind) ? m_modules[static_cast<size_t>(kind)].get() : nullptr; }
bool kqActSevenWnd::created(int kind) const { return isSevenKind(kind) && m_first[static_cast<size_t>(kind)]; }
engine::ControlButton* kqActSevenWnd::tabButton(int kind) const { return isSevenKind(kind) ? m_buttons[static_cast<size_t>(kind)] : nullptr; }
engine::Node* kqActSevenWnd::tabLayer(int kind) const { return isSevenKind(kind) ? m_layers[static_cast<size_t>(kind)] : nullptr; }
engine::Sprite* kqActSevenWnd::notifyOf(int kind) const { return isSevenKind(kind) ? m_notify[static_cast<size_t>(kind)].get() : nullptr; }
