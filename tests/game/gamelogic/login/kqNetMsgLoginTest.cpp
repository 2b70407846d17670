// The logout: its request, and what of the account it leaves behind in the network object.
#include <gtest/gtest.h>

#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::contentMsg;
using nettest::idOf;
using nettest::retMsg;

class NetMsgLoginTest : public nettest::NetTest {};

TEST_F(NetMsgLoginTest, TheLogoutRequestSendsTheEmptyText) {
    kqNetMsgLogin::Logout_Req();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_NE(transport->sent[0].url.find("\"Msg\":\"\""), std::string::npos);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::Login_Out_Req);
}

TEST_F(NetMsgLoginTest, TheLogoutEmptiesTheQueue) {
    net().wsPackMsg(contentMsg("of the old account"), MSG_ID::WS_Chat_Req);
    kqNetMsgLogin::Logout_Req();
    EXPECT_TRUE(net().wsQueue().empty());
    openAndLogIn();
    net().update();
    ASSERT_EQ(transport->wsSent.size(), 1u);
    EXPECT_EQ(idOf(transport->wsSent[0]), MSG_ID::WS_LoginIn_Req);
    // The logout answer drops the connection and tells the native layer.
    net().HandlerMsg(answerText(MSG_ID::Login_Out_Ack, retMsg(0)));
    EXPECT_EQ(transport->wsCalls.back(), "free");
}

}  // namespace
