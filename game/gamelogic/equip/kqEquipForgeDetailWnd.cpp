/*
 * Builds the forge window from its layout and keeps it on one piece, named by an item id and a
 * hero template id. refresh stores the two ids; refreshCurEquip looks both records up in the
 * handlers, copies them and passes them to the current tab's page, the detail panel and the
 * arrows. Bag and hero events run that same lookup again, so the window follows changes under the
 * same ids. The arrows find a neighbour in the bag's list for the slot and come back through
 * refresh with the tab kept. doDestroy releases the money panel and the event registrations.
 */
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Detail.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Gem.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

// doDestroy unregisters by this list, so it has to name the same events init registers.
constexpr const char* kForgeEvents[] = {kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Update_Hero,
                                        kqGameEvent::Event_Gem_Notify};

// The arrows pulse for as long as the window lives.
void forgePulse(engine::Node* node) {
    if (!node) return;
    // One cycle lasts 1.7 seconds: up to full opacity in 1.0, then down to 20 in 0.7, so the arrow
    // never fades out entirely.
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.7f, 20)}))
                        .get());
}

// Null until g_Self and its bag handler exist. Callers fetch the pointer anew for each use and
// test it.
const kqBagHandler* forgeBag() { return g_Self ? g_Self->kBagHandler.get() : nullptr; }

}  // namespace

// ---- panel ---------------------------------------------------------------------------------

kqEquipForgePanel::kqEquipForgePanel(engine::Node* layoutRoot, engine::Node* panelNode)
    : m_parent(layoutRoot), m_layer(panelNode) {
    if (!panelNode) return;
    // Tabs count from 1 and the arrays from 0, hence the "- 1" here and in page() and tabLayer().
    m_tabLayers = {panelNode->getChildByTag(kTagUpgradeLayer), panelNode->getChildByTag(kTagGemLayer)};
    // The pages receive this panel while m_disableLayer and m_title are still null, so their
    // constructors can keep the pointer but have no overlay to work with yet.
    m_module[EEquipForgeTab::Upgrade - 1] = engine::make<kqEquipForgeDetail_Upgrade>(m_tabLayers[0], this);
    m_module[EEquipForgeTab::Gem - 1] = engine::make<kqEquipForgeDetail_Gem>(m_tabLayers[1], this);
    m_disableLayer = panelNode->getChildByTag(kTagDisable);
    m_title = child<engine::Label>(m_disableLayer, kTagDisableTitle);
    setShown(m_disableLayer, false);
}

// A missing piece takes precedence over the tab. With a piece on a tab other than gems, the
// overlay shows whatever title it had before.
void kqEquipForgePanel::setDiablePanelVisible(bool visible, const Json* equip, int tab) {
    setShown(m_disableLayer, visible);
    if (!visible) return;
    if (!equip)
        setText(m_title, getStringTable(kStrNoPiece));
    else if (tab == EEquipForgeTab::Gem)
        setText(m_title, getStringTable(kStrGemsFromPurple));
}

kqEquipForgePage* kqEquipForgePanel::page(int tab) const {
    return tab >= 1 && tab <= 2 ? m_module[tab - 1].get() : nullptr;
}

engine::Node* kqEquipForgePanel::tabLayer(int tab) const { return tab >= 1 && tab <= 2 ? m_tabLayers[tab - 1] : nullptr; }

// ---- window --------------------------------------------------------------------------------

engine::RefPtr<kqEquipForgeDetailWnd> kqEquipForgeDetailWnd::create() {
    // initBase runs ahead of init. If init fails, the local reference is dropped on return and the
    // caller gets null.
    auto wnd = engine::make<kqEquipForgeDetailWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The callbacks capture a bare this, so none may stay registered once the window is gone, even if
// doDestroy never ran.
kqEquipForgeDetailWnd::~kqEquipForgeDetailWnd() { kqGameEventMgr::unregisterAllEvents(this); }

engine::ControlButton* kqEquipForgeDetailWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= 2 ? m_tabButtons[tab - 1] : nullptr;
}

bool kqEquipForgeDetailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_tabButtons[0] = child<engine::ControlButton>(root, kTagTabUpgrade);
    m_tabButtons[1] = child<engine::ControlButton>(root, kTagTabGem);
    for (auto* b : m_tabButtons) ui::setButtonStroke(b);
    if (m_tabButtons[1]) {
        m_gemDot = engine::Sprite::create(NOTIFY_TAG_PATH);
        if (m_gemDot) {
            m_gemDot->setPosition({kDotX, kDotY});
            m_tabButtons[1]->addChild(m_gemDot.get(), 10);
            kqUIEffect::createNotifyTagScaleAction(m_gemDot.get());
            // Hidden until refreshNotify has asked the bag about the current piece.
            m_gemDot->setVisible(false);
        }
    }
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    onClick(m_btnClose, [this] {
        // hide() may drop the last outside reference; hold keeps the window alive until the
        // callback has finished.
        engine::RefPtr<kqEquipForgeDetailWnd> hold(this);
        hide();
    });
    m_equipPanel = engine::make<kqEquipForgePanel>(root, root->getChildByTag(kTagPanel));
    // The tab is chosen before the pages are connected, so nothing is drawn yet.
    initTab({m_tabButtons[0], m_tabButtons[1]},
            {m_equipPanel->tabLayer(EEquipForgeTab::Upgrade), m_equipPanel->tabLayer(EEquipForgeTab::Gem)});
    // From here on doSelectTab draws. Setting this before initTab would let the first tab choice
    // refresh a page before any piece is known.
    m_pagesConnected = true;
    m_detailPanel = engine::make<kqEquipForgeDetail_Detail>(root->getChildByTag(kTagDetail));
    m_imgLeft = root->getChildByTag(kTagLeftImage);
    m_imgRight = root->getChildByTag(kTagRightImage);
    m_btnLeft = child<engine::ControlButton>(root, kTagLeftButton);
    m_btnRight = child<engine::ControlButton>(root, kTagRightButton);
    onClick(m_btnLeft, [this] { onLeft(); });
    onClick(m_btnRight, [this] { onRight(); });
    forgePulse(m_imgLeft);
    forgePulse(m_imgRight);
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqEquipForgeDetailWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    if (g_GameEventMgr) {
        // Bag and hero events redraw the piece but leave the red dot alone; the dot has its own
        // event.
        g_GameEventMgr->registerEvent(this, [this] { refreshCurEquip(); }, kqGameEvent::Event_Update_Bag);
        g_GameEventMgr->registerEvent(this, [this] { refreshCurEquip(); }, kqGameEvent::Event_Update_Hero);
        g_GameEventMgr->registerEvent(this, [this] { refreshNotify(); }, kqGameEvent::Event_Gem_Notify);
    }
    return true;
}

// The value in keepTab is not read; its presence alone keeps the current tab. The ids are stored
// first because refreshCurEquip looks up by them.
void kqEquipForgeDetailWnd::refresh(long long itemId, int heroTemplateId, std::optional<int> keepTab) {
    m_itemId = itemId;
    m_heroTemplateId = heroTemplateId;
    // m_equip still holds the previous piece at this point, so refreshCurEquip has to follow to
    // give the page the new one.
    if (!keepTab) selectTab(EEquipForgeTab::Upgrade);
    refreshCurEquip();
    refreshNotify();
}

void kqEquipForgeDetailWnd::refreshCurEquip() {
    const kqBagHandler* bag = forgeBag();
    const Json* found = bag ? bag->getItemFromHeroBagByItemId(Json(m_itemId)) : nullptr;
    m_hasEquip = found != nullptr;
    // Copies, so the pointers from equip() and hero() do not depend on the handlers' storage.
    // Their contents change with the next refreshCurEquip.
    m_equip = found ? *found : Json();
    // A template id of 0 stands for a piece nobody wears, so no hero is looked up and hero()
    // returns null.
    const Json* hero = g_Self && g_Self->kHeroHandler && m_heroTemplateId > 0
                           ? g_Self->kHeroHandler->getHeroByTemplateId(m_heroTemplateId)
                           : nullptr;
    m_hasHero = hero != nullptr;
    m_hero = hero ? *hero : Json();
    if (m_hasEquip) m_equipType = kqRecord::intNumber(m_equip, "ItemSubType");
    // When the piece is no longer found, the page is told so with a null equip, while the detail
    // panel is not called and m_equipType keeps the last slot.
    if (kqEquipForgePage* p = page(m_currTab)) p->refresh(this->hero(), equip());
    if (m_hasEquip && m_detailPanel) m_detailPanel->refresh(m_heroTemplateId, m_equip);
    refreshArrowVisible();
}

void kqEquipForgeDetailWnd::doSelectTab() {
    if (!m_pagesConnected) return;
    // Hidden before the page refreshes, so an overlay raised on the tab just left does not carry
    // over.
    if (m_equipPanel) m_equipPanel->setDiablePanelVisible(false);
    if (m_moneyPanel)
        m_moneyPanel->setMoneyTypeList(m_currTab == EEquipForgeTab::Gem
                                           ? std::vector<int>{EResIconType::Gold, EResIconType::jingang, EResIconType::Diamond}
                                           : std::vector<int>{EResIconType::Gold, EResIconType::Diamond});
    if (kqEquipForgePage* p = page(m_currTab)) p->refresh(hero(), equip());
}

// Returns the bag's answer even when the dot's sprite could not be created. equip() may be null
// here.
bool kqEquipForgeDetailWnd::refreshNotify() {
    const kqBagHandler* bag = forgeBag();
    const bool on = bag && bag->hasInlay(equip());
    setShown(m_gemDot.get(), on);
    return on;
}

void kqEquipForgeDetailWnd::playerOptSucEffect(int effectId, std::optional<double> critValue) {
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(effectId, critValue);
}

std::optional<std::pair<long long, int>> kqEquipForgeDetailWnd::getPrevNextEquip(bool previous) const {
    const kqBagHandler* bag = forgeBag();
    if (!m_hasEquip || !bag) return std::nullopt;
    // The list is fetched on each call, so the neighbours follow the bag's present order. With
    // pieces A, B, C and B current, previous gives A and next gives C; from A there is no
    // previous, from C no next.
    const std::vector<kqEquipCell> pieces = bag->getItemListFromHeroBagBySubType(EItemType::EItemType_Equip, m_equipType);
    const long long id = kqRecord::id(m_equip, "ItemId");
    const auto at = std::find_if(pieces.begin(), pieces.end(),
                                 [&](const kqEquipCell& c) { return kqRecord::id(c.equip, "ItemId") == id; });
    if (at == pieces.end()) return std::nullopt;
    // Checked before stepping back, since an iterator must not be moved in front of begin().
    if (previous && at == pieces.begin()) return std::nullopt;
    const auto neighbour = previous ? at - 1 : at + 1;
    if (neighbour == pieces.end()) return std::nullopt;
    // Ids are returned by value because pieces dies with this call. An unworn neighbour gets hero
    // id 0, which refreshCurEquip reads as no wearer.
    return std::make_pair(kqRecord::id(neighbour->equip, "ItemId"), neighbour->heroTemplateId.value_or(0));
}

void kqEquipForgeDetailWnd::gotoSelectEquip(bool previous) {
    // At either end there is no neighbour and nothing changes. Otherwise refresh also works out
    // the arrows again for the new piece.
    if (auto next = getPrevNextEquip(previous)) refresh(next->first, next->second, m_currTab);
}

void kqEquipForgeDetailWnd::onLeft() { gotoSelectEquip(true); }

void kqEquipForgeDetailWnd::onRight() { gotoSelectEquip(false); }

void kqEquipForgeDetailWnd::refreshArrowVisible() {
    // Both are false without a current piece or when it is the slot's sole one. Image and button
    // are separate nodes and must be switched together.
    const bool left = getPrevNextEquip(true).has_value(), right = getPrevNextEquip(false).has_value();
    setShown(m_imgLeft, left);
    setShown(m_btnLeft, left);
    setShown(m_imgRight, right);
    setShown(m_btnRight, right);
}

void kqEquipForgeDetailWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed while its node is still attached, then the node is taken out, and the
        // reference goes last. Clearing it lets a second call skip this block.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kForgeEvents) g_GameEventMgr->unregisterEvent(this, name);
}
