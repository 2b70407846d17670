#pragma once
// Questions the tutorial asks about the player's progress; they read the player model alone.
namespace kqGuideHelper {

// Where a campaign level stands in the normal mode: 1 passed (an earlier force, or an earlier
// level of the current force), 2 the current level, 0 ahead or no normal-mode progress held.
int checkCurForceState(int forceId, int levelId);

}  // namespace kqGuideHelper
