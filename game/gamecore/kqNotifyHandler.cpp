/*
 * Keeps one flag per notice id for the red dots, asks the server for news on a timer, and writes
 * the texts and times of device notifications to the settings store. update drives the timed
 * requests and the bar and arena dots; the other refresh methods ask their feature's handler when
 * called. Server notices only raise flags, while the refresh methods pass on true or false from
 * the current model. Notification times go through saveCompleteTimeData, which sets values without
 * saving, so its callers save after a batch.
 */
#include "game/gamecore/kqNotifyHandler.hpp"

#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "native/kqGameCore.hpp"

using kqRecord::Json;

namespace {

// The members of the game data bound to the day.
const char* const kDailyMembers[] = {"BaseInfo",       "GameLevelInfo", "TaskInfo",      "ActiveTask",
                                     "BarInfo",        "GodEquipsInfo", "SignDaysInfo",  "MeiShiInfo",
                                     "LoginAwardInfo", "HeroTrialInfo", "WishTurnTable", "CommonInfo"};

constexpr double kSyncInterval = 300;
// The frames of the server's day that send the daily refresh, as clock texts.
struct ClockWindow {
    const char* from;
    const char* to;
};
// Each window is a span of seconds, not one instant, so a frame that comes a little late still
// falls in it. Both ends are included.
constexpr ClockWindow kDailyRefreshWindows[] = {{"05:00:05", "05:00:10"}, {"00:00:05", "00:00:10"}};

// The three daily stamina notices: texts, titles and times in the two forms the devices read.
constexpr int kStaminaNoticeText = 400124, kStaminaNoticeTitle = 400127;
const char* const kStaminaTimes[] = {"11:0", "17:50", "21:0"};
const char* const kStaminaTimesIos[] = {"11:00:00", "17:00:00", "21:00:00"};

// The five switches of the settings window and their value on a device that never stored
// one: only the 17 o'clock stamina notice is on.
struct NoticeSwitch {
    const char* key;
    const char* fallback;
};
constexpr NoticeSwitch kNoticeSwitches[] = {{"tiLi11Flag", "0"},
                                            {"tiLi17Flag", "1"},
                                            {"tiLi21Flag", "0"},
                                            {"jianZhuFlag", "0"},
                                            {"heroTrainFlag", "0"}};

// A completion is announced one minute after it, and never before this device-local hour.
constexpr double kAnnounceDelay = 60;
constexpr int kFirstAnnounceHour = 9;
constexpr int kHeroTrainRoomCount = 8;

// Slot keys are the name followed by the number: "notifyEx" and 4 give "notifyEx4".
std::string numbered(const char* key, int n) { return key + std::to_string(n); }

// Takes only int formats. Numbers the format does not use are ignored by snprintf, so the
// two-number clock and the five-number date share one call. Text is cut at 63 characters; the
// longest form used here has 19.
std::string printed(const char* format, int a, int b, int c = 0, int d = 0, int e = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b, c, d, e);
    return buf;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void kqNotifyHandler::init() {
    // The interval starts now, so the first poll comes 300 seconds after init and not on the first
    // frame.
    m_lastSyncTime = os_timenow();
    m_updateData = false;
    reset();
}

// The frame time is ignored: refreshSync compares clocks, so the requests do not depend on the
// frame rate.
void kqNotifyHandler::update(double) {
    refreshSync();
    refreshBar();
    refreshArena();
}

// Needs the player's buildings and heroes to be loaded, because the last three calls read them.
// The stamina texts are rewritten on every entry, while the switches keep what the player chose.
void kqNotifyHandler::onAfterEnterGame() {
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue("notifyNum", kSlotCount);
    for (int n = 1; n <= 3; ++n) {
        // n counts from 1 for the keys, but the text ids and arrays start at their first entry,
        // hence the n - 1. For n = 3 the text is 400126, the title 400129 and the device time
        // "21:0".
        store.setConfigValue(numbered("notify", n), getStringTable(kStaminaNoticeText + n - 1));
        store.setConfigValue(numbered("notifyTime", n), getStringTable(kStaminaNoticeTitle + n - 1));
        store.setConfigValue(numbered("notifyTimeEx", n), kStaminaTimes[n - 1]);
        store.setConfigValue(numbered("notifyTimeExIos", n), kStaminaTimesIos[n - 1]);
    }
    // The player's own choices stay; only a switch never stored (or unreadable) gets its
    // default.
    for (const NoticeSwitch& s : kNoticeSwitches) {
        // A key never stored reads as empty text, so it fails both comparisons and gets the
        // fallback just like an unreadable value.
        const std::string held = store.getConfigValue(s.key).value_or("");
        if (held != "0" && held != "1") store.setConfigValue(s.key, s.fallback);
    }
    store.saveConfig();
    refresBuildingLevelNoticeData();
    refresHeroTrainNoticeData();
    refreshHeroTrain();
}

// ---- flags ---------------------------------------------------------------------------------------

void kqNotifyHandler::reset() {
    // Clearing first also drops ids outside kMembers, which handlerServerMsg may have added; the
    // loop then gives the known ids an explicit false.
    m_flags.clear();
    for (int id : ENoticeEvent::kMembers) m_flags[id] = false;
}

// An id without an entry reads as false. find is used because indexing would add an entry, which a
// const map does not allow.
bool kqNotifyHandler::getEvent(int noticeEvent) const {
    auto it = m_flags.find(noticeEvent);
    return it != m_flags.end() && it->second;
}

// Only raises flags: an id missing from the list keeps its state, so an empty list changes
// nothing.
void kqNotifyHandler::handlerServerMsg(const std::vector<int>& noticeEvents) {
    for (int id : noticeEvents) m_flags[id] = true;
}

// ---- poll and daily refresh ------------------------------------------------------------------

void kqNotifyHandler::sync() { kqNetMsgPlayer::GetNotice_Req(); }

// Two independent timers share this method: the notice poll runs on elapsed time, the daily
// refresh on the server's clock. The early returns belong to the second, so the poll has to stay
// above them.
void kqNotifyHandler::refreshSync() {
    const double now = os_timenow();
    if (now - m_lastSyncTime >= kSyncInterval) {
        // Set to now instead of moved on by 300, so after a pause of 1000 seconds one poll goes
        // out, not three in a row.
        m_lastSyncTime = now;
        sync();
    }
    const std::string clock = kqUtil::SprintfHHMMSS(currentServerTime());
    bool inWindow = false;
    // The clock is compared as text, which follows time order only because the hour, minute and
    // second have two digits each.
    for (const ClockWindow& w : kDailyRefreshWindows) inWindow = inWindow || (clock >= w.from && clock <= w.to);
    if (!inWindow) {
        // Leaving the window arms the refresh again; without this the second window of the day
        // would send nothing.
        m_updateData = false;
        return;
    }
    if (m_updateData) return;
    // Remembers that this window is served. Without it every frame between 05:00:05 and 05:00:10
    // would send the requests again.
    m_updateData = true;
    kqNetMsgPlayer::DailyRefresh_Req();
    // This message goes straight to PackMsg, so the network object is tested here;
    // DailyRefresh_Req leaves that test to send.
    if (g_Self && g_Self->getLevel() >= OPEN_BGZ_LEVEL && g_NetMsgHandler)
        g_NetMsgHandler->PackMsg(msgTemplateOf(MSG_ID::YuanZhengInfo_Req), MSG_ID::YuanZhengInfo_Req);
}

// Takes the RetData of the daily refresh. A member it carries replaces the old one whole, with no
// merging, and a member it lacks keeps its old value.
void kqNotifyHandler::refreshGameData(const Json& retData) {
    bool newLevelInfo = false;
    if (g_GameData && g_GameData->is_object() && retData.is_object()) {
        for (const char* name : kDailyMembers)
            if (retData.contains(name)) (*g_GameData)[name] = retData[name];
        newLevelInfo = retData.contains("GameLevelInfo");
    }
    // The campaign's open forces, current level and boxes come from the records just replaced;
    // kept as they were, they would lag until the next won battle.
    if (newLevelInfo && g_Self && g_Self->kWarPathHandler) g_Self->kWarPathHandler->onGameLevelInfoReplaced();
    // The events come after the data and the campaign update, so windows that redraw on them read
    // the new day's values. They are sent even if the answer brought none of the members.
    if (g_GameEventMgr) {
        g_GameEventMgr->sendEvent("Event_EveryDaySign_Ack");
        g_GameEventMgr->sendEvent("Event_MeiShi_Ack");
        g_GameEventMgr->sendEvent("Event_WishTurn_Ack");
    }
    refreshActiveTask();
}

// ---- red dots ------------------------------------------------------------------------------------

void kqNotifyHandler::refreshHero() {
    // Without the hero handler the flag keeps its last value; most refresh methods here work that
    // way.
    if (g_Self && g_Self->kHeroHandler) setEvent(ENoticeEvent::ItemEquip, g_Self->kHeroHandler->hasItemCanEquip());
}

void kqNotifyHandler::refreshBag() {
    if (g_Self && g_Self->kBagHandler) setEvent(ENoticeEvent::BagData, g_Self->kBagHandler->getNotifyGiftBag());
}

void kqNotifyHandler::refreshBar() {
    // Here a missing pub handler gives false and so passes a cleared state, instead of leaving the
    // flag as it was.
    const kqPubHandler* pub = g_Self ? g_Self->kPubHandler.get() : nullptr;
    setEvent(ENoticeEvent::BarFreeGame,
             pub && (pub->isFreeGame(EBarGameType::Common) || pub->isFreeGame(EBarGameType::Advance)));
}

void kqNotifyHandler::refreshTech() {
    if (g_Self && g_Self->kTechHandler) setEvent(ENoticeEvent::TechUpgrade, g_Self->kTechHandler->hasTechCanUpgrade());
}

void kqNotifyHandler::refreshFrag() {
    if (!g_Self || !g_Self->kFragHandler) return;
    // Equipment, treasure and hero fragments each have their own notice, so one kind being ready
    // does not light the others.
    const kqFragHandler& frags = *g_Self->kFragHandler;
    setEvent(ENoticeEvent::ItemFragCompose, frags.hasComposeEquipFrag());
    setEvent(ENoticeEvent::GodEquipFragData, frags.hasComposeGodFrag());
    setEvent(ENoticeEvent::HeroFragCompose, frags.hasComposeHeroFrag());
}

void kqNotifyHandler::refreshFriend() {
    if (!g_Self || !g_Self->kFriendHandler) return;
    // The friend button shows one dot for any of the three.
    const bool any = g_Self->kFriendHandler->hasNewNotify();
    for (int notice : {ENoticeEvent::FriendsApply, ENoticeEvent::FriendsAction, ENoticeEvent::FriendsData})
        setEvent(notice, any);
}

void kqNotifyHandler::refreshMail() {
    if (g_Self && g_Self->kMailHandler) setEvent(ENoticeEvent::MailNew, g_Self->kMailHandler->hasNewOrUnreadMail());
}

void kqNotifyHandler::refreshActiveTask() {
    // The same level stands in kNoticeGates of kqNetMsgPlayer.cpp for the server's notice.
    // Changing only one would let the two paths disagree about when the dot may show.
    constexpr int kActivenessRedDotLevel = 7;
    if (!g_Self || !g_Self->kActivenessHandler) return;
    setEvent(ENoticeEvent::ActiveTaskHasAward,
             g_Self->getLevel() >= kActivenessRedDotLevel && g_Self->kActivenessHandler->hasAvailableAward());
}

void kqNotifyHandler::refreshTask() {
    if (g_Self && g_Self->kTaskHandler) setEvent(ENoticeEvent::TaskHasAward, g_Self->kTaskHandler->hasFinishTask());
}

void kqNotifyHandler::refreshDailyTask() {
    if (g_Self && g_Self->kDailyRewardHandler)
        setEvent(ENoticeEvent::RewardTaskHasAward, g_Self->kDailyRewardHandler->hasFinishTask());
}

void kqNotifyHandler::refreshForce() {
    if (g_Self && g_Self->kWarPathHandler) setEvent(ENoticeEvent::ForceAward, g_Self->kWarPathHandler->hasAvailableAward());
}

// Asked every frame through update, so a challenge that becomes possible shows without any message
// from the server.
void kqNotifyHandler::refreshArena() {
    if (g_Self && g_Self->kArenaHandler) setEvent(ENoticeEvent::ArenaFreeChallenge, g_Self->kArenaHandler->isCanChallenge());
}

void kqNotifyHandler::refreshHeroTrain() {
    if (g_Self && g_Self->kHeroHandler)
        setEvent(ENoticeEvent::HeroSkillUpgrade, g_Self->kHeroHandler->hasHeroTrainState());
}

// ---- the local-notification schedule ---------------------------------------------------------

void kqNotifyHandler::refresBuildingLevelNoticeData() {
    const kqBuildingHandler* buildings = g_Self ? g_Self->kBuildingHandler.get() : nullptr;
    if (!buildings) return;
    // A building without a record is skipped and its slot keeps the stored time. One with a record
    // and no time left passes 0 or less, which empties the slot.
    for (int type : {kBuildingTypeMainCity, kBuildingTypeFarm})
        if (const Json* b = buildings->getBuildingInfo(type)) setBuildingLevelData(type, kqRecord::number(*b, "LeftTime"));
    kqGameCore::Instance().saveConfig();
}

void kqNotifyHandler::refresHeroTrainNoticeData() {
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    if (!heroes) return;
    for (int room = 1; room <= kHeroTrainRoomCount; ++room) {
        const kqHeroHandler::TrainRoomState state = heroes->getHeroTrainRoomInfo(room);
        // Unlike the buildings, a room without a record passes 0, so its old announcement is
        // removed.
        setHeroTrainData(room, state.room ? kqRecord::number(*state.room, "LeftTm") : 0);
    }
    // One save after the loop writes all eight rooms at once.
    kqGameCore::Instance().saveConfig();
}

// Only the main city and the farm have slots; any other building type is ignored.
void kqNotifyHandler::setBuildingLevelData(int buildingId, double leftSeconds) {
    if (buildingId == kBuildingTypeMainCity)
        saveCompleteTimeData(kSlotMainCity, leftSeconds);
    else if (buildingId == kBuildingTypeFarm)
        saveCompleteTimeData(kSlotFarm, leftSeconds);
}

void kqNotifyHandler::setHeroTrainData(int room, double leftSeconds) {
    // Rooms count from 1, so room 1 uses kFirstTrainSlot itself and room 8 the slot seven after
    // it.
    saveCompleteTimeData(room + kFirstTrainSlot - 1, leftSeconds);
}

void kqNotifyHandler::saveCompleteTimeData(int slot, double leftSeconds) {
    // Both texts start empty and are still stored when no time is left, which overwrites the old
    // announcement. Only the early return below leaves a slot untouched.
    std::string android, ios;
    if (leftSeconds > 0) {
        // The remaining time becomes a clock time on the device: server time plus the rest and the
        // delay, less TIME_DELT. The delay is counted before the hour test, so work done at
        // 08:59:30 is announced at 09:00:30 and passes, while work done at 08:58:30 does not.
        const std::tm at = kqUtil::localTime(currentServerTime() + leftSeconds + kAnnounceDelay - TIME_DELT);
        // Nobody is woken at night: the slot keeps what it held.
        if (at.tm_hour < kFirstAnnounceHour) return;
        // tm_yday counts from 0, so 1 is added: 14:30 on the first of February is stored as
        // "32:14:30".
        android = std::to_string(at.tm_yday + 1) + ":" + printed("%02d:%02d", at.tm_hour, at.tm_min);
        // The other form needs a full date: tm_year counts from 1900 and tm_mon from 0, hence the
        // two additions. Seconds are always written as 00, so 14:30:30 becomes 14:30:00.
        ios = printed("%04d-%02d-%02d %02d:%02d:00", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour,
                      at.tm_min);
    }
    kqGameCore& store = kqGameCore::Instance();
    // Both forms are set together, so the two keys of a slot always describe the same moment or
    // are both empty.
    store.setConfigValue(numbered("notifyEx", slot), android);
    store.setConfigValue(numbered("notifyExIos", slot), ios);
}
