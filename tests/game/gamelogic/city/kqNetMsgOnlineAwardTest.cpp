// The online award's request and answer: the answer replaces OnlineAwardInfo, shows what it
// granted (wealth first) and only then tells the city, whose count-down restarts from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/EAwardType.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace {

using nettest::Json;

// Replaces the main scene by one that records the award popups asked for, so the handler's effects
// can be checked without real windows.
class OnlineAwardAckTest : public nettest::NetTest {
protected:
    OnlineAwardAckTest() {
        scene = engine::make<playertest::RecordingMainScene>();
        g_MainScene = scene;
        (*g_GameData)["OnlineAwardInfo"] = Json{{"LeftTm", 0}, {"OnlineIndex", 5}, {"Stale", 1}};
        // What the city sees when the event arrives.
        g_GameEventMgr->registerEvent(this, [this] {
            // Copies the info and the number of popups at the moment the event arrives. Reading
            // them after the answer would not show in which order the handler worked.
            seen.push_back({(*g_GameData)["OnlineAwardInfo"], scene->commonAwards.size()});
        }, kqGameEvent::Event_OnlineAward_Ack);
    }
    // The callback captures this fixture, so it has to be unregistered before the fixture goes; a
    // later event would otherwise call into a destroyed object.
    ~OnlineAwardAckTest() override {
        kqGameEventMgr::unregisterAllEvents(this);
        g_MainScene = nullptr;
    }
    void answer(const Json& retData) {
        net().HandlerMsg(nettest::answerText(MSG_ID::OnlineAward_Ack, nettest::retMsg(0, retData)));
    }

    struct Seen {
        Json info;
        size_t popups;
    };
    engine::RefPtr<playertest::RecordingMainScene> scene;
    std::vector<Seen> seen;
};

TEST_F(OnlineAwardAckTest, TheRequestHasNoBody) {
    kqNetMsgOnlineAward::OnlineAward_Req();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::OnlineAward_Req);
    EXPECT_FALSE(transport->envelope(0).contains("Msg"));
}

TEST_F(OnlineAwardAckTest, TheAnswerReplacesTheInfoShowsTheGainsWealthFirstThenSendsTheEvent) {
    answer(Json::parse(R"({
        "OnlineAwardInfo": {"LeftTm": 300, "OnlineIndex": 15},
        "Wealth": {"MoneyDiamond": 150, "MoneyGold": 1000, "Food": 500, "Junling": 3600},
        "DataChange": {"Bag": {"New": {"BagEquipList": [
            {"ItemId": 9001, "TemplateId": 201, "Count": 2},
            {"ItemId": 9002, "TemplateId": 202, "Count": 1}]}}}
    })"));
    const Json info = Json{{"LeftTm", 300}, {"OnlineIndex", 15}};
    // The fixture's info holds a "Stale" key that the answer lacks. A merge would keep it and fail
    // this comparison.
    EXPECT_EQ((*g_GameData)["OnlineAwardInfo"], info) << "replaced whole, not merged";
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 150);
    ASSERT_EQ(scene->commonAwards.size(), 1u);
    // The diamonds entry is the difference between the old and the new wealth, 150 - 100 = 50, and
    // stands ahead of the two bag items.
    const kqAwardGetList expected = {{EAwardType_Diamond, -1, {50}}, {EAwardType_Item, 201, {2}}, {EAwardType_Item, 202, {1}}};
    EXPECT_EQ(scene->commonAwards[0], expected);
    ASSERT_EQ(seen.size(), 1u) << "one event";
    EXPECT_EQ(seen[0].info, info) << "the event comes after the info is replaced";
    EXPECT_EQ(seen[0].popups, 1u) << "and after the popup";
}

TEST_F(OnlineAwardAckTest, AnAnswerWithoutInfoOrGainsKeepsTheInfoShowsNothingAndStillTellsTheCity) {
    const Json before = (*g_GameData)["OnlineAwardInfo"];
    // Three ways to bring nothing: an empty answer, a wealth with the diamonds still at 100 and so
    // no gain, and fields of the wrong type, which must be passed over without harm to the info.
    const Json answers[] = {
        Json::object(),
        Json::parse(R"({"Wealth": {"MoneyDiamond": 100, "MoneyGold": 1000, "Food": 500, "Junling": 3600}})"),
        Json::parse(R"({"Wealth": "none", "DataChange": []})"),
    };
    for (const Json& retData : answers) {
        SCOPED_TRACE(retData.dump());
        // Events are counted per answer, whereas commonAwards is not cleared and has to stay empty
        // over the three answers together.
        seen.clear();
        answer(retData);
        EXPECT_EQ((*g_GameData)["OnlineAwardInfo"], before);
        EXPECT_TRUE(scene->commonAwards.empty());
        EXPECT_EQ(seen.size(), 1u);
    }
}

}  // namespace
