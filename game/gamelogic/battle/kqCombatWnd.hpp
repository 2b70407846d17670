#pragma once
// The battle screen (the main scene's wndCombat): the battle's stage (layerScene) under the
// battle's controls. Made at the first battle and kept; each battle refreshes it.
//
// While it is shown its own per-frame callback ticks the battle once a frame, then, in this
// order: the hero portraits, the energy balls (advanced, the ended ones freed), the treasure's
// energy bar and halo, the round, wave and boss displays, the automatic gathering of balls, and
// last the treasures' automatic casts (the viewer's, then the other side's). Everything after
// the tick stands still while the battle is paused, and moves on the battle's fixed steps, so
// the headless runner, which does the same after each of its ticks, fights the same battle.
//
// refresh builds the stage for the battle just started: the battle's scene, the bubble layer,
// the left and then the right side's heroes, the automatic-battle choice, the portraits and the
// treasure, and the controls hidden until the opening talk is over (showUI, called by the talk
// window), which the first time in a battle also slides the panels in and starts round 1 a
// little later.
//
// Speed: the button cycles 1, 1.3, 1.6 (from role level 6); a hidden screen puts the battle
// back to speed 1, and showing it again restores the screen's last speed.
#include <array>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/battle/kqHeroRef.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine
class kqCombatEnergyBall;
class kqCombatHeroUI;
class kqFormationBubble;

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
    static constexpr int kHeroUICount = 5;
    // The panels slide into place in this time when the controls first show.
    static constexpr double kPanelPopSeconds = 0.3;
    // The treasure's energy bar moves to a new value in this time; its cast effect lasts so.
    static constexpr double kLegendBarSeconds = 0.35, kLegendCastSeconds = 0.5;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqCombatWnd> create();
    const char* kindName() const override { return "kqCombatWnd"; }

    // Builds the stage and the controls for the battle just started. While the tutorial
    // guides, a battle of type 4, 9 or 11 shows no pause button; nor does a legion battle.
    void refresh();
    // The battle's tick and the screen's parts, once a frame while shown.
    void onFrameUpdate(double dt) override;
    // The controls on; the first time in a battle, the panels slide in (popPanelOver
    // kPanelPopSeconds later) and round 1 starts kRoundStartDelay later. A role without a name
    // gets no pause, automatic-battle or speed button.
    void showUI();
    // The controls off: the round, portrait, automatic-battle, speed, pause, treasure, record,
    // formation, wave and boss layers and the boss warning.
    void hideUI();
    void hidePause();
    // The speed button: below level kSpeedOpenLevel a bubble (500136) and nothing else; else
    // the next speed of kSpeeds.
    void onSpeed();
    // The automatic-battle button: toggles and keeps the choice (not offered against another
    // player, nor before the role may fight automatically).
    void onAuto();
    // The pause button: the pause window.
    void onPause();

    // --- energy balls ---------------------------------------------------------------------
    // An energy of 0 or less logs "warning: energy is zero" and places nothing; else the
    // guide hears of it and a ball of that side goes on the stage above everything else.
    void spawnEnergyBall(int side, engine::Vec2 position, double energy);
    void gatherEnergyBallImmediate();
    const std::vector<engine::RefPtr<kqCombatEnergyBall>>& energyBalls() const { return m_balls; }

    // --- the treasure ---------------------------------------------------------------------
    // The viewer's treasure may be cast by a tap now; the halo shows exactly then.
    bool legendIsCanTouch() const;
    // Without a treasure a bubble (500137); against another player the battle kind's name and
    // 500138; else, when it may be cast and casts, the cast effect.
    void onLegendTouch();
    // A new battle: the treasure's icon (hidden without one) and the bar at 0.
    void refreshLegend();
    // The bar follows the treasure's energy, moving over kLegendBarSeconds at each change.
    void updateLegendEnergy();
    // The energy-gain hook: nothing.
    void playLegendEnergyGetFx() {}

    // --- portraits, waves, boss, formations -------------------------------------------------
    // The portraits get the viewer's heroes of the wave, in cell order, centred in their panel.
    void refreshHeroUIList();
    const std::array<kqCombatHeroUI*, kHeroUICount>& heroUIs() const { return m_heroUIs; }
    // On a boss level the warning flashes.
    void showBossWarning();
    // The boss panel from the battle's boss (hidden without one).
    void refreshBoss();
    // Both sides' formation badges (the badge pop of kqFormationHelper) with their levels and
    // their bonus bubbles; true when at least one shows.
    bool showFormationEffect();

    double speed() const { return m_speed; }
    bool roundStarted() const { return m_roundStarted; }
    // False while the panels are on their way in; true once they are in place.
    bool popPanelOver() const { return m_popPanelOver; }
    // Automatic battle may be chosen in this battle.
    static bool autoCombatOffered();
    // The battle talk window exists and is shown and visible.
    static bool talkShown();
    // The account's key of the automatic-battle choice.
    static std::string autoCombatKey();

    const engine::RefPtr<kqCombatScene>& layerScene() const { return m_layerScene; }
    engine::Node* layerRound() const { return m_layerRound; }
    engine::Label* lbRound() const { return m_lbRound; }
    engine::Node* layerUIAutoFight() const { return m_layerUIAutoFight; }
    engine::ControlButton* btnAuto() const { return m_btnAuto; }
    engine::Node* layerSpeed() const { return m_layerSpeed; }
    // The speed layer under the name the tutorial points at it by.
    engine::Node* layerMuilt() const { return m_layerMuilt; }
    engine::ControlButton* btnSpeed() const { return m_btnSpeed; }
    engine::Node* layerPause() const { return m_layerPause; }
    engine::ControlButton* btnPause() const { return m_btnPause; }
    engine::ControlButton* btnLegend() const { return m_btnLegend; }
    engine::Sprite* spriteLegendIcon() const { return m_spriteLegendIcon; }
    engine::ProgressTimer* barLegendEnergy() const { return m_barLegendEnergy; }
    engine::Node* spriteLegendHalo() const { return m_spriteLegendHalo; }
    engine::Node* spriteLegendCast() const { return m_spriteLegendCast; }
    engine::Node* layerHeroUI() const { return m_layerHeroUI; }
    engine::Label* lbWave() const { return m_lbWave; }
    const std::array<engine::Node*, 2>& nodeFormation() const { return m_nodeFormation; }
    engine::Label* lbBossName() const { return m_lbBossName; }
    engine::ProgressTimer* barBossHp() const { return m_barBossHp; }
    engine::Node* spriteBossWarning() const { return m_spriteBossWarning; }

private:
    bool init();
    bool initLegend();
    void showSpeed();
    void showAuto();
    void updateBalls(double dt);
    void freeBalls();
    void updateRoundAndWave();
    void updateBoss();
    void popPanels();

    double m_speed = 1;
    bool m_roundStarted = false;
    bool m_popPanelOver = false;
    bool m_pauseHidden = false;
    double m_legendShown = 0;
    kqHeroRef m_boss;
    std::array<kqCombatHeroUI*, kHeroUICount> m_heroUIs{};
    std::array<kqFormationBubble*, 2> m_formationBubbles{};
    std::array<engine::Vec2, 2> m_panelHome{};
    std::vector<engine::RefPtr<kqCombatEnergyBall>> m_balls;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqCombatScene> m_layerScene;
    engine::Node* m_layerUI = nullptr;
    engine::Node* m_layerRound = nullptr;
    engine::Label* m_lbRound = nullptr;
    engine::Node* m_layerUIAutoFight = nullptr;
    engine::ControlButton* m_btnAuto = nullptr;
    engine::Node* m_layerSpeed = nullptr;
    // The speed layer, as the tutorial names it.
    engine::Node* m_layerMuilt = nullptr;
    engine::ControlButton* m_btnSpeed = nullptr;
    engine::Node* m_layerPause = nullptr;
    engine::ControlButton* m_btnPause = nullptr;
    engine::Node* m_layerLegend = nullptr;
    engine::ControlButton* m_btnLegend = nullptr;
    engine::Sprite* m_spriteLegendIcon = nullptr;
    engine::ProgressTimer* m_barLegendEnergy = nullptr;
    engine::Node* m_spriteLegendHalo = nullptr;
    engine::Node* m_spriteLegendCast = nullptr;
    engine::Node* m_layerHeroUI = nullptr;
    engine::Node* m_layerWave = nullptr;
    engine::Label* m_lbWave = nullptr;
    engine::Node* m_layerFormation = nullptr;
    std::array<engine::Node*, 2> m_nodeFormation{};
    engine::Node* m_layerBoss = nullptr;
    engine::Sprite* m_spriteBossHead = nullptr;
    engine::Label* m_lbBossName = nullptr;
    engine::Label* m_lbBossSkill = nullptr;
    engine::ProgressTimer* m_barBossHp = nullptr;
    engine::Node* m_spriteBossWarning = nullptr;
    engine::Node* m_layerRecord = nullptr;
    // The preloader's picture (a hidden sprite of the layout).
    engine::Sprite* m_spritePreload = nullptr;
};
