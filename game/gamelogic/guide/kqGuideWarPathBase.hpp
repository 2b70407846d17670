#pragma once
// The flow the campaign stage guides share: from the city (or the force map) through the
// chapter list, the force map, the stage dialog and the embattle window, with the formation
// editor when the lineup lacks heroes, into the battle of one stage of the first chapter in
// normal mode. Each stage guide is this flow with its own values (Values) and, where a stage
// does a step its own way, its own step operation.
//
// The guides keep no progress: where the player stands comes from the campaign (the current
// stage of the normal mode moves on only when a stage is won), so a guide whose stage is passed
// ends at once and one whose stage lies ahead waits.
//
// Steps, each opening its window under the overlay and pointing the finger at what comes next;
// a tap sets a step flag, the next update runs the step:
//   stepActive            the war-path item of the city's menu
//   showGuideWarPath      the chapter list, finger on the first chapter
//   showGuideWarforce     the force map of force 1, finger on the guided stage's arrow
//   showGuideLevelDialog  the stage dialog, finger on its attack button
//   showGuideBattle       the embattle window: its one-key button, its formation button (the
//                         lineup lacks heroes) or its fight button
//   showGuideFormation    the formation editor, whose close runs closeGuideFormation
//   closeGuideFormation   enough heroes in the battle cells: the finger on the fight button
//   showGuideStartBattle  presses the fight button; the battle-ready answer hides the overlay
#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqBaseFormation;
class kqGuideWnd;
class kqWndStack;

class kqGuideWarPathBase : public kqGuideBase {
public:
    // The bubble of a lineup with too few heroes, unless the stage names its own.
    static constexpr int kTooFewHeroesText = 500006;

    // What tells one stage guide from another.
    struct Values {
        int levelId = 0;       // force * 10000 + stage
        std::string section;   // the progress key suffix, never stored
        int openingTalk = 0;   // the adviser's text at the war-path item (0: he says nothing)
        // Also starts on the force map (at the stage dialog when it shows), and then says this.
        bool startsOnForceMap = false;
        std::optional<int> forceMapStartTalk;
        // The adviser's text at the stage's arrow.
        std::optional<int> forceMapTalk;
        // Ends at the force-map step when force 1 is not a visible force of normal mode.
        bool endsWhenForceHidden = false;
        // The force-map step that finds the player past force 1 stores the guide as done.
        bool storesPastForce = false;
        // The guide that must be over before this one starts (0: none).
        int preStepId = 0;
        // The embattle window's one-key button rather than the formation editor.
        bool oneKeyEmbattle = false;
        // The formation editor even when the lineup lacks no hero.
        bool editorAlways = false;
        // Heroes the battle cells need before the fight, and the bubble below that.
        int minHeroes = 2;
        int tooFewHeroesText = kTooFewHeroesText;
        std::optional<int> fightTalkAfterEditor;
        // Over when the battle ends rather than when it starts (with a battle-end point: at the
        // tap on it).
        bool overAtBattleEnd = false;
        // The player must own a hero to start.
        bool needsHero = false;
        // Where the finger points on the win or lose window when the battle ends while the
        // guide still runs (a later stage's guide); none: no finger then.
        std::optional<engine::Vec2> battleEndPoint;
    };

    bool isCanExec() override;
    void start() override;
    void stop() override;
    void update(double dt) override;
    void performEventNotify(const std::string& eventName) override;

    // --- the steps ------------------------------------------------------------------------
    virtual void stepActive();
    void showGuideWarPath();
    virtual void showGuideWarforce();
    void showGuideLevelDialog();
    void showGuideBattle();
    virtual void showGuideFormation();
    // The editor's close hook: false (with the stage's bubble) while the battle cells hold too few
    // heroes, which keeps the editor open; else the finger on the fight button and true.
    bool closeGuideFormation();
    void showGuideStartBattle();
    // The finger at the battle-end point on the result window, hidden for its first 1.5 s; its
    // tap runs closeGuideBattleFightEnd, hides the finger and, for a guide over at the battle's
    // end, ends the guide.
    void showGuideBattleFightEnd();
    // With a win or lose window held: hides them, ends the battle (once) and hides the battle
    // screen; without one, nothing.
    void closeGuideBattleFightEnd();

    // --- reading --------------------------------------------------------------------------
    int forceId() const { return m_forceId; }
    int curLevelId() const { return m_curLevelId; }
    const Values& values() const { return m_values; }
    // Heroes the battle cells need now: the stage's number, or every hero of a player who owns
    // fewer (one hero standing in the lineup is all such a player can field).
    int heroesNeeded() const;

    // Fixed points of the windows the flow points at (design space).
    static constexpr engine::Vec2 kFirstChapterPoint{185, 400};
    static constexpr float kFightEndTapWidth = 150, kFingerBackSeconds = 1.5f;
    static constexpr float kMenuTapWidth = 200, kChapterTapWidth = 150, kChapterTapHeight = 280,
                           kStageTapWidth = 70, kAttackTapWidth = 140, kFightTapWidth = 280, kButtonTap = 100;
protected:
    explicit kqGuideWarPathBase(Values values) : m_values(std::move(values)) {}
    void initMy() override;

    // The overlay opened afresh (hidden first, so that it resets and lies over the windows
    // opened just before); nullptr without a stack or a layout.
    static kqGuideWnd* reopenOverlay(kqWndStack& stack);
    static kqGuideWnd* overlay();
    // The campaign lineup: the one the embattle window edits and fights with while it prepares
    // a campaign level, else the campaign handler's; nullptr without either.
    static std::shared_ptr<kqBaseFormation> campaignLineup();
    // Hides the overlay when it shows.
    static void hideOverlay();
    // Closes the chapter list, opens the force map of force 1 in normal mode and hides the
    // map's arrows of the stage; the overlay hidden first.
    static void openForceMap(kqWndStack& stack, int stage);
    // The finger on the stage's arrow of the open force map; false when the map has none.
    bool pointAtStage(kqGuideWnd& overlay, int stage);
    // The finger on the embattle window's fight button, the start-fight sound on its tap.
    void pointAtFight(kqGuideWnd& overlay);
    void setForce(int forceId, int levelId) {
        m_forceId = forceId;
        m_curLevelId = levelId;
    }
    // The step flags a tap sets.
    bool m_bshowWarpath = false, m_bshowWarforce = false, m_bshowLeveldlg = false, m_bshowBattle = false,
         m_bshowFormation = false, m_bstartBattle = false;

private:
    // The overlay's background after the fight was pressed: a tap off the target, once no
    // battle-ready request waits for its answer (it was refused or timed out), ends the guide.
    void onTapAfterFight();
    bool forceMapShows() const;
    bool levelDialogShows() const;

    Values m_values;
    // The battle-ready answer came: the battle runs.
    bool m_battleStarted = false;
    bool m_battleFinished = false;
    // The last battle-ready request the fight button sent.
    std::optional<kqNetMsgHandler::RequestId> m_readyRequest;
    int m_forceId = 1;
    int m_curLevelId = 0;
};
