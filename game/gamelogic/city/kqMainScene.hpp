#pragma once
// The scene of the Scene state: the city and every window of the game live on it. Its own
// per-frame update drives the state machine a second time each frame (a run that moves no
// time on).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/SceneExtend.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMainScene : public SceneExtend {
public:
    // Makes the scene, adds the letterbox bars, sets g_MainScene to it and schedules its own
    // per-frame update.
    static engine::RefPtr<kqMainScene> create();
    const char* kindName() const override { return "kqMainScene"; }

    // Adds the letterbox bars, sets g_MainScene, then by the player: without a name (a new
    // role) the tutorial goes on and the opening subtitles run before role creation; with a
    // name the tutorial pauses, the city is shown and the special-subject window opens on top.
    // Schedules the state machine's frame step on the scene's own timer.
    void init();
    // The frame update of the Scene state: every held window of the fixed update list gets
    // its frame update, shown or hidden; then the bubbles; then the full-screen check.
    void updateWnds(double dt);
    // The window's frame update, when the window exists.
    void updateWnd(kqBaseWnd* wnd, double dt);
    // The welcome-back pop-up (a main-layer window: darkens and hides nothing).
    void popupWelcomeback();
    // Frees every held window (the city first) and every child, stops its own update; both
    // window lists end empty.
    void free();

    // Shows the city (made on first use), frees the role-creation windows, reconnects the
    // WebSocket channel.
    void showMain();
    // Makes and keeps the city window without showing it.
    void createMain();
    // Frees the role-creation and plot-dialog windows, asks for the memory purge.
    void enterMainScene();
    // Frees the heavy windows before the campaign and its battles, asks for the memory purge.
    // Each freed window is made afresh, with its default state, when next opened.
    void enterFightState();
    // Asks for the memory purge (the battle result windows call it when they close).
    void exitFightState();

    // --- the window stack and the city's dark layer -------------------------------------
    // Every show, hide and uncovering of a window is reported here (kqBaseWnd does it). The
    // city is dark while a listed window is visible and asks for the dark layer
    // (useBackground); the head panel stays only if every such window keeps it, the money
    // bar likewise.
    //
    // Lists the window, then re-evaluates.
    void notifyWndShow(kqBaseWnd* wnd);
    // Unlists every entry of the window; then uncovers its prevWnd (which re-evaluates), or
    // re-evaluates directly.
    void notifyWndHide(kqBaseWnd* wnd);
    // Re-evaluates the dark layer and tells wndMain; nothing while wndMain does not exist.
    void notifyWndVisibleChange();
    // A freed window leaves no entry behind in either list; freeing is not hiding, so nothing
    // is re-evaluated.
    void forgetWnd(const kqBaseWnd* wnd);

    struct DarkLayer {
        bool dark = false;
        bool showHead = true;
        bool showRes = true;
    };
    // Over the listed windows that are visible and darken the city: dark when there is one;
    // the head panel (the money bar) only when every one of them keeps it. Order-free.
    DarkLayer needShowDarkLayer() const;
    // Hides the city's node (only its engine visibility) while a full-screen window exists,
    // is visible and is shown; shows it again otherwise. Runs every frame.
    void checkWndVisible();
    // The city exists and no listed, visible window other than a main-layer one covers it.
    bool isShowMain() const;
    // Hides every listed window that is not a main layer.
    void hideAll();
    // false: makes every listed window that is not a main layer invisible (engine visibility
    // only: it stays shown, listed and counted) and remembers them; true: makes the remembered
    // windows visible again and forgets them. Needs no scene.
    static void setWndListVisible(bool flag);
    // Hides every listed window that is not a main layer.
    void setWndListHide();
    // The windows setWndListVisible(false) made invisible.
    static std::vector<kqBaseWnd*> visibleWndList;

    // --- the window registry ---------------------------------------------------------------
    // Every window of the game opens through one named operation: the window of the
    // operation's field is made on first use and kept, made modal (dialogs), shown over this
    // scene and then called with its after-showing method. A window whose feature is not
    // built yet is a kqPlaceholderWnd of the operation's class.
    struct WndOperation {
        const char* op;
        const char* field;
        const char* className;
        // Called after showing; empty for none.
        const char* after;
    };
    static const std::vector<WndOperation>& wndOperations();
    static const WndOperation* findWndOperation(std::string_view op);
    // Runs the named operation; returns its window, or nullptr (and a log line) for an
    // unknown name.
    kqBaseWnd* openWnd(std::string_view op);
    // The window of a field ("wndHero"), or nullptr.
    kqBaseWnd* getWnd(std::string_view field) const;
    // Stores (or with nullptr empties) a field.
    void setWnd(std::string_view field, engine::RefPtr<kqBaseWnd> wnd);
    // Frees a field's window (kqUtil::freeWnd) and empties the field; nothing when empty.
    void freeField(std::string_view field);

    // The story subtitles of that id over the scene; onEnd runs once when the story ends (at
    // once for a story the table lacks).
    void showSubtitle(int subtitleId, std::function<void()> onEnd);
    void showRoleCreate() { openWnd("showRoleCreate"); }
    void showSpecialSubjectWnd() { openWnd("showSpecialSubjectWnd"); }
    void showHero() { openWnd("showHero"); }
    void showGuide() { openWnd("showGuide"); }
    // Opens the campaign chapter window, then frees the heavy windows.
    void showWarForce(int levelMode, int chapterId, std::optional<int> entryWay = std::nullopt);
    // The guide overlay exists and is shown.
    bool isShowGuide() const;
    // Hides the formation tip when it exists and is shown.
    void hideFormationTip();
    // Opens the chat window (the chat button of kqBaseWnd::addBtnChat calls it).
    virtual void showChat();

    // The shown windows, in the order shown. Entries do not own their windows: a window
    // leaves the list when it hides, is freed or dies.
    std::vector<kqBaseWnd*> watchWndList;
    // The city window; absent until the city is built.
    engine::RefPtr<kqMainWnd> wndMain;
    // Opens the no-legion window modally over the scene (made and kept on first use).
    virtual void showLegionNoJoinWnd();

    // --- what the player model shows -----------------------------------------------------
    // The VIP level-up window with the new level.
    virtual void showVipLevelUp(int level);
    // The common award window: at most five award cells in list order, the crit multiple
    // shown when extra is above 1; it rises, fades and hides itself.
    virtual void showCommonAwardShow(const kqAwardGetList& list, double extra);
    // The same with the upgrade award window (at most three cells) under the level-up line,
    // text 600394, which is the one description the player model's upgrade list is shown
    // with; `extra` is not shown by this window.
    virtual void showUpgradeAwardShow(const kqAwardGetList& list, double extra);
    // The success-effect overlay with one UI_EFFECT_ number (and an upgrade's crit multiple).
    virtual void showEffectUIPlay(int effectId, std::optional<double> critValue);

    // --- openers with arguments, by feature ------------------------------------------------
    // [openers: login]
    // [openers: tips]
    // The shared tip beside the finger (field wndCommomTip, no modal layer), filled for an award,
    // an owned hero, an owned piece of equipment, a skill at a learnt level (0: not learnt) or
    // a god-equipment skill; the caller then places it with refreshPos and hides it with
    // hideTips when the touch ends.
    void showAwardTypeCommonTip(int awardType, int awardId);
    void showHeroInfoCommonTip(const nlohmann::ordered_json* hero);
    void showEquipCommonTip(const nlohmann::ordered_json* equip);
    void showSkillCommonTip(std::optional<int> skillId, std::optional<int> level);
    void showgodEquipSkillCommonTip(const nlohmann::ordered_json* godEquip, std::optional<int> skillId);
    // [openers: awards]
    // The award list popup with the next online award (at most three cells).
    void showShowAward(const kqAwardGetList& list);
    // The award-box popup of a box kind (EGiftBoxAwardType) with its server award records and
    // the record of the task it belongs to (or null).
    void showCommonItemAward(int kind, const nlohmann::ordered_json& list, const nlohmann::ordered_json& info);
    // The use-item toast (kind: E_EATITEM_TYPE), appearing after `delay` seconds.
    void showUseItemResult(int kind, int itemId, double count, double delay);
    // The upgrade award toast under a description line.
    void showUpgradeAwardShow(const kqAwardGetList& list, const std::string& text);
    // The tower sweep-award window with its server award records.
    void showPataSweepAward(const nlohmann::ordered_json& list);
    // [openers: getway]
    // The where-to-obtain window of an item template (wndFragGetWay) or of a hero template
    // (wndNewHeroGetWay).
    void showItemGetWay(int templateId);
    void showHeroGetWay(int heroTemplateId);
    // The currency get-way window (wndMoneyGetWay) for EAwardType_Gold, _Diamond or _Food.
    void showMoneyGetWay(int awardType);
    // The rule texts: the common window for a RuleType_ value, the legion battle and the
    // legion boss windows.
    void showRuleWnd(int ruleType);
    void showRuleLegionWnd(int ruleType);
    void showRuleLegionBossWnd(int ruleType);
    // [openers: effects]
    // The fight-power toast (made and kept on first use, no modal layer), then its drop-in.
    void showFightPower();
    // The skill description tip, modal, filled for the skill at that level.
    void showSkillDescTips(int skillLevel, const struct kqSkillRecord& skillRecord, int heroLevel);
    // [openers: story]
    // The event-complete banner with its text, over everything (it shows itself).
    void popupEventComplete(const std::string& text);
    // The hero-tag tip with its rows, without a modal layer; callers then place it at the
    // finger with its refreshPos and call its hideTips when the touch ends.
    void showHeroTagTip(const std::vector<kqHeroTable::TagIconDesc>& list);
    // The award box preview of a world city node, modal.
    void showAwardboxView(int nodeId);

    // The battle screen window; absent until a battle was shown.
    engine::RefPtr<kqBaseWnd> wndCombat;
    // The shared embattle window, present once any embattle window was opened.
    engine::RefPtr<kqEmbattleWnd> wndEmbattle;

private:
    // Every other window field, by name; a missing name is an empty field.
    std::map<std::string, engine::RefPtr<kqBaseWnd>, std::less<>> wnds;
};

extern engine::RefPtr<kqMainScene> g_MainScene;
