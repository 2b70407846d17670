/*
 * Drives the academy's science window and the menu that leads to it. In the window, init makes the
 * detail panel first, then one panel per tab, then the tab switching. A selection goes through a
 * panel's select, which stores the science id and has ontouch refill the shared detail from it.
 * Game events and frame updates both end in onRefreshData, which refreshes the current tab's items
 * and turns the result into that tab's red dot. The menu takes its two dots from notice flags
 * instead and checks the player's level before it opens either window.
 */
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqCityGates.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

// The locked messages are put together around the level: kStrLocked, the number, then the tech or
// train string. The formation message is complete in itself.
constexpr int kStrFormationLocked = 400706, kStrLocked = 400193, kStrTechLocked = 400704, kStrTrainLocked = 400705;
constexpr const char* kWndEvents[] = {kqGameEvent::Event_Science_Upgrade, kqGameEvent::Event_Update_Wealth};
// The science each tab shows first, by ETechTab.
constexpr int kFirstId[] = {1001, 3006, 2001, 4001};
// The hero tab's totals.
constexpr int kHeroTotals[] = {1001, 1002, 1003, 1004, 1005};
// Where a red dot sits on its button, from the button's top right.
constexpr float kDotInset = 12;

// A pulsing red dot on a button, hidden.
engine::RefPtr<engine::Sprite> addDot(engine::Node* button) {
    // Gives null without a button or a sprite, so callers test the dot before using it. On a
    // button 100 wide and 40 high the dot sits at (88, 28).
    if (!button) return nullptr;
    auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    const engine::Size size = button->getContentSize();
    dot->setPosition({size.width - kDotInset, size.height - kDotInset});
    button->addChild(dot.get(), 10);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    dot->setVisible(false);
    return dot;
}

using kqCityGates::noticeFlag;

}  // namespace

// ---- panels --------------------------------------------------------------------------------

void kqTechPanel::create(kqTechWnd_New* wnd, engine::Node* layer, int type, int firstId) {
    m_wnd = wnd;
    m_node = layer;
    m_techType = type;
    m_currId = firstId;
    // Cleared before the layer test, so a panel without a layer has no items and its base refresh
    // gives false.
    m_items.clear();
    if (!layer) return;
    m_spriteSelect = layer->getChildByTag(kTagSelect);
    if (!kqTables::find<kqTechTable>()) return;
    auto cells = kqTableViewHelper::create();
    if (!cells->loadLayoutFile(kqTechItem::kLayout)) return;
    for (const auto& [id, record] : kqTables::get<kqTechTable>().records) {
        // A record without a type counts as 0, which matches no tab, since tabs run from 1 to 4.
        if (record.type.value_or(0) != type) continue;
        engine::Node* placeholder = layer->getChildByTag(id);
        if (!placeholder) {
            engine::logLine("kqTechPanel: the layer has no place for science " + std::to_string(id));
            continue;
        }
        auto item = kqTechItem::create(cells->readLayoutNode().get(), id, this, layer, placeholder->getPosition());
        if (!item) continue;
        layer->addChild(item.get(), placeholder->getLocalZOrder());
        // The placeholder goes last: its position and z-order are read above, and removing it may
        // free it.
        placeholder->removeFromParent();
        m_items.push_back(item);
        if (id == m_currId && m_spriteSelect) m_spriteSelect->setPosition(item->point());
    }
}

bool kqTechPanel::refresh() {
    bool any = false;
    // The item's refresh stands before `any`. The other way round, the first true would
    // short-circuit the rest and leave their levels and arrows stale.
    for (const auto& item : m_items) any = item->refresh() || any;
    return any;
}

void kqTechPanel::ontouch() {
    if (m_wnd && m_wnd->techItemDetail()) m_wnd->techItemDetail()->refresh(m_currId);
}

void kqTechPanel::select(kqTechItem* item) {
    if (!item) return;
    if (m_spriteSelect) m_spriteSelect->setPosition(item->point());
    // The id must be stored before ontouch, which reads m_currId to fill the detail.
    m_currId = item->id();
    ontouch();
}

// Runs the common item refresh first and returns its result; the totals do not affect the red dot.
// A total without a label, a record or a first attribute is skipped and keeps its old text.
bool kqTechWnd_Hero::refresh() {
    const bool any = kqTechPanel::refresh();
    for (size_t i = 0; i < m_totals.size(); ++i) {
        // Labels are looked up on the first refresh and kept; one not found is tried again on the
        // next. Index 2 is tag 103, for science 1003.
        if (!m_totals[i] && m_node) m_totals[i] = child<engine::Label>(m_node, kTagTotals + static_cast<int>(i));
        const kqTechRecord* r = kqTechRules::record(kHeroTotals[i]);
        if (!m_totals[i] || !r || r->attrType1.value_or(0) == 0) continue;
        const double level = kqTechRules::learntLevel(kHeroTotals[i]).value_or(0);
        // With growth 5 and base 10, level 3 gives 25. A science not learnt counts as level 0 and
        // shows the base alone, here 10.
        const double gain = level * r->attrGrowth1.value_or(0) + r->attrBase1.value_or(0);
        m_totals[i]->setString(getItemPropStr(static_cast<int>(r->attrType1.value_or(0))) + " +" +
                             kqGameCore::formatNumber(gain));
    }
    return any;
}

bool kqTechWnd_Formation::refresh() {
    if (kqTechRules::playerLevel() < kqTechWnd_New::kFormationLevel) return false;
    return kqTechPanel::refresh();
}

// ---- the science window --------------------------------------------------------------------

engine::RefPtr<kqTechWnd_New> kqTechWnd_New::create() {
    auto wnd = engine::make<kqTechWnd_New>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered callbacks hold a bare `this`, so none may outlive the window.
kqTechWnd_New::~kqTechWnd_New() { kqGameEventMgr::unregisterAllEvents(this); }

// Turns the 1-based tab into a 0-based index, so tab 3 is m_layerList[2]. Any other number gives
// null.
kqTechPanel* kqTechWnd_New::panel(int tab) const {
    return tab >= 1 && tab <= 4 ? m_layerList[tab - 1].get() : nullptr;
}

bool kqTechWnd_New::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;

    m_techItemDetail = createTechItemDetail(root->getChildByTag(kTagDetail));
    // The same science the hero panel starts with, so the selection frame and the detail agree
    // before the first tap.
    m_techItemDetail->refresh(kFirstId[0]);

    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // A missing button or layer is still pushed as null, so index tab - 1 means the same tab in
    // buttons, layers, m_notify and kFirstId.
    for (int tab = ETechTab::Hero; tab <= ETechTab::Support; ++tab) {
        auto* button = child<engine::ControlButton>(root, kTagTabButton + tab - 1);
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        buttons.push_back(button);
        layers.push_back(layer);
        m_notify[tab - 1] = addDot(button);
    }
    // The order must follow ETechTab, because panel() picks by index and the hero and formation
    // panels have their own refresh.
    m_layerList = {engine::make<kqTechWnd_Hero>(), engine::make<kqTechWnd_Func>(), engine::make<kqTechWnd_Formation>(),
                 engine::make<kqTechWnd_Support>()};
    // The science kinds are numbered as the tabs are.
    for (int tab = ETechTab::Hero; tab <= ETechTab::Support; ++tab)
        m_layerList[tab - 1]->create(this, layers[tab - 1], tab, kFirstId[tab - 1]);
    initTab(buttons, layers, [this](int tab) -> std::optional<bool> { return switchTabCheck(tab); });

    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Hiding may drop the last other reference to the window, and with it the money panel
        // whose callback is running. The hold keeps both until the callback ends.
        engine::RefPtr<kqTechWnd_New> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { doShow(); });
    if (g_GameEventMgr)
        for (const char* name : kWndEvents) g_GameEventMgr->registerEvent(this, [this] { onRefreshData(); }, name);
    return true;
}

bool kqTechWnd_New::switchTabCheck(int tab) {
    if (tab == ETechTab::Formation && kqTechRules::playerLevel() < kFormationLevel) {
        showToast(getStringTable(kStrFormationLocked));
        return false;
    }
    return true;
}

void kqTechWnd_New::doSelectTab() {
    // While the window is being made the detail already shows the hero tab's first science.
    if (!g_MainScene || g_MainScene->getWnd(kqWnd::Tech) != this) return;
    if (kqTechPanel* p = panel(m_currTab)) p->ontouch();
}

// Each showing starts on the hero tab. The other tabs' panels are refreshed here as well, because
// onRefreshData later touches only the current tab's dot.
void kqTechWnd_New::doShow() {
    selectTab(ETechTab::Hero);
    for (int tab : {ETechTab::Hero, ETechTab::Func, ETechTab::Support}) {
        const bool up = panel(tab) && panel(tab)->refresh();
        if (m_notify[tab - 1]) m_notify[tab - 1]->setVisible(up);
    }
    if (m_notify[ETechTab::Formation - 1]) m_notify[ETechTab::Formation - 1]->setVisible(false);
}

// Repeats the refresh every frame while shown, so a change that sends no event still reaches the
// icons and the price colour.
void kqTechWnd_New::onFrameUpdate(double) {
    if (!isShow()) return;
    onRefreshData();
    if (m_techItemDetail) m_techItemDetail->freshColor();
}

void kqTechWnd_New::onRefreshData() {
    // Tested here too, since events call this directly and can arrive while the window is hidden.
    if (!isShow()) return;
    kqTechPanel* p = panel(m_currTab);
    if (!p) return;
    const bool up = p->refresh();
    // A non-null panel proves m_currTab is 1 to 4, which keeps this index in range.
    if (m_currTab != ETechTab::Formation && m_notify[m_currTab - 1]) m_notify[m_currTab - 1]->setVisible(up);
}

void kqTechWnd_New::playerUpgradeEffect() {
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(UI_EFFECT_LEVEL_UP_SUC);
}

void kqTechWnd_New::doDestroy() {
    if (m_moneyPanel) {
        // The node is reached through the panel, so it is detached before the panel reference is
        // dropped.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}

// ---- the academy menu ----------------------------------------------------------------------

engine::RefPtr<kqTechMenuWnd> kqTechMenuWnd::create() {
    auto wnd = engine::make<kqTechMenuWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqTechMenuWnd::~kqTechMenuWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqTechMenuWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    // The touch button is a child of the root, while the two entries are children of the panel
    // node, so the parents must not be swapped.
    m_btntouch = child<engine::ControlButton>(root, kTagTouch);
    m_btnTech = child<engine::ControlButton>(panel, kTagTech);
    m_btnTrain = child<engine::ControlButton>(panel, kTagTrain);
    // A tap beside the two entries closes the menu.
    onClick(m_btntouch, [this] {
        engine::RefPtr<kqTechMenuWnd> hold(this);
        hide();
    });
    // Ties the back key to the same button as a tap outside the entries.
    setBackKeyButton(m_btntouch);
    onClick(m_btnTech, [this] { onShowTech(); });
    onClick(m_btnTrain, [this] { onShowTrain(); });
    useBackground();
    m_notifyTech = addDot(m_btnTech);
    m_notifyHeroTrain = addDot(m_btnTrain);
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Update_Hero);
    return true;
}

// init does not call this, so the dots stay hidden until a hero update or another caller runs it.
void kqTechMenuWnd::refresh() {
    if (m_notifyTech) m_notifyTech->setVisible(noticeFlag(ENoticeEvent::TechUpgrade));
    if (m_notifyHeroTrain) m_notifyHeroTrain->setVisible(noticeFlag(ENoticeEvent::HeroSkillUpgrade));
}

void kqTechMenuWnd::onShowTech() {
    // Keeps the menu alive through hide(), which may release it while its own button callback is
    // still running.
    engine::RefPtr<kqTechMenuWnd> hold(this);
    if (kqTechRules::playerLevel() < OPEN_TECH_LEVEL) {
        // A refused tap leaves the menu open; only the path that goes on to the window hides it.
        showToast(getStringTable(kStrLocked) + std::to_string(OPEN_TECH_LEVEL) + getStringTable(kStrTechLocked));
        return;
    }
    if (g_MainScene) kqWnd::showTech_New(*g_MainScene);
    hide();
}

void kqTechMenuWnd::onShowTrain() {
    engine::RefPtr<kqTechMenuWnd> hold(this);
    // The same steps as onShowTech, with the training entry's own level and message.
    if (kqTechRules::playerLevel() < OPEN_HEROTRAIN_LEVEL) {
        showToast(getStringTable(kStrLocked) + std::to_string(OPEN_HEROTRAIN_LEVEL) + getStringTable(kStrTrainLocked));
        return;
    }
    if (g_MainScene) kqWnd::showHeroTrainNewWnd(*g_MainScene);
    hide();
}

void kqTechMenuWnd::doDestroy() {
    // Must name the same event that init registered; the destructor clears whatever is left.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Hero);
}
