/*
 * Gives the world windows their rows in the window table and opens them on a window stack. An
 * opener holds the stack's holder, asks openWnd for the window by class and id, and passes the
 * data on to that window's refresh, or does nothing more when no window comes back. The two
 * refreshOrShow functions look first for a window that is already showing and redraw it in place.
 * Windows are not stored here; a held one is found again by its id through runningWnd. The openers
 * count on the rows that registerWorldWnds adds, and the map itself opens on a kqShowWorld
 * request.
 */
#include "game/gamelogic/world/kqWorldWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/world/kqWorldDlgOccupyResult.hpp"
#include "game/gamelogic/world/kqOccupyResultWnd.hpp"
#include "game/gamelogic/world/kqWorldCityWnds.hpp"
#include "game/gamelogic/world/kqWorldNodeWnds.hpp"
#include "game/gamelogic/world/kqWorldResWnds.hpp"
#include "game/gamelogic/world/kqSelFriendWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroSelectWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskListWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskYuanzhengWnd.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// The id and class of a row are the same pair that the opener below names, such as
// openWnd<kqWorldWnd>(World), so a change to either belongs in both places. Options left out of a
// row keep the defaults of the options type; the map and the occupation result are the two rows
// that set modal to false. No update or heavy number occurs twice among these rows, which matters
// when a row is added.
void registerWorldWnds(kqWndTable& table) {
    table.add({
        {World, "kqWorldWnd", kqMadeBy<kqWorldWnd>, {.update = 6, .heavy = 13, .fullScreen = true, .modal = false}},
        {WorldNodeOccupResult, "kqWorldDlgOccupyResult", kqMadeBy<kqWorldDlgOccupyResult>, {.heavy = 20, .modal = false}},
        {WorldNEmpty, "kqWorldNodeEmptyWnd", kqMadeBy<kqWorldNodeEmptyWnd>, {.heavy = 23}},
        {WorldMainCity, "kqWorldNodeMainCityWnd", kqMadeBy<kqWorldNodeMainCityWnd>, {}},
        {WorldNodeResInfo, "kqWorldResNodeInfoWnd", kqMadeBy<kqWorldResNodeInfoWnd>, {.heavy = 21}},
        {WorldNodeRobInfo, "kqWorldRobNodeInfoWnd", kqMadeBy<kqWorldRobNodeInfoWnd>, {}},
        {WorldPlayerInfo, "kqWorldPlayerNodeInfoWnd", kqMadeBy<kqWorldPlayerNodeInfoWnd>, {.update = 30, .heavy = 22}},
        {WorldResPop, "kqWorldResPopWnd", kqMadeBy<kqWorldResPopWnd>, {.heavy = 33}},
        {OccupyResult, "kqOccupyResultWnd", kqMadeBy<kqOccupyResultWnd>, {}},
        {WorldPlayerCityInfo, "kqWorldPlayerCityNodeInfoWnd", kqMadeBy<kqWorldPlayerCityNodeInfoWnd>, {.update = 29, .heavy = 16}},
        {WorldCitySetTeam, "kqWorldCitySetTeamWnd", kqMadeBy<kqWorldCitySetTeamWnd>, {.heavy = 17}},
        {WorldPlayerCityFormation, "kqWorldPlayerCityFormationWnd", kqMadeBy<kqWorldPlayerCityFormationWnd>, {.heavy = 19}},
        {WorldSelfCityInfo, "kqWorldSelfCityNodeInfoWnd", kqMadeBy<kqWorldSelfCityNodeInfoWnd>, {.update = 28, .heavy = 15}},
        {WorldTaskList, "kqWorldTaskListWnd", kqMadeBy<kqWorldTaskListWnd>, {.update = 8, .heavy = 24}},
        {WorldTaskDetail, "kqWorldTaskDetailWnd", kqMadeBy<kqWorldTaskDetailWnd>, {.heavy = 25}},
        {WorldTaskHeroSelect, "kqWorldTaskHeroSelectWnd", kqMadeBy<kqWorldTaskHeroSelectWnd>, {.update = 49, .heavy = 26}},
        {WorldYuanzhengTask, "kqWorldTaskYuanzhengWnd", kqMadeBy<kqWorldTaskYuanzhengWnd>, {.heavy = 27}},
        {Selfriend, "kqSelFriendWnd", kqMadeBy<kqSelFriendWnd>, {.heavy = 18}},
    });
}

// The hold is a counted reference to the stack's holder, so the stack stays alive through the
// opening and the redraw even if one of them drops the last other reference. The openers below
// start with the same line for the same reason.
void showWorld(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldWnd>(World)) wnd->refreshWorldMap();
}

// The table is looked up on each call, so one that is loaded later is picked up without a restart.
// The fallback is a static, which keeps the returned reference valid after the call.
const kqWorldAreaTable& worldAreaTable() {
    static const kqWorldAreaTable none;
    const kqWorldAreaTable* t = kqTables::find<kqWorldAreaTable>();
    return t ? *t : none;
}

const kqWorldNodeTable& worldNodeTable() {
    static const kqWorldNodeTable none;
    const kqWorldNodeTable* t = kqTables::find<kqWorldNodeTable>();
    return t ? *t : none;
}

// Needs no stack, because runningWnd is a static lookup. The pointer carries no reference of its
// own, so ask again rather than keep it.
kqWorldWnd* worldWnd() { return kqWndStack::runningWnd<kqWorldWnd>(World); }

void showWorldMainCity(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldNodeMainCityWnd>(WorldMainCity)) wnd->refresh();
}

// The state goes to the window unread, along with the record and the info; whatever choice depends
// on it is made in the window's refresh.
void showWorldNodeEmpty(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& info, int state) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldNodeEmptyWnd>(WorldNEmpty)) wnd->refresh(record, info, state);
}

void showWorldNodeResInfo(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldResNodeInfoWnd>(WorldNodeResInfo)) wnd->refresh(record, entry);
}

// Goes without the isShow test that refreshOrShowWorldSelfCityInfo makes, and it does not open a
// window, so it needs no stack.
void refreshWorldNodeResInfo(const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry) {
    if (auto* wnd = kqWndStack::runningWnd<kqWorldResNodeInfoWnd>(WorldNodeResInfo)) wnd->refresh(record, entry);
}

void showWorldResPopWnd(kqWndStack& stack, const nlohmann::ordered_json& list) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldResPopWnd>(WorldResPop)) wnd->refresh(list);
}

void showWorldPlayerInfo(kqWndStack& stack, const nlohmann::ordered_json& data) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldPlayerNodeInfoWnd>(WorldPlayerInfo)) wnd->refresh(data);
}

void showWorldNodeRobInfo(kqWndStack& stack, const nlohmann::ordered_json& data) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldRobNodeInfoWnd>(WorldNodeRobInfo)) wnd->refresh(data);
}

// The info and record of the result are pointers that start as null, and they are handed on as
// they are. A caller that sets them keeps both objects alive at least until this call returns.
void showWorldNodeOccupyResult(kqWndStack& stack, const kqWorldOccupyResult& result) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldDlgOccupyResult>(WorldNodeOccupResult)) wnd->refresh(result.type, result.info, result.record);
}

// This refresh takes a pointer where the neighbouring openers pass a reference. It is the address
// of the caller's data, so it is not null here, and the data stays the caller's.
void showCityOccupyResult(kqWndStack& stack, const nlohmann::ordered_json& data) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqOccupyResultWnd>(OccupyResult)) wnd->refresh(&data);
}

void showWorldPlayerCityInfo(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldPlayerCityNodeInfoWnd>(WorldPlayerCityInfo)) wnd->refresh(record, entry);
}

void showWorldCitySetTeam(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldCitySetTeamWnd>(WorldCitySetTeam)) wnd->refresh(record, entry);
}

// The window is returned so that the caller can go on working with it. It has already been
// refreshed by then, and a null result means that openWnd gave none.
kqBaseWnd* showWorldPlayerCityFormation(kqWndStack& stack, const nlohmann::ordered_json& data) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqWorldPlayerCityFormationWnd>(WorldPlayerCityFormation);
    if (wnd) wnd->refresh(data);
    return wnd;
}

void showWorldSelfCityInfo(kqWndStack& stack, const nlohmann::ordered_json& cityData) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldSelfCityNodeInfoWnd>(WorldSelfCityInfo)) wnd->refresh(cityData);
}

// A held window may be hidden, so being found is not enough: with the window held but not showing,
// refreshing alone would leave the player with nothing on screen, and the opener is used instead.
void refreshOrShowWorldSelfCityInfo(kqWndStack& stack, const nlohmann::ordered_json& cityData) {
    auto* wnd = kqWndStack::runningWnd<kqWorldSelfCityNodeInfoWnd>(WorldSelfCityInfo);
    if (wnd && wnd->isShow()) {
        wnd->refresh(cityData);
        return;
    }
    showWorldSelfCityInfo(stack, cityData);
}

void showWorldTaskList(kqWndStack& stack, int nodeId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldTaskListWnd>(WorldTaskList)) wnd->refresh(nodeId);
}

kqBaseWnd* showWorldTaskDetail(kqWndStack& stack, int taskId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqWorldTaskDetailWnd>(WorldTaskDetail);
    if (wnd) wnd->refresh(taskId);
    return wnd;
}

// No refresh happens here, unlike in the other openers, so the caller fills the picker after it
// gets the pointer. The return value is worked out before the hold is released.
kqWorldTaskHeroSelectWnd* showWorldTaskHeroSelect(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    return stack.openWnd<kqWorldTaskHeroSelectWnd>(WorldTaskHeroSelect);
}

void showWorldYuanzhengTaskList(kqWndStack& stack, int nodeId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWorldTaskYuanzhengWnd>(WorldYuanzhengTask)) wnd->refresh(nodeId);
}

kqBaseWnd* showSelfriendWnd(kqWndStack& stack, const nlohmann::ordered_json& list) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqSelFriendWnd>(Selfriend);
    if (wnd) wnd->refresh(list);
    return wnd;
}

// Both paths return the window that now holds the list. If two lists arrive in a row, the first
// opens the picker and the second, finding it shown, replaces the contents without opening it
// again.
kqBaseWnd* refreshOrShowSelfriendWnd(kqWndStack& stack, const nlohmann::ordered_json& list) {
    auto* wnd = kqWndStack::runningWnd<kqSelFriendWnd>(Selfriend);
    if (wnd && wnd->isShow()) {
        wnd->refresh(list);
        return wnd;
    }
    return showSelfriendWnd(stack, list);
}

// Ties the map's request type to its opener. The request itself is not read, since showWorld needs
// nothing but the stack. The other openers here are plain functions for callers that have a stack
// at hand.
void registerWorldScreens() {
    // The map has no modal layer; it is redrawn on every opening.
    openOnWndStack<kqShowWorld>([](kqWndStack& stack, auto&) { showWorld(stack); });
}

}  // namespace kqWnd
