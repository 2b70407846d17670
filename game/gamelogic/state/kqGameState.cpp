#include "game/gamelogic/state/kqGameState.hpp"

#include "engine/Director.hpp"
#include "engine/Scene.hpp"

void replaceSceneWithFade(engine::Scene* scene) {
    // With no running scene the director shows the scene at once: there is nothing to fade from.
    engine::Director::getInstance()->replaceScene(scene, kSceneFadeSeconds, engine::Color3B::black());
}
