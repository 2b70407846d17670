// The city window's online award: the layer and its count-down from OnlineAwardInfo, the glow
// at zero, the button asking for the award (whose answer ends in the rewards popup and
// restarts the count-down) or previewing the next one while the count-down runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqShowAwardWnd.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"

namespace {

using nettest::Json;

// One cell the rewards popup is expected to show. The id is -1 for a currency such as diamonds,
// which has no item template; an item carries its template id.
struct Award {
    int type;
    long long id;
    long long count;
};

class MainWndOnlineTest : public nettest::NetTest {
protected:
    MainWndOnlineTest() {
        // The real texts: other tests may leave a table of their own loaded.
        loadStringTable();
        // Only the two tables these tests rely on are filled: the item table, which gives a cell
        // its name, and the online-award table, which gives the preview its list.
        auto* config = new kqDataConfig();
        config->put<kqItemTable>();
        for (auto [id, name] : {std::pair{201, "Sword"}, std::pair{202, "Shield"}}) {
            rvItemRecord& r = config->edit<kqItemTable>().records[id];
            r.templateId = id;
            r.quality = 3;
            r.name = name;
        }
        // The online-award table: the award after 5 minutes is food and a sword.
        kqCsvRecord row;
        // The "online" value is the key that OnlineIndex is matched against. A test sending
        // OnlineIndex 5 finds this row, while one sending 7 finds none.
        row.set("online", 5.0);
        row.set("awardList", kqAwardList{{EAwardType_Food, -1, 500}, {EAwardType_Item, 201, 3}});
        config->edit<kqOnlineAwardTable>().rows.push_back(row);
        g_DataConfig = config;

        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
    }
    // The scene is freed while g_MainScene still points to it, and the global is cleared
    // afterwards so that it does not outlast the fixture.
    ~MainWndOnlineTest() override {
        scene->free();
        g_MainScene = nullptr;
    }

    // The city as the main scene shows it, over the given OnlineAwardInfo (none: absent).
    kqMainWnd& openCity(std::optional<Json> onlineAwardInfo) {
        // With nullopt the game data is left as it stands, so an entry written by an earlier call
        // would survive. A test that opens the city several times must erase the key itself.
        if (onlineAwardInfo) (*g_GameData)["OnlineAwardInfo"] = *onlineAwardInfo;
        scene->showMain();
        answerNoticePoll();
        city = scene->mainWnd();
        frame();
        // The city asks for the notices when it is made; these tests watch what its online
        // button sends.
        net().HandlerMsg(nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0)));
        // Clearing comes last, after the windows are up and the notice poll is answered. From here
        // on sentIds() and sent.size() count only what the test itself causes.
        transport->sent.clear();
        return *city;
    }
    // One frame of the Scene state: the engine's, then the main scene's window updates.
    void frame() {
        // The engine step alone does not stand for a whole frame here: the windows' own updates
        // run through updateWnds(), which gets a thirtieth of a second.
        h.stepFrames(1);
        scene->updateWnds(1.0 / 30);
    }
    // Walks from the node up to the root, so a node whose own flag is on still counts as off
    // screen under a hidden parent. A null node skips the loop and gives true, which is why
    // glows() tests the pointer first.
    static bool onScreen(const engine::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    bool glows() const { return city->fxOnline() && onScreen(city->fxOnline().get()); }
    std::string countDown() const { return city->lbCountDown()->getString(); }
    // Lists the message ids in sending order, so one comparison checks the number, the kind and
    // the order of the requests.
    std::vector<int> sentIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < transport->sent.size(); ++i) ids.push_back(transport->msgIdOf(i));
        return ids;
    }

    engine::RefPtr<kqMainScene> scene;
    // Not owning: openCity() sets it from the scene, and it is replaced when the city is opened
    // again.
    kqMainWnd* city = nullptr;
};

// Four of the six cases hide the layer: no info, no LeftTm, a LeftTm that is no number, and a
// negative one. Zero shows the layer with an empty label and the glow; a positive value shows the
// label and no glow.
TEST_F(MainWndOnlineTest, TheLayerAndTheGlowFollowLeftTm) {
    struct Case {
        const char* what;
        std::optional<Json> info;
        bool layerShows;
        std::string label;
        bool glows;
    };
    const Case cases[] = {
        {"no OnlineAwardInfo", std::nullopt, false, "", false},
        {"LeftTm absent", Json{{"OnlineIndex", 5}}, false, "", false},
        {"LeftTm not a number", Json{{"LeftTm", "soon"}, {"OnlineIndex", 5}}, false, "", false},
        {"none left", Json{{"LeftTm", -1}, {"OnlineIndex", 5}}, false, "", false},
        {"ready", Json{{"LeftTm", 0}, {"OnlineIndex", 5}}, true, "", true},
        {"counting", Json{{"LeftTm", 75}, {"OnlineIndex", 5}}, true, "01:15", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // openCity() does not remove the entry for the "absent" case, so the former case's info
        // has to go here. The window is freed as well, so that its state is not carried over.
        g_GameData->erase("OnlineAwardInfo");
        scene->freeWnd(kqWnd::Main);
        kqMainWnd& wnd = openCity(c.info);
        // The fatal check comes before the parts are used, because countDown() dereferences the
        // label without testing it.
        ASSERT_TRUE(wnd.layOnline() && wnd.btnOnline() && wnd.lbCountDown()) << "the layout's online parts";
        EXPECT_EQ(onScreen(wnd.layOnline()), c.layerShows);
        // For LeftTm 75 the label is one minute and 15 seconds, "01:15". At zero the text is empty
        // rather than "00:00".
        EXPECT_EQ(countDown(), c.label);
        // The label is compared right after opening, but the glow only after three more frames.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(glows(), c.glows);
    }
}

TEST_F(MainWndOnlineTest, TheCountDownRunsToZeroAndThenTheButtonGlows) {
    openCity(Json{{"LeftTm", 3}, {"OnlineIndex", 5}});
    EXPECT_EQ(countDown(), "00:03");
    EXPECT_FALSE(glows());
    // Half of the three seconds passes, then frame() runs the windows' update before the label is
    // read.
    h.stepSeconds(1.5);
    frame();
    EXPECT_EQ(countDown(), "00:01");
    EXPECT_FALSE(glows());
    // Together 3.5 seconds have now been stepped, more than the 3 the count-down began with, so
    // this also covers running past the end.
    h.stepSeconds(2);
    frame();
    EXPECT_EQ(countDown(), "");
    EXPECT_TRUE(glows());
    // The overshoot must not leave a negative rest: the helper stops at exactly 0.
    EXPECT_EQ(city->timeLabelHelper()->countdown, 0);
}

TEST_F(MainWndOnlineTest, AtZeroTheButtonAsksForTheAwardAndTheAnswerEndsInTheRewardsPopup) {
    openCity(Json{{"LeftTm", 0}, {"OnlineIndex", 5}});
    h.tapNode(city->btnOnline());
    // A fatal check, since envelope(0) below needs a first message to read.
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::OnlineAward_Req});
    EXPECT_FALSE(transport->envelope(0).contains("Msg")) << "no body";

    // Diamonds 100 -> 150 and two new items; the next award in 5 minutes.
    net().HandlerMsg(nettest::answerText(MSG_ID::OnlineAward_Ack, nettest::retMsg(0, Json::parse(R"({
        "OnlineAwardInfo": {"LeftTm": 300, "OnlineIndex": 15},
        "Wealth": {"MoneyDiamond": 150, "MoneyGold": 1000, "Food": 500, "Junling": 3600},
        "DataChange": {"Bag": {"New": {"BagEquipList": [
            {"ItemId": 9001, "TemplateId": 201, "Count": 2},
            {"ItemId": 9002, "TemplateId": 202, "Count": 1}]}}}
    })"))));

    auto* popup = scene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    ASSERT_TRUE(popup) << "the rewards popup opened";
    EXPECT_TRUE(popup->isShow());
    // The diamonds cell holds the gain and not the new total: 150 - 100 = 50. Gold, food and
    // Junling are in the answer too but get no cell. The items follow in the order of
    // BagEquipList.
    const std::vector<Award> expected = {{EAwardType_Diamond, -1, 50}, {EAwardType_Item, 201, 2}, {EAwardType_Item, 202, 1}};
    // A count above one is appended as " X50" or " X2"; a single item shows its bare name, so the
    // shield has no " X1".
    const std::vector<std::string> names = {getStringTable(400041) + " X50", "Sword X2", "Shield"};
    // The popup has five cells however many awards there are. With three awards, cells 0 to 2 are
    // visible and cells 3 and 4 are hidden.
    ASSERT_EQ(popup->cells().size(), 5u);
    for (size_t k = 0; k < popup->cells().size(); ++k) {
        SCOPED_TRACE(k);
        kqForceAwardItem* cell = popup->cells()[k];
        EXPECT_EQ(cell->isVisible(), k < expected.size());
        // A hidden cell has no entry in the expected list, so reading expected[k] for it would run
        // past the end.
        if (k >= expected.size()) continue;
        EXPECT_EQ(cell->awardType(), expected[k].type);
        EXPECT_EQ(cell->awardId(), expected[k].id);
        EXPECT_EQ(cell->awardNum(), expected[k].count);
        EXPECT_EQ(cell->lbName()->getString(), names[k]);
    }

    // The answer's event restarted the count-down from the new info.
    EXPECT_EQ(countDown(), "05:00");
    frame();
    EXPECT_FALSE(glows());
    EXPECT_TRUE(onScreen(city->layOnline()));
    // LeftTm is now 300, so the same button that sent the request before must not send a second
    // one. The one message counted is the first tap's.
    h.tapNode(city->btnOnline());
    EXPECT_EQ(transport->sent.size(), 1u) << "nothing more is asked while it counts";
}

TEST_F(MainWndOnlineTest, WhileItCountsTheButtonPreviewsTheNextAwardAndSendsNothing) {
    // OnlineIndex 5 leads to the table row of the fixture, whose list is 500 food and three of
    // item 201.
    openCity(Json{{"LeftTm", 90}, {"OnlineIndex", 5}});
    h.tapNode(city->btnOnline());
    EXPECT_TRUE(transport->sent.empty());
    auto* preview = scene->getWnd<kqShowAwardWnd>(kqWnd::ShowAward);
    ASSERT_TRUE(preview) << "the award list popup opened";
    EXPECT_TRUE(preview->isShow());
    // Two awards in the row mean that cells 0 and 1 show and cell 2 does not.
    ASSERT_TRUE(preview->cells()[0]->isVisible() && preview->cells()[1]->isVisible());
    EXPECT_FALSE(preview->cells()[2]->isVisible());
    EXPECT_EQ(preview->cells()[0]->lbName()->getString(), getStringTable(400597) + " X500");
    EXPECT_EQ(preview->cells()[1]->lbName()->getString(), "Sword X3");
}

TEST_F(MainWndOnlineTest, WhileItCountsTowardsAnAwardTheTableLacksNothingHappens) {
    // The fixture's only row is for 5, so a lookup of 7 finds nothing to preview. The window is
    // then not even made: getWnd() gives null.
    openCity(Json{{"LeftTm", 90}, {"OnlineIndex", 7}});
    h.tapNode(city->btnOnline());
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(scene->getWnd(kqWnd::ShowAward), nullptr);
}

TEST_F(MainWndOnlineTest, DarkeningHidesTheButtonAndTheLabelButLeavesTheLayersOwnVisibility) {
    kqMainWnd& wnd = openCity(Json{{"LeftTm", 0}, {"OnlineIndex", 5}});
    wnd.onDark(true, true);
    EXPECT_FALSE(onScreen(wnd.btnOnline()));
    EXPECT_FALSE(onScreen(wnd.lbCountDown()));
    // isVisible() reads the layer's own flag, unlike onScreen(), which also asks the parents. The
    // difference tells hiding the parts from hiding the layer.
    EXPECT_TRUE(wnd.layOnline()->isVisible());
    wnd.onLight();
    EXPECT_TRUE(onScreen(wnd.btnOnline()));
    EXPECT_TRUE(onScreen(wnd.lbCountDown()));

    // With no award left the layer stays hidden through the lighting.
    (*g_GameData)["OnlineAwardInfo"]["LeftTm"] = -1;
    // Changing LeftTm in the game data does not touch the window by itself; startTime() reads it
    // again and hides the layer for -1.
    wnd.startTime();
    wnd.onDark(false, false);
    wnd.onLight();
    EXPECT_FALSE(onScreen(wnd.btnOnline()));
}

TEST_F(MainWndOnlineTest, AFreedCityNoLongerHearsTheAnswersEvent) {
    kqMainWnd& wnd = openCity(Json{{"LeftTm", 0}, {"OnlineIndex", 5}});
    // The extra reference keeps the window alive after the scene lets go of it, so that wnd can
    // still be read at the end.
    engine::RefPtr<kqMainWnd> keep(&wnd);
    scene->free();
    (*g_GameData)["OnlineAwardInfo"]["LeftTm"] = -1;
    // Had the freed window still been listening, it would have read LeftTm -1 and hidden its
    // layer. The layer staying visible therefore shows that the handler did not run.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_OnlineAward_Ack);
    EXPECT_TRUE(wnd.layOnline()->isVisible()) << "the count-down was not restarted";
}

}  // namespace
