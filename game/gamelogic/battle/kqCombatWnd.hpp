#pragma once
// The battle screen (the main scene's wndCombat): the battle's stage (layerScene) under the
// battle's controls. Made at the first battle and kept; each battle refreshes it.
//
// While it is shown its own per-frame callback ticks the battle once a frame. refresh builds
// the stage for the battle just started: the battle's scene, the bubble layer, the left and
// then the right side's heroes, the automatic-battle choice, and the controls hidden until the
// opening talk is over (showUI, called by the talk window), which the first time in a battle
// also starts round 1 a little later.
//
// Speed: the button cycles 1, 1.3, 1.6 (from role level 6); a hidden screen puts the battle
// back to speed 1, and showing it again restores the screen's last speed.
#include <array>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqCombatWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/combat.ccbi";
    // Round 1 starts this long after the opening talk.
    static constexpr double kRoundStartDelay = 0.7;
    static constexpr int kSpeedOpenLevel = 6;
    static constexpr std::array<double, 3> kSpeeds{1, 1.3, 1.6};
    // The configuration key of the automatic-battle choice ends so, after the account and the
    // server id.
    static constexpr const char* kAutoCombatKeySuffix = "_autocombat";
    // The normal-mode level whose first star lets a named role fight automatically.
    static constexpr int kAutoCombatLevel = 10015;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqCombatWnd> create();
    const char* kindName() const override { return "kqCombatWnd"; }

    // Builds the stage and the controls for the battle just started.
    void refresh();
    // The battle's tick, once a frame while shown.
    void onFrameUpdate(double dt) override;
    // The controls on; the first time in a battle, round 1 starts kRoundStartDelay later.
    void showUI();
    // The controls off (the round, automatic-battle and speed layers).
    void hideUI();
    // The speed button: below level kSpeedOpenLevel a bubble (500136) and nothing else; else
    // the next speed of kSpeeds.
    void onSpeed();
    // The automatic-battle button: toggles and keeps the choice (not offered against another
    // player, nor before the role may fight automatically).
    void onAuto();

    double speed() const { return m_speed; }
    bool roundStarted() const { return m_roundStarted; }
    // Automatic battle may be chosen in this battle.
    static bool autoCombatOffered();
    // The account's key of the automatic-battle choice.
    static std::string autoCombatKey();

    engine::RefPtr<kqCombatScene> layerScene;
    engine::Node* layerUI = nullptr;
    engine::Node* layerRound = nullptr;
    engine::Node* layerUIAutoFight = nullptr;
    engine::ControlButton* btnAuto = nullptr;
    engine::Node* layerSpeed = nullptr;
    engine::ControlButton* btnSpeed = nullptr;
    // The preloader's picture (a hidden sprite of the layout).
    engine::Sprite* spritePreload = nullptr;

private:
    bool init();
    void showSpeed();
    void showAuto();

    double m_speed = 1;
    bool m_roundStarted = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
