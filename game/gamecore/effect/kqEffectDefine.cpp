#include "game/gamecore/effect/kqEffectDefine.hpp"

#include "engine/Skeleton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"

engine::Vec2 findBonePosition(const std::string& heroName, const engine::SkeletonAnimation* skeleton,
                              const std::string& boneName, int forceType) {
    engine::Vec2 p{0, 60};
    bool found = false;
    if (skeleton) {
        if (auto bone = skeleton->getBonePosition(boneName)) {
            p = *bone;
            // The node's pose is mirrored with its figure; the skeleton's own space is not.
            if (skeleton->isFlipX()) p.x = -p.x;
            if (forceType == ForceType::Left) p.x = -p.x;
            found = true;
        }
    }
    if (!found) echo("warning: can not find hero bone: " + heroName + "," + boneName);
    if (boneName == ANIMATION_FXDUMMY_BEHIT) p.y += 10;
    return p;
}

engine::SkeletonAnimation* heroSkeleton(const kqHero* hero) {
    return hero && hero->anim ? hero->anim->getSkeleton() : nullptr;
}

engine::Vec2 heroScale(const kqHero* hero) {
    if (!hero) return {1, 1};
    const float animScale = hero->anim ? hero->anim->getScale() : 1.0f;
    return {hero->getScaleX() * animScale, hero->getScaleY() * animScale};
}
