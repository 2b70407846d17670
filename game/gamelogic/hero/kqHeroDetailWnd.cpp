/*
 * Runs the hero detail window around one copied record, m_hero, which refresh(), stepTo(),
 * onUpdateHero() and onSkillLevelUp() replace before they pass its address to the panels. init()
 * builds the panels from layout tags and registers four data events. refresh() finds a hero by
 * template id, stepTo() walks the sorted list of owned heroes, and the update events reread the
 * hero already shown. m_refreshTag marks tabs with stale content, which doSelectTab() refreshes on
 * selection. doDestroy() frees the panels and ends the event registrations.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"

#include <vector>

#include "engine/LabelAtlas.hpp"
#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Detail.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Skill.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Fate.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Xiliang.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlotTips.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Gives 0 when no hero is held, since m_hero is then not an object.
int templateOf(const Json& hero) { return hero.is_object() ? kqRecord::intNumber(hero, "TemplateId", 0) : 0; }

// The pulsing notice sprite on a tab button's upper right corner, hidden. It stands over the
// corner, above the title's line, so a title as wide as its button still reads under it.
engine::Sprite* dotOn(engine::Node* button) {
    if (!button) return nullptr;
    auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    const engine::Size size = button->getContentSize();
    dot->setPosition({size.width - 4, size.height + 4});
    button->addChild(dot.get(), 10);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    dot->setVisible(false);
    // The button, as parent, keeps the sprite alive; the returned pointer does not own it.
    return dot.get();
}

}  // namespace

// ---- the window ----------------------------------------------------------------------------

engine::RefPtr<kqHeroDetailWnd> kqHeroDetailWnd::create() {
    auto wnd = engine::make<kqHeroDetailWnd>();
    wnd->initBase();
    // A missing layout makes init() fail, and the caller then gets a null window.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handlers capture a bare this, so none may stay registered once the window is gone.
kqHeroDetailWnd::~kqHeroDetailWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqHeroDetailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_layer = root;
    m_layerAvatar = std::make_unique<kqHeroDetailWnd_Avatar>(root->getChildByTag(kTagAvatar), this);
    m_layerBase = std::make_unique<kqHeroDetailWnd_Base>(root->getChildByTag(kTagBase), this);
    m_layerTips = std::make_unique<kqHeroEquipSlotTips>(root->getChildByTag(kTagTips), this);
    // A tap behind the panels closes an open equipment tip when it lands outside it.
    kqNodeKit::onClick(child<engine::ControlButton>(root, kTagTouch), [this] {
        if (m_layerTips) m_layerTips->onTouchTest(kqHeroKit::touchPoint());
    });
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Tabs count from 1, the arrays from 0: tab 3 takes button tag 3, layer tag 13 and
    // m_module[2].
    for (int tab = EHeroDetailTab::Detail; tab <= EHeroDetailTab::Fate; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        layers.push_back(root->getChildByTag(kTagTabLayer + tab - 1));
        if (tab == EHeroDetailTab::Detail)
            m_module[tab - 1] = std::make_unique<kqHeroDetailWnd_Detail>(layers.back());
        else if (tab == EHeroDetailTab::Skill)
            m_module[tab - 1] = std::make_unique<kqHeroDetailWnd_Skill>(layers.back());
        else if (tab == EHeroDetailTab::StarUp)
            m_module[tab - 1] = std::make_unique<kqHeroDetailWnd_Starup>(layers.back());
        else if (tab == EHeroDetailTab::XiLian)
            m_module[tab - 1] = std::make_unique<kqHeroDetailWnd_Xiliang>(layers.back());
        else
            m_module[tab - 1] = std::make_unique<kqHeroDetailWnd_Fate>(
                layers.back(), child<engine::ControlButton>(root, kTagTouch),
                [this] { return m_layerTips && m_layerTips->isShown(); });
    }
    m_btnskill_Tag = dotOn(buttons[EHeroDetailTab::Skill - 1]);
    m_btnstarup_Tag = dotOn(buttons[EHeroDetailTab::StarUp - 1]);
    // Comes after the loop because selecting a tab leads to doSelectTab(), which calls into
    // m_module. The check can refuse a switch while the player's level is too low.
    initTab(buttons, layers, [this](int tab) -> std::optional<bool> { return switchTabCheck(tab); });
    // Tags 41 to 44 in a row: the left and right sprites, then the left and right buttons, so
    // m_arrows[2] is the left button.
    for (int k = 0; k < 4; ++k) m_arrows[k] = root->getChildByTag(kTagArrowLeft + k);
    // Only the two sprites pulse, from opaque down to 20 and back in a cycle of 1.7 s.
    for (int k = 0; k < 2; ++k)
        if (m_arrows[k])
            m_arrows[k]->runAction(
                engine::RepeatForever::create(
                    engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                    .get());
    kqNodeKit::onClick(dynamic_cast<engine::ControlButton*>(m_arrows[2]), [this] {
        // onLeft() can end in hide(), so this reference keeps the window alive until the handler
        // returns. The other handlers here that hold one do so for the same reason.
        engine::RefPtr<kqHeroDetailWnd> hold(this);
        onLeft();
    });
    kqNodeKit::onClick(dynamic_cast<engine::ControlButton*>(m_arrows[3]), [this] {
        engine::RefPtr<kqHeroDetailWnd> hold(this);
        onRight();
    });
    // The layout's own close node stays hidden; the money panel's callback below hides the window
    // instead.
    setShown(root->getChildByTag(kTagClose), false);
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::zhandouxinde, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqHeroDetailWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onUpdateHero(); }, kqGameEvent::Event_Update_Hero);
        // New fragment counts touch only the base panel, so the tabs are neither refreshed nor
        // marked here.
        g_GameEventMgr->registerEvent(
            this,
            [this] {
                if (isShow() && m_layerBase) m_layerBase->refreshDetail();
            },
            kqGameEvent::Event_Update_HeroFragInfo);
        g_GameEventMgr->registerEvent(this, [this] { onSkillLevelUp(); }, kqGameEvent::Event_HeroAddSkillLevelUp);
        g_GameEventMgr->registerEvent(this, [this] { onHeroStarUp(); }, kqGameEvent::Event_HeroStarUp);
    }
    return true;
}

// A nonzero text both names the message and marks the tab as locked. Below OPEN_SKILL_LEVEL the
// Skill tab is refused with a toast joined from the prefix, the level needed and the tab's own
// text; tabs without a level limit pass straight through.
bool kqHeroDetailWnd::switchTabCheck(int tab) {
    int need = 0, text = 0;
    if (tab == EHeroDetailTab::Skill && kqHeroKit::playerLevel() < OPEN_SKILL_LEVEL) need = OPEN_SKILL_LEVEL, text = kStrSkillOpens;
    if (tab == EHeroDetailTab::XiLian && kqHeroKit::playerLevel() < OPEN_XILIANG_LEVEL) need = OPEN_XILIANG_LEVEL, text = kStrXilianOpens;
    if (!text) return true;
    showToast(getStringTable(kStrLevelReach) + std::to_string(need) + getStringTable(text));
    return false;
}

void kqHeroDetailWnd::doSelectTab() {
    const int tab = m_currTab;
    // A tab whose flag is already cleared shows current data and is left as it is.
    if (tab < 1 || tab > 5 || !m_refreshTag[tab - 1]) return;
    // At creation no hero is known yet: the tab is refreshed with the first one.
    if (!hasHero() && tab == EHeroDetailTab::Detail) return;
    // Before a hero is known the tabs other than Detail are given a null record here, so their
    // refresh() has to accept one.
    m_module[tab - 1]->refresh(hasHero() ? &m_hero : nullptr);
    m_refreshTag[tab - 1] = false;
}

void kqHeroDetailWnd::requestFullData(int templateId) {
    // insert() reports true only for an id not yet in the set, so a second visit to the same hero
    // sends nothing. The reply is not awaited; the record already held is shown at once.
    if (m_refreshXilianFlag.insert(templateId).second) kqNetMsgHero::GetHeroData_Req(templateId);
}

void kqHeroDetailWnd::refresh(int templateId) {
    const kqHeroHandler* handler = kqHeroKit::heroes();
    const Json* found = handler ? handler->getHeroByTemplateId(templateId) : nullptr;
    if (!found) {
        m_hero = Json();
        return;
    }
    // The panels receive the address of this member, so it has to hold the new hero before any of
    // them is refreshed.
    m_hero = *found;
    visibleNotify();
    requestFullData(templateId);
    const std::vector<Json> list = handler->getSortedHerosByType(EHeroType::EHeroType_All, true);
    // Places count from 1: a hero at index 2 gets place 3. A hero not in the list leaves the
    // former place standing.
    for (size_t k = 0; k < list.size(); ++k)
        if (templateOf(list[k]) == templateId) m_curIndex = static_cast<int>(k) + 1;
    if (kqHeroDetailPanel* p = panel(m_currTab)) p->refresh(&m_hero);
    // With a single hero there is nowhere to step, so sprites and buttons are all hidden.
    for (engine::Node* arrow : m_arrows) setShown(arrow, list.size() > 1);
    m_layerAvatar->refreshDetail(&m_hero);
    m_layerBase->refresh(&m_hero);
    // Marks all five tabs, the current one too, so selecting it again later refreshes it once
    // more.
    m_refreshTag.fill(true);
    m_layerTips->hide();
}

void kqHeroDetailWnd::stepTo(int place) {
    const kqHeroHandler* handler = kqHeroKit::heroes();
    // Uses the same type and sort arguments as refresh(), since m_curIndex is a place in that very
    // order.
    const std::vector<Json> list = handler ? handler->getSortedHerosByType(EHeroType::EHeroType_All, true) : std::vector<Json>{};
    if (list.empty()) {
        hide();
        return;
    }
    const int n = static_cast<int>(list.size());
    // Stepping wraps round: with four heroes, place 5 becomes 1 and place 0 becomes 4.
    if (place > n) place = 1;
    if (place <= 0) place = n;
    m_curIndex = place;
    m_hero = list[place - 1];
    if (!m_hero.is_object()) {
        hide();
        return;
    }
    requestFullData(templateOf(m_hero));
    // All five tabs are refreshed at once here, and m_refreshTag is left as it was.
    for (auto& panel : m_module) panel->refresh(&m_hero);
    m_layerAvatar->refreshDetail(&m_hero);
    m_layerBase->refresh(&m_hero);
    m_layerTips->hide();
    visibleNotify();
}

void kqHeroDetailWnd::onLeft() { stepTo(m_curIndex - 1); }
void kqHeroDetailWnd::onRight() { stepTo(m_curIndex + 1); }

void kqHeroDetailWnd::visibleNotify() {
    const int id = templateOf(m_hero);
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    const kqHeroHandler* handler = kqHeroKit::heroes();
    // Without a hero or a handler the condition stops early, so a dot is hidden and the template
    // id 0 is never asked about.
    setShown(m_btnstarup_Tag, frags && hasHero() && frags->getHeroCanStarUp(id));
    setShown(m_btnskill_Tag, handler && hasHero() && handler->getHeroCanskillUp(&m_hero));
}

void kqHeroDetailWnd::onUpdateHero() {
    if (!isShow()) return;
    const kqHeroHandler* handler = kqHeroKit::heroes();
    const Json* found = handler ? handler->getHeroByTemplateId(templateOf(m_hero)) : nullptr;
    // The hero is no longer among the owned ones, so there is nothing left to show.
    if (!found) {
        hide();
        return;
    }
    m_hero = *found;
    // All tabs are marked first and the current one cleared once refreshed, so the other four
    // catch up when they are selected.
    m_refreshTag.fill(true);
    if (kqHeroDetailPanel* p = panel(m_currTab)) {
        p->refresh(&m_hero);
        m_refreshTag[m_currTab - 1] = false;
    }
    m_layerAvatar->refreshDetail(&m_hero);
    m_layerBase->refresh(&m_hero);
}

void kqHeroDetailWnd::onSkillLevelUp() {
    const kqHeroHandler* handler = kqHeroKit::heroes();
    const Json* found = handler && hasHero() ? handler->getHeroByTemplateId(templateOf(m_hero)) : nullptr;
    if (!found) {
        hide();
        return;
    }
    m_hero = *found;
    // The skill panel is refreshed whichever tab is open. Beyond it only the avatar panel and the
    // skill dot follow; the base panel and the star-up dot are untouched.
    m_module[EHeroDetailTab::Skill - 1]->refresh(&m_hero);
    m_layerAvatar->refreshDetail(&m_hero);
    setShown(m_btnskill_Tag, handler->getHeroCanskillUp(&m_hero));
}

void kqHeroDetailWnd::onHeroStarUp() {
    if (!isShow()) return;
    // The cast is needed because refreshStarUp() is not part of the common panel interface.
    if (auto* starUp = dynamic_cast<kqHeroDetailWnd_Starup*>(panel(EHeroDetailTab::StarUp))) starUp->refreshStarUp();
    visibleNotify();
}

void kqHeroDetailWnd::setWndVisible(bool visible) {
    setShown(m_layer, visible);
    // The money panel is a child of the window and not of the layout root, so it has to be
    // switched separately.
    if (m_moneyPanel && m_moneyPanel->node()) m_moneyPanel->node()->setVisible(visible);
}

void kqHeroDetailWnd::openEquipSelect(int itemSubType) {
    if (!hasHero()) return;
    // The id is captured by value, so the picker gets the hero that was shown at the tap.
    const int id = templateOf(m_hero);
    setWndVisible(false);
    onWndStack([this, id, itemSubType](kqWndStack& stack) {
        // The picker gives the content back when it closes.
        engine::RefPtr<kqHeroDetailWnd> self(this);
        kqWnd::showEquipSelect(stack, id, itemSubType, [self] { self->setWndVisible(true); });
    });
}

void kqHeroDetailWnd::showEquipTips(const kqHeroEquipSlot& slot, engine::Vec2 worldPoint) {
    if (!m_layerTips || !m_layer) return;
    m_layerTips->refreshEquip(slot.equip(), slot.hero(), slot.ItemSubType());
    // The tip's node lies under the layout root, so the world point is turned into that node's
    // coordinates.
    m_layerTips->resetPosition(m_layer->convertToNodeSpace(worldPoint));
}

void kqHeroDetailWnd::onFrameUpdate(double dt) {
    if (m_layerAvatar) m_layerAvatar->onFrameUpdate(dt);
}

void kqHeroDetailWnd::doDestroy() {
    // The panel is freed while its node is still attached, then the node is removed, and the
    // reference goes last.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    // free() only ends the panels' work; the objects themselves live until the window is
    // destroyed.
    for (auto& panel : m_module)
        if (panel) panel->free();
    if (m_layerAvatar) m_layerAvatar->free();
    if (g_GameEventMgr) {
        // These names mirror the registrations in init(): an event added there belongs in this
        // list too.
        for (const char* name : {kqGameEvent::Event_Update_Hero, kqGameEvent::Event_Update_HeroFragInfo,
                                 kqGameEvent::Event_HeroAddSkillLevelUp, kqGameEvent::Event_HeroStarUp})
            g_GameEventMgr->unregisterEvent(this, name);
    }
}
