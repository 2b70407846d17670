#pragma once
// The notice handler of the player object (g_Self->kNotifyHandler): the red-dot flags,
// keyed by ENoticeEvent numbers, the refreshes that recompute some of them from the player
// model, the notice poll and the daily refresh, and the device's local-notification
// schedule in the configuration store.
//
// The server raises flags through the notice lists of its answers (handlerServerMsg); the
// refreshes below set the flags the client computes itself. The schedule is only written
// here: the native side reads the keys and posts the notifications; the desktop posts none.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqNotifyHandler : public kqHandler {
public:
    // --- lifecycle ------------------------------------------------------------------------
    // lastSyncTime now, the daily latch open, every flag false.
    void init() override;
    // refreshSync, refreshBar, then the arena's free-challenge dot.
    void update(double dt) override;
    // Writes the fixed part of the schedule (texts, times, the five switches), then the
    // building slots, the training slots and the training red dot.
    void onAfterEnterGame() override;

    // --- flags ----------------------------------------------------------------------------
    // Every member of ENoticeEvent false.
    void reset();
    void setEvent(int noticeEvent, bool flag) { m_flags[noticeEvent] = flag; }
    // False for a flag never set.
    bool getEvent(int noticeEvent) const;
    // Sets the flag of every number in the list to true; the numbers are not checked.
    void handlerServerMsg(const std::vector<int>& noticeEvents);
    const std::map<int, bool>& flags() const { return m_flags; }

    // --- poll and daily refresh -----------------------------------------------------------
    // The notice poll: GetNotice_Req; the notices come back in the answer's header.
    void sync();
    // Each frame: a poll when 300 s have passed since the last; one daily refresh (and, from
    // OPEN_BGZ_LEVEL, the expedition info) when a frame falls from 00:00:05 to 00:00:10 or
    // from 05:00:05 to 05:00:10 of the server's time of day.
    void refreshSync();
    // The daily refresh: replaces the twelve day-bound members of the game data with those
    // of retData, sends Event_EveryDaySign_Ack, Event_MeiShi_Ack and Event_WishTurn_Ack, and
    // computes the activeness red dot anew; a new GameLevelInfo makes the campaign recompute
    // what it derives from it (open forces, current level, boxes, its red dot).
    void refreshGameData(const nlohmann::ordered_json& retData);

    // --- red dots computed from the player model ------------------------------------------
    // ItemEquip: the hero handler's hasItemCanEquip.
    virtual void refreshHero();
    // BagData: the bag handler's getNotifyGiftBag.
    virtual void refreshBag();
    // BarFreeGame: a free common or advanced tavern draw is ready.
    virtual void refreshBar();
    // TechUpgrade: the science handler's hasTechCanUpgrade.
    virtual void refreshTech();
    // ItemFragCompose, GodEquipFragData and HeroFragCompose: the fragment handler's three
    // compose tests.
    virtual void refreshFrag();
    // HeroSkillUpgrade: the hero handler's hasHeroTrainState.
    virtual void refreshHeroTrain();
    // FriendsApply, FriendsAction and FriendsData: each the friend handler's hasNewNotify.
    virtual void refreshFriend();
    // MailNew: the mail handler's hasNewOrUnreadMail.
    virtual void refreshMail();
    // ActiveTaskHasAward: an activeness award to take, from level 7 on.
    virtual void refreshActiveTask();
    // TaskHasAward: the task handler's hasFinishTask.
    virtual void refreshTask();
    // RewardTaskHasAward: the bounty handler's hasFinishTask.
    virtual void refreshDailyTask();
    // ForceAward: a campaign star-award box waits in some mode.
    virtual void refreshForce();
    // ArenaFreeChallenge: the arena handler's isCanChallenge.
    virtual void refreshArena();

    // --- the local-notification schedule ---------------------------------------------------
    // Completion slots: 1 the main city's upgrade, 2 the farm's, 3..10 training rooms 1..8.
    static constexpr int kSlotMainCity = 1, kSlotFarm = 2, kFirstTrainSlot = 3, kSlotCount = 10;
    // Slots 1 and 2 from the main city's and the farm's LeftTime.
    void refresBuildingLevelNoticeData();
    // Slots 3..10: a room in training from its LeftTm, a free or closed one cleared.
    void refresHeroTrainNoticeData();
    // The slot of the main city or the farm; nothing for another building.
    void setBuildingLevelData(int buildingId, double leftSeconds);
    void setHeroTrainData(int room, double leftSeconds);
    // Clears the slot for no time left; else writes the moment one minute after completion
    // in both forms, unless its device-local hour is below 9, when the slot keeps what it
    // held.
    void saveCompleteTimeData(int slot, double leftSeconds);

    // The local time (os_timenow) of the last notice poll; the next comes 300 s after it.
    double lastSyncTime() const { return m_lastSyncTime; }
    void setLastSyncTime(double localTime) { m_lastSyncTime = localTime; }

private:
    std::map<int, bool> m_flags;
    double m_lastSyncTime = 0;
    // Set while a frame of a daily-refresh window has sent its refresh.
    bool m_updateData = false;
};
