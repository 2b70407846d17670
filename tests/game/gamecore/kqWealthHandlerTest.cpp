/*
 * Checks how a new wealth record is compared with the one held, how the gains reach the player as
 * an award list or as a bubble, and how stamina and the levy counters grow with time. The tests
 * act on one global player whose JSON data the fixture fills, so whatever the handler stores is
 * read straight back from that data. Time moves by stepSeconds, but growth shows only once update
 * is called after it. Stamina is held in seconds, 360 of them to a point.
 */
#include "game/gamecore/kqWealthHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;

class WealthHandlerTest : public playertest::PlayerTest {
protected:
    // The levy numbers are chosen for the cap test: GoldTm 10 is two steps below MaxGold 12, while
    // FoodTm 20 is far from MaxFood 100. Junling 3600 is ten whole points, so no part of a point
    // is pending at the start.
    WealthHandlerTest() {
        loadStringTable();
        g_Bubble = kqBubble::create();
        data()["BaseInfo"] = Json::parse(R"({
            "Level": 20,
            "Wealth": {"MoneyDiamond": 100, "MoneyGold": 1000, "Food": 500, "Junling": 3600, "Soal": 7,
                       "GoldTm": 10, "FoodTm": 20},
            "BaseResInfo": {"MaxJunling": 36000, "MaxGold": 12, "MaxFood": 100}})");
        g_Self->kSeasonHandler->setServerTime(1700000000);
        watch({kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Junling_Changed});
    }
    kqWealthHandler& wealth() { return *g_Self->kWealthHandler; }
    Json held() { return data()["BaseInfo"]["Wealth"]; }
    // Builds the answer from a copy of what is held at the moment of the call, so the player's
    // data stays as it was until the copy goes through updateWealth.
    Json with(std::initializer_list<std::pair<const char*, long long>> changes) {
        Json w = held();
        for (const auto& [field, value] : changes) w[field] = value;
        return w;
    }
    const kqAwardGetList& awards() const { return g_Self->awardListGet(); }
};

TEST_F(WealthHandlerTest, CollectingListsEachCurrencyThatRoseInTheFixedOrderWithoutABubble) {
    // Diamonds rise by 50 and gold by 100, and diamonds are listed first although gold is named
    // first here. Food falls and Soal stays at 7, so neither makes an entry.
    wealth().updateWealth(with({{"MoneyGold", 1100}, {"MoneyDiamond", 150}, {"Food", 400}, {"Soal", 7}}), nullptr,
                          true);
    EXPECT_EQ(awards(), (kqAwardGetList{{EAwardType_Diamond, -1, 50}, {EAwardType_Gold, -1, 100}}));
    EXPECT_EQ(g_Bubble->lastBubbleText(), "");
    EXPECT_EQ(held()["MoneyGold"], 1100);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Wealth), 1);
}

TEST_F(WealthHandlerTest, StaminaIsListedOnlyWithThePointsTheAnswerGave) {
    // The stock rises by 60 * 360 units, which is 60 points, but without the fourth argument the
    // rise is not listed.
    wealth().updateWealth(with({{"Junling", 3600 + 60 * 360}}), nullptr, true);
    EXPECT_TRUE(awards().empty());
    // The first call stored the raised stock, so it is put back to let the second call start from
    // the same amount.
    data()["BaseInfo"]["Wealth"]["Junling"] = 3600;
    wealth().updateWealth(with({{"Junling", 3600 + 60 * 360}}), nullptr, true, 60);
    EXPECT_EQ(awards(), (kqAwardGetList{{EAwardType_Junling, -1, 60}}));
}

TEST_F(WealthHandlerTest, APrefixTurnsTheGainsIntoOneBubbleAndNoAwards) {
    // Stamina rises by 360 units, but the bubble shows the 1 passed as points.
    wealth().updateWealth(with({{"MoneyDiamond", 150}, {"MoneyGold", 1100}, {"Junling", 3960}}), "+", true, 1);
    EXPECT_EQ(g_Bubble->lastBubbleText(),
              "+50" + getStringTable(400041) + "100" + getStringTable(400043) + "1" + getStringTable(400053));
    EXPECT_TRUE(awards().empty());
}

TEST_F(WealthHandlerTest, TheWealthAloneIsStoredWithoutComparing) {
    // With the record as the only argument, even the 899 diamonds gained make no award, yet the
    // event is still sent.
    wealth().updateWealth(with({{"MoneyDiamond", 999}}));
    EXPECT_TRUE(awards().empty());
    EXPECT_EQ(held()["MoneyDiamond"], 999);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Wealth), 1);
}

TEST_F(WealthHandlerTest, ARecordThatIsNoTableChangesNothing) {
    wealth().updateWealth(Json(42), nullptr, true);
    wealth().updateWealth(Json());
    EXPECT_EQ(held()["MoneyDiamond"], 100);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Wealth), 0);
}

TEST_F(WealthHandlerTest, APartlyRegeneratedPointCompletesOnTimeAndOnePointComesPerTick) {
    wealth().updateWealth(with({{"Junling", 1000}}));  // two points and 280 s of the third
    // 1000 is 2 * 360 + 280, so 360 - 280 = 80 seconds are left.
    EXPECT_NEAR(wealth().getNextJunlingNeedTime(), 80, 0.01);
    wealth().update(0);
    EXPECT_EQ(held()["Junling"], 1000);
    h.stepSeconds(80.1);
    wealth().update(0);
    // A whole point of 360 is added rather than the 80 that were lacking, so the stock still holds
    // 280 beyond whole points.
    EXPECT_EQ(held()["Junling"], 1360);
    EXPECT_EQ(sent(kqGameEvent::Event_Junling_Changed), 1);
    // The wait now runs from the tick that gave the point: a full 360 s, not the 80 the remainder
    // of 1360 would suggest.
    EXPECT_NEAR(wealth().getNextJunlingNeedTime(), 360, 0.01);
    wealth().update(0);
    EXPECT_EQ(sent(kqGameEvent::Event_Junling_Changed), 1);
}

TEST_F(WealthHandlerTest, AtTheCapNoPointIsAddedAndNoneIsDue) {
    // 36000 equals MaxJunling, and the 400 s that follow would be enough for a point below the
    // cap.
    wealth().updateWealth(with({{"Junling", 36000}}));
    h.stepSeconds(400);
    wealth().update(0);
    EXPECT_EQ(held()["Junling"], 36000);
    EXPECT_EQ(sent(kqGameEvent::Event_Junling_Changed), 0);
    EXPECT_EQ(wealth().getNextJunlingNeedTime(), -1);
}

TEST_F(WealthHandlerTest, AfterALongPauseOnePointIsAddedAndTheNextWaitsAgain) {
    wealth().updateWealth(with({{"Junling", 3600}}));
    // Ten periods of 360 s pass, yet the two updates together add 360 once.
    h.stepSeconds(3600);
    wealth().update(0);
    wealth().update(0);
    EXPECT_EQ(held()["Junling"], 3960);
}

TEST_F(WealthHandlerTest, EnteringTheGameTimesTheFirstPointByTheServersClock) {
    data()["GameEnvInfo"]["ServTime"] = 1800000000;
    // Written straight into the data, past updateWealth, so the wait can only be set by
    // onAfterEnterGame.
    data()["BaseInfo"]["Wealth"]["Junling"] = 1000;
    g_Self->onAfterEnterGame();
    EXPECT_NEAR(wealth().getNextJunlingNeedTime(), 80, 0.01);
    // The server's clock is 100000000 s ahead of the fixture's; a due time reckoned on the old one
    // would be long past and would give a point here.
    g_Self->update(0);
    EXPECT_EQ(held()["Junling"], 1000);
}

TEST_F(WealthHandlerTest, TheLevyCountersGainOneASecondUpToTheirCaps) {
    // Starts the levy clock, from which the 0.5 s and then the 2.7 s are counted.
    wealth().init();
    h.stepSeconds(0.5);
    wealth().update(0);
    EXPECT_EQ(held()["GoldTm"], 10);
    h.stepSeconds(2.2);  // 2.7 s since the last step: still one
    wealth().update(0);
    EXPECT_EQ(held()["GoldTm"], 11);
    EXPECT_EQ(held()["FoodTm"], 21);
    // Gold goes from 11 to 12 and stops there, while food climbs from 21 to 24.
    for (int i = 0; i < 3; ++i) {
        h.stepSeconds(1);
        wealth().update(0);
    }
    EXPECT_EQ(held()["GoldTm"], 12);
    EXPECT_TRUE(wealth().isSilverFull());
    EXPECT_FALSE(wealth().isFoodFull());
}

TEST_F(WealthHandlerTest, TheLevyStepWaitsWithoutABaseInfo) {
    // Writing through operator[] on a missing key would create the entry, so the absence is
    // checked again after the tick.
    data().erase("BaseInfo");
    h.stepSeconds(2);
    wealth().update(0);
    EXPECT_FALSE(data().contains("BaseInfo"));
}

struct MoneyCase {
    int awardType;
    double amount;
};

class MoneyByTypeTest : public WealthHandlerTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyByTypeTest, EachCurrencyAnswersItsAmount) {
    EXPECT_EQ(kqWealthHandler::getWealthMoneyByType(GetParam().awardType).first, GetParam().amount);
}

// Stamina answers in points, 3600 / 360 = 10. Types that the wealth record does not hold answer 0.
INSTANTIATE_TEST_SUITE_P(Types, MoneyByTypeTest,
                         ::testing::Values(MoneyCase{EAwardType_Gold, 1000}, MoneyCase{EAwardType_Diamond, 100},
                                           MoneyCase{EAwardType_Food, 500}, MoneyCase{EAwardType_Junling, 10},
                                           MoneyCase{EAwardType_Soal, 7}, MoneyCase{EAwardType_Rank, 0},
                                           MoneyCase{EAwardType_RoleExp, 0}, MoneyCase{EAwardType_Item, 0}));

TEST_F(WealthHandlerTest, OtherTypesHaveNoName) {
    EXPECT_EQ(kqWealthHandler::getWealthMoneyByType(EAwardType_RoleExp).second, "");
    EXPECT_EQ(kqWealthHandler::getWealthMoneyByType(EAwardType_Gold).second, getStringTable(400043));
    data()["BaseInfo"]["Wealth"]["Junling"] = 3780;
    // 3780 / 360 is 10.5: the part of a point is kept, not rounded away.
    EXPECT_DOUBLE_EQ(kqWealthHandler::getWealthMoneyByType(EAwardType_Junling).first, 10.5);
}

}  // namespace
