#pragma once
// The battle screen's skeletons: every skeleton a drawn fight makes (a fighter's body, a buff's
// visual, an effect's picture, a kit's mark) is kept in the battle's list until the battle's
// animations are released, so that a figure taken off the scene still has its skeleton. The
// rules never see one: they ask the model (kqCombatSystem.hpp) whether a skeleton plays and
// what it plays, and the model asks this file only while a screen watches.
#include <string>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"

// createSkeletonAnimation, and kept in g_FightAnimTable.
engine::RefPtr<engine::SkeletonAnimation> createFightSkeletonAnimation(const std::string& jsonFile,
                                                                       const std::string& atlasFile);
// A fight skeleton as the screen makes it. `known` says it plays, as the rules know it
// (fightSkeletonKnown); `skeleton` is the drawing, made only for a screen.
struct kqFightSkeleton {
    bool known = false;
    engine::RefPtr<engine::SkeletonAnimation> skeleton;
    // Whether it has that sequence: the skeleton's own, or the timing table's for `file`.
    bool plays(const std::string& file, const std::string& sequence) const;
};
kqFightSkeleton makeFightSkeleton(const std::string& jsonFile, const std::string& atlasFile);
// The battle's skeletal animations, oldest first.
extern std::vector<engine::RefPtr<engine::SkeletonAnimation>> g_FightAnimTable;
