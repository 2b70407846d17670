#pragma once
// Small lookups the hero windows share: a table number as a whole number, the hero table's
// record, the player's hero handler, where the touch in progress is.
#include <optional>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace kqHeroKit {

inline int number(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

inline const rvHeroRecord* record(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}

inline kqHeroHandler* heroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }

inline int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

// The glow of a highlight or an arrow: to full over 1 s, down to 20 over 0.7 s, for ever.
inline void glowForever(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.7f, 20)}))
                        .get());
}

inline engine::Vec2 touchPoint() {
    return engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
}

}  // namespace kqHeroKit
