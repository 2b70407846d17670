/*
 * Feeds the bag handler server deltas and hand-written lists and checks the stored bag, the
 * awards, the events and the red-dot refreshes that follow. Updates write into the shared player
 * data, and the lookups, tabs, prices and window lists are then worked out from that data together
 * with the item templates set up by the fixture. Two counting handlers take the place of the
 * notice and god-equipment handlers, so a test can tell a refresh from an event. Awards collect in
 * a list owned by the fixture, which has to be cleared between two updates if each is to be judged
 * alone.
 */
#include "game/gamecore/bag/kqBagHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;
using namespace EItemType;
using namespace EEquipType;

// Overrides just the two refresh calls and counts them; the rest of the notice handler works as
// usual.
struct HeroFragRefreshCounter : kqNotifyHandler {
    void refreshHero() override { ++hero; }
    void refreshFrag() override { ++frag; }
    int hero = 0, frag = 0;
};
// Counts the refreshes of the god-equipment dot in place of doing them.
struct CountingGodEquip : kqGodEquipHandler {
    void updateNotify() override { ++updates; }
    int updates = 0;
};

// Templates of the tests.
constexpr int kSword = 1101, kArmour = 1201, kHelmOfBlue = 1202, kPurpleArmour = 1203;
// Shapes differ as the names say: the round gem has shape 1, the square and level-6 gems shape 2.
constexpr int kRoundGem = 2001, kSquareGem = 2002, kLevel6Gem = 2003;
// The potion and the skill book are both resources and differ in sub type only, which is enough to
// make one usable from the bag and the other not.
constexpr int kPotion = 4001, kHoleMat = 4002, kSkillBook = 4003, kGift = 3001, kKeyedGift = 3002, kGodPart = 6001;

// The shared ground of the bag tests: a small set of item templates, counting handlers, and
// shortcuts to the two stored lists. A list entry is only as good as its template, so tests that
// need an unknown item use an id that is not set up here, such as 777.
class BagHandlerTest : public playertest::PlayerTest {
protected:
    BagHandlerTest() {
        notices = std::make_shared<HeroFragRefreshCounter>();
        godEquip = std::make_shared<CountingGodEquip>();
        // Set before any bag call, since the bag handler reaches these handlers through g_Self and
        // would otherwise refresh the real ones.
        g_Self->kNotifyHandler = notices;
        g_Self->kGodEquipHandler = godEquip;
        // The arguments are template, type, sub type and quality, so the sword is a weapon of
        // quality 4. Its price of 100 is the base for the selling and decomposing sums below.
        item(kSword, EItemType_Equip, EEquipType_Weapon, 4).sellPrice = 100;
        item(kArmour, EItemType_Equip, EEquipType_Armor, 1).maxGemHole = 3;
        item(kHelmOfBlue, EItemType_Equip, EEquipType_Armor, 3);
        item(kPurpleArmour, EItemType_Equip, EEquipType_Armor, 4);
        item(kRoundGem, EItemType_Gem, 1, 2).gemShape = 1;
        item(kSquareGem, EItemType_Gem, 5, 1).gemShape = 2;
        item(kLevel6Gem, EItemType_Gem, 6, 3).gemShape = 2;
        item(kPotion, EItemType_Res, EResType::EResType_Exp, 1);
        item(kHoleMat, EItemType_Other, EOtherType::EOtherType_OpenHoleMat, 1);
        item(kSkillBook, EItemType_Res, EResType::EResType_SkillPoint, 1);
        item(kGift, EItemType_Gift, 1, 1);
        item(kKeyedGift, EItemType_Gift, 2, 1);
        item(kGodPart, EItemType_GodEquipPart, 1, 5);
        // Only events watched here are counted by sent().
        watch({kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Update_EquipFragInfo});
    }
    kqBagHandler& bag() { return *g_Self->kBagHandler; }
    // Indexing creates the path when it is missing, so a test can fill the list on a player
    // without bag data. It also means that a mere read through this shortcut leaves the path
    // behind.
    Json& bagList() { return data()["BagInfo"]["BagItemInfo"]["BagEquipList"]; }
    Json& fragList() { return data()["BagInfo"]["EquipFragInfo"]["EquipFragList"]; }
    void holding(const char* entries) { bagList() = Json::parse(entries); }
    static std::vector<long long> ids(const std::vector<Json>& list) {
        std::vector<long long> out;
        // Fragments carry no ItemId, so their template id stands in. A result such as {6, 6001}
        // therefore mixes an item id with a template id.
        for (const Json& e : list) out.push_back(e.value("ItemId", e.value("TemplateId", 0LL)));
        return out;
    }

    std::shared_ptr<HeroFragRefreshCounter> notices;
    std::shared_ptr<CountingGodEquip> godEquip;
    kqAwardGetList gains;
};

TEST_F(BagHandlerTest, ARiseOfACountIsAnAwardAndAFallNotesTheItemUsedUp) {
    holding(R"([{"ItemId": 7, "TemplateId": 4001, "Count": 5}])");
    // The two flags ask for collecting awards and for bubbling losses. The server sends the new
    // total, so the award is the difference, 8 - 5 = 3, and not the 8 in the message.
    bag().updateBagData(Json::parse(R"({"Change": {"BagEquipList": [{"ItemId": 7, "TemplateId": 4001, "Count": 8}]}})"),
                        true, false, &gains);
    EXPECT_EQ(gains, (kqAwardGetList{{EAwardType_Item, kPotion, 3}}));
    EXPECT_EQ(bagList()[0]["Count"], 8);
    // Awards are added to the list passed in, so the first update's entry has to go before the
    // second is judged.
    gains.clear();
    bag().updateBagData(Json::parse(R"({"Change": {"BagEquipList": [{"ItemId": 7, "TemplateId": 4001, "Count": 5}]}})"),
                        true, false, &gains);
    EXPECT_TRUE(gains.empty());
    // A fall from 8 to 5 is no award but is remembered as 3 used up of that template.
    EXPECT_EQ(bag().useItemId(), kPotion);
    EXPECT_EQ(bag().useItemCount(), 3);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Bag), 2);
}

TEST_F(BagHandlerTest, NewEntriesAreAwardsInFullOnlyWhenCollecting) {
    const Json part = Json::parse(R"({"New": {"BagEquipList": [{"ItemId": 8, "TemplateId": 4001, "Count": 4}]}})");
    // The entry is stored although nothing is collected; the flag governs the award list and not
    // the bag.
    bag().updateBagData(part, false, false, &gains);
    EXPECT_TRUE(gains.empty());
    bag().updateBagData(part, true, false, &gains);
    EXPECT_EQ(gains, (kqAwardGetList{{EAwardType_Item, kPotion, 4}}));
    // The same part was applied twice and gave two entries with one ItemId. New entries are
    // appended without looking for an equal id.
    EXPECT_EQ(bagList().size(), 2u);
}

TEST_F(BagHandlerTest, RemovalsGoFromTheBackSoTheFrontOneIsNotedLast) {
    holding(R"([{"ItemId": 1, "TemplateId": 4001, "Count": 2}, {"ItemId": 2, "TemplateId": 4002, "Count": 9},
                {"ItemId": 3, "TemplateId": 3001, "Count": 6}])");
    // The given length of 2 does not limit the three ids, and the unknown 99 is passed over
    // without harm.
    bag().updateBagData(Json::parse(R"({"Del": {"IdListLen": 2, "IdList": [{"Id": 1}, {"Id": 3}, {"Id": 99}]}})"));
    EXPECT_EQ(ids(bag().getBagByType(EBagTab::Consumables)), (std::vector<long long>{2}));
    EXPECT_EQ(bagList().size(), 1u);
    // Removal runs from the highest index down, so erasing does not shift entries still to be
    // visited. The 6 gifts at index 2 go first and the 2 potions at index 0 last, and the last
    // loss overwrites the one before.
    EXPECT_EQ(bag().useItemId(), kPotion);
    EXPECT_EQ(bag().useItemCount(), 2);
}

TEST_F(BagHandlerTest, WithNotifyEachLossIsBubbled) {
    loadStringTable();
    // Losses are announced through this global, so it has to exist before an update with notify
    // set.
    g_Bubble = kqBubble::create();
    holding(R"([{"ItemId": 1, "TemplateId": 4001, "Count": 5}, {"ItemId": 2, "TemplateId": 4002, "Count": 9}])");
    // A change is bubbled with its difference, 5 - 3 = 2, and a removal with the whole count, 9.
    // Changes are handled before removals, which fixes the order of the two texts.
    bag().updateBagData(Json::parse(R"({"Change": {"BagEquipList": [{"ItemId": 1, "TemplateId": 4001, "Count": 3}]},
                                        "Del": {"IdList": [{"Id": 2}]}})"),
                        false, true);
    const std::string lead = getStringTable(400076);
    EXPECT_EQ(std::vector<std::string>(g_Bubble->noticeMsg().begin(), g_Bubble->noticeMsg().end()),
              (std::vector<std::string>{lead + "item4001 X2", lead + "item4002 X9"}));
}

TEST_F(BagHandlerTest, APartThatChangesNothingStillRefreshesTheRedDotsButAMissingPartDoesNot) {
    holding(R"([{"ItemId": 1, "TemplateId": 4001, "Count": 5}])");
    // ItemId 50 is not held, so the change finds nothing and no update event goes out. The dots
    // are refreshed all the same, because that depends on the part being there and not on its
    // effect.
    bag().updateBagData(
        Json::parse(R"({"Change": {"BagEquipList": [{"ItemId": 50, "TemplateId": 4001, "Count": 3}]}})"));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Bag), 0);
    EXPECT_EQ(godEquip->updates, 1);
    EXPECT_EQ(notices->hero, 1);
    // A null part and a delta with only hero data both stop before the refresh, so the counts stay
    // at 1.
    bag().updateBagData(Json());
    g_Self->updateBagAndHeroData(Json::parse(R"({"Hero": {}})"));
    EXPECT_EQ(godEquip->updates, 1);
    EXPECT_EQ(notices->hero, 1);
}

TEST_F(BagHandlerTest, AFragmentChangedAndDeletedInOneDeltaEndsRemoved) {
    fragList() = Json::parse(R"([{"TemplateId": 1101, "Count": 3}, {"TemplateId": 1201, "Count": 1}])");
    // The change is applied first and gives an award of 10 - 3 = 7, then the removal takes the
    // entry away. The award stays although the fragments are gone.
    bag().updateEquipFragData(Json::parse(R"({"Change": {"EquipFragList": [{"TemplateId": 1101, "Count": 10}]},
                                              "Del": {"IdList": [{"Id": 1101}]}})"),
                              true, &gains);
    EXPECT_EQ(fragList(), Json::parse(R"([{"TemplateId": 1201, "Count": 1}])"));
    EXPECT_EQ(gains, (kqAwardGetList{{EAwardType_ItemFrag, kSword, 7}}));
    // One event and one refresh for the whole delta, however many of its parts took effect.
    EXPECT_EQ(sent(kqGameEvent::Event_Update_EquipFragInfo), 1);
    EXPECT_EQ(notices->frag, 1);
    // Removing an unknown fragment changes nothing, and unlike the bag update it refreshes no dots
    // either.
    bag().updateEquipFragData(Json::parse(R"({"Del": {"IdList": [{"Id": 5555}]}})"));
    EXPECT_EQ(sent(kqGameEvent::Event_Update_EquipFragInfo), 1);
    EXPECT_EQ(notices->frag, 1);
}

TEST_F(BagHandlerTest, AnEmptyListThatTravelledAsARecordTakesNewEntries) {
    // An empty list can arrive as {} and not []. Appending to a record would fail, so the handler
    // has to turn it into an array first.
    data()["BagInfo"] = Json::parse(R"({"BagItemInfo": {"BagEquipList": {}, "BagEquipListLen": 0}})");
    bag().updateBagData(Json::parse(R"({"New": {"BagEquipList": [{"ItemId": 1, "TemplateId": 4001, "Count": 1}]}})"));
    EXPECT_EQ(bagList(), Json::parse(R"([{"ItemId": 1, "TemplateId": 4001, "Count": 1}])"));
    EXPECT_EQ(data()["BagInfo"]["BagItemInfo"]["BagEquipListLen"], 0);  // the count is not kept up
}

// A player level, an equipment quality, and whether such a piece is picked for decomposing.
struct DecomposeCase {
    int playerLevel;
    int quality;
    bool chosen;
};

// Takes over the bag fixture and adds the parameter, so every case gets a fresh player and bag.
class AutoDecomposeTest : public BagHandlerTest, public ::testing::WithParamInterface<DecomposeCase> {};

TEST_P(AutoDecomposeTest, GreenAlwaysWhiteAndBlueAboveLevelThirtyBetterNever) {
    const DecomposeCase c = GetParam();
    data()["BaseInfo"]["Level"] = c.playerLevel;
    // Made anew with the quality under test. The entry in the bag names no quality, so the rule
    // has to read it from the template.
    item(9000, EItemType_Equip, EEquipType_Book, c.quality);
    holding(R"([{"ItemId": 1, "TemplateId": 9000, "ItemType": 1, "Count": 1}])");
    EXPECT_EQ(bag().getEquipDecomposeList().size(), c.chosen ? 1u : 0u);
}

// The level bound is strict for qualities 1 and 3: not at 30, but at 31. Quality 2 is picked even
// at level 1, and qualities 4 and 6 are not picked at level 99 or level 1.
INSTANTIATE_TEST_SUITE_P(Rule, AutoDecomposeTest,
                         ::testing::Values(DecomposeCase{30, 1, false}, DecomposeCase{30, 3, false},
                                           DecomposeCase{31, 1, true}, DecomposeCase{31, 3, true},
                                           DecomposeCase{1, 2, true}, DecomposeCase{99, 2, true},
                                           DecomposeCase{99, 4, false}, DecomposeCase{1, 6, false}));

TEST_F(BagHandlerTest, EquipmentSellsForItsPriceAndTheGoldOfItsUpgrades) {
    for (int level = 1; level <= 3; ++level) {
        // Filled for levels 1 to 3 although a level 3 piece uses just two of them, so that
        // counting its own level too would show as 3000 extra.
        rvItemUpgradeRecord& up = config->edit<kqItemUpgradeTable>().records[level];
        up.curLevel = level;
        up.costValue[3] = level * 1000;  // quality 4
        // A different cost in the column of quality 1. Reading the wrong column would add 1 for
        // each level and fail the sum.
        up.costValue[0] = 1;
    }
    const Json level3 = Json::parse(R"({"ItemId": 1, "TemplateId": 1101, "Level": 3})");
    // The record of a level holds the cost of leaving it, so level 3 has paid for levels 1 and 2:
    // 1000 + 2000 on top of the price.
    EXPECT_EQ(bag().getItemRealPrice(&level3), 100 + 1000 + 2000);
    const Json level1 = Json::parse(R"({"ItemId": 1, "TemplateId": 1101, "Level": 1})");
    // Nothing has been spent at level 1, so the plain price is left.
    EXPECT_EQ(bag().getItemRealPrice(&level1), 100);
    EXPECT_EQ(bag().getItemRealPrice(nullptr), 0);
    // Without a template there is no price to start from, and the result is 0, as for a null item.
    const Json unknown = Json::parse(R"({"ItemId": 1, "TemplateId": 777, "Level": 3})");
    EXPECT_EQ(bag().getItemRealPrice(&unknown), 0);
}

TEST_F(BagHandlerTest, AFragmentDecomposesForItsShareOfThePiece) {
    // The sword has quality 4, so this row applies: a piece worth 100 made of 8 fragments gives
    // 100 / 8 = 12.5 each. The 3 held are not multiplied in; the result is per fragment and may be
    // a fraction.
    config->edit<kqEquipDecomposeTable>().records[4].composeNeedNum = 8;
    kqEquipCell frag;
    frag.equip = Json::parse(R"({"TemplateId": 1101, "Count": 3})");
    frag.isFrag = true;
    EXPECT_DOUBLE_EQ(bag().getItemDecomposeReturnPrice(&frag), 12.5);
    // A cell with no item is worth 0.
    kqEquipCell empty;
    EXPECT_EQ(bag().getItemDecomposeReturnPrice(&empty), 0);
}

TEST_F(BagHandlerTest, TheEquipmentWindowPutsComposableFragmentsFirstAndTheRestBelowTheSeparator) {
    // Ten fragments make a piece in each of the three qualities used, so only the counts decide:
    // 12 is enough, 4 and 0 are not. The sword's 50 would be enough too, but it is a weapon and
    // must not appear in the armour list.
    config->edit<kqEquipDecomposeTable>().records[1].composeNeedNum = 10;
    config->edit<kqEquipDecomposeTable>().records[3].composeNeedNum = 10;
    config->edit<kqEquipDecomposeTable>().records[4].composeNeedNum = 10;
    fragList() = Json::parse(R"([{"TemplateId": 1201, "Count": 4}, {"TemplateId": 1202, "Count": 12},
                                 {"TemplateId": 1203, "Count": 0}, {"TemplateId": 1101, "Count": 50}])");
    // Worn pieces come from the heroes and not from the bag, with the better piece on the second
    // hero so that the sort has something to do. The worn sword has to be left out by its sub
    // type.
    data()["HeroList"]["HeroDataList"] = Json::parse(R"([
        {"TemplateId": 1001, "EquipData": {"EquipDatas": [{"ItemId": 11, "TemplateId": 1201, "ItemSubType": 2, "Quality": 1}]}},
        {"TemplateId": 1002, "EquipData": {"EquipDatas": [{"ItemId": 12, "TemplateId": 1203, "ItemSubType": 2, "Quality": 4},
                                                           {"ItemId": 13, "TemplateId": 1101, "ItemSubType": 1, "Quality": 4}]}}])");
    holding(R"([{"ItemId": 21, "TemplateId": 1201, "ItemSubType": 2, "Quality": 1, "Level": 1},
                {"ItemId": 22, "TemplateId": 1202, "ItemSubType": 2, "Quality": 3, "Level": 1},
                {"ItemId": 23, "TemplateId": 1101, "ItemSubType": 1, "Quality": 4, "Level": 1}])");
    // The result is the cells in display order and the row in which the separator lies.
    const auto [cells, separatorRow] = bag().getEquipList(EEquipType_Armor);
    // Rows hold three cells. Above: 1 fragment, 2 worn and 2 bag pieces make 5, filled up to 6.
    // Then 3 separator cells. Below: 2 fragments filled up to 3. Together 12.
    ASSERT_EQ(cells.size(), 12u);
    // Counted from 1: cells 6 to 8 are the third row.
    EXPECT_EQ(separatorRow, 3);
    EXPECT_TRUE(cells[0].isFrag);
    EXPECT_EQ(cells[0].equip["TemplateId"], kHelmOfBlue);
    // Worn pieces first (best first), then the bag's.
    EXPECT_EQ(cells[1].equip["ItemId"], 12);
    // A worn piece names its hero, a piece in the bag has 0, and a fragment has no value at all,
    // as checked further down. Code that reads the field must keep the three apart.
    EXPECT_EQ(cells[1].heroTemplateId, 1002);
    EXPECT_EQ(cells[2].equip["ItemId"], 11);
    EXPECT_EQ(cells[3].equip["ItemId"], 22);
    EXPECT_EQ(cells[3].heroTemplateId, 0);
    EXPECT_EQ(cells[4].equip["ItemId"], 21);
    // An empty cell fills the row, so that the separator begins on a row of its own.
    EXPECT_TRUE(cells[5].isEmpty);
    EXPECT_TRUE(cells[6].isSpeartor && !cells[6].isSpeartor2);
    EXPECT_TRUE(cells[7].isSpeartor2);
    EXPECT_TRUE(cells[8].isSpeartor3);
    EXPECT_EQ(cells[9].equip["TemplateId"], kArmour);  // the most fragments first
    EXPECT_EQ(cells[10].equip["TemplateId"], kPurpleArmour);
    EXPECT_FALSE(cells[9].heroTemplateId.has_value());
    EXPECT_TRUE(cells[11].isEmpty);
    // Lit by the 12 fragments of the blue piece; nothing of the mount kind is held.
    EXPECT_TRUE(bag().hasFragNotify(EEquipType_Armor));
    EXPECT_FALSE(bag().hasFragNotify(EEquipType_Mount));
}

TEST_F(BagHandlerTest, AHiddenEntryIsInNoTabAndLightsNoGiftDot) {
    // An isGet of 0 hides an entry, and an entry without the field is shown.
    holding(
        R"([{"ItemId": 1, "TemplateId": 3001, "Count": 1, "isGet": 0}, {"ItemId": 2, "TemplateId": 3002, "Count": 1}])");
    EXPECT_TRUE(bag().getBagByType(EBagTab::GiftBag).size() == 1u);
    EXPECT_FALSE(bag().getNotifyGiftBag());  // the shown one needs a key
    // With the field gone the plain gift is visible and can be opened without a key, so the dot
    // lights.
    bagList()[0].erase("isGet");
    EXPECT_TRUE(bag().getNotifyGiftBag());
}

TEST_F(BagHandlerTest, EachTabShowsItsKindsSortedAndThePartsTabAlsoThePartFragments) {
    // Some entries lack type and quality, and those are sorted into tabs by their template. The
    // sword and the unknown template 777 belong to none of the three tabs asked for below.
    holding(R"([{"ItemId": 1, "TemplateId": 4001, "ItemType": 4, "ItemSubType": 1, "Quality": 1},
                {"ItemId": 2, "TemplateId": 4002, "ItemType": 5, "ItemSubType": 6, "Quality": 1},
                {"ItemId": 3, "TemplateId": 2001, "MainAttribute": 4, "Quality": 2},
                {"ItemId": 4, "TemplateId": 2002, "MainAttribute": 4, "Quality": 5},
                {"ItemId": 5, "TemplateId": 2003, "MainAttribute": 9, "Quality": 1},
                {"ItemId": 6, "TemplateId": 6001},
                {"ItemId": 7, "TemplateId": 1101},
                {"ItemId": 8, "TemplateId": 777}])");
    fragList() = Json::parse(R"([{"TemplateId": 1101, "Count": 2}, {"TemplateId": 6001, "Count": 3}])");
    EXPECT_EQ(ids(bag().getBagByType(EBagTab::Consumables)), (std::vector<long long>{2, 1}));
    // The main attribute outranks quality: id 5 leads with attribute 9 in spite of quality 1. Ids
    // 4 and 3 tie on attribute 4, and there the higher quality goes first.
    EXPECT_EQ(ids(bag().getBagByType(EBagTab::Gemstone)), (std::vector<long long>{5, 4, 3}));
    // The part itself comes first, then the fragment of a part. The sword's fragment is in the
    // same stored list but is filtered out.
    EXPECT_EQ(ids(bag().getBagByType(EBagTab::GodPart)), (std::vector<long long>{6, 6001}));
    // A tab number that is not known gives an empty list.
    EXPECT_TRUE(bag().getBagByType(9).empty());
    // The level-6 gem, id 5, is not offered for composing.
    EXPECT_EQ(ids(bag().getComposeGems()), (std::vector<long long>{3, 4}));
    // The argument is a shape: both square gems match and the round one does not.
    EXPECT_EQ(ids(bag().getGemsAtType(2)), (std::vector<long long>{5, 4}));
}

TEST_F(BagHandlerTest, ItemsAreCountedAndFoundByTemplateClassAndId) {
    // The second ItemId is text and not a number, to test the lookups that must treat both forms
    // alike.
    holding(R"([{"ItemId": 1, "TemplateId": 4002, "Count": 2}, {"ItemId": "2", "TemplateId": 4002, "Count": 5},
                {"ItemId": 3, "TemplateId": 4001, "Count": 1}])");
    data()["HeroList"]["HeroDataList"] =
        Json::parse(R"([{"TemplateId": 1001, "EquipData": {"EquipDatas": [{"ItemId": 40, "TemplateId": 1101}]}}])");
    // Counts of separate stacks are added up, 2 + 5.
    EXPECT_EQ(bag().getItemCountByTemplateId(kHoleMat), 7);
    EXPECT_EQ(bag().getItemCount(EItemType_Other, EOtherType::EOtherType_OpenHoleMat), 7);
    // Without a sub type all items of the type are counted.
    EXPECT_EQ(bag().getItemCount(EItemType_Res), 1);
    // With two stacks of the template the first one's id is returned; a template that is not held
    // gives 0.
    EXPECT_EQ(bag().getItemIdByTemplateId(kHoleMat), 1);
    EXPECT_EQ(bag().getItemIdByTemplateId(12345), 0);
    // This lookup compares number and text as equal and searches both places: 2 finds the bag
    // entry "2", and "40" finds the piece worn by a hero.
    ASSERT_NE(bag().getItemFromHeroBagByItemId(Json(2)), nullptr);
    EXPECT_EQ((*bag().getItemFromHeroBagByItemId(Json(2)))["Count"], 5);
    ASSERT_NE(bag().getItemFromHeroBagByItemId(Json("40")), nullptr);
    EXPECT_EQ(bag().getItemByItemId(Json(2)), nullptr);  // a plain lookup keeps number and text apart
    // A missing sub type matches nothing here, unlike in getItemCount, where it means all of them.
    EXPECT_TRUE(bag().getItemListBySubType(EItemType_Other, std::nullopt).empty());
    EXPECT_FALSE(bag().canBagItemSell(kGodPart));
    // An unknown template may be sold, so selling is barred for named kinds and open for the rest.
    EXPECT_TRUE(bag().canBagItemSell(777));
    EXPECT_FALSE(bag().canBagItemUse(kHoleMat));
    EXPECT_FALSE(bag().canBagItemUse(kSkillBook));
    EXPECT_TRUE(bag().canBagItemUse(kPotion));
}

TEST_F(BagHandlerTest, AGemFitsAnEmptyHoleOfItsShapeOrTheNextHoleWhenItCanBeOpened) {
    // The row for opening the second hole. The costs start at quality 3, so index 0 is the cost
    // for blue, and the level needed is the piece's own and not the player's.
    kqOpenHoleCostRecord& hole2 = config->edit<kqOpenHoleCostTable>().records[2];
    hole2.costByQuality = {3, 4, 5, 6};  // blue .. red
    hole2.needEquipLevel = 10;
    // The fixture made this armour with quality 1, which has no entry in the cost list. Quality 3
    // makes the second hole cost 3.
    item(kArmour, EItemType_Equip, EEquipType_Armor, 3).maxGemHole = 3;
    // One open and empty hole of shape 2 out of three possible, at exactly the level needed for
    // the next.
    Json piece = Json::parse(R"({"ItemId": 11, "TemplateId": 1201, "Level": 10, "GemListLen": 1,
                                 "GemList": [{"HoleShape": 2, "TemplateId": 0}]})");
    EXPECT_FALSE(bag().hasInlay(&piece));  // no gem at all
    holding(R"([{"ItemId": 1, "TemplateId": 2001, "Count": 1}])");
    EXPECT_FALSE(bag().hasInlay(&piece));  // a round gem, a square hole, no material
    // Exactly the 3 materials needed. A gem is still required as well: the round one is what could
    // go into the new hole.
    bagList().push_back(Json::parse(R"({"ItemId": 2, "TemplateId": 4002, "Count": 3})"));
    EXPECT_TRUE(bag().hasInlay(&piece));  // the second hole can be opened
    // One level short, so the second hole is closed again, and the round gem still does not fit
    // the square one.
    piece["Level"] = 9;
    EXPECT_FALSE(bag().hasInlay(&piece));
    // Fitting an open hole needs neither level nor material, so the piece passes even at level 9.
    bagList().push_back(Json::parse(R"({"ItemId": 3, "TemplateId": 2002, "Count": 1})"));
    EXPECT_TRUE(bag().hasInlay(&piece));  // the square gem fits the empty hole
    // The level is high and gems and material are still held, so only the full set of three holes
    // can make the answer false.
    piece = Json::parse(R"({"ItemId": 11, "TemplateId": 1201, "Level": 99, "GemListLen": 3,
                            "GemList": [{"HoleShape": 2, "TemplateId": 2002}, {"HoleShape": 1, "TemplateId": 2001},
                                        {"HoleShape": 2, "TemplateId": 2002}]})");
    EXPECT_FALSE(bag().hasInlay(&piece));  // every hole open and filled
    EXPECT_FALSE(bag().hasInlay(nullptr));
}

TEST_F(BagHandlerTest, TheWholeListsAreReplacedAndAnnounced) {
    // Whole lists, not deltas. Each of the two is replaced and announced with its own event, an
    // empty one included.
    bag().updateBag(Json::parse(R"({"BagItemInfo": {"BagEquipList": [{"ItemId": 1}]},
                                    "EquipFragInfo": {"EquipFragList": []}})"));
    EXPECT_EQ(bagList().size(), 1u);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_Bag), 1);
    EXPECT_EQ(sent(kqGameEvent::Event_Update_EquipFragInfo), 1);
    // One call, but the hero dots are refreshed twice.
    EXPECT_EQ(notices->hero, 2);
    // An entry with a known ItemId is overwritten in place, one with a new id is appended, so the
    // order of the bag is kept.
    bag().updateBagEquip(Json::parse(R"({"ItemId": 1, "Count": 4})"));
    bag().updateBagEquip(Json::parse(R"({"ItemId": 2, "Count": 1})"));
    EXPECT_EQ(bagList(), Json::parse(R"([{"ItemId": 1, "Count": 4}, {"ItemId": 2, "Count": 1}])"));
    // A value that is not a list is ignored and the bag stays as it was, so a malformed answer
    // does not wipe it.
    bag().updateBagEquipList(Json("no table"));
    EXPECT_EQ(bagList().size(), 2u);
}

}  // namespace
