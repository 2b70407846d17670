#pragma once
// Stages of a role: the player's state at a point of the game, so that every feature can be
// reached at the level it opens. A stage is a small overlay of the base fixture
// (server/fixtures/player.json, today's level-12 role): server/fixtures/stages/NAME.json, laid
// over the base as a JSON merge patch (members replace the base's, objects merge, null takes
// a member away, lists are replaced whole). "early" is the base itself.
//
// Every hero template, item and campaign level a stage names must be a row of the shipped
// tables (config/hero.csv, config/item.csv, config/force/force_set.csv): a stage that names
// something else is refused before it is served.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

// A stage that cannot be served: unknown, unreadable, or naming what the tables lack. Its
// text says which and where, in one line.
struct StageRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDefaultStage = "early";

// The stages shipped, by name, sorted.
std::vector<std::string> stageNames();
// The highest role level of config/roleLevel.csv.
int maxRoleLevel();

// The base fixture with the stage laid over it and, when given, the role at `roleLevel` (its
// heroes at most that level, its experience at the start of the level). Throws StageRefusal.
Json stagedFixture(Json base, const std::string& stage, std::optional<int> roleLevel = std::nullopt);

// The campaign's records as the enter-game answer and the daily refresh carry them
// (GameLevelInfo.ForceRecordList: per force ForceId and a record per mode with ForceLevelList
// and StarAwardList), from the fixture's campaign progress and star awards taken.
Json gameLevelInfo(const Json& fixture);

}  // namespace kqserver
