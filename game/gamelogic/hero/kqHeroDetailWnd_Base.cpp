/*
 * Shows a hero's aptitude, experience and equipment, and starts the actions that change them. The
 * constructor builds the bar and the slots over the places in the layout; refresh then keeps a
 * copy of the hero and passes its template id to the slots. The button handlers work from that
 * copy and do nothing until a hero is held. Slot touches go to the host window, and refreshDetail
 * carries a change on to the star-up tab and the host.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;

namespace {

constexpr int kStrNothingToForge = 500179;

}  // namespace

kqHeroDetailWnd_Base::kqHeroDetailWnd_Base(engine::Node* node, kqHeroDetailWnd* host) : m_wndParent(host) {
    if (!node) return;
    m_bmAptitude = heroDigitsOver(node->getChildByTag(kTagAptitude), 0.5f);
    if (engine::Node* background = node->getChildByTag(kTagExpBg)) {
        if (auto picture = engine::Sprite::create("image/herodetail/exp_pre.png")) {
            if (auto bar = engine::ProgressTimer::create(picture.get())) {
                // A midpoint at the left edge and a change rate along x alone make the bar grow
                // from left to right at full height.
                bar->setMidpoint({0, 0.5f});
                bar->setBarChangeRate({1, 0});
                bar->setPercentage(0);
                bar->setAnchorPoint(background->getAnchorPoint());
                bar->setPosition(background->getPosition());
                bar->setScaleX(background->getScaleX());
                bar->setScaleY(background->getScaleY());
                node->addChild(bar.get(), background->getLocalZOrder() + 1);
                m_progressExp = bar.get();
            }
        }
    }
    m_bmExp = child<engine::Label>(node, kTagExp);
    ui::setTTFStroke(m_bmExp);
    // One layout read, one node copy per slot.
    auto helper = kqTableViewHelper::create();
    const bool loaded = helper->loadLayoutFile(kqHeroEquipSlot::kLayout);
    // Slot k takes the equipment type k places after the weapon, so the order of the layout tags
    // must match that of the enum. A missing place leaves its entry null, which refresh skips. If
    // the layout fails to load, the slot is still created, with a null node.
    for (int k = 0; k < 6; ++k) {
        engine::Node* place = node->getChildByTag(kTagSlot + k);
        if (!place) continue;
        engine::RefPtr<engine::Node> copy = loaded ? helper->readLayoutNode() : nullptr;
        auto slot = kqHeroEquipSlot::create(copy.get(), EEquipType::EEquipType_Weapon + k);
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setPosition(place->getPosition());
        node->addChild(slot.get(), place->getLocalZOrder());
        place->setVisible(false);
        slot->setTouchHandlers(
            [this](kqHeroEquipSlot& s, engine::Vec2 point) {
                if (m_wndParent) m_wndParent->showEquipTips(s, point);
            },
            [this](kqHeroEquipSlot& s) {
                if (m_wndParent) m_wndParent->openEquipSelect(s.ItemSubType());
            });
        m_slots[k] = slot;
    }
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagAddExp), [this] { onAddExp(); });
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagAutoForge), [this] { onAutoForge(); });
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagSwapAll), [this] { onSwapAllequip(); });
}

// Rounds the percentage up so that a little experience is visible: 1 of 1000 gives 1, and 350 of
// 800 gives 43.75, shown as 44. It is capped at 100, and a need of 0 or less fills the bar instead
// of dividing.
void kqHeroDetailWnd_Base::showExp(double held, double need) {
    if (m_progressExp)
        m_progressExp->setPercentage(
            static_cast<float>(need > 0 ? std::min(std::ceil(100 * held / need), 100.0) : 100));
    kqNodeKit::setText(
        m_bmExp, std::to_string(static_cast<long long>(held)) + "/" + std::to_string(static_cast<long long>(need)));
}

// The copy is stored before the record lookup, so the buttons use the new hero even when its id is
// unknown and the display keeps its old values. A hero table that is not loaded ends in the same
// logged error. A missing level counts as 1, missing experience as 0.
void kqHeroDetailWnd_Base::refresh(const Json* h) {
    if (!h) {
        m_hero = Json();
        return;
    }
    m_hero = *h;
    const int id = kqRecord::intNumber(*h, "TemplateId", 0);
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(id) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    if (m_bmAptitude) m_bmAptitude->setString(std::to_string(kqHeroKit::number(record->aptitude)));
    showExp(kqRecord::number(*h, "Exp", 0.0), kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(kqRecord::intNumber(*h, "Level", 1)));
    for (auto& slot : m_slots)
        if (slot) slot->refresh(id);
}

// Passes the address of its own copy, which refresh assigns to itself; the JSON library's
// assignment takes its argument by value, so the content survives. Without a hero the star-up tab
// receives null as well.
void kqHeroDetailWnd_Base::refreshDetail() {
    refresh(m_hero.is_object() ? &m_hero : nullptr);
    if (!m_wndParent) return;
    if (kqHeroDetailPanel* starUp = m_wndParent->panel(EHeroDetailTab::StarUp))
        starUp->refresh(m_hero.is_object() ? &m_hero : nullptr);
    m_wndParent->visibleNotify();
}

void kqHeroDetailWnd_Base::onAddExp() {
    if (!m_hero.is_object()) return;
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroAddExp(stack, m_hero); });
}

// A player at level 45 gives a cap of 45: a piece at 44 can be upgraded, one at 45 cannot. At
// player level 130 the cap is 120. A piece without a level counts as 0, and an empty list gives
// false.
bool kqHeroDetailWnd_Base::someEquipCanUpgrade(const std::vector<Json>& equips, int playerLevel) {
    const int cap = std::clamp(playerLevel, 1, kUpgradeCap);
    return std::any_of(equips.begin(), equips.end(), [cap](const Json& e) { return kqRecord::intNumber(e, "Level", 0) < cap; });
}

// Checks the pieces first, so the player gets a toast rather than a window with nothing to
// upgrade.
void kqHeroDetailWnd_Base::onAutoForge() {
    if (!m_hero.is_object() || !g_Self) return;
    const int id = kqRecord::intNumber(m_hero, "TemplateId", 0);
    if (!someEquipCanUpgrade(g_Self->kHeroHandler->getHeroEquips(id), g_Self->getLevel())) {
        showToast(kStrNothingToForge);
        return;
    }
    onWndStack([id](kqWndStack& stack) { kqWnd::showAutoIntensify(stack, id); });
}

// The source hero is recorded before the window opens, because the opener is given only the
// purpose of the selection and not the hero.
void kqHeroDetailWnd_Base::onSwapAllequip() {
    if (!m_hero.is_object()) return;
    kqNetMsgHero::setSwapSourceHero(kqRecord::intNumber(m_hero, "TemplateId", 0));
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroSelectWnd(stack, E_HEROSELWND_USEFOR::E_SWAP_EQUIP); });
}

// Hands over only the template id, where onAddExp passes the whole hero.
void kqHeroDetailWnd_Base::onAddFrag() {
    if (!m_hero.is_object()) return;
    const int id = kqRecord::intNumber(m_hero, "TemplateId", 0);
    onWndStack([id](kqWndStack& stack) { kqWnd::showHeroGetWay(stack, id); });
}
