// VIP gifts and payments against the stand-in server's fixture: the order signed with the
// login ticket, the payment notice, and the one confirmation that follows a burst of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/shop/kqNetMsgVip.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqNetMsgIap.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

class VipPaymentTest : public standin::FeatureTest {
public:
    VipPaymentTest() {
        begin();
        // The frame's part of the model: the VIP handler's wait for the payment notices.
        director()->setFrameHandler([](double dt) {
            if (g_NetMsgHandler) g_NetMsgHandler->update();
            // The wait for further notices runs down only through this call; without it no number
            // of stepped frames would bring the confirmation.
            if (g_Self && g_Self->kVIPHandler) g_Self->kVIPHandler->update(dt);
        });
    }
    ~VipPaymentTest() override {
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
        kqGlobalUtil::Instance().setTargetPlatform("win32");
        engine::setLogDebug(false);
    }
    // Counts over everything the server has been sent, so a second confirmation shows as 2 instead
    // of hiding behind the first.
    size_t confirmations() const {
        return static_cast<size_t>(std::count_if(server->sent.begin(), server->sent.end(), [](const Json& e) {
            return e["Header"]["MsgID"] == MSG_ID::PaySuccess_Req;
        }));
    }
    void payNotice() {
        // The notice travels in the list beside a plain success answer, not in the answer's data.
        net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0), {ENoticeEvent::PayNtf}));
    }
};

TEST_F(VipPaymentTest, TwoNoticesHalfASecondApartGiveOneConfirmationASecondAfterTheSecond) {
    payNotice();
    h.stepFrames(15);  // 0.5 s
    payNotice();
    // At 30 frames a second the first notice alone would be due 15 frames from here. Still nothing
    // after 29 shows that the second notice started the wait anew; two more frames make 31, just
    // past the second.
    h.stepFrames(29);
    EXPECT_EQ(confirmations(), 0u) << "not yet a second after the second notice";
    h.stepFrames(2);
    EXPECT_EQ(confirmations(), 1u);
    // Two more seconds, enough for a wait left over from either notice to show itself.
    h.stepFrames(60);
    EXPECT_EQ(confirmations(), 1u);

    // Over the channel as well.
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_Chat_Ntf, Json::object(), {ENoticeEvent::PayNtf}));
    // Read with no frame stepped in between: the channel's notice must set the flag as it arrives.
    EXPECT_TRUE(g_Self->kVIPHandler->needRefreshVip());
}

TEST_F(VipPaymentTest, ConfirmationListsThePaidDiamondsAndReplacesTheVipRecord) {
    // Two payments in one confirmation are summed: 300 + 680 = 980 diamonds in a single popup
    // entry, and 30 + 68 = 98 paid in total, which reaches VIP 1 but not VIP 2 at 100.
    serverPart("Vip")["PendingPayments"] = Json::parse(R"([{"Diamond": 300, "Price": 30}, {"Diamond": 680, "Price": 68}])");
    (*g_GameData)["VipInfo"] = Json::parse(R"({"Stale": true})");
    kqNetMsgVip::PaySuccess_Req();
    flush();
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Diamond, -1, {980}}}));
    EXPECT_EQ(ui.order, (std::vector<std::string>{"popup", "vipLevelUp"})) << "the popup opens first";
    EXPECT_EQ(ui.vipLevelUps, std::vector<int>{1});
    EXPECT_EQ(game()["VipInfo"]["VipBaseInfo"]["BuyTotalValue"], 98);
    EXPECT_FALSE(game()["VipInfo"].contains("Stale"));
    const std::vector<std::string> after = events();
    EXPECT_NE(std::find(after.begin(), after.end(), "Event_Update_Diamond"), after.end());

    // Nothing more paid: no popup, the record and both events all the same.
    const size_t first = ui.events.size();
    kqNetMsgVip::PaySuccess_Req();
    flush();
    EXPECT_EQ(ui.popups.size(), 1u);
    EXPECT_TRUE(saw("Event_Update_Wealth", first));
    EXPECT_TRUE(saw("Event_Update_Diamond", first));
}

TEST_F(VipPaymentTest, VipGiftGreysTheLevelUpWindowOnlyWhileItShows) {
    // A VIP 2 role: the role's own level, which the VIP record follows.
    serverGame()["BaseInfo"]["VipLevel"] = 2;
    kqNetMsgVip::VipGift_Req(1);
    flush();
    ASSERT_EQ(ui.popups.size(), 1u);
    // The VIP table's gift of level 1.
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Gold, -1, {50000}},
                                             {EAwardType_Food, -1, {50000}},
                                             {EAwardType_Item, 3004001, {1}},
                                             {EAwardType_Item, 9000006, {5}}}));
    const Json& gifts = game()["VipInfo"]["VipGiftListInfo"]["VipGiftList"];
    ASSERT_EQ(gifts.size(), 15u) << "one a level";
    // Entry i belongs to level i + 1, so for this VIP 2 role the third entry, level 3, is still
    // out of reach.
    EXPECT_EQ(gifts[0]["State"], 2) << "bought";
    EXPECT_EQ(gifts[0]["Price"], 10);
    EXPECT_EQ(gifts[1]["State"], 1) << "on sale at VIP 2";
    EXPECT_EQ(gifts[2]["State"], 0);
    EXPECT_TRUE(ui.calls.empty()) << "the level-up window is hidden";
    EXPECT_TRUE(saw("Event_VipGiftGet_Ack"));

    ui.showing = {"VipLevelUp"};
    kqNetMsgVip::VipGift_Req(2);
    flush();
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0], "vipGiftBuyAck");

    // A refused purchase must not reach the window either, though it still shows: the count of
    // calls stays at 1.
    kqNetMsgVip::VipGift_Req(2);
    flush();
    EXPECT_TRUE(refusedWith(1046)) << "bought already";
    EXPECT_EQ(ui.calls.size(), 1u);
}

TEST_F(VipPaymentTest, OrdersAreSignedWithTheLoginTicketAndNoSecretReachesALog) {
    auto platform = std::make_shared<kqStandInPlatform>();
    kqGlobalUtil::Instance().setPlatformBridge(platform);
    kqGlobalUtil::Instance().setTargetPlatform("android");
    platform->channel = "Android100025";
    login->markLoggedIn(5, "an", "LOGIN-TICKET-7");
    // With the debug log on, a secret that slipped through would be written and counted below.
    engine::setLogDebug(true);

    // The session's ticket is another: the server refuses the sign.
    serverPart("Session")["LoginTicket"] = "ANOTHER";
    kqNetMsgIap::CreateOrder_Req(30, 2);
    flush();
    EXPECT_TRUE(refusedWith(1003));
    // The channel's payment may start only from an accepted order.
    EXPECT_TRUE(platform->calls.empty());

    serverPart("Session")["LoginTicket"] = "LOGIN-TICKET-7";
    kqNetMsgIap::CreateOrder_Req(30, 2);
    const std::string sign = lastBody()["Sign"].get<std::string>();
    // The sign covers the two arguments and the ticket joined without separators: "30", "2", then
    // the ticket.
    EXPECT_EQ(sign, kqGlobalUtil::getMd5("302LOGIN-TICKET-7", false));
    flush();
    ASSERT_EQ(platform->calls.size(), 1u) << "the order goes to the channel's payment only";
    // The channel's second argument starts with the order id, which ends at the first semicolon.
    const std::string orderId = platform->calls[0].args[1].substr(0, platform->calls[0].args[1].find(';'));
    const std::string callBack = platform->calls[0].args[0];
    ASSERT_FALSE(orderId.empty());
    for (const std::string& secret : {sign, std::string("LOGIN-TICKET-7"), orderId, callBack})
        EXPECT_EQ(countLogs(secret), 0) << secret;
    // Guards the loop above: its zeros would also hold if nothing had been logged, so the masked
    // answer must be found.
    EXPECT_GT(countLogs("\"OrderId\":\"***\""), 0) << "the answer is logged, without them";
}

}  // namespace
