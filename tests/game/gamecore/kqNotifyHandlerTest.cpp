// The notice handler: the notice poll, the daily-refresh window, and the local-notification
// schedule it writes to the configuration store.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

// A device-local moment of 14 February 2026 (day 45 of the year).
double localMoment(int hour, int minute) {
    std::tm t{};
    // The tm structure counts years from 1900 and months from 0, so month 1 is February and the
    // 14th is day 31 + 14 = 45.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 14;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays the
    // one asked for in any time zone.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// Sets the server clock by hand, drives the handler frame by frame or through answers, and reads
// back the messages sent and the keys in the store.
class NotifyHandlerTest : public nettest::NetTest {
protected:
    kqNotifyHandler& notices() { return *g_Self->kNotifyHandler; }
    kqGameCore& store() { return kqGameCore::Instance(); }
    std::optional<std::string> key(const std::string& k) { return store().getConfigValue(k); }
    // The server clock at a time of day (of some day).
    void serverClock(int h, int m, int s) { g_Self->kSeasonHandler->setServerTime(20000 * 86400.0 + h * 3600 + m * 60 + s); }
    // The server time at which a count-down of `left` seconds is announced at that local moment.
    void announcedAt(double moment, double left) {
        // The reverse of the handler's sum, which adds the time left and one more minute to the
        // server time without TIME_DELT. For 09:00 with 1000 seconds left, the clock is set to
        // 08:42:20 local time.
        g_Self->kSeasonHandler->setServerTime(moment - left - 60 + TIME_DELT);
    }
    // In sending order, so comparing the list also checks which message went first.
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < transport->sent.size(); ++i) ids.push_back(transport->msgIdOf(i));
        return ids;
    }
    // The two forms of one slot. "?" stands for a key that is not there, which keeps it apart from
    // a slot cleared to an empty text.
    std::pair<std::string, std::string> slot(int n) {
        return {key("notifyEx" + std::to_string(n)).value_or("?"), key("notifyExIos" + std::to_string(n)).value_or("?")};
    }
};

// The windows run from 5 to 10 seconds past 00:00 and past 05:00, both ends included. Sending
// closes a latch that a frame outside the window opens again, so 05:00:05 and 05:00:06 send once,
// while 05:00:05, 05:00:11 and 00:00:05 send twice.
TEST_F(NotifyHandlerTest, OneDailyRefreshIsSentPerWindowAndTheExpeditionInfoFromLevel28) {
    struct Step {
        int h, m, s;
    };
    struct Case {
        int level;
        std::vector<Step> frames;
        std::vector<int> sent;
    };
    // The expedition request follows the daily one in the same frame, from level 28 on.
    const int daily = MSG_ID::DailyRefresh_Req, expedition = MSG_ID::YuanZhengInfo_Req;
    const Case cases[] = {
        // Before the window, its first frame, a second frame inside it.
        {27, {{5, 0, 4}, {5, 0, 5}, {5, 0, 6}}, {daily}},
        // The latch opens after the window; the midnight window sends the next.
        {27, {{5, 0, 5}, {5, 0, 11}, {0, 0, 5}, {0, 0, 10}}, {daily, daily}},
        {27, {{0, 0, 10}, {0, 0, 11}, {5, 0, 10}}, {daily, daily}},
        {28, {{5, 0, 5}, {5, 0, 6}}, {daily, expedition}},
        {28, {{5, 0, 11}, {12, 0, 0}, {0, 0, 4}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        transport->sent.clear();
        // Opens the latch again: the first case ends inside the window with it closed, and the
        // second must be able to send at once.
        notices().init();
        (*g_GameData)["BaseInfo"]["Level"] = c.level;
        for (const Step& f : c.frames) {
            serverClock(f.h, f.m, f.s);
            notices().refreshSync();
        }
        EXPECT_EQ(sentIds(), c.sent);
    }
}

TEST_F(NotifyHandlerTest, TheNoticePollComesEvery300Seconds) {
    // Half a second short of the interval, so nothing is due yet; exactly 300 seconds are enough.
    notices().setLastSyncTime(os_timenow() - 299.5);
    // Noon lies outside both daily windows, so no refresh request mixes with the poll.
    serverClock(12, 0, 0);
    notices().refreshSync();
    EXPECT_TRUE(transport->sent.empty());
    notices().setLastSyncTime(os_timenow() - 300);
    notices().refreshSync();
    // The poll before it has moved the last sync time to now, so this call sends nothing.
    notices().refreshSync();
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::GetNotice_Req});
    // An exact comparison, which needs a clock that stands still during the test.
    EXPECT_EQ(notices().lastSyncTime(), os_timenow());
}

TEST_F(NotifyHandlerTest, EnteringTheGameKeepsTheSwitchesThePlayerSetAndDefaultsTheOthers) {
    // The columns of stored and after follow this order.
    const char* keys[] = {"tiLi11Flag", "tiLi17Flag", "tiLi21Flag", "jianZhuFlag", "heroTrainFlag"};
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> stored;
        std::vector<std::string> after;
    };
    const std::nullopt_t none = std::nullopt;
    // Only "0" and "1" count as set by the player. Anything else, an empty text included, is
    // replaced by the default, which is on for tiLi17Flag and off for the other four.
    const Case cases[] = {
        {"a fresh install", {none, none, none, none, none}, {"0", "1", "0", "0", "0"}},
        {"all switched on", {"1", "1", "1", "1", "1"}, {"1", "1", "1", "1", "1"}},
        {"17 switched off", {"1", none, "0", "1", "0"}, {"1", "1", "0", "1", "0"}},
        {"17 off, 11 on", {"1", "0", none, none, "1"}, {"1", "0", "0", "0", "1"}},
        {"unreadable values", {"", "yes", "2", "0", "1"}, {"0", "1", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, loaded before any key is set, keeps the values of one case out
        // of the next.
        store().setStoreFolder(h.writableFolder() + "/" + c.name);
        store().loadConfig();
        // A missing entry writes no key at all, which is not the same as storing an empty text.
        for (size_t k = 0; k < 5; ++k)
            if (c.stored[k]) store().setConfigValue(keys[k], *c.stored[k]);
        notices().onAfterEnterGame();
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(key(keys[k]), c.after[k]) << keys[k];
    }
    // Entering also writes the fixed schedule. The plain keys hold hours and minutes, the Ios keys
    // seconds as well.
    EXPECT_EQ(key("notifyNum"), "10");
    EXPECT_EQ(key("notifyTimeEx2"), "17:50");
    EXPECT_EQ(key("notifyTimeExIos3"), "21:00:00");
}

// The hour that counts is that of the announcement, not of the call. Before nine the slot is left
// alone, and with no time left both forms are emptied whatever the hour.
TEST_F(NotifyHandlerTest, ACompletionSlotIsWrittenFromNineOClockAndClearedWhenNoTimeIsLeft) {
    struct Case {
        const char* name;
        double moment;  // local moment of the announcement
        double left;
        std::pair<std::string, std::string> slot;
    };
    const Case cases[] = {
        {"at 08:59 the slot keeps what it held", localMoment(8, 59), 1000, {"held", "held"}},
        {"at 03:00 as well", localMoment(3, 0), 50000, {"held", "held"}},
        {"at 09:00 it is written", localMoment(9, 0), 1000, {"45:09:00", "2026-02-14 09:00:00"}},
        {"an evening", localMoment(21, 7), 1.5, {"45:21:07", "2026-02-14 21:07:00"}},
        {"nothing left", localMoment(12, 0), 0, {"", ""}},
        {"less than nothing", localMoment(12, 0), -3, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker no schedule would produce, so an untouched slot can be told from a rewritten or
        // cleared one.
        store().setConfigValue("notifyEx4", "held");
        store().setConfigValue("notifyExIos4", "held");
        // The clock has to be set before saving, since the slot's time is worked out from it.
        announcedAt(c.moment, c.left);
        notices().saveCompleteTimeData(4, c.left);
        EXPECT_EQ(slot(4), c.slot);
    }
}

TEST_F(NotifyHandlerTest, TrainingAnswersRescheduleTheRoomSlots) {
    for (int n = 3; n <= 10; ++n) {
        store().setConfigValue("notifyEx" + std::to_string(n), "held");
        store().setConfigValue("notifyExIos" + std::to_string(n), "held");
    }
    // Room 1 is free, room 2 trains with an hour left, room 3 is done, room 4 finishes in the
    // night, the others are closed.
    announcedAt(localMoment(10, 30), 3600);
    // Room n uses slot n + 2, so rooms 1 to 8 fill slots 3 to 10. The clock stands at 09:29, and
    // an hour of training plus the extra minute gives 10:30 for room 2.
    g_Self->kHeroHandler->updateHeroTrainData(Json::parse(R"({
        "FreeRoomInfo": [1],
        "TrainingRoomInfo": {"TrainingRoomList": [
            {"Index": 2, "TemplateId": 1001, "LeftTm": 3600},
            {"Index": 3, "TemplateId": 1002, "LeftTm": 0},
            {"Index": 4, "TemplateId": 1003, "LeftTm": 61200}]}})"));
    EXPECT_EQ(slot(3), std::make_pair(std::string(), std::string()));
    EXPECT_EQ(slot(4), std::make_pair(std::string("45:10:30"), std::string("2026-02-14 10:30:00")));
    EXPECT_EQ(slot(5), std::make_pair(std::string(), std::string()));
    // Room 4 has 61200 seconds, 17 hours, left: 09:29 becomes 02:30 the next day. That is before
    // nine, so the slot keeps its old content.
    EXPECT_EQ(slot(6), std::make_pair(std::string("held"), std::string("held")));
    // Rooms missing from the answer are cleared too, so a stale time cannot linger.
    for (int n = 7; n <= 10; ++n) EXPECT_EQ(slot(n), std::make_pair(std::string(), std::string())) << n;
}

TEST_F(NotifyHandlerTest, BuildingAnswersRescheduleTheMainCityAndFarmSlots) {
    // Slot 3 is marked as well, to show that a building answer stops short of the training rooms.
    for (int n : {1, 2, 3}) store().setConfigValue("notifyEx" + std::to_string(n), "held");
    announcedAt(localMoment(15, 45), 600);
    const Json data = Json::parse(R"({"BuildingInfo": {"BuildingList": [
        {"BuildingId": 1, "BuildingLevel": 5, "LeftTime": 600},
        {"BuildingId": 2, "BuildingLevel": 3, "LeftTime": 600},
        {"BuildingId": 5, "BuildingLevel": 4, "LeftTime": 0}]}})");
    // The main city counts down, the tavern has no slot, the farm is done.
    net().HandlerMsg(answerText(MSG_ID::BuildingInfoSyn_Ack, retMsg(0, data)));
    // The clock stands at 15:34; 600 seconds and the extra minute make 15:45.
    EXPECT_EQ(slot(1), std::make_pair(std::string("45:15:45"), std::string("2026-02-14 15:45:00")));
    // Building 5 writes to slot 2, and no time left empties it.
    EXPECT_EQ(key("notifyEx2"), "");
    // Room 1's slot is not the buildings'.
    EXPECT_EQ(key("notifyEx3"), "held");
}

TEST_F(NotifyHandlerTest, InitClearsEveryFlag) {
    // One message can raise several flags at once.
    notices().handlerServerMsg({ENoticeEvent::MailNew, ENoticeEvent::TechUpgrade, 999});
    EXPECT_TRUE(notices().getEvent(999));
    notices().init();
    for (int id : ENoticeEvent::kMembers) EXPECT_FALSE(notices().getEvent(id)) << id;
    // Asked for separately, so the check does not depend on 999 being among kMembers.
    EXPECT_FALSE(notices().getEvent(999));
}

}  // namespace
