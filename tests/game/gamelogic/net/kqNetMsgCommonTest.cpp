/*
 * Checks what the general game answers do to the player's data, the list of gains and the events
 * the windows listen to. Amounts in an answer are new totals, so a gain is the difference from
 * what is held, and the order in which data is applied decides the order of the list. Tests send a
 * request, feed its answer through the message handler, then read the stored data and the event
 * counts; the award tests call the collecting steps directly. beginAwardGet empties the list, and
 * the collect calls after it add to it.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/NotificationCenter.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"
#include "tests/game/gamelogic/net/NetTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

class NetMsgCommonTest : public nettest::NetTest {
protected:
    // Counts the posts of a game event.
    int& watch(const std::string& name) {
        // The reference stays good while further events are watched, because adding to a std::map
        // does not move its elements. The observer and the test both rely on that.
        int& n = counts[name];
        director()->getNotificationCenter()->addObserver(this, name, [&n](const std::any&) { ++n; });
        return n;
    }
    // Keeps the type and the count only; two different items therefore both show as
    // EAwardType_Item.
    std::vector<std::pair<int, long long>> awards() const {
        std::vector<std::pair<int, long long>> out;
        for (const auto& e : g_Self->awardListGet) out.push_back({e.awardType, e.count});
        return out;
    }
    std::map<std::string, int> counts;
};

// The amounts are totals after the grant, not gains: with 100 diamonds held, a grant of 150 lists
// 50.
Json grant(long long diamonds, long long gold) {
    Json d = Json::parse(R"({"Wealth": {"MoneyDiamond": 0, "MoneyGold": 0, "Food": 500, "Junling": 3600}})");
    d["Wealth"]["MoneyDiamond"] = diamonds;
    d["Wealth"]["MoneyGold"] = gold;
    d["DataChange"] = Json::parse(R"({"Bag": {"New": {"BagEquipList": [
        {"ItemId": 1, "TemplateId": 4004000, "Count": 2}, {"ItemId": 2, "TemplateId": 4004001, "Count": 1}]}}})");
    return d;
}

TEST_F(NetMsgCommonTest, TheBracketListsCurrenciesAndItemsInTheOrderTheyWereApplied) {
    net().showAwardGet(grant(150, 1000));  // 50 diamonds more, gold unchanged
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{
                            {EAwardType_Diamond, 50}, {EAwardType_Item, 2}, {EAwardType_Item, 1}}));
    (*g_GameData)["BagInfo"] = Json::object();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
    // The bag and the diamonds were set back just above, since the second grant would otherwise
    // find the first one's totals and show no gain. With true the items are applied before the
    // currencies.
    net().showAwardGet(grant(150, 1000), true);
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{
                            {EAwardType_Item, 2}, {EAwardType_Item, 1}, {EAwardType_Diamond, 50}}));
}

TEST_F(NetMsgCommonTest, NothingGainedLeavesTheListEmpty) {
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::parse(R"([{"ItemId": 9, "TemplateId": 5, "Count": 4}])");
    // Diamonds fall from 100 to 90 and item 9 from 4 to 1. Losses are stored but not listed, and
    // the risen Junling is not listed either, as no points come with it.
    Json spend = Json::parse(R"({"Wealth": {"MoneyDiamond": 90, "MoneyGold": 1000, "Food": 500, "Junling": 7200},
        "DataChange": {"Bag": {"Change": {"BagEquipList": [{"ItemId": 9, "TemplateId": 5, "Count": 1}]}}}})");
    g_Self->awardListGet.push_back({1, -1, 5});  // left from before: the bracket empties it
    net().showAwardGet(spend);
    EXPECT_TRUE(g_Self->awardListGet.empty());
    EXPECT_EQ((*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"][0]["Count"], 1);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 90);
}

TEST_F(NetMsgCommonTest, StaminaIsListedOnlyWithItsPoints) {
    Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    // 60 points at 360 each are 21600, so the total becomes 3600 + 21600 = 25200.
    wealth["Junling"] = 3600 + 60 * 360;
    net().beginAwardGet();
    net().collectWealth(wealth);
    EXPECT_TRUE(g_Self->awardListGet.empty());
    (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 3600;
    // The first call stored the new total, so Junling was put back to 3600 to make the second a
    // gain again. What is listed is the 60 passed in, not the 21600.
    net().collectWealth(wealth, 60);
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{{EAwardType_Junling, 60}}));
}

TEST_F(NetMsgCommonTest, ANameChangeTakesTheNewNameAndWealthAndTellsTheWindows) {
    int& changed = watch("Event_PlayerNameChange_Ack");
    int& wealth = watch("Event_Update_Wealth");
    net().PlayerNameChange_Req("Tào Tháo");
    net().PlayerNameChange_Req("Tôn Quyền");
    // The second message holds only the second name, so nothing of the first request is left in
    // it. The answer's 40 diamonds are fewer than were held, which is why the list of gains stays
    // empty.
    EXPECT_EQ(transport->envelope(1)["Msg"], Json::parse(R"({"NewPlayerName":"Tôn Quyền"})"));
    Json data = Json::parse(R"({"PlayerName": "Tôn Quyền", "Wealth": {"MoneyDiamond": 40}})");
    net().HandlerMsg(answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data)));
    EXPECT_EQ(g_Self->Name, "Tôn Quyền");
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 40);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["RoleName"], "Lưu Bị");  // the base record keeps the old one
    EXPECT_EQ(g_Self->awardListGet.size(), 0u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(wealth, 1);
}

// The head goes by three keys: NewHeadId in the request, HeadId in the answer and HeadIconId in
// the base record.
TEST_F(NetMsgCommonTest, AHeadChangeSendsANewRecordAndStoresTheAnsweredHead) {
    int& changed = watch("Event_PlayerHeadChange_Ack");
    net().PlayerHeadIconChange_Req(1005);
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"NewHeadId":1005})"));
    net().HandlerMsg(answerText(MSG_ID::PlayerHeadIconChange_Ack, retMsg(0, Json::parse(R"({"HeadId":1005})"))));
    EXPECT_EQ((*g_GameData)["BaseInfo"]["HeadIconId"], 1005);
    EXPECT_EQ(changed, 1);
}

// The touch position is stored when the request goes out and must still be there when the answer
// comes, as the answer itself carries no position.
TEST_F(NetMsgCommonTest, AProfileRequestKeepsTheTouchAndItsAnswerReachesThePopup) {
    g_Self->kPlayerBaseInfoHandler->openTipChatPlayer(100002, {300, 200});
    EXPECT_EQ(transport->envelope(0)["Msg"]["PlayerId"], 100002);
    Json data = Json::parse(R"({"PlayerId": 100002, "RoleName": "Tào Tháo"})");
    net().HandlerMsg(answerText(MSG_ID::PlayerBaseInfo_Ack, retMsg(0, data)));
    EXPECT_EQ(g_Self->kPlayerBaseInfoHandler->lastPlayerBaseInfo, data);
    EXPECT_EQ(g_Self->kPlayerBaseInfoHandler->touchPos.x, 300);
}

// The request has no Msg at all. Of the answer only the known parts are taken over, so the key
// Other does not reach the game data.
TEST_F(NetMsgCommonTest, TheDailyRefreshReplacesTheDayBoundDataAndTellsTheWindows) {
    int& sign = watch("Event_EveryDaySign_Ack");
    int& meal = watch("Event_MeiShi_Ack");
    int& wish = watch("Event_WishTurn_Ack");
    net().DailyRefresh_Req();
    EXPECT_FALSE(transport->envelope(0).contains("Msg"));
    Json data = Json::parse(R"({"SignDaysInfo": {"SignDayCount": 3}, "BaseInfo": {"Level": 13}, "Other": 1})");
    net().HandlerMsg(answerText(MSG_ID::DailyRefresh_Ack, retMsg(0, data)));
    EXPECT_EQ((*g_GameData)["SignDaysInfo"]["SignDayCount"], 3);
    EXPECT_EQ(g_Self->getLevel(), 13);
    EXPECT_FALSE(g_GameData->contains("Other"));
    // The three counters are summed, one post of each event making 3.
    EXPECT_EQ(sign + meal + wish, 3);
}

// Entries are matched by TemplateId. 1003 is replaced, 1004 is deleted through the id list, and
// 2000, which is not held, is not added by a change.
TEST_F(NetMsgCommonTest, DataChangesReplaceByKeyAndDeleteByIdList) {
    (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] =
        Json::parse(R"([{"TemplateId": 1003, "Count": 2}, {"TemplateId": 1004, "Count": 5}])");
    Json change = Json::parse(R"({"HeroFrag": {
        "Change": {"HeroFragList": [{"TemplateId": 1003, "Count": 6}, {"TemplateId": 2000, "Count": 9}]},
        "Del": {"IdListLen": 1, "IdList": [{"Id": 1004}]}}})");
    net().beginAwardGet();
    net().collectDataChange(change);
    const Json& frags = (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"];
    EXPECT_EQ(frags, Json::parse(R"([{"TemplateId": 1003, "Count": 6}])"));
    // 1003 goes from 2 to 6, a gain of 4. The five pieces lost with 1004 are not listed.
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{{EAwardType_HeroFrag, 4}}));
}

}  // namespace
