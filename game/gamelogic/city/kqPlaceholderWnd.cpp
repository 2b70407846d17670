/*
 * Makes a window that behaves like a named one towards the window stack but only records what it
 * is asked to do. The class name given to create() is looked up in three fixed sets, which decide
 * whether the window belongs to the main layer and how it darkens the city. Requests then arrive
 * through call(), which logs them and keeps them in order, and popup() is a request that can also
 * show the window. The sets hold views of string literals, which live as long as the program.
 */
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"

#include <set>
#include <string_view>

#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamemain/GlobalVars.hpp"

namespace {

// The windows that belong to the city layer or float above everything.
const std::set<std::string_view> kMainLayerClasses = {
    "kqMainWnd",          "kqBubble_Broadcast",    "kqCommonAwardShowWnd", "kqUpgradeAwardShowWnd",
    "kqEffectUIPlayWnd",  "kqFightPowerUpWnd",     "kqArenaRankUpWnd",     "kqTipEventCompleteWnd",
    "kqWelcomebackWnd",
};

// The windows that darken the city and keep its head panel and money bar.
const std::set<std::string_view> kDarkKeepClasses = {
    "kqArenaFightRecordWnd",     "kqArenaFightWnd",          "kqAwardboxViewWnd",       "kqDecomposeListWnd",
    "kqEquipDecomposeSelectWnd", "kqEquipDecomposeWnd",      "kqEquipSelectWnd",        "kqFirstRechargeWnd",
    "kqGemsDecomposeSelectWnd",  "kqGemsDecomposeWnd",       "kqGemsSelectWnd",         "kqGodEquipDetailWnd",
    "kqGodEquipLevelupWnd",      "kqGodEquipStoveWnd",       "kqGodEquipUpgradeWnd",    "kqHeroBackWnd",
    "kqHeroDecomposeWnd",        "kqHeroNewShowWnd",         "kqHeroSelectWnd",         "kqHeroTrainSelectWnd",
    "kqLegionMemberInfoWnd",     "kqLegionMemberManage",     "kqNicknameWnd",           "kqRoleHeadIconWnd",
    "kqRoleWnd",                 "kqSettingWnd",             "kqShopListWnd",           "kqTechMenuWnd",
    "kqTipNetResponseFailedWnd", "kqWorldNodeEmptyWnd",      "kqWorldNodeMainCityWnd",  "kqWorldTaskDetailWnd",
    "kqWorldTaskHeroSelectWnd",  "kqWorldTaskListWnd",       "kqWorldTaskYuanzhengWnd",
};

// The windows that darken the city and hide its head panel and money bar.
const std::set<std::string_view> kDarkHideClasses = {
    "kqActivenessWnd",
    "kqArenaHistoryRankUpWnd",
    "kqArenaWnd",
    "kqBagWnd",
    "kqBuildingWnd",
    "kqChatWnd",
    "kqDailyRewardWnd",
    "kqEquipForgeBagWnd",
    "kqEquipForgeDetailWnd",
    "kqEquipShowWnd",
    "kqFormationWnd",
    "kqFriendInfoWnd",
    "kqFriendJiaohuWnd",
    "kqFriendWnd",
    "kqGodEquipNewWnd",
    "kqGodEquipViewWnd",
    "kqHeroDecomposeHeroSelectWnd",
    "kqHeroDetailWnd",
    "kqHeroPreviewWnd",
    "kqHeroTrialDetailWnd",
    "kqHeroTrialWnd",
    "kqHeroWnd",
    "kqLegionBattleLastweekRankWnd",
    "kqLegionBattleLogWnd",
    "kqLegionBattleMemberRankWnd",
    "kqLegionBattleSetTeamWnd",
    "kqLegionBattle_Fight",
    "kqLegionBattle_Sign",
    "kqLegionNoWnd",
    "kqLegionSignatureChangeWnd",
    "kqLegionWnd",
    "kqMailContentWnd",
    "kqMailWnd",
    "kqMoneyGetWayWnd",
    "kqPatajifenAwardWnd",
    "kqPatajifenRankWnd",
    "kqSelFriendWnd",
    "kqShopWnd",
    "kqSpecialSubjectWnd",
    "kqTaskWnd",
    "kqTechWnd_New",
    "kqVipLevelUpWnd",
    "kqVipRechargeWnd",
    "kqWorldCitySetTeamWnd",
    "kqWorldPlayerCityFormationWnd",
    "kqWorldPlayerCityNodeInfoWnd",
    "kqWorldPlayerNodeInfoWnd",
    "kqWorldResNodeInfoWnd",
    "kqWorldRobNodeInfoWnd",
    "kqWorldSelfCityNodeInfoWnd",
    "kqYanwuchangWnd",
    "kqYuanZhengWnd",
};

}  // namespace

// The lookups match the exact class name. For example, "kqNicknameWnd" darkens the city and keeps
// the head panel and money bar, "kqBagWnd" darkens it and hides both, and "kqLevelWnd", which is
// in none of the sets, gets no background here and stays off the main layer.
engine::RefPtr<kqPlaceholderWnd> kqPlaceholderWnd::create(const std::string& className) {
    auto wnd = engine::make<kqPlaceholderWnd>();
    wnd->initBase();
    wnd->className = className;
    wnd->setName(className);
    wnd->isMainLayer = kMainLayerClasses.contains(className);
    if (kDarkKeepClasses.contains(className)) wnd->useBackground();
    // No name stands in both dark sets, so at most one of the two calls runs; keep it so when
    // adding a name, or this one would follow the other.
    if (kDarkHideClasses.contains(className)) wnd->useBackground(false, false);
    echo("kqPlaceholderWnd: " + className + " is not built yet");
    return wnd;
}

// Repeated requests are kept as separate entries: two refreshes leave "refresh" twice in the list.
void kqPlaceholderWnd::call(const std::string& method) {
    calls.push_back(method);
    echo("kqPlaceholderWnd: " + className + "." + method);
}

void kqPlaceholderWnd::popup(engine::Node* parent) {
    // Recorded before the test below, so the list shows the request even when nothing appears.
    call("popup");
    // A player who is not loaded counts as one without a name. Other classes are shown in either
    // case.
    if (className == "kqWelcomebackWnd" && (!g_Self || g_Self->Name.empty())) return;
    show(parent);
}
