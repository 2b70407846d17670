/*
 * Builds the looping fire skeleton on a hero's figure and wraps it in the view that shows or hides
 * it. A skeleton that cannot be made yields null, with no sound played.
 */
#include "game/gamecore/battleview/kqXiandengsishiFireMark.hpp"

#include <cmath>
#include <string>

#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/kqAudioSystem.hpp"

namespace {
constexpr const char* kFireMarkFile = "effect/spine/xiandengsishi_skill1/001/xiandengsishi_skill1_1";
}  // namespace

std::unique_ptr<kqFireMarkPicture> makeFireMarkPicture(kqFighter& hero) {
    auto fx = createFightSkeletonAnimation(std::string(kFireMarkFile) + ".json", std::string(kFireMarkFile) + ".atlas");
    if (!fx) return nullptr;
    // Turned to the hero's facing: mirrored when the hero faces the other way.
    fx->setFlipX(static_cast<int>(std::lround(hero.getRotationY())) % 360 == 180);
    fx->setAnimation(0, "animation", true);
    if (engine::Node* figure = figureOf(&hero)) figure->addChild(fx.get());
    // The view takes its own counted reference, so the node outlives the local fx and setVisible
    // still has a target even when the hero had no figure to hang it on.
    auto mark = std::make_unique<kqFireMarkView>(engine::RefPtr<engine::Node>(fx.get()));
    if (g_Audio) g_Audio->playSound("sound/skill_fire_hit.mp3");
    return mark;
}
