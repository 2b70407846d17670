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
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;

namespace {

constexpr int kStrNothingToForge = 500179;

}  // namespace

kqHeroDetailWnd_Base::kqHeroDetailWnd_Base(engine::Node* node, kqHeroDetailWnd* host) : wndParent(host) {
    if (!node) return;
    bmAptitude = heroDigitsOver(node->getChildByTag(kTagAptitude), 0.5f);
    if (engine::Node* background = node->getChildByTag(kTagExpBg)) {
        if (auto picture = engine::Sprite::create("image/herodetail/exp_pre.png")) {
            if (auto bar = engine::ProgressTimer::create(picture.get())) {
                bar->setMidpoint({0, 0.5f});
                bar->setBarChangeRate({1, 0});
                bar->setPercentage(0);
                bar->setAnchorPoint(background->getAnchorPoint());
                bar->setPosition(background->getPosition());
                bar->setScaleX(background->getScaleX());
                bar->setScaleY(background->getScaleY());
                node->addChild(bar.get(), background->getLocalZOrder() + 1);
                progressExp = bar.get();
            }
        }
    }
    bmExp = child<engine::Label>(node, kTagExp);
    ui::setTTFStroke(bmExp);
    // One layout read, one node copy per slot.
    auto helper = kqTableViewHelper::create();
    const bool loaded = helper->loadLayoutFile(kqHeroEquipSlot::kLayout);
    for (int k = 0; k < 6; ++k) {
        engine::Node* place = node->getChildByTag(kTagSlot + k);
        if (!place) continue;
        engine::RefPtr<engine::Node> copy = loaded ? helper->readLayoutNode() : nullptr;
        auto slot = kqHeroEquipSlot::create(copy.get(), EEquipType::EEquipType_Weapon + k);
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setPosition(place->getPosition());
        node->addChild(slot.get(), place->getLocalZOrder());
        place->setVisible(false);
        slot->onShowTips = [this](kqHeroEquipSlot& s, engine::Vec2 point) {
            if (wndParent) wndParent->showEquipTips(s, point);
        };
        slot->onSelect = [this](kqHeroEquipSlot& s) {
            if (wndParent) wndParent->openEquipSelect(s.ItemSubType);
        };
        slots[k] = slot;
    }
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagAddExp), [this] { onAddExp(); });
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagAutoForge), [this] { onAutoForge(); });
    kqNodeKit::onClick(child<engine::ControlButton>(node, kTagSwapAll), [this] { onSwapAllequip(); });
}

void kqHeroDetailWnd_Base::showExp(double held, double need) {
    if (progressExp) progressExp->setPercentage(static_cast<float>(need > 0 ? std::min(std::ceil(100 * held / need), 100.0) : 100));
    kqNodeKit::setText(bmExp, std::to_string(static_cast<long long>(held)) + "/" + std::to_string(static_cast<long long>(need)));
}

void kqHeroDetailWnd_Base::refresh(const Json* h) {
    if (!h) {
        hero = Json();
        return;
    }
    hero = *h;
    const int id = h->value("TemplateId", 0);
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(id) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    if (bmAptitude) bmAptitude->setString(std::to_string(kqHeroKit::number(record->aptitude)));
    showExp(h->value("Exp", 0.0), kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(h->value("Level", 1)));
    for (auto& slot : slots)
        if (slot) slot->refresh(id);
}

void kqHeroDetailWnd_Base::refreshDetail() {
    refresh(hero.is_object() ? &hero : nullptr);
    if (!wndParent) return;
    if (kqHeroDetailPanel* starUp = wndParent->panel(EHeroDetailTab::StarUp)) starUp->refresh(hero.is_object() ? &hero : nullptr);
    wndParent->visibleNotify();
}

void kqHeroDetailWnd_Base::onAddExp() {
    if (!hero.is_object()) return;
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroAddExp(stack, hero); });
}

bool kqHeroDetailWnd_Base::someEquipCanUpgrade(const std::vector<Json>& equips, int playerLevel) {
    const int cap = std::clamp(playerLevel, 1, kUpgradeCap);
    return std::any_of(equips.begin(), equips.end(), [cap](const Json& e) { return e.value("Level", 0) < cap; });
}

void kqHeroDetailWnd_Base::onAutoForge() {
    if (!hero.is_object() || !g_Self) return;
    const int id = hero.value("TemplateId", 0);
    if (!someEquipCanUpgrade(g_Self->kHeroHandler->getHeroEquips(id), g_Self->getLevel())) {
        showToast(kStrNothingToForge);
        return;
    }
    onWndStack([id](kqWndStack& stack) { kqWnd::showAutoIntensify(stack, id); });
}

void kqHeroDetailWnd_Base::onSwapAllequip() {
    if (!hero.is_object()) return;
    kqNetMsgHero::setSwapSourceHero(hero.value("TemplateId", 0));
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroSelectWnd(stack, E_HEROSELWND_USEFOR::E_SWAP_EQUIP); });
}

void kqHeroDetailWnd_Base::onAddFrag() {
    if (!hero.is_object()) return;
    const int id = hero.value("TemplateId", 0);
    onWndStack([id](kqWndStack& stack) { kqWnd::showHeroGetWay(stack, id); });
}
