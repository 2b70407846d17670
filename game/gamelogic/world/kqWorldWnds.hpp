#pragma once
// The world map's windows: their rows in the main scene's window table and their openers. The
// ids of the world windows not built yet stay with the placeholders (wnd/kqPlaceholderWnds.hpp).
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;
class kqWorldAreaTable;
class kqWorldNodeTable;
class kqWorldTaskHeroSelectWnd;
class kqWorldWnd;
struct rvWorldNodeRecord;

namespace kqWnd {

void registerWorldWnds(kqWndTable& table);
// Registers what opens the world windows when the model asks for them (kqScreens), at start-up.
void registerWorldScreens();

// The map, made on first use and kept, shown without a modal layer, then redrawn.
void showWorld(kqWndStack& stack);
// The world's area and node tables; empty ones while the data configuration holds none (the map
// then shows no areas or nodes).
const kqWorldAreaTable& worldAreaTable();
const kqWorldNodeTable& worldNodeTable();
// The map while it is held, shown or not; nullptr otherwise.
kqWorldWnd* worldWnd();
// The world's own windows, each made on first use and kept, modal, refreshed with what it shows.
void showWorldMainCity(kqWndStack& stack);
void showWorldNodeEmpty(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& info, int state);
void showWorldNodeResInfo(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
void showWorldResPopWnd(kqWndStack& stack, const nlohmann::ordered_json& list);
// Another player's resource with the answer of PlayerResource_Req or ChangeResPlayer_Req.
void showWorldPlayerInfo(kqWndStack& stack, const nlohmann::ordered_json& data);
// A rob point with the answer of RandResourceInfo_Req.
void showWorldNodeRobInfo(kqWndStack& stack, const nlohmann::ordered_json& data);
// The result toast of an occupation, a resource fight or a rob: {type, info, record}.
struct kqWorldOccupyResult {
    int type = 0;
    const nlohmann::ordered_json* info = nullptr;
    const rvWorldNodeRecord* record = nullptr;
};
void showWorldNodeOccupyResult(kqWndStack& stack, const kqWorldOccupyResult& result);
// The result of a city battle with its result answer; it ends the battle.
void showCityOccupyResult(kqWndStack& stack, const nlohmann::ordered_json& data);
// The own-resource window redrawn after a harvest, shown or not; nothing while it is not held.
void refreshWorldNodeResInfo(const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
// Another player's city with its node record and its entry of the world data.
void showWorldPlayerCityInfo(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
// The attack teams against that city.
void showWorldCitySetTeam(kqWndStack& stack, const rvWorldNodeRecord& record, const nlohmann::ordered_json& entry);
// The holder's defence teams with the answer of PlayerCityFormation_Req; the window shown, or
// nullptr.
kqBaseWnd* showWorldPlayerCityFormation(kqWndStack& stack, const nlohmann::ordered_json& data);
// A city of the lord's with a city answer's data; the second redraws it while it shows.
void showWorldSelfCityInfo(kqWndStack& stack, const nlohmann::ordered_json& cityData);
void refreshOrShowWorldSelfCityInfo(kqWndStack& stack, const nlohmann::ordered_json& cityData);
// A task node's board: its running tasks, then its offered ones.
void showWorldTaskList(kqWndStack& stack, int nodeId);
// An offered task's detail, where heroes are sent; the window shown, or nullptr.
kqBaseWnd* showWorldTaskDetail(kqWndStack& stack, int taskId);
// The world tasks' hero picker, shown; its opener then sets itself as its previous window and
// gives it the callback. nullptr when it cannot be made.
kqWorldTaskHeroSelectWnd* showWorldTaskHeroSelect(kqWndStack& stack);
// The windows the map's markers open that are built later.
// The clue event's tasks of the event post.
void showWorldYuanzhengTaskList(kqWndStack& stack, int nodeId);
// The friend picker of a city's defence with the offered friends; the second refreshes it in
// place while it shows. The window, or nullptr.
kqBaseWnd* showSelfriendWnd(kqWndStack& stack, const nlohmann::ordered_json& list);
kqBaseWnd* refreshOrShowSelfriendWnd(kqWndStack& stack, const nlohmann::ordered_json& list);

}  // namespace kqWnd
