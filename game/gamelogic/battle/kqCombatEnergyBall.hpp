#pragma once
// An energy ball on the battle stage: the picture and the tap of one ball, over its rule
// (kqEnergyBallState, which gives the energy). It arrives, then loops; a tap (not while it is
// being gathered) gathers it; when it gives its energy it vanishes with the energy bubble, and
// kqEnergyBallState::kVanishSeconds later it has ended and the screen frees it.
//
// The screen advances it once a frame on the battle's fixed steps (updateBall), never while
// the battle is paused, so a ball gathers at the same step in a window as headless.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/battle/kqEnergyBallState.hpp"

namespace engine {
class ControlButton;
}

class kqCombatEnergyBall : public engine::Node {
public:
    static constexpr const char* kImage = "image/combat/battleui/energy_ball.png";

    // Null when the picture is missing (logged by the engine).
    static engine::RefPtr<kqCombatEnergyBall> create(int side, engine::Vec2 position, double energy);
    const char* kindName() const override { return "kqCombatEnergyBall"; }

    void updateBall(double dt);
    // The tap: the guide's ball hint goes when the first-battle panel exists, then the ball
    // gathers. Nothing while it is being gathered.
    void onTouch();
    void gather() { m_state.gather(); }
    // Gives the energy now and vanishes (the battle is over).
    void gatherImmediate();

    const kqEnergyBallState& state() const { return m_state; }
    bool isEnded() const { return m_state.isEnded(); }

    engine::ControlButton* btnBall() const { return m_btnBall; }

    // Through create.
    kqCombatEnergyBall(int side, double energy) : m_state(side, energy) {}

private:
    bool init(engine::Vec2 position);
    void playLoop();
    void playVanish();

    kqEnergyBallState m_state;
    engine::ControlButton* m_btnBall = nullptr;
};
