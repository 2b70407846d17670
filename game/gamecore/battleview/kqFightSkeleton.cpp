/*
 * Makes the skeletons of a drawn fight and keeps one reference to each in a shared list; when no
 * screen draws the fight, makeFightSkeleton loads nothing and answers from the rules' own
 * knowledge instead.
 */
#include "game/gamecore/battleview/kqFightSkeleton.hpp"

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqSkeletonAnimation.hpp"

std::vector<engine::RefPtr<engine::SkeletonAnimation>> g_FightAnimTable;

engine::RefPtr<engine::SkeletonAnimation> createFightSkeletonAnimation(const std::string& jsonFile,
                                                                       const std::string& atlasFile) {
    auto animation = createSkeletonAnimation(jsonFile, atlasFile);
    // A failed load is returned as null and never listed, so the list holds no null entry.
    if (animation) g_FightAnimTable.push_back(animation);
    return animation;
}

kqFightSkeleton makeFightSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
    kqFightSkeleton out;
    if (fightIsDrawn()) {
        out.skeleton = createFightSkeletonAnimation(jsonFile, atlasFile);
        out.known = out.skeleton != nullptr;
        return out;
    }
    // `skeleton` stays null on this path, which sends plays() to the timing table.
    out.known = fightSkeletonKnown(jsonFile, atlasFile);
    return out;
}

bool kqFightSkeleton::plays(const std::string& file, const std::string& sequence) const {
    if (skeleton) return skeleton->hasAnimation(sequence);
    return fightSkeletonPlays(known, file, sequence);
}

bool loadFightSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
    return createFightSkeletonAnimation(jsonFile, atlasFile) != nullptr;
}

void clearFightSkeletonAnimation() { g_FightAnimTable.clear(); }
