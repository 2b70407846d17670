#pragma once
// The hero-trial handler of the player object (g_Self->kHerotrialHandler): the hero trial
// record (HeroTrialInfo: LastUpdateTm and HeroTrialList, one entry per trial type) and the
// three answers that change it. The hero trial's message family hands it each RetData.
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqHeroTrialHandler : public kqHandler {
public:
    void init() override;

    // Sends the info request when no record is held, else opens the hero trial window.
    void openHeroTrial();
    // Keeps the record, takes LastUpdateTm as the refresh time and opens the hero trial window.
    void updateHeroTrialInfo(const nlohmann::ordered_json& record);
    // The fight answer whose start ticket passed: the wealth record becomes Wealth as sent,
    // then the seed and the battle.
    void HeroTrialFight_Ack(const nlohmann::ordered_json& retData);
    void HeroTrialFightResult_Ack(const nlohmann::ordered_json& retData);
    void HeroTrialSaoDang_Ack(const nlohmann::ordered_json& retData);
    // Replaces the entry of HeroTrial's type in the kept record.
    void replaceTrial(const nlohmann::ordered_json& heroTrial);

    std::optional<nlohmann::ordered_json> HeroTrialInfo;
    double refreshTime = 0;

    // The info request; the hero trial's message family puts it in place.
    static inline std::function<void()> requestHeroTrialInfo;
};

// The last hero trial result answer's RetData (the trial's win window reads it).
extern nlohmann::ordered_json& g_HeroTrialResultSynAck;
