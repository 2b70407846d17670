/*
 * Carries out the screen requests made through the UI presenter: it opens windows, refreshes them,
 * shows bubbles and talks, and reports what is showing. install() hands over one shared object
 * that holds no state of its own; requests go to the main scene, the guide or the bubbles through
 * their globals, which may be null at times. Requests for the main scene mostly pass through
 * onMainScene(), those for a battle screen already made through onCombatScreen(). Where a request
 * carries an onClose and the scene or guide it needs is absent, onClose runs at once, so that a
 * caller waiting for it can go on.
 */
#include "game/gamelogic/city/kqScreenPresenter.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// feature without a row. The return after it serves only a value outside the enumerators.
kqWndId rowOf(kqFeatureWnd wnd) {
    switch (wnd) {
        case kqFeatureWnd::Friend: return kqWnd::Friend;
        case kqFeatureWnd::Mail: return kqWnd::Mail;
        case kqFeatureWnd::Activeness: return kqWnd::Activeness;
        case kqFeatureWnd::Task: return kqWnd::Task;
        case kqFeatureWnd::DailyReward: return kqWnd::DailyReward;
        case kqFeatureWnd::ActSeven: return kqWnd::ActSeven;
        case kqFeatureWnd::ActivityComm: return kqWnd::ActivityComm;
        case kqFeatureWnd::VipLevelUp: return kqWnd::VipLevelUp;
        case kqFeatureWnd::World: return kqWnd::World;
        case kqFeatureWnd::LegionBattleSign: return kqWnd::LegionBattleSign;
        case kqFeatureWnd::LegionBoss: return kqWnd::LegionBoss;
        case kqFeatureWnd::LegionBattleFight: return kqWnd::LegionBattleFight;
        case kqFeatureWnd::Chat: return kqWnd::Chat;
        case kqFeatureWnd::GuidePlot: return kqWnd::GuidePlot;
    }
    return kqWnd::Friend;
}

// The window's own operation; a placeholder logs it.
void callFeature(kqBaseWnd* wnd, const std::string& method) {
    // dynamic_cast of null gives null, so callers may pass the result of a lookup or an opening
    // unchecked. A window of another class is passed over too.
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) stand->call(method);
}

}  // namespace

void kqScreenPresenter::install() {
    // Built at the first call and kept until the program ends, so the registered pointer stays
    // valid; a further call registers the same object.
    static kqScreenPresenter presenter;
    kqSetUiPresenter(&presenter);
}

void kqScreenPresenter::showCommonAwardShow(const kqAwardGetList& list, double extra) {
    onMainScene([&](kqMainScene& scene) { scene.showCommonAwardShow(list, extra); });
}

void kqScreenPresenter::showUpgradeAwardShow(const kqAwardGetList& list, double extra) {
    onMainScene([&](kqMainScene& scene) { scene.showUpgradeAwardShow(list, extra); });
}

void kqScreenPresenter::showEffectUIPlay(int effectId, std::optional<double> critValue) {
    onMainScene([&](kqMainScene& scene) { scene.showEffectUIPlay(effectId, critValue); });
}

void kqScreenPresenter::showFightPower() {
    onMainScene([](kqMainScene& scene) { kqWnd::showFightPower(scene); });
}

void kqScreenPresenter::refreshTechDetail(int scienceId) {
    onMainScene([&](kqMainScene& scene) {
        // Looks the window up and does not open it: the detail is refreshed only where a
        // technology window already exists.
        kqTechWnd_New* wnd = scene.getWnd<kqTechWnd_New>(kqWnd::Tech);
        if (!wnd) return;
        // Keeps the window alive while its detail part refreshes.
        engine::RefPtr<kqTechWnd_New> hold(wnd);
        if (wnd->techItemDetail) wnd->techItemDetail->refresh(scienceId);
    });
}

void kqScreenPresenter::rotateScene(double angle, bool animated, std::optional<double> duration) {
    onMainScene([&](kqMainScene& scene) {
        kqMainWnd* wnd = scene.mainWnd();
        if (!wnd || !wnd->mainScene) return;
        // Converted by hand so that a missing duration stays missing and does not turn into 0
        // seconds.
        std::optional<float> seconds;
        if (duration) seconds = static_cast<float>(*duration);
        wnd->mainScene->rotateScene(static_cast<float>(angle), animated, seconds);
    });
}

void kqScreenPresenter::popupEventComplete(const std::string& text) {
    onMainScene([&](kqMainScene& scene) { kqWnd::popupEventComplete(scene, text); });
}

// The windows below are placeholders until their features are built: they open as the real
// windows will, and take their records when they are.
void kqScreenPresenter::showHeroDeatilXilianResult(const nlohmann::ordered_json&) {
    onMainScene([&](kqMainScene& scene) { scene.openWnd(kqWnd::HeroXilianResult); });
}

void kqScreenPresenter::showUseItemResult(int kind, int templateId, double count, double delay) {
    onMainScene([&](kqMainScene& scene) { kqWnd::showUseItemResult(scene, kind, templateId, count, delay); });
}

void kqScreenPresenter::showGodEquip() {
    onMainScene([&](kqMainScene& scene) { scene.openWnd(kqWnd::GodEquip); });
}

void kqScreenPresenter::showGodequipUpgrade(const nlohmann::ordered_json&) {
    onMainScene([&](kqMainScene& scene) { scene.openWnd(kqWnd::GodEquipUpgrade); });
}

void kqScreenPresenter::showHeroNewShowWnd(const nlohmann::ordered_json&) {
    onMainScene([&](kqMainScene& scene) { scene.openWnd(kqWnd::HeroNewShow); });
}

kqMusicScreens kqScreenPresenter::musicScreens() {
    kqMusicScreens out;
    // The state is filled in before the scene is checked, so it is reported even when there is no
    // main scene; the window flags then keep their defaults.
    out.gameState = g_GameStateMachine ? g_GameStateMachine->getCurrStateId() : GameState_Invalid;
    if (!g_MainScene) return out;
    const kqMainScene& scene = *g_MainScene;
    // A window counts only when it is both visible and shown; one that is merely held, or made
    // invisible, does not.
    const auto showing = [](const kqBaseWnd* wnd) { return wnd && wnd->isVisible() && wnd->isShow(); };
    const auto held = [&](kqWndId id) { return showing(scene.getWnd<kqBaseWnd>(id)); };
    out.balanceWin = held(kqWnd::BalanceWin);
    out.balanceLose = held(kqWnd::BalanceLose);
    // The battle screen and the line-up screen can be held in the scene's own member or under
    // their table id, so both places are asked.
    out.combat = showing(scene.wndCombat.get()) || held(kqWnd::Combat);
    out.warForce = held(kqWnd::WarForce);
    out.embattle = showing(scene.wndEmbattle.get()) || held(kqWnd::Embattle);
    out.formation = held(kqWnd::Formation);
    return out;
}

void kqScreenPresenter::showChatpalyerTouchPopTip(engine::Vec2 touchPos, const nlohmann::ordered_json&) {
    onMainScene([&](kqMainScene& scene) {
        // The position is set after opening, and only when opening gave a window.
        if (kqBaseWnd* wnd = scene.openWnd(kqWnd::TipchattouchPop)) wnd->setPosition(touchPos);
    });
}

void kqScreenPresenter::bubbleInfo(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

void kqScreenPresenter::bubbleNoticeInfo(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleNoticeInfo(text);
}

void kqScreenPresenter::bubbleBroadcast(const nlohmann::ordered_json& record) {
    if (g_BubbleBroadcast) g_BubbleBroadcast->bubbleBroadcast(record);
}

void kqScreenPresenter::bubbleSystemNotice(std::function<std::optional<nlohmann::ordered_json>()> source) {
    if (!g_BubbleBroadcast) return;
    // The source is set before the notice is started, so the notice can already draw on the new
    // one.
    g_BubbleBroadcast->setSystemNoticeSource(std::move(source));
    g_BubbleBroadcast->bubbleSystemNotic();
}

void kqScreenPresenter::showCombat() {
    onMainScene([](kqMainScene& scene) { kqWnd::showCombat(scene); });
}

void kqScreenPresenter::hideEmbattle() {
    onMainScene([](kqMainScene& scene) {
        if (scene.wndEmbattle) scene.wndEmbattle->hide();
    });
}

// Without a guide the answer is true, the same as with a guide that is switched on.
bool kqScreenPresenter::isGuidePowerOn() { return !g_Guide || g_Guide->isPowerOn(); }

// With no guide there is no talk to close, so the callback runs here, before the function returns.
void kqScreenPresenter::showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose) {
    if (!g_Guide) {
        if (onClose) onClose();
        return;
    }
    g_Guide->showCombatTalk(texts, std::move(onClose));
}

// False means that no pointer was put up and onTap will not be called: the guide, the scene, the
// battle screen or its auto-fight button is absent.
bool kqScreenPresenter::showAutoCombatPointer(const std::string& text, std::function<void()> onTap) {
    if (!g_Guide || !g_MainScene) return false;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    engine::RefPtr<kqCombatWnd> screen(dynamic_cast<kqCombatWnd*>(scene->wndCombat.get()));
    if (!screen || !screen->layerUIAutoFight) return false;
    // Above the button, and to its left by how the screen fits the design.
    engine::Vec2 point = screen->layerUIAutoFight->getPosition();
    // Worked example: with the button at (900, 60) the point is (745, 170) on a 960 by 640 frame,
    // (840, 170) on a 4:3 screen and (815, 170) on others. With no layout object the shift is 85.
    point.y += 110;
    const bool frame960 = g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640;
    point.x -= frame960 ? 155 : (g_Layout && g_Layout->isWHRatio4_3() ? 60 : 85);
    // The callback holds a counted reference to the battle screen, so the screen lives at least as
    // long as the callback. A tap runs the caller's onTap first and then the screen's auto-fight
    // action.
    g_Guide->showCombatPointer(point, text, [screen, onTap = std::move(onTap)] {
        if (onTap) onTap();
        screen->onAuto();
    });
    return true;
}

void kqScreenPresenter::showBalance(const kqBattleOutcome& outcome) {
    onMainScene([&](kqMainScene& scene) { kqWnd::showBalance(scene, outcome); });
}

void kqScreenPresenter::startCombatTalk(int section) {
    onMainScene([&](kqMainScene& scene) { kqWnd::startCombatTalk(scene, section); });
}

void kqScreenPresenter::finishCombatTalk() {
    onMainScene([](kqMainScene& scene) { kqWnd::finishCombatTalk(scene); });
}

bool kqScreenPresenter::roundCombatTalk(int wave, int round) {
    // Stays false when no scene takes the request. The lambda writes to this local by reference,
    // so it has to run before onMainScene() returns.
    bool started = false;
    onMainScene([&](kqMainScene& scene) { started = kqWnd::roundCombatTalk(scene, wave, round); });
    return started;
}

namespace {
// The battle screen's parts act only on a screen already made.
template <class F>
auto onCombatScreen(F&& f) {
    // getWnd() only looks the screen up; a request that comes before the battle screen exists is
    // dropped.
    kqCombatWnd* screen = g_MainScene ? g_MainScene->getWnd<kqCombatWnd>(kqWnd::Combat) : nullptr;
    using R = decltype(f(*screen));
    // R() is an empty value of the callback's result type: false for a callback returning bool,
    // nothing for a void one. The decltype above does not evaluate the call, so a null screen is
    // not touched there.
    if (!screen) return R();
    // Keeps the screen alive while the callback works on it.
    engine::RefPtr<kqCombatWnd> hold(screen);
    return f(*screen);
}
}  // namespace

void kqScreenPresenter::gatherEnergyBallImmediate() {
    onCombatScreen([](kqCombatWnd& screen) { screen.gatherEnergyBallImmediate(); });
}

void kqScreenPresenter::spawnEnergyBall(int side, engine::Vec2 position, double energy) {
    onCombatScreen([&](kqCombatWnd& screen) { screen.spawnEnergyBall(side, position, energy); });
}

void kqScreenPresenter::playLegendEnergyGetFx() {
    onCombatScreen([](kqCombatWnd& screen) { screen.playLegendEnergyGetFx(); });
}

// Asks the class and not a window, so it needs neither a main scene nor a made battle screen.
bool kqScreenPresenter::isCombatTalkShown() { return kqCombatWnd::talkShown(); }

bool kqScreenPresenter::showFormationEffect() {
    // False also when there is no battle screen, so the caller sees that no effect was started.
    return onCombatScreen([](kqCombatWnd& screen) { return screen.showFormationEffect(); });
}

void kqScreenPresenter::refreshHeroUIList() {
    onCombatScreen([](kqCombatWnd& screen) { screen.refreshHeroUIList(); });
}

void kqScreenPresenter::showBossWarning() {
    onCombatScreen([](kqCombatWnd& screen) { screen.showBossWarning(); });
}

void kqScreenPresenter::refreshBoss() {
    onCombatScreen([](kqCombatWnd& screen) { screen.refreshBoss(); });
}

// The event reaches the new-function opener first and the guide second; either one may be absent
// without stopping the other.
void kqScreenPresenter::followGameEvent(const std::string& name) {
    // Each exists only while its state allows.
    if (g_NewFuncOpen) g_NewFuncOpen->performNewFunc(name);
    if (g_Guide) g_Guide->guideEventNotify(name);
}

void kqScreenPresenter::showHeroNewShowWnd(const nlohmann::ordered_json&, std::function<void()> onClose) {
    // Checked here because onClose must run even without a scene; the overload without a callback
    // has nothing to make up for.
    if (!g_MainScene) {
        if (onClose) onClose();
        return;
    }
    // The callback is handed on to be run at the window's closing. It is moved out of this
    // function's parameter, so it must not be used after this point.
    onMainScene(
        [&](kqMainScene& scene) { whenPlaceholderClosed(scene.openWnd(kqWnd::HeroNewShow), std::move(onClose)); });
}

// The activeness experience's level-up (kind 3): closing it acknowledges the level.
void kqScreenPresenter::showNewRoleLevel(std::function<void()> onClose) {
    if (!g_MainScene) {
        if (onClose) onClose();
        return;
    }
    // No answer record goes with this kind, hence the nullptr; the sweep's version passes its
    // answer in that place.
    onMainScene([&](kqMainScene& scene) { kqWnd::showNewRoleLevel(scene, 0, 3, nullptr, std::move(onClose)); });
}

// The sweep's level-up (kind 2): closing it opens the sweep result.
void kqScreenPresenter::showNewRoleLevelSweep(const nlohmann::ordered_json& sweepAnswer, std::function<void()> onClose) {
    if (!g_MainScene) {
        if (onClose) onClose();
        return;
    }
    // The sweep answer travels with the window.
    onMainScene([&](kqMainScene& scene) { kqWnd::showNewRoleLevel(scene, 0, 2, sweepAnswer, std::move(onClose)); });
}

void kqScreenPresenter::showPata() {
    onMainScene([](kqMainScene& scene) { kqWnd::showPata(scene); });
}

void kqScreenPresenter::showPataBalanceWin(const nlohmann::ordered_json&, bool sweep) {
    // Only the sweep flag is passed on; the result record is not used.
    onMainScene([sweep](kqMainScene& scene) { kqWnd::showPataBalanceWin(scene, sweep); });
}

void kqScreenPresenter::showArena() {
    onMainScene([](kqMainScene& scene) { kqWnd::openArenaWnd(scene); });
}

void kqScreenPresenter::showArenaFightRecord() {
    onMainScene([](kqMainScene& scene) { kqWnd::showArenaFightRecord(scene); });
}

void kqScreenPresenter::showHeroTrial() {
    onMainScene([](kqMainScene& scene) { kqWnd::showHeroTrialWnd(scene); });
}

void kqScreenPresenter::showYuanZheng() {
    onMainScene([](kqMainScene& scene) { kqWnd::showYuanZheng(scene); });
}

void kqScreenPresenter::showFeatureWnd(kqFeatureWnd wnd) {
    // Apart from the world map, a feature is opened by its row and then told to refresh, in that
    // order, since the call goes to the window that opening returned.
    onMainScene([&](kqMainScene& scene) {
        // The world map has its own opener (no modal layer, the map redrawn).
        if (wnd == kqFeatureWnd::World)
            kqWnd::showWorld(scene);
        else
            callFeature(scene.openWnd(rowOf(wnd)), "refresh");
    });
}

bool kqScreenPresenter::isFeatureWndShowing(kqFeatureWnd wnd) {
    // Looks the window up and does not open it, so asking has no effect on the screen; no scene or
    // no window both give false.
    const kqBaseWnd* held = g_MainScene ? g_MainScene->getWnd(rowOf(wnd)) : nullptr;
    return held && held->isShow();
}

void kqScreenPresenter::callFeatureWnd(kqFeatureWnd wnd, const std::string& method) {
    // The named operation goes to a window already held; when the lookup finds none, callFeature()
    // does nothing.
    onMainScene([&](kqMainScene& scene) { callFeature(scene.getWnd(rowOf(wnd)), method); });
}
