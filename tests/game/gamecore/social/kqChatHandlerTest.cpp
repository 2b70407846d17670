// The chat handler: the capped queue of chat lines and the chat button's dot, broadcasts
// and system notices before the role has a name and under the tutorial's plot dialog.
#include "game/gamecore/social/kqChatHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqGameEvent.hpp"
#include "tests/game/gamecore/SocialTestSupport.hpp"

namespace {

using socialtest::Json;

// Fixture for the chat tests: the handler belongs to the global player object, so chat() reaches
// it there, and watch() names the event whose sends sent() then counts.
class ChatHandlerTest : public socialtest::SocialTest {
protected:
    ChatHandlerTest() { watch({kqGameEvent::Event_Chat_Ntf}); }
    kqChatHandler& chat() { return *g_Self->kChatHandler; }
};

TEST_F(ChatHandlerTest, ThirtyOneLinesKeepTheLastThirtyAndEachTellsTheChatWindow) {
    Json list = Json::array();
    // The texts run from "1" to "31", so a queue capped at thirty drops "1" and its front becomes
    // "2".
    for (int i = 1; i <= 31; ++i) list.push_back({{"ChatType", 1}, {"ChatMsg", std::to_string(i)}});
    chat().pushLineList({{"WS_ChatList", list}});
    EXPECT_EQ(sent(kqGameEvent::Event_Chat_Ntf), 31);
    ASSERT_EQ(chat().newChatLine().size(), 30u);
    EXPECT_EQ(chat().newChatLine().front()["ChatMsg"], "2");
    EXPECT_EQ(chat().newChatLine().back()["ChatMsg"], "31");
    // A list that is text and an answer that is null are both ignored, so the count checked next
    // is still 31.
    chat().pushLineList({{"WS_ChatList", "none"}});
    chat().pushLineList(nullptr);
    EXPECT_EQ(sent(kqGameEvent::Event_Chat_Ntf), 31);
}

TEST_F(ChatHandlerTest, NoLineLightsTheChatButtonWhetherTheChatWindowShowsOrNot) {
    EXPECT_FALSE(chat().newChatContent());
    ui.chatShows = true;
    chat().pushLine({{"ChatMsg", "đang xem"}});
    EXPECT_FALSE(chat().newChatContent()) << "the window shows the line itself";
    ui.chatShows = false;
    chat().pushLine({{"ChatMsg", "vắng mặt"}});
    EXPECT_FALSE(chat().newChatContent()) << "nothing tells of lines not seen";
    // Two lines are held by now, so the empty queue below is the work of init().
    chat().init();
    EXPECT_FALSE(chat().newChatContent());
    EXPECT_TRUE(chat().newChatLine().empty());
    // at() throws on a missing entry, so init() has to leave an entry for channel 1 and not just
    // an empty table.
    EXPECT_EQ(chat().lastSendTime().at(1), 0) << "the world chat's send time";
}

TEST_F(ChatHandlerTest, BroadcastsAndNoticesByNameAndPlotDialog) {
    struct Case {
        const char* name;
        std::string role;
        bool plot;
        bool broadcastShown;
        bool noticeShown;
    };
    // A broadcast needs both a name and no plot dialog. A notice is held back only in the last
    // row, where the role is named and the dialog shows; without a name the dialog does not stop
    // it.
    const Case cases[] = {
        {"during login", "", false, false, true},
        {"during login, plot dialog", "", true, false, true},
        {"named", "Lưu Bị", false, true, true},
        {"named, plot dialog", "Lưu Bị", true, false, false},
    };
    const Json broadcast = {{"NoticeType", 1}, {"PlayerName", "Tào Tháo"}, {"Value1", 5}, {"Value2", 0}};
    const Json notice = {{"Msg", "Bảo trì"}, {"RepeatNum", 2}, {"Interval", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler's queue and the recorder's counters are separate: init() empties the queued
        // notices, while the broadcasts and ticker starts have to be reset by hand, or the counts
        // would add up from row to row.
        chat().init();
        ui.broadcasts.clear();
        ui.tickerStarts = 0;
        g_Self->setName(c.role);
        ui.plotShows = c.plot;
        chat().pushBroadCast(broadcast);
        EXPECT_EQ(ui.broadcasts.size(), c.broadcastShown ? 1u : 0u);
        chat().pushSystemNotic(notice);
        EXPECT_EQ(chat().sysNotic().size(), 1u) << "always queued";
        EXPECT_EQ(ui.tickerStarts, c.noticeShown ? 1 : 0);
        if (c.noticeShown) {
            // The source hands the queued notice over whole and then gives none. RepeatNum is 2
            // here, yet it is not handed over twice.
            EXPECT_EQ(ui.noticeSource(), notice);
            EXPECT_EQ(ui.noticeSource(), std::nullopt) << "taken once";
        }
    }
}

}  // namespace
