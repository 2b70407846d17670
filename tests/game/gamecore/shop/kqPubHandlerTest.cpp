// The tavern handler: the free-draw count-down, the price tests and the tavern red dot.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;
using EBarGameType::Advance;
using EBarGameType::Common;

// The tests write prices into the shared config and money and free draws into the player's data,
// then ask the tavern handler what can be drawn. Free draws are a count and a wait for each of two
// kinds, and the handler's clock runs the waits down in the player's data itself. The notify
// handler reads the same BarInfo for its red dot, so a count-down step has to come before the
// notify update that should show its effect.
class PubHandlerTest : public playertest::PlayerTest {
protected:
    kqPubHandler& pub() { return *g_Self->kPubHandler; }
    // Cost type 0 is paid in gold and 1 in diamonds. The prices are for a single draw; no price
    // for ten is configured.
    void prices(int commonType, double commonPrice, int advanceType, double advancePrice) {
        Json cfg;
        cfg["bar"]["commonCostForOne"] = {{"type", commonType}, {"value", commonPrice}};
        cfg["bar"]["advanceCostForOne"] = {{"type", advanceType}, {"value", advancePrice}};
        // Replaces the whole common config, which afterwards holds nothing but the bar prices.
        config->put(kqCommonCfg{std::make_shared<const Json>(cfg)});
    }
    void wealth(double gold, double diamonds) {
        data()["BaseInfo"]["Wealth"] = {{"MoneyGold", gold}, {"MoneyDiamond", diamonds}};
    }
    void draws(double commonCount, double commonCountdown, double advanceCount, double advanceCountdown) {
        data()["BarInfo"]["Common"] = {{"FreeCount", commonCount}, {"FreeCountdown", commonCountdown}};
        data()["BarInfo"]["Advance"] = {{"FreeCount", advanceCount}, {"FreeCountdown", advanceCountdown}};
    }
    // One count-down step of `seconds` of local time.
    void step(double seconds) {
        // Sets the clock's start back and then updates with a frame time of 0, so the waits can
        // fall only by the local time passed since the start.
        pub().startClock(os_timenow() - seconds);
        pub().update(0);
    }
};

TEST_F(PubHandlerTest, TheCountDownLowersBothWaitsByTheLocalTimeNeverBelowZero) {
    draws(0, 1.2, 1, 3);
    std::vector<std::pair<double, double>> seen;
    for (int n = 0; n < 4; ++n) {
        step(0.5);
        seen.push_back({data()["BarInfo"]["Common"]["FreeCountdown"].get<double>(),
                        data()["BarInfo"]["Advance"]["FreeCountdown"].get<double>()});
    }
    // The common wait goes from 1.2 to 0.7 to 0.2, and the third step would give -0.3 but stops at
    // 0. The advanced wait loses 0.5 each time, from 3 down to 1.
    const std::vector<std::pair<double, double>> expected = {{0.7, 2.5}, {0.2, 2}, {0, 1.5}, {0, 1}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t n = 0; n < seen.size(); ++n) {
        // Values such as 1.2 have no exact binary form, so repeated subtraction is compared with a
        // tolerance.
        EXPECT_NEAR(seen[n].first, expected[n].first, 1e-9) << n;
        EXPECT_NEAR(seen[n].second, expected[n].second, 1e-9) << n;
    }
}

TEST_F(PubHandlerTest, ACommonDrawWithNoFreeCountLeftDoesNotCountDownAndNoBarInfoIsLeftAlone) {
    // A common count of -1 stops its count-down, whereas a count of 0 does not. The advanced draw
    // has count 0 here and still falls from 10 to 8.
    draws(-1, 10, 0, 10);
    step(2);
    EXPECT_EQ(data()["BarInfo"]["Common"]["FreeCountdown"], 10);
    EXPECT_EQ(data()["BarInfo"]["Advance"]["FreeCountdown"], 8);
    data().erase("BarInfo");
    step(2);
    // The update must look BarInfo up without creating it; a plain index on mutable JSON data
    // would insert an empty record.
    EXPECT_FALSE(data().contains("BarInfo"));
    EXPECT_EQ(pub().getAdvanceBuyTimes(), 0);
}

TEST_F(PubHandlerTest, TheSingleAndTenDrawTestsFollowTheFreeDrawsAndTheCostType) {
    struct Case {
        const char* name;
        int kind;
        int costType;
        double price, gold, diamonds;
        double freeCount, freeCountdown;
        bool once, ten;
    };
    // Ten draws cost 8.5 single prices: at 100 each, 850 is enough and 849 is short. A single draw
    // is free only with a count above 0 and a wait of 0, and a free draw never helps the ten. The
    // money checked follows the cost type, not the kind, so 5000 of the other currency changes
    // nothing. A cost type other than 0 and 1, and the hero kind, are let through even with no
    // money.
    const Case cases[] = {
        {"ten common draws need 850 gold", Common, 0, 100, 850, 0, 0, 0, true, true},
        {"849 gold is short", Common, 0, 100, 849, 5000, 0, 0, true, false},
        {"99 gold pays no single draw", Common, 0, 100, 99, 5000, 0, 0, false, false},
        {"a free draw needs no money; ten are never free", Common, 0, 100, 0, 0, 2, 0, true, false},
        {"a waiting free draw is not free", Common, 0, 100, 0, 0, 2, 30, false, false},
        {"no free draws left", Common, 0, 100, 0, 0, 0, 0, false, false},
        {"advanced draws in diamonds", Advance, 1, 100, 0, 850, 0, 0, true, true},
        {"849 diamonds are short", Advance, 1, 100, 5000, 849, 0, 0, true, false},
        // A common draw priced in diamonds takes its ten-draw in diamonds too.
        {"common in diamonds", Common, 1, 100, 5000, 849, 0, 0, true, false},
        {"common in diamonds, enough", Common, 1, 100, 0, 850, 0, 0, true, true},
        {"advanced in gold", Advance, 0, 100, 850, 0, 0, 0, true, true},
        {"another cost type", Common, 2, 100, 0, 0, 0, 0, true, true},
        {"the hero draw is the window's", EBarGameType::Hero, 0, 100, 0, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds get the same price, so a row's outcome does not depend on which price record
        // is read.
        prices(c.costType, c.price, c.costType, c.price);
        wealth(c.gold, c.diamonds);
        // The free draw goes to the kind under test and the other kind gets none, so an answer
        // taken from the wrong record would show up.
        if (c.kind == Common)
            draws(c.freeCount, c.freeCountdown, 0, 0);
        else
            draws(0, 0, c.freeCount, c.freeCountdown);
        EXPECT_EQ(pub().checkOnceMoneyEnough(c.kind), c.once);
        EXPECT_EQ(pub().checkTenMoneyEnough(c.kind), c.ten);
    }
}

TEST_F(PubHandlerTest, WithoutAPriceRecordNoPaidDrawIsOffered) {
    // An empty object has no bar prices at all. With plenty of money and no free draws, the
    // refusals below can come only from the missing price.
    config->put(kqCommonCfg{std::make_shared<const Json>(Json::object())});
    wealth(1e9, 1e9);
    draws(0, 0, 0, 0);
    EXPECT_FALSE(pub().checkOnceMoneyEnough(Common));
    EXPECT_FALSE(pub().checkTenMoneyEnough(Advance));
    EXPECT_GE(countLogs("no tavern price"), 2);
}

TEST_F(PubHandlerTest, TheTavernRedDotFollowsTheFreeDrawsEveryFrame) {
    struct Case {
        double commonCount, commonCountdown, advanceCount, advanceCountdown;
        bool lit;
    };
    // A dot needs a count and a finished wait in the same kind. Waits of 30 and 10 keep it dark
    // despite both counts, and 0.4 is not rounded down to ready.
    const Case cases[] = {
        {5, 0, 0, 0, true},   {0, 0, 1, 0, true},      {0, 0, 0, 0, false},
        {5, 30, 1, 10, false}, {5, 0.4, 0, 0, false},
    };
    kqNotifyHandler& notices = *g_Self->kNotifyHandler;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.commonCount << "/" << c.commonCountdown << " " << c.advanceCount << "/"
                                          << c.advanceCountdown);
        draws(c.commonCount, c.commonCountdown, c.advanceCount, c.advanceCountdown);
        // One notify handler serves all rows, so the third row also shows that a dot lit by the
        // second is put out again.
        notices.update(0);
        EXPECT_EQ(notices.getEvent(ENoticeEvent::BarFreeGame), c.lit);
    }
    // The count-down runs the common wait out: the next frame lights the dot.
    draws(5, 0.4, 0, 0);
    // Half a second takes the wait of 0.4 to 0, and the count of 5 is then free to use.
    step(0.5);
    notices.update(0);
    EXPECT_TRUE(notices.getEvent(ENoticeEvent::BarFreeGame));
    // The dot is lit at this point, so losing the record has to clear it and not just leave it as
    // it was.
    data().erase("BarInfo");
    notices.update(0);
    EXPECT_FALSE(notices.getEvent(ENoticeEvent::BarFreeGame));
}

TEST_F(PubHandlerTest, TheLastDrawIsHeldAsItsAwardsUntilTheNextDraw) {
    // The stated length is 2 although the list has three entries. The draw's number is taken from
    // AwardItemListLen and not from counting the list.
    pub().holdDraw(Json::parse(R"({"AwardItemListLen": 2, "AwardItemList": [
        {"AwardType": 3, "AwardId": 1005, "AwardCount": 4},
        {"AwardType": 1, "AwardCount": 100},
        {"AwardType": 4, "AwardId": 2001001, "AwardCount": 2}]})"));
    const kqPubHandler::Draw& draw = pub().lastDraw();
    EXPECT_EQ(draw.drawn, 2);
    // The entry without its id is left out; a hero's count is its star.
    EXPECT_EQ(draw.awards, (kqAwardGetList{{3, 1005, {4}}, {4, 2001001, {2}}}));
    // An answer that is no record leaves the draw; a new player object holds none.
    pub().holdDraw(nullptr);
    EXPECT_EQ(pub().lastDraw().drawn, 2);
    // The list is an object instead of an array. The length is still taken over, and the awards of
    // the former draw are dropped, not kept beside the new number.
    pub().holdDraw(Json::parse(R"({"AwardItemListLen": 1, "AwardItemList": {}})"));
    EXPECT_EQ(pub().lastDraw().drawn, 1);
    EXPECT_TRUE(pub().lastDraw().awards.empty());
    pub().init();
    EXPECT_EQ(pub().lastDraw().drawn, 0);
}

}  // namespace
