#pragma once
// The arena handler of the player object (g_Self->kArenaHandler): the arena record the server
// last sent (the player's arena record, challenge counts and cool-down, the defence stored on
// the server, the opponents), the fight-report list, the last fight's rank change, reward and
// result, and the two arena lineups of the device. It decides when the arena window may show
// its cached data and when it asks again, whether a challenge is possible now (the arena red
// dot), and keeps the device's defence lineup and the server's in step.
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqArenaShieldFormation;
class kqArenaAttackFormation;

// The report lists the fight report request asks for.
namespace EFightType {
inline constexpr int EFightType_Arena = 1;
}

class kqArenaHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // An opened arena whose data is this old asks for it again.
    static constexpr double kRefreshSeconds = 300;
    // A defence lists at most this many fighters.
    static constexpr int kDefenceHeroes = 5;

    // --- lifecycle ----------------------------------------------------------------------------
    void init() override;
    // Takes CombatInfo from the enter-game data, makes both lineups (each loads itself from the
    // device), forgets the request time and copies the defence lineup (getCurFormationInfo).
    void onAfterEnterGame() override;

    // --- opening --------------------------------------------------------------------------------
    // Until the first info answer of the login: sends the info request only (its answer opens
    // the window). Afterwards: shows the window at once, first asking again when 300 s or more
    // passed since the last request or answer.
    void openArenaWnd();
    // The first info answer of the login opens the window.
    void openArenaWndFirst();

    // --- updates from the answers ---------------------------------------------------------------
    // Keeps the record (only a record); oldRank becomes its Rank.
    void updateArenaRoleInfoData(const Json& baseInfo);
    // The god equipment of the arena defence, as the picker chooses it; nothing before the
    // arena record is held.
    void setArenaGodEquipId(int templateId);
    // An info answer's RetData parts in order (record, counts, defence, opponents); stamps now.
    void updateArenaData(const Json& msg);
    void updateArenaCombatData(const Json& combatInfo);
    void updateArenaPlayersInfoData(const Json& players);
    // Keeps the server's defence, fills the device's defence lineup from it, sorts its heroes
    // by place, and, when the server holds none (FormationId 0), saves the device's.
    void updateArenaFormationInfoData(const Json& formationInfo);
    // The defence save's answer: with Ret 0 the held defence takes newFormationId and a hero
    // list built from newLayOut (heroes the player owns only); else nothing.
    void updateFormationInfo(const Json& msg);
    void updateArenaFightRecordListData(const Json& list);
    void updateArenaFightRecordData(const Json& report);
    void updateisbestRank(const Json& isBest);
    // With a rank and a held record: oldRank the current Rank, Rank the new one, and BestRank
    // too when the fight made a best rank.
    void updateArenaRoleRank(const Json& rank);
    void updateRewardData(const Json& rewardData);
    void updateResult(const Json& result);
    // The cool-down clear's answer, as the arena window takes it: the held counts forget the
    // last challenge (LastCombatTm 0); nothing without counts.
    void clearCombatCooldown();

    // --- lineup bookkeeping -----------------------------------------------------------------------
    // Places the first five heroes of the server's defence in the device's defence lineup; a
    // hero the player does not own empties its place.
    void setCurFormationInfo();
    // newFormationId and newLayOut from the device's defence lineup; whether it holds a hero.
    bool getCurFormationInfo();
    // Whether the device's defence lineup differs from the last copy (false without one).
    bool changeFormationInfo() const;
    // The lineup editor closes the defence: nothing without a change; an emptied lineup is
    // refused (string 500164) and refilled from the server's; else it is saved.
    void closeDefenceEditor();

    // --- fight reports ------------------------------------------------------------------------------
    void enterArenaFightRecordReq();
    void enterArenaFightRecordAck();

    // --- challenge ------------------------------------------------------------------------------------
    // Challenges are left and the cool-down after the last is over, by the server clock.
    bool isCanChallenge() const;

    // --- what the arena's windows read -------------------------------------------------------------
    // The last answers' parts (none before the first): the player's arena record (Rank,
    // BestRank, HeadIconId, GodEquipId), the challenge counts, the defence the server holds
    // (its HeroList sorted by place), the opponents, the fight-report list and the last report.
    const std::optional<Json>& arenaBaseInfo() const { return m_arenaBaseInfo; }
    const std::optional<Json>& combatInfo() const { return m_combatInfo; }
    const std::optional<Json>& formationInfo() const { return m_formationInfo; }
    const std::optional<Json>& playersInfo() const { return m_playersInfo; }
    const std::optional<Json>& fightReportListAckData() const { return m_fightReportListAckData; }
    const std::optional<Json>& fightRecordData() const { return m_fightRecordData; }
    // The last fight: its reward, its result, the rank before it and whether it made a best rank.
    const Json& rewardData() const { return m_rewardData; }
    const Json& result() const { return m_result; }
    int oldRank() const { return m_oldRank; }
    int isBestRank() const { return m_isBestRank; }
    // The device's defence and attack lineups (made on entering the game; the lineup editor
    // edits them in place) and the copy of the defence last taken (getCurFormationInfo).
    const std::shared_ptr<kqArenaShieldFormation>& curShieldFormation() const { return m_curShieldFormation; }
    const std::shared_ptr<kqArenaAttackFormation>& curAttackFormation() const { return m_curAttackFormation; }
    int newFormationId() const { return m_newFormationId; }
    const Json& newLayOut() const { return m_newLayOut; }
    bool firstOpen() const { return m_firstOpen; }
    double updateTime() const { return m_updateTime; }

    // The arena requests the handler sends; the arena's message family puts them in place.
    static inline std::function<void()> requestArenaInfo;
    static inline std::function<void(int formationId, const Json& layOut)> requestSaveFormation;
    static inline std::function<void(int fightType)> requestFightReportList;

private:
    std::optional<Json> m_arenaBaseInfo, m_combatInfo, m_formationInfo, m_playersInfo, m_fightReportListAckData;
    std::optional<Json> m_fightRecordData;
    Json m_rewardData = Json::array();
    Json m_result = 0;
    int m_oldRank = 0;
    int m_isBestRank = 0;

    std::shared_ptr<kqArenaShieldFormation> m_curShieldFormation;
    std::shared_ptr<kqArenaAttackFormation> m_curAttackFormation;
    int m_newFormationId = 0;
    Json m_newLayOut = Json::array();
    // Until the first info answer of the login has opened the window.
    bool m_firstOpen = true;
    // The local clock of the last info request or answer; -1 after entering the game.
    double m_updateTime = -1;
};
