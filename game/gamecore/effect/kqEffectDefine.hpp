#pragma once
// The effect constants and the bone lookup that every effect kind uses to place itself.
#include <string>

#include "game/gamecore/battle/kqVec2.hpp"

class kqHero;

// The run effect bound to a hero while it runs onto the field.
inline constexpr int EFFECT_ACTION_RUN = 4001;
// Straight missile flights, in design pixels per second.
inline constexpr double MISSILE_SPEED = 1200;

// How a missile flies: straight, or curved (a Bezier curve for layout-file missiles, a
// ballistic throw for skeletal ones).
namespace EPathType {
inline constexpr int Line = 1, Bezier = 2;
}

// The position of a bone of a hero's skeleton in the skeleton's own unscaled, unmirrored space,
// as the timing table has it (never the loaded art's: a missile's flight time follows it);
// X negated for the left side (whose figures are drawn mirrored) when the side is given.
// Without a skeleton, or without the bone in the table: (0, 60) with a warning line. The hit
// bone gets 10 more in Y, the fallback too.
kqVec2 findBonePosition(const kqHero* hero, const std::string& boneName, int forceType = 0);

// The hero's drawn scale: its node's times its animation's (bosses are drawn larger).
kqVec2 heroScale(const kqHero* hero);
