/*
 * Answers level and notice questions about the current player for the city's controls, and makes
 * their red dots. opensAt is the gate: it compares the level and, when it refuses, shows the text
 * built by lockedText. A missing player counts as level 0, so a gate above 0 stays shut.
 */
#include "game/gamelogic/city/kqCityGates.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

namespace kqCityGates {

namespace {
// Above the button's own pictures.
constexpr int kDotZOrder = 10;
}  // namespace

int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

bool noticeFlag(int noticeEvent) {
    return g_Self && g_Self->kNotifyHandler && g_Self->kNotifyHandler->getEvent(noticeEvent);
}

std::string lockedText(int level, int stringId) {
    return getStringTable(400193) + std::to_string(level) + getStringTable(stringId);
}

bool opensAt(int level, int stringId) {
    if (playerLevel() >= level) return true;
    // The bubble is optional: without one the refusal is silent, but still false.
    if (g_Bubble) g_Bubble->bubbleInfo(lockedText(level, stringId));
    return false;
}

engine::RefPtr<engine::Sprite> addNotifyDot(engine::Node* on, engine::Vec2 position) {
    if (!on) return nullptr;
    engine::RefPtr<engine::Sprite> dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    dot->setPosition(position);
    // Starts hidden, so the caller must keep the returned dot and show it when its flag is set.
    dot->setVisible(false);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    on->addChild(dot.get(), kDotZOrder);
    return dot;
}

}  // namespace kqCityGates
