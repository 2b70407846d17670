#pragma once
// The formation badge: the picture and the name of a lineup's formation, popping in over the
// battle screen when a fight starts (both sides' badges) and wherever a formation is announced.
#include <string>

#include "engine/Geometry.hpp"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kqFormationHelper {

// The badge picture and the name picture of a formation.
std::string formationImagePath(int formationId);
std::string formationNameImagePath(int formationId);

// Length of the whole pop, from the first frame to the badge hiding itself.
inline constexpr float kBadgePopSeconds = 0.125f + 3 * 0.1f + 1.0f + 0.08f;

// With no formation (id 0) or a formation not learnt (level below 1) the badge hides and the
// answer is false. Otherwise both pictures take the formation's and the badge pops: from
// scale 3 to 1 while fading in (0.125 s), 1.05, 0.95, 1 (0.1 s each), a hold of 1 s, then a
// fade-out while growing to scale 2 (0.08 s), and it hides; the answer is true.
bool formationAnimShow(engine::Sprite* image, engine::Sprite* nameImage, int formationId, int level);

}  // namespace kqFormationHelper

// The guide's pointing finger over a lineup cell: the node wiggles about `pos` for good, to
// pos + (-8, 8) in 0.4 s, a pause of 0.1 s, to pos + (8, -8) in 0.4 s, and again.
void createFingerMoveAction(engine::Node* node, engine::Vec2 pos);
