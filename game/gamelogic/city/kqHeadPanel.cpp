#include "game/gamelogic/city/kqHeadPanel.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Action.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqNumberUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqBaseInfo.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

constexpr const char* kNumbers = "font/number_1.png";
constexpr const char* kVipNumbers = "font/number_VIP.png";
constexpr float kFadeSeconds = 0.3f, kGuideFadeSeconds = 0.2f, kFlashSeconds = 0.2f;
constexpr int kBlinkCycles = 4;

// The bitmap digits in the place of the layout's text.
engine::RefPtr<engine::LabelAtlas> digitsFor(engine::Node* parent, int tag, const char* map, int w, int h,
                                             char first = '+') {
    auto* text = child<engine::Label>(parent, tag);
    if (!text) return nullptr;
    auto label = engine::LabelAtlas::create("0", map, w, h, first);
    if (!label) return nullptr;
    label->setAnchorPoint(text->getAnchorPoint());
    label->setPosition(text->getPosition());
    parent->addChild(label.get(), text->getLocalZOrder());
    text->removeFromParent();
    return label;
}

// Opens a window of the city when there is one.
void openOnScene(void (*opener)(kqWndStack&)) {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    opener(*scene);
}

}  // namespace

engine::RefPtr<kqHeadPanel> kqHeadPanel::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto panel = engine::make<kqHeadPanel>();
    panel->node = layoutNode;
    panel->lbName = child<engine::Label>(layoutNode, kTagName);
    panel->lbLevel = digitsFor(layoutNode, kTagLevel, kNumbers, 10, 15);
    // The stamina text holds ";", which the digit map lacks: it stays a text.
    panel->lbVip = digitsFor(layoutNode, kTagVip, kVipNumbers, 13, 20, '0');
    panel->lbGold = digitsFor(layoutNode, kTagGold, kNumbers, 10, 15);
    panel->lbSilver = digitsFor(layoutNode, kTagSilver, kNumbers, 10, 15);
    panel->lbFood = digitsFor(layoutNode, kTagFood, kNumbers, 10, 15);
    panel->spriteStaminaBar = child<engine::Sprite>(layoutNode, kTagStaminaBar);
    panel->btnHead = child<engine::ControlButton>(layoutNode, kTagHead);
    // What the buttons lead to: the role window, the recharge window, and the gold touch for
    // silver and for food.
    onClick(panel->btnHead, [] { openOnScene(kqWnd::showRoleDetail); });
    onClick(child<engine::ControlButton>(layoutNode, kTagGoldButton), [] { openOnScene(kqWnd::showVipRecharge); });
    onClick(child<engine::ControlButton>(layoutNode, kTagSilverButton), [] { openOnScene(kqWnd::showGoldenTouch); });
    onClick(child<engine::ControlButton>(layoutNode, kTagFoodButton), [] { openOnScene(kqWnd::showGoldenTouch); });
    if (g_GameEventMgr) {
        kqHeadPanel* self = panel.get();
        g_GameEventMgr->registerEvent(self, [self] { self->update(); }, kqGameEvent::Event_Update_BaseInfo);
        g_GameEventMgr->registerEvent(self, [self] { self->update(); }, kqGameEvent::Event_Update_Wealth);
        g_GameEventMgr->registerEvent(self, [self] { self->redrawName(); }, kqGameEvent::Event_PlayerNameChange_Ack);
    }
    return panel;
}

kqHeadPanel::~kqHeadPanel() { kqGameEventMgr::unregisterAllEvents(this); }

void kqHeadPanel::redrawName() {
    if (lbName) lbName->setString(g_Self ? g_Self->Name : "");
}

void kqHeadPanel::update() {
    redrawName();
    const auto& wealth = kqRecord::at(kqBaseInfo::record(), "Wealth");
    const double gold = kqRecord::number(wealth, "MoneyGold"), silver = kqRecord::number(wealth, "MoneySilver"),
                 food = kqRecord::number(wealth, "Food"), stamina = kqRecord::number(wealth, "Junling");
    if (lbLevel)
        lbLevel->setString(std::to_string(static_cast<long long>(kqRecord::number(kqBaseInfo::record(), "Level"))));
    if (lbVip) lbVip->setString(std::to_string(g_Self ? g_Self->getVipLevel() : 0));
    if (auto* text = child<engine::Label>(node, kTagStamina))
        text->setString(std::to_string(static_cast<long long>(stamina)) + ";" +
                        std::to_string(static_cast<long long>(kStaminaScale)));
    if (spriteStaminaBar) {
        const float width = static_cast<float>(kBarWidth * std::clamp(stamina / kStaminaScale, 0.0, 1.0));
        spriteStaminaBar->setTextureRect({0, 0, width, kBarHeight});
    }
    struct Amount { engine::LabelAtlas* label; double now; std::optional<double>& last; };
    Amount amounts[] = {{lbGold.get(), gold, m_gold}, {lbSilver.get(), silver, m_silver}, {lbFood.get(), food, m_food}};
    for (Amount& a : amounts) {
        if (a.label) a.label->setString(kqUtil::foramatCurrency(static_cast<long long>(a.now)));
        if (a.last && *a.last != a.now && a.label) blink(a.label, *a.last, a.now);
        a.last = a.now;
    }
    if (auto* text = child<engine::Label>(node, kTagStamina); m_stamina && *m_stamina != stamina)
        blink(text, *m_stamina, stamina);
    m_stamina = stamina;
}

void kqHeadPanel::blink(engine::Node* label, double oldAmount, double newAmount) {
    if (!label) return;
    label->stopAllActions();
    label->setColor(engine::Color3B::white());
    // Green keeps its green (red and blue tinted away), red keeps its red.
    const bool lower = newAmount < oldAmount;
    const int r = lower ? -255 : 0, g = lower ? 0 : -255, b = -255;
    auto flash = [&] {
        return engine::Sequence::create(
            {engine::TintBy::create(kFlashSeconds, r, g, b), engine::TintBy::create(kFlashSeconds, -r, -g, -b)});
    };
    label->runAction(engine::Repeat::create(engine::Sequence::create({flash(), flash()}), kBlinkCycles).get());
}

void kqHeadPanel::show() {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(kFadeSeconds).get());
}

void kqHeadPanel::hide() {
    if (!node) return;
    node->stopAllActions();
    node->runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::Hide::create()}).get());
}

void kqHeadPanel::setPriority(int priority) {
    if (btnHead) btnHead->setTouchPriority(priority);
}

engine::RefPtr<kqLeftGuidePanel> kqLeftGuidePanel::create(engine::Node* layer) {
    if (!layer) return nullptr;
    auto panel = engine::make<kqLeftGuidePanel>();
    panel->layer = layer;
    panel->parent = layer->getParent();
    // The view button leads nowhere.
    onClick(child<engine::ControlButton>(layer, kTagView), [] {});
    layer->removeFromParent();
    return panel;
}

void kqLeftGuidePanel::show() {
    if (!layer || !parent) return;
    if (!layer->getParent()) parent->addChild(layer.get());
    layer->setVisible(true);
    layer->setOpacity(0);
    layer->runAction(engine::FadeIn::create(kGuideFadeSeconds).get());
}

void kqLeftGuidePanel::hide() {
    if (!layer) return;
    layer->stopAllActions();
    engine::RefPtr<engine::Node> held = layer;
    layer->runAction(engine::Sequence::create({engine::FadeOut::create(kGuideFadeSeconds), engine::CallFunc::create([held] {
                                                   held->removeFromParent();
                                               })}).get());
}
