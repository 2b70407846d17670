#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"

#include <cmath>
#include <string>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/kqAudioSystem.hpp"

namespace {
constexpr const char* kFireMarkFile = "effect/spine/xiandengsishi_skill1/001/xiandengsishi_skill1_1";
}  // namespace

kqXiandengsishiKit::kqXiandengsishiKit() = default;
kqXiandengsishiKit::~kqXiandengsishiKit() = default;

engine::Node* kqXiandengsishiKit::fireMark() const { return m_fireMark.get(); }

void kqXiandengsishiKit::showFireMark(kqFighter& hero) {
    if (m_fireMark) {
        m_fireMark->setVisible(true);
        return;
    }
    // Only a picture: a battle no screen watches makes none.
    if (!fightIsDrawn()) return;
    auto fx = createFightSkeletonAnimation(std::string(kFireMarkFile) + ".json", std::string(kFireMarkFile) + ".atlas");
    if (!fx) return;
    // Turned to the hero's facing: mirrored when the hero faces the other way.
    fx->setFlipX(static_cast<int>(std::lround(hero.getRotationY())) % 360 == 180);
    fx->setAnimation(0, "animation", true);
    if (engine::Node* figure = hero.figure()) figure->addChild(fx.get());
    m_fireMark = fx;
    if (g_Audio) g_Audio->playSound("sound/skill_fire_hit.mp3");
}

void kqXiandengsishiKit::hideFireMark() {
    if (m_fireMark) m_fireMark->setVisible(false);
}
