/*
 * Drives the network object with a recording transport and hand-made answers, so sending, waiting,
 * reading and dispatching can be checked step by step without a server. A send records its URL and
 * shows the spinner; HandlerMsg hides it, expands short keys, refuses unreadable text, runs the
 * handler registered for the message number and applies the header's notices. Time moves only when
 * a test steps frames, which makes the time-outs and the resends of a pending battle result exact.
 * The answers here carry no request number, so the dropping of late ones does not come into play.
 */
#include <gtest/gtest.h>

#include "engine/ErrorHook.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "protocol/TypeNameMap.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

class NetMsgHandlerTest : public nettest::NetTest {};

// --- sending -----------------------------------------------------------------------------------

TEST_F(NetMsgHandlerTest, PackMsgAppendsTheEnvelopeToTheGameServerUrlOrTheGivenOne) {
    kqNetMsgPlayer::GetNotice_Req();
    Json body = Json::object();
    body["Account"] = "a";
    net().PackMsg(body, MSG_ID::LS_Login_Req, "http://login.test/?data=");
    ASSERT_EQ(transport->sent.size(), 2u);
    // A request without a body has an envelope with the Header alone and no empty Msg.
    EXPECT_EQ(transport->sent[0].url,
              "http://game.test/index.php?data={\"Header\":{\"MsgID\":" + std::to_string(MSG_ID::GetNotice_Req) + "}}");
    EXPECT_EQ(transport->sent[1].url.rfind("http://login.test/?data={", 0), 0u);
    EXPECT_EQ(transport->envelope(1)["Msg"]["Account"], "a");
}

// --- the spinner -------------------------------------------------------------------------------

TEST_F(NetMsgHandlerTest, ASendShowsTheSpinnerAndBlocksTouchesUntilAnAnswer) {
    engine::TouchDispatcher* touch = director()->getTouchDispatcher();
    kqNetMsgPlayer::GetNotice_Req();
    EXPECT_TRUE(spinnerShows());
    // Touches are blocked as soon as the request is out, although the turning icon itself appears
    // only a second later.
    EXPECT_FALSE(touch->isDispatchEvents());
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(0)));
    EXPECT_FALSE(spinnerShows());
    EXPECT_TRUE(touch->isDispatchEvents());
}

TEST_F(NetMsgHandlerTest, TheIconShowsOneSecondAfterTheLatestSendAndTurnsOnceASecond) {
    engine::Sprite* icon = net().connectTitle()->icon();
    kqNetMsgPlayer::GetNotice_Req();
    h.stepSeconds(0.5);
    kqNetMsgPlayer::DailyRefresh_Req();  // the second send starts the wait again
    // Now 1.4 s after the first send but only 0.9 s after the second, so the icon is still hidden.
    // The next 0.2 s bring it to 1.1 s after the second and it shows.
    h.stepSeconds(0.9);
    EXPECT_FALSE(icon->isVisible());
    h.stepSeconds(0.2);
    EXPECT_TRUE(icon->isVisible());
    const float before = icon->getRotation();
    h.stepSeconds(0.25);
    // One turn a second is 360 degrees, so 0.25 s gives 90. The 6 degrees of tolerance are 1/60 s
    // of turning.
    EXPECT_NEAR(icon->getRotation() - before, -90.0f, 6.0f);  // anticlockwise
}

TEST_F(NetMsgHandlerTest, AHideWithoutAShowLeavesTouchesOn) {
    // Touches are switched off here by hand, with no request out. hide() must switch them on
    // regardless of whether a show came before, or the player could be left unable to touch
    // anything.
    director()->getTouchDispatcher()->setDispatchEvents(false);
    net().connectTitle()->hide();
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(NetMsgHandlerTest, TheSpinnerFollowsTheRunningScene) {
    kqNetMsgPlayer::GetNotice_Req();
    auto next = engine::Scene::create();
    director()->replaceScene(next.get());
    // The second send has to move the layer to the new scene. Left under the old one, it would no
    // longer be drawn.
    kqNetMsgPlayer::GetNotice_Req();
    EXPECT_EQ(net().connectTitle()->layer()->getParent(), next.get());
}

// --- receiving ---------------------------------------------------------------------------------

TEST_F(NetMsgHandlerTest, TheNativeFailureTextShowsTheFailureBubble) {
    kqNetMsgPlayer::GetNotice_Req();
    // Clears what earlier steps may have shown, so the text found below can come only from this
    // failure.
    g_Bubble->clearLastBubbleText();
    net().HandlerMsg("response failed");
    EXPECT_FALSE(spinnerShows());
    EXPECT_EQ(lastBubble(), getStringTable(500014));
}

TEST_F(NetMsgHandlerTest, TextThatIsNoMessageIsDroppedWithALogLine) {
    // The four differ in kind: broken JSON, two valid JSON values that are neither object nor
    // list, and nothing at all.
    for (const char* text : {"<html>", "42", "\"text\"", ""}) {
        net().HandlerMsg(text);
        EXPECT_TRUE(h.logged("faild return value")) << text;
    }
}

TEST_F(NetMsgHandlerTest, AnAnswerInShortKeysIsExpandedAndDispatched) {
    Json data = Json::object();
    data["PlayerName"] = "Quan Vũ";
    Json answer = Json::parse(answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data)));
    Json shortForm = Json::object();
    shortForm[std::string(findShortKey("Header"))][std::string(findShortKey("MsgID"))] = MSG_ID::PlayerNameChange_Ack;
    // RetData sits inside Msg, so the keys must be expanded at every level and not only at the top
    // for the handler to find the name.
    shortForm[std::string(findShortKey("Msg"))][std::string(findShortKey("Ret"))] = 0;
    shortForm[std::string(findShortKey("Msg"))][std::string(findShortKey("RetData"))]
             [std::string(findShortKey("PlayerName"))] = "Quan Vũ";
    net().HandlerMsg(shortForm.dump());
    EXPECT_EQ(g_Self->name(), "Quan Vũ");
}

TEST_F(NetMsgHandlerTest, ShortKeyExpansionKeepsUnknownKeysAndListPositions) {
    Json in = Json::parse(R"({"Q9":[{"A0":1},{"zz":2}],"A0":3})");
    // A0 stands for MsgID at the top and inside the list, while Q9 and zz have no long name and
    // pass through as they are. The list keeps its order, so index 1 is still the zz entry.
    Json out = mapMsg(in);
    EXPECT_EQ(out["Q9"][0]["MsgID"], 1);
    EXPECT_EQ(out["Q9"][1]["zz"], 2);
    EXPECT_EQ(out["MsgID"], 3);
    // An answer that has a Header keeps every key.
    Json full = Json::parse(R"({"Header":{"A0":5}})");
    EXPECT_EQ(mapMsg(full), full);
}

TEST_F(NetMsgHandlerTest, AnAnswerThatExpandsToNoHeaderShowsTheUnreadableBubble) {
    g_Bubble->clearLastBubbleText();
    // The unknown key zz stays as it is, so even the expanded object has no Header and there is no
    // message number to dispatch by.
    net().HandlerMsg(R"({"zz":{"A0":1}})");
    EXPECT_EQ(lastBubble(), getStringTable(500015));
}

// A broken network or a hostile server: whatever the text, the player sees the unreadable-answer
// bubble, the log says why, and the next answer goes through as usual.
TEST_F(NetMsgHandlerTest, AnAnswerThatIsNoMessageShowsTheUnreadableBubbleAndTheNextOneIsDispatched) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The second column is the end of the expected log line, which begins with the size: the text
    // 42 gives "answer of 2 bytes refused, not an object or a list".
    const Case cases[] = {
        {"<html><body><h1>502 Bad Gateway</h1></body></html>", "not valid JSON"},
        {answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0)).substr(0, 30), "not valid JSON"},
        {"42", "not an object or a list"},
        {nettest::nestedLists(40000), "nested deeper than the limit"},
    };
    loadStringTable();
    // With an empty table text the comparison below would hold even if no bubble had been shown.
    ASSERT_FALSE(getStringTable(500015).empty());
    int n = 0;
    for (const Case& c : cases) {
        g_Bubble->clearLastBubbleText();
        net().HandlerMsg(c.text);
        EXPECT_EQ(lastBubble(), getStringTable(500015)) << c.why;
        EXPECT_TRUE(h.logged("faild return value: answer of " + std::to_string(c.text.size()) + " bytes refused, " + c.why))
            << c.why;
        Json data = Json::object();
        // The running number gives each round a new name, from "Mã Siêu 1" to "Mã Siêu 4", so a
        // name left by the round before cannot pass for this one.
        data["PlayerName"] = "Mã Siêu " + std::to_string(++n);
        net().HandlerMsg(answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data)));
        EXPECT_EQ(g_Self->name(), data["PlayerName"]) << c.why;
    }
}

TEST_F(NetMsgHandlerTest, AnAnswerNestedUpToTheLimitIsDispatchedInEitherFormOneListDeeperIsNot) {
    // Three levels hold the envelope, Msg and RetData; the lists make up the rest.
    const size_t upToTheLimit = kJsonMaxDepth - 3;
    // The text is put together by hand so that the same message can be written with long or short
    // keys and an exact nesting depth.
    auto answer = [](bool shortKeys, size_t lists) {
        auto key = [&](const char* name) { return "\"" + std::string(shortKeys ? findShortKey(name) : name) + "\""; };
        return "{" + key("Header") + ":{" + key("MsgID") + ":" + std::to_string(MSG_ID::PlayerNameChange_Ack) + "}," +
               key("Msg") + ":{" + key("Ret") + ":0," + key("RetData") + ":{" + key("PlayerName") + ":\"Bàng Đức\",\"Deep\":" +
               nettest::nestedLists(lists) + "}}}";
    };
    auto refusals = [&] { return countLogs("nested deeper than the limit"); };
    for (bool shortKeys : {false, true}) {
        // Both rounds send the same name, so without this reset the second could pass on what the
        // first had set.
        g_Self->setName("");
        g_Bubble->clearLastBubbleText();
        const auto before = refusals();
        net().HandlerMsg(answer(shortKeys, upToTheLimit));
        EXPECT_EQ(g_Self->name(), "Bàng Đức") << shortKeys;
        EXPECT_EQ(lastBubble(), "") << shortKeys;
        EXPECT_EQ(refusals(), before) << shortKeys;  // neither the reading nor the log lines refused it

        // One more list makes the depth kJsonMaxDepth + 1. The name is not checked after it, since
        // the accepted answer already set the same one.
        net().HandlerMsg(answer(shortKeys, upToTheLimit + 1));
        EXPECT_EQ(lastBubble(), getStringTable(500015)) << shortKeys;
        // At least one new line is asked for and not an exact number, because more than one reader
        // may refuse the same text.
        EXPECT_GT(refusals(), before) << shortKeys;
    }
}

TEST_F(NetMsgHandlerTest, ShortKeyExpansionStopsAtTheNestingLimit) {
    // A value exactly at the limit must come back equal; beyond it the result is a discarded value
    // and not a partly expanded one.
    EXPECT_EQ(mapMsg(nettest::nestedValue(kJsonMaxDepth)), nettest::nestedValue(kJsonMaxDepth));
    for (size_t depth : {size_t(kJsonMaxDepth + 1), size_t(400000)})
        EXPECT_TRUE(mapMsg(nettest::nestedValue(depth)).is_discarded()) << depth;
}

// --- notices -----------------------------------------------------------------------------------

TEST_F(NetMsgHandlerTest, TheArenaNoticeSetsItsFlagOnlyWhenTheAnswerSucceeded) {
    // Level 12: the arena's own handler keeps the flag down; only a successful answer raises it.
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(1003), {ENoticeEvent::ArenaFight}));
    // A failed answer leaves only the level rule, which keeps the arena flag down up to level 12.
    // The same notice with Ret 0 then raises it at the same level.
    EXPECT_FALSE(flag(ENoticeEvent::ArenaFight));
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(0), {ENoticeEvent::ArenaFight}));
    EXPECT_TRUE(flag(ENoticeEvent::ArenaFight));
}

TEST_F(NetMsgHandlerTest, AnAnswerOfAnUnknownIdIsDroppedButItsNoticesStillApply) {
    const int unknown = MSG_ID::WorldBOSSInfo_Ack;  // in the catalogue, handled by nothing
    net().HandlerMsg(answerText(unknown, retMsg(0), {ENoticeEvent::MailNew, ENoticeEvent::LegionJoin}));
    EXPECT_TRUE(flag(ENoticeEvent::MailNew));
    EXPECT_TRUE(flag(ENoticeEvent::LegionJoin));
    // This number is not a listed message id, unlike the one above. Notices travel in the header,
    // so they do not depend on whether the message itself has a handler.
    net().HandlerMsg(answerText(424242, retMsg(0), {ENoticeEvent::WorldNewLog}));
    EXPECT_TRUE(flag(ENoticeEvent::WorldNewLog));
}

// A handler's fault it did not foresee (here the JSON library's, as a wrong type in an answer
// gives) goes to the error trap named by the message, on either path, and the answer's notices
// still apply: no answer ends the client.
TEST_F(NetMsgHandlerTest, AFaultInAHandlerIsTrappedNamedByItsMessageAndTheNoticesStillApply) {
    std::vector<std::string> where;
    // The trap collects the names it is given, in order, so one check at the end covers both
    // paths.
    engine::setErrorTrap([&](const std::string& w, std::exception_ptr) { where.push_back(w); });
    const int id = MSG_ID::WorldBOSSInfo_Ack;  // in the catalogue, handled by nothing
    // RetData is not a number here, so get<int>() throws the JSON library's type error in the
    // middle of the handler.
    const auto faulty = [](const Json& msg) { (void)msg.at("RetData").get<int>(); };
    net().registerAck(id, faulty);
    // The request answers and the channel messages have separate registrations, so the same faulty
    // handler goes into both.
    net().registerWsAck(id, faulty);
    const Json data = {{"BossName", "abc"}};
    EXPECT_NO_THROW(net().HandlerMsg(answerText(id, retMsg(0, data), {ENoticeEvent::MailNew})));
    EXPECT_NO_THROW(net().wsOnMessage(answerText(id, retMsg(0, data), {ENoticeEvent::LegionJoin})));
    // The trap holds a reference to the local list and must be gone before the test returns.
    engine::setErrorTrap(nullptr);
    const std::string name = std::string(messageName(id)) + " (" + std::to_string(id) + ")";
    EXPECT_EQ(where, (std::vector<std::string>{"the answer " + name, "the channel message " + name}));
    EXPECT_TRUE(flag(ENoticeEvent::MailNew));
    EXPECT_TRUE(flag(ENoticeEvent::LegionJoin));
}

TEST_F(NetMsgHandlerTest, LevelGatedNoticeHandlersRunEvenWhenTheAnswerFailed) {
    struct Case {
        int notice;
        int level;
        bool flag;
    };
    // The flag rises at level 5 for TaskHasAward, 7 for ActiveTaskHasAward and 13 for ArenaFight,
    // so each pair sits on both sides of its threshold. RewardTaskHasAward is raised even at level
    // 1.
    const Case cases[] = {
        {ENoticeEvent::TaskHasAward, 4, false},      {ENoticeEvent::TaskHasAward, 5, true},
        {ENoticeEvent::ActiveTaskHasAward, 6, false}, {ENoticeEvent::ActiveTaskHasAward, 7, true},
        {ENoticeEvent::ArenaFight, 12, false},        {ENoticeEvent::ArenaFight, 13, true},
        {ENoticeEvent::RewardTaskHasAward, 1, true},
    };
    for (const Case& c : cases) {
        (*g_GameData)["BaseInfo"]["Level"] = c.level;
        // Starting from the opposite value forces the handler to act in every case: at level 4 it
        // must lower a raised flag, at level 5 raise a lowered one.
        g_Self->kNotifyHandler->setEvent(c.notice, !c.flag);
        // Ret 1 marks the answer as failed, so the level alone decides the flag.
        net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(1), {c.notice}));
        EXPECT_EQ(flag(c.notice), c.flag) << c.notice << " at level " << c.level;
    }
}

// --- time-out and the pending battle result ----------------------------------------------------

TEST_F(NetMsgHandlerTest, APendingResultIsSentAt0And15And30sThenTheFailedWindowOpensAt45s) {
    nettest::SendingResult* result = startPendingResult();
    double windowAt = -1;
    // Steps single frames to catch the moment the window opens; the 50 s bound ends the loop if it
    // never does, and windowAt then stays at -1 and fails the check.
    while (director()->getTotalTime() < 50 && windowAt < 0) {
        h.stepFrames(1);
        if (windows().responseFailedWnd() && windows().responseFailedWnd()->isShow()) windowAt = director()->getTotalTime();
    }
    ASSERT_EQ(transport->sent.size(), 3u);
    EXPECT_NEAR(transport->sent[0].at, 0.0, 0.05);
    EXPECT_NEAR(transport->sent[1].at, 15.0, 0.1);
    // The tolerance grows from send to send because each wait starts where the last one ended, so
    // small delays add up.
    EXPECT_NEAR(transport->sent[2].at, 30.0, 0.2);
    EXPECT_NEAR(windowAt, 45.0, 0.3);
    EXPECT_EQ(result->sends, 3);
    EXPECT_TRUE(result->breqCombatResult);
    // Two resends are allowed after the first send. The count is full again once the window is
    // open, while the result stays pending and is not lost.
    EXPECT_EQ(net().leftCombatReqTimes(), 2);
    EXPECT_FALSE(spinnerShows());
}

TEST_F(NetMsgHandlerTest, AnOrdinaryRequestThatTimesOutOpensTheWindowAt15s) {
    kqNetMsgPlayer::GetNotice_Req();
    // The window is still closed at 14.9 s and open at 15.1 s, which pins the limit between them.
    h.stepSeconds(14.9);
    EXPECT_FALSE(windows().responseFailedWnd());
    h.stepSeconds(0.2);
    ASSERT_TRUE(windows().responseFailedWnd());
    EXPECT_TRUE(windows().responseFailedWnd()->isShow());
    // Only a pending battle result is resent on a time-out; any other request goes out once and
    // leaves the choice to the window.
    EXPECT_EQ(transport->sent.size(), 1u);
}

TEST_F(NetMsgHandlerTest, AFailedResultRequestIsSentOnceMoreAndNoLongerPending) {
    nettest::SendingResult* result = startPendingResult();
    g_Bubble->clearLastBubbleText();
    net().HandlerMsg("response failed");
    EXPECT_EQ(result->sends, 2);
    // A reported failure uses up the pending mark along with its one resend, unlike a time-out,
    // which keeps the result pending. The player sees no bubble for this first failure.
    EXPECT_FALSE(result->breqCombatResult);
    EXPECT_EQ(lastBubble(), "");
    // A second failure has nothing pending to send again.
    net().HandlerMsg("response failed");
    EXPECT_EQ(result->sends, 2);
    EXPECT_EQ(lastBubble(), getStringTable(500014));
}

TEST_F(NetMsgHandlerTest, OnlyTheResultsOwnAnswerEndsThePendingResultBeforeItsHandler) {
    nettest::SendingResult* result = startPendingResult();
    h.stepSeconds(15.2);  // one resend used
    // One of the two resends went out at 15 s, which leaves one.
    EXPECT_EQ(net().leftCombatReqTimes(), 1);
    // The answer of another request in flight says nothing of the result, but any handled
    // answer gives the time-out its resends back.
    Json err = Json::object();
    err["Ret"] = 1003;
    err["RetCode"] = 1003;
    // The refusal has its own message number, so it cannot be taken for the result's answer, but
    // it does show that the server is answering.
    net().HandlerMsg(answerText(MSG_ID::ErrorCode_Ack, err));
    EXPECT_TRUE(result->breqCombatResult);
    EXPECT_EQ(net().leftCombatReqTimes(), 2);
    // An answer nobody handles does not count either.
    net().HandlerMsg(answerText(MSG_ID::WorldBOSSInfo_Ack, retMsg(0)));
    EXPECT_TRUE(result->breqCombatResult);
    // Only this number clears the mark; clearing it on any other answer would stop the resends of
    // a result the server may not have taken.
    net().HandlerMsg(answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0)));
    EXPECT_FALSE(result->breqCombatResult);
}

TEST_F(NetMsgHandlerTest, AnAnswerAfterItsTimeOutIsStillDispatched) {
    kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
    h.stepSeconds(16);
    Json data = Json::object();
    data["PlayerName"] = "Trương Phi";
    // HandlerMsg is given no request number and so cannot tell that the answer is late. onAnswer
    // is the path that drops an answer by its number.
    net().HandlerMsg(answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data)));
    EXPECT_EQ(g_Self->name(), "Trương Phi");
}

// --- form posts --------------------------------------------------------------------------------

TEST_F(NetMsgHandlerTest, APostAnswerIsReadByTheLatestPostsType) {
    // The last argument is the type that decides how the answer is read: the same text is ignored
    // for type 0 and shown as a bubble for type 2 below.
    net().SendPostMsg("http://account.test/OAuth1/User/Logon", "account=a", 0);
    EXPECT_TRUE(spinnerShows());
    g_Bubble->clearLastBubbleText();
    net().HandlerPostMsg(R"({"state":3,"message":"Sai mật khẩu"})");
    EXPECT_FALSE(spinnerShows());
    EXPECT_EQ(lastBubble(), "");  // a statistics report's answer is ignored
    net().SendPostMsg("http://account.test/OAuth1/User/Logon", "account=a", 2);
    // A post answer does not say which post it belongs to, so the type of the latest send applies.
    net().HandlerPostMsg(R"({"state":3,"message":"Sai mật khẩu"})");
    EXPECT_EQ(lastBubble(), "Sai mật khẩu");
    EXPECT_EQ(transport->posts.size(), 2u);
}

TEST_F(NetMsgHandlerTest, APostAnswerThatIsNoMessageShowsTheUnreadableBubble) {
    loadStringTable();
    net().SendPostMsg("http://account.test/OAuth1/User/Logon", "account=a", 2);
    g_Bubble->clearLastBubbleText();
    net().HandlerPostMsg("<html>Service Unavailable</html>");
    EXPECT_EQ(lastBubble(), getStringTable(500015));
    // The tags take 6 and 7 bytes and the words 19, which makes 32. The line says form-post
    // answer, so it can be told from a refused game answer.
    EXPECT_TRUE(h.logged("faild return value: form-post answer of 32 bytes refused, not valid JSON"));
}

}  // namespace
