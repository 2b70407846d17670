// Purchase orders: the store's finished purchase becomes an order request that is kept until
// the game server answers, and the order's answer reaches the channel's SDK.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamelogic/login/kqNetMsgIap.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Records, at each send, which product the store held as pending.
struct PeekingTransport : nettest::RecordingTransport {
    // One entry for each send of any message, in the order of sending, and empty text where the
    // store has no value.
    std::vector<std::string> pendingAtSend;
    kqNetUtil::RequestId send(const std::string& url, kqNetUtil::Carry carry) override {
        // Read before the base class records the send, so the entry shows the store as it was at
        // that moment. A product written only after the send would be missing here.
        pendingAtSend.push_back(kqGameCore::Instance().getConfigValue(kqNetMsgIap::kPendingGoodsKey).value_or(""));
        return RecordingTransport::send(url, carry);
    }
};

class IapOrderTest : public nettest::NetTest {
protected:
    IapOrderTest() {
        loadStringTable();
        // Goods 9999 of type 1 is the only entry. A product whose id is found here takes its type
        // from the list, others are sent as type 2.
        config.put(kqVipShopCfg{std::make_shared<const Json>(
            Json::parse(R"({"goodsList": [{"goodsId": 9999, "goodsType": 1, "desc": "Thẻ tháng"}]})"))});
        // The global points at a member of this fixture, so the destructor must reset it before
        // the member goes.
        g_DataConfig = &config;
        platform = std::make_shared<kqStandInPlatform>();
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        kqGlobalUtil::Instance().setTargetPlatform("ios");
        platform->channel = "Other300001";
        // The ticket is part of the text that each order's Sign is made from.
        login->markLoggedIn(5, "an", "TICKET");
        clearPending();
    }
    ~IapOrderTest() override {
        clearPending();
        g_DataConfig = nullptr;
        kqGlobalUtil::Instance().setPlatformBridge(nullptr);
        kqGlobalUtil::Instance().setTargetPlatform("win32");
    }
    // Writes empty text and does not remove the keys, so a cleared key reads as "" and not as the
    // "?" of stored().
    static void clearPending() {
        kqGameCore::Instance().setConfigValue(kqNetMsgIap::kPendingGoodsKey, "");
        kqGameCore::Instance().setConfigValue(kqNetMsgIap::kPendingReceiptKey, "");
    }
    // "?" marks a key that has no value at all, which keeps it apart from one that was emptied.
    static std::string stored(const char* key) { return kqGameCore::Instance().getConfigValue(key).value_or("?"); }
    // Picks the order requests out of everything sent, so an index counts orders and not messages.
    std::vector<Json> orders() const {
        std::vector<Json> out;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::CreateOrder_Req) out.push_back(transport->envelope(i)["Msg"]);
        return out;
    }

    kqDataConfig config;
    std::shared_ptr<kqStandInPlatform> platform;
};

TEST_F(IapOrderTest, AFinishedPurchaseIsKeptThenSentAsTheSignedOrder) {
    auto peeking = std::make_shared<PeekingTransport>();
    // The fixture's pointer is replaced together with the handler's transport, because orders()
    // reads through that pointer.
    transport = peeking;
    net().setTransport(peeking);
    platform->beginStorePurchase();
    platform->finishStorePurchase("dravlin30030", "receipt-1");
    // Work posted to the game thread runs only when its queue is drained, so this comes before the
    // orders are read.
    engine::Director::drainGameThreadQueue();
    ASSERT_EQ(orders().size(), 1u);
    // Kept before it went out: a crash between the two loses no paid purchase.
    EXPECT_EQ(peeking->pendingAtSend, std::vector<std::string>{"dravlin30030"});
    const Json order = orders()[0];
    EXPECT_EQ(order["GoodsId"], 9999);
    EXPECT_EQ(order["GoodsType"], 1);
    EXPECT_EQ(order["ExtraStr"], "receipt-1");
    // The signed text is goods id, goods type and ticket with nothing between them: 9999, 1 and
    // TICKET.
    EXPECT_EQ(order["Sign"], kqGlobalUtil::getMd5("99991TICKET", false));
    EXPECT_EQ(kqGlobalUtil::Instance().getPayOrderState(), 0);
    // Sending does not end the pending state. Only the answer does, so both values are still here.
    EXPECT_EQ(stored(kqNetMsgIap::kPendingGoodsKey), "dravlin30030");
    EXPECT_EQ(stored(kqNetMsgIap::kPendingReceiptKey), "receipt-1");
}

TEST_F(IapOrderTest, GoodsOutsideTheListAreDiamondsOfTypeTwoAsANumber) {
    kqNetMsgIap::msgIapCreateOrder("dravlin10006", "r");
    ASSERT_EQ(orders().size(), 1u);
    // The product ending in 10006 becomes goods 6, which is not in the list and so gets type 2.
    EXPECT_EQ(orders()[0]["GoodsId"], 6);
    EXPECT_TRUE(orders()[0]["GoodsType"].is_number());
    EXPECT_EQ(orders()[0]["GoodsType"], 2);
}

TEST_F(IapOrderTest, ThePendingOrderGoesAgainAtEachOpeningUntilItsAnswer) {
    kqNetMsgIap::onIapCreateOrder("dravlin30030", "receipt-1");
    // The first send is dropped, so the two orders counted below come from the two refreshes.
    transport->sent.clear();
    kqNetMsgIap::refreshIapStateByClient();
    kqNetMsgIap::refreshIapStateByClient();
    ASSERT_EQ(orders().size(), 2u);
    EXPECT_EQ(orders()[0], orders()[1]);
    // The answer with code 0 empties both keys, so the third refresh finds nothing to send and the
    // count stays at 2.
    net().HandlerMsg(nettest::answerText(MSG_ID::CreateOrder_Ack, nettest::retMsg(0)));
    EXPECT_EQ(stored(kqNetMsgIap::kPendingGoodsKey), "");
    EXPECT_EQ(stored(kqNetMsgIap::kPendingReceiptKey), "");
    kqNetMsgIap::refreshIapStateByClient();
    EXPECT_EQ(orders().size(), 2u);
}

TEST_F(IapOrderTest, ALaterPurchaseReplacesThePendingOne) {
    kqNetMsgIap::onIapCreateOrder("dravlin30030", "receipt-1");
    kqNetMsgIap::onIapCreateOrder("dravlin10648", "receipt-2");
    // Product and receipt are replaced together, so the stored receipt belongs to the stored
    // product.
    EXPECT_EQ(stored(kqNetMsgIap::kPendingGoodsKey), "dravlin10648");
    EXPECT_EQ(stored(kqNetMsgIap::kPendingReceiptKey), "receipt-2");
}

TEST_F(IapOrderTest, AnUnknownProductSendsNothingAndKeepsItsReceipt) {
    kqNetMsgIap::onIapCreateOrder("dravlin99999", "receipt-x");
    EXPECT_TRUE(orders().empty());
    // The receipt is written even though the product leads to no order, and a later refresh sends
    // nothing for it either.
    EXPECT_EQ(stored(kqNetMsgIap::kPendingReceiptKey), "receipt-x");
    kqNetMsgIap::refreshIapStateByClient();
    EXPECT_TRUE(orders().empty());
}

TEST_F(IapOrderTest, OutsideIosTheOrderRecordGoesToTheChannelSdk) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    platform->channel = "Android100025";
    // Put in by hand to show that an order answer outside iOS leaves the pending product alone,
    // where on iOS it empties it.
    kqGameCore::Instance().setConfigValue(kqNetMsgIap::kPendingGoodsKey, "dravlin30030");
    Json record = {{"OrderId", "OR9"}, {"GoodsId", 9999}, {"Price", 30}, {"CallBackStr", "CB"}, {"ExtraStr", ""}};
    net().HandlerMsg(nettest::answerText(MSG_ID::CreateOrder_Ack, nettest::retMsg(0, record)));
    ASSERT_EQ(platform->calls.size(), 1u);
    // The SDK gets CallBackStr first, then OrderId and Price, each closed by a semicolon: OR9 and
    // 30 give "OR9;30;".
    EXPECT_EQ(platform->calls[0], (kqStandInPlatform::Call{"payOrderInfoSend", {"CB", "OR9;30;"}}));
    EXPECT_EQ(stored(kqNetMsgIap::kPendingGoodsKey), "dravlin30030");
    // No record: nothing.
    net().HandlerMsg(nettest::answerText(MSG_ID::CreateOrder_Ack, nettest::retMsg(0, Json())));
    EXPECT_EQ(platform->calls.size(), 1u);
}

TEST_F(IapOrderTest, TheChannelOrderRequestCarriesTheChannelsExtra) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    platform->channel = "Android100092";
    platform->user = kqStandInPlatform::User{"id", "qq;open", "tok"};
    kqNetMsgIap::CreateOrder_Req(648, 2);
    ASSERT_EQ(orders().size(), 1u);
    // The extra is the second field of the platform's user, passed on whole with its semicolon. It
    // is not part of the signed text, which is 648, 2 and TICKET.
    EXPECT_EQ(orders()[0]["ExtraStr"], "qq;open");
    EXPECT_EQ(orders()[0]["Sign"], kqGlobalUtil::getMd5("6482TICKET", false));
}

}  // namespace
