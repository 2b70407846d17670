#pragma once
// What the city's buildings, main menu and shortcut bar share: the player's level, the notice
// flags, the bubble of a feature that opens at a later level, and the pulsing red dot.
#include <string>

#include "engine/Sprite.hpp"

namespace kqCityGates {

// The player's level; 0 without a player object.
int playerLevel();
// The notice handler's flag of an ENoticeEvent member; false without a player object.
bool noticeFlag(int noticeEvent);
// String 400193, the level and the feature's string, joined without blanks.
std::string lockedText(int level, int stringId);
// True from `level` on; below it, the bubble of lockedText and false.
bool opensAt(int level, int stringId);
// The red dot NOTIFY_TAG_PATH on a button at a place, hidden and pulsing; nothing without it.
engine::RefPtr<engine::Sprite> addNotifyDot(engine::Node* on, engine::Vec2 position);

}  // namespace kqCityGates
