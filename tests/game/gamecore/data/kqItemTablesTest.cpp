// Items, award boxes, shop goods and the equipment forge tables.
#include "game/gamecore/data/kqItemTable.hpp"

#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqShopItemTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

// An item row: id, kind, slot, quality, main attribute, sub-attributes, contents, preShow.
std::string itemRow(int id, int kind, int slot, int quality, int attr, const std::string& sub,
                    const std::string& contents, int preShow = 1) {
    // Lists hold commas and must be quoted to stay in one cell; a plain "0" or "[]" is written as
    // it is.
    auto q = [](const std::string& s) { return s.find(',') != std::string::npos ? "\"" + s + "\"" : s; };
    // The cells don't follow the order of the parameters: quality is written before kind and slot.
    // The two cells after the main attribute are left empty, and the test of absent numeric cells
    // needs them so.
    return std::to_string(id) + ",名,描述,i.jpg," + std::to_string(quality) + "," + std::to_string(kind) + "," +
           std::to_string(slot) + ",1," + std::to_string(attr) + ",,,0.01,0.0016," + q(sub) + ",0,100,3,0," +
           q(contents) + ",1," + std::to_string(preShow) + ",0,0,散件,,\n";
}

// Fixture for items written by the test itself. Only the texts 名 and 描述 have a translation, so
// another name or description counts as untranslated.
class OwnItemTest : public datatest::DataTest {
protected:
    OwnItemTest() {
        useOwnRoot();
        write("config/tr.json", R"([{"ch": "名", "yn": "Tên"}, {"ch": "描述", "yn": "Mô tả"}])");
        translation.load("config/tr");
    }
    kqTranslationTable translation;
};

TEST_F(OwnItemTest, ContentsAndSubAttributes) {
    // What one contents cell must turn into. A number and a list exclude each other, and
    // std::nullopt in both means the cell gives nothing. An entry count of 0 is different from no
    // count: the list is there but empty.
    struct Case {
        int id;
        std::string contents;
        std::optional<double> number;
        std::optional<size_t> entries;
    };
    const Case cases[] = {
        {1, "0", 0.0, std::nullopt},                 // the amount 0
        {2, "[[6,4004001,1]]", std::nullopt, 1u},   // one award entry
        {3, "", std::nullopt, std::nullopt},         // nothing
        {4, "-1", std::nullopt, std::nullopt},       // a bare number of another form: nothing
        {5, "0.5", std::nullopt, std::nullopt},
        {6, "1_000", std::nullopt, std::nullopt},    // digits and underscores that are no number
        {7, "2000", 2000.0, std::nullopt},
        {8, "[]", std::nullopt, 0u},
        {9, "[[6,2001,1],[6,2002,2]]", std::nullopt, 2u},
        {10, "[oops", std::nullopt, 0u},             // unreadable: an empty list
    };
    std::string rows = kBom + "c\nn\n";
    for (const Case& c : cases) rows += itemRow(c.id, 3, 0, 2, 0, "[]", c.contents);
    // Item 20 has two pairs of attribute type and value as sub-attributes. Item 21 has a bare 5 in
    // the same cell, which is no list.
    rows += itemRow(20, 1, 1, 3, 5, "[[9,20],[11,5]]", "0") + itemRow(21, 1, 1, 3, 5, "5", "0");
    write("config/item.csv", rows);
    kqItemTable items;
    items.load("config/item", translation);
    for (const Case& c : cases) {
        const rvItemRecord* r = items.getRecord(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        // Both sides are optional, so this line also checks that no number comes out where none is
        // expected.
        EXPECT_EQ(r->containsNumber(), c.number) << c.contents;
        if (c.entries) {
            // The pointer tells an empty list from no list: "[]" and "[oops" give a list of size
            // 0, "2000" gives null. Callers must test for null before they ask for the size.
            ASSERT_NE(r->containsList(), nullptr) << c.contents;
            EXPECT_EQ(r->containsList()->size(), *c.entries) << c.contents;
        } else {
            EXPECT_EQ(r->containsList(), nullptr) << c.contents;
        }
    }
    // Read as an award list, "0" has no entry and the box cell one.
    EXPECT_FALSE(kqItemTable::parseContains("0"));
    EXPECT_TRUE(readAwardList("0").empty());
    EXPECT_EQ(readAwardList("[[6,4004001,1]]").size(), 1u);
    const kqAwardEntry& box = (*items.getRecord(2)->containsList())[0];
    EXPECT_EQ(box.type, 6);
    EXPECT_EQ(box.value, 4004001);
    EXPECT_EQ(box.number, 1);

    const rvItemRecord* sword = items.getRecord(20);
    // The value is asserted before it is used, since reading an empty std::optional through * is
    // undefined.
    ASSERT_TRUE(sword->subPropValue);
    ASSERT_EQ(sword->subPropValue->size(), 2u);
    EXPECT_EQ((*sword->subPropValue)[1].type, 11);
    EXPECT_EQ((*sword->subPropValue)[1].value, 5);
    EXPECT_FALSE((*sword->subPropValue)[1].number);  // a pair has no third member
    // The sub-attributes have three states: filled for item 20, absent for the bare number of item
    // 21, and present but empty for the "[]" of item 1.
    EXPECT_FALSE(items.getRecord(21)->subPropValue);  // a bare number
    EXPECT_TRUE(items.getRecord(1)->subPropValue->empty());
    EXPECT_FALSE(sword->mainPropValue);  // empty numeric cells are absent, not the default
    EXPECT_EQ(sword->name, "Tên");
    EXPECT_EQ(sword->description, "Mô tả");
}

// Rows read in parts on several threads make the records one thread makes, with the log lines
// in the same order: untranslated texts and a bad key in later parts, and a key met again in
// another part, whose later row wins.
TEST_F(OwnItemTest, ReadInPartsAsOnOneThread) {
    std::string rows = kBom + "c\nn\n";
    for (int i = 1; i <= 1600; ++i) {
        // The contents alternate: where i divides by 3 the cell is the amount 12, otherwise a list
        // with one award. Both forms thus appear in every part of the module.
        std::string row = itemRow(i, 1 + i % 6, 1 + i % 6, 1 + i % 6, 1 + i % 9, "[[1,2],[3,4]]", i % 3 ? "[[6,2001,1]]" : "12");
        // The description becomes 无描述, which has no translation. It hits i = 100, 311, 522, 733,
        // 944, 1155, 1366 and 1577, eight rows in all.
        if (i % 211 == 100) row.insert(row.find("描述"), "无");
        rows += row;
        if (i == 1300) rows += "bad key,名\n";
    }
    // Item 5 had quality 1 + 5 % 6 = 6 and a list as contents. This last row gives it quality 3
    // and the amount 99, so the checks below can tell which row won.
    write("config/item.csv", rows + itemRow(5, 2, 3, 3, 1, "", "99"));
    kqItemTable one;
    const auto oneLog = linesLoggedBy([&] { one.load("config/item", translation); });
    EXPECT_EQ(one.getRecord(5)->quality, 3);
    EXPECT_EQ(one.getRecord(5)->containsNumber(), 99);
    // Eight untranslated descriptions and the bad key make nine lines. The count also shows that
    // the logs compared below aren't empty.
    EXPECT_EQ(oneLog.size(), 9u);
    for (unsigned threads : {2u, 4u, 8u}) {
        kqItemTable many;
        const auto log = linesLoggedBy([&] { many.load("config/item", translation, threads); });
        EXPECT_TRUE(many.records == one.records) << threads;
        EXPECT_EQ(log, oneLog) << threads;
    }
}

TEST_F(OwnItemTest, KindsAndCatalogues) {
    // The four weapons differ in quality and attribute, and 1001004 has the best quality but
    // preShow 0. Two cloaks have the attributes 8 and 6, neither of them the one asked for below.
    // The last four rows bring in the kinds 4, 3, 5 and 2.
    write("config/item.csv", kBom + "c\nn\n" + itemRow(1001001, 1, 1, 2, 5, "[]", "0") +
                                 itemRow(1001002, 1, 1, 5, 7, "[]", "0") + itemRow(1001003, 1, 1, 4, 5, "[]", "0") +
                                 itemRow(1001004, 1, 1, 6, 5, "[]", "0", 0) +
                                 itemRow(1004001, 1, 4, 3, 8, "[]", "0") + itemRow(1004002, 1, 4, 1, 6, "[]", "0") +
                                 itemRow(4001001, 4, 1, 1, 0, "[]", "100") + itemRow(4004001, 3, 0, 1, 0, "[]", "0") +
                                 itemRow(9000001, 5, 1, 1, 0, "[]", "0") + itemRow(3004001, 2, 1, 1, 5, "[]", "0"));
    kqItemTable items;
    items.load("config/item", translation);
    EXPECT_TRUE(items.IsConsumItem(4001001));
    EXPECT_TRUE(items.IsConsumItem(4004001));
    EXPECT_TRUE(items.IsConsumItem(9000001));
    // The kinds 3, 4 and 5 count as consumable; kind 2, as here, and equipment of kind 1 do not.
    EXPECT_FALSE(items.IsConsumItem(3004001));
    EXPECT_FALSE(items.IsConsumItem(1001001));
    EXPECT_FALSE(items.IsConsumItem(12345));  // no row
    EXPECT_TRUE(items.isEquip(1001001));
    // An id without a row gives -1, which is none of the kinds, and so the checks on kinds answer
    // false for it.
    EXPECT_EQ(items.getItemType(12345), -1);

    // The order is by quality from the highest down: 1001002 with 5, 1001003 with 4, 1001001 with
    // 2.
    auto all = items.getAllShowEquipList(EEquipType::EEquipType_Weapon);
    ASSERT_EQ(all.size(), 3u);  // the one without preShow is left out
    EXPECT_EQ(all[0]->templateId, 1001002);
    EXPECT_EQ(all[2]->templateId, 1001001);

    // Weapons keep only the attack attribute asked for; an item in the bag is left out.
    auto weapons = items.getNeedShowEquipList(EEquipType::EEquipType_Weapon, EAttrType::EAttrType_PhysicAttack,
                                              {1001003});
    // Of the weapons, 1001002 has attribute 7 and not 5, 1001003 is in the bag, and 1001004 has
    // preShow 0, so 1001001 remains.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0]->templateId, 1001001);
    // Cloaks ignore the filter, lowest quality first.
    auto cloaks = items.getNeedShowEquipList(EEquipType::EEquipType_Cloak, EAttrType::EAttrType_PhysicAttack, {});
    ASSERT_EQ(cloaks.size(), 2u);
    EXPECT_EQ(cloaks[0]->templateId, 1004002);
}

TEST_F(OwnItemTest, AwardBoxesGroupTheirRowsAndShopsRegisterTheirWays) {
    // The rows of box 1001 are not next to each other: a row without a key and one of box 2002
    // stand between them. Grouping must go by key and must drop the row that has none.
    write("config/box.csv", kBom + "c\nn\n1001,6,1,1,500,0,,\n,6,9,1,1,1,,\n1001,6,2,1,200,0,,\n2002,4,1001,1,1,1,,\n"
                                   "1001,6,3,2,100,1,,\n");
    kqItemAwardBoxTable boxes;
    boxes.load("config/box");
    const auto* pool = boxes.getRecord(1001);
    ASSERT_NE(pool, nullptr);
    // The pool holds one entry for each row of the box, so a repeated key adds here, whereas in
    // the item table it replaces.
    ASSERT_EQ(pool->size(), 3u);
    EXPECT_EQ((*pool)[1].templateId, 2);  // row order
    EXPECT_EQ((*pool)[2].count, 2);
    EXPECT_EQ((*pool)[2].preShow, 1);
    EXPECT_EQ(boxes.getRecord(3003), nullptr);

    // The second cell is the shop, the third the goods and the fourth their type. The last row has
    // shop 9 and type 7, which are both unknown.
    write("config/shop.csv", kBom + "c\nn\n1,1,4001001,1,1,100,0\n2,3,4001001,1,1,100,0\n3,2,1001,4,1,100,0\n"
                                    "4,5,1001001,2,1,100,0\n5,4,1002,3,1,100,0\n6,9,5,7,1,100,0\n");
    kqGetWayItemTable ways;
    kqShopItemTable shop;
    shop.load("config/shop", ways);
    EXPECT_EQ(shop.record.size(), 6u);
    // Sold in the normal and the legion shop: one normal-shop way.
    auto pills = ways.getWays(4001001);
    ASSERT_EQ(pills.ways.size(), 1u);
    EXPECT_EQ(pills.ways[0].wayType, EItemGetWayType::GetWay_ShopNormal);
    EXPECT_EQ(pills.ways[0].itemType, EAwardType_Item);
    // Shop and goods type are mapped apart from each other: row 3 has shop 2 and type 4, which
    // become the arena and hero fragments. An unknown shop falls back to the normal one and an
    // unknown type to an item, as row 6 shows.
    EXPECT_EQ(ways.getWays(1001).ways[0].wayType, EItemGetWayType::GetWay_ShopArena);
    EXPECT_EQ(ways.getWays(1001).ways[0].itemType, EAwardType_HeroFrag);
    EXPECT_EQ(ways.getWays(1001001).ways[0].wayType, EItemGetWayType::GetWay_ShopShenMi);
    EXPECT_EQ(ways.getWays(1001001).ways[0].itemType, EAwardType_ItemFrag);
    EXPECT_EQ(ways.getWays(1002).ways[0].wayType, EItemGetWayType::GetWay_ShopYuanzheng);
    EXPECT_EQ(ways.getWays(1002).ways[0].itemType, EAwardType_Hero);
    EXPECT_EQ(ways.getWays(5).ways[0].wayType, EItemGetWayType::GetWay_ShopNormal);  // an unknown shop
    EXPECT_EQ(ways.getWays(5).ways[0].itemType, EAwardType_Item);
}

TEST_F(OwnItemTest, ExtraAttributeTexts) {
    // The fixture has pointed the files at its own root. The string table is read from the source
    // tree, so the root must change before it is loaded.
    files()->setResourceRoots({KQ_SOURCE_ROOT});
    loadStringTable();
    nlohmann::ordered_json equip = nlohmann::ordered_json::parse(
        R"({"ExtraAttribute": [{"AttrType": 4, "AttrColor": 1, "AttrValue": 120}, {"AttrType": 9, "AttrValue": 7}]})");
    EXPECT_EQ(getEquipExtraAttributeStr(&equip, 1), getStringTable(600311) + " +120");
    // Positions count from 1. The first entry gives the name of its attribute and " +120";
    // position 3 is past the two entries and gives an empty text.
    EXPECT_EQ(getEquipExtraAttributeStrName(&equip, 2), getItemPropStr(EAttrType::EAttrType_Violent));
    EXPECT_EQ(getEquipExtraAttributeStr(&equip, 3), "");
    EXPECT_EQ(getEquipExtraAttributeStr(nullptr, 1), "");
    EXPECT_EQ(getEquipExtraAttributeTempStr(&equip, 1), "");
    // The JSON has no other attribute list than ExtraAttribute. For the temporary text that means
    // an empty string, but here it gives string 400065; only without any equipment is this text
    // empty too.
    EXPECT_EQ(getEquipBackExtraAttributeStr(&equip, 1), getStringTable(400065));
    EXPECT_EQ(getEquipBackExtraAttributeStr(nullptr, 1), "");
}

TEST_F(OwnItemTest, ForgeTablesOnSmallModules) {
    // The cells 11 to 14 are the four parts. The three ability cells show a list with two effects,
    // an empty list and a bare number; the last two both come out as an empty list.
    write("config/emb.csv", kBom + "c\nn\n1,名,11,12,13,14,\"[[1,9,70],[2,4,0.05]]\",[],0\n");
    kqEmboitementTable sets;
    sets.load("config/emb", translation);
    const rvEmboitementRecord* s = sets.getRecord(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Tên");
    EXPECT_EQ(s->part3, 13);
    ASSERT_EQ(s->abilityTwo.size(), 2u);
    EXPECT_EQ(s->abilityTwo[1], (kqSetEffect{2, 4, 0.05}));
    EXPECT_TRUE(s->abilityThr.empty());
    EXPECT_TRUE(s->abilityFour.empty());  // a bare number
    EXPECT_EQ(sets.getRecord(2), nullptr);

    write("config/q.csv", kBom + "c\nn\n4,30,20000,30,1\n4,31,1,2,3\n");
    kqEquipDecomposeTable decompose;
    decompose.load("config/q");
    EXPECT_EQ(decompose.getRecord(4)->composeNeedNum, 31);  // the later row

    // Two rows share type 1 and quality 6. The first has an empty HP cell, the second has 658
    // there and 1 everywhere else, so each answer shows which row it came from.
    write("config/cap.csv", "c\nn\n1,6,,262,262,262,262,48,48,48,36,26,26,26\n1,6,658,1,1,1,1,1,1,1,1,1,1,1\n");
    kqOpenExtrAttTable caps;
    caps.load("config/cap");
    EXPECT_EQ(caps.getMaxExAtt(1, 6, EAttrType::EAttrType_HP), 658);  // the first row has no HP cap
    // The first row has 36 and the second 1, so the earliest row with a filled cell wins. This is
    // the reverse of the decompose table above, where the later row replaces the earlier.
    EXPECT_EQ(caps.getMaxExAtt(1, 6, EAttrType::EAttrType_Tough), 36);
}

// ---- Shipped data -----------------------------------------------------------------------------

class ShippedItemTest : public datatest::DataTest {
protected:
    ShippedItemTest() {
        loadStringTable();
        translation.load("config/traslation_yn");
    }
    kqTranslationTable translation;
};

TEST_F(ShippedItemTest, ReadInPartsAsOnOneThread) {
    kqItemTable one, many;
    const auto oneLog = linesLoggedBy([&] { one.load("config.item", translation); });
    const auto log = linesLoggedBy([&] { many.load("config.item", translation, 4); });
    // Two empty tables would also be equal, so the size shows that the module was really read.
    EXPECT_GT(one.records.size(), 200u);
    EXPECT_TRUE(many.records == one.records);
    EXPECT_EQ(log, oneLog);
}

TEST_F(ShippedItemTest, ItemsAndBoxes) {
    kqItemTable items;
    items.load("config.item", translation);
    const rvItemRecord* blade = items.getRecord(1001024);  // the weapon of Guanyu's item fate
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->itemClass, EItemType::EItemType_Equip);
    EXPECT_EQ(blade->subClass, EEquipType::EEquipType_Weapon);
    EXPECT_EQ(blade->quality, 6);
    EXPECT_FALSE(blade->name.empty());
    const rvItemRecord* mount = items.getRecord(1003001);
    EXPECT_FALSE(mount->mainPropValue);  // mounts give a share, not a flat value
    EXPECT_EQ(mount->mainPropRelaBasePer, 0.01);
    EXPECT_EQ(mount->mainPropRelaGroupPer, 0.0016);
    EXPECT_EQ(items.getRecord(4001001)->containsNumber(), 100);
    ASSERT_NE(items.getRecord(4005004)->containsList(), nullptr);
    EXPECT_EQ(items.getRecord(4005003)->costItem, 9000011);
    // Walks 3004001 to 3008006: five families with six levels each, all of which must have a row.
    for (int family = 3004; family <= 3008; ++family)
        for (int level = 1; level <= 6; ++level) EXPECT_NE(items.getRecord(family * 1000 + level), nullptr);
    // The id is built from set and piece: set 6, piece 4 is 1100000 + 60000 + 4 = 1160004, and its
    // item must point back to set 1006. The set table checked further down names the same id as
    // its fourth part.
    for (int set = 1; set <= 8; ++set)
        for (int piece = 1; piece <= 4; ++piece)
            EXPECT_EQ(items.getRecord(1100000 + set * 10000 + piece)->emboitement, 1000 + set);

    kqItemAwardBoxTable boxes;
    boxes.load("config/item_awardBox");
    const auto* test = boxes.getRecord(1001);
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->size(), 23u);
    for (const kqItemAwardBoxRecord& e : *test) {
        EXPECT_EQ(e.awardType, 6);
        EXPECT_EQ(e.preShow, 0);
        EXPECT_TRUE(e.probability == 500 || e.probability == 200 || e.probability == 100);
    }
    // Every box a gift names exists.
    for (const auto& [id, item] : items.records) {
        // The pointer is null for an item whose contents are an amount or nothing, and such items
        // name no box.
        const kqAwardList* contents = item.containsList();
        if (contents == nullptr) continue;
        for (const kqAwardEntry& e : *contents)
            EXPECT_NE(boxes.getRecord(static_cast<int>(e.value.value_or(0))), nullptr) << id;
    }
}

TEST_F(ShippedItemTest, ForgeTables) {
    kqItemUpgradeTable upgrade;
    upgrade.load("config.equip_upgrade");
    EXPECT_EQ(upgrade.records.size(), 100u);
    // The designers' rows: white and green, blue, purple, gold, red.
    const std::pair<int, std::array<int, 5>> rows[] = {
        {1, {60, 70, 130, 170, 220}},           {2, {70, 80, 140, 180, 230}},
        {10, {270, 330, 580, 730, 920}},        {29, {1520, 1890, 3310, 4140, 5180}},
        {30, {2080, 2600, 4550, 5690, 7120}},   {50, {6240, 7800, 13650, 17070, 21340}},
        {98, {160000, 200000, 350000, 437500, 546880}}, {100, {183180, 228970, 400700, 500880, 626100}},
    };
    // The array starts at quality 2, hence q - 2: at level 1, quality 4 reads costs[2] = 130.
    // Quality 1 has no column of its own and is compared with quality 2 further down.
    for (const auto& [lv, costs] : rows)
        for (int q = 2; q <= 6; ++q) EXPECT_EQ(upgrade.getRecord(lv)->cost(q), costs[q - 2]) << lv << " " << q;
    EXPECT_EQ(upgrade.getRecord(101), nullptr);
    // Their worked prices: ten levels from level 1, and a green piece from 10 to 12.
    auto sum = [&](int quality, int from, int to) {
        // Both ends count, and the row of a level is the price of leaving it: 1 to 10 pays ten
        // steps and ends at level 11. Record and cost are used unchecked, so the levels must be in
        // the table and the quality must have a price.
        int total = 0;
        for (int lv = from; lv <= to; ++lv) total += *upgrade.getRecord(lv)->cost(quality);
        return total;
    };
    EXPECT_EQ(sum(EEquipQuality::EEquipQuality_Write, 1, 10), 1470);
    EXPECT_EQ(sum(EEquipQuality::EEquipQuality_Purple, 1, 10), 3150);
    EXPECT_EQ(upgrade.getRecord(11)->cost(EEquipQuality::EEquipQuality_Green), 320);
    // Going from 10 to 12 pays the rows 10 and 11: 270 + 320 = 590.
    EXPECT_EQ(sum(EEquipQuality::EEquipQuality_Green, 10, 11), 590);
    for (int lv = 1; lv <= 100; ++lv) {
        const rvItemUpgradeRecord* r = upgrade.getRecord(lv);
        EXPECT_EQ(r->cost(1), r->cost(2)) << lv;
        // Level 1 has no row before it to compare with.
        if (lv > 1) {
            EXPECT_GT(*r->cost(6), *upgrade.getRecord(lv - 1)->cost(6)) << lv;
        }
    }
    // A green item of level 3 sold at 1000 is priced 1000 + 60 + 70.
    EXPECT_EQ(1000 + *upgrade.getRecord(1)->cost(2) + *upgrade.getRecord(2)->cost(2), 1130);

    kqOpenExtrAttTable caps;
    caps.load("config.openExtrAtt");  // a GBK module
    EXPECT_EQ(caps.records.size(), 24u);
    EXPECT_EQ(caps.getMaxExAtt(1, 6, EAttrType::EAttrType_HP), 658);
    EXPECT_EQ(caps.getMaxExAtt(6, 3, EAttrType::EAttrType_PhysicAttack), 132);
    EXPECT_EQ(caps.getMaxExAtt(4, 5, EAttrType::EAttrType_Intelligence), 16);
    EXPECT_EQ(caps.getMaxExAtt(3, 2, EAttrType::EAttrType_HP), 1);
    EXPECT_EQ(caps.getMaxExAtt(1, 6, EAttrType::EAttrType_Block), 1);

    kqOpenHoleCostTable holes;
    holes.load("config.openHoleCost");
    EXPECT_EQ(holes.getRecord(2)->cost(EEquipQuality::EEquipQuality_Purple), 20);
    // A quality without a price gives an empty result and not 0, so it can't be mistaken for a
    // hole that costs nothing.
    EXPECT_FALSE(holes.getRecord(2)->cost(EEquipQuality::EEquipQuality_Write));
    EXPECT_EQ(holes.getRecord(5)->needEquipLevel, 50);
    EXPECT_EQ(holes.getRecord(3)->refreshNeed, 5);

    kqOpenExtrAttCostTable extra;
    extra.load("config.openExtrAttCost");
    // The costs are indexed from 0, so this is the fifth one.
    EXPECT_EQ(extra.getRecord(6)->cost[4], 240);
    kqGemRemoveCostTable gems;
    gems.load("config.gemRemoveCost");
    EXPECT_EQ(gems.getRecord(3)->goldCost, 100000);
    EXPECT_EQ(gems.getRecord(6)->diamondCost, 150);

    kqEquipDecomposeTable decompose;
    decompose.load("config/equip_quality");
    // The price of the whole piece is divided by the fragments it takes: 3000 / 30 = 100 for one.
    EXPECT_EQ(3000 / *decompose.getRecord(4)->composeNeedNum, 100);  // a purple fragment sold at 3000
    // The product is cut to a whole number after multiplying, so a fraction in the yield of one
    // fragment adds up over the three before it is dropped.
    EXPECT_EQ(static_cast<int>(3 * *decompose.getRecord(5)->equipFragDecomposeGet), 15);

    kqEmboitementTable sets;
    sets.load("config/Emboitement", translation);
    EXPECT_EQ(sets.records.size(), 8u);
    const rvEmboitementRecord* lion = sets.getRecord(1006);
    EXPECT_EQ(lion->part1, 1160001);
    EXPECT_EQ(lion->part4, 1160004);
    ASSERT_EQ(lion->abilityTwo.size(), 1u);
    EXPECT_EQ(lion->abilityTwo[0], (kqSetEffect{1, 12, 460}));
    EXPECT_EQ(lion->abilityFour[0].attrType, 21);
    EXPECT_FALSE(lion->name.empty());
}

TEST_F(ShippedItemTest, DecomposeNumbersBySlotAndQuality) {
    // The record is made by hand with class, quality and slot alone, and no item module is loaded:
    // these three fields are enough to get the number.
    rvItemRecord r;
    r.itemClass = EItemType::EItemType_Equip;
    r.quality = EEquipQuality::EEquipQuality_Purple;
    r.subClass = EEquipType::EEquipType_Mount;
    EXPECT_EQ(getEquipDecomposeNum(&r), 60);
    r.subClass = EEquipType::EEquipType_Magic;
    EXPECT_EQ(getEquipDecomposeNum(&r), 90);
    r.quality = EEquipQuality::EEquipQuality_Green;
    // The slot is still the one that gave 90 in purple, so the lower quality alone brings the
    // number down to 0. A null item gives 0 as well.
    EXPECT_EQ(getEquipDecomposeNum(&r), 0);
    EXPECT_EQ(getEquipDecomposeNum(nullptr), 0);
}

}  // namespace
