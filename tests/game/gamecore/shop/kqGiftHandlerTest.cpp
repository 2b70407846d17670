// The gift handler's red-dot tests over small welfare and activity records.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// Each test writes small JSON records into the player's data and then asks the gift handler, which
// reads them from there, whether something can be taken. The constructor puts the player at level
// 10, and the level thresholds in the tables are measured against that unless a test changes it.
// Records outlive a table row, so a row either erases its key afterwards or overwrites the same
// key in the next pass. The checks for missing data stand before the first write of the record
// they concern, or after its erasure.
class GiftHandlerTest : public playertest::PlayerTest {
protected:
    GiftHandlerTest() { level(10); }
    kqGiftHandler& gifts() { return *g_Self->kGiftHandler; }
    void level(int l) { data()["BaseInfo"]["Level"] = l; }
    // Replaces everything under the key, so no field of an earlier record survives a second call
    // with the same key.
    void set(const char* key, const char* record) { data()[key] = Json::parse(record); }
    // Server time is counted from midnight of day 20400, so 12:00:01 is 20400 * 86400 + 43201
    // seconds. Tests set it before asking about hours.
    void clock(int h, int m, int s) { g_Self->kSeasonHandler->setServerTime(20400 * 86400.0 + h * 3600 + m * 60 + s); }
};

TEST_F(GiftHandlerTest, AMealCanBeTakenOnlyStrictlyInsideItsHours) {
    const Json meal = Json::parse(R"({"StartTime": 12, "EndTime": 14, "ObtainState": 0})");
    struct Case {
        int h, m, s;
        bool can;
    };
    // Both bounds are shut out and probed to the second: 12:00:00 is still too early, 12:00:01 is
    // inside, 13:59:59 is the last second that counts and 14:00:00 is too late.
    const Case cases[] = {{11, 59, 59, false}, {12, 0, 0, false}, {12, 0, 1, true},
                          {13, 59, 59, true},  {14, 0, 0, false}, {23, 0, 0, false}};
    for (const Case& c : cases) {
        clock(c.h, c.m, c.s);
        EXPECT_EQ(gifts().meishiCanGet(meal), c.can) << c.h << ":" << c.m << ":" << c.s;
    }
    // The loop leaves the clock at 23:00, where a meal is refused for its hours alone. At 13:00
    // the refusal on the next line can come only from ObtainState 1.
    clock(13, 0, 0);
    EXPECT_FALSE(gifts().meishiCanGet(Json::parse(R"({"StartTime": 12, "EndTime": 14, "ObtainState": 1})")));
    EXPECT_FALSE(gifts().hasMeiShiGift()) << "no meal data";
    set("MeiShiInfo", R"({"MeiShiList": [{"StartTime": 18, "EndTime": 20, "ObtainState": 0}, {"StartTime": 12,
                          "EndTime": 14, "ObtainState": 0}]})");
    // At 13:00 the first meal, 18 to 20, is shut and the second, 12 to 14, is open, so the search
    // has to go past the first entry.
    EXPECT_TRUE(gifts().hasMeiShiGift());
}

TEST_F(GiftHandlerTest, TheWelfareDotWaitsForLevelFiveAndAnyWelfareGift) {
    set("SignDaysInfo", R"({"SignDayCount": 3, "SignedToday": 0})");
    // Lowers the fixture's level 10. The same unsigned day is then asked about at 4 and at 5, so
    // only the level can change the answer.
    level(4);
    EXPECT_FALSE(gifts().hasGift()) << "an unsigned day below level 5";
    level(5);
    EXPECT_TRUE(gifts().hasGift());

    set("SignDaysInfo", R"({"SignDayCount": 3, "SignedToday": 1})");
    // SignedToday stays 1 through the loop below, which keeps sign-in from lighting the dot and
    // leaves each row's record as the only cause.
    EXPECT_FALSE(gifts().hasGift()) << "signed, nothing else held";
    struct Case {
        const char* name;
        const char* key;
        const char* record;
    };
    // One row for each further source of the dot. The level prize asks for level 5, exactly the
    // player's level here, so reaching the level is enough. For the cards, one record with
    // DailyAward 1 among three lights it.
    const Case cases[] = {
        {"weekly login", "LoginWeekInfo", R"({"AwardState": 0})"},
        {"accumulated login", "LoginAwardInfo", R"({"LoginAwardList": [{"AwardDays": 3, "IsObtain": 1, "ObtainState": 0}]})"},
        {"level prize", "LevelPrizeInfo", R"({"LevelPrizeList": [{"Level": 5, "ObtainState": 0}]})"},
        {"vip sign-in", "VipInfo", R"({"VipSignDaysInfo": {"SignedToday": 0}})"},
        {"a month card", "VipInfo", R"({"MonthCardInfo": {"DailyAward": 0}, "ForeverCardInfo": {"DailyAward": 1},
                                      "TwoCardAwardInfo": {"DailyAward": 0}})"},
    };
    for (const Case& c : cases) {
        set(c.key, c.record);
        EXPECT_TRUE(gifts().hasGift()) << c.name;
        // Two rows share the key VipInfo and all share one dot, so a record left behind would
        // light the following rows. Erasing it also shows that the dot goes out again with its
        // cause.
        data().erase(c.key);
        EXPECT_FALSE(gifts().hasGift()) << c.name << " gone";
    }
}

TEST_F(GiftHandlerTest, WelfareTestsOfTheirOwnRecords) {
    struct Case {
        const char* name;
        const char* key;
        const char* record;
        // A pointer to a const member function lets one table drive several of the handler's
        // tests, each row naming the one that reads its record.
        bool (kqGiftHandler::*test)() const;
        bool expected;
    };
    // The "first" tests are narrower than the general ones: the sign-in one holds at SignDayCount
    // 0 and not at 1, the login one at AwardDays 1 and not at 2. A login award also needs IsObtain
    // 1, and a level 11 prize is out of reach at level 10.
    const Case cases[] = {
        {"first sign-in", "SignDaysInfo", R"({"SignDayCount": 0, "SignedToday": 0})", &kqGiftHandler::hasSignFirstGift, true},
        {"later sign-in", "SignDaysInfo", R"({"SignDayCount": 1, "SignedToday": 0})", &kqGiftHandler::hasSignFirstGift, false},
        {"first login award", "LoginAwardInfo",
         R"({"LoginAwardList": [{"AwardDays": 1, "IsObtain": 1, "ObtainState": 0}]})", &kqGiftHandler::hasSignAccumFirstGift, true},
        {"a later login award", "LoginAwardInfo",
         R"({"LoginAwardList": [{"AwardDays": 2, "IsObtain": 1, "ObtainState": 0}]})", &kqGiftHandler::hasSignAccumFirstGift, false},
        {"login award not reached", "LoginAwardInfo",
         R"({"LoginAwardList": [{"AwardDays": 2, "IsObtain": 0, "ObtainState": 0}]})", &kqGiftHandler::hasSignAccumGift, false},
        {"a level prize above the level", "LevelPrizeInfo", R"({"LevelPrizeList": [{"Level": 11, "ObtainState": 0}]})",
         &kqGiftHandler::hasLevelPrizeGift, false},
        {"a card record missing", "VipInfo", R"({"MonthCardInfo": {"DailyAward": 1}, "ForeverCardInfo": {"DailyAward": 1}})",
         &kqGiftHandler::hasMonthGift, false},
    };
    for (const Case& c : cases) {
        set(c.key, c.record);
        // The parentheses are needed because a call binds tighter than the .* operator.
        EXPECT_EQ((gifts().*c.test)(), c.expected) << c.name;
        data().erase(c.key);
    }
    // The loop erased SignDaysInfo after its last use, so this asks with no record at all.
    EXPECT_FALSE(gifts().hasSignGift()) << "no sign-in data";
    set("SignDaysInfo", R"({"SignDaysAwardList": [{"Days": 1}, {"Days": 2, "AwardData": [[1, -1, 100]]}]})");
    // Stops the test on null, since the next line dereferences the result. Day 2 is found with its
    // own award data, while day 3, which is not in the list, gives null.
    ASSERT_NE(gifts().getSignAwardItem(2), nullptr);
    EXPECT_EQ((*gifts().getSignAwardItem(2))["AwardData"][0][2], 100);
    EXPECT_EQ(gifts().getSignAwardItem(3), nullptr);
}

TEST_F(GiftHandlerTest, TheSevenDayTestsReadTheOpenServerData) {
    EXPECT_FALSE(gifts().hasSevenGift()) << "not fetched in this login";
    set("VipInfo", R"({"VipBaseInfo": {"BuyTotalValue": 500}})");
    struct Case {
        const char* name;
        const char* part;
        bool expected;
    };
    // BuyTotalValue 500 meets a Diamond threshold of 500 but not one of 600. For recharge, states
    // 0 and 2 both count as open and 1 as taken. Level awards compare with level 10, while the
    // tower row carries no threshold and needs just one entry in state 0.
    const Case cases[] = {
        {"recharge reached, state 0", R"({"OSRechargeInfo": {"OSRechargeList": [{"Diamond": 500, "State": 0}]}})", true},
        {"recharge reached, state 2", R"({"OSRechargeInfo": {"OSRechargeList": [{"Diamond": 500, "State": 2}]}})", true},
        {"recharge taken", R"({"OSRechargeInfo": {"OSRechargeList": [{"Diamond": 500, "State": 1}]}})", false},
        {"recharge not reached", R"({"OSRechargeInfo": {"OSRechargeList": [{"Diamond": 600, "State": 0}]}})", false},
        {"level reached", R"({"OSLevelAwardInfo": {"OSLevelAwardList": [{"Level": 10, "State": 0}]}})", true},
        {"level above", R"({"OSLevelAwardInfo": {"OSLevelAwardList": [{"Level": 11, "State": 0}]}})", false},
        {"tower", R"({"OSPataAwardInfo": {"OSPataAwardList": [{"State": 1}, {"State": 0}]}})", true},
        {"campaign stars taken", R"({"OSStarAwardInfo": {"OSStarAwardList": [{"State": 1}]}})", false},
        {"nothing", R"({})", false},
    };
    // Nothing is erased here because each pass overwrites the whole record. The last row therefore
    // leaves the key present but with no part in it.
    for (const Case& c : cases) {
        set("OpenServActiveDataAckData", c.part);
        EXPECT_EQ(gifts().hasSevenGift(), c.expected) << c.name;
    }
}

TEST_F(GiftHandlerTest, TheActivityTestsReadTheCommonActivityData) {
    EXPECT_FALSE(gifts().hasCommGift()) << "the activity button was never pressed";
    // Makes template 3001 known to the tables. Template 3002 is never added, which the
    // unknown-item row relies on.
    item(3001, 4, 1, 1);
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::parse(R"([{"ItemId": 1, "TemplateId": 3001, "Count": 12}])");
    struct Case {
        const char* name;
        const char* part;
        bool expected;
    };
    // Thresholds are inclusive: 30 bought meets 30 and 29 does not. A fund award counts even with
    // BuyState 0. With 12 of the item held, an exchange for 10 is payable and one for 20 is not,
    // and the order of the list does not matter. The unknown item asks for 0, which an empty bag
    // would satisfy, so its refusal comes from the template and not from the count.
    const Case cases[] = {
        {"fund reached, never bought", R"({"OSFundInfo": {"BuyState": 0, "OSFundAwardList": [{"Level": 10, "State": 0}]}})", true},
        {"fund above the level", R"({"OSFundInfo": {"BuyState": 1, "OSFundAwardList": [{"Level": 20, "State": 0}]}})", false},
        {"all-player award reached", R"({"AllPlayerAwardInfo": {"BuyCount": 30, "AllPlayerAwardList": [{"Count": 30, "State": 0}]}})", true},
        {"all-player award not reached", R"({"AllPlayerAwardInfo": {"BuyCount": 29, "AllPlayerAwardList": [{"Count": 30, "State": 0}]}})", false},
        {"free hero draw ready", R"({"LimitTimeHeroInfo": {"FreeLeftTm": 0}})", true},
        {"free hero draw later", R"({"LimitTimeHeroInfo": {"FreeLeftTm": 60}})", false},
        {"consumption", R"({"ConsumeDiamondInfo": {"ConsumeList": [{"State": 0}]}})", true},
        {"serial days taken", R"({"SerialDaysAwardInfo": {"SerialDaysList": [{"State": 1}]}})", false},
        {"single buy", R"({"SingleBuyAwardInfo": {"SingleBuyList": [{"Count": 0}, {"Count": 1}]}})", true},
        {"exchange 10 or 20 with 12 held",
         R"({"ExchangeItemInfo": {"ExchangeItem": {"AwardType": 6, "AwardId": 3001}, "ExchangeList": [{"Num": 20}, {"Num": 10}]}})", true},
        {"exchange 20 with 12 held",
         R"({"ExchangeItemInfo": {"ExchangeItem": {"AwardType": 6, "AwardId": 3001}, "ExchangeList": [{"Num": 20}]}})", false},
        {"exchange of no item award",
         R"({"ExchangeItemInfo": {"ExchangeItem": {"AwardType": 1, "AwardId": 3001}, "ExchangeList": [{"Num": 1}]}})", false},
        {"exchange of an unknown item",
         R"({"ExchangeItemInfo": {"ExchangeItem": {"AwardType": 6, "AwardId": 3002}, "ExchangeList": [{"Num": 0}]}})", false},
        {"no part", R"({})", false},
    };
    for (const Case& c : cases) {
        set("CommonActivityInfoAckData", c.part);
        EXPECT_EQ(gifts().hasCommGift(), c.expected) << c.name;
    }
}

TEST_F(GiftHandlerTest, SettersStoreTheirPartsOfTheGameData) {
    // No sign-in record exists yet, so the setter has to create it. Besides the count it marks
    // today as signed, which is why hasSignGift is false right after.
    gifts().updateSignDayCount(Json(4));
    EXPECT_EQ(data()["SignDaysInfo"], Json::parse(R"({"SignDayCount": 4, "SignedToday": 1})"));
    EXPECT_FALSE(gifts().hasSignGift());
    // A value that is not a number must leave the stored 4 in place.
    gifts().updateSignDayCount(Json("four"));
    EXPECT_EQ(data()["SignDaysInfo"]["SignDayCount"], 4) << "no count, nothing changed";
    gifts().updateActivationCodeInfo(Json::parse(R"({"Code": 1})"));
    EXPECT_EQ(data()["ActivationCodeAckData"]["Code"], 1);
    // The setter has to store under the key that hasLevelPrizeGift reads; the level 1 prize is
    // then within reach at level 10.
    gifts().updateLevelPrizeInfo(Json::parse(R"({"LevelPrizeList": [{"Level": 1, "ObtainState": 0}]})"));
    EXPECT_TRUE(gifts().hasLevelPrizeGift());
}

}  // namespace
