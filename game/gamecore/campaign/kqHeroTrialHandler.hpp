#pragma once
// The hero-trial handler of the player object (g_Self->kHerotrialHandler): keeps the trial
// info fresh, answers the trial windows (which trials are open today, tries left, stars,
// enemies), holds the lineup and enemy list of the trial being prepared, and handles the
// three trial answers itself: fight ready, fight result and sweep.
//
// The info lives in g_GameData.HeroTrialInfo (LastUpdateTm and HeroTrialList, one record per
// trial open today), which the enter-game answer supplies, the daily refresh replaces and the
// info answer replaces; freshness is judged by the last info answer's time.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqFightAnswer.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqBaseFormation;

class kqHeroTrialHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // --- lifecycle ----------------------------------------------------------------------------
    void init() override;
    // The enter-game info's LastUpdateTm, or the server time without one, is the last update.
    void onAfterEnterGame() override;

    // --- opening and info --------------------------------------------------------------------------
    // No info held, or stale info: the info request (its answer opens the window); else the
    // trial window at once.
    void openHeroTrial();
    // Keeps the info in g_GameData, takes its LastUpdateTm and opens the window; nothing for
    // an empty answer.
    void updateHeroTrialInfo(const Json& info);
    bool timeIsOlder() const;
    // The held info, or nullptr when there is none (or it is empty).
    const Json* heroTrialInfo() const;

    // --- queries (a missing info reads as no trial open) -------------------------------------------
    bool isCurHeroTrialOpen(int type) const;
    // The VIP maximum less the tries used; the whole maximum for a trial not open.
    int getLeftTrialNumByType(int type) const;
    bool hasHeroTrialRedNotify() const;
    int getTrialStars(int type, int level) const;
    // The enemy lineup the server chose for the level; 1 for a level never played.
    int getEnemyIndex(int type, int level) const;
    // The tries a day at the player's VIP level.
    int maxTrialNum() const;

    // --- preparing a fight ----------------------------------------------------------------------------
    // Makes the four trial lineups anew (each loads itself) and keeps the one of the type.
    void setCurFormation(int type);
    // The trial type and the level's enemy list from the trial table.
    void setEnemyData(int type, int level);
    const Json& getEnemyData() const { return m_npcList; }

    // --- answers (each RetData) ------------------------------------------------------------------------
    // The fight answer whose start ticket passed: the wealth becomes the answer's, then the
    // seed and the battle.
    void HeroTrialFight_Ack(const Json& retData);
    void HeroTrialFightResult_Ack(const Json& retData);
    void HeroTrialSaoDang_Ack(const Json& retData);
    // Replaces the HeroTrialList record of the same HeroTrialType in place; nothing when none.
    void setTrialInfo(const Json& heroTrial);

    // The lineup setCurFormation kept (none before it, or for a type outside 1..4), the trial
    // type setEnemyData took, and the time base of the held info.
    const std::shared_ptr<kqBaseFormation>& curHeroTrialFormation() const { return m_curHeroTrialFormation; }
    int trialType() const { return m_trialType; }
    double lastUpdateTime() const { return m_lastUpdateTime; }

    // The last fight result answer, which the trial's win window reads; none before the first
    // (or after an answer that is no record) and for a new player object.
    const std::optional<kqFightAnswer>& lastResult() const { return m_lastResult; }

    // The info request; the hero trial's message family puts it in place.
    static inline std::function<void()> requestHeroTrialInfo;

private:
    const Json* trialRecord(int type) const;
    const Json* levelRecord(int type, int level) const;

    std::shared_ptr<kqBaseFormation> m_curHeroTrialFormation;
    int m_trialType = 0;
    Json m_npcList = Json::array();
    double m_lastUpdateTime = 0;
    std::optional<kqFightAnswer> m_lastResult;
};
