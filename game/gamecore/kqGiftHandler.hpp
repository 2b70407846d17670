#pragma once
// The gift and activity handler of the player object (g_Self->kGiftHandler): the heroes of
// the welfare award about to be requested (filled by the sending window, read by the
// answers), and the setters that store the welfare and activity records in g_GameData as the
// answers bring them. None raises an event: the answers do.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqGiftHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override { lastReqAwardHeroList = Json::array(); }

    // SignDaysInfo.SignDayCount = count, SignedToday = 1.
    void updateSignDayCount(const Json& count);
    void updateLoginAwardInfo(const Json& info) { store("LoginAwardInfo", info); }
    void updateMeiShiInfo(const Json& info) { store("MeiShiInfo", info); }
    void updateLevelPrizeInfo(const Json& info) { store("LevelPrizeInfo", info); }
    void updateTurnReward(const Json& table) { store("WishTurnTable", table); }
    void updateWishTurnRank(const Json& info) { store("WishTurnRankListInfo", info); }
    void updateSlotMachineRun(const Json& answer) { store("SlotMachineRun", answer); }
    void updateLevelRank(const Json& answer) { store("SelfLevelRankInfo", answer); }
    void updateFightRank(const Json& answer) { store("SelfFightRankInfo", answer); }

    // [{TemplateId, Star}] (the first-recharge gift's with IsFrag false).
    Json lastReqAwardHeroList = Json::array();

private:
    static void store(const char* key, const Json& value);
};
