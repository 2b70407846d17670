// Answers of the growth families whose parts are absent or not records: the part changes
// nothing and the handler says so in the log; the rest of the answer still applies.
#include <gtest/gtest.h>

#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using standin::Json;

// Starts the player from a small record with one hero, one building and no shop data, so a test
// can hold a whole copy of game() against a later one and see whatever an answer changed, wherever
// it landed.
class AnswerPartsTest : public standin::StandInTest {
public:
    AnswerPartsTest() {
        items({});
        start(Json::parse(R"({
            "BaseInfo": {"PlayerId": 100001, "Level": 20, "Wealth": {"MoneyDiamond": 10, "MoneyGold": 10}},
            "HeroList": {"HeroDataList": [{"TemplateId": 1001, "Level": 3}]},
            "BuildingInfo": {"BuildingList": [{"BuildingId": 1, "BuildingLevel": 4, "LeftTime": 0}]},
            "GodEquipsInfo": {"GodEquipListLen": 0, "GodEquipList": []},
            "BagInfo": {}
        })"));
    }
};

TEST_F(AnswerPartsTest, AnAbsentOrMisshapenPartChangesNothingAndLogs) {
    struct Case {
        int answer;
        const char* retData;
        const char* logged;  // the member the log names
    };
    // Each answer carries its record as a number, an array or a string, or leaves it out. HeroData
    // and BuildingInfo each come twice.
    const Case cases[] = {
        {MSG_ID::SwapEquip_Ack, R"({"HeroData": 5})", "HeroData"},
        {MSG_ID::RefreshHeroAttr_Ack, R"({"HeroData": [1, 2]})", "HeroData"},
        {MSG_ID::UpgradeBuildingComplete_Ack, R"({"BuildingInfo": "none", "BaseResInfo": null})", "BuildingInfo"},
        {MSG_ID::BuildingInfoSyn_Ack, R"({})", "BuildingInfo"},
        {MSG_ID::UpGodEquipQuality_Ack, R"({"GodEquipInfo": 3})", "GodEquipInfo"},
        {MSG_ID::GetShopItems_Ack, R"({"ShopInfo": []})", "ShopInfo"},
        {MSG_ID::UseBagItem_Ack, R"({"BaseInfo": 1})", "BaseInfo"},
        {MSG_ID::OpenTrainRoom_Ack, R"({"Index": 2, "TrainRoomInfo": "x"})", "TrainRoomInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const Json before = game();
        // Counted anew in each round because the second HeroData row finds the first one's line
        // already in the log; the check below asks for one more, not for one.
        const int logged = countLogs(std::string("no record ") + c.logged);
        net().HandlerMsg(nettest::answerText(c.answer, nettest::retMsg(0, Json::parse(c.retData))));
        Json after = game();
        // erase returns how many members it removed, so 0 shows that the misshapen shop answer
        // left no ShopInfo member behind.
        EXPECT_EQ(after.erase("ShopInfo"), 0u);
        EXPECT_EQ(after, before);
        EXPECT_EQ(countLogs(std::string("no record ") + c.logged), logged + 1);
    }
    EXPECT_TRUE(shown.popups.empty());
    EXPECT_TRUE(shown.refinements.empty()) << "no result window for a hero record that is none";
}

TEST_F(AnswerPartsTest, AnAnswerWithoutItsRecordLeavesTheHeldOne) {
    for (int answer : {MSG_ID::GetHeroData_Ack, MSG_ID::ScienceInfo_Ack, MSG_ID::BarGame_Ack}) {
        SCOPED_TRACE(answer);
        const Json before = game();
        // The answer succeeds, but its data is an empty array where a record is expected.
        net().HandlerMsg(nettest::answerText(answer, nettest::retMsg(0, Json::array())));
        EXPECT_EQ(game(), before);
    }
    // Counted once over the whole loop: three answers, one line each.
    EXPECT_EQ(countLogs("the answer holds no"), 3);
}

}  // namespace
