#pragma once
// The shared skeletal-animation cache: nodes made from the same pair of files share one
// parsed copy of them until the cache is emptied (the state machine's purge does that).
#include <string>

#include "engine/Skeleton.hpp"

class kqAnimCacheUtil {
public:
    static kqAnimCacheUtil* SharedAnimCache();
    // A new animation node over the shared data of the two files, or null (with a log line)
    // when they cannot be read.
    engine::RefPtr<engine::SkeletonAnimation> CreateAnimation(const std::string& json, const std::string& atlas);
    // Drops the shared data; nodes alive keep their own hold of it.
    void FreeAnimCache();

    // The native version this layer reports under "kq_app_version": from 13 on, a node
    // made here needs no extra hold by the caller.
    static constexpr int kNativeVersion = 13;
};
