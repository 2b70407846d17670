/*
 * Keeps the world map received from the server as one JSON tree, m_worldData, and answers lookups
 * by walking it. A full map replaces the tree, later answers patch entries inside it, and the task
 * tick counts times down in the same tree, so pointers from the lookups hold only until the next
 * change. Beside it are the data of one occupied city with three defence lineups, and three
 * lineups for attacking a city. init clears all of this, and onAfterEnterGame must run after it to
 * create the lineups; until then the lineup methods find null pointers and do nothing.
 */
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqWorldData.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace {

constexpr double kWorldMapFreshMinutes = 5;

// hasNumber is asked first, so that an entry without the id cannot match through a fallback value.
// Anything that is not an object, null included, simply does not match.
bool sameId(const Json& entry, const char* key, double id) {
    return entry.is_object() && kqRecord::hasNumber(entry, key) && kqRecord::number(entry, key) == id;
}

// The callback cannot stop forEach, so the first hit is kept and later ones are passed over. The
// result points into the list itself.
const Json* firstWith(const Json& list, const char* key, double id) {
    const Json* found = nullptr;
    kqRecord::forEach(list, [&](const Json& e) {
        if (!found && sameId(e, key, id)) found = &e;
    });
    return found;
}

// Callers overwrite the entry through this pointer. Adding to the list or erasing from it can make
// the pointer invalid, so it must be used at once.
Json* firstWith(Json& list, const char* key, double id) {
    for (Json& e : list)
        if (sameId(e, key, id)) return &e;
    return nullptr;
}

bool eraseFirstWith(Json& list, const char* key, double id) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (sameId(*it, key, id)) {
            // The erase makes the iterator invalid, so the loop has to be left here. A second
            // entry with the same id would stay.
            list.erase(it);
            return true;
        }
    return false;
}

bool ownsHero(int templateId) {
    return templateId > 0 && g_Self && g_Self->kHeroHandler && g_Self->kHeroHandler->getHeroByTemplateId(templateId);
}

// The node id a city window wrote into a request template before opening its editor.
double cityBeingSet(const char* templateName) {
    // Zero stands for no city being edited; the callers then compare it with each NodeId like any
    // other id.
    return hasMsgTemplate(templateName) ? kqRecord::number(msgTemplate(templateName), "NodeId") : 0;
}

// Adds at the end of out, so that several lineups can be gathered in one list. Nothing is
// filtered, so a hero found twice is listed twice.
void appendSlots(std::vector<int>& out, const Json& layOut) {
    kqRecord::forEach(layOut, [&](const Json& v) { out.push_back(kqRecord::whole(v)); });
}

void appendSlots(std::vector<int>& out, const kqBaseFormation* lineup) {
    if (lineup) out.insert(out.end(), lineup->slots.begin(), lineup->slots.end());
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------

void kqWorldHandler::init() {
    // Null, not an empty object, marks that no map is held: needsWorldMap and getWorldData test
    // for exactly that.
    m_worldData = nullptr;
    m_lastUpdateTime = 0;
    m_logListData = nullptr;
    for (bool& raised : m_notices) raised = false;
    m_needRedTask = false;
    m_notifyTaskList.clear();
    lastTime = os_timenow();
    m_worldResSceneId = 1;
    m_occupyCityData = Json::object();
    CityDefence1Formation.reset();
    CityDefence2Formation.reset();
    CityDefence3Formation.reset();
    m_defenceOldFormation2.reset();
    m_defenceOldFormation3.reset();
    m_fightFormation1.reset();
    m_fightFormation2.reset();
    m_fightFormation3.reset();
    for (auto& held : m_answers) held.reset();
}

// Keeps one answer per kind, with its ids, result and wealth flag already read out, and replaces
// the one held before. An answer that is not an object empties the slot, so that an older answer
// cannot be taken for the new one.
void kqWorldHandler::holdAnswer(Answer kind, const Json& answer) {
    auto& held = m_answers[static_cast<int>(kind)];
    if (!answer.is_object()) {
        held.reset();
        return;
    }
    // Two kinds name their node inside the entry they bring.
    const Json& nodeHolder = kind == Answer::PlayerResource ? kqRecord::at(answer, "PlayerRes")
                             : kind == Answer::GainResource ? kqRecord::at(answer, "OccupyRes")
                                                            : answer;
    // Only the random resources' answers name their area, and they name no node.
    const auto idIfAny = [](const Json& record, std::string_view key) {
        return kqRecord::hasNumber(record, key) ? kqRecord::id(record, key) : 0;
    };
    // An answer without a Result counts as a failed battle, never as a win. The flag tells whether
    // the answer has Wealth at all, whatever it holds.
    held = HeldAnswer{idIfAny(nodeHolder, "NodeId"), idIfAny(answer, "AreaId"),
                      kqUtil::wholeNumber<int>(kqRecord::number(answer, "Result", EBattleResult::EBattleResult_fail)),
                      !kqRecord::probe(answer, "Wealth").is_null(), answer};
}

void kqWorldHandler::clearAnswer(Answer kind) { m_answers[static_cast<int>(kind)].reset(); }

// The pointer leads into the slot and ends when the same kind is held again or cleared, or when
// init runs.
const kqWorldHandler::HeldAnswer* kqWorldHandler::heldAnswer(Answer kind) const {
    const auto& held = m_answers[static_cast<int>(kind)];
    return held ? &*held : nullptr;
}

void kqWorldHandler::onAfterEnterGame() {
    // Two clocks that must not be mixed: lastTime comes from os_timenow and drives the task
    // countdown, m_lastUpdateTime comes from currentServerTime and gives the age of the map.
    lastTime = os_timenow();
    m_lastUpdateTime = currentServerTime();
    CityDefence1Formation = kqWorldCityDefence1Formation::create();
    CityDefence2Formation = kqWorldCityDefence2Formation::create();
    CityDefence3Formation = kqWorldCityDefence3Formation::create();
    // Copies exist for lineups 2 and 3 only; they hold the state from before editing, which
    // closeDefenceEditor compares with.
    m_defenceOldFormation2 = kqWorldCityDefence2Formation::create();
    m_defenceOldFormation3 = kqWorldCityDefence3Formation::create();
    m_fightFormation1 = kqWorldCityFightFormation1::create();
    m_fightFormation2 = kqWorldCityFightFormation2::create();
    m_fightFormation3 = kqWorldCityFightFormation3::create();
}

// The frame time is ignored, because tickTasks measures the passed time itself from lastTime.
void kqWorldHandler::update(double) { tickTasks(); }

void kqWorldHandler::tickTasks() {
    if (!m_worldData.is_object()) return;
    Json* states = kqRecord::find(m_worldData, {"TaskStateInfo", "TaskStateList"});
    if (!states || !kqRecord::isTable(*states)) {
        // Without a task list no task can be finished, so marks left by an earlier tick are taken
        // back.
        m_notifyTaskList.clear();
        m_needRedTask = false;
        return;
    }
    // Whole seconds only, the rest carried to the next tick, so that a stalled frame costs the
    // tasks exactly the time that passed.
    const double passed = std::floor(os_timenow() - lastTime);
    // With 2.7 seconds since lastTime, passed is 2, lastTime moves on by 2 and the 0.7 counts
    // towards the next tick. Under one second it returns before the marks are cleared, so they
    // stand between two counted ticks.
    if (passed < 1) return;
    lastTime += passed;
    // The marks are rebuilt from nothing on each counted tick, so a node whose finished task has
    // gone from the list loses its mark.
    m_needRedTask = false;
    m_notifyTaskList.clear();
    for (Json& node : kqRecord::listIn(m_worldData, {"TaskStateInfo", "TaskStateList"})) {
        Json* tasks = kqRecord::find(node, "NodeTaskStateList");
        if (!tasks || !kqRecord::isTable(*tasks)) continue;
        for (Json& task : kqRecord::listIn(node, "NodeTaskStateList")) {
            if (!task.is_object()) continue;
            // With 2 seconds passed, a LeftTm of 5 becomes 3, and a LeftTm of 1 gives -1 and is
            // stored as 0. A task at 0 comes through here again on later ticks, which keeps its
            // node marked until the entry is replaced.
            const double left = kqRecord::number(task, "LeftTm") - passed;
            if (left > 0) {
                kqRecord::setNumber(task, "LeftTm", left);
                continue;
            }
            kqRecord::setNumber(task, "LeftTm", 0);
            m_needRedTask = true;
            // The task's own NodeId is preferred, and the entry around it is the fallback. Several
            // finished tasks of one node share one key in the map.
            const Json& nodeId = kqRecord::hasNumber(task, "NodeId") ? task["NodeId"] : kqRecord::at(node, "NodeId");
            m_notifyTaskList[kqRecord::whole(nodeId)] = 1;
        }
    }
}

// ---- opening the map -------------------------------------------------------------------------------

bool kqWorldHandler::needsWorldMap() const {
    // A raised city or resource notice makes the held map out of date whatever its age;
    // updateWorldData lowers both.
    if (hasNotice(Notice::CityOccupy) || hasNotice(Notice::ResOccupy) || m_worldData.is_null()) return true;
    // The age is cut to whole minutes before the comparison: 359 seconds give 5 and the held map
    // is still used, 360 give 6 and a new one is requested.
    const double minutes = std::floor(std::floor(currentServerTime() - m_lastUpdateTime) / 60);
    return minutes > kWorldMapFreshMinutes;
}

// When a map has to be requested, the screen is not shown on this path: updateWorldData shows it
// once it is given the new map.
void kqWorldHandler::openWorld() {
    if (needsWorldMap()) {
        const Json body = Json::object();
        kqNetMsgFamily::send(&body, MSG_ID::WorldMap_Req, "WorldMap_Req");
        return;
    }
    kqScreens::show(kqShowWorld{});
}

// Replaces the whole tree, so pointers from earlier lookups must not be used after it. Null data
// also lowers the notices and restarts the age, but needsWorldMap still answers true for a null
// map, so the next opening asks again.
void kqWorldHandler::updateWorldData(const Json& data) {
    m_worldData = data;
    m_notices[static_cast<int>(Notice::CityOccupy)] = m_notices[static_cast<int>(Notice::ResOccupy)] = false;
    m_lastUpdateTime = currentServerTime();
    if (!data.is_null()) kqScreens::show(kqShowWorld{});
}

const Json* kqWorldHandler::getWorldData() const { return m_worldData.is_null() ? nullptr : &m_worldData; }

// ---- lookups ---------------------------------------------------------------------------------------

const Json* kqWorldHandler::findIn(std::initializer_list<std::string_view> path, const char* key, double id) const {
    // The shared step of the lookups by node: it follows the path to a list in the map and gives
    // the first entry with that id, or nullptr.
    return firstWith(kqRecord::at(m_worldData, path), key, id);
}

const Json* kqWorldHandler::getNodeResInfo(double nodeId) const {
    return findIn({"OccupyResInfo", "OccupyResList"}, "NodeId", nodeId);
}

const Json* kqWorldHandler::getOccupyCityInfo(double nodeId) const {
    return findIn({"OccupyCityInfo", "OccupyCityList"}, "NodeId", nodeId);
}

const Json* kqWorldHandler::getPlayerResInfo(double nodeId) const {
    return findIn({"PlayerResInfo", "PlayerResList"}, "NodeId", nodeId);
}

const Json* kqWorldHandler::getPlayerCityInfo(double nodeId) const {
    return findIn({"PlayerCityInfo", "PlayerCityList"}, "NodeId", nodeId);
}

// Finds the node's entry first and then the list inside it. An unknown node and a node whose list
// is null both give nullptr, so callers need one test.
const Json* kqWorldHandler::getWorldFreeTaskList(double nodeId) const {
    const Json* entry = findIn({"FreeTaskInfo", "FreeTaskList"}, "NodeId", nodeId);
    const Json* list = entry ? &kqRecord::at(*entry, "TaskIdInfo") : nullptr;
    return list && !list->is_null() ? list : nullptr;
}

const Json* kqWorldHandler::getWorldDoingTaskList(double nodeId) const {
    const Json* entry = findIn({"TaskStateInfo", "TaskStateList"}, "NodeId", nodeId);
    const Json* list = entry ? &kqRecord::at(*entry, "NodeTaskStateList") : nullptr;
    return list && !list->is_null() ? list : nullptr;
}

const Json* kqWorldHandler::getWorldYuanzhengTaskList() const {
    const Json& event = kqRecord::at(m_worldData, "BgzEventInfo");
    if (!event.is_object()) return nullptr;
    const Json& list = kqRecord::at(event, "TaskList");
    return list.is_null() ? nullptr : &list;
}

const Json* kqWorldHandler::getWorldEventTaskList(double nodeId) const {
    const Json& event = kqRecord::at(m_worldData, "BgzEventInfo");
    // The map holds a single event of this kind, so its tasks are given only for the node that the
    // event names. sameId also turns away an event that is null.
    return sameId(event, "NodeId", nodeId) ? getWorldYuanzhengTaskList() : nullptr;
}

const Json* kqWorldHandler::getWorldEventDaoFeiData(double nodeId) const {
    const Json& event = kqRecord::at(m_worldData, "DfEventInfo");
    return sameId(event, "NodeId", nodeId) ? &event : nullptr;
}

// ---- areas -----------------------------------------------------------------------------------------

bool kqWorldHandler::isAreaOpen(int areaId) const {
    bool open = false;
    // OpenAreaInfo holds bare numbers, not records, so the ids are compared directly and entries
    // that are not numbers are skipped.
    kqRecord::forEach(kqRecord::at(m_worldData, "OpenAreaInfo"),
                      [&](const Json& id) { open = open || (id.is_number() && id.get<double>() == areaId); });
    return open;
}

bool kqWorldHandler::hasNodeInArea(int areaId) const {
    // Without the node table the answer is false for every area; get is reached only after find
    // has shown that the table is there.
    if (!g_DataConfig || !kqTables::find<kqWorldNodeTable>()) return false;
    for (const auto& [id, node] : kqTables::get<kqWorldNodeTable>().records)
        if (node.areaId == areaId) return true;
    return false;
}

kqWorldPoint kqWorldHandler::getAreaCenterPos(int areaId) const {
    // An unknown area, or a table that is not loaded, gives a default kqWorldPoint.
    const rvWorldAreaRecord* area =
        kqTables::find<kqWorldAreaTable>() ? kqTables::get<kqWorldAreaTable>().getRecord(areaId) : nullptr;
    return area ? area->mapPosition() : kqWorldPoint{};
}

void kqWorldHandler::removeAreaAwardBox(double areaId) {
    Json* list = kqRecord::find(m_worldData, {"AreaAwardInfo", "AreaAwardList"});
    if (list && list->is_array()) eraseFirstWith(*list, "AreaId", areaId);
}

void kqWorldHandler::removeAreaRandResInfoById(double areaId) {
    if (!m_worldData.is_object()) return;
    eraseFirstWith(kqRecord::listIn(m_worldData, {"AreaRandResInfo", "AreaRandResList"}), "AreaId", areaId);
}

void kqWorldHandler::addAwardBox(const Json& box) {
    if (!m_worldData.is_object()) return;
    // operator[] adds a missing key as null, so each level is checked and built before push_back.
    // Existing boxes are kept, and without a map the box is dropped.
    Json& info = m_worldData["AreaAwardInfo"];
    if (!info.is_object()) info = Json::object();
    if (!info["AreaAwardList"].is_array()) info["AreaAwardList"] = Json::array();
    info["AreaAwardList"].push_back(box);
}

// ---- patches ---------------------------------------------------------------------------------------

void kqWorldHandler::updateNodeInfoById(double nodeId, int kind, const Json& record) {
    using namespace E_WORLD_NODE_TYPE;
    // Names two lists, each by its info object and the list inside it: the record is added to the
    // first, and the node's entry is erased from the second.
    struct Move {
        const char *toInfo, *toList, *fromInfo, *fromList;
    };
    Move move{};
    // The kind chooses the list that the node leaves: a resource held by an NPC goes from
    // NpcResList to OccupyResList. An empty node takes the city's path, where the erase does
    // nothing if PlayerCityList lacks the node. Any other kind returns before the map is touched.
    switch (kind) {
        case E_NPC_OCCUPY_RES: move = {"OccupyResInfo", "OccupyResList", "NpcResInfo", "NpcResList"}; break;
        case E_PLAYER_OCCUPY_RES: move = {"OccupyResInfo", "OccupyResList", "PlayerResInfo", "PlayerResList"}; break;
        case E_EMPTY:
        case E_PLAYER_OCCUPY_CITY: move = {"OccupyCityInfo", "OccupyCityList", "PlayerCityInfo", "PlayerCityList"}; break;
        default: return;
    }
    if (!m_worldData.is_object()) return;
    kqRecord::listIn(m_worldData, {move.toInfo, move.toList}).push_back(record);
    if (kind == E_EMPTY || kind == E_PLAYER_OCCUPY_CITY) {
        Json& info = m_worldData["OccupyCityInfo"];
        // The length is a member of its own, which isHadGuidePlayerNode reads instead of the
        // list's size, so it has to follow the push. Two cities and a new one give 3.
        kqRecord::setNumber(info, "OccupyCityListLen", static_cast<double>(info["OccupyCityList"].size()));
    }
    eraseFirstWith(kqRecord::listIn(m_worldData, {move.fromInfo, move.fromList}), "NodeId", nodeId);
}

void kqWorldHandler::updateOcuupyResInfo(const Json& record) {
    if (!record.is_object() || !m_worldData.is_object()) return;
    Json& list = kqRecord::listIn(m_worldData, {"OccupyResInfo", "OccupyResList"});
    // Only an entry that is already listed is replaced. A node that is not found is ignored here;
    // updateNodeInfoById is what adds one.
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(record, "NodeId"))) *e = record;
}

void kqWorldHandler::updateOcuupyCityInfo(const Json& record) {
    if (!record.is_object() || !m_worldData.is_object()) return;
    Json& list = kqRecord::listIn(m_worldData, {"OccupyCityInfo", "OccupyCityList"});
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(record, "NodeId"))) *e = record;
}

void kqWorldHandler::updatePlayerResData(const Json& data) {
    const Json& res = kqRecord::at(data, "PlayerRes");
    if (!res.is_object() || !m_worldData.is_object()) return;
    const double id = kqRecord::number(res, "NodeId");
    // Every entry with this id is overwritten, whereas updateWorldPlayerRes stops at the first one
    // and works only on a list that already exists.
    for (Json& e : kqRecord::listIn(m_worldData, {"PlayerResInfo", "PlayerResList"}))
        if (sameId(e, "NodeId", id)) e = res;
}

void kqWorldHandler::updateWorldPlayerRes(const Json& data) {
    const Json& res = kqRecord::at(data, "PlayerRes");
    if (!res.is_object() || !m_worldData.is_object()) return;
    Json* list = kqRecord::find(m_worldData, {"PlayerResInfo", "PlayerResList"});
    if (!list || !list->is_array()) return;
    if (Json* e = firstWith(*list, "NodeId", kqRecord::number(res, "NodeId"))) *e = res;
}

void kqWorldHandler::updatePlayerCityData(const Json& record) {
    if (!record.is_object() || !m_worldData.is_object()) return;
    const double id = kqRecord::number(record, "NodeId");
    for (Json& e : kqRecord::listIn(m_worldData, {"PlayerCityInfo", "PlayerCityList"}))
        if (sameId(e, "NodeId", id)) e = record;
}

void kqWorldHandler::updateWorldGuideInfo(const Json& info) {
    // The object test matters: operator[] on a null Json would turn it into an object, and
    // needsWorldMap would then take a map with nothing but this member for a received one.
    if (m_worldData.is_object()) m_worldData["WorldGuideInfo"] = info;
}

void kqWorldHandler::updateWorldBaseInfo(const Json& info) {
    if (m_worldData.is_object()) m_worldData["WorldBaseInfo"] = info;
}

void kqWorldHandler::updateWorldTaskAccept(const Json& data) {
    if (m_worldData.is_object()) {
        Json& list = kqRecord::listIn(m_worldData, {"FreeTaskInfo", "FreeTaskList"});
        // In this answer FreeTaskList is the entry of one node, not a list of entries, so it
        // replaces the node's whole entry in the map.
        if (Json* e = firstWith(list, "NodeId", kqRecord::number(data, "NodeId"))) *e = kqRecord::at(data, "FreeTaskList");
    }
    // The answer to accepting a task carries the node's new task state too, and it is stored by
    // the same steps as after a completed task.
    updateWorldTaskComplete(data);
}

void kqWorldHandler::updateWorldTaskComplete(const Json& data) {
    // One node's record with its NodeId, in spite of the key, which is why an object is required
    // and not an array.
    const Json& state = kqRecord::at(data, "TaskStateList");
    if (!state.is_object() || !m_worldData.is_object()) return;
    Json& info = m_worldData["TaskStateInfo"];
    Json& list = kqRecord::listIn(info, "TaskStateList");
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(state, "NodeId"))) {
        *e = state;
        return;
    }
    // Stored after the last counted entry, and counted.
    const double len = kqRecord::number(info, "TaskStateListLen");
    // With a count of 2 and three stored entries, the new one goes in at index 2, before the
    // third, and the count becomes 3. max keeps a negative count from becoming a huge index, and a
    // count at or past the end of the list appends.
    const size_t at = static_cast<size_t>(std::max(0.0, len));
    if (at < list.size())
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), state);
    else
        list.push_back(state);
    kqRecord::setNumber(info, "TaskStateListLen", len + 1);
}

void kqWorldHandler::updateWorldYuanzhengTaskComplete(const Json& data) {
    if (m_worldData.is_object()) m_worldData["BgzEventInfo"] = kqRecord::at(data, "BgzEventInfo");
}

void kqWorldHandler::updateWorldDaoFeiTask(const Json&) {
    // The member is set to null and not erased; getWorldEventDaoFeiData then gives nullptr for
    // every node, because sameId accepts objects only.
    if (m_worldData.is_object()) m_worldData["DfEventInfo"] = nullptr;
}

void kqWorldHandler::updateWorldLogData(const Json& data) {
    // What the notice announced is in the log now.
    m_notices[static_cast<int>(Notice::Log)] = false;
    m_logListData = data;
}

const Json& kqWorldHandler::getWorldLogData() const { return kqRecord::at(m_logListData, "WorldLogList"); }

// ---- heroes and tasks ------------------------------------------------------------------------------

const Json* kqWorldHandler::getHeroWorldTaskState(int heroTemplateId) const {
    // Searches three levels: the nodes, their tasks and the hero ids of each task. forEach runs on
    // after a hit, so found is tested inside to keep the first task. The result points into
    // m_worldData.
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(m_worldData, {"TaskStateInfo", "TaskStateList"}), [&](const Json& node) {
        kqRecord::forEach(kqRecord::at(node, "NodeTaskStateList"), [&](const Json& task) {
            if (found) return;
            kqRecord::forEach(kqRecord::at(task, "HeroTidList"), [&](const Json& id) {
                if (!found && id.is_number() && kqRecord::whole(id) == heroTemplateId) found = &task;
            });
        });
    });
    return found;
}

std::vector<Json> kqWorldHandler::getSortedHerosByNotHasWorldTask(int heroType) const {
    if (!g_Self || !g_Self->kHeroHandler) return {};
    // Busy heroes are collected from all types, and the hero handler then applies the wanted type
    // together with this list of template ids.
    std::vector<int> busy;
    for (const Json& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All))
        if (getHeroWorldTaskState(kqRecord::intNumber(hero, "TemplateId"))) busy.push_back(kqRecord::intNumber(hero, "TemplateId"));
    return g_Self->kHeroHandler->getSortedHerosByTypeAndLimit(heroType, busy);
}

std::vector<Json> kqWorldHandler::getSortedHerosByHasWorldTask() const {
    if (!g_Self || !g_Self->kHeroHandler) return {};
    std::vector<Json> busy;
    for (const Json& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All))
        if (getHeroWorldTaskState(kqRecord::intNumber(hero, "TemplateId"))) busy.push_back(hero);
    // Higher level comes first and quality decides only between equal levels: level 30 with
    // quality 2 stands before level 20 with quality 5. The stable sort leaves full ties in the
    // hero handler's order.
    std::stable_sort(busy.begin(), busy.end(), [](const Json& a, const Json& b) {
        if (kqRecord::intNumber(a, "Level") != kqRecord::intNumber(b, "Level"))
            return kqRecord::intNumber(a, "Level") > kqRecord::intNumber(b, "Level");
        return kqRecord::intNumber(a, "Quality") > kqRecord::intNumber(b, "Quality");
    });
    return busy;
}

// ---- guides ----------------------------------------------------------------------------------------

bool kqWorldHandler::isHadGuidePlayerNode() const {
    // Reads the stored count and not the list, as isHadGuideTaskNode does, so code that adds an
    // entry has to keep the count in step.
    return m_worldData.is_object() && kqRecord::number(kqRecord::at(m_worldData, "OccupyCityInfo"), "OccupyCityListLen") > 0;
}

bool kqWorldHandler::isHadGuideTaskNode() const {
    return m_worldData.is_object() && kqRecord::number(kqRecord::at(m_worldData, "TaskStateInfo"), "TaskStateListLen") > 0;
}

// ---- the player's cities ---------------------------------------------------------------------------

kqBaseFormation* kqWorldHandler::cityDefenceFormation(int lineupType) const {
    // The handler keeps ownership of the lineup. The result is nullptr for any other type, and
    // also before onAfterEnterGame has created the lineups.
    switch (lineupType) {
        case EWorldFormationType::FormationType1: return CityDefence1Formation.get();
        case EWorldFormationType::FormationType2: return CityDefence2Formation.get();
        case EWorldFormationType::FormationType3: return CityDefence3Formation.get();
        default: return nullptr;
    }
}

void kqWorldHandler::updateOccupyCityData(const Json& data) {
    m_occupyCityData = data;
    // The defence lineups are rebuilt even when no map is held; only the replacement of the city's
    // entry further down needs the map.
    updateCityInformationData(&m_occupyCityData);
    const Json& base = kqRecord::at(data, "OccupyCityBaseInfo");
    if (!base.is_object() || !m_worldData.is_object()) return;
    Json& list = kqRecord::listIn(m_worldData, {"OccupyCityInfo", "OccupyCityList"});
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(base, "NodeId"))) *e = base;
}

void kqWorldHandler::updateCityInformationData(const Json* data) {
    // All three lineups are emptied first, so a type missing from the data ends up empty and does
    // not keep the heroes of the city before. A null pointer therefore just clears them.
    for (int type = 1; type <= 3; ++type)
        if (kqBaseFormation* lineup = cityDefenceFormation(type)) lineup->reset();
    if (!data) return;
    kqRecord::forEach(kqRecord::at(*data, {"CityFormationInfo", "FormationList"}), [&](const Json& entry) {
        kqBaseFormation* lineup = cityDefenceFormation(kqRecord::intNumber(entry, "FormationType"));
        if (!lineup) return;
        kqRecord::forEach(kqRecord::at(entry, {"FormationHeroInfo", "HeroList"}), [&](const Json& hero) {
            const int place = kqRecord::intNumber(hero, "FormationIndex");
            const int templateId = kqRecord::intNumber(hero, "TemplateId");
            // A hero the player does not own leaves its place empty.
            if (ownsHero(templateId))
                lineup->replace(place, templateId);
            else
                lineup->remove(place);
        });
        lineup->refreshFormationId();
    });
}

std::optional<double> kqWorldHandler::getFormationFightValue(int lineupType) const {
    const Json* entry = firstWith(kqRecord::at(m_occupyCityData, {"OccupyCityBaseInfo", "CityFormationBaseInfo", "FormationList"}),
                                  "FormationType", lineupType);
    // An empty optional keeps an unknown fight value apart from a real value of 0.
    if (!entry || !kqRecord::hasNumber(*entry, "FightValue")) return std::nullopt;
    return kqRecord::number(*entry, "FightValue");
}

const Json* kqWorldHandler::getCityFormationInfoByType(int lineupType) const {
    return firstWith(kqRecord::at(m_occupyCityData, {"CityFormationInfo", "FormationList"}), "FormationType", lineupType);
}

std::vector<double> kqWorldHandler::getLimitFriend() const {
    std::vector<double> friends;
    const double city = cityBeingSet("SetCityFriendsFormationReq");
    kqRecord::forEach(kqRecord::at(m_worldData, {"OccupyCityInfo", "OccupyCityList"}), [&](const Json& occupied) {
        // The city being edited is skipped, so the friend already placed there is not in the
        // result. From the other cities the players of their type 1 lineups are collected.
        if (sameId(occupied, "NodeId", city)) return;
        kqRecord::forEach(kqRecord::at(occupied, {"CityFormationBaseInfo", "FormationList"}), [&](const Json& f) {
            if (kqRecord::intNumber(f, "FormationType") == EWorldFormationType::FormationType1 && kqRecord::hasNumber(f, "PlayerId"))
                friends.push_back(kqRecord::number(f, "PlayerId"));
        });
    });
    return friends;
}

std::vector<int> kqWorldHandler::getHerosByInformation(int lineupType) const {
    std::vector<int> heroes;
    const double city = cityBeingSet("SetCityFormationReq");
    kqRecord::forEach(kqRecord::at(m_worldData, {"OccupyCityInfo", "OccupyCityList"}), [&](const Json& occupied) {
        // The city being edited adds only its lineup of the asked type, while the other cities add
        // all their lineups but type 1, whatever type was asked for.
        const bool beingSet = sameId(occupied, "NodeId", city);
        kqRecord::forEach(kqRecord::at(occupied, {"CityFormationBaseInfo", "FormationList"}), [&](const Json& f) {
            const int type = kqRecord::intNumber(f, "FormationType");
            // A friend's lent heroes are theirs, not the player's: never left out.
            if (beingSet ? type == lineupType : type != EWorldFormationType::FormationType1)
                appendSlots(heroes, kqRecord::at(f, "LayOut"));
        });
    });
    return heroes;
}

std::vector<int> kqWorldHandler::getHerosLimitOnFightCity(int editorKind) const {
    std::vector<int> heroes;
    const kqBaseFormation* lineups[] = {m_fightFormation1.get(), m_fightFormation2.get(), m_fightFormation3.get()};
    // The three editor kinds are taken as consecutive numbers, so the difference is an index from
    // 0 to 2. Editing the second lineup gives 1, and the heroes of the first and third are
    // returned; a kind outside the range gives an empty list.
    const int edited = editorKind - FormationType_WorldCityFight1;
    if (edited < 0 || edited > 2) return heroes;
    for (int i = 0; i < 3; ++i)
        if (i != edited) appendSlots(heroes, lineups[i]);
    return heroes;
}

// Type 1 has no copy, and the nullptr makes both copyDefenceFormation and closeDefenceEditor do
// nothing for it.
kqBaseFormation* kqWorldHandler::defenceCopy(int lineupType) const {
    if (lineupType == EWorldFormationType::FormationType2) return m_defenceOldFormation2.get();
    if (lineupType == EWorldFormationType::FormationType3) return m_defenceOldFormation3.get();
    return nullptr;
}

// Must run before the lineup is edited, because closeDefenceEditor takes this copy as the state to
// compare with.
void kqWorldHandler::copyDefenceFormation(int lineupType) {
    kqBaseFormation* copy = defenceCopy(lineupType);
    const kqBaseFormation* lineup = cityDefenceFormation(lineupType);
    if (copy && lineup) copy->copy(*lineup);
}

void kqWorldHandler::closeDefenceEditor(int lineupType) {
    const kqBaseFormation* copy = defenceCopy(lineupType);
    const kqBaseFormation* lineup = cityDefenceFormation(lineupType);
    // A lineup equal to its copy sends nothing, so opening and closing the editor without a change
    // costs no request.
    if (!copy || !lineup || lineup->isEqualTo(*copy)) return;
    // The template is filled in place and not built anew, because the city window has already
    // written the NodeId into it; only the lineup's own fields are set here.
    Json& body = msgTemplate("SetCityFormationReq");
    body["FormationType"] = lineupType;
    body["FormationId"] = lineup->techId;
    body["LayOut"] = Json(std::vector<int>(lineup->slots.begin(), lineup->slots.end()));
    kqNetMsgFamily::send(&body, MSG_ID::SetCityFormation_Req, "SetCityFormation_Req");
}
