/*
 * Turns the name of a link into an opened window. linkRows() holds a static table pairing each
 * name with an unlock level, a toast string and an opener, and execLink() walks it from the top.
 * It first checks that the city data, the main scene and the player exist, then finds the row,
 * compares the player's level with it and runs the opener on the scene. Openers work through kqWnd
 * functions, kqScreens or a handler of g_Self, and several turn the city to a building first. A
 * refused or unknown link gives false.
 */
#include "game/gamelogic/wnd/kqQuickLink.hpp"

#include <functional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "protocol/ERequestTypes.hpp"

namespace {

// One table entry. A new link needs a row with a name no earlier row uses, because the search
// stops at the first match.
struct LinkRow {
    const char* name;
    int openLevel;     // 0: open at every level
    int lockedText;    // the string that names the feature in the toast
    // Takes the running scene as an argument, so the table stores no scene pointer. Functions
    // declared on kqWndStack&, such as openLegion, fit here too, because a kqMainScene converts to
    // that reference.
    std::function<void(kqMainScene&)> open;
};

// Does nothing while the building handler is absent, so an opener can call it without a check and
// still go on to its window.
void turnTo(int buildingType) {
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(buildingType, false);
}

bool buildingVisible(int buildingType) {
    return g_Self && g_Self->kBuildingHandler && g_Self->kBuildingHandler->isBuildingVisible(buildingType);
}

// Two steps with different conditions: the city turns towards the building in either case, but the
// window opens only if the building is visible. A hidden building therefore leaves the player with
// the turn alone.
void openBuilding(kqWndStack& stack, int buildingType) {
    turnTo(buildingType);
    if (buildingVisible(buildingType)) kqWnd::showBuilding(stack, buildingType);
}

// For a member this sends a request for the legion's info and opens nothing from here; the stack
// is used only for a player without a legion.
void openLegion(kqWndStack& stack) {
    if (kqLegionHandler::inLegion())
        kqLegionHandler::requestLegionInfo();
    else
        kqWnd::showLegionNoJoinWnd(stack);
}

void openWorld(kqMainScene&) {
    if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
}

void openActiveness(kqMainScene&) {
    if (g_Self && g_Self->kActivenessHandler) g_Self->kActivenessHandler->openActiveness();
}

// Top to bottom; the first row of the name acts. The academy and the tasks keep the levels at
// which the main menu opens them: a link must not reach a feature the menu still locks.
const std::vector<LinkRow>& linkRows() {
    // Built on the first call and shared by later ones. The lambdas capture nothing, so the rows
    // stay usable when the main scene is replaced. Some names share a target: Smithy and
    // EquipIntensify open the same bag, Activeness and DailyWork the same handler window.
    static const std::vector<LinkRow> rows = {
        {"WarPath", 0, 0, [](kqMainScene& s) { kqWnd::showWarPath(s); }},
        {"WarPathElite", 0, 0, [](kqMainScene& s) { kqWnd::showWarPath(s); }},
        {"MainCity", 0, 0, [](kqMainScene& s) { openBuilding(s, EBuildingType_MainCity); }},
        {"Farm", 0, 0, [](kqMainScene& s) { openBuilding(s, EBuildingType_Farm); }},
        {"School", OPEN_TECH_LEVEL, 400704,
         [](kqMainScene& s) {
             // Unlike openBuilding(), this row does not ask whether the building is visible; the
             // level in the row is the one gate before the window opens.
             turnTo(EBuildingType_School);
             kqWnd::showTech_New(s);
         }},
        {"Smithy", 0, 0, [](kqMainScene& s) { kqWnd::showEquipForgeBag(s); }},
        {"Bar", 0, 0,
         [](kqMainScene& s) {
             turnTo(EBuildingType_Pub);
             kqWnd::showPub(s);
         }},
        {"Shop", 0, 0,
         [](kqMainScene& s) {
             turnTo(EBuildingType_Shop);
             kqWnd::showShop(s, EShopType::EShopType_Normal);
         }},
        {"Arena", OPEN_ARENA_LEVEL, 400741,
         [](kqMainScene&) {
             turnTo(EBuildingType_Arena);
             // The window comes from the handler, so the scene argument goes unused. Without a
             // handler the link ends after the turn.
             if (g_Self && g_Self->kArenaHandler) g_Self->kArenaHandler->openArenaWnd();
         }},
        {"YanWuChang", OPEN_PATA_LEVEL, 400742,
         [](kqMainScene& s) {
             // BaGuaZhen turns to this same building, but has its own level and opens its window
             // through kYuanZhengHandler.
             turnTo(EBuildingType_BattleDrill);
             kqWnd::showYanwuchang(s);
         }},
        {"Legion", OPEN_LEGION_LEVEL, 500208, openLegion},
        {"LegionDonation", OPEN_LEGION_LEVEL, 500208, openLegion},
        {"BaGuaZhen", OPEN_BGZ_LEVEL, 400743,
         [](kqMainScene& s) {
             turnTo(EBuildingType_BattleDrill);
             if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->openYuanzhengWnd();
         }},
        {"HeroList", 0, 0, [](kqMainScene& s) { kqWnd::showHero(s); }},
        {"Bag", 0, 0, [](kqMainScene&) { kqScreens::show(kqShowBag{}); }},
        {"Formation", 0, 0, [](kqMainScene& s) { kqWnd::showFormation(s); }},
        {"Mail", 0, 0,
         [](kqMainScene&) {
             if (g_Self && g_Self->kMailHandler) g_Self->kMailHandler->openMailBox();
         }},
        {"MainTask", OPEN_MAINTASK_LEVEL, 500211,
         [](kqMainScene&) {
             if (g_Self && g_Self->kTaskHandler) g_Self->kTaskHandler->openTaskWnd();
         }},
        {"Friend", 0, 0,
         [](kqMainScene&) {
             if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->openFriend();
         }},
        {"GodEquip", 0, 0,
         [](kqMainScene&) {
             if (g_Self && g_Self->kGodEquipHandler) g_Self->kGodEquipHandler->openGodEquipWnd();
         }},
        {"Activeness", 0, 0, openActiveness},
        {"DailyReward", 0, 0,
         [](kqMainScene&) {
             if (g_Self && g_Self->kDailyRewardHandler) g_Self->kDailyRewardHandler->openDailyRewardWnd();
         }},
        {"DailyWork", 0, 0, openActiveness},
        {"Welfare", 0, 0, [](kqMainScene& s) { kqWnd::showActivity(s); }},
        {"GoldExchange", 0, 0, [](kqMainScene& s) { kqWnd::showGoldenTouch(s, EGoldTouchType::Gold); }},
        {"FoodExchange", 0, 0, [](kqMainScene& s) { kqWnd::showGoldenTouch(s, EGoldTouchType::Food); }},
        {"TiliExchange", 0, 0, [](kqMainScene& s) { kqWnd::showGoldenTouch(s, EGoldTouchType::Junling); }},
        {"EquipIntensify", 0, 0, [](kqMainScene& s) { kqWnd::showEquipForgeBag(s); }},
        {"Rank", 0, 0, [](kqMainScene& s) { kqWnd::showRankList(s, ERankListType::ERankListType_ArenaPresent); }},
        {"WorldTask", OPEN_WORLD_LEVEL, 500088, openWorld},
        {"WorldMap", OPEN_WORLD_LEVEL, 500088, openWorld},
        {"Recharge", 0, 0, [](kqMainScene& s) { kqWnd::showVipSpecial(s); }},
        {"PataFuben", OPEN_PATA_LEVEL, 400745,
         [](kqMainScene&) {
             if (g_Self && g_Self->kFubenHandler) g_Self->kFubenHandler->openPata();
         }},
        {"HeroTrial", OPEN_HEROTRIAL_LEVEL, 400746, [](kqMainScene& s) { kqWnd::showHeroTrialWnd(s); }},
        {"EquipDecompose", 0, 0, [](kqMainScene& s) { kqWnd::showEquipDecompose(s); }},
        {"HeroBack", 0, 0, [](kqMainScene& s) { kqWnd::showHeroBack(s); }},
        {"HeroTrain", OPEN_HEROTRAIN_LEVEL, 600203, [](kqMainScene& s) { kqWnd::showHeroTrainNewWnd(s); }},
        {"MonthCardBuy", 0, 0, [](kqMainScene& s) { kqWnd::showVipRecharge(s); }},
    };
    return rows;
}

// Tells whether the building data has arrived. An empty BuildingList counts as known; a missing or
// null one does not.
bool buildingsKnown() {
    if (!g_GameData || !g_GameData->is_object()) return false;
    const nlohmann::ordered_json& info = kqRecord::at(*g_GameData, "BuildingInfo");
    // The order matters: operator[] on a const object requires the key to exist, so contains()
    // must come before it.
    return info.is_object() && info.contains("BuildingList") && !info["BuildingList"].is_null();
}

}  // namespace

// True means that an opener ran, not that a window appeared, since openers may stop at their own
// checks. False covers three cases: the city is not ready, the level is too low, or no row has
// this name. Of these, only the level case shows a toast.
bool kqQuickLink::execLink(const std::string& link) {
    // g_Self is tested here because getLevel() is called on it below without another check.
    if (!buildingsKnown() || !g_MainScene || !g_Self) return false;
    for (const LinkRow& row : linkRows()) {
        if (link != row.name) continue;
        const int level = g_Self->getLevel();
        // The level itself is enough: with an openLevel of 10, level 9 is refused and level 10
        // passes. An openLevel of 0 skips the comparison.
        if (row.openLevel > 0 && level < row.openLevel) {
            // The toast joins three parts: string 400193, the required level and the feature's
            // name. Without g_Bubble the link is still refused, just silently.
            if (g_Bubble)
                g_Bubble->bubbleInfo(getStringTable(400193) + std::to_string(row.openLevel) + getStringTable(row.lockedText));
            return false;
        }
        // Holds a reference for the whole call, so the scene passed to the opener stays alive even
        // if the opener causes g_MainScene to be replaced.
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        row.open(*scene);
        return true;
    }
    return false;
}
