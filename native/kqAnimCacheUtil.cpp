/*
 * Hands its calls on to the engine's animation factory and data cache; the one shared object is
 * made on first request and keeps no state.
 */
#include "native/kqAnimCacheUtil.hpp"

kqAnimCacheUtil* kqAnimCacheUtil::SharedAnimCache() {
    static kqAnimCacheUtil cache;
    return &cache;
}

engine::RefPtr<engine::SkeletonAnimation> kqAnimCacheUtil::CreateAnimation(const std::string& json,
                                                                           const std::string& atlas) {
    return engine::SkeletonAnimation::create(json, atlas);
}

void kqAnimCacheUtil::FreeAnimCache() { engine::SkeletonDataCache::shared().removeAll(); }
