/*
 * Drives two panels laid over existing layout nodes. The head panel swaps number texts for bitmap
 * digits when created, then redraws from the player and the base-info record whenever one of its
 * events arrives. It remembers the last amounts, so update() can tell which ones to blink. The
 * guide panel holds its layer itself, because the layer is outside the node tree while hidden.
 */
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
#include "protocol/ERequestTypes.hpp"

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
    // The layout's text serves as a template: anchor, position and z-order are copied before it is
    // removed. The new label gets no tag, so a later lookup by tag finds nothing and the returned
    // pointer is the way to reach it.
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
    // Holds the scene while the opener runs, since opening a window could lead to the scene being
    // replaced.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    opener(*scene);
}

}  // namespace

engine::RefPtr<kqHeadPanel> kqHeadPanel::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto panel = engine::make<kqHeadPanel>();
    // A plain pointer: the panel does not own the layout node, which has to stay alive as long as
    // the panel is used.
    panel->m_node = layoutNode;
    panel->m_lbName = child<engine::Label>(layoutNode, kTagName);
    panel->m_lbLevel = digitsFor(layoutNode, kTagLevel, kNumbers, 10, 15);
    // The stamina text holds ";", which the digit map lacks: it stays a text.
    panel->m_lbVip = digitsFor(layoutNode, kTagVip, kVipNumbers, 13, 20, '0');
    panel->m_lbGold = digitsFor(layoutNode, kTagGold, kNumbers, 10, 15);
    panel->m_lbSilver = digitsFor(layoutNode, kTagSilver, kNumbers, 10, 15);
    panel->m_lbFood = digitsFor(layoutNode, kTagFood, kNumbers, 10, 15);
    panel->m_spriteStaminaBar = child<engine::Sprite>(layoutNode, kTagStaminaBar);
    panel->m_btnHead = child<engine::ControlButton>(layoutNode, kTagHead);
    // What the buttons lead to: the role window, the recharge window, and the gold touch for
    // silver and for food.
    onClick(panel->m_btnHead, [] { openOnScene(kqWnd::showRoleDetail); });
    // openOnScene takes a plain function pointer, so the lambdas handed to it here cannot capture
    // anything.
    onClick(child<engine::ControlButton>(layoutNode, kTagGoldButton), [] { openOnScene(kqWnd::showVipRecharge); });
    onClick(child<engine::ControlButton>(layoutNode, kTagSilverButton), [] { openOnScene([](kqWndStack& s) { kqWnd::showGoldenTouch(s, EGoldTouchType::Gold); }); });
    onClick(child<engine::ControlButton>(layoutNode, kTagFoodButton), [] { openOnScene([](kqWndStack& s) { kqWnd::showGoldenTouch(s, EGoldTouchType::Food); }); });
    // Creation only subscribes and draws no values; the first update(), called directly or by an
    // event, fills the texts.
    if (g_GameEventMgr) {
        kqHeadPanel* self = panel.get();
        g_GameEventMgr->registerEvent(self, [self] { self->update(); }, kqGameEvent::Event_Update_BaseInfo);
        g_GameEventMgr->registerEvent(self, [self] { self->update(); }, kqGameEvent::Event_Update_Wealth);
        g_GameEventMgr->registerEvent(self, [self] { self->redrawName(); }, kqGameEvent::Event_PlayerNameChange_Ack);
    }
    return panel;
}

// The registered callbacks hold a bare pointer to this panel, so they must be gone before its
// memory is.
kqHeadPanel::~kqHeadPanel() { kqGameEventMgr::unregisterAllEvents(this); }

void kqHeadPanel::redrawName() {
    if (m_lbName) m_lbName->setString(g_Self ? g_Self->name() : "");
}

void kqHeadPanel::update() {
    redrawName();
    const auto& wealth = kqRecord::at(kqBaseInfo::record(), "Wealth");
    const double gold = kqRecord::number(wealth, "MoneyGold"), silver = kqRecord::number(wealth, "MoneySilver"),
                 food = kqRecord::number(wealth, "Food"), stamina = kqRecord::number(wealth, "Junling");
    if (m_lbLevel)
        m_lbLevel->setString(std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(kqBaseInfo::record(), "Level"))));
    if (m_lbVip) m_lbVip->setString(std::to_string(g_Self ? g_Self->getVipLevel() : 0));
    // Stamina is still the layout's own text, so it can be fetched by its tag here, unlike the
    // replaced numbers.
    if (auto* text = child<engine::Label>(m_node, kTagStamina))
        text->setString(std::to_string(static_cast<long long>(stamina)) + ";" +
                        std::to_string(static_cast<long long>(kStaminaScale)));
    if (m_spriteStaminaBar) {
        // The bar is cropped, not scaled. Stamina 64 gives 96 * 64 / 256 = 24 wide; 300 is clamped
        // to the full 96, while the text still reads 300;256.
        const float width = static_cast<float>(kBarWidth * std::clamp(stamina / kStaminaScale, 0.0, 1.0));
        m_spriteStaminaBar->setTextureRect({0, 0, width, kBarHeight});
    }
    // `last` is a reference to the panel's member, so the assignment at the end of the loop is
    // what stores the amount for the next update.
    struct Amount { engine::LabelAtlas* label; double now; std::optional<double>& last; };
    Amount amounts[] = {{m_lbGold.get(), gold, m_gold}, {m_lbSilver.get(), silver, m_silver}, {m_lbFood.get(), food, m_food}};
    for (Amount& a : amounts) {
        if (a.label) a.label->setString(kqUtil::foramatCurrency(static_cast<long long>(a.now)));
        // An empty `last` marks the first update, which must not blink. Going from 500 to 450 gold
        // blinks as a drop; the raw amounts are compared, not the formatted texts.
        if (a.last && *a.last != a.now && a.label) blink(a.label, *a.last, a.now);
        a.last = a.now;
    }
    if (auto* text = child<engine::Label>(m_node, kTagStamina); m_stamina && *m_stamina != stamina)
        blink(text, *m_stamina, stamina);
    m_stamina = stamina;
}

void kqHeadPanel::blink(engine::Node* label, double oldAmount, double newAmount) {
    if (!label) return;
    // TintBy works relative to the current colour. A blink cut off halfway would leave a tinted
    // label, so the old actions are stopped and white is restored before the new one starts.
    label->stopAllActions();
    label->setColor(engine::Color3B::white());
    // Green keeps its green (red and blue tinted away), red keeps its red.
    const bool lower = newAmount < oldAmount;
    // From white, a drop adds (-255, 0, -255), which leaves green, and a rise adds (0, -255,
    // -255), which leaves red. The second TintBy in a flash adds the opposite and returns to
    // white.
    const int r = lower ? -255 : 0, g = lower ? 0 : -255, b = -255;
    auto flash = [&] {
        return engine::Sequence::create(
            {engine::TintBy::create(kFlashSeconds, r, g, b), engine::TintBy::create(kFlashSeconds, -r, -g, -b)});
    };
    // One flash lasts 0.2 + 0.2 s; two per cycle and four cycles make the eight flashes in 3.2 s.
    label->runAction(engine::Repeat::create(engine::Sequence::create({flash(), flash()}), kBlinkCycles).get());
}

void kqHeadPanel::show() {
    if (!m_node) return;
    m_node->setVisible(true);
    // FadeIn raises the opacity to full, so it has to start from 0 for the fade to be seen.
    m_node->setOpacity(0);
    m_node->runAction(engine::FadeIn::create(kFadeSeconds).get());
}

void kqHeadPanel::hide() {
    if (!m_node) return;
    // Ends a fade-in still under way, which would otherwise work against the fade-out on the same
    // opacity.
    m_node->stopAllActions();
    m_node->runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::Hide::create()}).get());
}

void kqHeadPanel::setPriority(int priority) {
    if (m_btnHead) m_btnHead->setTouchPriority(priority);
}

engine::RefPtr<kqLeftGuidePanel> kqLeftGuidePanel::create(engine::Node* layer) {
    if (!layer) return nullptr;
    auto panel = engine::make<kqLeftGuidePanel>();
    panel->m_layer = layer;
    // The parent must be noted before the layer is taken out, and m_layer must already hold the
    // layer, or removing it could destroy it. The parent itself is not owned and has to outlive
    // later calls of show().
    panel->m_parent = layer->getParent();
    // The view button leads nowhere.
    onClick(child<engine::ControlButton>(layer, kTagView), [] {});
    layer->removeFromParent();
    return panel;
}

void kqLeftGuidePanel::show() {
    if (!m_layer || !m_parent) return;
    // The layer may still be attached, for example when show() is called twice; adding a node that
    // already has a parent is not allowed.
    if (!m_layer->getParent()) m_parent->addChild(m_layer.get());
    m_layer->setVisible(true);
    m_layer->setOpacity(0);
    m_layer->runAction(engine::FadeIn::create(kGuideFadeSeconds).get());
}

void kqLeftGuidePanel::hide() {
    if (!m_layer) return;
    m_layer->stopAllActions();
    // The callback holds its own reference, so the layer survives its removal from the parent even
    // if the panel has been released during the fade.
    engine::RefPtr<engine::Node> held = m_layer;
    m_layer->runAction(engine::Sequence::create({engine::FadeOut::create(kGuideFadeSeconds), engine::CallFunc::create([held] {
                                                   held->removeFromParent();
                                               })}).get());
}
