// The award-get bracket of answers that grant rewards: what is listed, in which order, and
// nothing when nothing was gained.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

class AwardGetTest : public nettest::NetTest {
protected:
    // Reduces the list to type and count in its stored order. Comparing the result pins down order
    // and amounts, but not which item an entry stands for.
    std::vector<std::pair<int, long long>> awards() const {
        std::vector<std::pair<int, long long>> out;
        for (const auto& e : g_Self->awardListGet()) out.push_back({e.awardType, e.count});
        return out;
    }
};

// Builds an answer whose Wealth values are new totals, not amounts gained: 150 diamonds against
// the 100 already held is an award of 50. The two bag entries are new, so their whole counts, 2
// and 1, are gains.
Json grant(long long diamonds, long long gold) {
    Json d = Json::parse(R"({"Wealth": {"MoneyDiamond": 0, "MoneyGold": 0, "Food": 500, "Junling": 3600}})");
    d["Wealth"]["MoneyDiamond"] = diamonds;
    d["Wealth"]["MoneyGold"] = gold;
    d["DataChange"] = Json::parse(R"({"Bag": {"New": {"BagEquipList": [
        {"ItemId": 1, "TemplateId": 4004000, "Count": 2}, {"ItemId": 2, "TemplateId": 4004001, "Count": 1}]}}})");
    return d;
}

TEST_F(AwardGetTest, TheBracketListsCurrenciesAndItemsInTheOrderTheyWereApplied) {
    kqAwardGet::showAwardGet(grant(150, 1000));  // 50 diamonds more, gold unchanged
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{
                            {EAwardType_Diamond, 50}, {EAwardType_Item, 2}, {EAwardType_Item, 1}}));
    (*g_GameData)["BagInfo"] = Json::object();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
    // With true the data changes are applied before the wealth, so the items come first. The bag
    // and the diamonds are put back beforehand; otherwise the diamonds would already stand at 150
    // and show no gain.
    kqAwardGet::showAwardGet(grant(150, 1000), true);
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{
                            {EAwardType_Item, 2}, {EAwardType_Item, 1}, {EAwardType_Diamond, 50}}));
}

TEST_F(AwardGetTest, NothingGainedLeavesTheListEmpty) {
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::parse(R"([{"ItemId": 9, "TemplateId": 5, "Count": 4}])");
    // Both values fall: diamonds to 90 and the item's count from 4 to 1. Losses must still be
    // written to the game data, as the last two checks show, but never listed as awards.
    Json spend = Json::parse(R"({"Wealth": {"MoneyDiamond": 90, "MoneyGold": 1000, "Food": 500, "Junling": 7200},
        "DataChange": {"Bag": {"Change": {"BagEquipList": [{"ItemId": 9, "TemplateId": 5, "Count": 1}]}}}})");
    g_Self->addAwardGet({1, -1, 5});  // left from before: the bracket empties it
    kqAwardGet::showAwardGet(spend);
    EXPECT_TRUE(g_Self->awardListGet().empty());
    EXPECT_EQ((*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"][0]["Count"], 1);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 90);
}

TEST_F(AwardGetTest, StaminaIsListedOnlyWithItsPoints) {
    Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    // Adds 21600 to the stored value, which is 360 for each of the 60 points passed further down.
    wealth["Junling"] = 3600 + 60 * 360;
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(wealth);
    EXPECT_TRUE(g_Self->awardListGet().empty());
    (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 3600;
    // The stored value was set back to 3600 so that the same rise happens again. The entry carries
    // the 60 passed in, not the raw difference of 21600.
    kqAwardGet::collectWealth(wealth, 60);
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{{EAwardType_Junling, 60}}));
}

TEST_F(AwardGetTest, DataChangesReplaceByKeyAndDeleteByIdList) {
    (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] =
        Json::parse(R"([{"TemplateId": 1003, "Count": 2}, {"TemplateId": 1004, "Count": 5}])");
    // Id 1003 goes from 2 to 6: the new count replaces the old one, and the award is the
    // difference, 4. Id 2000 is not in the list, so a change to it adds no entry and no award. The
    // deletion names 1004 under "Id", yet it removes the entry with that TemplateId.
    Json change = Json::parse(R"({"HeroFrag": {
        "Change": {"HeroFragList": [{"TemplateId": 1003, "Count": 6}, {"TemplateId": 2000, "Count": 9}]},
        "Del": {"IdListLen": 1, "IdList": [{"Id": 1004}]}}})");
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectDataChange(change);
    const Json& frags = (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"];
    EXPECT_EQ(frags, Json::parse(R"([{"TemplateId": 1003, "Count": 6}])"));
    EXPECT_EQ(awards(), (std::vector<std::pair<int, long long>>{{EAwardType_HeroFrag, 4}}));
}

}  // namespace
