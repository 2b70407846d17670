#pragma once
// The arena handler of the player object (g_Self->kArenaHandler): the arena record the server
// last sent (the player's arena record, challenge counts, stored defence lineup, opponents),
// the fight report list, the last result's parts, and the defence lineup last read from the
// device. The arena answers fill it; the arena windows read it.
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

// The report lists the fight report request asks for.
namespace EFightType {
inline constexpr int EFightType_Arena = 1;
}

class kqArenaHandler : public kqHandler {
public:
    // Arena data older than this is asked for again when the arena opens.
    static constexpr double kRefreshSeconds = 300;

    void init() override;

    // Sends the arena info request on the first opening in a run and when the data is older
    // than five minutes; else opens the arena window.
    void openArenaWnd();
    // Opens the arena window on the first info answer of the run.
    void openArenaWndFirst();

    void updateArenaRoleInfoData(const nlohmann::ordered_json& baseInfo);
    // Keeps the four parts of an info answer's RetData; a stored defence lineup without heroes
    // is filled from the device's defence lineup and saved.
    void updateArenaData(const nlohmann::ordered_json& msg);
    void updateArenaCombatData(const nlohmann::ordered_json& combatInfo);
    void updateArenaPlayersInfoData(const nlohmann::ordered_json& players);
    // Ret 0: the stored defence lineup takes newFormationId and a hero list built from
    // newLayOut; any other Ret leaves it as it was.
    void updateFormationInfo(const nlohmann::ordered_json& msg);
    void updateisbestRank(const nlohmann::ordered_json& isBestRank);
    // Keeps the previous rank as the old rank; BestRank follows when the rank is a best one.
    void updateArenaRoleRank(const nlohmann::ordered_json& rank);
    void updateRewardData(const nlohmann::ordered_json& rewardData);
    void updateResult(const nlohmann::ordered_json& result);
    void updateArenaFightRecordListData(const nlohmann::ordered_json& list);

    // Asks for the arena's fight reports; their answer opens the record window.
    void enterArenaFightRecordReq();
    void enterArenaFightRecordAck();

    // Reads the device's defence lineup into newFormationId and newLayOut.
    void readDefenceFormation();

    std::optional<nlohmann::ordered_json> ArenaBaseInfo, CombatInfo, FormationInfo, PlayersInfo;
    std::optional<nlohmann::ordered_json> fightRecordList;
    nlohmann::ordered_json IsBestRank = 0, Rank = 0, oldRank = 0, RewardData = nlohmann::ordered_json::array(), Result = 0;
    int newFormationId = 0;
    nlohmann::ordered_json newLayOut = nlohmann::ordered_json::array();
    double refreshTime = 0;
    bool firstOpened = false;

    // The arena requests the handler sends; the arena's message family puts them in place.
    static inline std::function<void()> requestArenaInfo;
    static inline std::function<void(int formationId, const nlohmann::ordered_json& layOut)> requestSaveFormation;
    static inline std::function<void(int fightType)> requestFightReportList;
};
