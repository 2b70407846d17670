/*
 * Draws the two black layers that dim the battle, driven by watchers set on the dark rules. A
 * rule's watcher owns its layer through a shared holder and hangs it on a hero's figure or on the
 * figures' parent, or takes it off again. The layers are reused between showings, so opacity and a
 * fade under way can carry over from one to the next.
 */
#include "game/gamecore/battleview/kqDarkLayers.hpp"

#include <memory>

#include "engine/Action.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"

namespace {

// Large enough to cover the whole stage from under any hero.
constexpr float kDarkSide = 10000;
constexpr int kFadeTag = 0x0DA4;

// Holds a layer for the rule that watches it, and takes it off the field when the rule goes.
template <class Layer>
struct Held {
    // This reference keeps the layer alive while it hangs nowhere, which lets the code detach it
    // and add it again.
    engine::RefPtr<Layer> layer = Layer::create();
    ~Held() { layer->takeAway(); }
};

}  // namespace

kqDarkLayer::kqDarkLayer() {
    setColor({0, 0, 0});
    setOpacity(0);
    setContentSize({kDarkSide, kDarkSide});
    setAnchorPoint({0, 0});
    // With the anchor at the corner, the square runs from −5000 to 5000 on both axes around the
    // parent's origin.
    setPosition({-kDarkSide / 2, -kDarkSide / 2});
    setCascadeOpacityEnabled(true);
}

void kqDarkLayer::takeAway() {
    if (getParent()) removeFromParentAndCleanup(true);  // stops the fade too
    stopAllActions();
}

// ---- The hero dark layer ---------------------------------------------------------------------

engine::RefPtr<kqHeroDarkLayer> kqHeroDarkLayer::create() { return engine::make<kqHeroDarkLayer>(); }

void kqHeroDarkLayer::showUnder(engine::Node* figure) {
    if (getParent()) {
        // Stopped first, or a fade still running would go on setting the opacity after it is put
        // at its full value below.
        stopActionByTag(kFadeTag);
        removeFromParentAndCleanup(false);
        setOpacity(kDarkOpacity);
        if (figure) figure->addChild(this, ZORDER_BOTTOM);
    } else if (figure) {
        figure->addChild(this, ZORDER_BOTTOM);
        auto fade = engine::FadeTo::create(kFadeSeconds, kDarkOpacity);
        fade->setTag(kFadeTag);
        runAction(fade.get());
    }
}

// ---- The treasure dark layer -----------------------------------------------------------------

engine::RefPtr<kqLegendDarkNode> kqLegendDarkNode::create() { return engine::make<kqLegendDarkNode>(); }

void kqLegendDarkNode::showDarkNode() {
    // Detached without clean-up: a fade under way is kept, then stopped below.
    if (getParent()) removeFromParentAndCleanup(false);
    // Checked after the detaching above, so a treasure layer already on the field goes away when
    // the hero layer is dark, and the two don't add up.
    if (g_DarkNode && g_DarkNode->isDarking()) return;
    engine::Node* field = nullptr;
    if (g_CombatSystem) {
        for (int side : {ForceType::Left, ForceType::Right}) {
            const auto heroes = g_CombatSystem->getHeros(side);
            if (!heroes.empty()) {
                // One hero is enough to find the field; the left side is asked first, the right
                // only when the left is empty.
                field = figureParentOf(fighterOf(heroes.front()));
                break;
            }
        }
    }
    if (!field) return;
    field->addChild(this);
    // Clears a fade kept from an earlier showing, so that two don't run at once. The new one
    // starts from the present opacity: hidden at 90, the layer goes from 90 to 180.
    stopAllActions();
    runAction(engine::FadeTo::create(kFadeSeconds, kDarkOpacity).get());
}

void kqLegendDarkNode::hideDarkNode() {
    if (getParent()) removeFromParentAndCleanup(false);
}

// ---- Watching --------------------------------------------------------------------------------

void kqDarkLayers::watch() {
    if (g_DarkNode) watch(*g_DarkNode);
    if (g_LegendSkillSystem) watch(g_LegendSkillSystem->legendDark);
}

void kqDarkLayers::watch(kqDarkNode& rule) {
    // Makes repeated calls harmless: a rule that has its layer keeps it, with whatever it is
    // showing.
    if (rule.isWatched()) return;
    auto held = std::make_shared<Held<kqHeroDarkLayer>>();
    // The holder is captured by value, so the layer lives as long as the watcher, and copies of
    // the watcher share one layer. No caster means the dimming is over.
    rule.setWatcher([held](kqHero* caster) {
        if (caster) held->layer->showUnder(figureOf(fighterOf(caster)));
        else held->layer->takeAway();
    });
}

void kqDarkLayers::watch(kqLegendDark& rule) {
    if (rule.isWatched()) return;
    auto held = std::make_shared<Held<kqLegendDarkNode>>();
    rule.setWatcher([held](bool shown) {
        if (shown) held->layer->showDarkNode();
        else held->layer->hideDarkNode();
    });
}
