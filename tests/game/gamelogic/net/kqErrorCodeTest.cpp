/*
 * Checks how an error number from a server becomes a text and, for some numbers, a return to the
 * login state. The plain tests read the text tables directly; the fixture feeds error answers
 * through the message handler and looks at the last bubble and the state machine. Which server
 * answered matters: it decides the form of the text and whether a wrong ticket ends the game. The
 * fixture starts in the scene state, so a return to login shows up as a change of state.
 */
#include <gtest/gtest.h>

#include "game/gamecore/kqStringTable.hpp"
#include "protocol/EErrorCode.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using nettest::answerText;
using nettest::Json;

// The number is put under both keys, so an answer is read as an error whichever of the two is
// looked at.
Json errorMsg(int code) {
    Json m = Json::object();
    m["Ret"] = code;
    m["RetCode"] = code;
    return m;
}

using gametest::CountingState;

class ErrorCodeTest : public nettest::NetTest {
protected:
    // The login state counts its entries, which lets a test tell one return to login from two; the
    // state id alone would look the same.
    ErrorCodeTest() {
        g_GameStateMachine = new kqGameStateMachine();
        g_GameStateMachine->RegisterState(GameState_Login, std::make_unique<CountingState>(&loginEntries));
        g_GameStateMachine->RegisterState(GameState_Scene, std::make_unique<kqGameState>());
        g_GameStateMachine->setStateImmediate(GameState_Scene);
    }
    void answer(int answerId, int code) { net().HandlerMsg(answerText(answerId, errorMsg(code))); }
    int state() const { return g_GameStateMachine->getCurrStateId(); }

    int loginEntries = 0;
};

// A number without a row comes back as its digits, here 1027, while a language without a table
// gives an empty text.
TEST(ErrorCodeTextTest, TablesByLanguageAndTheNumberWhenNoRowHasIt) {
    EXPECT_EQ(errorCodeText(1011, YUENAN_TRANS), "Quân lệnh không đủ, hãy mua thêm.");
    EXPECT_EQ(errorCodeText(1013, YUENAN_TRANS), "Điểm kỹ năng không đủ, hãy tăng  thêm.");
    EXPECT_EQ(errorCodeText(5007, YUENAN_TRANS), "Bạn đã bị cấm ngôn, hãy liên hệ chăm sóc khách hàng");
    EXPECT_EQ(errorCodeText(1027, YUENAN_TRANS), "1027");
    EXPECT_EQ(errorCodeText(1011, CHINENS_TRANS), "军令不足，请购买。");
    EXPECT_EQ(errorCodeText(1011, 7), "");
    // The two tables speak of the same numbers.
    for (const auto& [code, text] : EErrorCodeMap_YueNan()) EXPECT_EQ(EErrorCodeMap().count(code), 1u) << code;
    // Every number of one table is in the other, so equal sizes mean that both hold exactly the
    // same numbers.
    EXPECT_EQ(EErrorCodeMap().size(), EErrorCodeMap_YueNan().size());
}

TEST(ErrorCodeTextTest, EveryNumberTheServersAnswerWithHasAText) {
    for (EErrorCode code : kEErrorCodes) {
        const std::string text = errorCodeText(code, YUENAN_TRANS);
        EXPECT_NE(text, std::to_string(code));
        // The search for digits also catches a text that merely has the number built into it.
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << code << ": " << text;
        EXPECT_NE(errorCodeText(code, CHINENS_TRANS), std::to_string(code));
    }
}

// The full stop is always added, so a text ending in one gets two. 1028 has no row, so its digits
// stand in as the text: "1028.[1028]".
TEST_F(ErrorCodeTest, AGameServerErrorShowsItsTextAFullStopAndTheNumber) {
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {1011, "Quân lệnh không đủ, hãy mua thêm..[1011]"},
        {1004, "Vàng không đủ, hãy nạp thêm..[1004]"},
        {1028, "1028.[1028]"},
        {1022, "Tài khoản bị khóa, hãy liên hệ CSKH.[1022]"},
    };
    for (const Case& c : cases) {
        answer(MSG_ID::ErrorCode_Ack, c.code);
        EXPECT_EQ(lastBubble(), c.text);
    }
    EXPECT_EQ(state(), GameState_Scene);
}

TEST_F(ErrorCodeTest, LoginAndAreaServerErrorsShowThePrefixAndNoNumber) {
    answer(MSG_ID::LS_ErrorCode_Ack, 1021);
    EXPECT_EQ(lastBubble(), getStringTable(400219) + "Ký tự quá dài hoặc quá ngắn");
    answer(MSG_ID::AS_ErrorCode_Ack, 4000);
    EXPECT_EQ(lastBubble(), getStringTable(400219) + "Lỗi chưa rõ");
}

TEST_F(ErrorCodeTest, NotLoggedInFromAnyServerReturnsToLoginOnce) {
    for (int answerId : {MSG_ID::ErrorCode_Ack, MSG_ID::LS_ErrorCode_Ack, MSG_ID::AS_ErrorCode_Ack}) {
        // Each round starts from the scene again, and the count is compared with its value before
        // the round because entries add up over the three servers.
        g_GameStateMachine->setStateImmediate(GameState_Scene);
        const int before = loginEntries;
        answer(answerId, EErrorCode_NoLogin);
        EXPECT_EQ(state(), GameState_Login) << answerId;
        EXPECT_EQ(loginEntries, before + 1);
        answer(answerId, EErrorCode_NoLogin);  // already there: nothing more
        EXPECT_EQ(loginEntries, before + 1);
    }
}

TEST_F(ErrorCodeTest, AWrongTicketEndsTheGameOnlyWhenTheGameServerSaysSo) {
    // The login server's answer is tried first, while the game is still in the scene state; after
    // the game server's answer the state would be login either way.
    answer(MSG_ID::LS_ErrorCode_Ack, EErrorCode_WrongTicket);
    EXPECT_EQ(state(), GameState_Scene);
    answer(MSG_ID::ErrorCode_Ack, EErrorCode_WrongTicket);
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(lastBubble(), getErrorCodeText(EErrorCode_WrongTicket) + ".[" +
                                std::to_string(EErrorCode_WrongTicket) + "]");
}

// The refusal arrives under the error id and not under the name change's own answer id, so the
// code that would store the new name is not reached.
TEST_F(ErrorCodeTest, ARefusedRequestsOwnHandlerDoesNotRun) {
    g_Self->setName("Lưu Bị");
    kqNetMsgPlayer::PlayerNameChange_Req("Tào Tháo");
    answer(MSG_ID::ErrorCode_Ack, 1021);
    EXPECT_EQ(g_Self->name(), "Lưu Bị");
}

// The request leaves its player id in the shared message template; the return to login has to
// empty it, or the next account would start with it.
TEST_F(ErrorCodeTest, ReturningToLoginLeavesNothingOfTheAccountInTheTemplates) {
    kqNetMsgPlayer::PlayerBaseInfo_Req(100002);
    answer(MSG_ID::ErrorCode_Ack, EErrorCode_NoLogin);
    EXPECT_TRUE(msgTemplate("PlayerBaseInfoReq").empty());
}

}  // namespace
