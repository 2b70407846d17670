#pragma once
// The world-map handler of the player object (g_Self->kWorldHandler). Its map side keeps the
// last world-map answer as the client's picture of the world, patches it in place from the
// smaller world answers so the map need not be fetched after every action, decides when it
// must be fetched again (occupation notices, or more than five minutes), counts the world tasks
// down, and answers the world windows, the world red dot and the world guides. Its city side
// keeps the last occupied-city answer, mirrors its defence into the three local defence
// lineups, holds the three attack lineups and the copies that tell an edit, and lists the
// heroes and friends each lineup editor and the friend picker must leave out.
//
// Lookups over a missing part of the world data answer none (or false); patches need held
// world data and are ignored without it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqBaseFormation;
class kqWorldCityDefence1Formation;
class kqWorldCityDefence2Formation;
class kqWorldCityDefence3Formation;
class kqWorldCityFightFormation1;
class kqWorldCityFightFormation2;
class kqWorldCityFightFormation3;

// The three defence lineups of a city: 1 the helping friend's, 2 and 3 the player's own.
namespace EWorldFormationType {
inline constexpr int FormationType1 = 1, FormationType2 = 2, FormationType3 = 3;
}

class kqWorldHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // --- lifecycle ----------------------------------------------------------------------------
    void init() override;
    // Starts the task clock and the map's age, and makes the city lineups (each loads itself).
    void onAfterEnterGame() override;
    // The task tick.
    void update(double dt) override;

    // --- opening the map ------------------------------------------------------------------------
    // Asks for the map when an occupation notice is pending, when no world data is held, or when
    // more than 5 whole minutes (server clock) passed since the last map; else shows the world.
    void openWorld();
    bool needsWorldMap() const;
    // Holds the map, clears both occupation notices, stamps the server time and shows the world
    // (for a present map).
    void updateWorldData(const Json& data);
    // The held map, or nullptr.
    const Json* getWorldData() const;
    // The held map (null before the first).
    const Json& worldData() const { return m_worldData; }
    double lastUpdateTime() const { return m_lastUpdateTime; }

    // --- lookups by node (the first entry with the node id, or nullptr) ------------------------------
    const Json* getNodeResInfo(double nodeId) const;
    const Json* getOccupyCityInfo(double nodeId) const;
    const Json* getPlayerResInfo(double nodeId) const;
    const Json* getPlayerCityInfo(double nodeId) const;
    const Json* getWorldFreeTaskList(double nodeId) const;
    const Json* getWorldDoingTaskList(double nodeId) const;
    const Json* getWorldYuanzhengTaskList() const;
    const Json* getWorldEventTaskList(double nodeId) const;
    const Json* getWorldEventDaoFeiData(double nodeId) const;

    // --- areas --------------------------------------------------------------------------------------
    bool isAreaOpen(int areaId) const;
    bool hasNodeInArea(int areaId) const;
    // The area's centre with y counted up from the bottom of the map; (0, 0) for an unknown area.
    kqWorldPoint getAreaCenterPos(int areaId) const;
    void removeAreaAwardBox(double areaId);
    void removeAreaRandResInfoById(double areaId);
    void addAwardBox(const Json& box);

    // --- patches from the world answers -------------------------------------------------------------
    // After an occupation is won: the record joins the player's list of its kind and the node
    // leaves the list it came from.
    void updateNodeInfoById(double nodeId, int nodeKind, const Json& record);
    void updateOcuupyResInfo(const Json& record);
    void updateOcuupyCityInfo(const Json& record);
    void updatePlayerResData(const Json& data);
    void updateWorldPlayerRes(const Json& data);
    void updatePlayerCityData(const Json& record);
    void updateWorldBaseInfo(const Json& info);
    void updateWorldGuideInfo(const Json& info);
    void updateWorldTaskAccept(const Json& data);
    // The answer's node task state replaces the node's, or is appended and counted.
    void updateWorldTaskComplete(const Json& data);
    void updateWorldYuanzhengTaskComplete(const Json& data);
    void updateWorldDaoFeiTask(const Json& data);
    void updateWorldAreaOpen(const Json& data) {}
    void updateWorldLogData(const Json& data);
    const Json& getWorldLogData() const;

    // --- heroes and tasks ---------------------------------------------------------------------------
    // The first running task, over all nodes, that holds the hero; nullptr when the hero is free.
    const Json* getHeroWorldTaskState(int heroTemplateId) const;
    // Heroes on no task, of the type (EHeroType_All for any), by Quality then Level descending.
    std::vector<Json> getSortedHerosByNotHasWorldTask(int heroType) const;
    // Heroes on a task, by Level then Quality descending.
    std::vector<Json> getSortedHerosByHasWorldTask() const;

    // --- red dot and guides -------------------------------------------------------------------------
    bool needShowRedNotify() const { return m_needRedTask || hasNotice(Notice::Log); }
    bool isHadGuidePlayerNode() const;
    bool isHadGuideTaskNode() const;
    bool isHadGuideResNode() const { return false; }
    bool isHadGuideDaoFei() const { return false; }

    // --- the player's cities ------------------------------------------------------------------------
    // A city answer: kept, mirrored into the defence lineups, and its base record put in the
    // world data's OccupyCityList in place of the node's.
    void updateOccupyCityData(const Json& data);
    // Empties the three defence lineups and refills them from the answer's CityFormationInfo;
    // a hero the player does not own leaves its slot at 0.
    void updateCityInformationData(const Json* data);
    const Json& getOccupyCityData() const { return m_occupyCityData; }
    // FightValue of the lineup of that type in the held city's base record; none without it.
    std::optional<double> getFormationFightValue(int lineupType) const;
    // The lineup of that type in the held city's CityFormationInfo; nullptr without it.
    const Json* getCityFormationInfoByType(int lineupType) const;
    // Friends already helping another city than the one being set.
    std::vector<double> getLimitFriend() const;
    // Heroes in the other own defence lineups of every city: the other cities' lineups 2 and 3,
    // and the lineup of the given type of the city being set.
    std::vector<int> getHerosByInformation(int lineupType) const;
    // Heroes in the two other attack lineups of an attack editor kind; none for another kind.
    std::vector<int> getHerosLimitOnFightCity(int editorKind) const;
    // The local lineup of defence type 1 to 3 (nullptr before the game is entered).
    kqBaseFormation* cityDefenceFormation(int lineupType) const;
    // The city window copies own defence lineup 2 or 3 before its editor opens.
    void copyDefenceFormation(int lineupType);
    // The editor of own defence lineup 2 or 3 closes: only a lineup that differs from its copy
    // goes out in SetCityFormation_Req (through its template, which holds the city already).
    void closeDefenceEditor(int lineupType);

    // --- the last answers the world windows read after their event ----------------------------------
    // One per kind of answer; a window reads it when its event comes or when a battle's result
    // window closes, and clears it before sending the request that fills it again.
    enum class Answer {
        PlayerResource,             // PlayerResource_Ack, ChangeResPlayer_Ack (node: PlayerRes.NodeId)
        GainResource,               // GainResource_Ack (node: OccupyRes.NodeId)
        AreaAward,                  // GetAreaAward_Ack (area)
        NpcResourceFightResult,     // NpcResourceFightResult_Ack
        PlayerResourceFightResult,  // PlayerResourceFightResult_Ack
        OccupiedEmptyCity,          // OccupyEmptyCity_Ack: the city's base info
        PlayerCity,                 // ChangeCityPlayer_Ack: the other player's city entry
        PlayerCityFightResult,      // PlayerCityFightResult_Ack
        RandResourceFightResult,    // RandResourceFightResult_Ack (area)
        GiveUpRandResource,         // GiveupRandResource_Ack (area)
        RandResourceInfo,           // RandResourceInfo_Ack: the rob point's holder and team
    };
    static constexpr int kAnswerKinds = 11;
    // What such an answer says: the node or area it is about (0 when it names none), its battle
    // grade (a fail when it gives none), whether it brought wealth, and the answer as it came,
    // which the result windows show.
    struct HeldAnswer {
        long long nodeId = 0;
        long long areaId = 0;
        int result = 0;
        bool broughtWealth = false;
        Json record;
    };
    // Held until the next answer of the kind, a clear, or a new player object; an answer that is
    // no record is held as none.
    void holdAnswer(Answer kind, const Json& answer);
    void clearAnswer(Answer kind);
    // The held answer of the kind, or nullptr.
    const HeldAnswer* heldAnswer(Answer kind) const;

    // --- state --------------------------------------------------------------------------------------
    // The server's notices: a resource node of the player's taken (ResOccupy), the player's
    // city taken (CityOccupy), both cleared by the next map; a new log entry (Log), cleared by
    // the next log answer.
    enum class Notice { ResOccupy, CityOccupy, Log };
    void raiseNotice(Notice notice) { m_notices[static_cast<int>(notice)] = true; }
    bool hasNotice(Notice notice) const { return m_notices[static_cast<int>(notice)]; }
    // Node id -> 1 for each node with a finished task.
    const std::map<int, int>& notifyTaskList() const { return m_notifyTaskList; }

    // The battle scene of the next world battle, set by the node windows.
    void setWorldResSceneId(int sceneId) { m_worldResSceneId = sceneId; }
    int worldResSceneId() const { return m_worldResSceneId; }
    // The world lineups (made on entering the game): own defences 1 to 3, the copies of
    // defences 2 and 3 taken before their editor opened, and fight teams 1 to 3.
    const std::shared_ptr<kqWorldCityDefence1Formation>& cityDefence1Formation() const { return CityDefence1Formation; }
    const std::shared_ptr<kqWorldCityDefence2Formation>& cityDefence2Formation() const { return CityDefence2Formation; }
    const std::shared_ptr<kqWorldCityDefence3Formation>& cityDefence3Formation() const { return CityDefence3Formation; }
    const std::shared_ptr<kqWorldCityDefence2Formation>& defenceOldFormation2() const { return m_defenceOldFormation2; }
    const std::shared_ptr<kqWorldCityDefence3Formation>& defenceOldFormation3() const { return m_defenceOldFormation3; }
    const std::shared_ptr<kqWorldCityFightFormation1>& fightFormation1() const { return m_fightFormation1; }
    const std::shared_ptr<kqWorldCityFightFormation2>& fightFormation2() const { return m_fightFormation2; }
    const std::shared_ptr<kqWorldCityFightFormation3>& fightFormation3() const { return m_fightFormation3; }

private:
    // The local clock the task tick counts from.
    double lastTime = 0;
    int m_worldResSceneId = 1;
    std::shared_ptr<kqWorldCityDefence1Formation> CityDefence1Formation;
    std::shared_ptr<kqWorldCityDefence2Formation> CityDefence2Formation;
    std::shared_ptr<kqWorldCityDefence3Formation> CityDefence3Formation;
    std::shared_ptr<kqWorldCityDefence2Formation> m_defenceOldFormation2;
    std::shared_ptr<kqWorldCityDefence3Formation> m_defenceOldFormation3;
    std::shared_ptr<kqWorldCityFightFormation1> m_fightFormation1;
    std::shared_ptr<kqWorldCityFightFormation2> m_fightFormation2;
    std::shared_ptr<kqWorldCityFightFormation3> m_fightFormation3;

    // The first entry with the id in the list down a path of the world data, or nullptr.
    const Json* findIn(std::initializer_list<std::string_view> path, const char* key, double id) const;
    void tickTasks();
    // The copy of own defence lineup 2 or 3 taken before its editor opened.
    kqBaseFormation* defenceCopy(int lineupType) const;

    Json m_worldData;
    Json m_logListData;
    Json m_occupyCityData = Json::object();
    bool m_needRedTask = false;
    std::map<int, int> m_notifyTaskList;
    // Indexed by Notice.
    bool m_notices[3] = {false, false, false};
    double m_lastUpdateTime = 0;
    std::optional<HeldAnswer> m_answers[kAnswerKinds];
};
