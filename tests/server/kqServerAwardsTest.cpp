// The stand-in server's online award, answered from the player's state.
#include <gtest/gtest.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerAwards.hpp"

namespace {

using kqserver::Json;

TEST(ServerAwardsTest, OnlineAwardGrowsTheWealthAndAddsFreshBagEntries) {
    // The record has no OnlineAwardInfo yet, so the grants below also show how the count begins.
    // Each grant works on this same record and moves it on one row.
    Json game = Json::parse(R"({"BaseInfo": {"Wealth": {"MoneyDiamond": 500, "MoneyGold": 7}},
        "BagInfo": {"BagItemInfo": {"BagEquipList": [{"ItemId": 40, "TemplateId": 9000001, "Count": 1}]}}})");
    const Json first = kqserver::grantOnlineAward(game);
    // Just the diamonds grow, 500 + 50; the gold has to come back too, unchanged.
    EXPECT_EQ(first["Wealth"], (Json{{"MoneyDiamond", 550}, {"MoneyGold", 7}})) << "the whole record, grown";
    const Json& added = first["DataChange"]["Bag"]["New"]["BagEquipList"];
    ASSERT_EQ(added.size(), 2u);
    // Each with its kind, slot kind and quality from the item table, new, with no hole and no
    // extra attribute; a piece of equipment with its main attribute at its first level.
    const Json fresh = Json::parse(R"({"Level": 1, "GemListLen": 0, "GemList": [], "ExtraAttributeLen": 0, "ExtraAttribute": []})");
    // The bag's one entry has ItemId 40, so the new ones take 41 and 42. The first entry shares
    // its TemplateId with the old one and still becomes an entry of its own instead of adding to
    // that Count.
    Json sweeps = {{"ItemId", 41}, {"TemplateId", 9000001}, {"Count", 2}, {"ItemType", 5}, {"ItemSubType", 1}, {"Quality", 2}};
    Json sword = {{"ItemId", 42}, {"TemplateId", 1001001}, {"Count", 1}, {"ItemType", 1}, {"ItemSubType", 1}, {"Quality", 1},
                  {"Level", 1}, {"MainAttribute", 5}, {"MainAttributeValue", 20}};
    sweeps.update(fresh);
    sword.update(fresh);
    EXPECT_EQ(added[0], sweeps);
    EXPECT_EQ(added[1], sword);
    // The two new entries are stored in the record itself, beside the one it had.
    EXPECT_EQ(game["BagInfo"]["BagItemInfo"]["BagEquipList"].size(), 3u);
    EXPECT_EQ(first["OnlineAwardInfo"]["OnlineIndex"], 1);

    const Json second = kqserver::grantOnlineAward(game);
    EXPECT_EQ(second["Wealth"]["MoneyDiamond"], 600);
    EXPECT_EQ(second["DataChange"]["Bag"]["New"]["BagEquipList"][0]["ItemId"], 43) << "ids are never reused";
    EXPECT_EQ(second["OnlineAwardInfo"]["OnlineIndex"], 5) << "the rows of the online-award table";
    EXPECT_EQ(second["OnlineAwardInfo"]["LeftTm"], 4 * 60) << "due at 5 minutes, 4 after the first";
    // The waits are the gaps between rows: 10 minutes after row 5, then 15 more, which lead to the
    // row at 30.
    EXPECT_EQ(kqserver::grantOnlineAward(game)["OnlineAwardInfo"]["LeftTm"], 10 * 60);
    const Json last = kqserver::grantOnlineAward(game);
    EXPECT_EQ(last["OnlineAwardInfo"]["OnlineIndex"], 30);
    EXPECT_EQ(last["OnlineAwardInfo"]["LeftTm"], 15 * 60);
    EXPECT_EQ(kqserver::grantOnlineAward(game)["OnlineAwardInfo"], (Json{{"LeftTm", -1}, {"OnlineIndex", 30}}))
        << "after the last row nothing is left";
}

// The player's state answers the award's claims on a clock of the test's.
class OnlineAwardClaimTest : public ::testing::Test {
protected:
    // The state reads the time through this lambda, so a test moves the clock by setting now. The
    // lambda holds a pointer to the fixture, not a copy of the time.
    OnlineAwardClaimTest()
        : state(kqserver::loadFixture(kqserver::defaultFixturePath()), [this] { return now; }) {}
    Json claim() { return state.answerHttp(MSG_ID::OnlineAward_Req, nullptr, {}); }
    long long diamonds() const {
        return state.fixture()["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyDiamond", 0LL);
    }
    // The remaining seconds as a client would see them on entering at the present value of now.
    long long enteredLeftTm() {
        return state.answerHttp(MSG_ID::Enter_Game_Req, nullptr, {})["Msg"]["RetData"]["OnlineAwardInfo"]["LeftTm"];
    }

    // Declared before state, because members are built in that order and the state's clock reads
    // this value. Swapping the two could let the clock read it before it is set.
    std::chrono::seconds now{1000};
    kqserver::PlayerState state;
};

// Walks one state through rising times. A claim repeated within 60 seconds of a grant gets the
// same answer again without pay, one made later but too early is refused, and one at the due
// second is paid.
TEST_F(OnlineAwardClaimTest, AClaimedAwardIsNotDueAgainUntilItsTimeHasRun) {
    const long long before = diamonds();
    const Json first = claim();
    ASSERT_EQ(first["Msg"]["Ret"], 0) << "the fixture's first award is due at once";
    EXPECT_EQ(diamonds(), before + 50);

    enum class Answer { Granted, Repeated, Refused };
    struct Case {
        // Counted from the first grant, not from the row before, so the rows must stay in rising
        // order.
        long long secondsLater;
        Answer answer;
        long long leftTmOnEntering;
    } cases[] = {
        {0, Answer::Repeated, 240},   // at once again: the first answer, nothing paid
        {60, Answer::Repeated, 180},  // a player's retry a minute on
        {61, Answer::Refused, 179},   // no retry any more, and not due
        {239, Answer::Refused, 1},    // one second early
        {240, Answer::Granted, 600},  // due: granted, the next row's wait begins
        {301, Answer::Refused, 600 - 61},
    };
    // The balance expected so far. It goes up by 50 on a grant alone, so a repeat or a refusal
    // that paid would show at once.
    long long expected = diamonds();
    for (const Case& c : cases) {
        now = std::chrono::seconds(1000 + c.secondsLater);
        const Json answer = claim();
        switch (c.answer) {
            case Answer::Granted:
                EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::OnlineAward_Ack) << c.secondsLater;
                // The answer must differ from the first one, or a repeat would pass for a new
                // grant.
                EXPECT_NE(answer["Msg"], first["Msg"]) << c.secondsLater;
                expected += 50;
                break;
            case Answer::Repeated:
                EXPECT_EQ(answer["Msg"], first["Msg"]) << c.secondsLater;
                break;
            case Answer::Refused:
                EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::ErrorCode_Ack) << c.secondsLater;
                EXPECT_EQ(answer["Msg"]["RetCode"], EErrorCode_AwardNotDue) << c.secondsLater;
                break;
        }
        EXPECT_EQ(diamonds(), expected) << c.secondsLater;
        // The wait runs from the grant, not from the last claim: 240 - 60 = 180 after a repeat.
        // The grant at 240 starts 600, of which 539 are left at 301.
        EXPECT_EQ(enteredLeftTm(), c.leftTmOnEntering) << c.secondsLater;
    }
}

TEST_F(OnlineAwardClaimTest, NothingIsDueAfterTheLastRow) {
    // Each wait is exactly what the claim before it left to run, so the four claims fall on their
    // due seconds: 1000, 1240, 1840 and 2740 on the test's clock.
    for (long long wait : {0, 240, 600, 900}) {
        now += std::chrono::seconds(wait);
        ASSERT_EQ(claim()["Msg"]["Ret"], 0) << wait;
    }
    // However long the player waits, the end of the table stays the end, and entering shows -1 and
    // not a count that has run down to 0.
    now += std::chrono::hours(10);
    EXPECT_EQ(claim()["Msg"]["RetCode"], EErrorCode_AwardNotDue);
    EXPECT_EQ(enteredLeftTm(), -1);
}

TEST(ServerAwardsTest, EmptyBagOfTheFixtureBecomesAList) {
    // A fixture may write an empty list as an empty record.
    Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    // Adding an element to a JSON object as if it were a list throws, so the award has to turn
    // this record into a list first.
    fixture["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::object();
    fixture["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipListLen"] = 0;
    kqserver::PlayerState state(fixture);
    const Json answer = state.answerHttp(MSG_ID::OnlineAward_Req, nullptr, {});
    EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::OnlineAward_Ack);
    EXPECT_EQ(answer["Msg"]["Ret"], 0);
    // With no entry to count on from, the ids start at 1.
    EXPECT_EQ(answer["Msg"]["RetData"]["DataChange"]["Bag"]["New"]["BagEquipList"][0]["ItemId"], 1);
    EXPECT_TRUE(state.fixture()["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"].is_array());
}

}  // namespace
