#pragma once
// A campaign level's battle entered without the campaign's windows (kq-client --level-battle):
// once the city shows, the ready request of the level goes out with a lineup of the player's
// own strongest heroes, the battle's scene and talk are those the embattle window would set,
// the battle plays on automatic, and its end opens the result window.
#include <array>
#include <optional>

namespace kqLevelBattleEntry {

// The level to fight once the city shows with no window over it; nothing: none.
void requestOnCity(std::optional<int> levelId);
// Sends the request once the city window is shown; the host calls it every frame.
void update();
// The lineup of twelve slots: the player's strongest heroes that the hero table knows, five at
// most, in the cells 2, 1, 3, 5 and 4 (the front row first).
std::array<int, 12> standInLayOut();
// True once, for the battle this entry started: it plays on automatic.
bool takeAutoPlay();

// A level id is the force id followed by the level's index in four digits.
inline int forceOfLevel(int levelId) { return levelId / 10000; }

}  // namespace kqLevelBattleEntry
