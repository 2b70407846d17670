#pragma once
// What the campaign's windows read of the player's progress and the force table, and how they
// grey a locked card or stage.
#include "engine/ControlButton.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace kqCampaignLooks {

inline kqWarPathHandler* campaign() { return g_Self ? g_Self->kWarPathHandler.get() : nullptr; }

inline int levelStar(int mode, int forceId, int levelId) {
    kqWarPathHandler* c = campaign();
    return c ? c->getLevelStar(mode, forceId, levelId) : 0;
}

inline int forceStars(int mode, int forceId) {
    kqWarPathHandler* c = campaign();
    return c ? c->getForceStarCount(mode, forceId).first : 0;
}

inline bool visibleForce(int mode, int forceId) {
    kqWarPathHandler* c = campaign();
    return c && c->isVisibleForce(mode, forceId);
}

// The mode's progress object; nullptr without the player or the mode.
inline const kqLevelMode* levelModeOf(int mode) {
    kqWarPathHandler* c = campaign();
    return c ? c->mode(mode) : nullptr;
}

inline const rvForceRecord* forceRecord(int forceId) {
    const kqForceTable* table = kqTables::find<kqForceTable>();
    return table ? table->getRecord(forceId) : nullptr;
}

// The force's entry level (0 without a row or a value).
inline int loginLevelOf(int forceId) {
    const rvForceRecord* record = forceRecord(forceId);
    return record && record->loginLevel ? static_cast<int>(*record->loginLevel) : 0;
}

// Greys every sprite at and below the node.
inline void setGreyTree(engine::Node* node, bool grey) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(grey);
    if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(grey);
    for (const auto& c : node->getChildren()) setGreyTree(c.get(), grey);
}

// Greys a button's three looks.
inline void greyButton(engine::ControlButton* button, bool grey) {
    if (!button) return;
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled})
        setGreyTree(button->getBackgroundForState(state), grey);
}

}  // namespace kqCampaignLooks
