#pragma once
// A window's skeletal-animation view (createUIAnimation2): a node holding at most one skeleton,
// loaded from a pair of files, that plays a sequence on track 0. Without a readable skeleton
// it holds none and every call does nothing, so a window without the asset still works.
#include <string>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"

class kqUIAnimation2 : public engine::Node {
public:
    static engine::RefPtr<kqUIAnimation2> create();
    const char* kindName() const override { return "kqUIAnimation2"; }

    // Loads the skeleton of the pair as the child of this node, dropping the one held before;
    // nothing when the same pair is already held. A missing file leaves no skeleton (the
    // loader's log line says which).
    void refresh(const std::string& skeletonFile, const std::string& atlasFile);
    // Clears the tracks and plays the sequence on track 0.
    void setAnimation(const std::string& sequence, bool loop);
    // Plays `sequence` once, then `nextSequence` in a loop, cross-fading over mixSeconds.
    void playAnimationOnce(const std::string& sequence, const std::string& nextSequence, float mixSeconds);
    // Drops the skeleton.
    void free();

    // The skeleton, or nullptr; tint it with setColor.
    engine::RefPtr<engine::SkeletonAnimation> skeleton;

private:
    std::string m_skeletonFile;
    std::string m_atlasFile;
};

engine::RefPtr<kqUIAnimation2> createUIAnimation2();
