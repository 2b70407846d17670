#pragma once
// The hero attribute functions over a hero record: the attribute table the detail window
// shows and compares, the refinement extras, the attributes compared for the float texts and
// the names of the attributes with their kind (1: level, power, experience, stars, quality and
// the three main values with their growths; 2: every other attribute).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kqHeroHelper {

using AttributeTable = std::map<std::string, double>;

// The name text and its kind; "" and kind 2 for a key outside the table.
std::pair<std::string, int> getHeroAttributeName(const std::string& key);
// The hero's values by key: the main values without their refinement extras, whole numbers
// where the screen shows whole numbers, rates and growths unchanged.
AttributeTable getHeroAttributeTable(const nlohmann::ordered_json& hero);
// The refinement extras under the main values' keys (Force, Intelligence, Tili), rounded.
AttributeTable getHeroAttributeExTable(const nlohmann::ordered_json& hero);
// The 24 keys compared for the float texts, in their order.
const std::vector<std::string>& getHeroAttributeList();

}  // namespace kqHeroHelper
