/*
 * Looks up where on a hero an effect belongs, from the timing table and not the loaded art, and
 * how large the hero is drawn.
 */
#include "game/gamecore/effect/kqEffectDefine.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"

kqVec2 findBonePosition(const kqHero* hero, const std::string& boneName, int forceType) {
    kqVec2 p{0, 60};
    bool found = false;
    // A figure that does not play (its skeleton did not load) has no bones, as before the table.
    const kqHeroAnimation* anim = hero ? fighterOf(hero)->animationPart() : nullptr;
    if (anim && anim->hasBody()) {
        if (auto bone = kqTimingTable::bonePosition(anim->skeletonFile(), boneName)) {
            p = *bone;
            // Mirrored before the hit bone's rise is added, which touches Y alone: a hit bone at
            // (12, 90) gives (-12, 100) on the left, and a missing one gives (0, 70) on either
            // side.
            if (forceType == ForceType::Left) p.x = -p.x;
            found = true;
        }
    }
    if (!found) {
        const std::string name = hero ? fighterOf(hero)->getHeroName() : std::string();
        echo("warning: can not find hero bone: " + name + "," + boneName);
    }
    if (boneName == ANIMATION_FXDUMMY_BEHIT) p.y += 10;
    return p;
}

kqVec2 heroScale(const kqHero* hero) {
    if (!hero) return {1, 1};
    const kqFighter* fighter = fighterOf(hero);
    const kqHeroAnimation* anim = fighter->animationPart();
    // A fighter without an animation part counts as scale 1, so its node's scale stands alone.
    const float animScale = anim ? anim->getScale() : 1.0f;
    return {fighter->getScaleX() * animScale, fighter->getScaleY() * animScale};
}
