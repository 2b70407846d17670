/*
 * Plays sequences on the one skeleton a window view holds, and puts that skeleton in and out of
 * the node. buildSkeleton does not detach an earlier skeleton, so dropSkeleton has to come first,
 * as it does through free in both derived views.
 */
#include "game/gamecore/kqUIAnimationView.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqSkeletonAnimation.hpp"

namespace {
constexpr const char* kFallbackSequence = "idle";
}

void kqUIAnimationView::setAnimation(const std::string& name, bool loop) {
    if (!skeleton) return;
    skeleton->clearTracks();
    if (skeleton->hasAnimation(name)) skeleton->setAnimation(0, name, loop);
}

void kqUIAnimationView::playAnimationOnce(const std::string& name, const std::string& nextName, double mix) {
    if (!skeleton) return;
    skeleton->clearTracks();
    skeleton->setMix(name, nextName, static_cast<float>(mix));
    skeleton->setMix(nextName, name, static_cast<float>(mix));
    if (skeleton->hasAnimation(name)) {
        skeleton->setAnimation(0, name, false);
    } else {
        if (skeleton->hasAnimation(kFallbackSequence)) skeleton->setAnimation(0, kFallbackSequence, false);
        echo("setAnimation failed: " + name);
    }
    // Queued behind the first sequence, not started at once: with name missing and nextName
    // present, "idle" plays once and nextName then loops.
    if (skeleton->hasAnimation(nextName)) {
        skeleton->addAnimation(0, nextName, true);
    } else {
        if (skeleton->hasAnimation(kFallbackSequence)) skeleton->addAnimation(0, kFallbackSequence, true);
        echo("addAnimation failed: " + nextName);
    }
}

void kqUIAnimationView::dropSkeleton() {
    if (!skeleton) return;
    // Detached while the reference is still held; after the reset there would be no pointer left
    // to detach through.
    skeleton->removeFromParentAndCleanup(true);
    skeleton.reset();
}

void kqUIAnimationView::buildSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
    skeleton = createSkeletonAnimation(jsonFile, atlasFile);
    if (skeleton) addChild(skeleton.get());
}
