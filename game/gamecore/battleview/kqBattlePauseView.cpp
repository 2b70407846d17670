// The screen's side of a battle pause: each node freezes with what it shows, and so does
// everything on it.
#include "game/gamecore/battle/kqBattlePause.hpp"

#include "engine/Node.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"
#include "game/gamecore/battleview/kqEffectView.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"

namespace {

// Walks the whole subtree, since pausing a node here does not rely on its children following. An
// effect's node also passes the pause to its owner, which keeps timing of its own. Null is
// ignored.
void pauseBattleNode(engine::Node* node, bool paused) {
    if (!node) return;
    paused ? node->pause() : node->resume();
    if (auto* view = dynamic_cast<kqEffectView*>(node); view && view->owner()) view->owner()->pauseTimed(paused);
    for (const auto& child : node->getChildren()) pauseBattleNode(child.get(), paused);
}

}  // namespace

// Only the figure's children are handled; the figure's own node is left to others.
void pauseHeroPictures(kqFighter& fighter, bool paused) {
    if (engine::Node* figure = figureOf(&fighter))
        for (const auto& child : figure->getChildren()) pauseBattleNode(child.get(), paused);
}

void pauseEffectPicture(kqBaseEffect& effect, bool paused) { pauseBattleNode(effectNode(&effect), paused); }

void pauseBubblePictures(bool paused) {
    // Asks for the layer already made, so a pause never creates one.
    pauseBattleNode(madeBubbleLayer(), paused);
}
