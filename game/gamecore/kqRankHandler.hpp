#pragma once
// The rank handler of the player object (g_Self->kRankHandler): the rank lists the rank
// windows read. The hero-rank answer stores its whole RetData in HeroRankData; the top-legion
// answer hands its list to updateLegionList.
#include <nlohmann/json.hpp>

class kqRankHandler {
public:
    virtual ~kqRankHandler() = default;
    virtual void init() {
        LegionRankList = nullptr;
        HeroRankData = nullptr;
    }
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}

    // Keeps the legion fight-value rank list of the top-legion answer.
    void updateLegionList(const nlohmann::ordered_json& rankList) { LegionRankList = rankList; }

    nlohmann::ordered_json LegionRankList;
    nlohmann::ordered_json HeroRankData;
};
