#include "game/gamelogic/city/kqMainScene.hpp"

#include <algorithm>
#include <array>

#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"
#include "native/kqGlobalUtil.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqWndFactory.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/kqWelcomebackWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqMainScene> g_MainScene;

std::vector<kqBaseWnd*> kqMainScene::visibleWndList;

namespace {

// The held windows that get their frame update from the scene, in this order.
constexpr std::array<const char*, 56> kFrameUpdateFields = {
    "wndMain",          "wndBuilding",         "wndHeroDetail",          "wndPub",
    "wndArena",         "wndWorld",            "wndAwardboxView",        "wndWorldTaskList",
    "wndShop",          "wndGuide",            "wndSubtitle",            "wndGuidePlot",
    "wndFightPower",    "wndHeroTrainNew",     "wndLegionHeroTrain",     "wndLegionParty",
    "wndItemCountSelect", "wndArenaRankUp",    "wndGuidePlotDialog",     "wndWarForce",
    "wndWarPath",       "wndYanwuchang",       "wndPata",                "wndActivity",
    "wndActivityComm",  "wndLegionLuckyCat",   "wndTech",                "wndWorldSelfCityInfo",
    "wndWorldPlayerCityInfo", "wndWorldPlayerInfo", "wndLegionNo",       "wndLegionClearCd",
    "wndTask",          "wndGemsSelect",       "wndSelHero",             "wndSelHeroTrain",
    "wndChat",          "wndRankList",         "wndMail",                "wndLegion",
    "wndLegionScene",   "wndDecomposeCountSelect", "wndDecomposeHeroCountSelect", "wndEquipDecomposeSelect",
    "wndEquipShow",     "wndGemsDecomposeSelect", "wndBagPreShow",       "wndHeroDecomposeHeroSelect",
    "wndWorldTaskHeroSelect", "wndActSeven",   "wndHero",                "wndPatajifenAward",
    "wndYuanZhengJiFen", "wndLegionBattleSign", "wndLegionBattleFight",  "wndLegionBless",
};

// The windows freed before the campaign and its battles, in this order.
constexpr std::array<const char*, 52> kHeavyFields = {
    "wndShopList",           "wndShop",                 "wndFriend",                  "wndHeroStarUp",
    "wndFriendJiaohu",       "wndFriendInfo",           "wndTech",                    "wndHeroTrainNew",
    "wndGodEquip",           "wndGodEquipDetail",       "wndFirstRecharge",           "wndGuidePlotDialog",
    "wndWorld",              "wndAwardboxView",         "wndWorldSelfCityInfo",       "wndWorldPlayerCityInfo",
    "wndWorldCitySetTeam",   "wndSelfriend",            "wndWorldPlayerCityFormation", "wndWorldNodeOccupResult",
    "wndWorldNodeResInfo",   "wndWorldPlayerInfo",      "wndWorldNEmpty",             "wndWorldTaskList",
    "wndWorldTaskDetail",    "wndWorldTaskHeroSelect",  "wndWorldYuanzhengTask",      "wndTechMenu",
    "wndGemsDecompose",      "wndEquipDecompose",       "wndHeroDecompose",           "wndHeroBack",
    "wndWorldResPop",        "wndGodequipLevelup",      "wndGodEquipStove",           "wndPata",
    "wndPatajifenAward",     "wndYuanZhengJiFen",       "wndPataBalanceWin",          "wndLegionBattleSign",
    "wndLegionBattleFight",  "wndLegionBattleSetteam",  "wndLegionBattleLog",         "wndLegionBattleMemberRank",
    "wndLegionBattleLastweekRank", "wndLegionBattleBalanceLose", "wndActivity",       "wndActivityComm",
    "wndActSeven",           "wndLegionBoss",           "wndLegionBossRank",          "wndLegionBless",
};

// The full-screen windows: while one is on screen the city is not drawn.
constexpr std::array<const char*, 44> kFullScreenFields = {
    "wndWorld",       "wndWarPath",     "wndWarForce",       "wndEmbattle",      "wndCombat",
    "wndBalanceWin",  "wndBalanceLose", "wndYanwuchang",     "wndPata",          "wndYuanZhengJiFen",
    "wndPataBalanceWin", "wndYuanZheng", "wndHeroTrial",     "wndHeroDecompose", "wndEquipDecompose",
    "wndHeroBack",    "wndPub",         "wndTech",           "wndHero",          "wndHeroDetail",
    "wndHeroAddExp",  "wndFormation",   "wndVipRecharge",    "wndRankList",      "wndHeroNewShow",
    "wndActivity",    "wndActivityComm", "wndActSeven",      "wndActiveness",    "wndTask",
    "wndDailyReward", "wndArena",       "wndHeroTrainNew",   "wndLegionHeroTrain", "wndBag",
    "wndEquipForge",  "wndEquipForgeBag", "wndGemsDecompose", "wndGodEquipDetail", "wndGodEquip",
    "wndPatajifenAward", "wndLegionBattleSign", "wndLegionBoss", "wndLegionScene",
};

// Dialogs are modal; these open without a modal layer, so touches beside them reach below.
bool opensWithoutModalLayer(std::string_view op) {
    static constexpr std::array<std::string_view, 16> kOps = {
        "showFormationTip",       "showHeroInfoCommonTip", "showAwardTypeCommonTip", "showEquipCommonTip",
        "showSkillCommonTip",     "showgodEquipSkillCommonTip", "showHeroTagTip",    "showFightPower",
        "showArenaRankUp",        "showWorld",             "showWorldNodeOccupyResult", "showUseItemResult",
        "showCommonAwardShow",    "showUpgradeAwardShow",  "popupWelcomeback",       "popupEventComplete",
    };
    return std::find(kOps.begin(), kOps.end(), op) != kOps.end();
}

// These windows take their arguments before they are shown, so their show already sees them.
bool callsBeforeShowing(std::string_view op) { return op == "showHeroDetail" || op == "showFriendJiaohuWnd"; }

// Hands the window its call: a placeholder logs it, a real window of this family is called by
// its own typed operation.
void callWnd(kqBaseWnd* wnd, const std::string& method) {
    if (method.empty()) return;
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) stand->call(method);
}

engine::RefPtr<kqBaseWnd> makeWnd(const std::string& className) {
    if (auto wnd = kqMakeRegisteredWnd(className)) return wnd;
    return kqPlaceholderWnd::create(className);
}

void purgeMemory() {
    if (g_GameStateMachine) g_GameStateMachine->freeUnusedMem();
}

}  // namespace

engine::RefPtr<kqMainScene> kqMainScene::create() {
    auto scene = engine::make<kqMainScene>();
    scene->setName("kqMainScene");
    scene->init();
    return scene;
}

void kqMainScene::init() {
    addUpDownBorder();
    g_MainScene = this;
    if (g_Self) {
        if (g_Self->Name.empty()) {
            // A new role: the story first, then the name; the city waits for role creation.
            if (g_Guide) g_Guide->powerOn = true;
            showSubtitle(2, [] {
                if (g_MainScene) g_MainScene->showRoleCreate();
            });
        } else {
            // No guide starts while the special-subject window is up; closing it resumes them.
            if (g_Guide) g_Guide->powerOn = false;
            showMain();
            showSpecialSubjectWnd();
        }
    }
    setUpdateCallback([](float dt) {
        // After the host's frame handler in the same frame: the machine hands the state 0 s.
        if (g_GameStateMachine) g_GameStateMachine->update(dt);
    });
    scheduleUpdate(0);
}

void kqMainScene::updateWnds(double dt) {
    engine::RefPtr<kqMainScene> hold(this);
    for (const char* field : kFrameUpdateFields) updateWnd(getWnd(field), dt);
    if (g_Bubble) g_Bubble->onFrameUpdate(dt);
    checkWndVisible();
    // Last: a lost channel login switches to the login state at once, which frees this scene.
    const std::string platform = kqGlobalUtil::Instance().getTargetPlatform();
    if (platform == TARGET_PLATFORM_ANDROID || platform == TARGET_PLATFORM_IOS) kqChannelUtil::checkSdkLoginStateChange();
}

void kqMainScene::updateWnd(kqBaseWnd* wnd, double dt) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    wnd->onFrameUpdate(dt);
}

void kqMainScene::popupWelcomeback() {
    echo("kqMainScene.popupWelcomeback");
    openWnd("popupWelcomeback");
}

void kqMainScene::free() {
    engine::RefPtr<kqMainScene> hold(this);
    unscheduleUpdate();
    watchWndList.clear();
    visibleWndList.clear();
    if (wndMain) {
        engine::RefPtr<kqBaseWnd> city = wndMain;
        wndMain.reset();
        kqUtil::freeWnd(city.get());
    }
    if (wndCombat) {
        engine::RefPtr<kqBaseWnd> wnd = wndCombat;
        wndCombat.reset();
        kqUtil::freeWnd(wnd.get());
    }
    if (wndEmbattle) {
        engine::RefPtr<kqBaseWnd> wnd = wndEmbattle;
        wndEmbattle.reset();
        kqUtil::freeWnd(wnd.get());
    }
    auto held = std::move(wnds);
    wnds.clear();
    for (auto& [field, wnd] : held)
        if (wnd) kqUtil::freeWnd(wnd.get());
    held.clear();
    watchWndList.clear();
    visibleWndList.clear();
    removeAllChildrenWithCleanup(true);
}

void kqMainScene::showMain() {
    if (!wndMain) wndMain = kqMainWnd::create();
    engine::RefPtr<kqMainWnd> city = wndMain;
    city->show(this);
    enterMainScene();
    if (g_NetMsgHandler) g_NetMsgHandler->wsConnect();
}

void kqMainScene::createMain() {
    if (!wndMain) wndMain = kqMainWnd::create();
}

void kqMainScene::enterMainScene() {
    freeField("wndRoleCreate");
    freeField("wndGuidePlotDialog");
    purgeMemory();
}

void kqMainScene::enterFightState() {
    for (const char* field : kHeavyFields) freeField(field);
    purgeMemory();
}

void kqMainScene::exitFightState() { purgeMemory(); }

// ---- The window stack and the city's dark layer -----------------------------------------------

void kqMainScene::notifyWndShow(kqBaseWnd* wnd) {
    if (!wnd) return;
    watchWndList.push_back(wnd);
    notifyWndVisibleChange();
}

void kqMainScene::notifyWndHide(kqBaseWnd* wnd) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    std::erase(watchWndList, wnd);
    if (wnd->prevWnd) {
        engine::RefPtr<kqBaseWnd> prev = wnd->prevWnd;
        prev->setVisibleWithBackGround(true);
    } else {
        notifyWndVisibleChange();
    }
}

kqMainScene::DarkLayer kqMainScene::needShowDarkLayer() const {
    DarkLayer result;
    for (const kqBaseWnd* wnd : watchWndList) {
        if (!wnd->visibleState || !wnd->layerBackGround) continue;
        result.dark = true;
        result.showHead = result.showHead && wnd->layerBackGroundShowHead;
        result.showRes = result.showRes && wnd->layerBackGroundShowRes;
    }
    return result;
}

void kqMainScene::notifyWndVisibleChange() {
    if (!wndMain) return;
    const DarkLayer layer = needShowDarkLayer();
    engine::RefPtr<kqMainWnd> city = wndMain;
    if (layer.dark)
        city->onDark(layer.showHead, layer.showRes);
    else
        city->onLight();
}

void kqMainScene::forgetWnd(const kqBaseWnd* wnd) {
    std::erase(watchWndList, wnd);
    std::erase(visibleWndList, wnd);
}

void kqMainScene::checkWndVisible() {
    if (!wndMain) return;
    bool covered = false;
    for (const char* field : kFullScreenFields) {
        const kqBaseWnd* wnd = getWnd(field);
        if (wnd && wnd->isVisible() && wnd->isShow) {
            covered = true;
            break;
        }
    }
    wndMain->setVisible(!covered);
}

bool kqMainScene::isShowMain() const {
    if (!wndMain) return false;
    return std::none_of(watchWndList.begin(), watchWndList.end(),
                        [](const kqBaseWnd* wnd) { return wnd->visibleState && !wnd->isMainLayer; });
}

void kqMainScene::hideAll() {
    engine::RefPtr<kqMainScene> hold(this);
    // Hiding one window can uncover or hide another, so walk a copy and skip what left.
    const std::vector<kqBaseWnd*> listed = watchWndList;
    for (kqBaseWnd* wnd : listed) {
        if (std::find(watchWndList.begin(), watchWndList.end(), wnd) == watchWndList.end()) continue;
        if (wnd->isMainLayer) continue;
        engine::RefPtr<kqBaseWnd> keep(wnd);
        keep->hide();
        std::erase(watchWndList, wnd);
    }
}

void kqMainScene::setWndListVisible(bool flag) {
    if (!flag) {
        visibleWndList.clear();
        if (!g_MainScene) return;
        for (kqBaseWnd* wnd : g_MainScene->watchWndList) {
            if (wnd->isMainLayer) continue;
            visibleWndList.push_back(wnd);
            wnd->setVisible(false);
        }
        return;
    }
    const std::vector<kqBaseWnd*> remembered = std::move(visibleWndList);
    visibleWndList.clear();
    for (kqBaseWnd* wnd : remembered) wnd->setVisible(true);
}

void kqMainScene::setWndListHide() {
    engine::RefPtr<kqMainScene> hold(this);
    const std::vector<kqBaseWnd*> listed = watchWndList;
    for (kqBaseWnd* wnd : listed) {
        if (std::find(watchWndList.begin(), watchWndList.end(), wnd) == watchWndList.end()) continue;
        if (wnd->isMainLayer) continue;
        engine::RefPtr<kqBaseWnd> keep(wnd);
        keep->hide();
    }
}

// ---- The window registry ----------------------------------------------------------------------

const std::vector<kqMainScene::WndOperation>& kqMainScene::wndOperations() {
    static const std::vector<WndOperation> table = {
    {"showSubtitle", "wndSubtitle", "kqSubtitleWnd", "start"},
    {"showItemGetWay", "wndFragGetWay", "kqGetWayWnd", "refreshEquipWay"},
    {"showHeroGetWay", "wndNewHeroGetWay", "kqGetWayNewHeroWnd", "refreshHeroWay"},
    {"showSpecialSubjectWnd", "wndSpecialSubject", "kqSpecialSubjectWnd", "refresh"},
    {"showShowAward", "wndShowAward", "kqShowAwardWnd", "refresh"},
    {"showCommonItemAward", "wndCommonAward", "kqItemAwardCommonWnd", "refresh"},
    {"showSkillDescTips", "wndSkillDescTips", "kqSkillDescTipsWnd", "refresh"},
    {"showRuleWnd", "wndRuleCommon", "kqRuleCommonWnd", "refreshRuleType"},
    {"showRuleLegionWnd", "wndRuleLegion", "kqRuleLegionWnd", "refreshRuleType"},
    {"showRuleLegionBossWnd", "wndRuleLegionBoss", "kqRuleLegionBossWnd", "refreshRuleType"},
    {"showMoneyGetWay", "wndMoneyGetWay", "kqMoneyGetWayWnd", "refresh"},
    {"popupWelcomeback", "wndWelcomeback", "kqWelcomebackWnd", "popup"},
    {"popupEventComplete", "wndTipEventComplete", "kqTipEventCompleteWnd", "popup"},
    {"showAwardboxView", "wndAwardboxView", "kqAwardboxViewWnd", "refresh"},
    {"showHeroInfoCommonTip", "wndCommomTip", "kqTipCommonWnd", "showHeroInfo"},
    {"showAwardTypeCommonTip", "wndCommomTip", "kqTipCommonWnd", "showTipsByAwardType"},
    {"showEquipCommonTip", "wndCommomTip", "kqTipCommonWnd", "showEquipTips"},
    {"showHeroTagTip", "wndHeroTagTip", "kqTipHeroTagWnd", "refresh"},
    {"showSkillCommonTip", "wndCommomTip", "kqTipCommonWnd", "showSkillTips"},
    {"showgodEquipSkillCommonTip", "wndCommomTip", "kqTipCommonWnd", "showgodEquipSkillTips"},
    {"showFightPower", "wndFightPower", "kqFightPowerUpWnd", "refresh"},
    {"showEffectUIPlay", "wndEffectUIPlay", "kqEffectUIPlayWnd", "playEffect"},
    {"showUseItemResult", "wndUsetItemResult", "kqUseItemResult", "refresh"},
    {"showCommonAwardShow", "wndCommonAwardShow", "kqCommonAwardShowWnd", "refresh"},
    {"showUpgradeAwardShow", "wndUpgradeAwardShow", "kqUpgradeAwardShowWnd", "refresh"},
    {"showWaitMoment", "wndWaitMoment", "kqWaitMomentWnd", ""},
    {"startCombatTalk", "wndCombatTalk", "kqCombatTalkWnd", "start"},
    {"roundCombatTalk", "wndCombatTalk", "kqCombatTalkWnd", "newRound"},
    {"finishCombatTalk", "wndCombatTalk", "kqCombatTalkWnd", "finish"},
    {"showBalanceWin", "wndBalanceWin", "kqBalanceWinWnd", "refreshResultData"},
    {"showBalanceLose", "wndBalanceLose", "kqBalanceLoseWnd", "refreshResultData"},
    {"showEmbattleLevel", "wndEmbattle", "kqEmbattleWnd", "refreshLevel"},
    {"showEmbattleArena", "wndEmbattle", "kqEmbattleWnd", "refreshArena"},
    {"showEmbattleFriend", "wndEmbattle", "kqEmbattleWnd", "refreshFriend"},
    {"showEmbattleLegiond", "wndEmbattle", "kqEmbattleWnd", "refreshLegiond"},
    {"showEmbattleYuanzheng", "wndEmbattle", "kqEmbattleWnd", "refreshYuanzheng"},
    {"showEmbattleOccupyRes", "wndEmbattle", "kqEmbattleWnd", "refreshOccupyResNode"},
    {"showEmbattleOccupyPlayer", "wndEmbattle", "kqEmbattleWnd", "refreshOccupyPlayerNode"},
    {"showEmbattleRandRob", "wndEmbattle", "kqEmbattleWnd", "refreshRandRobArea"},
    {"showEmbattleYuanzhengTask", "wndEmbattle", "kqEmbattleWnd", "refreshYuanzhengTaskNode"},
    {"showEmbattlePata", "wndEmbattle", "kqEmbattleWnd", "refreshPata"},
    {"showEmbattleHeroTrial", "wndEmbattle", "kqEmbattleWnd", "refreshHeroTrial"},
    {"showCombat", "wndCombat", "kqCombatWnd", "refresh"},
    {"showCombatPause", "wndCombatPause", "kqCombatPauseWnd", "refresh"},
    {"showDamageStat", "wndDamageStat", "kqDamageStatWnd", "refresh"},
    {"showEmbattleLegionBoss", "wndEmbattle", "kqEmbattleWnd", "refreshLegionBoss"},
    {"showFormationEdit", "wndFormation", "kqFormationWnd", "refresh"},
    {"showFormationTip", "wndFormationTip", "kqFormationTipWnd", "refresh"},
    {"showRoleCreate", "wndRoleCreate", "kqRoleCreateWnd", "refresh"},
    {"showLimitVipPopWnd", "wndLimitVipPop", "kqLimitVipPopWnd", "refresh"},
    {"showBuilding", "wndBuilding", "kqBuildingWnd", "refresh"},
    {"showTech_New", "wndTech", "kqTechWnd_New", ""},
    {"showTechMenuWnd", "wndTechMenu", "kqTechMenuWnd", "refresh"},
    {"showNewFuncOpen", "wndNewFuncOpen", "kqNewFuncOpenWnd", "refresh"},
    {"showNewRoleLevel", "wndNewRoleLevel", "kqNewRoleLevelWnd", "refresh"},
    {"showRoleDetail", "wndRoleDetail", "kqRoleWnd", "refresh"},
    {"showRoleHeadIcon", "wndRoleHeadIcon", "kqRoleHeadIconWnd", "refresh"},
    {"showSetting", "wndSetting", "kqSettingWnd", "refresh"},
    {"showNickname", "wndNickname", "kqNicknameWnd", ""},
    {"showTask", "wndTask", "kqTaskWnd", ""},
    {"showWarPath", "wndWarPath", "kqWarPathWnd", "refresh"},
    {"showWarForce", "wndWarForce", "kqWarForceWnd", "gotoForce"},
    {"showLevelDialog", "wndLevel", "kqLevelWnd", "refresh"},
    {"showLevelSweep", "wndLevelSweep", "kqLevelSweepWnd", "refresh"},
    {"showTrialSweep", "wndTrialSweep", "kqHeroTrialSweepWnd", "refresh"},
    {"showForceAward", "wndForceAward", "kqForceAwardWnd", "refresh"},
    {"showYuanZhengJiFen", "wndYuanZhengJiFen", "kqYuanZhengJiFenWnd", "refresh"},
    {"showYuanZhengRank", "wndYuanZhengRank", "kqYuanZhengRankWnd", "refresh"},
    {"showYuanZheng", "wndYuanZheng", "kqYuanZhengWnd", "refresh"},
    {"showYuanZhengEnemy", "wndYuanZhengEnemy", "kqYuanZhengEnemyWnd", "refresh"},
    {"showPataBalanceWin", "wndPataBalanceWin", "kqPataBalanceWinWnd", "refreshResultData"},
    {"showYanwuchang", "wndYanwuchang", "kqYanwuchangWnd", ""},
    {"showPata", "wndPata", "kqPataWnd", "refresh"},
    {"showPatajifenRank", "wndPatajifenRank", "kqPatajifenRankWnd", "refresh"},
    {"showPatajifenAward", "wndPatajifenAward", "kqPatajifenAwardWnd", "refresh"},
    {"showPataSweepAward", "wndPataSweepAward", "kqPataSweepAwardWnd", "refresh"},
    {"showHeroTrialDetailWnd", "wndHeroTrialDetail", "kqHeroTrialDetailWnd", "refresh"},
    {"showHeroTrialWnd", "wndHeroTrial", "kqHeroTrialWnd", ""},
    {"showHeroNewShowWnd", "wndHeroNewShow", "kqHeroNewShowWnd", "refreshList"},
    {"showHero", "wndHero", "kqHeroWnd", "refresh"},
    {"showHeroSelectWnd", "wndSelHero", "kqHeroSelectWnd", "refresh"},
    {"showHeroDetail", "wndHeroDetail", "kqHeroDetailWnd", "refresh"},
    {"showHeroAddExp", "wndHeroAddExp", "kqHeroDetailWnd_AddExp", "refresh"},
    {"showFragCompose", "wndFragCompose", "kqFragComposeWnd", "refresh"},
    {"showFragHeroCompose", "wndFragHeroCompose", "kqFragHeroComposeWnd", "refresh"},
    {"showHeroPreview", "wndHeroPreview", "kqHeroPreviewWnd", ""},
    {"showAttrExplainWnd", "wndAttrExplain", "kqAttrExplainWnd", ""},
    {"showHeroDeatilXilianResult", "wndHeroXilianResult", "kqHeroDetailWnd_XiliangResult", "refresh"},
    {"showHeroStarUp", "wndHeroStarUp", "kqHeroDetailWnd_HeroStarUp", "refresh"},
    {"showSkillCommonWnd", "wndCommomWnd", "kqWndCommonWnd", "showSkillTips"},
    {"showGodUpCommonWnd", "wndCommomWnd", "kqWndCommonWnd", "showGodupWnd"},
    {"showHeroTrainNewWnd", "wndHeroTrainNew", "kqHeroTrainNewWnd", "refresh"},
    {"showHeroTrainSelectWnd", "wndSelHeroTrain", "kqHeroTrainSelectWnd", "refresh"},
    {"showHeroDecompose", "wndHeroDecompose", "kqHeroDecomposeWnd", ""},
    {"showHeroDecomposeHeroSelect", "wndHeroDecomposeHeroSelect", "kqHeroDecomposeHeroSelectWnd", "setSelectdList"},
    {"showHeroBack", "wndHeroBack", "kqHeroBackWnd", "refresh"},
    {"showPub", "wndPub", "kqPubWnd", ""},
    {"showLegionHeroTrainWnd", "wndLegionHeroTrain", "kqLegionHeroTrainWnd", "refresh"},
    {"showEquipSelect", "wndEquipSelect", "kqEquipSelectWnd", "refresh"},
    {"showEquipWnd", "wndEquipShow", "kqEquipShowWnd", "refresh"},
    {"showEquipDecompose", "wndEquipDecompose", "kqEquipDecomposeWnd", ""},
    {"showGemsDecompose", "wndGemsDecompose", "kqGemsDecomposeWnd", ""},
    {"showEquipDecomposeSelect", "wndEquipDecomposeSelect", "kqEquipDecomposeSelectWnd", "setSelectdList"},
    {"showGemsDecomposeSelect", "wndGemsDecomposeSelect", "kqGemsDecomposeSelectWnd", "setSelectdList"},
    {"showGemsSelect", "wndGemsSelect", "kqGemsSelectWnd", ""},
    {"showBag", "wndBag", "kqBagWnd", ""},
    {"showBagPreShow", "wndBagPreShow", "kqBagPreShowWnd", "refresh"},
    {"showEquipForgeDetail", "wndEquipForge", "kqEquipForgeDetailWnd", "refresh"},
    {"showEquipForgeTipDetail", "wndEquipForgeTip", "kqEquipForge_Gem_Item_Tip", "refresh"},
    {"showEquipShowTip", "wndEquipShowTip", "kqEquipShowTip", "refresh"},
    {"showEquipForgeBag", "wndEquipForgeBag", "kqEquipForgeBagWnd", "refresh"},
    {"showEmbattleGodSelect", "wndGodSelect", "kqGodSelectWnd", "refresh"},
    {"showAutoIntensify", "wndAutoIntensify", "kqAutoIntensifyWnd", "refresh"},
    {"showGodEquip", "wndGodEquip", "kqGodEquipViewWnd", ""},
    {"showGodEquipNewGet", "wndGodEquipNewGet", "kqGodEquipNewWnd", "refreshGodEquip"},
    {"showGodEquipStove", "wndGodEquipStove", "kqGodEquipStoveWnd", "refresh"},
    {"showGodEquipDetail", "wndGodEquipDetail", "kqGodEquipDetailWnd", "refresh"},
    {"showGodEquipLevelup", "wndGodequipLevelup", "kqGodEquipLevelupWnd", "refresh"},
    {"showItemCountSelcetWnd", "wndItemCountSelect", "kqItemCountSelectWnd", "refresh"},
    {"showDecomposeCountSelcetWnd", "wndDecomposeCountSelect", "kqDecomposeCountSelectWnd", "refresh"},
    {"showDecomposeHeroCountSelcetWnd", "wndDecomposeHeroCountSelect", "kqDecomposeHeroCountSelectWnd", "refresh"},
    {"showGodequipUpgrade", "wndgodEquipUpgrade", "kqGodEquipUpgradeWnd", "refresh"},
    {"showDecomposeList", "wndDecomposeList", "kqDecomposeListWnd", "refresh"},
    {"showDecomposeAward", "wndDecomposeAward", "kqDecomposeAward", "refresh"},
    {"showChat", "wndChat", "kqChatWnd", ""},
    {"showFriendWnd", "wndFriend", "kqFriendWnd", "refresh"},
    {"showFriendJiaohuWnd", "wndFriendJiaohu", "kqFriendJiaohuWnd", "initPlayerId"},
    {"showFriendInfoWnd", "wndFriendInfo", "kqFriendInfoWnd", "refresh"},
    {"showMail", "wndMail", "kqMailWnd", ""},
    {"showMailContent", "wndMailContent", "kqMailContentWnd", "refresh"},
    {"showArena", "wndArena", "kqArenaWnd", "refresh"},
    {"showArenaFight", "wndArenaFight", "kqArenaFightWnd", "setPlayerInfo"},
    {"showRankSingleHeroTips", "wndRankSingleHeroTips", "kqRankSingleHeroDetail", "refresh"},
    {"showArenaPlayerTips", "wndArenaPlayerTips", "kqPlayerArenaTipsWnd", "refreshArenaInfo"},
    {"showFightPlayerTips", "wndFightPlayerTips", "kqPlayerFightTipsWnd", "refreshFightValueInfo"},
    {"showRankList", "wndRankList", "kqRankListWnd", "refresh"},
    {"showArenaFightRecord", "wndArenaFightRecord", "kqArenaFightRecordWnd", "refresh"},
    {"showArenaRuleWnd", "wndArenaRule", "kqArenaRuleWnd", "refresh"},
    {"showChatpalyerTouchPopTip", "wndTipchattouchPop", "kqTipChatPlayerTouchPopWnd", ""},
    {"showFriendpalyerTouchPopTip", "wndTipfriendtouchPop", "kqTipFriendTouchPopWnd", "refresh"},
    {"showArenaRankUp", "wndArenaRankUp", "kqArenaRankUpWnd", "refresh"},
    {"showArenaHistoryRankUp", "wndArenaRankUp_history", "kqArenaHistoryRankUpWnd", "refresh"},
    {"showLegionSignatureChangeWnd", "wndLegionSignatureChange", "kqLegionSignatureChangeWnd", "refresh"},
    {"showLegionLuckyCatWnd", "wndLegionLuckyCat", "kqLegionLuckyCatWnd", "refresh"},
    {"showLegionWelfareWnd", "wndLegionWelfare", "kqLegionWelfareWnd", "refresh"},
    {"showLegionPartyWnd", "wndLegionParty", "kqLegion_Party", "refresh"},
    {"showLegionSceneWnd", "wndLegionScene", "kqLegionSceneWnd", "refresh"},
    {"showLegionWnd", "wndLegion", "kqLegionWnd", "refresh"},
    {"showLegionNoJoinWnd", "wndLegionNo", "kqLegionNoWnd", "refresh"},
    {"showLegionContributeWnd", "wndLegionContribute", "kqLegionContributeWnd", "refresh"},
    {"showLegionLimitedWnd", "wndLegionLimited", "kqLegionLimitedWnd", "refresh"},
    {"showLegionClearCdWnd", "wndLegionClearCd", "kqLegionClearCdWnd", "refresh"},
    {"showLegionMemberInfoWnd", "wndLegionMemberInfo", "kqLegionMemberInfoWnd", "refresh"},
    {"showLegionMemberManageWnd", "wndLegionMemberManage", "kqLegionMemberManage", "refresh"},
    {"showLegionHeadIconWnd", "wndLegionHeadIcon", "kqLegionHeadIconWnd", "refresh"},
    {"showLegionBattleSignWnd", "wndLegionBattleSign", "kqLegionBattle_Sign", "refresh"},
    {"showLegionBattleFightWnd", "wndLegionBattleFight", "kqLegionBattle_Fight", "refresh"},
    {"showLegionBattleSetteamWnd", "wndLegionBattleSetteam", "kqLegionBattleSetTeamWnd", "refresh"},
    {"showLegionBattleLogWnd", "wndLegionBattleLog", "kqLegionBattleLogWnd", "refresh"},
    {"showLegionBattleMemberRankWnd", "wndLegionBattleMemberRank", "kqLegionBattleMemberRankWnd", "refresh"},
    {"showLegionBattleLastweekRankWnd", "wndLegionBattleLastweekRank", "kqLegionBattleLastweekRankWnd", "refresh"},
    {"showLegionBattleBalance", "wndLegionBattleBalanceLose", "kqLegionBattleBalanceWnd", "refreshResultData"},
    {"showLegionBossWnd", "wndLegionBoss", "kqLegionBoss", "refresh"},
    {"showLegionBossRankWnd", "wndLegionBossRank", "kqLegionBossRank", "refresh"},
    {"showLegionBlessWnd", "wndLegionBless", "kqLegionBless", "refresh"},
    {"showLegionBossBalance", "wndLegionBossBalanceLose", "kqLegionBossBalanceWnd", "refreshResultData"},
    {"showWorld", "wndWorld", "kqWorldWnd", "refreshWorldMap"},
    {"showWorldNodeOccupyResult", "wndWorldNodeOccupResult", "kqWorldDlgOccupyResult", "refresh"},
    {"showWorldTaskList", "wndWorldTaskList", "kqWorldTaskListWnd", "refresh"},
    {"showWorldTaskDetail", "wndWorldTaskDetail", "kqWorldTaskDetailWnd", "refresh"},
    {"showWorldYuanzhengTaskList", "wndWorldYuanzhengTask", "kqWorldTaskYuanzhengWnd", "refresh"},
    {"showWorldTaskHeroSelect", "wndWorldTaskHeroSelect", "kqWorldTaskHeroSelectWnd", ""},
    {"showCityOccupyResult", "wndOccupyResult", "kqOccupyResultWnd", "refresh"},
    {"showWorldNodeResInfo", "wndWorldNodeResInfo", "kqWorldResNodeInfoWnd", "refresh"},
    {"showWorldNodeRobInfo", "wndWorldNodeRobInfo", "kqWorldRobNodeInfoWnd", "refresh"},
    {"showWorldSelfCityInfo", "wndWorldSelfCityInfo", "kqWorldSelfCityNodeInfoWnd", "refresh"},
    {"showWorldPlayerCityInfo", "wndWorldPlayerCityInfo", "kqWorldPlayerCityNodeInfoWnd", "refresh"},
    {"showWorldCitySetTeam", "wndWorldCitySetTeam", "kqWorldCitySetTeamWnd", "refresh"},
    {"showWorldPlayerCityFormation", "wndWorldPlayerCityFormation", "kqWorldPlayerCityFormationWnd", "refresh"},
    {"showWorldNodeEmpty", "wndWorldNEmpty", "kqWorldNodeEmptyWnd", "refresh"},
    {"showWorldPlayerInfo", "wndWorldPlayerInfo", "kqWorldPlayerNodeInfoWnd", "refresh"},
    {"showWorldResPopWnd", "wndWorldResPop", "kqWorldResPopWnd", "refresh"},
    {"showSelfriendWnd", "wndSelfriend", "kqSelFriendWnd", "refresh"},
    {"showWorldMainCity", "wndWorldMainCity", "kqWorldNodeMainCityWnd", "refresh"},
    {"showActivity", "wndActivity", "kqActivityWnd", "refresh"},
    {"showActivityExchange", "wndActivity", "kqActivityWnd", "refreshExchange"},
    {"showActSeven", "wndActSeven", "kqActSevenWnd", "refresh"},
    {"showActivityComm", "wndActivityComm", "kqActivityCommWnd", "refresh"},
    {"showActiveness", "wndActiveness", "kqActivenessWnd", "onRefreshPercent"},
    {"showDailyReward", "wndDailyReward", "kqDailyRewardWnd", ""},
    {"showFirstRecharge", "wndFirstRecharge", "kqFirstRechargeWnd", "refresh"},
    {"showGoldenTouch", "wndGoldenTouch", "kqGoldenTouchWnd", "refresh"},
    {"showShop", "wndShop", "kqShopWnd", "refresh"},
    {"showShopBuyConfirm", "wndShopBuyConfirm", "kqShopBuyConfirmWnd", "refresh"},
    {"showShopAutoSale", "wndShopAutoSale", "kqShopAutoSaleWnd", "refresh"},
    {"showBuyTili", "wndBuyTili", "kqBuyTiliWnd", "refresh"},
    {"popupTipBuyDiamond", "wndTipBuyDiamondWnd", "kqBuyDiamondWnd", ""},
    {"showVipSpecial", "wndVipRecharge", "kqVipRechargeWnd", "refresh"},
    {"showVipRecharge", "wndVipRecharge", "kqVipRechargeWnd", "refresh"},
    {"showVipLevelUp", "wndVipLevelUp", "kqVipLevelUpWnd", "refresh"},
    {"showShoplist", "wndShopList", "kqShopListWnd", ""},
    {"showGuidePlotWnd", "wndGuidePlot", "kqGuidePlotWnd", "start"},
    {"showGuidePlotDialogWnd", "wndGuidePlotDialog", "kqGuidePlotDialogWnd", "start"},
    {"showGuide", "wndGuide", "kqGuideWnd", ""},
    {"showGuideWorldWnd", "wndGuideWorld", "kqGuideWorldWnd", "refresh"},
    };
    return table;
}

const kqMainScene::WndOperation* kqMainScene::findWndOperation(std::string_view op) {
    for (const WndOperation& entry : wndOperations())
        if (op == entry.op) return &entry;
    return nullptr;
}

kqBaseWnd* kqMainScene::getWnd(std::string_view field) const {
    if (field == "wndMain") return wndMain.get();
    if (field == "wndCombat") return wndCombat.get();
    if (field == "wndEmbattle") return wndEmbattle.get();
    auto it = wnds.find(field);
    return it == wnds.end() ? nullptr : it->second.get();
}

void kqMainScene::setWnd(std::string_view field, engine::RefPtr<kqBaseWnd> wnd) {
    if (field == "wndMain") {
        wndMain = engine::RefPtr<kqMainWnd>(dynamic_cast<kqMainWnd*>(wnd.get()));
    } else if (field == "wndCombat") {
        wndCombat = wnd;
    } else if (field == "wndEmbattle") {
        wndEmbattle = engine::RefPtr<kqEmbattleWnd>(dynamic_cast<kqEmbattleWnd*>(wnd.get()));
    } else if (wnd) {
        wnds[std::string(field)] = wnd;
    } else if (auto it = wnds.find(field); it != wnds.end()) {
        wnds.erase(it);
    }
}

void kqMainScene::freeField(std::string_view field) {
    engine::RefPtr<kqBaseWnd> wnd(getWnd(field));
    if (!wnd) return;
    setWnd(field, nullptr);
    kqUtil::freeWnd(wnd.get());
    forgetWnd(wnd.get());
}

kqBaseWnd* kqMainScene::openWnd(std::string_view op) {
    const WndOperation* entry = findWndOperation(op);
    if (!entry) {
        echo("kqMainScene.openWnd: no window operation " + std::string(op));
        return nullptr;
    }
    engine::RefPtr<kqMainScene> hold(this);
    engine::RefPtr<kqBaseWnd> wnd(getWnd(entry->field));
    const bool existed = wnd != nullptr;
    if (!wnd) {
        wnd = makeWnd(entry->className);
        setWnd(entry->field, wnd);
    }
    const std::string after = entry->after;

    // Made on first use and only asked to play; it shows itself.
    if (op == "showEffectUIPlay") {
        callWnd(wnd.get(), after);
        return wnd.get();
    }
    if (op == "popupWelcomeback" || op == "popupEventComplete") {
        if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd.get()))
            stand->popup(this);
        else if (auto* toast = dynamic_cast<kqWelcomebackWnd*>(wnd.get()))
            toast->popup(this);  // a toast already shown greets again only through popup
        else
            wnd->show(this);
        return wnd.get();
    }
    // Every call shows the level-up banner afresh, show callback and list entry included.
    if (op == "showNewRoleLevel" && existed) wnd->hide();

    const bool before = callsBeforeShowing(op);
    if (before) callWnd(wnd.get(), after);
    if (op == "showShop") callWnd(wnd.get(), "setShopTypeRefresh");
    if (!opensWithoutModalLayer(op)) wnd->setModel(true);
    wnd->show(this);
    if (!before) callWnd(wnd.get(), after);
    if (op == "showShop") callWnd(wnd.get(), "getAutoSaleItemList");
    if (op == "showVipSpecial") callWnd(wnd.get(), "nodeHead.onShowVipSpecial");
    if (op == "showVipRecharge") callWnd(wnd.get(), "nodeHead.onShowVipShop");
    // The campaign is about to start: the heavy windows go (never the chapter window itself).
    if (op == "showWarForce") enterFightState();
    return wnd.get();
}

void kqMainScene::showWarForce(int levelMode, int chapterId, std::optional<int> entryWay) {
    (void)levelMode;
    (void)chapterId;
    (void)entryWay;
    openWnd("showWarForce");
}

bool kqMainScene::isShowGuide() const {
    const kqBaseWnd* guide = getWnd("wndGuide");
    return guide && guide->isShow;
}

void kqMainScene::hideFormationTip() {
    kqBaseWnd* tip = getWnd("wndFormationTip");
    if (tip && tip->isShow) tip->hide();
}

void kqMainScene::showChat() { openWnd("showChat"); }
void kqMainScene::showLegionNoJoinWnd() { openWnd("showLegionNoJoinWnd"); }
void kqMainScene::showVipLevelUp(int level) { openWnd("showVipLevelUp"); }
