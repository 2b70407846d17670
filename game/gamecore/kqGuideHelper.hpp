#pragma once
#include <optional>

#include "engine/Geometry.hpp"

namespace engine {
class Node;
}

// Questions the tutorial asks about the player's progress; they read the player model alone.
namespace kqGuideHelper {

// Where a campaign level stands in the normal mode: 1 passed (an earlier force, or an earlier
// level of the current force), 2 the current level, 0 ahead or no normal-mode progress held.
int checkCurForceState(int forceId, int levelId);

// The tutorial guide that presents a newly opened function (a row of openfunc): a guide id,
// -1 for a function the tutorial leaves unannounced, or none for a row without an entry.
std::optional<int> getGuideIdByNewFuncId(int rowId);

// 1 for a guide that presents a newly opened function: it starts only once its function has
// opened (a queue entry with flag 1); none for any other guide.
std::optional<int> getNewFuncGuideId(int guideId);

// The most fighters a lineup's nine cells take; the one-key lineups fill no more.
int getMaxHeroFormation();

// The guide finger's motion on a sprite at pos: turned and shrunk once, then for ever down to
// pos + (9, -15) and on to pos + (27, -38).
void createArrowMoveAction(engine::Node* sprite, engine::Vec2 pos);

}  // namespace kqGuideHelper
