#pragma once
// The gift and activity handler of the player object (g_Self->kGiftHandler): the red-dot
// tests of the welfare gifts (sign-in, accumulated and weekly login, month cards, VIP
// sign-in, meals, level prizes) and of the seven-day and common timed activities, which the
// shortcut bar and those windows evaluate every frame; the heroes of the welfare award about
// to be requested (filled by the sending window, read by the answers); and the setters that
// store the welfare and activity records in g_GameData as the answers bring them. None raises
// an event: the answers do.
//
// Every test reads g_GameData as it stands; a part that is missing means no gift. The tests
// scan short lists and allocate nothing.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqGiftHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override { m_awardHeroes = Json::array(); }

    // --- the welfare window ---------------------------------------------------------------
    // Today is not signed (SignDaysInfo.SignedToday not 1).
    bool hasSignGift() const;
    // Nothing signed yet in this cycle and today unsigned.
    bool hasSignFirstGift() const;
    // An accumulated-login award reached (IsObtain 1) and not taken (ObtainState 0).
    bool hasSignAccumGift() const;
    // The same for the first day's award (AwardDays 1).
    bool hasSignAccumFirstGift() const;
    // The three card records are held and one has its daily award waiting (DailyAward 1).
    bool hasMonthGift() const;
    // A meal entry can be taken now.
    bool hasMeiShiGift() const;
    // A meal entry not taken (ObtainState not 1) whose hours hold the server time of day,
    // both ends excluded: at exactly the start or the end second it cannot be taken.
    bool meishiCanGet(const Json& meal) const;
    // A level prize reached (Level at most the player's) and not taken.
    bool hasLevelPrizeGift() const;
    // The weekly login award can be taken (LoginWeekInfo.AwardState 0).
    bool hasWeekLoginGift() const;
    // The VIP sign-in is not done today (VipInfo.VipSignDaysInfo.SignedToday 0).
    bool hasVipSignGift() const;
    // The welfare button's dot: from OPEN_ACTIVITY_LEVEL on, any of the above.
    bool hasGift() const;

    // --- the seven-day window (the open-server data, OpenServActiveDataAckData) -----------
    bool hasPataGift() const;
    bool hasWarStarGift() const;
    // An entry whose Diamond is within the diamonds bought in total, not taken (State not 1).
    bool hasRechargeGift() const;
    bool hasLevelGift() const;
    // The open-server data is held and one of its four tests holds.
    bool hasSevenGift() const;

    // --- the activity window (the common activity data, CommonActivityInfoAckData) --------
    // A fund entry reached by level and not taken; whether the fund was bought is not asked.
    bool hasOSFundInfoGift() const;
    bool hasAllRewardGift() const;
    // The limited hero's free draw is ready (FreeLeftTm at most 0).
    bool hasHeroGift() const;
    bool hasConsumeDiamondGift() const;
    bool hasSerialDaysGift() const;
    bool hasSingleBuyGift() const;
    // The exchange item is an item of the item table and the bag holds at least the Num of
    // some exchange entry.
    bool hasExchangeItemGift() const;
    // The common activity data is held and one of its seven tests holds.
    bool hasCommGift() const;

    // --- setters and lookups --------------------------------------------------------------
    // SignDaysInfo.SignDayCount = count, SignedToday = 1.
    void updateSignDayCount(const Json& count);
    void updateLoginAwardInfo(const Json& info) { store("LoginAwardInfo", info); }
    void updateMeiShiInfo(const Json& info) { store("MeiShiInfo", info); }
    void updateLevelPrizeInfo(const Json& info) { store("LevelPrizeInfo", info); }
    void updateActivationCodeInfo(const Json& info) { store("ActivationCodeAckData", info); }
    void updateTurnReward(const Json& table) { store("WishTurnTable", table); }
    void updateWishTurnRank(const Json& info) { store("WishTurnRankListInfo", info); }
    void updateSlotMachineRun(const Json& answer) {
        store("SlotMachineRun", answer);
        ++m_slotMachineRuns;
    }
    // How many run answers were stored: the wheel tells a new result from one it has shown by
    // it, since two runs may win the same slots.
    int slotMachineRuns() const { return m_slotMachineRuns; }
    void updateLevelRank(const Json& answer) { store("SelfLevelRankInfo", answer); }
    void updateFightRank(const Json& answer) { store("SelfFightRankInfo", answer); }
    // The SignDaysAwardList entry of a day (Days); nullptr when none is held.
    const Json* getSignAwardItem(int day) const;

    // [{TemplateId, Star}] of the gift about to be taken (the first-recharge gift's with IsFrag
    // false): the sending window holds it before its popup, which closes with it.
    void holdAwardHeroes(Json heroes) { m_awardHeroes = std::move(heroes); }
    const Json& lastReqAwardHeroList() const { return m_awardHeroes; }

private:
    Json m_awardHeroes = Json::array();
    int m_slotMachineRuns = 0;
    static void store(const char* key, const Json& value);
};
