/*
 * Turns a table of relative moves into one sequence and loops it on the given layer.
 */
#include "game/gamecore/battleview/kqCameraShake.hpp"

#include <vector>

#include "engine/Action.hpp"
#include "engine/Node.hpp"

void shakeGround(engine::Node* layerScene) {
    if (!layerScene) return;
    constexpr float kStep = 0.05f, kAmplitude = 10;
    // The moves must add up to zero on both axes, or the layer drifts further with each cycle.
    const engine::Vec2 moves[] = {{kAmplitude, 0}, {-kAmplitude, 0}, {0, kAmplitude}, {0, -kAmplitude},
                                  {-kAmplitude, 0}, {kAmplitude, 0}, {0, -kAmplitude}, {0, kAmplitude}};
    std::vector<engine::ActionPtr> cycle;
    for (engine::Vec2 m : moves) cycle.push_back(engine::MoveBy::create(kStep, m));
    layerScene->runAction(engine::RepeatForever::create(engine::Sequence::create(cycle)).get());
}
