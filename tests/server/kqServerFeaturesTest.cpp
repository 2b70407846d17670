// The stand-in's growth answers from its shipped fixture: every request the client's hero,
// city, forge, bag and shop families send is answered from what the fixture holds, and what
// it does not hold or cannot pay is refused with the error the client shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqServerStage.hpp"

namespace {

using kqserver::Json;

struct FeatureStep {
    const char* name;
    int msgId;
    const char* body;  // JSON, or "" for none
    int refusal;       // 0: answered
};

class ServerFeaturesTest : public ::testing::Test {
protected:
    ServerFeaturesTest() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {}
    Json run(const FeatureStep& s) {
        return state.answerHttp(s.msgId, *s.body ? Json::parse(s.body) : Json(), {});
    }
    Json& game() { return const_cast<Json&>(state.fixture())["EnterGame"]; }
    kqserver::PlayerState state;
};

TEST_F(ServerFeaturesTest, TheShippedFixtureAnswersEveryFamily) {
    // In turn on one player: each step starts from what the earlier ones left.
    const FeatureStep steps[] = {
        {"hero fetch", MSG_ID::GetHeroData_Req, R"({"RoleId": 100001, "TemplateId": 1001})", 0},
        {"refine", MSG_ID::RefreshHeroAttr_Req, R"({"TemplateId": 1001, "RefreshHeroAttrType": 1})", 0},
        {"take it", MSG_ID::ReplaceHeroAttr_Req, R"({"TemplateId": 1001})", 0},
        {"keep with nothing refined", MSG_ID::KeepHeroOldAttr_Req, R"({"TemplateId": 1001})", EErrorCode_InvalidRequest},
        {"skill", MSG_ID::UpgradeSkill_Req, R"({"Index": 1, "SkillId": 100102, "TemplateId": 1001})", 0},
        {"compose a hero", MSG_ID::UpgradeHeroStar_Req, R"({"TemplateId": 1003})", 0},
        {"star-up without fragments", MSG_ID::UpgradeHeroStar_Req, R"({"TemplateId": 1001})", EErrorCode_MaterialNotEnough},
        {"soul", MSG_ID::HeroExchangeSoal_Req, R"({"HeroTids": [1003], "FragTids": []})", 0},
        {"train", MSG_ID::HeroTrain_Req, R"({"Index": 1, "TemplateId": 1002, "TrainMode": 2})", 0},
        {"train the same hero twice", MSG_ID::HeroTrain_Req, R"({"Index": 2, "TemplateId": 1002, "TrainMode": 2})",
         EErrorCode_InvalidRequest},
        {"collect before the time", MSG_ID::HeroCompleteTrain_Req, R"({"Index": 1})", EErrorCode_InvalidRequest},
        {"open a room above the lord's level", MSG_ID::OpenTrainRoom_Req, R"({"Index": 3})", EErrorCode_LevelLimit},
        {"reset", MSG_ID::HeroReset_Req, R"({"TemplateId": 1002, "ResetType": 0})", 0},
        {"reset while cooling down", MSG_ID::HeroReset_Req, R"({"TemplateId": 1001, "ResetType": 0})",
         EErrorCode_InvalidRequest},
        {"the main city already rises", MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 1})", EErrorCode_InvalidRequest},
        {"upgrade the farm", MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 5})", 0},
        {"finish it", MSG_ID::UpgradeBuildingComplete_Req, R"({"BuildingId": 5})", 0},
        {"sync", MSG_ID::BuildingInfoSyn_Req, "", 0},
        {"levy", MSG_ID::WealthIncome_Req, R"({"MoneyType": 3})", 0},
        {"science", MSG_ID::UpgradeScience_Req, R"({"ScienceType": 1001})", 0},
        {"science state", MSG_ID::ScienceInfo_Req, "", 0},
        {"fragment compose", MSG_ID::EquipFragCompose_Req, R"({"TemplateId": 1001002})", 0},
        {"put it on", MSG_ID::SwapEquip_Req,
         R"({"SrcSlot": {"BagType": 1, "BagParam": -1, "ItemId": EQUIP}, "DstSlot": {"BagType": 2, "BagParam": 1001, "ItemId": -1}})", 0},
        {"the golden sword above the hero's level", MSG_ID::SwapEquip_Req,
         R"({"SrcSlot": {"BagType": 1, "BagParam": -1, "ItemId": 5006}, "DstSlot": {"BagType": 2, "BagParam": 1001, "ItemId": -1}})",
         EErrorCode_LevelLimit},
        {"upgrade ten times", MSG_ID::UpgradeEquip_Req,
         R"({"EquipSlot": {"BagType": 2, "BagParam": 1001, "ItemId": EQUIP}, "OptType": 2})", 0},
        {"all equipment", MSG_ID::UpgradeHeroAllEquip_Req, R"({"TemplateId": 1001})", 0},
        {"no hole in a white piece", MSG_ID::EquipOpenHole_Req,
         R"({"EquipSlot": {"BagType": 2, "BagParam": 1001, "ItemId": EQUIP}, "HoleIndex": 1})", EErrorCode_InvalidRequest},
        {"the golden sword's third hole below its level", MSG_ID::EquipOpenHole_Req,
         R"({"EquipSlot": {"BagType": 1, "BagParam": -1, "ItemId": 5006}, "HoleIndex": 3})", EErrorCode_LevelLimit},
        {"re-roll its two holes", MSG_ID::EquipGemHoleRefresh_Req,
         R"({"EquipSlot": {"BagType": 1, "BagParam": -1, "ItemId": 5006}})", 0},
        {"decompose", MSG_ID::EquipDecompose_Req, R"({"EquipList": [[5, -1, 1001002, 2]]})", 0},
        {"god equipment grade", MSG_ID::UpGodEquipQuality_Req, R"({"TemplateId": 1})", EErrorCode_MaterialNotEnough},
        {"shop", MSG_ID::GetShopItems_Req, R"({"ShopType": 1})", 0},
        {"buy", MSG_ID::BuyShopItem_Req, R"({"ShopType": 1, "ShopItemIndex": 2, "TemplateId": 4002002})", 0},
        {"refresh", MSG_ID::RefreshShopItems_Req, R"({"ShopType": 1})", 0},
        {"a free draw", MSG_ID::BarGame_Req, R"({"Type": 1, "Time": 1})", 0},
        {"gold touch", MSG_ID::GoldTouch_Req, R"({"Type": 4})", 0},
        {"use the stamina bought", MSG_ID::UseBagItem_Req, "", -1},
        {"sell", MSG_ID::SaleItem_Req, "", -1},
    };
    long long composed = 0;  // the item id of the piece composed from fragments
    for (const FeatureStep& s : steps) {
        SCOPED_TRACE(s.name);
        std::string text = s.body;
        if (size_t at = text.find("EQUIP"); at != std::string::npos) text.replace(at, 5, std::to_string(composed));
        Json body = text.empty() ? Json() : Json::parse(text);
        if (s.refusal < 0) {
            // The bag entry the purchase made.
            const Json* bought = kqserver::bagItemOfTemplate(game(), 4002002);
            ASSERT_NE(bought, nullptr);
            const long long id = (*bought)["ItemId"];
            body = s.msgId == MSG_ID::UseBagItem_Req
                       ? Json{{"ItemId", id}, {"TemplateId", 4002002}, {"Count", 1}}
                       : Json{{"SaleItemListInfo", Json::array({Json::array({id, 4002002, 1})})}};
        }
        const Json answer = state.answerHttp(s.msgId, body, {});
        if (s.msgId == MSG_ID::EquipFragCompose_Req)
            composed = answer["Msg"]["RetData"]["DataChange"]["Bag"]["New"]["BagEquipList"][0].value("ItemId", 0LL);
        if (s.refusal > 0) {
            EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
            EXPECT_EQ(answer["Msg"]["RetCode"], s.refusal);
        } else {
            EXPECT_EQ(answer["Header"]["MsgID"], s.msgId + 1) << answer.dump();
            EXPECT_EQ(answer["Msg"]["Ret"], 0);
        }
    }
}

TEST_F(ServerFeaturesTest, BadInputIsRefusedAndChangesNothing) {
    const FeatureStep steps[] = {
        {"no body", MSG_ID::UpgradeSkill_Req, "", EErrorCode_InvalidRequest},
        {"a text for a number", MSG_ID::GetHeroData_Req, R"({"TemplateId": "1001"})", EErrorCode_InvalidRequest},
        {"a fraction for an id", MSG_ID::GetHeroData_Req, R"({"TemplateId": 1001.5})", EErrorCode_InvalidRequest},
        {"a skill slot out of range", MSG_ID::UpgradeSkill_Req, R"({"Index": 6, "SkillId": 1, "TemplateId": 1001})",
         EErrorCode_InvalidRequest},
        {"a building unknown", MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 77})", EErrorCode_InvalidRequest},
        {"a science unknown", MSG_ID::UpgradeScience_Req, R"({"ScienceType": 1})", EErrorCode_InvalidRequest},
        {"a levy of diamonds", MSG_ID::WealthIncome_Req, R"({"MoneyType": 2})", EErrorCode_InvalidRequest},
        {"a sale of more than held", MSG_ID::SaleItem_Req, R"({"SaleItemListInfo": [[1, 1, 1]]})", EErrorCode_InvalidRequest},
        {"a decomposition row of the wrong length", MSG_ID::EquipDecompose_Req, R"({"EquipList": [[5, -1, 1001002]]})",
         EErrorCode_InvalidRequest},
        {"more fragments than held", MSG_ID::EquipDecompose_Req, R"({"EquipList": [[5, -1, 1001002, 99]]})",
         EErrorCode_MaterialNotEnough},
        {"a shop unknown", MSG_ID::GetShopItems_Req, R"({"ShopType": 9})", EErrorCode_InvalidRequest},
        {"a draw count unknown", MSG_ID::BarGame_Req, R"({"Type": 1, "Time": 3})", EErrorCode_InvalidRequest},
        {"a gold touch kind unknown", MSG_ID::GoldTouch_Req, R"({"Type": 0})", EErrorCode_InvalidRequest},
        {"a swap to the same hero", MSG_ID::SwapHeroAllEquip_Req, R"({"SrcHero": 1001, "DstHero": 1001})",
         EErrorCode_InvalidRequest},
    };
    kqserver::recount(game());  // the empty lists of the shipped file written as lists, as every answer does
    // The levy counters fill with the clock's seconds, whatever the request: a second that ticks
    // between the two looks is no change the request made.
    auto untimed = [](Json record) {
        Json& wealth = record["BaseInfo"]["Wealth"];
        if (wealth.is_object()) {
            wealth.erase("GoldTm");
            wealth.erase("FoodTm");
        }
        return record;
    };
    for (const FeatureStep& s : steps) {
        SCOPED_TRACE(s.name);
        const Json before = untimed(game());
        const Json answer = run(s);
        EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
        EXPECT_EQ(answer["Msg"]["RetCode"], s.refusal);
        EXPECT_EQ(untimed(game()), before);
    }
}

long long goldOf(const Json& answer) { return answer["Msg"]["RetData"]["Wealth"].value("MoneyGold", -1LL); }

TEST_F(ServerFeaturesTest, TheBagPaysTheTablesPricesOpensBoxesWithTheirKeyAndComposesAtTheQualitysCost) {
    auto sale = [&](long long itemId, long long tid, long long count) {
        return state.answerHttp(MSG_ID::SaleItem_Req, Json{{"SaleItemListInfo", Json::array({Json::array({itemId, tid, count})})}}, {});
    };
    auto use = [&](long long itemId, long long tid) {
        return state.answerHttp(MSG_ID::UseBagItem_Req, Json{{"ItemId", itemId}, {"TemplateId", tid}, {"Count", 1}}, {});
    };
    auto refused = [](const Json& answer) { return answer["Msg"].value("RetCode", 0); };
    // The sweep ticket sells at its table price of 10 a piece.
    const long long gold = game()["BaseInfo"]["Wealth"]["MoneyGold"];
    EXPECT_EQ(goldOf(sale(5090, 9000001, 3)), gold + 30);
    // A god-equipment part is not for sale, and nothing changes.
    Json before = game();
    EXPECT_EQ(refused(sale(5111, 5001201, 1)), EErrorCode_InvalidRequest);
    EXPECT_EQ(game(), before);
    // A keepsake is sold, never used.
    EXPECT_EQ(refused(use(5124, 4005101)), EErrorCode_InvalidRequest);
    // A god-equipment stone, which the bag offers to use, goes into a level-up: the rules refuse
    // it, as a request the server reads, and it stays.
    before = game();
    EXPECT_EQ(refused(use(5141, 9000007)), EErrorCode_OperationFailed);
    EXPECT_EQ(game(), before);
    // The hero box needs its copper key, which the player lacks.
    before = game();
    EXPECT_EQ(refused(use(5123, 4005003)), EErrorCode_MaterialNotEnough);
    EXPECT_EQ(game(), before);
    // With the key it opens, taking the box and the key, and gives its award box's first row.
    kqserver::DataChange none;
    kqserver::addToBag(game(), 9000011, 1, none);
    const Json opened = use(5123, 4005003);
    ASSERT_EQ(opened["Header"]["MsgID"], MSG_ID::UseBagItem_Req + 1) << opened.dump();
    EXPECT_EQ(kqserver::bagItemOfTemplate(game(), 9000011), nullptr);
    EXPECT_EQ(kqserver::bagItemOfTemplate(game(), 4005003), nullptr);
    EXPECT_NE(kqserver::heroOf(game(), 1022), nullptr) << "the first row of award box 2003: the hero 1022";
    // A box without key opens its rows in turn: four experience pills of box 2001's first row.
    const Json* pills = kqserver::bagItemOfTemplate(game(), 4001001);
    const long long pillsBefore = pills ? (*pills)["Count"].get<long long>() : 0;
    ASSERT_EQ(use(5121, 4005001)["Header"]["MsgID"], MSG_ID::UseBagItem_Req + 1);
    ASSERT_NE(kqserver::bagItemOfTemplate(game(), 4001001), nullptr);
    EXPECT_EQ((*kqserver::bagItemOfTemplate(game(), 4001001))["Count"].get<long long>(), pillsBefore + 5);
    EXPECT_EQ((*kqserver::bagItemOfTemplate(game(), 4005001))["Count"], 1);
    // The god part's ten fragments at the green quality's 10 and 5000 gold.
    const long long purse = game()["BaseInfo"]["Wealth"]["MoneyGold"];
    const Json composed = state.answerHttp(MSG_ID::EquipFragCompose_Req, Json{{"TemplateId", 5001101}}, {});
    EXPECT_EQ(goldOf(composed), purse - 5000) << composed.dump();
    EXPECT_EQ(kqserver::fragOf(kqserver::equipFragList(game()), 5001101), nullptr);
    // The part comes with the main attribute of its row, which the bag's detail shows.
    const Json* part = kqserver::bagItemOfTemplate(game(), 5001101);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ((*part)["MainAttribute"], 1);
    EXPECT_EQ((*part)["MainAttributeValue"], 12);
    EXPECT_EQ(refused(state.answerHttp(MSG_ID::EquipFragCompose_Req, Json{{"TemplateId", 5001102}}, {})),
              EErrorCode_MaterialNotEnough)
        << "3 of 10";
}

TEST_F(ServerFeaturesTest, DecompositionPaysTheQualitysMoneyAndTheSellValueForPiecesGodPartsAndFragments) {
    auto decompose = [&](const char* rows) {
        return state.answerHttp(MSG_ID::EquipDecompose_Req, Json{{"EquipList", Json::parse(rows)}}, {});
    };
    auto refusal = [](const Json& answer) { return answer["Msg"].value("RetCode", 0); };
    kqserver::recount(game());
    Json before = game();
    EXPECT_EQ(refusal(decompose("[[6, 5007, 1003005, 1], [6, 5007, 1003005, 1]]")), EErrorCode_InvalidRequest)
        << "a piece named twice";
    EXPECT_EQ(refusal(decompose("[[6, 5007, 1003005, 2]]")), EErrorCode_MaterialNotEnough) << "two of a single piece";
    EXPECT_EQ(refusal(decompose("[[6, 5010, 4004000, 1]]")), EErrorCode_InvalidRequest) << "an experience item";
    EXPECT_EQ(game(), before);
    const long long gold = game()["BaseInfo"]["Wealth"]["MoneyGold"];
    const long long money = game()["BaseInfo"]["Wealth"].value("EquipMoney", 0LL);
    // The blue horse of level 5: 2 and its 1000 with the blue upgrades of levels 1 to 4 (70, 80,
    // 100, 110); the blue god part: 2 and 2000; five white fragments at 200 / 5 each and four
    // green god-part fragments at 1000 / 10 each, none of them worth equipment money.
    const Json answer = decompose("[[6, 5007, 1003005, 1], [6, 5111, 5001201, 1], [5, -1, 1001002, 5], [5, -1, 5001101, 4]]");
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::EquipDecompose_Req + 1) << answer.dump();
    EXPECT_EQ(goldOf(answer), gold + 1360 + 2000 + 200 + 400);
    EXPECT_EQ(answer["Msg"]["RetData"]["Wealth"]["EquipMoney"], money + 4);
    EXPECT_EQ(kqserver::bagItem(game(), 5007), nullptr);
    EXPECT_EQ(kqserver::bagItem(game(), 5111), nullptr);
    EXPECT_EQ((*kqserver::fragOf(kqserver::equipFragList(game()), 1001002))["Count"], 7);
    EXPECT_EQ((*kqserver::fragOf(kqserver::equipFragList(game()), 5001101))["Count"], 6);
}

TEST_F(ServerFeaturesTest, GemsOfMixedLinesComposeIntoOneOfTheNextLevelAndALevelMixIsRefused) {
    auto compose = [&](const char* list) {
        return state.answerHttp(MSG_ID::GemCompose_Req, Json{{"GemList", Json::parse(list)}}, {});
    };
    kqserver::recount(game());
    const Json before = game();
    EXPECT_EQ(compose("[3004001, 3005002, 3007001]")["Msg"].value("RetCode", 0), EErrorCode_InvalidRequest);
    EXPECT_EQ(compose("[3007001, 3007001, 3008001]")["Msg"].value("RetCode", 0), EErrorCode_MaterialNotEnough)
        << "one of 3007001 held";
    EXPECT_EQ(game(), before);
    const Json answer = compose("[3004001, 3004001, 3007001]");
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::GemCompose_Req + 1) << answer.dump();
    EXPECT_EQ(kqserver::bagItemOfTemplate(game(), 3004001), nullptr);
    EXPECT_EQ(kqserver::bagItemOfTemplate(game(), 3007001), nullptr);
    const Json& made = answer["Msg"]["RetData"]["DataChange"]["Bag"];
    std::vector<long long> gained;
    for (const char* kind : {"New", "Change"})
        if (made.contains(kind))
            for (const Json& e : made[kind].value("BagEquipList", Json::array())) gained.push_back(e.value("TemplateId", 0LL));
    bool levelTwo = false;
    for (long long tid : gained) levelTwo = levelTwo || (tid >= 3004002 && tid <= 3008002 && tid % 1000 == 2);
    EXPECT_TRUE(levelTwo) << answer.dump();
}

TEST_F(ServerFeaturesTest, TheTavernChargesTheTablesPricesWaitsAfterAFreeDrawAndTurnsOwnedHeroesIntoFragments) {
    auto draw = [&](int type, int time) {
        return state.answerHttp(MSG_ID::BarGame_Req, Json{{"Type", type}, {"Time", time}}, {});
    };
    auto refusal = [](const Json& answer) { return answer["Msg"].value("RetCode", 0); };
    Json& wealth = game()["BaseInfo"]["Wealth"];
    const long long gold = wealth["MoneyGold"];
    // The common draw is free while it has free draws and no wait; then it waits ten minutes.
    Json answer = draw(1, 1);
    EXPECT_EQ(goldOf(answer), gold);
    EXPECT_EQ(answer["Msg"]["RetData"]["BarInfo"]["Common"]["FreeCount"], 2);
    EXPECT_EQ(answer["Msg"]["RetData"]["BarInfo"]["Common"]["FreeCountdown"], 600);
    // The next one pays the table's 10000 gold, and draws the held hero 1002 at star 2: seven
    // tenths of the 20 fragments its third star asks.
    const Json* frags = kqserver::fragOf(kqserver::heroFragList(game()), 1002);
    const long long before = frags ? (*frags)["Count"].get<long long>() : 0;
    answer = draw(1, 1);
    EXPECT_EQ(goldOf(answer), gold - 10000);
    EXPECT_EQ(answer["Msg"]["RetData"]["AwardItemList"][0]["AwardId"], 1002);
    ASSERT_NE(kqserver::fragOf(kqserver::heroFragList(game()), 1002), nullptr);
    EXPECT_EQ((*kqserver::fragOf(kqserver::heroFragList(game()), 1002))["Count"].get<long long>(), before + 14);
    // Ten advanced draws: 280 x 10 x 0.85.
    wealth["MoneyDiamond"] = 2379;
    EXPECT_EQ(refusal(draw(2, 2)), EErrorCode_DiamondNotEnough);
    wealth["MoneyDiamond"] = 2380;
    answer = draw(2, 2);
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::BarGame_Req + 1) << answer.dump();
    EXPECT_EQ(answer["Msg"]["RetData"]["Wealth"]["MoneyDiamond"], 0);
    EXPECT_EQ(answer["Msg"]["RetData"]["AwardItemListLen"], 10);
    EXPECT_EQ(answer["Msg"]["RetData"]["AwardItemList"][2]["AwardId"], 1016) << "the third of the pool of four";
    EXPECT_EQ(answer["Msg"]["RetData"]["AwardItemList"][6]["AwardId"], 1016);
    EXPECT_EQ(answer["Msg"]["RetData"]["BarInfo"]["Advance"]["ForOnTimeCount"], 10);
    // The featured hero asks VIP 5 of the player.
    wealth["MoneyDiamond"] = 5000;
    EXPECT_EQ(refusal(draw(3, 1)), EErrorCode_LevelLimit);
    game()["BaseInfo"]["VipLevel"] = 5;
    const long long purse = wealth["MoneyGold"];
    EXPECT_EQ(goldOf(draw(3, 1)), purse) << "diamonds only";
    EXPECT_EQ(wealth["MoneyDiamond"], 5000 - 360);
}

TEST_F(ServerFeaturesTest, WhatTheLordsLevelOrPurseDoesNotAllowIsRefused) {
    game()["BaseInfo"]["Level"] = 8;  // the farm's level (the main city is rising already)
    EXPECT_EQ(run({"", MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 5})", 0})["Msg"]["RetCode"], EErrorCode_LevelLimit);
    game()["BaseInfo"]["Level"] = 12;
    game()["BaseInfo"]["Wealth"]["MoneyGold"] = 10;
    EXPECT_EQ(run({"", MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 5})", 0})["Msg"]["RetCode"], EErrorCode_GoldNotEnough);
    game()["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
    game()["BarInfo"]["Advance"]["FreeCountdown"] = 100;  // its free draw waits
    EXPECT_EQ(run({"", MSG_ID::BarGame_Req, R"({"Type": 2, "Time": 1})", 0})["Msg"]["RetCode"], EErrorCode_DiamondNotEnough);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyGold"], 10) << "a refusal takes nothing";
}

TEST(ServerDataChangeTest, OneRecordPerEntryAndNewFragmentsStayNew) {
    Json game = Json::parse(R"({"BagInfo": {"BagItemInfo": {"BagEquipList": [{"ItemId": 3, "TemplateId": 4001001, "Count": 1}]},
                                             "HeroFragInfo": {"HeroFragList": []}, "EquipFragInfo": {"EquipFragList": []}},
                                "HeroList": {"HeroDataList": []}})");
    kqserver::recount(game);
    kqserver::DataChange change;
    kqserver::addToBag(game, 4001001, 2, change);
    kqserver::addToBag(game, 4001001, 3, change);
    kqserver::changeFrag(game, kqserver::heroFragList(game), 1003, 5, change, true);
    kqserver::changeFrag(game, kqserver::heroFragList(game), 1003, 5, change, true);
    kqserver::addToBag(game, 1001001, 2, change);
    EXPECT_EQ(change.json()["Bag"]["Change"]["BagEquipList"], Json::parse(R"([{"ItemId": 3, "TemplateId": 4001001, "Count": 6}])"));
    EXPECT_EQ(change.json()["HeroFrag"]["New"]["HeroFragList"], Json::parse(R"([{"TemplateId": 1003, "Count": 10}])"));
    EXPECT_FALSE(change.json()["HeroFrag"].contains("Change"));
    EXPECT_EQ(change.json()["Bag"]["New"]["BagEquipList"].size(), 2u) << "equipment never stacks";
    EXPECT_EQ(game["BagInfo"]["BagItemInfo"]["BagEquipListLen"], 3);
}

// An award of stamina (a mail's, an activity's) counts points, as its popup shows them; the
// role holds stamina in seconds of its regrowth, so 20 points are 20 x 360 seconds.
TEST(ServerAwardTest, StaminaIsGrantedInPointsOfItsRegrowth) {
    Json game = Json::parse(R"({"BaseInfo": {"Wealth": {"Junling": 3600, "MoneyGold": 10}}})");
    kqserver::DataChange change;
    kqserver::grantAward(game, 12, -1, 20, change);
    kqserver::grantAward(game, 1, -1, 20, change);
    EXPECT_EQ(game["BaseInfo"]["Wealth"]["Junling"], 3600 + 20 * kqserver::kStaminaSeconds);
    EXPECT_EQ(game["BaseInfo"]["Wealth"]["MoneyGold"], 30);
}

}  // namespace

namespace {

// Hero 1001 of the fixture is golden (quality 5) at level 12: stage 2, whose most is 57.
TEST_F(ServerFeaturesTest, RefinementsRollWithinTheMostOfTheStageAndTheOrdinaryOnesStopAtThree) {
    constexpr long long kMost = 57;
    auto refine = [this](int type) {
        return run({"", MSG_ID::RefreshHeroAttr_Req,
                    type == 1 ? R"({"TemplateId": 1001, "RefreshHeroAttrType": 1})" : R"({"TemplateId": 1001, "RefreshHeroAttrType": 2})",
                    0})["Msg"];
    };
    std::vector<long long> rolls;
    for (int n = 1; n <= 3; ++n) {
        const Json msg = refine(1);
        ASSERT_FALSE(msg.contains("RetCode") && msg["RetCode"] != 0) << n;
        const Json& extra = msg["RetData"]["HeroData"]["ExtraAttrData"];
        EXPECT_EQ(extra["RefreshCount"], n);
        for (const char* key : {"NewForceEx", "NewTiliEx", "NewIntelligenceEx"}) {
            const long long v = extra[key].get<long long>();
            EXPECT_GE(v, 1) << key;
            EXPECT_LE(v, kMost) << key;
            rolls.push_back(v);
        }
    }
    EXPECT_EQ(refine(1)["RetCode"], EErrorCode_InvalidRequest) << "a fourth ordinary one";
    const Json reinforced = refine(2);
    EXPECT_EQ(reinforced["RetData"]["HeroData"]["ExtraAttrData"]["RefreshCount"], 3) << "not counted";
    // The same player gets the same rolls in the same order.
    kqserver::PlayerState again(kqserver::loadFixture(kqserver::defaultFixturePath()));
    for (int n = 0; n < 3; ++n) {
        const Json extra = again.answerHttp(MSG_ID::RefreshHeroAttr_Req, Json::parse(R"({"TemplateId": 1001, "RefreshHeroAttrType": 1})"),
                                            {})["Msg"]["RetData"]["HeroData"]["ExtraAttrData"];
        EXPECT_EQ(extra["NewForceEx"], rolls[n * 3]) << n;
    }
}

}  // namespace

namespace {

// Gold touch as the game's tables price it: 10 then 20 diamonds for 20000 gold, the VIP level's
// daily count (5 at VIP 0) and the skill book 4009001.
TEST_F(ServerFeaturesTest, GoldTouchIsPricedAndCountedByTheGamesTables) {
    const auto diamonds = [&] { return game()["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>(); };
    const auto touch = [&](int type) { return state.answerHttp(MSG_ID::GoldTouch_Req, Json{{"Type", type}}, {}); };
    const long long start = diamonds();
    const long long gold = game()["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>();
    ASSERT_EQ(touch(1)["Msg"].value("Ret", 0), 0);
    EXPECT_EQ(diamonds(), start - 10);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyGold"], gold + 20000);
    ASSERT_EQ(touch(1)["Msg"].value("Ret", 0), 0);
    EXPECT_EQ(diamonds(), start - 30);
    for (int i = 2; i < 5; ++i) ASSERT_EQ(touch(1)["Msg"].value("Ret", 0), 0) << i;
    const Json& counts = game()["BaseInfo"]["GoldTouch"];
    EXPECT_EQ(counts["TodayGoldCount"], 5);
    EXPECT_EQ(counts["GoldCount"], 0) << "the VIP level's five";
    EXPECT_EQ(touch(1)["Msg"]["Ret"], EErrorCode_InvalidRequest) << "the sixth at VIP 0";

    const Json book = touch(3);
    ASSERT_EQ(book["Msg"].value("Ret", 0), 0) << book.dump();
    EXPECT_NE(book["Msg"]["RetData"]["DataChange"].dump().find("4009001"), std::string::npos);
}

}  // namespace

namespace {

// The mid stage's role (level 30) holds room 1 finished (hero 1015, mode 2), room 2 training
// (hero 1002, mode 1, 5400 s left) and room 3 empty; rooms 4 to 8 are closed.
class ServerTrainRoomTest : public ::testing::Test {
protected:
    ServerTrainRoomTest() : state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "mid")) {}
    Json ask(int msgId, const Json& body) { return state.answerHttp(msgId, body, {}); }
    Json& game() { return const_cast<Json&>(state.fixture())["EnterGame"]; }
    static std::vector<long long> freeRooms(const Json& info) { return info["FreeRoomInfo"].get<std::vector<long long>>(); }
    kqserver::PlayerState state;
};

long long skillPointOf(const Json& game, long long templateId) {
    for (const Json& h : game["HeroList"]["HeroDataList"])
        if (h["TemplateId"] == templateId) return h.value("SkillPoint", 0LL);
    return -1;
}

}  // namespace

TEST_F(ServerTrainRoomTest, RoomsArePricedAndGatedByTheConfigurationAndACollectWaitsForTheTime) {
    struct Refusal { const char* name; int msgId; const char* body; int code; };
    const Refusal refusals[] = {
        {"collect a room still training", MSG_ID::HeroCompleteTrain_Req, R"({"Index": 2})", EErrorCode_InvalidRequest},
        {"collect an empty room", MSG_ID::HeroCompleteTrain_Req, R"({"Index": 3})", EErrorCode_InvalidRequest},
        {"open room 5 below its lord level 40", MSG_ID::OpenTrainRoom_Req, R"({"Index": 5})", EErrorCode_LevelLimit},
        {"open a room already open", MSG_ID::OpenTrainRoom_Req, R"({"Index": 3})", EErrorCode_InvalidRequest},
        {"open room 9", MSG_ID::OpenTrainRoom_Req, R"({"Index": 9})", EErrorCode_InvalidRequest},
        {"train a hero already training", MSG_ID::HeroTrain_Req, R"({"Index": 3, "TemplateId": 1002, "TrainMode": 1})",
         EErrorCode_InvalidRequest},
        {"train in a closed room", MSG_ID::HeroTrain_Req, R"({"Index": 6, "TemplateId": 1001, "TrainMode": 1})",
         EErrorCode_InvalidRequest},
        {"mode 4", MSG_ID::HeroTrain_Req, R"({"Index": 3, "TemplateId": 1001, "TrainMode": 4})", EErrorCode_InvalidRequest},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const Json answer = ask(r.msgId, Json::parse(r.body));
        EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
        EXPECT_EQ(answer["Msg"]["RetCode"], r.code);
    }

    // The finished room pays its mode's skillPoint (mode 2: 20) and becomes free.
    const long long before = skillPointOf(game(), 1015);
    Json answer = ask(MSG_ID::HeroCompleteTrain_Req, Json{{"Index", 1}});
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::HeroCompleteTrain_Req + 1) << answer.dump();
    const Json& info = answer["Msg"]["RetData"]["TrainRoomInfo"];
    EXPECT_EQ(freeRooms(info), (std::vector<long long>{3, 1}));
    ASSERT_EQ(info["TrainingRoomInfo"]["TrainingRoomList"].size(), 1u);
    EXPECT_EQ(info["TrainingRoomInfo"]["TrainingRoomList"][0]["Index"], 2);
    EXPECT_EQ(skillPointOf(game(), 1015), before + 20);
    EXPECT_EQ(answer["Msg"]["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"][0]["SkillPoint"], before + 20);

    // Room 4 (lord level 30) costs 150000 gold.
    answer = ask(MSG_ID::OpenTrainRoom_Req, Json{{"Index", 4}});
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::OpenTrainRoom_Req + 1) << answer.dump();
    EXPECT_EQ(answer["Msg"]["RetData"]["Index"], 4);
    EXPECT_EQ(freeRooms(answer["Msg"]["RetData"]["TrainRoomInfo"]), (std::vector<long long>{3, 1, 4}));
    EXPECT_EQ(answer["Msg"]["RetData"]["Wealth"]["MoneyGold"], 900000 - 150000);

    // Mode 3 costs 80 diamonds for ten hours; the entry has no clock of its own on the wire.
    answer = ask(MSG_ID::HeroTrain_Req, Json{{"Index", 3}, {"TemplateId", 1001}, {"TrainMode", 3}});
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::HeroTrain_Req + 1) << answer.dump();
    const Json& started = answer["Msg"]["RetData"]["TrainRoomInfo"];
    EXPECT_EQ(freeRooms(started), (std::vector<long long>{1, 4}));
    const Json& entry = started["TrainingRoomInfo"]["TrainingRoomList"].back();
    EXPECT_EQ(entry["Index"], 3);
    EXPECT_EQ(entry["TemplateId"], 1001);
    EXPECT_EQ(entry["TrainMode"], 3);
    EXPECT_NEAR(entry["LeftTm"].get<double>(), 36000, 1);
    EXPECT_FALSE(entry.contains("EndTm"));
    EXPECT_EQ(answer["Msg"]["RetData"]["Wealth"]["MoneyDiamond"], 3000 - 80);
    const Json again = ask(MSG_ID::HeroCompleteTrain_Req, Json{{"Index", 3}});
    EXPECT_EQ(again["Header"]["MsgID"], MSG_ID::ErrorCode_Ack) << "ten hours are not over";
}

namespace {

// A shop kind's paid refreshes as the common configuration has them: the normal shop's 20, 20,
// 50, 50 and then 100 diamonds, as many as its refreshMaxCount, each a new draw; the battle
// shop sold for arena coins; a hero fragment good gives its fragments.
TEST_F(ServerFeaturesTest, AShopRefreshCostsItsEntryOfTheTableUpToItsMaximumAndEachKindSellsForItsCoin) {
    Json& base = game()["BaseInfo"];
    base["Wealth"]["MoneyDiamond"] = 10000;
    const auto refresh = [&] { return state.answerHttp(MSG_ID::RefreshShopItems_Req, Json{{"ShopType", 1}}, {}); };
    const long long costs[] = {20, 20, 50, 50, 100, 100, 100, 100, 100, 100};
    long long held = 10000;
    for (long long cost : costs) {
        const Json a = refresh();
        ASSERT_EQ(a["Msg"].value("Ret", 0), 0) << a.dump();
        held -= cost;
        EXPECT_EQ(a["Msg"]["RetData"]["WealthInfo"]["MoneyDiamond"], held);
    }
    const Json& shop = game()["Shops"]["1"];
    EXPECT_EQ(shop["ShopFlushCount"], 10);
    EXPECT_EQ(shop["ShopItemListLen"], shop["ShopItemList"].size());
    EXPECT_EQ(refresh()["Msg"]["Ret"], EErrorCode_LevelLimit) << "past refreshMaxCount";

    const Json noCoins = state.answerHttp(MSG_ID::BuyShopItem_Req, Json{{"ShopType", 2}, {"ShopItemIndex", 1}, {"TemplateId", 4009001}}, {});
    EXPECT_NE(noCoins["Msg"].value("Ret", 0), 0) << "no arena coins held";
    base["Wealth"]["RankMoney"] = 1000;
    const Json frags = state.answerHttp(MSG_ID::BuyShopItem_Req, Json{{"ShopType", 2}, {"ShopItemIndex", 2}, {"TemplateId", 1011}}, {});
    ASSERT_EQ(frags["Msg"].value("Ret", 0), 0) << frags.dump();
    EXPECT_EQ(frags["Msg"]["RetData"]["Wealth"]["RankMoney"], 600);
    EXPECT_NE(frags["Msg"]["RetData"]["DataChange"].dump().find("1011"), std::string::npos);
}

}  // namespace

// A rebirth takes one stone and gives back, as the client previews it, the skill points as
// books of five, the star-ups' fragments and the experience as experience items; without a
// stone it is refused.
TEST_F(ServerTrainRoomTest, ARebirthTakesAStoneAndGivesTheHerosGrowthBack) {
    Json* hero = nullptr;
    for (Json& h : game()["HeroList"]["HeroDataList"])
        if (h["TemplateId"] == 1006) hero = &h;
    ASSERT_TRUE(hero);
    // 1006 starts at 2 stars: its third cost 50 fragments. Level 1 keeps only its own 600
    // experience: one item of 500 and one of 100.
    (*hero)["Level"] = 1;
    (*hero)["Exp"] = 600;
    (*hero)["Star"] = 3;
    (*hero)["SkillPoint"] = 14;
    // It wears a sword of level 25 and was refined to +7 force; its values are its grown ones.
    (*hero)["EquipData"] = Json{{"EquipCount", 1},
                                {"EquipDatas", Json::array({Json{{"ItemId", 7001}, {"TemplateId", 1001013}, {"Count", 1}, {"Level", 25}}})}};
    (*hero)["ForceEx"] = 7;
    (*hero)["Force"] = 400;
    (*hero)["HP"] = 9000;
    (*hero)["FightValue"] = 5000;
    Json answer = ask(MSG_ID::HeroReset_Req, Json{{"TemplateId", 1006}, {"ResetType", 1}});
    ASSERT_EQ(answer["Header"]["MsgID"], MSG_ID::HeroReset_Req + 1) << answer.dump();
    const std::string change = answer["Msg"]["RetData"]["DataChange"].dump();
    for (const char* item : {"4009001", "4004001", "4004000", "9000013"}) EXPECT_NE(change.find(item), std::string::npos) << item;
    EXPECT_EQ(change.find("4004002"), std::string::npos);
    EXPECT_EQ((*hero)["Star"], 2);
    EXPECT_EQ((*hero)["Exp"], 0);
    EXPECT_EQ((*hero)["SkillPoint"], 0);
    // The sword goes back to the bag with its item id and level, in the answer too, and the
    // values are those of a purple hero of level 1 at 2 stars (force 30 + 1.62 × 0.6, rounded,
    // + the refined 7; HP 1200 + 12 a point of stamina, 50 + 2.7 × 0.6 rounded; the fight value
    // of level 1 at quality 4, 110, times the two stars' factor 0.6).
    EXPECT_EQ((*hero)["EquipData"]["EquipCount"], 0);
    EXPECT_TRUE((*hero)["EquipData"]["EquipDatas"].empty());
    const Json* sword = nullptr;
    for (const Json& e : game()["BagInfo"]["BagItemInfo"]["BagEquipList"])
        if (e["ItemId"] == 7001) sword = &e;
    ASSERT_TRUE(sword);
    EXPECT_EQ((*sword)["Level"], 25);
    const Json& newInBag = answer["Msg"]["RetData"]["DataChange"]["Bag"]["New"]["BagEquipList"];
    EXPECT_TRUE(std::any_of(newInBag.begin(), newInBag.end(), [](const Json& e) { return e["ItemId"] == 7001; }));
    EXPECT_EQ((*hero)["Force"], 38);
    EXPECT_NEAR((*hero)["HeroForce"].get<double>(), 30.97, 1e-9);
    EXPECT_NEAR((*hero)["ForceGrowth"].get<double>(), 1.62 * 0.6, 1e-9);
    EXPECT_EQ((*hero)["HP"], 1200 + 12 * 52);
    EXPECT_EQ((*hero)["FightValue"], 66);
    const Json& changed = answer["Msg"]["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"][0];
    EXPECT_EQ(changed["FightValue"], 66);
    EXPECT_TRUE(changed["EquipData"]["EquipDatas"].empty());
    long long books = 0, frags = 0, stones = 0;
    for (const Json& e : game()["BagInfo"]["BagItemInfo"]["BagEquipList"]) {
        if (e["TemplateId"] == 4009001) books += e["Count"].get<long long>();
        if (e["TemplateId"] == 9000013) stones += e["Count"].get<long long>();
    }
    for (const Json& f : game()["BagInfo"]["HeroFragInfo"]["HeroFragList"])
        if (f["TemplateId"] == 1006) frags = f["Count"].get<long long>();
    EXPECT_EQ(stones, 1) << "one of the two stones";
    EXPECT_GE(books, 2);
    EXPECT_GE(frags, 50);
    // The second stone goes on the next; with none left the rebirth is refused.
    ask(MSG_ID::HeroReset_Req, Json{{"TemplateId", 1006}, {"ResetType", 1}});
    answer = ask(MSG_ID::HeroReset_Req, Json{{"TemplateId", 1006}, {"ResetType", 1}});
    EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(answer["Msg"]["RetCode"], EErrorCode_MaterialNotEnough);
}
