#pragma once
// The game states and what they share: their ids, their base class and the scene change.
namespace engine {
class Scene;
}

// State ids.
inline constexpr int GameState_Invalid = 0;  // no state; the pending id when no switch waits
inline constexpr int GameState_Logo = 1;
inline constexpr int GameState_Login = 2;
inline constexpr int GameState_Scene = 3;
inline constexpr int GameState_Max = 4;  // ids from here up are refused

// Every scene change after the first fades through white over this long.
inline constexpr float kSceneFadeSeconds = 0.6f;

class kqGameState {
public:
    virtual ~kqGameState() = default;
    virtual void onEnter() {}
    virtual void onExit() {}
    // `dt`: the seconds the game moves on by in this run; 0 for a second run in one frame.
    virtual void onUpdate(double dt) {}
};

// Shows a state's scene: at once when nothing runs yet, else through the fade.
void replaceSceneWithFade(engine::Scene* scene);
