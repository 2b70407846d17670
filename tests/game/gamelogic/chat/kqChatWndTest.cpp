// The chat window over the shipped layouts and texts: the send rules (empty, sensitive words,
// the 30 s between world messages, the legion's), the tabs, the pages' lines (the newest 30 of
// each page, lines waiting from before the first opening, the time of day, private lines on
// no page) and the popup of a touched player with its friend request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"
#include "game/gamelogic/chat/kqChatWnd.hpp"
#include "game/gamelogic/chat/kqChatWnds.hpp"
#include "game/gamelogic/chat/kqTipChatPlayerTouchPopWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The server time the fixture starts from. The world interval is measured against it, so kNow + 29
// is still inside the 30 s and kNow + 30 is the first second outside.
constexpr double kNow = 1800000000;

// Builds one record in the form the handler keeps. The default sender 100002 differs from the own
// id 100001, so a line counts as another player's. ChatTm is the clock less TIME_DELT, because the
// window adds the 7 hours back when it prints the time of day.
Json line(int type, const std::string& text, long long sender = 100002) {
    return Json{{"ChatType", type}, {"ChatMsg", text}, {"SenderId", sender}, {"SenderName", "Tào Tháo"},
                {"HeadFrameId", 0}, {"HeadIconId", 1003}, {"Level", 18}, {"ChatTm", kNow - TIME_DELT}};
}

// Puts a logged-in player with a recording bubble on top of RoleTest, whose constructor has
// already loaded the texts and built the scene. Refusals are read from bubble->infos and sent
// messages from the transport, so a test can tell a refused message from a sent one without a
// server.
class ChatWndTest : public roletest::RoleTest {
protected:
    // The own id, name and level set here come back in the sent record as SendId, SendName and
    // SendLevel. LegionId starts at 0, so a test that needs the legion page open must set it
    // first.
    ChatWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["PlayerId"] = 100001;
        (*g_GameData)["BaseInfo"]["Level"] = 20;
        (*g_GameData)["BaseInfo"]["HeadIconId"] = 1001;
        (*g_GameData)["LegionId"] = 0;
        g_Self->setName("Lưu Bị");
        g_Self->kSeasonHandler->setServerTime(kNow);
        openAndLogIn();
    }
    // Runs before the RoleTest destructor, so the bubble is released while the scene and the
    // message box still exist.
    ~ChatWndTest() override { kqBubble::releaseBubble(g_Bubble); }
    kqChatHandler& chat() { return *g_Self->kChatHandler; }
    // Goes through the scene as the game does and then fetches the window by its id. Calling it
    // again after hide() gives the same object, so references from an earlier call stay usable.
    kqChatWnd& open() {
        scene->showChat();
        auto* wnd = scene->getWnd<kqChatWnd>(kqWnd::Chat);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    // The chat messages sent on the channel.
    std::vector<Json> chatSent() const {
        // Picks out the chat requests by message id, so other frames on the channel do not disturb
        // the counts. The order of sending is kept.
        std::vector<Json> out;
        for (const std::string& text : transport->wsSent) {
            Json frame = Json::parse(text);
            if (frame["Header"]["MsgID"] == MSG_ID::WS_Chat_Req) out.push_back(frame["Msg"]);
        }
        return out;
    }
    // Replaces whatever the box holds before pressing send. That matters after a refusal, which
    // leaves the refused text in the box.
    void send(kqChatWnd& wnd, const std::string& text) {
        wnd.inputBox()->setText(text);
        wnd.onSend();
    }
    // The texts a page shows, oldest first. A null channel gives an empty list, and a line without
    // ChatMsg gives an empty string.
    static std::vector<std::string> texts(const kqChatChannel* channel) {
        std::vector<std::string> out;
        if (!channel) return out;
        for (const Json& l : channel->shownLines()) out.push_back(l.value("ChatMsg", ""));
        return out;
    }
    gametest::RecordingBubble* bubble = nullptr;
};

// Follows one window along the server clock: sent at kNow, refused at kNow + 29, sent again at
// kNow + 30. The clock is moved by hand, so the limit is hit exactly and no real waiting is
// needed.
TEST_F(ChatWndTest, WorldMessagesGoOnceEvery30SecondsAndARefusalKeepsTheTextAndTheInterval) {
    kqChatWnd& wnd = open();
    ASSERT_TRUE(wnd.inputBox());
    EXPECT_EQ(wnd.inputBox()->getPlaceHolder(), getStringTable(400409));

    // Comes before the first real message on purpose: had the empty input started the interval,
    // the message after it would be refused.
    send(wnd, "");
    EXPECT_TRUE(chatSent().empty());
    EXPECT_TRUE(bubble->infos.empty()) << "an empty input does nothing";

    // The first world message after entering the game goes, and shows at once.
    send(wnd, "  xin chào  ");
    ASSERT_EQ(chatSent().size(), 1u);
    EXPECT_EQ(chatSent()[0], Json::parse(R"({"ChatType":1,"ChatMsg":"  xin chào  ","TargetId":-1,"TargetName":"",
        "SendId":100001,"SendName":"Lưu Bị","SendLevel":20})"))
        << "sent exactly as typed";
    EXPECT_EQ(wnd.inputBox()->getText(), "");
    EXPECT_EQ(wnd.inputBox()->getPlaceHolder(), getStringTable(400411));
    // No push has arrived from a server here, so the world line is added by the client itself when
    // it sends.
    EXPECT_EQ(texts(wnd.channel(EChatTab::World)), std::vector<std::string>{"  xin chào  "});

    // 29 s later: refused, the text stays; a sensitive word then does not restart the interval.
    g_Self->kSeasonHandler->setServerTime(kNow + 29);
    send(wnd, "lần hai");
    ASSERT_EQ(bubble->infos.size(), 1u);
    // The bubble names the whole interval, 30, and not the single second that is still left.
    EXPECT_EQ(bubble->infos[0], getStringTable(500123) + "30" + getStringTable(400021));
    EXPECT_EQ(wnd.inputBox()->getText(), "lần hai");
    // The clock still stands at 29 s, when a clean text is refused for the interval. The bubble is
    // the one for sensitive words instead, so the words are checked before the time.
    send(wnd, "đồ vcl");
    ASSERT_EQ(bubble->infos.size(), 2u);
    EXPECT_EQ(bubble->infos[1], getStringTable(400410));
    EXPECT_EQ(wnd.inputBox()->getText(), "đồ vcl");
    EXPECT_EQ(chatSent().size(), 1u);

    // Counted from the message at kNow. If either refusal at 29 s had been recorded as a send, the
    // next message could not go before kNow + 59.
    g_Self->kSeasonHandler->setServerTime(kNow + 30);
    send(wnd, "lần hai");
    EXPECT_EQ(chatSent().size(), 2u) << "30 s after the first";
    // Send times are kept by chat type, and the accepted message has replaced the time of the
    // first one.
    EXPECT_EQ(chat().lastSendTime().at(WS_EChatType::EWorld), kNow + 30);
}

// Legion membership is checked in two places, when the tab is chosen and again when a message is
// sent, and each place has its own bubble text.
TEST_F(ChatWndTest, LegionMessagesNeedALegionAndFollowEachOtherWithoutALocalLine) {
    kqChatWnd& wnd = open();
    wnd.selectTab(EChatTab::Legion);
    EXPECT_EQ(wnd.currTab(), EChatTab::World) << "no legion: the tab stays";
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500125));

    (*g_GameData)["LegionId"] = 7;
    // The window is the one opened without a legion. It lets the player in now, so LegionId is
    // read at the press and not remembered from the opening.
    wnd.selectTab(EChatTab::Legion);
    ASSERT_EQ(wnd.currTab(), EChatTab::Legion);
    EXPECT_EQ(wnd.chatType(), WS_EChatType::ELegion);
    // Both messages go in the same second of the server clock, so the 30 s of the world page do
    // not hold here.
    send(wnd, "một");
    send(wnd, "hai");
    ASSERT_EQ(chatSent().size(), 2u);
    EXPECT_EQ(chatSent()[1]["ChatType"], WS_EChatType::ELegion);
    // A line added locally, as on the world page, would show twice once the server's copy came in.
    EXPECT_TRUE(texts(wnd.channel(EChatTab::Legion)).empty()) << "the server sends legion lines back";

    // Left the legion with its tab selected.
    (*g_GameData)["LegionId"] = 0;
    // Losing the legion does not move the player off the tab, so the send itself has to refuse.
    // The text stays in the box as with the other refusals.
    send(wnd, "ba");
    // Reads the last bubble because the list still holds the one from the refused tab at the
    // start.
    EXPECT_EQ(bubble->infos.back(), getStringTable(400412));
    EXPECT_EQ(wnd.inputBox()->getText(), "ba");
    EXPECT_EQ(chatSent().size(), 2u);

    wnd.selectTab(EChatTab::System);
    EXPECT_FALSE(wnd.inputRow()->isVisible()) << "no input on the system page";
    wnd.selectTab(EChatTab::World);
    EXPECT_TRUE(wnd.inputRow()->isVisible());
}

// While lines wait in the handler, the limit of 30 is shared by all kinds. Of 40 lines, 1 to 10
// are dropped and 11 to 40 are spread over the three pages when the window first opens.
TEST_F(ChatWndTest, LinesWaitingBeforeTheFirstOpeningShowTheNewest30EachOnItsPage) {
    // Forty lines of mixed kinds, and a private one that no page shows.
    for (int i = 1; i <= 40; ++i) {
        const int type = i % 3 == 0 ? WS_EChatType::ESystem : i % 3 == 1 ? WS_EChatType::EWorld : WS_EChatType::ELegion;
        chat().pushLine(line(type, std::to_string(i)));
    }
    kqChatWnd& wnd = open();
    std::vector<std::string> all;
    // Tabs are numbered from 1. The legion page is filled too, although the player has no legion
    // and could not select its tab.
    for (int tab = 1; tab <= kqChatWnd::kTabs; ++tab)
        for (const std::string& t : texts(wnd.channel(tab))) all.push_back(t);
    ASSERT_EQ(all.size(), 30u);
    for (const std::string& t : all) EXPECT_GT(std::stoi(t), 10) << "only the newest 30";
    // 12 is the first multiple of 3 among the kept lines, so the page starts with its oldest
    // surviving line.
    EXPECT_EQ(texts(wnd.channel(EChatTab::System)).front(), "12");

    chat().pushLine(line(WS_EChatType::EPrivate, "riêng"));
    for (int tab = 1; tab <= kqChatWnd::kTabs; ++tab) {
        const auto shown = texts(wnd.channel(tab));
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "riêng"), 0);
    }
    // The 30 lines shown have left the waiting list when the window took them. The private line
    // has no page to take it, so it is the one that remains.
    EXPECT_EQ(chat().newChatLine().size(), 1u) << "the private line keeps waiting";
}

// With the window open the limit belongs to the page, unlike the shared limit for waiting lines.
TEST_F(ChatWndTest, The31stWorldLineDropsTheOldestWorldLineOnly) {
    kqChatWnd& wnd = open();
    chat().pushLine(line(WS_EChatType::ELegion, "quân đoàn"));
    chat().pushLine(line(WS_EChatType::ESystem, "hệ thống"));
    for (int i = 1; i <= 31; ++i) chat().pushLine(line(WS_EChatType::EWorld, std::to_string(i)));
    const auto world = texts(wnd.channel(EChatTab::World));
    ASSERT_EQ(world.size(), 30u);
    EXPECT_EQ(world.front(), "2");
    EXPECT_EQ(world.back(), "31") << "the newest at the bottom";
    // The cells are dropped together with their records; otherwise the page would keep growing on
    // screen while shownLines() stayed at 30.
    EXPECT_EQ(wnd.channel(EChatTab::World)->items().size(), 30u);
    EXPECT_EQ(texts(wnd.channel(EChatTab::Legion)), std::vector<std::string>{"quân đoàn"});
    EXPECT_EQ(texts(wnd.channel(EChatTab::System)), std::vector<std::string>{"hệ thống"});
    // currCount() counts arrivals, 31 here, and does not go down when an old line is dropped. Use
    // items() or shownLines() for what the page holds.
    EXPECT_EQ(wnd.channel(EChatTab::World)->currCount(), 31);
}

// The newest line sits at the largest container offset and the oldest at the smallest, so being at
// the end means an offset equal to maxContainerOffset().
TEST_F(ChatWndTest, WithFourLinesOrMoreAnyArrivingLineScrollsThePageBackToItsNewestLine) {
    kqChatWnd& wnd = open();
    for (int i = 1; i <= 4; ++i) chat().pushLine(line(WS_EChatType::EWorld, std::to_string(i)));
    engine::ScrollView* world = wnd.channel(EChatTab::World)->tableView();
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->getContentOffset().y, world->maxContainerOffset().y) << "the newest at the bottom";
    // The player reads back to the oldest line; a line of another page brings him to the end.
    world->setContentOffset(world->minContainerOffset());
    // Guards the check below: if the four lines fitted into the view, both ends would be the same
    // offset and the scroll back would pass without having happened.
    ASSERT_LT(world->getContentOffset().y, world->maxContainerOffset().y);
    chat().pushLine(line(WS_EChatType::ESystem, "hệ thống"));
    EXPECT_FLOAT_EQ(world->getContentOffset().y, world->maxContainerOffset().y);
    // The line was added to its own page, so the world page moved without receiving anything.
    EXPECT_EQ(wnd.channel(EChatTab::System)->currCount(), 1);
}

// The player line comes in over the channel and the system line straight into the handler. Both
// wait there until the window opens and builds a different cell class for each.
TEST_F(ChatWndTest, ALineShowsItsSenderAndTimeOfDayAndASystemLineNoName) {
    Json first = line(WS_EChatType::EWorld, "[color=0xFF0000]x[/color]");
    // A stamp of 0 makes the expected time easy to check: midnight plus 7 hours is 07:00, whatever
    // kNow is.
    first["ChatTm"] = 0;
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_Chat_Ntf, Json{{"WS_ChatList", {first}}}));
    chat().pushLine(line(WS_EChatType::ESystem, "Bảo trì"));
    kqChatWnd& wnd = open();
    // at(0) throws on an empty page instead of reading past its end, and the cast checks that a
    // player's line got the cell with a name and a button.
    auto* player = dynamic_cast<kqChatLine*>(wnd.channel(EChatTab::World)->items().at(0).get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->lbName()->getString(), "Tào Tháo  lv.18");
    EXPECT_EQ(player->lbTime()->getString(), "07:00") << "ChatTm 0 with the server's 7 hours";
    EXPECT_EQ(player->lbMsg()->getString(), "x") << "the words, not the markup";
    ASSERT_NE(player->btnPlayerTip(), nullptr);
    EXPECT_EQ(player->btnPlayerTip()->getTouchPriority(), wnd.btnClose()->getTouchPriority());
    auto* sys = dynamic_cast<kqChatLine_Sys*>(wnd.channel(EChatTab::System)->items().at(0).get());
    ASSERT_NE(sys, nullptr);
    // The button is looked up by its tag and must not exist at all; a hidden button would still be
    // found and fail here.
    EXPECT_EQ(sys->node()->getChildByTag(kqChatLine::kTagNameButton), nullptr) << "nothing to touch";
    EXPECT_EQ(sys->lbMsg()->getString(), "Bảo trì");
}

// The channel replaces each '[' before the handler keeps the text, as the chat message tests show.
// The window must still recognise a tag written that way, and must show a plain '[' again where
// the bracket was no tag.
TEST_F(ChatWndTest, AnotherPlayersMarkupShowsAsItsWordsAndTextThatOnlyLooksLikeATagStays) {
    struct Case {
        std::string typed, shown;
    };
    // The first three have complete tags, which vanish even if no closing tag follows, as in the
    // second. In the fourth, '<' before a space or a digit and a bracket with ordinary words stay.
    // In the last, the tags lack their own closing sign, so the whole text stays.
    const Case cases[] = {
        {"[color=0xFF0000]đỏ[/color] <b>đậm</b>", "đỏ đậm"},
        {"[face=3]cười [color=0x00ff00]mãi", "cười mãi"},
        {"<font color=red>Chào</font> <i>bạn</i>", "Chào bạn"},
        {"a < b > c, <3 và [không phải thẻ]", "a < b > c, <3 và [không phải thẻ]"},
        {"[face=3 chưa đóng <b chưa đóng", "[face=3 chưa đóng <b chưa đóng"},
    };
    std::vector<Json> lines;
    for (const Case& c : cases) lines.push_back(line(WS_EChatType::EWorld, c.typed));
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_Chat_Ntf, Json{{"WS_ChatList", lines}}));
    // The server's notices reach the system page the same way.
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_SysNoticePush_Ack,
                                          Json{{"Msg", "[color=0xFCDE04]Bảo trì[/color] lúc <b>22:00</b>"}, {"RepeatNum", 1}, {"Interval", 60}}));
    kqChatWnd& wnd = open();
    const auto& items = wnd.channel(EChatTab::World)->items();
    // Must stop the test on a mismatch, because the loop pairs items[i] with cases[i]. Five lines
    // stay well below the 30 of a page, so none is dropped.
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < items.size(); ++i) {
        auto* player = dynamic_cast<kqChatLine*>(items[i].get());
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->lbMsg()->getString(), cases[i].shown) << cases[i].typed;
    }
    auto* sys = dynamic_cast<kqChatLine_Sys*>(wnd.channel(EChatTab::System)->items().at(0).get());
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->lbMsg()->getString(), "Bảo trì lúc 22:00");
}

// Hiding does not destroy the window, so the tab and the lines survive by themselves, while the
// placeholder and the dot have to be reset by the showing.
TEST_F(ChatWndTest, ReopeningKeepsTheTabAndLinesAndResetsThePlaceholderAndTheDot) {
    (*g_GameData)["LegionId"] = 7;
    kqChatWnd& wnd = open();
    wnd.selectTab(EChatTab::Legion);
    // Leaves no line on the legion page, so after reopening the page must hold just the line that
    // arrives while the window is hidden.
    send(wnd, "một");
    wnd.hide();
    chat().pushLine(line(WS_EChatType::ELegion, "khi đóng"));
    kqChatWnd& again = open();
    EXPECT_EQ(&again, &wnd);
    EXPECT_EQ(again.currTab(), EChatTab::Legion);
    EXPECT_EQ(again.inputBox()->getPlaceHolder(), getStringTable(400409));
    EXPECT_EQ(texts(again.channel(EChatTab::Legion)), std::vector<std::string>{"khi đóng"});
    EXPECT_FALSE(chat().newChatContent()) << "showing clears the chat button's dot";

    // A touch outside the panel closes it; one on the panel does not.
    h.tapNode(again.panel());
    EXPECT_TRUE(again.isShow());
    // A point 5 units from the corner of the 1136 by 640 frame, outside the panel.
    h.tap({5, 5});
    EXPECT_FALSE(again.isShow());
}

// The popup needs two steps: the touch sends a request with the sender's id, and the answer brings
// the name, level and VIP level to show.
TEST_F(ChatWndTest, TouchingANameAsksForTheProfileWhoseAnswerOpensThePopup) {
    chat().pushLine(line(WS_EChatType::EWorld, "chào"));
    kqChatWnd& wnd = open();
    auto* player = dynamic_cast<kqChatLine*>(wnd.channel(EChatTab::World)->items().at(0).get());
    ASSERT_TRUE(player && player->btnPlayerTip());
    h.tapNode(player->btnPlayerTip());
    ASSERT_EQ(sentIds().back(), MSG_ID::PlayerBaseInfo_Req);
    // The id is the SenderId of the touched line, the default of line().
    EXPECT_EQ(lastSentMsg()["PlayerId"], 100002);
    answer(MSG_ID::PlayerBaseInfo_Ack, Json{{"RetData",
                                              {{"PlayerId", 100002}, {"RoleName", "Tào Tháo"}, {"Level", 18},
                                               {"VipLevel", 2}, {"HeadIconId", 1003}}}});
    auto* pop = scene->getWnd<kqTipChatPlayerTouchPopWnd>(kqWnd::TipchattouchPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isShow());
    EXPECT_EQ(pop->lbName()->getString(), "Tào Tháo");
    EXPECT_EQ(pop->lbLevel()->getString(), "LV.18");
    ASSERT_NE(pop->vip(), nullptr);
    EXPECT_EQ(pop->vip()->getString(), "2");
    // 100002 is not the own id, so a friend request is offered.
    EXPECT_TRUE(pop->btnAddfriend()->isVisible());
}

// One popup object serves all the players shown here, so the button hidden for the own id has to
// come back for the next player.
TEST_F(ChatWndTest, ThePopupsFriendRequestChecksBothLevels) {
    kqWnd::showChatpalyerTouchPopTip(*scene, {500, 300}, Json{{"PlayerId", 100001}, {"Level", 20}});
    auto* pop = scene->getWnd<kqTipChatPlayerTouchPopWnd>(kqWnd::TipchattouchPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->btnAddfriend()->isVisible()) << "no request to oneself";

    struct Case {
        int ownLevel, theirLevel;
        std::string bubble;
        bool sent;
    };
    // Level 15 is enough on both sides, 14 on either is refused with a text of its own. No case
    // has both below 15, so the order of the two checks is not fixed here.
    const Case cases[] = {
        {14, 20, getStringTable(400193) + "15" + getStringTable(500010), false},
        {20, 14, getStringTable(400194), false},
        {15, 15, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownLevel) + " asks " + std::to_string(c.theirLevel));
        // Emptied so that infos[0] belongs to the current case and not to an earlier refusal.
        bubble->infos.clear();
        (*g_GameData)["BaseInfo"]["Level"] = c.ownLevel;
        kqWnd::showChatpalyerTouchPopTip(*scene, {500, 300}, Json{{"PlayerId", 100003}, {"Level", c.theirLevel}});
        EXPECT_TRUE(pop->btnAddfriend()->isVisible());
        // Sent messages pile up over the cases, so a request shows as a longer list and not as a
        // fixed length.
        const size_t before = sentIds().size();
        h.tapNode(pop->btnAddfriend());
        EXPECT_EQ(sentIds().size() > before, c.sent);
        if (c.sent) EXPECT_EQ(lastSentMsg()["PlayerId"], 100003);
        EXPECT_EQ(bubble->infos.empty() ? "" : bubble->infos[0], c.bubble);
        EXPECT_EQ(pop->isShow(), !c.sent) << "a request closes it, a refusal keeps it";
    }
}

// Positions are in a frame 640 high. At y 100 there are 540 above and 100 below, so it opens
// upward; at 600 there are 40 above, so downward; at 320 both are 320 and upward wins.
TEST_F(ChatWndTest, ThePopupOpensUpwardUnlessThereIsMoreRoomBelow) {
    kqWnd::showChatpalyerTouchPopTip(*scene, {100, 100}, Json{{"PlayerId", 100002}, {"Level", 18}});
    auto* pop = scene->getWnd<kqTipChatPlayerTouchPopWnd>(kqWnd::TipchattouchPop);
    ASSERT_TRUE(pop && pop->layer());
    const float height = pop->layer()->getContentSize().height;
    // Read afresh at each call, because refreshPos() moves the layer between the checks.
    auto bottom = [&] { return pop->layer()->getBoundingBox().origin.y; };
    auto left = [&] { return pop->layer()->getBoundingBox().origin.x; };
    EXPECT_FLOAT_EQ(bottom(), 100) << "near the bottom: upward";
    EXPECT_FLOAT_EQ(left(), 100);
    pop->refreshPos({100, 600});
    EXPECT_FLOAT_EQ(bottom(), 600 - height) << "near the top: downward";
    pop->refreshPos({100, 320});
    EXPECT_FLOAT_EQ(bottom(), 320) << "equal room: upward";
    // A touch on the panel but beside the button keeps it; one outside closes it.
    h.tap({105, 325});
    EXPECT_TRUE(pop->isShow());
    // Lies below the panel, whose bottom edge is at 320 after the last refreshPos().
    h.tap({1000, 50});
    EXPECT_FALSE(pop->isShow());
}

}  // namespace
