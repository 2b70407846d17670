/*
 * Holds the last map answer as one JSON tree and patches it in place, so that the world windows
 * can go on reading it without a new request. openWorld either shows the held map or sends a
 * request, and updateWorldData stores an answer, clears the notices that force a request and shows
 * the window. Most patches find their entry by NodeId and do nothing while no map is held. update
 * runs the task countdowns in the same tree, while the city data with its lineups and the world
 * log are stored apart from it.
 */
#include "game/gamecore/kqWorldHandler.hpp"

#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace {

constexpr double kWorldMapFreshMinutes = 5;

// Gives 0 without a season handler, so the age of the map cannot be judged then and needsWorldMap
// rests on the flags and the null test.
double serverTime() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

// An entry without a number under the key never matches, whatever value number would give for it,
// not even when the id sought is 0.
bool sameId(const Json& entry, const char* key, double id) {
    return entry.is_object() && kqRecord::hasNumber(entry, key) && kqRecord::number(entry, key) == id;
}

// The first entry of a list with that id, or nullptr.
Json* firstWith(Json& list, const char* key, double id) {
    // The pointer refers into the list, so it must be used before anything is inserted or erased
    // there.
    for (Json& e : list)
        if (sameId(e, key, id)) return &e;
    return nullptr;
}

bool eraseFirstWith(Json& list, const char* key, double id) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (sameId(*it, key, id)) {
            // Erasing invalidates the iterator, so the loop has to end here. A second entry with
            // the same id stays.
            list.erase(it);
            return true;
        }
    return false;
}

bool ownsHero(int templateId) {
    return templateId > 0 && g_Self && g_Self->kHeroHandler && g_Self->kHeroHandler->getHeroByTemplateId(templateId);
}

}  // namespace

void kqWorldHandler::init() {
    m_worldData = nullptr;
    m_occupyCityData = nullptr;
    m_worldLog = nullptr;
    m_lastUpdateTime = 0;
    // Starts the countdown from now; from 0, the first elapsed time would be the whole clock
    // value.
    m_lastTick = os_timenow();
    for (kqLineup& l : m_cityFormations) l.clear();
    resOccupyNotify = cityOccupyNotify = hasnewLogNotity = false;
    playerCityWndReq = setFightTeamWndReq = friendInfoReq = false;
    worldResSceneId = 0;
}

void kqWorldHandler::update(double) {
    const double now = os_timenow();
    const double elapsed = now - m_lastTick;
    // Unlike a fixed step of one second, the whole elapsed time is taken off below, so neither
    // fractions nor long gaps are lost.
    if (elapsed < 1) return;
    m_lastTick = now;
    // Tested before listIn is asked for the list to change, so a map without task states is left
    // alone.
    if (!kqRecord::find(m_worldData, {"TaskStateInfo", "TaskStateList"})) return;
    for (Json& node : kqRecord::listIn(m_worldData, {"TaskStateInfo", "TaskStateList"})) {
        Json* tasks = kqRecord::find(node, "NodeTaskStateList");
        if (!tasks || !kqRecord::isTable(*tasks)) continue;
        for (Json& task : *tasks) {
            if (!task.is_object() || !kqRecord::hasNumber(task, "LeftTm")) continue;
            const double left = kqRecord::number(task, "LeftTm");
            // Stops at 0: with 3 seconds left and 5 elapsed the task gets 0, not -2. A task at 0
            // is not written again.
            if (left > 0) kqRecord::setNumber(task, "LeftTm", left > elapsed ? left - elapsed : 0);
        }
    }
}

bool kqWorldHandler::needsWorldMap() const {
    if (cityOccupyNotify || resOccupyNotify || m_worldData.is_null()) return true;
    // Only whole minutes count: 359 seconds give 5, which is still fresh, and 360 give 6, which
    // asks for a new map.
    const double minutes = std::floor(std::floor(serverTime() - m_lastUpdateTime) / 60);
    return minutes > kWorldMapFreshMinutes;
}

void kqWorldHandler::openWorld() {
    if (needsWorldMap()) {
        const Json body = Json::object();
        kqNetMsgFamily::send(&body, MSG_ID::WorldMap_Req, "WorldMap_Req");
        // Nothing is shown yet; the window opens when updateWorldData is given the map.
        return;
    }
    kqUi().showFeatureWnd(kqFeatureWnd::World);
}

void kqWorldHandler::updateWorldData(const Json& data) {
    m_worldData = data;
    // Both flags make needsWorldMap true, so leaving one set would make each openWorld send
    // another request in spite of the new map.
    cityOccupyNotify = resOccupyNotify = false;
    m_lastUpdateTime = serverTime();
    if (!data.is_null()) kqUi().showFeatureWnd(kqFeatureWnd::World);
}

void kqWorldHandler::updatePlayerResData(const Json& data) {
    const Json& res = kqRecord::at(data, "PlayerRes");
    if (!res.is_object()) return;
    const double id = kqRecord::number(res, "NodeId");
    // Replaces each entry with this id, where updateOcuupyResInfo stops at the first. An unknown
    // node is not added.
    for (Json& e : kqRecord::listIn(m_worldData, {"PlayerResInfo", "PlayerResList"}))
        if (sameId(e, "NodeId", id)) e = res;
}

void kqWorldHandler::updateOcuupyResInfo(const Json& record) {
    if (!record.is_object() || !m_worldData.is_object()) return;
    Json& list = kqRecord::listIn(m_worldData, {"OccupyResInfo", "OccupyResList"});
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(record, "NodeId"))) *e = record;
}

// Moves a node between two lists of the map: the new record is appended to the target list, and
// the first entry with nodeId leaves the source list. An unknown kind changes nothing.
void kqWorldHandler::updateNodeInfoById(double nodeId, int kind, const Json& record) {
    using namespace EWorldNodeChange;
    const char* to = nullptr;
    const char* from = nullptr;
    switch (kind) {
        case E_NPC_OCCUPY_RES: to = "OccupyResInfo/OccupyResList", from = "NpcResInfo/NpcResList"; break;
        case E_PLAYER_OCCUPY_RES: to = "OccupyResInfo/OccupyResList", from = "PlayerResInfo/PlayerResList"; break;
        // Shares the lists of the next case: the node goes from the player cities to the occupied
        // cities.
        case E_EMPTY:
        case E_PLAYER_OCCUPY_CITY: to = "OccupyCityInfo/OccupyCityList", from = "PlayerCityInfo/PlayerCityList"; break;
        default: return;
    }
    if (!m_worldData.is_object()) return;
    // The path is taken by value so that the two string views cut from it stay valid during the
    // listIn call.
    auto listAt = [&](std::string path) -> Json& {
        const auto slash = path.find('/');
        return kqRecord::listIn(m_worldData, {std::string_view(path).substr(0, slash), std::string_view(path).substr(slash + 1)});
    };
    listAt(to).push_back(record);
    if (kind == E_EMPTY || kind == E_PLAYER_OCCUPY_CITY) {
        Json& info = m_worldData["OccupyCityInfo"];
        // The stored length is taken from the list after the append, so the two agree even if they
        // differed before.
        kqRecord::setNumber(info, "OccupyCityListLen", static_cast<double>(info["OccupyCityList"].size()));
    }
    eraseFirstWith(listAt(from), "NodeId", nodeId);
}

void kqWorldHandler::updateWorldGuideInfo(const Json& info) {
    if (m_worldData.is_object()) m_worldData["WorldGuideInfo"] = info;
}

void kqWorldHandler::updateWorldBaseInfo(const Json& info) {
    if (m_worldData.is_object()) m_worldData["WorldBaseInfo"] = info;
}

void kqWorldHandler::removeAreaRandResInfoById(double areaId) {
    if (!m_worldData.is_object()) return;
    eraseFirstWith(kqRecord::listIn(m_worldData, {"AreaRandResInfo", "AreaRandResList"}), "AreaId", areaId);
}

void kqWorldHandler::updateOccupyCityData(const Json& data) {
    m_occupyCityData = data;
    // All three are emptied first, so a lineup missing from the new data does not keep its old
    // heroes.
    for (kqLineup& l : m_cityFormations) l.clear();
    kqRecord::forEach(kqRecord::at(data, {"CityFormationInfo", "FormationList"}), [&](const Json& entry) {
        const int type = static_cast<int>(kqRecord::number(entry, "FormationType"));
        // Types and places count from 1, the arrays from 0: type 2 with place 1 fills slots[0] of
        // m_cityFormations[1]. Values out of range are skipped to stay within the arrays.
        if (type < 1 || type > 3) return;
        kqLineup& lineup = m_cityFormations[type - 1];
        kqRecord::forEach(kqRecord::at(entry, {"FormationHeroInfo", "HeroList"}), [&](const Json& hero) {
            const int place = static_cast<int>(kqRecord::number(hero, "FormationIndex"));
            const int templateId = static_cast<int>(kqRecord::number(hero, "TemplateId"));
            // A hero the player no longer owns leaves its place empty.
            if (place >= 1 && place <= kqLineup::kSlots) lineup.slots[place - 1] = ownsHero(templateId) ? templateId : 0;
        });
    });
    const Json& base = kqRecord::at(data, "OccupyCityBaseInfo");
    // The lineups above are already stored by now, so they are updated even when no map is held;
    // only the city's entry in the map needs one.
    if (!base.is_object() || !m_worldData.is_object()) return;
    Json& list = kqRecord::listIn(m_worldData, {"OccupyCityInfo", "OccupyCityList"});
    if (Json* e = firstWith(list, "NodeId", kqRecord::number(base, "NodeId"))) *e = base;
}

const kqLineup& kqWorldHandler::cityFormation(int type) const {
    // Static, so that the returned reference stays valid for a type outside 1 to 3 as well.
    static const kqLineup none;
    return type >= 1 && type <= 3 ? m_cityFormations[type - 1] : none;
}

void kqWorldHandler::updatePlayerCityData(const Json& record) {
    if (!record.is_object() || !m_worldData.is_object()) return;
    const double id = kqRecord::number(record, "NodeId");
    for (Json& e : kqRecord::listIn(m_worldData, {"PlayerCityInfo", "PlayerCityList"}))
        if (sameId(e, "NodeId", id)) e = record;
}

void kqWorldHandler::updateWorldTaskAccept(const Json& data) {
    if (m_worldData.is_object()) {
        Json& list = kqRecord::listIn(m_worldData, {"FreeTaskInfo", "FreeTaskList"});
        // In this answer FreeTaskList is the single record that replaces the node's entry, not a
        // list.
        if (Json* e = firstWith(list, "NodeId", kqRecord::number(data, "NodeId"))) *e = kqRecord::at(data, "FreeTaskList");
    }
    // An accepted task also carries a state, which is stored in the same way as that of a
    // completed one.
    updateWorldTaskComplete(data);
}

void kqWorldHandler::updateWorldTaskComplete(const Json& data) {
    // Despite its name, a single state record is expected here; anything but an object is ignored.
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
    // With a count of 2 and 3 stored entries, the state goes in at index 2, before the uncounted
    // entry, and the count becomes 3. With a count beyond the end of the list it is appended.
    const size_t at = static_cast<size_t>(std::max(0.0, len));
    if (at < list.size())
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), state);
    else
        list.push_back(state);
    // Written last: adding a key to an ordered_json object can move its values, which would leave
    // the list reference dangling.
    kqRecord::setNumber(info, "TaskStateListLen", len + 1);
}

void kqWorldHandler::updateWorldYuanzhengTaskComplete(const Json& data) {
    if (m_worldData.is_object()) m_worldData["BgzEventInfo"] = kqRecord::at(data, "BgzEventInfo");
}

void kqWorldHandler::updateWorldLogData(const Json& data) { m_worldLog = data; }

const Json& kqWorldHandler::getWorldLogData() const { return kqRecord::at(m_worldLog, "WorldLogList"); }
