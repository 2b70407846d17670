// The building window of the palace and the farm over the shipped tables: what it shows idle
// and while an upgrade runs, the three buttons and what each refuses, and its refresh on the
// answers.
#include <gtest/gtest.h>
#include "game/gamecore/city/kqCityTables.hpp"

#include <cmath>
#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqBuildingWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Puts a player with a palace and a farm, both at level 10 and idle, on the main scene. Tests
// change the game data directly and then open the window or deliver an answer, since changing the
// data alone does not redraw it.
class BuildingWndTest : public roletest::RoleTest {
protected:
    // MaxGold and MaxFood are the seconds after which a store is full, GoldTm and FoodTm the
    // seconds gathered so far. The palace starts at 300 of 600, half full, and the farm empty.
    BuildingWndTest() {
        Json& base = (*g_GameData)["BaseInfo"];
        base["BaseResInfo"] = Json{{"MaxGold", 600}, {"MaxFood", 600}};
        base["Wealth"]["GoldTm"] = 300;
        base["Wealth"]["FoodTm"] = 0;
        setBuildings(10, 0, 10, 0);
        g_Self->onAfterEnterGame();
        scene->showMain();
        // Afterwards sentIds() is empty, which the tests rely on when they compare the whole list
        // with the one message they expect.
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Replaces the whole building list. The left times are seconds, and 0 means that no upgrade is
    // running.
    void setBuildings(int palace, double palaceLeft, int farm, double farmLeft) {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({
            {{"BuildingId", EBuildingType_MainCity}, {"BuildingLevel", palace}, {"LeftTime", palaceLeft}},
            {{"BuildingId", EBuildingType_Farm}, {"BuildingLevel", farm}, {"LeftTime", farmLeft}}})}};
    }
    // The same window serves both buildings, and showing it again reads the data anew, also when
    // it is already open.
    kqBuildingWnd& open(int type) {
        kqWnd::showBuilding(*scene, type);
        wnd = scene->getWnd<kqBuildingWnd>(kqWnd::Building);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    // Updates the windows but not the building handler, so a count-down does not run on here.
    // Tests call it before they ask which buttons are on screen.
    void frame() {
        h.stepFrames(1);
        scene->updateWnds(1.0 / 30);
    }
    // A missing label gives a text that matches no expected one, so the check fails with a
    // readable message instead of a null access.
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "<none>"; }
    static std::string imageOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "<none>";
    }
    Json& wealth() { return (*g_GameData)["BaseInfo"]["Wealth"]; }

    kqBuildingWnd* wnd = nullptr;
};

TEST_F(BuildingWndTest, ThePalaceIdleShowsLevelYieldStoreAndTheGoldPrice) {
    kqBuildingWnd& w = open(EBuildingType_MainCity);
    ASSERT_TRUE(w.isShow());
    EXPECT_NE(w.modelLayer(), nullptr);
    EXPECT_TRUE(w.layerBackGround() && !w.layerBackGroundShowHead() && !w.layerBackGroundShowRes());
    EXPECT_EQ(imageOf(w.spriteTitleName()), "image/main/building/title01.png");
    EXPECT_EQ(imageOf(w.spriteOutputIcon()), "image/common/money_gold.png");
    EXPECT_EQ(imageOf(w.spriteCapacityIcon()), "image/common/money_bag_gold.png");
    ASSERT_TRUE(w.lbLevel());
    EXPECT_EQ(w.lbLevel()->getString(), "10");
    EXPECT_FLOAT_EQ(w.lbLevel()->getScale(), 0.5f);

    // Gives the yield per hour and the size of the store for a level. Level 11 is fetched as well,
    // because the window shows the gain of the next level and not its full value.
    const auto [yield, size] = config->edit<kqBuildingIncomeTable>().getIncome(EBuildingType_MainCity, 10);
    const auto [nextYield, nextSize] = config->edit<kqBuildingIncomeTable>().getIncome(EBuildingType_MainCity, 11);
    EXPECT_EQ(yield, 29 * 60);
    // The table's 29 a minute make 1740 an hour. The second number is the science bonus, 0 with
    // nothing learnt.
    EXPECT_EQ(textOf(w.nl_lbOutputPerHour()), getStringTable(999999) + getStringTable(400598) + "1740 +0" +
                                                 getStringTable(400599));
    EXPECT_EQ(textOf(w.nl_lbOutputAdd()), getStringTable(400600) + "+" + std::to_string(static_cast<int>(nextYield - yield)) + ")");
    EXPECT_EQ(textOf(w.nl_lbCapacityAdd()), getStringTable(400600) + "+" + std::to_string(static_cast<int>(nextSize - size)) + ")");
    // 300 of 600 seconds gathered: half the store, rounded.
    EXPECT_EQ(textOf(w.nn_lbCapacity()), getStringTable(400601) + std::to_string(std::llround(size / 2)) + " /" +
                                           std::to_string(static_cast<int>(size)));

    frame();
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.spriteDesc()));
    EXPECT_FALSE(roletest::RoleTest::onScreen(w.spriteCutDown()));
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.miLevelUp()));
    EXPECT_FALSE(roletest::RoleTest::onScreen(w.miSpeed()));
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.miLevySilver()));
    EXPECT_EQ(imageOf(w.spriteMoney()), "image/common/money_gold.png");
    EXPECT_EQ(textOf(w.lbMoney()), "1570");
    // 1,000 gold held, 1,570 asked: red.
    EXPECT_EQ(w.lbMoney()->getColor(), (engine::Color3B{255, 0, 0}));
    wealth()["MoneyGold"] = 1570;
    // The colour is worked out when the window is shown, so it has to be shown again after the
    // gold has changed. Holding exactly the price, 1570, is enough.
    kqWnd::showBuilding(*scene, EBuildingType_MainCity);
    EXPECT_EQ(w.lbMoney()->getColor(), (engine::Color3B{255, 245, 160}));
}

// Runs four layouts, each building idle and with 600 s of an upgrade left, because the price
// changes its icon and amount between the two states.
TEST_F(BuildingWndTest, TheYieldAndStoreLinesAndThePriceDoNotOverlap) {
    for (int type : {EBuildingType_MainCity, EBuildingType_Farm}) {
        for (double left : {0.0, 600.0}) {
            setBuildings(10, type == EBuildingType_MainCity ? left : 0, 10, type == EBuildingType_Farm ? left : 0);
            kqBuildingWnd& w = open(type);
            const std::pair<const char*, engine::Node*> parts[] = {
                {"yield", w.nl_lbOutputPerHour()}, {"yield next", w.nl_lbOutputAdd()}, {"store", w.nn_lbCapacity()},
                {"store next", w.nl_lbCapacityAdd()}, {"price icon", w.spriteMoney()}, {"price", w.lbMoney()}};
            // Starting j after i takes each pair once: 15 pairs out of 6 parts.
            for (size_t i = 0; i < std::size(parts); ++i)
                for (size_t j = i + 1; j < std::size(parts); ++j) {
                    ASSERT_TRUE(parts[i].second && parts[j].second);
                    // World boxes are compared, so parts under different parent nodes are measured
                    // in the same coordinates.
                    EXPECT_FALSE(parts[i].second->getWorldBoundingBox().intersects(parts[j].second->getWorldBoundingBox()))
                        << parts[i].first << " and " << parts[j].first << ", type " << type << ", left " << left;
                }
        }
    }
}

// The bonus of science 3002 stands as a number of its own behind the yield and is not added into
// it.
TEST_F(BuildingWndTest, TheFarmShowsItsOwnImagesAndTheScienceBonus) {
    (*g_GameData)["ScienceInfo"] = Json{{"ScienceInfoList", Json::array({{{"ScienceId", 3002}, {"Level", 4}}})}};
    kqBuildingWnd& w = open(EBuildingType_Farm);
    EXPECT_EQ(imageOf(w.spriteTitleName()), "image/main/building/title02.png");
    EXPECT_EQ(imageOf(w.spriteOutputIcon()), "image/common/money_food.png");
    EXPECT_EQ(imageOf(w.spriteCapacityIcon()), "image/common/money_bag_food.png");
    // 4 levels of 0.5 food a minute: 120 an hour.
    EXPECT_EQ(kqBuildingWnd::getOutputPerHour(3002), 120);
    EXPECT_NE(textOf(w.nl_lbOutputPerHour()).find(" +120"), std::string::npos) << textOf(w.nl_lbOutputPerHour());
    EXPECT_EQ(kqBuildingWnd::getOutputPerHour(3003), 0) << "not learnt";
}

TEST_F(BuildingWndTest, TheStoreWithNothingGatheredOrACapOfZero) {
    struct Case { double gathered, cap; std::string stored; };
    const auto [yield, size] = config->edit<kqBuildingIncomeTable>().getIncome(EBuildingType_Farm, 10);
    (void)yield;
    // The store shown is gathered / cap * size. With the cap read as 1, 2 seconds give 2 / 1 *
    // size, so there is no division by zero, and the amount is not limited to the size of the
    // store.
    const Case cases[] = {
        {0, 600, "0"},
        // A cap of 0 is read as 1: the whole store and more.
        {2, 0, std::to_string(static_cast<long long>(size * 2))},
    };
    for (const Case& c : cases) {
        wealth()["FoodTm"] = c.gathered;
        (*g_GameData)["BaseInfo"]["BaseResInfo"]["MaxFood"] = c.cap;
        kqBuildingWnd& w = open(EBuildingType_Farm);
        EXPECT_EQ(textOf(w.nn_lbCapacity()), getStringTable(400601) + c.stored + " /" +
                                               std::to_string(static_cast<long long>(size)));
    }
    // MaxFood is still 0 from the last case, so the 1 is the replaced cap.
    EXPECT_EQ(std::get<2>(kqBuildingWnd::getLevyValue(EBuildingType_Farm)), 1);
    // A building without a levy gives an empty text and 1 for both numbers, so dividing by the cap
    // still works.
    EXPECT_EQ(kqBuildingWnd::getLevyValue(EBuildingType_Pub), std::make_tuple(std::string(), 1.0, 1.0));
}

TEST_F(BuildingWndTest, TheLevyNeedsMoreThanTenSeconds) {
    struct Case { int type; double gathered; bool sent; int moneyType; };
    // The limit is strict: 10 s are refused and 11 s are sent. The money type follows the
    // building, and its 0 in the refused cases is not looked at.
    const Case cases[] = {
        {EBuildingType_Farm, 0, false, 0},
        {EBuildingType_Farm, 10, false, 0},
        {EBuildingType_Farm, 11, true, EAwardType_Food},
        {EBuildingType_MainCity, 300, true, EAwardType_Gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.gathered));
        // The sent list and the last bubble are cleared for each case, so an earlier request or
        // refusal cannot pass for the present one.
        transport->sent.clear();
        g_Bubble->clearLastBubbleText();
        wealth()[c.type == EBuildingType_Farm ? "FoodTm" : "GoldTm"] = c.gathered;
        kqBuildingWnd& w = open(c.type);
        w.onMenuLevySilver();
        if (c.sent) {
            ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::WealthIncome_Req});
            EXPECT_EQ(lastSentMsg()["MoneyType"], c.moneyType);
            // Answers the request with the wealth unchanged before the next case begins.
            net().HandlerMsg(nettest::answerText(MSG_ID::WealthIncome_Ack, nettest::retMsg(0, {{"Wealth", wealth()}})));
        } else {
            EXPECT_TRUE(sentIds().empty());
            EXPECT_EQ(lastBubble(), getStringTable(500203));
        }
    }
}

// The two limits are treated differently: the lord's level is checked before sending, while gold
// is shown in red and left for the server to refuse.
TEST_F(BuildingWndTest, TheUpgradeAtTheLordsLevelIsRefusedAndShortGoldStillSends) {
    setBuildings(12, 0, 10, 0);  // the palace at the lord's level 12
    kqBuildingWnd& w = open(EBuildingType_MainCity);
    w.onLevelUp();
    EXPECT_EQ(lastBubble(), getStringTable(500021));
    EXPECT_TRUE(sentIds().empty());
    EXPECT_TRUE(w.isShow());

    // The farm at 10 asks 1,050 gold; 1,000 held: red, and the press still sends.
    wealth()["MoneyGold"] = 1000;
    open(EBuildingType_Farm);
    EXPECT_EQ(w.lbMoney()->getColor(), (engine::Color3B{255, 0, 0}));
    w.onLevelUp();
    // The list holds just the farm's request, so the refused press on the palace sent nothing.
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::UpgradeBuilding_Req});
    EXPECT_EQ(lastSentMsg()["BuildingId"], EBuildingType_Farm);
    EXPECT_FALSE(w.isShow()) << "the window hides after sending";
}

TEST_F(BuildingWndTest, TheFinishNowPriceIsAtLeastTen) {
    struct Case { double left; int price; };
    // The seconds are rounded up to minutes and cost at least 10: 61 s are 2 minutes and cost 10,
    // 660 s are 11 and cost 11, 60001 s are 1001. The price does not stay at one a minute for long
    // times: 360000 s are 6000 minutes and cost 3200.
    const Case cases[] = {{360000, 3200}, {61, 10}, {1, 10}, {600, 10}, {660, 11}, {60001, 1001}};
    for (const Case& c : cases) EXPECT_EQ(kqBuildingWnd::finishPrice(c.left), c.price) << c.left;
}

TEST_F(BuildingWndTest, FinishingNowWithTooFewDiamondsOpensTheDiamondPromptAfterYes) {
    // 61 s are 2 minutes, so the lowest price of 10 applies, and the 9 diamonds held are one
    // short.
    setBuildings(10, 61, 10, 0);
    wealth()["MoneyDiamond"] = 9;
    kqBuildingWnd& w = open(EBuildingType_MainCity);
    frame();
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.miSpeed()));
    EXPECT_FALSE(roletest::RoleTest::onScreen(w.miLevelUp()));
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.spriteCutDown()));
    EXPECT_EQ(textOf(w.lbMoney()), "10");
    EXPECT_EQ(imageOf(w.spriteMoney()), "image/common/diamond.png");
    // The question comes first even without enough diamonds; they are counted after the yes, which
    // then leads to the prompt instead of a request.
    w.onMenuSpeed();
    ASSERT_TRUE(boxShown());
    answerYes();
    EXPECT_TRUE(sentIds().empty());
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();

    // With ten the request goes out.
    wealth()["MoneyDiamond"] = 10;
    // The window has stayed open and reads the diamonds at this press. Exactly the price is
    // enough.
    w.onMenuSpeed();
    answerYes();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::UpgradeBuildingComplete_Req});
    EXPECT_EQ(lastSentMsg()["BuildingId"], EBuildingType_MainCity);
}

// Between the end of the count-down and the server's answer the window is in a mixed state: the
// buttons already belong to an idle building, but the price is still the one in diamonds.
TEST_F(BuildingWndTest, ACountDownEndingWhileOpenSwitchesAtOnceAndTheAnswerBringsTheGoldPrice) {
    setBuildings(10, 0.05, 10, 0);
    kqBuildingWnd& w = open(EBuildingType_MainCity);
    frame();
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.miSpeed()));
    // 0.05 s are shown as zero although the upgrade still runs, so the finish button, not the
    // text, tells the state.
    EXPECT_EQ(textOf(w.nn_lbCountdown()), "00:00:00");
    // The handler runs the count-down out.
    g_Self->kBuildingHandler->update(0.1);
    frame();
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.miLevelUp()));
    EXPECT_TRUE(roletest::RoleTest::onScreen(w.spriteDesc()));
    EXPECT_EQ(imageOf(w.spriteMoney()), "image/common/diamond.png") << "the price waits for the answer";
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::BuildingInfoSyn_Req});

    setBuildings(11, 0, 10, 0);
    Json info = (*g_GameData)["BuildingInfo"];
    // The level 11 record was built with the helper and copied out. The old data is put back, so
    // the 11 shown below can come only from the answer.
    setBuildings(10, 0, 10, 0);
    net().HandlerMsg(nettest::answerText(MSG_ID::BuildingInfoSyn_Ack, nettest::retMsg(0, {{"BuildingInfo", info}})));
    EXPECT_EQ(w.lbLevel()->getString(), "11");
    EXPECT_EQ(imageOf(w.spriteMoney()), "image/common/money_gold.png");
    EXPECT_EQ(textOf(w.lbMoney()), "2365");
}

// The answer arrives while the window is hidden, so the label keeps its old 10; the next opening
// reads the data and catches up to 11.
TEST_F(BuildingWndTest, WhileHiddenTheWindowKeepsItsContentAndIgnoresEvents) {
    kqBuildingWnd& w = open(EBuildingType_MainCity);
    w.hide();
    setBuildings(11, 0, 10, 0);
    Json info = (*g_GameData)["BuildingInfo"];
    net().HandlerMsg(nettest::answerText(MSG_ID::BuildingInfoSyn_Ack, nettest::retMsg(0, {{"BuildingInfo", info}})));
    EXPECT_EQ(w.lbLevel()->getString(), "10");
    open(EBuildingType_MainCity);
    EXPECT_EQ(w.lbLevel()->getString(), "11");
}

// The error answer alone must neither hide the window nor redraw it. No upgrade is pressed first,
// since a sent one would already have hidden the window.
TEST_F(BuildingWndTest, ARefusedUpgradeLeavesTheWindowAsItWas) {
    kqBuildingWnd& w = open(EBuildingType_Farm);
    const std::string price = textOf(w.lbMoney());
    net().HandlerMsg(nettest::answerText(MSG_ID::ErrorCode_Ack, Json{{"RetCode", 3}}));
    EXPECT_TRUE(w.isShow());
    EXPECT_EQ(textOf(w.lbMoney()), price);
    EXPECT_EQ(w.lbLevel()->getString(), "10");
}

}  // namespace
