#pragma once
// What the two skeleton views for windows share (kqUIAnimation shows a hero by template id,
// kqUIAnimation2 any skeleton file pair): a plain node holding at most one skeleton as its
// child, which windows position, scale, turn and tint through the node and through skeleton.
// Every play operation on a view without a skeleton does nothing.
#include <string>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"

class kqUIAnimationView : public engine::Node {
public:
    // The sequence from its start on track 0, other tracks cleared; no mix, no sound, no log.
    void setAnimation(const std::string& name, bool loop);
    // name once, then nextName looping, mixed both ways over mix seconds. A sequence refused
    // is replaced by "idle" (once, then looping) with the log line "setAnimation failed: " or
    // "addAnimation failed: " and the name.
    void playAnimationOnce(const std::string& name, const std::string& nextName, double mix);

    // Windows read it to tint the figure; nothing while the view is empty.
    engine::RefPtr<engine::SkeletonAnimation> skeleton;

protected:
    // Takes the skeleton off the view and drops it.
    void dropSkeleton();
    // Makes and adds the skeleton of the file pair; the view stays empty when it cannot be made.
    void buildSkeleton(const std::string& jsonFile, const std::string& atlasFile);
};
