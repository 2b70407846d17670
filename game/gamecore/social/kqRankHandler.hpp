#pragma once
// The rank handler of the player object (g_Self->kRankHandler): the rank lists the rank
// windows read. The hero-rank answer stores its whole RetData in HeroRankData; the top-legion
// answer hands its list to updateLegionList.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqRankHandler : public kqHandler {
public:
    void init() override {
        LegionRankList = nullptr;
        HeroRankData = nullptr;
    }

    // Keeps the legion fight-value rank list of the top-legion answer.
    void updateLegionList(const nlohmann::ordered_json& rankList) { LegionRankList = rankList; }

    nlohmann::ordered_json LegionRankList;
    nlohmann::ordered_json HeroRankData;
};
