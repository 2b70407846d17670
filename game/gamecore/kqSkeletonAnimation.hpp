#pragma once
// Skeletal animations made through the shared animation cache, for the windows, the city's
// buildings and the battle screen alike: one parsed copy of a file pair serves every figure
// drawn from it until the memory purge empties the cache.
#include <string>

#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"

// A skeletal animation from a skeleton file and its atlas, or nothing (with a log line) when a
// file is missing, unreadable or outside the resource roots.
engine::RefPtr<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& jsonFile,
                                                                  const std::string& atlasFile);
