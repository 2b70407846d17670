// Answers that come from the native client with their request's number: read while the
// request is awaited, dropped once it timed out, was sent again or was given up.
#include <functional>

#include <gtest/gtest.h>

#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

class NetLateAnswerTest : public nettest::NetTest {
protected:
    // The number of the latest request sent, as the native client hands it back.
    kqNetUtil::RequestId latest() const { return transport->sent.size(); }
    static std::string nameAnswer(const std::string& name) {
        Json data = Json::object();
        data["PlayerName"] = name;
        return answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data));
    }
    bool dropped() const { return h.logged("no longer awaited"); }
};

TEST_F(NetLateAnswerTest, AnAnswerAfterItsTimeOutChangesNothingAndLeavesTheRetryAwaited) {
    kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
    const kqNetUtil::RequestId first = latest();
    h.stepSeconds(15.2);
    ASSERT_TRUE(windows().responseFailedWnd() && windows().responseFailedWnd()->isShow());

    kqNetMsgPlayer::PlayerNameChange_Req("Quan Vũ");
    const kqNetUtil::RequestId retry = latest();
    h.stepSeconds(1);
    net().onAnswer(first, nameAnswer("Trương Phi"));
    EXPECT_TRUE(dropped());
    EXPECT_NE(g_Self->name(), "Trương Phi");
    // The retry is still out: its spinner shows and its own time-out still counts.
    EXPECT_TRUE(spinnerShows());
    EXPECT_TRUE(net().awaitsAnswers());

    net().onAnswer(retry, nameAnswer("Quan Vũ"));
    EXPECT_EQ(g_Self->name(), "Quan Vũ");
    EXPECT_FALSE(spinnerShows());
    EXPECT_FALSE(net().awaitsAnswers());
}

TEST_F(NetLateAnswerTest, TwoRequestsOfOneFrameAreBothAwaitedThoughTheFirstAnswerHidesTheSpinner) {
    kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
    const kqNetUtil::RequestId first = latest();
    kqNetMsgPlayer::GetNotice_Req();
    const kqNetUtil::RequestId second = latest();
    net().onAnswer(second, answerText(MSG_ID::GetNotice_Ack, retMsg(0)));
    EXPECT_FALSE(spinnerShows());
    h.stepSeconds(20);  // with the spinner hidden nothing times out
    net().onAnswer(first, nameAnswer("Trương Phi"));
    EXPECT_EQ(g_Self->name(), "Trương Phi");
    EXPECT_FALSE(dropped());
}

TEST_F(NetLateAnswerTest, AnAnswerIsTakenOnceAndOnlyForARequestThatWasSent) {
    kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
    const kqNetUtil::RequestId sent = latest();
    net().onAnswer(sent + 1, nameAnswer("Quan Vũ"));
    EXPECT_NE(g_Self->name(), "Quan Vũ");
    EXPECT_TRUE(spinnerShows());
    net().onAnswer(sent, nameAnswer("Trương Phi"));
    EXPECT_EQ(g_Self->name(), "Trương Phi");
    net().onAnswer(sent, nameAnswer("Quan Vũ"));
    EXPECT_EQ(g_Self->name(), "Trương Phi");
}

TEST_F(NetLateAnswerTest, GivenUpRequestsAreAnsweredIntoNothingAndTheSpinnerHides) {
    kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
    const kqNetUtil::RequestId abandoned = latest();
    net().abandonRequests();
    EXPECT_FALSE(spinnerShows());
    EXPECT_FALSE(net().awaitsAnswers());
    h.stepSeconds(20);
    EXPECT_FALSE(windows().responseFailedWnd()) << "nothing was awaited, so nothing timed out";

    kqNetMsgPlayer::GetNotice_Req();
    const kqNetUtil::RequestId next = latest();
    net().onAnswer(abandoned, nameAnswer("Trương Phi"));
    EXPECT_NE(g_Self->name(), "Trương Phi");
    EXPECT_TRUE(spinnerShows());
    net().onAnswer(next, kqNetUtil::kFailureText);
    EXPECT_EQ(lastBubble(), getStringTable(500014));
}

TEST_F(NetLateAnswerTest, ATimedOutBattleResultsLateAnswersNeitherSettleNorResendIt) {
    nettest::SendingResult* result = startPendingResult();
    const kqNetUtil::RequestId first = latest();
    h.stepSeconds(15.2);
    ASSERT_EQ(result->sends, 2);
    const kqNetUtil::RequestId resend = latest();

    // The native client's own time-out of the first send comes later: no third send.
    g_Bubble->clearLastBubbleText();
    net().onAnswer(first, kqNetUtil::kFailureText);
    EXPECT_EQ(result->sends, 2);
    EXPECT_TRUE(result->breqCombatResult);
    EXPECT_EQ(lastBubble(), "");
    // Nor does an answer to it count as the server having taken the result, as any awaited
    // answer does.
    net().onAnswer(first, answerText(MSG_ID::GetNotice_Ack, retMsg(0)));
    EXPECT_TRUE(result->breqCombatResult);
    EXPECT_EQ(net().leftCombatReqTimes(), 1);

    net().onAnswer(resend, answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0)));
    EXPECT_FALSE(result->breqCombatResult);
    EXPECT_EQ(net().leftCombatReqTimes(), 2);
}

// The answers a result's send can get that are not its own: each sends the result again (the
// server answers a repeat with its first answer), and the first good answer settles it.
struct ResultAnswerCase {
    const char* name;
    std::function<std::string()> answer;
    bool resent;
};

class ResultAnswerTest : public NetLateAnswerTest, public ::testing::WithParamInterface<ResultAnswerCase> {};

TEST_P(ResultAnswerTest, AnAnswerThatIsNotTheResultsOwnSendsItAgainAndTheFirstGoodAnswerSettlesIt) {
    nettest::SendingResult* result = startPendingResult();
    net().onAnswer(latest(), GetParam().answer());
    EXPECT_EQ(result->sends, GetParam().resent ? 2 : 1);
    if (!GetParam().resent) {
        EXPECT_FALSE(result->breqCombatResult) << "a refusal settles the result: a resend would be refused alike";
        EXPECT_TRUE(result->refused()) << "and the battle ends as a loss";
        return;
    }
    EXPECT_TRUE(result->breqCombatResult);
    EXPECT_TRUE(spinnerShows());
    EXPECT_EQ(net().leftCombatReqTimes(), 1);
    net().onAnswer(latest(), answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0)));
    EXPECT_FALSE(result->breqCombatResult);
    EXPECT_FALSE(spinnerShows());
    EXPECT_EQ(net().leftCombatReqTimes(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultAnswerTest,
    ::testing::Values(
        ResultAnswerCase{"Garbage", [] { return std::string("<html>502 Bad Gateway</html>"); }, true},
        ResultAnswerCase{"Truncated",
                         [] {
                             const std::string whole = answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0));
                             return whole.substr(0, whole.size() / 2);
                         },
                         true},
        ResultAnswerCase{"AnotherMessage", [] { return answerText(MSG_ID::GetNotice_Ack, retMsg(0)); }, true},
        ResultAnswerCase{"NoHeader", [] { return std::string(R"({"Msg":{"Ret":0}})"); }, true},
        ResultAnswerCase{"Refused", [] { return answerText(MSG_ID::ErrorCode_Ack, retMsg(1061)); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetLateAnswerTest, AResultWhoseAnswersKeepFailingIsSentTwiceAgainThenTheResponseFailedWindowOpens) {
    nettest::SendingResult* result = startPendingResult();
    for (int i = 0; i < 3; ++i) net().onAnswer(latest(), "garbage");
    EXPECT_EQ(result->sends, 3);
    ASSERT_TRUE(windows().responseFailedWnd() && windows().responseFailedWnd()->isShow());
}

TEST_F(NetLateAnswerTest, ALateAnswerToATimedOutResultSettlesItAndTheResendsAnswerIsDropped) {
    nettest::SendingResult* result = startPendingResult();
    const kqNetUtil::RequestId first = latest();
    h.stepSeconds(15.2);
    ASSERT_EQ(result->sends, 2);
    const kqNetUtil::RequestId resend = latest();
    // The first send's answer comes 20 s after it: the server took the result then, and this
    // is the answer that shows it.
    h.stepSeconds(4.8);
    net().onAnswer(first, answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0)));
    EXPECT_FALSE(result->breqCombatResult);
    EXPECT_FALSE(spinnerShows());
    EXPECT_FALSE(net().awaitsAnswers());
    // The resend's answer (the server's first answer again) is handled no second time.
    net().onAnswer(resend, answerText(MSG_ID::LevelBattleResultSyn_Ack, retMsg(0)));
    EXPECT_TRUE(dropped());
}

TEST_F(NetLateAnswerTest, ARequestGoesInTheBodyOnlyWhenItsSenderSaysSo) {
    Json body = Json::object();
    body["Token"] = "a;b";
    net().PackMsg(body, MSG_ID::LS_Login_Req, "http://login.test/index.php?data=", kqNetUtil::Carry::InBody);
    kqNetMsgPlayer::GetNotice_Req();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[0].carry, kqNetUtil::Carry::InBody);
    EXPECT_EQ(transport->envelope(0)["Msg"]["Token"], "a;b");
    EXPECT_EQ(transport->sent[1].carry, kqNetUtil::Carry::InQuery);
}

}  // namespace
