#pragma once
// Where the guide finger must point at controls of other windows, as points of the 1136 x 640
// design space, and the level test guides share. The questions that read the player model alone
// (campaign position, function links, lineup size) live beside the model; this header brings
// them along.
#include <utility>

#include "engine/Geometry.hpp"
#include "game/gamecore/kqGuideHelper.hpp"

namespace engine {
class Node;
}
class kqGuideBase;

namespace kqGuideHelper {

// A control's x read from another window, brought into the design space: on screens wider than
// 4:3, x * kx / ky + k * (1.777 - w / h) with kx = w / 1136, ky = h / 640 (w, h the frame in
// pixels) and k a constant of the control; unchanged on 4:3 screens.
double toDesignX(double x, double k);

// The campaign level dialog's fight button.
engine::Vec2 getLevelWndFightBtnPos();
// The embattle window's fight button.
engine::Vec2 getEmbateWndFightBtnPos();
// The embattle window's lineup button: its position, x converted with k = 240 + half its width;
// y raised by half its height.
engine::Vec2 getWarPathFormationPos(const engine::Node& button);
// The formation window's one-key lineup button, wherever the button given stands.
engine::Vec2 getWarPathFormationOneKeyPos(const engine::Node* button = nullptr);
// The embattle window's one-key button: x converted with k = 300 + its width; y 100.
engine::Vec2 getWarEmbattleFormationPos(const engine::Node& button);
// A button layer of the battle screen (automatic battle, speed): 110 above its position in the
// screen's layout, and to its left by how the screen fits the design (155 on a 960 x 640 frame,
// 60 on another screen not wider than 4:3, 85 on a wider one).
engine::Vec2 getCombatButtonPos(const engine::Node& layer);
// The lineup window's treasure button: (70, 580), x converted with k = 350. Given the window's
// button and the node the finger stands in, 25 above the button's centre in that node, wherever
// the window's fitting puts it: the lineup window keeps the button at its design place on every
// frame, where the conversion would move the finger off it on frames neither 16:9 nor 4:3 (past
// its right edge at 3:2, off the screen at 2:1).
engine::Vec2 getChangeGodBtnPos(const engine::Node* button = nullptr, const engine::Node* space = nullptr);
// A stage tag of the campaign force map: through its parent into world space, into the design
// space, x converted with k = 320; lowered by 85 on frames at most 1921 pixels wide.
engine::Vec2 getWarPathTagPos(const engine::Node& tag);
// The last of the arena's challenge candidates (at most the fourth) and their count: (210 +
// 240 * (n - 1), 170); (-30, 170) and 0 with none.
std::pair<engine::Vec2, int> getArenaLastChallengePlayerPos();
// The hero's card in the hero list, where the heroes that can be composed come first, then the
// owned heroes, three to a row from (255, 535), 300 apart across and 150 down. A hero not owned
// gives the place after the last card.
engine::Vec2 getHeroListMousePos(int templateId);
// The hero's card in the training-room list of the owned heroes: from (555, 500), 160 apart
// across and 165 down.
engine::Vec2 getHeroTrainListMousePos(int templateId);
// Whether the player stands exactly at a level; past it, the guide (when given) is marked over
// and the answer is false.
bool checkLevelState(int level, kqGuideBase* guide = nullptr);
// The player stands exactly at the level and the city shows with nothing over it: the start
// test of the first city lessons.
bool isCityShownAtLevel(int level);

}  // namespace kqGuideHelper
