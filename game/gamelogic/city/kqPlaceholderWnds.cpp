/*
 * Registers the windows that placeholders represent and gives the rest of the game its ways to
 * open them. Direct openers such as showPub() and the screen requests handled in
 * registerPlaceholderScreens() mostly meet in open(), which has the main scene make and show the
 * window of an id and then passes method names to ask(). ask() records them on a placeholder and
 * ignores other windows. The handlers find their window by id in the scene's table, so
 * registerPlaceholderWnds() has to have filled that table before a request arrives. The window
 * itself belongs to the scene; these functions keep no pointer to it.
 */
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"

#include <initializer_list>

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/login/kqNetMsgIap.hpp"

namespace kqWnd {

// Each row gives the id, the class name, the maker and the options. Options left out keep their
// defaults, and those given must follow the order in which the option struct declares them:
// update, heavy, fullScreen, then modal or freedOnEnteringCity. No two rows here share an update
// number and no two share a heavy number, but the two series are separate: Arena has update 5
// while FriendJiaohu has heavy 5. ArenaRankUp, World and WorldNodeOccupResult are the rows that
// turn modal off.
void registerPlaceholderWnds(kqWndTable& table) {
    table.add({
        // campaign/: the chapters, the expedition, the drill ground, the tower and hero trials
        {WarPath, "kqWarPathWnd", kNotBuiltYet, {.update = 21, .fullScreen = true}},
        {WarForce, "kqWarForceWnd", kNotBuiltYet, {.update = 20, .fullScreen = true}},
        {Level, "kqLevelWnd", kNotBuiltYet, {}},
        {LevelSweep, "kqLevelSweepWnd", kNotBuiltYet, {}},
        {TrialSweep, "kqHeroTrialSweepWnd", kNotBuiltYet, {}},
        {ForceAward, "kqForceAwardWnd", kNotBuiltYet, {}},
        {YuanZhengJiFen, "kqYuanZhengJiFenWnd", kNotBuiltYet, {.update = 53, .heavy = 38, .fullScreen = true}},
        {YuanZhengRank, "kqYuanZhengRankWnd", kNotBuiltYet, {}},
        {YuanZheng, "kqYuanZhengWnd", kNotBuiltYet, {.fullScreen = true}},
        {YuanZhengEnemy, "kqYuanZhengEnemyWnd", kNotBuiltYet, {}},
        {PataBalanceWin, "kqPataBalanceWinWnd", kNotBuiltYet, {.heavy = 39, .fullScreen = true}},
        {Yanwuchang, "kqYanwuchangWnd", kNotBuiltYet, {.update = 22, .fullScreen = true}},
        {Pata, "kqPataWnd", kNotBuiltYet, {.update = 23, .heavy = 36, .fullScreen = true}},
        {PatajifenRank, "kqPatajifenRankWnd", kNotBuiltYet, {}},
        {PatajifenAward, "kqPatajifenAwardWnd", kNotBuiltYet, {.update = 52, .heavy = 37, .fullScreen = true}},
        {HeroTrialDetail, "kqHeroTrialDetailWnd", kNotBuiltYet, {}},
        {HeroTrial, "kqHeroTrialWnd", kNotBuiltYet, {.fullScreen = true}},
        // hero/: heroes, their training, rebirth and the tavern
        {HeroNewShow, "kqHeroNewShowWnd", kNotBuiltYet, {.fullScreen = true}},
        {Hero, "kqHeroWnd", kNotBuiltYet, {.update = 51, .fullScreen = true}},
        {SelHero, "kqHeroSelectWnd", kNotBuiltYet, {.update = 35}},
        {HeroDetail, "kqHeroDetailWnd", kNotBuiltYet, {.update = 3, .fullScreen = true}},  // filled before it shows
        {HeroAddExp, "kqHeroDetailWnd_AddExp", kNotBuiltYet, {.fullScreen = true}},
        {FragCompose, "kqFragComposeWnd", kNotBuiltYet, {}},
        {FragHeroCompose, "kqFragHeroComposeWnd", kNotBuiltYet, {}},
        {HeroPreview, "kqHeroPreviewWnd", kNotBuiltYet, {}},
        {AttrExplain, "kqAttrExplainWnd", kNotBuiltYet, {}},
        {HeroXilianResult, "kqHeroDetailWnd_XiliangResult", kNotBuiltYet, {}},
        {HeroStarUp, "kqHeroDetailWnd_HeroStarUp", kNotBuiltYet, {.heavy = 4}},
        {CommomWnd, "kqWndCommonWnd", kNotBuiltYet, {}},
        {HeroTrainNew, "kqHeroTrainNewWnd", kNotBuiltYet, {.update = 14, .heavy = 8, .fullScreen = true}},
        {SelHeroTrain, "kqHeroTrainSelectWnd", kNotBuiltYet, {.update = 36}},
        {HeroDecompose, "kqHeroDecomposeWnd", kNotBuiltYet, {.heavy = 31, .fullScreen = true}},
        {HeroDecomposeHeroSelect, "kqHeroDecomposeHeroSelectWnd", kNotBuiltYet, {.update = 48}},
        {HeroBack, "kqHeroBackWnd", kNotBuiltYet, {.heavy = 32, .fullScreen = true}},
        {Pub, "kqPubWnd", kNotBuiltYet, {.update = 4, .fullScreen = true}},
        {LegionHeroTrain, "kqLegionHeroTrainWnd", kNotBuiltYet, {.update = 15, .fullScreen = true}},
        // bag/: the bag, equipment, gems and god equipment
        {EquipSelect, "kqEquipSelectWnd", kNotBuiltYet, {}},
        {EquipShow, "kqEquipShowWnd", kNotBuiltYet, {.update = 45}},
        {EquipDecompose, "kqEquipDecomposeWnd", kNotBuiltYet, {.heavy = 30, .fullScreen = true}},
        {GemsDecompose, "kqGemsDecomposeWnd", kNotBuiltYet, {.heavy = 29, .fullScreen = true}},
        {EquipDecomposeSelect, "kqEquipDecomposeSelectWnd", kNotBuiltYet, {.update = 44}},
        {GemsDecomposeSelect, "kqGemsDecomposeSelectWnd", kNotBuiltYet, {.update = 46}},
        {GemsSelect, "kqGemsSelectWnd", kNotBuiltYet, {.update = 34}},
        {Bag, "kqBagWnd", kNotBuiltYet, {.fullScreen = true}},
        {BagPreShow, "kqBagPreShowWnd", kNotBuiltYet, {.update = 47}},
        {EquipForge, "kqEquipForgeDetailWnd", kNotBuiltYet, {.fullScreen = true}},
        {EquipForgeTip, "kqEquipForge_Gem_Item_Tip", kNotBuiltYet, {}},
        {EquipShowTip, "kqEquipShowTip", kNotBuiltYet, {}},
        {EquipForgeBag, "kqEquipForgeBagWnd", kNotBuiltYet, {.fullScreen = true}},
        {GodSelect, "kqGodSelectWnd", kNotBuiltYet, {}},
        {AutoIntensify, "kqAutoIntensifyWnd", kNotBuiltYet, {}},
        {GodEquip, "kqGodEquipViewWnd", kNotBuiltYet, {.heavy = 9, .fullScreen = true}},
        {GodEquipNewGet, "kqGodEquipNewWnd", kNotBuiltYet, {}},
        {GodEquipStove, "kqGodEquipStoveWnd", kNotBuiltYet, {.heavy = 35}},
        {GodEquipDetail, "kqGodEquipDetailWnd", kNotBuiltYet, {.heavy = 10, .fullScreen = true}},
        {GodequipLevelup, "kqGodEquipLevelupWnd", kNotBuiltYet, {.heavy = 34}},
        {ItemCountSelect, "kqItemCountSelectWnd", kNotBuiltYet, {.update = 17}},
        {DecomposeCountSelect, "kqDecomposeCountSelectWnd", kNotBuiltYet, {.update = 42}},
        {DecomposeHeroCountSelect, "kqDecomposeHeroCountSelectWnd", kNotBuiltYet, {.update = 43}},
        {GodEquipUpgrade, "kqGodEquipUpgradeWnd", kNotBuiltYet, {}},
        {DecomposeList, "kqDecomposeListWnd", kNotBuiltYet, {}},
        {DecomposeAward, "kqDecomposeAward", kNotBuiltYet, {}},
        // chat/, friend/, mail/: chat, friends and mail
        {Chat, "kqChatWnd", kNotBuiltYet, {.update = 37}},
        {Friend, "kqFriendWnd", kNotBuiltYet, {.heavy = 3}},
        {FriendJiaohu, "kqFriendJiaohuWnd", kNotBuiltYet, {.heavy = 5}},  // filled before it shows
        {FriendInfo, "kqFriendInfoWnd", kNotBuiltYet, {.heavy = 6}},
        {Mail, "kqMailWnd", kNotBuiltYet, {.update = 39}},
        {MailContent, "kqMailContentWnd", kNotBuiltYet, {}},
        {TipchattouchPop, "kqTipChatPlayerTouchPopWnd", kNotBuiltYet, {}},
        {TipfriendtouchPop, "kqTipFriendTouchPopWnd", kNotBuiltYet, {}},
        {Selfriend, "kqSelFriendWnd", kNotBuiltYet, {.heavy = 18}},
        // arena/: the arena and the rankings
        {Arena, "kqArenaWnd", kNotBuiltYet, {.update = 5, .fullScreen = true}},
        {ArenaFight, "kqArenaFightWnd", kNotBuiltYet, {}},
        {RankSingleHeroTips, "kqRankSingleHeroDetail", kNotBuiltYet, {}},
        {ArenaPlayerTips, "kqPlayerArenaTipsWnd", kNotBuiltYet, {}},
        {FightPlayerTips, "kqPlayerFightTipsWnd", kNotBuiltYet, {}},
        {RankList, "kqRankListWnd", kNotBuiltYet, {.update = 38, .fullScreen = true}},
        {ArenaFightRecord, "kqArenaFightRecordWnd", kNotBuiltYet, {}},
        {ArenaRule, "kqArenaRuleWnd", kNotBuiltYet, {}},
        {ArenaRankUp, "kqArenaRankUpWnd", kNotBuiltYet, {.update = 18, .modal = false}},
        {ArenaRankUp_history, "kqArenaHistoryRankUpWnd", kNotBuiltYet, {}},
        // legion/: the legion, its battles and its boss
        {LegionSignatureChange, "kqLegionSignatureChangeWnd", kNotBuiltYet, {}},
        {LegionLuckyCat, "kqLegionLuckyCatWnd", kNotBuiltYet, {.update = 26}},
        {LegionWelfare, "kqLegionWelfareWnd", kNotBuiltYet, {}},
        {LegionParty, "kqLegion_Party", kNotBuiltYet, {.update = 16}},
        {LegionScene, "kqLegionSceneWnd", kNotBuiltYet, {.update = 41, .fullScreen = true}},
        {Legion, "kqLegionWnd", kNotBuiltYet, {.update = 40}},
        {LegionNo, "kqLegionNoWnd", kNotBuiltYet, {.update = 31}},
        {LegionContribute, "kqLegionContributeWnd", kNotBuiltYet, {}},
        {LegionLimited, "kqLegionLimitedWnd", kNotBuiltYet, {}},
        {LegionClearCd, "kqLegionClearCdWnd", kNotBuiltYet, {.update = 32}},
        {LegionMemberInfo, "kqLegionMemberInfoWnd", kNotBuiltYet, {}},
        {LegionMemberManage, "kqLegionMemberManage", kNotBuiltYet, {}},
        {LegionHeadIcon, "kqLegionHeadIconWnd", kNotBuiltYet, {}},
        {LegionBattleSign, "kqLegionBattle_Sign", kNotBuiltYet, {.update = 54, .heavy = 40, .fullScreen = true}},
        {LegionBattleFight, "kqLegionBattle_Fight", kNotBuiltYet, {.update = 55, .heavy = 41}},
        {LegionBattleSetteam, "kqLegionBattleSetTeamWnd", kNotBuiltYet, {.heavy = 42}},
        {LegionBattleLog, "kqLegionBattleLogWnd", kNotBuiltYet, {.heavy = 43}},
        {LegionBattleMemberRank, "kqLegionBattleMemberRankWnd", kNotBuiltYet, {.heavy = 44}},
        {LegionBattleLastweekRank, "kqLegionBattleLastweekRankWnd", kNotBuiltYet, {.heavy = 45}},
        {LegionBattleBalanceLose, "kqLegionBattleBalanceWnd", kNotBuiltYet, {.heavy = 46}},
        {LegionBoss, "kqLegionBoss", kNotBuiltYet, {.heavy = 50, .fullScreen = true}},
        {LegionBossRank, "kqLegionBossRank", kNotBuiltYet, {.heavy = 51}},
        {LegionBless, "kqLegionBless", kNotBuiltYet, {.update = 56, .heavy = 52}},
        {LegionBossBalanceLose, "kqLegionBossBalanceWnd", kNotBuiltYet, {}},
        // world/: the world map
        {World, "kqWorldWnd", kNotBuiltYet, {.update = 6, .heavy = 13, .fullScreen = true, .modal = false}},
        {WorldNodeOccupResult, "kqWorldDlgOccupyResult", kNotBuiltYet, {.heavy = 20, .modal = false}},
        {WorldTaskList, "kqWorldTaskListWnd", kNotBuiltYet, {.update = 8, .heavy = 24}},
        {WorldTaskDetail, "kqWorldTaskDetailWnd", kNotBuiltYet, {.heavy = 25}},
        {WorldYuanzhengTask, "kqWorldTaskYuanzhengWnd", kNotBuiltYet, {.heavy = 27}},
        {WorldTaskHeroSelect, "kqWorldTaskHeroSelectWnd", kNotBuiltYet, {.update = 49, .heavy = 26}},
        {OccupyResult, "kqOccupyResultWnd", kNotBuiltYet, {}},
        {WorldNodeResInfo, "kqWorldResNodeInfoWnd", kNotBuiltYet, {.heavy = 21}},
        {WorldNodeRobInfo, "kqWorldRobNodeInfoWnd", kNotBuiltYet, {}},
        {WorldSelfCityInfo, "kqWorldSelfCityNodeInfoWnd", kNotBuiltYet, {.update = 28, .heavy = 15}},
        {WorldPlayerCityInfo, "kqWorldPlayerCityNodeInfoWnd", kNotBuiltYet, {.update = 29, .heavy = 16}},
        {WorldCitySetTeam, "kqWorldCitySetTeamWnd", kNotBuiltYet, {.heavy = 17}},
        {WorldPlayerCityFormation, "kqWorldPlayerCityFormationWnd", kNotBuiltYet, {.heavy = 19}},
        {WorldNEmpty, "kqWorldNodeEmptyWnd", kNotBuiltYet, {.heavy = 23}},
        {WorldPlayerInfo, "kqWorldPlayerNodeInfoWnd", kNotBuiltYet, {.update = 30, .heavy = 22}},
        {WorldResPop, "kqWorldResPopWnd", kNotBuiltYet, {.heavy = 33}},
        {WorldMainCity, "kqWorldNodeMainCityWnd", kNotBuiltYet, {}},
        // activity/: the activities and daily rewards
        {Activity, "kqActivityWnd", kNotBuiltYet, {.update = 24, .heavy = 47, .fullScreen = true}},
        {ActSeven, "kqActSevenWnd", kNotBuiltYet, {.update = 50, .heavy = 49, .fullScreen = true}},
        {ActivityComm, "kqActivityCommWnd", kNotBuiltYet, {.update = 25, .heavy = 48, .fullScreen = true}},
        {Activeness, "kqActivenessWnd", kNotBuiltYet, {.fullScreen = true}},
        {DailyReward, "kqDailyRewardWnd", kNotBuiltYet, {.fullScreen = true}},
        {FirstRecharge, "kqFirstRechargeWnd", kNotBuiltYet, {.heavy = 11}},
        // shop/: the shops, stamina, diamonds and VIP
        {GoldenTouch, "kqGoldenTouchWnd", kNotBuiltYet, {}},
        {Shop, "kqShopWnd", kNotBuiltYet, {.update = 9, .heavy = 2}},
        {ShopBuyConfirm, "kqShopBuyConfirmWnd", kNotBuiltYet, {}},
        {ShopAutoSale, "kqShopAutoSaleWnd", kNotBuiltYet, {}},
        {BuyTili, "kqBuyTiliWnd", kNotBuiltYet, {}},
        {TipBuyDiamondWnd, "kqBuyDiamondWnd", kNotBuiltYet, {}},
        {VipRecharge, "kqVipRechargeWnd", kNotBuiltYet, {.fullScreen = true}},
        {VipLevelUp, "kqVipLevelUpWnd", kNotBuiltYet, {}},
        {ShopList, "kqShopListWnd", kNotBuiltYet, {.heavy = 1}},
        // guide/: the tutorial
        {GuidePlot, "kqGuidePlotWnd", kNotBuiltYet, {.update = 12}},
        {GuidePlotDialog, "kqGuidePlotDialogWnd", kNotBuiltYet, {.update = 19, .heavy = 12, .freedOnEnteringCity = true}},
        {Guide, "kqGuideWnd", kNotBuiltYet, {.update = 10}},
        {GuideWorld, "kqGuideWorldWnd", kNotBuiltYet, {}},
    });
}

namespace {

using Calls = std::initializer_list<const char*>;

// Passes the names on in list order. An empty list does nothing, which is how openers without a
// follow-on call use it.
void ask(kqBaseWnd* wnd, Calls calls) {
    // The cast gives null both for a null window and for one of another class, so callers need not
    // test what openWnd() or getWnd() returned.
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd))
        for (const char* method : calls) stand->call(method);
}

// Opens the row's window as its real opener will: asked `before` before it is shown, `after`
// once it is shown.
kqBaseWnd* open(kqMainScene& scene, kqWndId id, Calls after, Calls before = {}) {
    // Keeps the scene alive until the last step, since opening a window and calling it run code
    // outside this function.
    engine::RefPtr<kqMainScene> hold(&scene);
    // Only a non-empty list makes the window ahead of time. It has to exist to be asked anything,
    // and openWnd() would already show it.
    if (before.size() > 0) ask(scene.getOrMakeWnd(id), before);
    kqBaseWnd* wnd = scene.openWnd(id);
    // Asked even when the window was already open, so opening it a second time refreshes it again.
    ask(wnd, after);
    return wnd;
}

}  // namespace

void showWarForce(kqMainScene& scene, int levelMode, int chapterId, std::optional<int> entryWay) {
    (void)levelMode;
    (void)chapterId;
    (void)entryWay;
    // open() holds the scene only until it returns, and the scene is used once more after that.
    engine::RefPtr<kqMainScene> hold(&scene);
    open(scene, WarForce, {"gotoForce"});
    // The fight state is entered after the window is up and has been sent to its force.
    scene.enterFightState();
}

void showLevelDialog(kqMainScene& scene, int levelMode, int forceMapId, int forceLevelId) {
    (void)levelMode;
    (void)forceMapId;
    (void)forceLevelId;
    // A placeholder takes method names without arguments, so the mode and the ids go no further
    // than this function.
    open(scene, Level, {"refresh"});
}

// Opens the window, then asks it to refresh. A placeholder of class "kqYuanZhengWnd" adds
// "refresh" to its calls and logs "kqPlaceholderWnd: kqYuanZhengWnd.refresh".
void showYuanZheng(kqMainScene& scene) { open(scene, YuanZheng, {"refresh"}); }
void showPata(kqMainScene& scene) { open(scene, Pata, {"refresh"}); }
void showPataBalanceWin(kqMainScene& scene, bool sweep) {
    (void)sweep;
    // The result windows, this one and the two of the legion below, are asked for
    // refreshResultData and not for refresh.
    open(scene, PataBalanceWin, {"refreshResultData"});
}
// The empty list shows the window without asking it anything.
void showHeroTrialWnd(kqMainScene& scene) { open(scene, HeroTrial, {}); }
void showHeroTrialDetailWnd(kqMainScene& scene, int trialType) {
    (void)trialType;
    open(scene, HeroTrialDetail, {"refresh"});
}
void showEmbattleGodSelect(kqMainScene& scene, int type) {
    (void)type;
    open(scene, GodSelect, {"refresh"});
}
void openLegionBoss(kqMainScene& scene) { open(scene, LegionBoss, {"refresh"}); }
void showLegionBattleBalance(kqMainScene& scene, double gradeChange) {
    (void)gradeChange;
    open(scene, LegionBattleBalanceLose, {"refreshResultData"});
}
void showLegionBossBalance(kqMainScene& scene) { open(scene, LegionBossBalanceLose, {"refreshResultData"}); }
void showHero(kqMainScene& scene) { open(scene, Hero, {"refresh"}); }
// From here to showChat() the windows are opened with an empty list, so a placeholder's calls stay
// as they were.
void showHeroTrainNewWnd(kqMainScene& scene) { open(scene, HeroTrainNew, {}); }
void showPub(kqMainScene& scene) { open(scene, Pub, {}); }
void showHeroDecompose(kqMainScene& scene) { open(scene, HeroDecompose, {}); }
void showHeroBack(kqMainScene& scene) { open(scene, HeroBack, {}); }
void showEquipDecompose(kqMainScene& scene) { open(scene, EquipDecompose, {}); }
void showChat(kqMainScene& scene) { open(scene, Chat, {}); }
void showLegionNoJoinWnd(kqMainScene& scene) { open(scene, LegionNo, {"refresh"}); }
// The map is asked by its own method name, and its row turns modal off, so it opens without a
// modal layer.
void showWorld(kqMainScene& scene) { open(scene, World, {"refreshWorldMap"}); }
// The one opener here that asks something before the window shows: the shop type has to be set
// before the shop appears. A new placeholder ends up with the calls setShopTypeRefresh, refresh
// and getAutoSaleItemList, in that order.
void showShop(kqMainScene& scene) { open(scene, Shop, {"refresh", "getAutoSaleItemList"}, {"setShopTypeRefresh"}); }
void showGoldenTouch(kqMainScene& scene) { open(scene, GoldenTouch, {"refresh"}); }
// Each show of the recharge window sends a pending store order again.
void showVipSpecial(kqMainScene& scene) {
    // The dotted name is recorded as it stands; it marks a call on the window's head part. It
    // comes after refresh, so the chosen page is asked for last.
    open(scene, VipRecharge, {"refresh", "nodeHead.onShowVipSpecial"});
    kqNetMsgIap::refreshIapStateByClient();
}
// Opens the same window as showVipSpecial(); only the last call, which picks the page, differs.
void showVipRecharge(kqMainScene& scene) {
    open(scene, VipRecharge, {"refresh", "nodeHead.onShowVipShop"});
    kqNetMsgIap::refreshIapStateByClient();
}

void showVipLevelUp(kqMainScene& scene, int level) {
    (void)level;
    // The level is not part of the recorded call.
    open(scene, VipLevelUp, {"refresh"});
}

namespace {

// Registers the opener of a request that opens one of these windows and refreshes it.
template <class Request>
void opensAndRefreshes(kqWndId id) {
    // The handler outlives this function, so it captures the id by value. The request serves only
    // as a type here and its fields are not read, so a request whose data matters needs a handler
    // of its own, as kqShowVipLevelUp has below.
    kqScreens::handle<Request>([id](const Request&) {
        onMainScene([id](kqMainScene& scene) { open(scene, id, {"refresh"}); });
    });
}

// Registers the answer to whether one of these windows exists and shows.
template <class Request>
void answersShowing(kqWndId id) {
    // A missing scene, a window the scene does not hold and a hidden window all answer false.
    // getWnd() is used and not getOrMakeWnd(), because a question must not create the window.
    kqScreens::handle<Request>([id](const Request&) {
        const kqBaseWnd* held = g_MainScene ? g_MainScene->getWnd(id) : nullptr;
        return held && held->isShow();
    });
}

}  // namespace

// The windows below open as the real windows will, and take their records when they are built.
void registerPlaceholderScreens() {
    // hero/
    openOnMainScene<kqShowHeroDeatilXilianResult>([](kqMainScene& scene, auto&) { scene.openWnd(HeroXilianResult); });
    // Opened without a refresh, unlike openGodEquipWnd() below, which shows the same window and
    // asks for one.
    openOnMainScene<kqShowGodEquip>([](kqMainScene& scene, auto&) { scene.openWnd(GodEquip); });
    openOnMainScene<kqShowGodequipUpgrade>([](kqMainScene& scene, auto&) { scene.openWnd(GodEquipUpgrade); });
    // Registered through handle() and not openOnMainScene(), because this request needs its own
    // answer when there is no main scene.
    kqScreens::handle<kqShowHeroNewShowWnd>([](const kqShowHeroNewShowWnd& request) {
        if (!g_MainScene) {
            // Reports the request as not shown, since no window will open whose closing could
            // serve its onClose.
            kqScreens::unshown(request);
            return;
        }
        // Captures the request by reference, which holds only as long as this handler runs; a
        // lambda kept for later would need a copy.
        onMainScene([&](kqMainScene& scene) {
            kqBaseWnd* wnd = scene.openWnd(HeroNewShow);
            // An empty onClose is skipped, so the window gets a closing step only when the sender
            // asked for one.
            if (request.onClose) whenPlaceholderClosed(wnd, request.onClose);
        });
    });
    // chat/, friend/, mail/
    openOnMainScene<kqShowChatpalyerTouchPopTip>([](kqMainScene& scene, const kqShowChatpalyerTouchPopTip& request) {
        // The position is set after opening, on every request, because the touched place differs
        // each time while the window is kept.
        if (kqBaseWnd* wnd = scene.openWnd(TipchattouchPop)) wnd->setPosition(request.touchPos);
    });
    opensAndRefreshes<kqShowFriend>(Friend);
    // Reaches the friend window without opening it. When the scene has none, getWnd() gives null
    // and ask() does nothing; when it is merely hidden, it is still asked.
    openOnMainScene<kqRefreshAddFriendPanel>([](kqMainScene& scene, auto&) { ask(scene.getWnd(Friend), {"refreshAddFriendPanel"}); });
    opensAndRefreshes<kqShowMail>(Mail);
    // Only the question is answered here; the chat window is opened by showChat().
    answersShowing<kqIsChatShowing>(Chat);
    // campaign/
    openOnMainScene<kqShowPata>([](kqMainScene& scene, auto&) { showPata(scene); });
    // Goes through the direct opener, so a request and a direct call take the same path and a
    // change there serves both.
    openOnMainScene<kqShowPataBalanceWin>(
        [](kqMainScene& scene, const kqShowPataBalanceWin& request) { showPataBalanceWin(scene, request.sweep); });
    openOnMainScene<kqShowHeroTrial>([](kqMainScene& scene, auto&) { showHeroTrialWnd(scene); });
    openOnMainScene<kqShowYuanZheng>([](kqMainScene& scene, auto&) { showYuanZheng(scene); });
    // arena/
    openOnMainScene<kqShowArena>([](kqMainScene& scene, auto&) { openArenaWnd(scene); });
    // Like openArenaWnd() in the line above, this opener is defined further down and is known here
    // through its declaration in a header.
    openOnMainScene<kqShowArenaFightRecord>([](kqMainScene& scene, auto&) { showArenaFightRecord(scene); });
    // legion/
    opensAndRefreshes<kqShowLegionBattleSign>(LegionBattleSign);
    opensAndRefreshes<kqShowLegionBoss>(LegionBoss);
    opensAndRefreshes<kqShowLegionBattleFight>(LegionBattleFight);
    // world/: the map has its own opener (no modal layer, the map redrawn).
    openOnMainScene<kqShowWorld>([](kqMainScene& scene, auto&) { showWorld(scene); });
    // activity/
    opensAndRefreshes<kqShowActSeven>(ActSeven);
    opensAndRefreshes<kqShowActivityComm>(ActivityComm);
    // Activeness and the daily reward each register a pair, one request that opens the window and
    // one that asks whether it shows. Both halves must name the same id.
    opensAndRefreshes<kqShowActiveness>(Activeness);
    answersShowing<kqIsActivenessShowing>(Activeness);
    opensAndRefreshes<kqShowDailyReward>(DailyReward);
    answersShowing<kqIsDailyRewardShowing>(DailyReward);
    // shop/
    openOnMainScene<kqShowVipLevelUp>([](kqMainScene& scene, const kqShowVipLevelUp& request) { showVipLevelUp(scene, request.level); });
    // The purchase answer never opens the window.
    openOnMainScene<kqVipGiftBuyAck>([](kqMainScene& scene, auto&) {
        kqBaseWnd* held = scene.getWnd(VipLevelUp);
        // Unlike the friend panel above, a window that is held but hidden is not asked.
        if (held && held->isShow()) ask(held, {"vipGiftBuyAck"});
    });
    // guide/
    answersShowing<kqIsGuidePlotShowing>(GuidePlot);
}

void showActivity(kqMainScene& scene) { open(scene, Activity, {"refresh"}); }

// Opens the tutorial window and asks nothing of it.
void showGuide(kqMainScene& scene) { open(scene, Guide, {}); }

void popupTipBuyDiamond(kqMainScene& scene) { open(scene, TipBuyDiamondWnd, {"refresh"}); }
void showDecomposeList(kqMainScene& scene) { open(scene, DecomposeList, {"refresh"}); }
void showShoplist(kqMainScene& scene) { open(scene, ShopList, {"refresh"}); }
// Also serves the kqShowArena request, as the next opener serves kqShowArenaFightRecord.
void openArenaWnd(kqMainScene& scene) { open(scene, Arena, {"refresh"}); }
void showArenaFightRecord(kqMainScene& scene) { open(scene, ArenaFightRecord, {"refresh"}); }
void showYanwuchang(kqMainScene& scene) { open(scene, Yanwuchang, {"refresh"}); }
// Asks for a refresh, which the kqShowGodEquip handler does not; a caller that needs fresh
// contents should come through here.
void openGodEquipWnd(kqMainScene& scene) { open(scene, GodEquip, {"refresh"}); }
void showRankList(kqMainScene& scene) { open(scene, RankList, {"refresh"}); }
void showWarPath(kqMainScene& scene) { open(scene, WarPath, {"refresh"}); }
void showBag(kqMainScene& scene) { open(scene, Bag, {"refresh"}); }
void showEquipForgeBag(kqMainScene& scene) { open(scene, EquipForgeBag, {"refresh"}); }
// This opener and the three after it do the same as the requests kqShowFriend, kqShowMail,
// kqShowDailyReward and kqShowActiveness, which were registered through opensAndRefreshes() and do
// not pass through here. A change to how one of these windows opens has to be made in both places.
void openFriend(kqMainScene& scene) { open(scene, Friend, {"refresh"}); }
void openMailBox(kqMainScene& scene) { open(scene, Mail, {"refresh"}); }
void openDailyRewardWnd(kqMainScene& scene) { open(scene, DailyReward, {"refresh"}); }
void openActiveness(kqMainScene& scene) { open(scene, Activeness, {"refresh"}); }

}  // namespace kqWnd
