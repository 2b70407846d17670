#pragma once
// The tower handler of the player object (g_Self->kFubenHandler): the tower info the server
// last sent, the score ranking and the tower lineup. It decides whether the tower is open at
// this hour, whether the held info is stale and must be asked for again, what the tower red
// dot and the score-award dot show, and which enemies stand behind a door.
//
// The rules of the closed hours, of stale daily info and of waiting score awards are the ones
// the hero trials and the expedition follow too; they live here once, as static members.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqFightAnswer.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqPataFormation;

class kqFubenHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int kClosedText = 500002;

    // --- shared daily rules --------------------------------------------------------------------
    // The server clock's time of day (clamped at 0, two-digit fields) lies between the two
    // texts, both included; never when either is missing.
    static bool isClosedNow(const Json& table);
    // Daily info issued at lastUpdateTime (the answers' time base) is stale when more than 24
    // whole hours have passed since it, or when it was issued at 05:00:05 or earlier in its
    // day by the server clock.
    static bool isStale(double lastUpdateTime);
    // Walking score-award rows {score, ...} in order: false at the first row above TotalScore,
    // true at a reached row whose score is not in ScoreAwardList, false when they run out.
    static bool scoreAwardWaits(const kqCsvRecords& rows, const Json& scoreInfo);

    // --- lifecycle -------------------------------------------------------------------------------
    void init() override;
    // Makes the tower lineup and takes the server time as the last update.
    void onAfterEnterGame() override;

    // --- opening -----------------------------------------------------------------------------------
    // Closed hours: the bubble string 500002 only. No info or stale info: the info request (its
    // answer opens the window). Otherwise the tower window at once.
    void openPata();
    bool pataIsopen() const;
    bool timeIsOlder() const;

    // --- updates -------------------------------------------------------------------------------------
    // Keeps the info, takes its LastTm as the last update and opens the tower window.
    void updatePataInfo(const Json& info);
    // Keeps the info a fight result or a sweep carries; opens nothing.
    void updateFightPataInfo(const Json& info);
    // Keeps the ranking and opens the score ranking window.
    void updateTopPataScoreInfo(const Json& answer);
    // Replaces PataScoreInfo of the held info.
    void updateScoreinfo(const Json& scoreInfo);

    // --- queries -----------------------------------------------------------------------------------
    bool needShowRedNotify() const;
    bool hasPataRedNotify() const;
    bool getJiFenNotify() const;
    bool isPataCanSweep() const;
    bool isPataCanFight() const;
    bool isPataPass() const;
    // Enemy lineup number enemyIndex (from 1) of the first enemy kind of that pataType; none
    // when no kind or no such lineup.
    std::optional<Json> getEnemyData(int pataType, int enemyIndex) const;

    // The tower enemy table (config/pataNpc), read on first use.
    const Json& pataNpc() const;

    // --- the last answers the tower's windows read -------------------------------------------------
    // A floor's fight result (the tower window shows its balance from it) and the award card the
    // last card answer turned over (1 to 3); none for an answer that is no record, or for a new
    // player object.
    void holdFightResult(const Json& answer) { m_lastFightResult = kqFightAnswer::of(answer); }
    const std::optional<kqFightAnswer>& lastFightResult() const { return m_lastFightResult; }
    void holdTurnedCard(const Json& answer);
    std::optional<int> turnedCard() const { return m_turnedCard; }

    // The tower info held (none before the first answer), the last score ranking, the tower
    // lineup (made on entering the game) and the time base of the held info.
    const std::optional<Json>& pataInfo() const { return m_pataInfo; }
    const std::optional<Json>& topScoreListAckData() const { return m_topScoreListAckData; }
    const std::shared_ptr<kqPataFormation>& curPataFormation() const { return m_curPataFormation; }
    double lastUpdateTime() const { return m_lastUpdateTime; }

    // The tower info request; the tower's message family puts it in place.
    static inline std::function<void()> requestPataInfo;

private:
    std::optional<Json> m_pataInfo;
    std::optional<Json> m_topScoreListAckData;
    std::shared_ptr<kqPataFormation> m_curPataFormation;
    double m_lastUpdateTime = 0;
    mutable kqStructuredPtr m_pataNpc;
    std::optional<kqFightAnswer> m_lastFightResult;
    std::optional<int> m_turnedCard;
};
