#pragma once
// The layer every battle bubble stands in (g_CombatBubble's pictures): the battle screen puts
// it above everything else; the fighters' skill words stand in it too.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"

struct kqCombatBubble::Pictures {
    // Made on the first ask, then held until the bubbles go.
    engine::Node* layer();
    engine::RefPtr<engine::Node> made;
};

// The bubble layer, made on the first ask; nothing outside a battle.
engine::Node* combatBubbleLayer();
// The layer if it was made (a pause freezes what shows, and makes nothing).
engine::Node* madeBubbleLayer();
