#pragma once
// What the player model shows the player. The model never calls a window: when an answer
// it applies calls for a popup, a toast or a bubble, it calls this interface, which the
// screens put in place at start-up (kqSetUiPresenter). Until they do, and in a test of the
// model alone, every call shows nothing.
//
// The calls are made on the game thread while the model is being updated; a presenter
// may open windows at once.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"

#include "game/gamecore/kqAwardGetEntry.hpp"

struct kqBattleOutcome;

// The feature windows the model opens or asks about by name.
enum class kqFeatureWnd {
    Friend, Mail, Activeness, Task, DailyReward, ActSeven, ActivityComm, VipLevelUp,
    World, LegionBattleSign, LegionBoss,
    LegionBattleFight, Chat, GuidePlot
};

// What the music chooser reads of the screens each frame: the game state and which of the
// main scene's windows it follows are showing (held by the main scene, visible, and shown).
struct kqMusicScreens {
    int gameState = 0;  // a GameState_ id; GameState_Invalid before the state machine exists
    bool balanceWin = false;   // the campaign's win window
    bool balanceLose = false;  // the campaign's lose window
    bool combat = false;       // the battle screen
    bool warForce = false;     // the campaign map of a force
    bool embattle = false;     // the pre-battle lineup window
    bool formation = false;    // the lineup editor
};

class kqUiPresenter {
public:
    virtual ~kqUiPresenter() = default;

    // --- what the music follows -------------------------------------------------------------
    virtual kqMusicScreens musicScreens() { return {}; }

    // --- popups of the city --------------------------------------------------------------
    // The common award window for the gains of one answer, the crit multiple shown above 1.
    virtual void showCommonAwardShow(const kqAwardGetList& list, double extra) {}
    // The same gains under the level-up line.
    virtual void showUpgradeAwardShow(const kqAwardGetList& list, double extra) {}
    // The success-effect overlay with one UI_EFFECT_ number (and an upgrade's crit multiple).
    virtual void showEffectUIPlay(int effectId, std::optional<double> critValue) {}
    // The fight-power popup, counting up to the current fight value.
    virtual void showFightPower() {}
    // The event-complete tip with a text (a building finished rising).
    virtual void popupEventComplete(const std::string& text) {}
    // The refinement-result window of a hero record (its proposal in ExtraAttrData), modal.
    virtual void showHeroDeatilXilianResult(const nlohmann::ordered_json& heroData) {}
    // The use-item toast (kind: E_EATITEM_TYPE) of `count` items of a template, after `delay` s.
    virtual void showUseItemResult(int kind, int templateId, double count, double delay) {}
    // The god-equipment window.
    virtual void showGodEquip() {}
    // The grade-up window of a god equipment, modal.
    virtual void showGodequipUpgrade(const nlohmann::ordered_json& godEquipInfo) {}
    // The god-equipment level-up window, when it exists, takes the levelled record.
    virtual void godEquipLevelupAck(const nlohmann::ordered_json& godEquipInfo) {}
    // The new-hero reveal of [{TemplateId, Star}], modal.
    virtual void showHeroNewShowWnd(const nlohmann::ordered_json& heroList) {}
    // The science window, when it exists, redraws its detail panel for a science.
    virtual void refreshTechDetail(int scienceId) {}
    // The popup of another player's base info (the answer's record), moved to the screen
    // point where the player's name was touched.
    virtual void showChatpalyerTouchPopTip(engine::Vec2 touchPos, const nlohmann::ordered_json& baseInfo) {}

    // --- the city map ----------------------------------------------------------------------
    // Turns the city to an angle (degrees): at once, or over `duration` seconds (the city's
    // default when absent).
    virtual void rotateScene(double angle, bool animated, std::optional<double> duration) {}

    // --- bubbles and the ticker ----------------------------------------------------------
    // A floating line of text: gains, and notices such as an item used up.
    virtual void bubbleInfo(const std::string& text) {}
    virtual void bubbleNoticeInfo(const std::string& text) {}
    // A broadcast record on the ticker.
    virtual void bubbleBroadcast(const nlohmann::ordered_json& record) {}
    // Starts the ticker's system notices; it takes them one at a time from `source` (nothing
    // when none is left), now and at each later showing.
    virtual void bubbleSystemNotice(std::function<std::optional<nlohmann::ordered_json>()> source) {}

    // --- the battle -------------------------------------------------------------------------
    // The battle screen, made on first use, shown and refreshed for the battle just started.
    virtual void showCombat() {}
    // The pre-battle lineup window hides, when the main scene holds one (a test battle starts).
    virtual void hideEmbattle() {}
    // The win window for a won battle's outcome (the new-function and level-up windows
    // possibly first), else the lose window.
    virtual void showBalance(const kqBattleOutcome& outcome) {}
    // The battle talk window's opening talk of a wave, and its finishing talk.
    virtual void startCombatTalk(int section) {}
    virtual void finishCombatTalk() {}
    // True when a battle dialogue for that wave and round starts now (each round talks once).
    virtual bool roundCombatTalk(int wave, int round) { return false; }
    // The battle screen's parts the battle's states call: every energy ball on the field
    // gathered at once; both sides' formation badges (true when one shows); the hero
    // portraits refreshed; the boss warning flashed and the boss panel filled.
    virtual void gatherEnergyBallImmediate() {}
    virtual bool showFormationEffect() { return false; }
    virtual void refreshHeroUIList() {}
    virtual void showBossWarning() {}
    virtual void refreshBoss() {}
    // An energy ball of a side carrying that treasure energy, at a point of the battle stage;
    // gathered, its energy goes to the other side's treasure (kqCombatLegend::addEnergy).
    virtual void spawnEnergyBall(int side, engine::Vec2 position, double energy) {}
    // The viewer's treasure gains energy (the battle screen's gain effect).
    virtual void playLegendEnergyGetFx() {}
    // The battle talk window exists and is shown and visible.
    virtual bool isCombatTalkShown() { return false; }

    // --- the tutorial over a battle ---------------------------------------------------------
    // The tutorial is switched on (it is from the start; only an explicit switch-off ends it).
    virtual bool isGuidePowerOn() { return true; }
    // The tutorial's adviser says the texts in turn over the battle; onClose when the player has
    // closed the talk (at once where nothing is shown).
    virtual void showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose) {
        if (onClose) onClose();
    }
    // The tutorial points at the battle screen's automatic-battle button with the text; the
    // player's tap runs onTap, switches automatic battle on and hides the pointer. False where
    // no pointer can show.
    virtual bool showAutoCombatPointer(const std::string& text, std::function<void()> onTap) { return false; }

    // --- game events ---------------------------------------------------------------------
    // Every game event sent, after all its listeners have seen it: the new-function banners
    // and the tutorial start from events.
    virtual void followGameEvent(const std::string& name) {}

    // --- windows of the social and welfare features ---------------------------------------
    // The new-hero reveal of [{TemplateId, Star}], then onClose after its last hero. Where
    // nothing is shown, onClose runs at once.
    virtual void showHeroNewShowWnd(const nlohmann::ordered_json& heroList, std::function<void()> onClose) {
        showHeroNewShowWnd(heroList);
        if (onClose) onClose();
    }
    // The role level-up window with the role's new level; onClose when it closes (at once
    // where nothing is shown).
    virtual void showNewRoleLevel(std::function<void()> onClose) {
        if (onClose) onClose();
    }
    // --- the campaign and the tower ---------------------------------------------------------
    // Hides the campaign's level window when it exists.
    virtual void hideWarPathLevel() {}
    // The role level-up window in its sweep form, with the sweep answer (roleExpAdd added);
    // onClose when it closes (at once where nothing is shown).
    virtual void showNewRoleLevelSweep(const nlohmann::ordered_json& sweepAnswer, std::function<void()> onClose) {
        showNewRoleLevel(std::move(onClose));
    }
    // The sweep result window: the sweeps' rewards and the role experience they gave.
    virtual void showLevelSweep(int levelMode, int forceMapId, int forceLevelId, const nlohmann::ordered_json& rewardData,
                                double expGain) {}
    // The tower window; the tower's win window (sweep: its sweep form) with a result answer;
    // the tower's score ranking window.
    virtual void showPata() {}
    virtual void showPataBalanceWin(const nlohmann::ordered_json& answer, bool sweep) {}
    virtual void showPataScoreRank() {}
    // The arena window; the arena's fight record window over it.
    virtual void showArena() {}
    virtual void showArenaFightRecord() {}
    // The hero trial window (over the training ground); the trial sweep window with a sweep
    // answer and the role experience it gave.
    virtual void showHeroTrial() {}
    virtual void showTrialSweep(const nlohmann::ordered_json& answer, double expGain) {}
    // The expedition window; its ranking window; the expedition window, when it exists, back at
    // step 1.
    virtual void showYuanZheng() {}
    virtual void showYuanZhengRank() {}
    virtual void resetYuanZhengStep() {}

    // Opens (made on first use, kept) one of the feature windows and refreshes it.
    virtual void showFeatureWnd(kqFeatureWnd wnd) {}
    // Whether that window exists and shows.
    virtual bool isFeatureWndShowing(kqFeatureWnd wnd) { return false; }
    // Asks the window, when it exists, to run one of its own operations (a panel's refresh,
    // the VIP level-up window's vipGiftBuyAck).
    virtual void callFeatureWnd(kqFeatureWnd wnd, const std::string& method) {}
};

// The presenter in place, or one that shows nothing.
kqUiPresenter& kqUi();
// Puts a presenter in place (not owned: it must outlive its use); nullptr puts back the one
// that shows nothing.
void kqSetUiPresenter(kqUiPresenter* presenter);
