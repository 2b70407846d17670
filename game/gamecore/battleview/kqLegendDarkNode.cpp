/*
 * Puts one black layer behind a treasure's big skill and takes it off again, reusing the same node
 * from create until free. Showing detaches the layer first, so a refused showing leaves it off the
 * field; it then hangs under the figure parent of the first hero found, trying the left side
 * before the right.
 */
#include "game/gamecore/battleview/kqLegendDarkNode.hpp"

#include "engine/Action.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

namespace {
constexpr float kLegendMaskSide = 10000;
}

kqLegendDarkNode* kqLegendDarkNode::create() {
    auto node = engine::make<kqLegendDarkNode>();
    node->setColor({0, 0, 0});
    node->setOpacity(0);
    node->setAnchorPoint({0, 0});
    node->setPosition({-kLegendMaskSide / 2, -kLegendMaskSide / 2});
    node->setContentSize({kLegendMaskSide, kLegendMaskSide});
    node->setCascadeOpacityEnabled(true);
    node->retain();
    // The retain above adds a count that outlives the local smart pointer; without it the returned
    // raw pointer would dangle, and release in free gives that count back.
    return node.get();  // its own hold keeps it
}

void kqLegendDarkNode::showDarkNode() {
    // Detached without clean-up: a fade under way is kept, then stopped below.
    if (getParent()) removeFromParentAndCleanup(false);
    if (g_DarkNode && g_DarkNode->isDarking()) return;
    engine::Node* field = nullptr;
    if (g_CombatSystem) {
        for (int side : {ForceType::Left, ForceType::Right}) {
            const auto heroes = g_CombatSystem->getHeros(side);
            if (!heroes.empty()) {
                field = fighterOf(heroes.front())->figureParent();
                break;
            }
        }
    }
    if (!field) return;
    field->addChild(this);
    stopAllActions();
    runAction(engine::FadeTo::create(kFadeSeconds, kDarkOpacity).get());
}

void kqLegendDarkNode::hideDarkNode() {
    if (getParent()) removeFromParentAndCleanup(false);
}

void kqLegendDarkNode::free() {
    if (getParent()) removeFromParentAndCleanup(true);
    release();
}
