#pragma once
// A legion's emblem as every legion list draws it (the legion's own windows and the legion
// ranking): the legion base table's legionhead entry whose id is the legion's LegionIconId
// (0 or less, or none, is emblem 1), its picture "image/icon/legion/" + icon under the common
// mask.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Sprite;
}

namespace kqLegionEmblem {

inline constexpr const char* kFolder = "image/icon/legion/";

// The emblem's picture path for an id, "" when no entry has it.
std::string path(const nlohmann::ordered_json& legionIconId);
// Draws the emblem of the id; an id without an entry, or a missing sprite, leaves the picture
// as it was. Returns whether a picture was set.
bool set(engine::Sprite* sprite, const nlohmann::ordered_json& legionIconId);

}  // namespace kqLegionEmblem
