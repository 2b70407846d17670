#pragma once
// The game states and what they share: their ids, their base class and the scene change.
#include "game/gamebase/kqGameStateIds.hpp"

namespace engine {
class Scene;
}


// Every scene change after the first fades through black over this long: the old scene
// darkens and the new one comes out of the dark, with no frame of a light colour between.
inline constexpr float kSceneFadeSeconds = 0.6f;

class kqGameState {
public:
    virtual ~kqGameState() = default;
    virtual void onEnter() {}
    virtual void onExit() {}
    // `dt`: the seconds the game moves on by in this run; 0 for a second run in one frame.
    virtual void onUpdate(double dt) {}
    // The app came back to the foreground while this state is current.
    virtual void onForeground() {}
};

// Shows a state's scene: at once when nothing runs yet, else through the fade.
void replaceSceneWithFade(engine::Scene* scene);
