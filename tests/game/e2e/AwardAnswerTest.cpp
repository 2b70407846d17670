// An answer of the stand-in game server that grants awards, taken the whole way: the native
// HTTP client, the answer dispatcher, the award-get bracket of the player object, and the
// rewards-received popup of the main scene.
//
// The online award goes through the client's own answer handler (the usual bracket, wealth
// collected first), which the server answers from its own state when nothing is scripted. The
// bounty-task award has no handler in the client yet, so the test registers the common form
// of one with the network object: the variant that applies the data change first.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "tests/support/StandInShutdown.hpp"

namespace {

using namespace std::chrono_literals;
using nettest::Json;

class AwardAnswerTest : public nettest::NetTest {
protected:
    AwardAnswerTest() {
        // The real texts: other tests may leave a table of their own loaded.
        loadStringTable();
        kqserver::GameServer::Options options;
        options.lifetime = std::chrono::seconds(60);
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();

        // The network object talking to the server; the bounty-task award answer is the
        // game's own (data change first).
        net().setTransport(nullptr);
        net().setGameServerUrl(server->httpUrl());
        EXPECT_TRUE(nettest::enterStandIn(h, *server));

        auto* config = new kqDataConfig();
        config->put<kqItemTable>();
        for (auto [id, name] : {std::pair{201, "Sword"}, std::pair{202, "Shield"}, std::pair{9000001, "Sweep ticket"},
                                std::pair{1001001, "Iron sword"}}) {
            rvItemRecord& r = config->edit<kqItemTable>().records[id];
            r.templateId = id;
            r.quality = 3;
            r.name = name;
        }
        g_DataConfig = config;

        mainScene = engine::make<kqMainScene>();
        g_MainScene = mainScene;
    }
    ~AwardAnswerTest() override {
        mainScene->free();
        g_MainScene = nullptr;
        net().free();
        kqtest::stopClientAndStandIn(*server);
    }

    // Diamonds from 100 to 150, two new bag items; gold, food and stamina unchanged.
    static Json diamondsAndTwoItems() {
        return nettest::retMsg(0, Json::parse(R"({
            "Wealth": {"MoneyDiamond": 150, "MoneyGold": 1000, "Food": 500, "Junling": 3600},
            "DataChange": {"Bag": {"New": {"BagEquipList": [
                {"ItemId": 9001, "TemplateId": 201, "Count": 2},
                {"ItemId": 9002, "TemplateId": 202, "Count": 1}]}}}
        })"));
    }
    kqCommonAwardShowWnd* popup() const {
        return mainScene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    }
    bool answered() { return !spinnerShows(); }

    std::unique_ptr<kqserver::GameServer> server;
    engine::RefPtr<kqMainScene> mainScene;
};

struct ShownCell {
    int type;
    int id;
    double count;
    std::string name;
};

TEST_F(AwardAnswerTest, DiamondsAndTwoItemsEndInTheRewardsPopupInTheOrderOfTheAnswer) {
    const std::string diamonds = getStringTable(400041) + " X50";
    struct Case {
        int request;
        std::vector<ShownCell> cells;
    };
    const Case cases[] = {
        // Wealth first: the currency leads.
        {MSG_ID::OnlineAward_Req,
         {{EAwardType_Diamond, -1, 50, diamonds}, {EAwardType_Item, 201, 2, "Sword X2"}, {EAwardType_Item, 202, 1, "Shield"}}},
        // Data change first: the items lead.
        {MSG_ID::RewardTaskAward_Req,
         {{EAwardType_Item, 201, 2, "Sword X2"}, {EAwardType_Item, 202, 1, "Shield"}, {EAwardType_Diamond, -1, 50, diamonds}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
        (*g_GameData)["BagInfo"] = Json::object();
        if (popup()) popup()->hide();
        server->script(kqserver::Step::answer(c.request, diamondsAndTwoItems()));

        net().PackMsg(nullptr, c.request);
        ASSERT_TRUE(nettest::stepUntil(h, [&] { return answered(); }));

        kqCommonAwardShowWnd* wnd = popup();
        ASSERT_TRUE(wnd) << "the rewards popup opened";
        EXPECT_TRUE(wnd->isShow());
        ASSERT_EQ(wnd->cells().size(), 5u);
        for (size_t k = 0; k < wnd->cells().size(); ++k) {
            kqForceAwardItem* cell = wnd->cells()[k];
            if (k >= c.cells.size()) {
                EXPECT_FALSE(cell->isVisible()) << k;
                continue;
            }
            EXPECT_TRUE(cell->isVisible()) << k;
            EXPECT_EQ(cell->awardType(), c.cells[k].type) << k;
            EXPECT_EQ(cell->awardId(), c.cells[k].id) << k;
            EXPECT_EQ(cell->awardNum(), c.cells[k].count) << k;
            EXPECT_EQ(cell->lbName()->getString(), c.cells[k].name) << k;
        }
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 150) << "the wealth was applied";
    }
}

// The server's own online award, unscripted: 50 diamonds, two sweep tickets, an iron sword.
TEST_F(AwardAnswerTest, TheServersOnlineAwardEndsInTheRewardsPopupCurrencyFirst) {
    const Json before = server->player()["EnterGame"];
    (*g_GameData)["BaseInfo"]["Wealth"] = before["BaseInfo"]["Wealth"];
    (*g_GameData)["BagInfo"] = before["BagInfo"];
    const long long diamonds = before["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>();

    net().PackMsg(nullptr, MSG_ID::OnlineAward_Req);
    ASSERT_TRUE(nettest::stepUntil(h, [&] { return answered(); }));

    kqCommonAwardShowWnd* wnd = popup();
    ASSERT_TRUE(wnd) << "the rewards popup opened";
    EXPECT_TRUE(wnd->isShow());
    const std::vector<ShownCell> expected = {{EAwardType_Diamond, -1, 50, getStringTable(400041) + " X50"},
                                             {EAwardType_Item, 9000001, 2, "Sweep ticket X2"},
                                             {EAwardType_Item, 1001001, 1, "Iron sword"}};
    for (size_t k = 0; k < wnd->cells().size(); ++k) {
        kqForceAwardItem* cell = wnd->cells()[k];
        EXPECT_EQ(cell->isVisible(), k < expected.size()) << k;
        if (k >= expected.size()) continue;
        EXPECT_EQ(cell->awardType(), expected[k].type) << k;
        EXPECT_EQ(cell->awardId(), expected[k].id) << k;
        EXPECT_EQ(cell->awardNum(), expected[k].count) << k;
        EXPECT_EQ(cell->lbName()->getString(), expected[k].name) << k;
    }
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], diamonds + 50);
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"], diamonds + 50)
        << "the server keeps what it granted";
}

TEST_F(AwardAnswerTest, AnAnswerThatGrantsNothingOpensNoPopup) {
    // Wealth unchanged, an item only used up.
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
        Json::array({{{"ItemId", 9001}, {"TemplateId", 201}, {"Count", 3}}});
    server->script(kqserver::Step::answer(MSG_ID::OnlineAward_Req, nettest::retMsg(0, Json::parse(R"({
        "Wealth": {"MoneyDiamond": 100, "MoneyGold": 1000, "Food": 500, "Junling": 3600},
        "DataChange": {"Bag": {"Change": {"BagEquipList": [{"ItemId": 9001, "TemplateId": 201, "Count": 1}]}}}
    })"))));
    net().PackMsg(nullptr, MSG_ID::OnlineAward_Req);
    ASSERT_TRUE(nettest::stepUntil(h, [&] { return answered(); }));
    EXPECT_TRUE(h.logged("recv msg: "));
    EXPECT_FALSE(popup());
}

}  // namespace
