/*
 * Swaps and plays the one skeleton of the view, and remembers its file pair so that refreshing
 * with the same pair leaves a running animation alone.
 */
#include "game/gamelogic/ui/kqUIAnimation2.hpp"

engine::RefPtr<kqUIAnimation2> kqUIAnimation2::create() { return engine::make<kqUIAnimation2>(); }

engine::RefPtr<kqUIAnimation2> createUIAnimation2() { return kqUIAnimation2::create(); }

void kqUIAnimation2::refresh(const std::string& skeletonFile, const std::string& atlasFile) {
    if (skeleton && skeletonFile == m_skeletonFile && atlasFile == m_atlasFile) return;
    free();
    skeleton = engine::SkeletonAnimation::create(skeletonFile, atlasFile);
    if (!skeleton) return;
    m_skeletonFile = skeletonFile;
    m_atlasFile = atlasFile;
    addChild(skeleton.get());
}

void kqUIAnimation2::setAnimation(const std::string& sequence, bool loop) {
    if (!skeleton) return;
    skeleton->clearTracks();
    skeleton->setAnimation(0, sequence, loop);
}

void kqUIAnimation2::playAnimationOnce(const std::string& sequence, const std::string& nextSequence,
                                       float mixSeconds) {
    if (!skeleton) return;
    // The mix is set in both directions because track 0 is not cleared here: a later call that
    // starts `sequence` while `nextSequence` loops then blends too.
    skeleton->setMix(sequence, nextSequence, mixSeconds);
    skeleton->setMix(nextSequence, sequence, mixSeconds);
    skeleton->setAnimation(0, sequence, false);
    skeleton->addAnimation(0, nextSequence, true);
}

void kqUIAnimation2::free() {
    // Takes the child off this node before the reference goes, as the parent would otherwise keep
    // showing it.
    if (skeleton) skeleton->removeFromParentAndCleanup(true);
    skeleton.reset();
    m_skeletonFile.clear();
    m_atlasFile.clear();
}
