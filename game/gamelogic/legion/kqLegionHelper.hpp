#pragma once
// Look-ups of the legion's windows: the player's blessings (LegionBlessInfo of the game data,
// {BlessBuffList: [{AttrType, Level, LeftTm}]}) and the blessing's growth by the legion's level
// (the growthList of the blessing table).
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace kqLegionHelper {

// The blessing entry of that attribute, or nullptr without a blessing record or entry.
const nlohmann::ordered_json* getBlessInfo(int attrType);
// The growth in percent (growthPercent × 100) of the legion's present level; nothing while the
// player holds no blessing record or no row has that level.
std::optional<double> getBlessGrowth();
// The same for a given level, whatever the player holds.
std::optional<double> getOffLineBlessGrowth(int level);
// The legion's level (LegionLvl of the held legion record), 0 without one.
int legionLevel();
// Seconds from now to a server stamp (stamp + TIME_DELT − the server clock), at least 0.
double secondsUntil(double stamp);

}  // namespace kqLegionHelper
