// The god-equipment handler: the current god equipment, the quality-up test and its red dot,
// the skill numbers and texts, the largest part attribute.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include "engine/Log.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

// God equipment 2 rises from quality 2 with the parts 5201..5204 (positions 1..4), up to 4.
constexpr int kTiger = 2, kBook = 1, kNeedle = 3;

// Sets up three god equipments with the same quality limit and the same parts, plus the skill
// records for the text test. The helpers build server-shaped records and put them into the player
// data, after which a test calls the handler method that reads them.
class GodEquipHandlerTest : public playertest::PlayerTest {
protected:
    GodEquipHandlerTest() {
        config->put<kqGodEquipTable>();
        for (int id : {kBook, kTiger, kNeedle}) {
            rvGodEquipRecord& r = config->edit<kqGodEquipTable>().records[id];
            r.id = id;
            r.qualityMax = 4;
            // Entry q - 1 lists the parts for leaving quality q: quality 1 needs 5101 to 5104 and
            // quality 3 needs 5301 to 5304. Three entries are enough because quality 4 is the top.
            for (int q = 1; q <= 3; ++q)
                r.upQualitys.push_back(std::vector<double>{5001.0 + 100 * q, 5002.0 + 100 * q, 5003.0 + 100 * q,
                                                           5004.0 + 100 * q});
        }
        config->put<kqSkillTable>();
        // The common record answers for skill ids that have no record of their own.
        config->edit<kqSkillTable>().commonRecord.descBase = "Kỹ năng";
        for (int id : {211, 311, 999}) {
            kqSkillRecord& s = config->edit<kqSkillTable>().records[id];
            s.id = id;
            // Each asterisk marks a place where the computed number goes in, padded by a space on
            // both sides; hence the double space in the expected texts.
            s.descBase = "Gây *sát thương, hồi *máu";
        }
    }
    kqGodEquipHandler& gods() { return *g_Self->kGodEquipHandler; }
    // Builds one owned record. The fight value is 100 times the template id, so the needle has
    // 300, and a fight value read from the wrong record shows up at once. Only the listed
    // positions count as fitted.
    static Json godEquip(int templateId, int quality, std::initializer_list<int> fittedPositions = {}) {
        Json parts = Json::array();
        for (int p : fittedPositions) parts.push_back({{"PartType", p}, {"AttrType", 1}, {"AttrValue", 10}});
        return {{"TemplateId", templateId},
                {"Quality", quality},
                {"FightValue", 100 * templateId},
                {"EquipPartsInfo", {{"EquipPartList", parts}}}};
    }
    // Replaces the whole section. A current id of 0 means that the server made no choice.
    void owns(int current, const Json& list) {
        data()["GodEquipsInfo"] = {{"TemplateId", current}, {"GodEquipListLen", list.size()}, {"GodEquipList", list}};
    }
};

TEST_F(GodEquipHandlerTest, TheCurrentGodEquipmentIsTheServersChoiceOrTheLastOwned) {
    struct Case {
        const char* name;
        int serverChoice;
        Json list;
        int current;
    };
    // In the first case the tiger stands last although the needle has the larger id, so the
    // default goes by list position and not by id.
    const Case cases[] = {
        {"no choice: the last of three", 0, Json::array({godEquip(kBook, 1), godEquip(kNeedle, 1), godEquip(kTiger, 1)}),
         kTiger},
        {"the server's choice", kNeedle, Json::array({godEquip(kBook, 1), godEquip(kNeedle, 1)}), kNeedle},
        {"none owned", 0, Json::array(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One handler serves all the cases, so init comes before each entry into the game to start
        // the round anew.
        gods().init();
        owns(c.serverChoice, c.list);
        gods().onAfterEnterGame();
        EXPECT_EQ(gods().curGodEquipId(), c.current);
        EXPECT_EQ(gods().getCurGodEqiupFightValue(), c.current ? 100 * c.current : 0);
    }
    gods().init();
    // The section is removed altogether here, which differs from the empty list above: the handler
    // must cope with a missing key as well.
    data().erase("GodEquipsInfo");
    gods().onAfterEnterGame();
    EXPECT_EQ(gods().curGodEquipId(), 0);
    EXPECT_EQ(gods().getGodEquipCount(), 0);
    EXPECT_FALSE(gods().godEquipCanUpgrade());
}

// A pick made on the client outranks the server's choice for as long as the picked template is
// still owned. Updates are merged by template: a known one is replaced and a new one is added.
TEST_F(GodEquipHandlerTest, APickedGodEquipmentStaysCurrentThroughLevelGradeAndPartAnswers) {
    owns(kNeedle, Json::array({godEquip(kBook, 1), godEquip(kNeedle, 1)}));
    gods().onAfterEnterGame();
    // The lineup's picker chooses the book; a level-up answer of the needle keeps it.
    gods().setCurGodEquipId(kBook);
    // The answer concerns the needle, which is also the server's choice, so a handler that made
    // the updated record current would lose the pick.
    Json levelled = godEquip(kNeedle, 1);
    levelled["Level"] = 5;
    gods().updateGodEquipInfo(levelled);
    EXPECT_EQ(gods().curGodEquipId(), kBook);
    EXPECT_EQ(gods().getGodEquipData(kNeedle)->at("Level"), 5);
    // A new one joins the list without taking the pick.
    gods().updateGodEquipInfo(godEquip(kTiger, 1));
    EXPECT_EQ(gods().curGodEquipId(), kBook);
    EXPECT_EQ(gods().getGodEquipCount(), 3);
    // A pick that is no longer owned gives way to the server's choice.
    owns(kNeedle, Json::array({godEquip(kNeedle, 1)}));
    // The book has left the list, so the update finds the pick invalid and falls back to the
    // needle.
    gods().updateGodEquipInfo(godEquip(kNeedle, 2));
    EXPECT_EQ(gods().curGodEquipId(), kNeedle);
    // Without a list nothing is merged.
    data()["GodEquipsInfo"] = Json::object();
    gods().updateGodEquipInfo(godEquip(kTiger, 1));
    // Asked through contains, because indexing a mutable JSON object with a missing key would
    // itself create that key.
    EXPECT_FALSE(data()["GodEquipsInfo"].contains("GodEquipList"));
}

// For the step out of the present quality, each position must be either fitted already or covered
// by a bag item with exactly the part's template.
TEST_F(GodEquipHandlerTest, AQualityStepNeedsEveryPartFittedOrInTheBag) {
    struct Case {
        const char* name;
        Json godEquip;
        std::vector<int> bag;
        bool can;
    };
    // In the second case the bag holds 5104, the fourth part of the step from quality 1. The tiger
    // is at quality 2 and needs 5204, so a part for the right position but the wrong quality does
    // not help.
    const Case cases[] = {
        {"positions 2 and 4 lie in the bag", godEquip(kTiger, 2, {1, 3}), {5202, 5204}, true},
        {"position 4 is missing", godEquip(kTiger, 2, {1, 3}), {5202, 5104}, false},
        {"all four fitted: the bag is not asked", godEquip(kTiger, 2, {1, 2, 3, 4}), {}, true},
        {"nothing fitted, all in the bag", godEquip(kTiger, 1), {5101, 5102, 5103, 5104}, true},
        {"at the highest quality", godEquip(kTiger, 4, {1, 2, 3, 4}), {5401, 5402, 5403, 5404}, false},
        {"a template the table lacks", godEquip(77, 1, {1, 2, 3, 4}), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json list = Json::array();
        // Bag entries get running item ids, so two of them never share an id within a case.
        int itemId = 1;
        for (int t : c.bag) list.push_back({{"ItemId", itemId++}, {"TemplateId", t}});
        data()["BagInfo"]["BagItemInfo"]["BagEquipList"] = list;
        EXPECT_EQ(gods().isGodequipCanUpgrade(&c.godEquip), c.can);
        // The book is at quality 4 and has no step left, so a lit dot can only come from the
        // case's own record, which stands second.
        owns(0, Json::array({godEquip(kBook, 4), c.godEquip}));
        gods().updateNotify();
        EXPECT_EQ(gods().godEquipCanUpgrade(), c.can);
    }
    EXPECT_FALSE(gods().isGodequipCanUpgrade(nullptr));
}

// Each formula raises one main attribute to the power 1.6 and adds shares of the other two. Force
// differs from the others, so using the wrong main attribute changes the number: skill 211 builds
// on Force 100, skill 311 on Intelligence 50.
TEST_F(GodEquipHandlerTest, SkillTextsShowTheComputedNumber) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    Json g = godEquip(kTiger, 1);
    g["Force"] = 100;
    g["Intelligence"] = 50;
    g["Tili"] = 50;
    struct Case {
        int skillId;
        std::string text;
    };
    const Case cases[] = {
        // 0.1 x 100^1.6 + 0.1 x 50 + 0.1 x 50 = 158.49 + 10.
        {211, "Gây  168.5 sát thương, hồi  168.5 máu"},
        // 0.12 x 50^1.6 + 0.12 x 100 + 0.12 x 50.
        {311, "Gây  80.7 sát thương, hồi  80.7 máu"},
        // A skill without a formula keeps its text.
        {999, "Gây *sát thương, hồi *máu"},
        // A skill the table lacks: the common record's.
        {888, "Kỹ năng"},
    };
    for (const Case& c : cases) EXPECT_EQ(gods().getgodEquipSkilldesc(&g, c.skillId), c.text) << c.skillId;
    // Only the id without a record is logged, and once; 999 has a record and merely lacks a
    // formula.
    EXPECT_EQ(countLogs("invalid skillId: 888"), 1);
    EXPECT_EQ(gods().getgodEquipSkilldesc(nullptr, 211), "");
}

// Values are summed by attribute type over the fitted parts, and the largest sum is named only if
// no other equals it.
TEST_F(GodEquipHandlerTest, TheLargestPartAttributeIsNamedOnlyWhenItStandsAlone) {
    using namespace EAttrType;
    // Puts a god equipment with just these parts into the player data and returns its largest
    // attribute. The part position is 1 throughout, since only type and value vary in this test.
    auto withParts = [&](std::initializer_list<std::pair<int, double>> parts) {
        Json g = godEquip(kTiger, 2);
        Json& list = g["EquipPartsInfo"]["EquipPartList"];
        for (auto [type, value] : parts) list.push_back({{"PartType", 1}, {"AttrType", type}, {"AttrValue", value}});
        owns(0, Json::array({g}));
        return gods().getGodequipMaxAttr(kTiger);
    };
    // Force has 120 and the two Intelligence parts add up to 120, so they tie above Tili's 80 and
    // no name is given.
    auto shared = withParts({{EAttrType_Force, 120}, {EAttrType_Intelligence, 60}, {EAttrType_Intelligence, 60},
                             {EAttrType_Tili, 80}});
    EXPECT_EQ(shared.name, "");
    EXPECT_EQ(shared.type, EAttrType_MaxNum);
    // Each value is rounded first: 60.4 + 60.4 counts 120, not 120.8.
    auto force = withParts({{EAttrType_Force, 120.5}, {EAttrType_Intelligence, 60.4}, {EAttrType_Intelligence, 60.4},
                            {EAttrType_HP, 999}});
    EXPECT_EQ(force.type, EAttrType_Force);
    data().erase("GodEquipsInfo");
    // An empty type means there is no god equipment to look at, which callers can tell from a tie,
    // where the type is EAttrType_MaxNum.
    EXPECT_EQ(gods().getGodequipMaxAttr(kTiger).type, std::nullopt);
}

}  // namespace

namespace {

TEST_F(GodEquipHandlerTest, TheChapterThatBringsAGodEquipmentIsNamedOrOwnedFromTheStart) {
    // The chapters' names are data texts, shown through the translation.
    config->put(kqForceRows{std::make_shared<const kqCsvRows>(
        kqCsvRows{{"id", "name"}, {"id", "name"}, {"1", "黄巾"}, {"2", "董卓"}})});
    config->put<kqTranslationTable>();
    // The translation is keyed by the source text itself, so this key must match the name in the
    // chapter row exactly.
    config->edit<kqTranslationTable>().records["董卓"] = "Đổng Trác";
    EXPECT_EQ(kqGodEquipHandler::getMapName(2), "Đổng Trác");
    // The text for chapters without a row comes from the string table, so it has to be loaded
    // before the next two checks.
    loadStringTable();
    // Neither 0 nor 3 has a row in the chapter table, and both get the same fallback text.
    EXPECT_EQ(kqGodEquipHandler::getMapName(0), "Sở hữu từ đầu");
    EXPECT_EQ(kqGodEquipHandler::getMapName(3), "Sở hữu từ đầu");
}

}  // namespace
