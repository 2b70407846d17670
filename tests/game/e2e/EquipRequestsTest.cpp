// The equipment, gem and god-equipment requests against the stand-in server.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/hero/kqNetMsgGem.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using standin::Json;

// Each test starts from this role, and its numbers carry the expected results below: piece 8 lies
// in the bag at level 10, piece 7 is worn by hero 1001, and the stacks are 4 gems (item 9), 100 of
// material (item 13) and 20 stones (item 15). Changing a count or level here shifts the sums
// checked later, such as 85 material or 99000 gold.
const char* const kForge = R"({
    "BaseInfo": {"PlayerId": 100001, "Level": 20,
                 "Wealth": {"MoneyDiamond": 100, "MoneyGold": 100000, "EquipMoney": 0, "Junling": 3600}},
    "HeroList": {"HeroDataList": [
        {"TemplateId": 1001, "Level": 30, "Star": 1,
         "EquipData": {"EquipCount": 1, "EquipDatas": [{"ItemId": 7, "TemplateId": 1001001, "Count": 1, "Level": 1}]}}]},
    "BagInfo": {"BagItemInfo": {"BagEquipList": [
                    {"ItemId": 8, "TemplateId": 1002004, "Count": 1, "Level": 10, "UpgradeCrit": 1},
                    {"ItemId": 13, "TemplateId": 9000006, "Count": 100},
                    {"ItemId": 9, "TemplateId": 3004001, "Count": 4},
                    {"ItemId": 10, "TemplateId": 3004002, "Count": 1},
                    {"ItemId": 14, "TemplateId": 3005001, "Count": 1},
                    {"ItemId": 11, "TemplateId": 4009001, "Count": 20},
                    {"ItemId": 12, "TemplateId": 5005101, "Count": 1},
                    {"ItemId": 15, "TemplateId": 9000007, "Count": 20}]},
                "EquipFragInfo": {"EquipFragList": [{"TemplateId": 1001003, "Count": 5}]},
                "HeroFragInfo": {"HeroFragList": []}},
    "GodEquipsInfo": {"GodEquipListLen": 1, "GodEquipList": [
        {"TemplateId": 1, "Level": 1, "Exp": 0, "Quality": 1, "EquipPartsInfo": {"EquipPartList": []}}]}
})";

class EquipRequestsTest : public standin::StandInTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test gets kForge afresh and none
    // sees what another spent, wore or opened.
    EquipRequestsTest() {
        loadStringTable();
        items({});
        start(Json::parse(kForge));
    }
    // Finds a bag entry by its ItemId, not its TemplateId, and gives null once the piece has left
    // the bag, worn or decomposed. The pointer leads into the live game data, so look the entry up
    // again after each flush instead of keeping it. Every entry of the list must carry an ItemId,
    // as the const lookup does not allow a missing key.
    const Json* bagEntry(long long itemId) {
        for (const Json& e : game()["BagInfo"]["BagItemInfo"]["BagEquipList"])
            if (e["ItemId"] == itemId) return &e;
        return nullptr;
    }
    bool sawEvent(const std::vector<std::string>& events, const char* name) {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
};

// The bodies are read before flush, while the request just sent is still the last one, and the
// results after it, once the answer has been handled.
TEST_F(EquipRequestsTest, TakingOffAndPuttingOnNameTheirSlots) {
    kqNetMsgEquip::SwapEquip_Req(kqItemSlot::of(1001, 7), kqItemSlot::freePlace(std::nullopt));
    // Comparing the dumped text also pins the order of the keys and the whole-number form. A slot
    // with a hero has BagType 2 and his id; the bag has BagType 1 and -1 for the hero.
    EXPECT_EQ(lastBody()["SrcSlot"].dump(), R"({"BagType":2,"BagParam":1001,"ItemId":7})");
    // ItemId -1 stands for a free place: the request names where the piece goes but no piece to
    // trade with.
    EXPECT_EQ(lastBody()["DstSlot"].dump(), R"({"BagType":1,"BagParam":-1,"ItemId":-1})");
    flush();
    ASSERT_NE(bagEntry(7), nullptr);
    EXPECT_TRUE(g_Self->kHeroHandler->getHeroEquips(1001).empty());
    EXPECT_EQ(shown.events.back(), "Event_SwapEquip_Ack");

    kqNetMsgEquip::SwapEquip_Req(kqItemSlot::of(std::nullopt, 8), kqItemSlot::freePlace(1001));
    EXPECT_EQ(lastBody()["SrcSlot"].dump(), R"({"BagType":1,"BagParam":-1,"ItemId":8})");
    EXPECT_EQ(lastBody()["DstSlot"].dump(), R"({"BagType":2,"BagParam":1001,"ItemId":-1})");
    flush();
    EXPECT_EQ(bagEntry(8), nullptr);
    // Exactly one, because piece 7 came off in the first swap and only piece 8 has gone on since.
    ASSERT_EQ(g_Self->kHeroHandler->getHeroEquips(1001).size(), 1u);

    kqNetMsgEquip::SwapEquip_Req(kqItemSlot::of(std::nullopt, 9), kqItemSlot::freePlace(1001));
    flush();
    EXPECT_NE(lastBubble().find("[1003]"), std::string::npos) << "a gem is no equipment";
}

TEST_F(EquipRequestsTest, ForgeAnswersPlayTheirEffectsAndSounds) {
    struct Case {
        const char* name;
        std::function<void()> send;
        // Two levels of optional: an empty outer one means no effect may play at all, while an
        // empty inner one means the effect plays with its id but without a number.
        std::optional<std::pair<int, std::optional<double>>> effect;
        std::string bubble;  // a text number's text, or ""
        bool gemNotify;
    };
    const kqItemSlot piece = kqItemSlot::of(std::nullopt, 8);
    // The cases run in turn on one role, so their order matters: the gem needs the hole opened
    // before it, the change and the removal need a gem in place, and the re-roll finds one open
    // hole. Moving a case, or adding one that spends something, also alters the totals after the
    // loop.
    const std::vector<Case> cases = {
        {"upgrade once", [&] { kqNetMsgEquip::UpgradeEquip_Req(piece, EEquipUpgradeType::Once); },
         std::pair{3, std::optional<double>(1)}, "", true},
        {"upgrade all a hero wears", [] { kqNetMsgEquip::UpgradeHeroAllEquip_Req(1001); },
         std::pair{3, std::optional<double>()}, "", false},
        {"open the first hole", [&] { kqNetMsgEquip::EquipOpenHole_Req(piece, 1); },
         std::pair{5, std::optional<double>()}, "", true},
        {"insert a gem", [&] { kqNetMsgEquip::EquipGemInsert_Req(piece, 9, 1); },
         std::pair{6, std::optional<double>()}, "", true},
        {"change the gem", [&] { kqNetMsgEquip::EquipGemChange_Req(piece, 10, 1); }, std::nullopt,
         getStringTable(kqNetMsgEquip::kStrGemChanged), false},
        {"remove the gem", [&] { kqNetMsgEquip::EquipGemRemove_Req(piece, 1); }, std::nullopt,
         getStringTable(kqNetMsgEquip::kStrGemRemoved), true},
        {"re-roll the holes", [&] { kqNetMsgEquip::EquipGemHoleRefresh_Req(piece); }, std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.effects.clear();
        shown.bubbles.clear();
        // The event list is not cleared as the effects and bubbles are; its length is noted so
        // that only the events of this case are looked at.
        const size_t first = shown.events.size();
        c.send();
        flush();
        if (c.effect) {
            // This stops the whole test, not just the case, since the next line reads the first
            // effect and later cases rest on this one having worked.
            ASSERT_EQ(shown.effects.size(), 1u);
            EXPECT_EQ(shown.effects[0], *c.effect);
        } else {
            EXPECT_TRUE(shown.effects.empty());
        }
        // The whole list is compared, so a case with no text fails on any bubble, and one with a
        // text fails if it comes twice.
        EXPECT_EQ(shown.bubbles, c.bubble.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.bubble});
        const std::vector<std::string> events = eventsSince(first);
        EXPECT_EQ(sawEvent(events, "Event_Gem_Notify"), c.gemNotify);
        // Only the single upgrade may raise this event. The case is known by its name, so renaming
        // it in the table means renaming it here.
        EXPECT_EQ(sawEvent(events, "Event_EequipUpgrade"), std::string(c.name) == "upgrade once");
    }
    // One level up from 10. The upgrade of all a hero wears leaves this piece alone, because it
    // lies in the bag and not on hero 1001.
    EXPECT_EQ((*bagEntry(8))["Level"], 11);
    // The stack goes from 4 to 3 on the insert and back to 4 on the change, which puts item 10's
    // gem in its place; the removal then takes out that other gem.
    EXPECT_EQ((*bagEntry(9))["Count"], 4) << "inserted, changed back out, counted again";
    // The first hole cost 10 of the material, the re-roll of one open hole 5.
    EXPECT_EQ((*bagEntry(13))["Count"], 85);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 100);
}

TEST_F(EquipRequestsTest, RefusedForgeRequestsChangeNothing) {
    const kqItemSlot piece = kqItemSlot::of(std::nullopt, 8);
    struct Case {
        const char* name;
        std::function<void()> send;
        int code;
    };
    // Each case counts on the earlier ones being refused: hole 2 is asked for while hole 1 is
    // closed, and the gem then aims at hole 1, which is still closed. The last one gets its own
    // code, as god equipment 1 starts with an empty part list.
    const std::vector<Case> cases = {
        {"a piece not held", [] { kqNetMsgEquip::UpgradeEquip_Req(kqItemSlot::of(std::nullopt, 99), 1); }, 1003},
        {"an upgrade kind unknown", [&] { kqNetMsgEquip::UpgradeEquip_Req(piece, 7); }, 1003},
        {"holes out of order", [&] { kqNetMsgEquip::EquipOpenHole_Req(piece, 2); }, 1003},
        {"a gem into a hole not open", [&] { kqNetMsgEquip::EquipGemInsert_Req(piece, 9, 1); }, 1003},
        {"gems of different levels", [] { kqNetMsgGem::GemCompose_Req({3004001, 3004002, 3005001}); }, 1003},
        {"a grade without its parts", [] { kqNetMsgGodEquip::UpGodEquipQuality_Req(1); }, 1018},
    };
    // A copy, not a reference, or the comparison after the loop would hold the data against
    // itself. It is made once, so a change fails the test without telling which case caused it.
    const Json before = game();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five of the six cases expect 1003, so a bubble left from the case before could pass for
        // this one's answer.
        g_Bubble->clearLastBubbleText();
        c.send();
        flush();
        EXPECT_NE(lastBubble().find("[" + std::to_string(c.code) + "]"), std::string::npos) << lastBubble();
    }
    EXPECT_EQ(game(), before);
}

TEST_F(EquipRequestsTest, AGemOfAnotherShapeThanTheHolesIsRefusedEitherWay) {
    const kqItemSlot piece = kqItemSlot::of(std::nullopt, 8);
    kqNetMsgEquip::EquipOpenHole_Req(piece, 1);  // the first hole is square
    flush();
    // The snapshot is taken anew at each call, because the accepted insert between the two
    // refusals changes the game data.
    auto refused = [&](const std::function<void()>& send) {
        const Json before = game();
        g_Bubble->clearLastBubbleText();
        send();
        flush();
        EXPECT_NE(lastBubble().find("[1003]"), std::string::npos) << lastBubble();
        EXPECT_EQ(game(), before);
    };
    refused([&] { kqNetMsgEquip::EquipGemInsert_Req(piece, 14, 1); });  // a round gem
    // A change needs a gem already in the hole, so a fitting one goes in first; the second refusal
    // is then about the shape and not about an empty hole.
    kqNetMsgEquip::EquipGemInsert_Req(piece, 9, 1);
    flush();
    EXPECT_EQ((*bagEntry(9))["Count"], 3) << "a square one goes in";
    refused([&] { kqNetMsgEquip::EquipGemChange_Req(piece, 14, 1); });
}

TEST_F(EquipRequestsTest, GemComposeLeavesItsPopupToTheWindow) {
    // All three come from the stack of 4 in item 9, and the 1000 gold for them is what brings
    // 100000 down to 99000 below.
    kqNetMsgGem::GemCompose_Req({3004001, 3004001, 3004001});
    EXPECT_EQ(lastBody()["GemList"], Json::parse("[3004001, 3004001, 3004001]"));
    flush();
    EXPECT_TRUE(shown.popups.empty());
    EXPECT_TRUE(g_Self->kBagHandler->gemComposeAnswered());
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyGold"], 99000);
    EXPECT_EQ(shown.events.back(), "Event_GemsDecomposeSuccess");
    // The test does here what is left to the window: the award is held back after the answer, and
    // this call lets its popup show.
    g_Self->endShowAwardGetList();
    ASSERT_EQ(shown.popups.size(), 1u);
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{EAwardType_Item, 3004002, {1}}})) << "the gem gained, not the gold";
}

TEST_F(EquipRequestsTest, DecompositionRowsAndTheirPopup) {
    const Json selection = Json::parse(R"({
        "1": {"isFrag": true, "equip": {"TemplateId": 1001003}, "count": 2},
        "2": {"isFrag": false, "equip": {"ItemId": 8, "TemplateId": 1002004}, "count": 1}
    })");
    kqNetMsgGodEquip::EquipDecompose_Req(selection);
    // A row is kind, ItemId, TemplateId, count. Fragments are kind 5 with -1, as they have no
    // ItemId; whole pieces are kind 6 with theirs. The keys "1" and "2" of the selection are not
    // sent.
    EXPECT_EQ(lastBody()["EquipList"], Json::parse("[[5, -1, 1001003, 2], [6, 8, 1002004, 1]]"));
    flush();
    EXPECT_EQ(bagEntry(8), nullptr);
    EXPECT_TRUE(shown.popups.empty());
    g_Self->endShowAwardGetList();
    ASSERT_EQ(shown.popups.size(), 1u);
    // The purple plate of level 10: its quality's 30 and its 3000 with the purple upgrades of
    // levels 1 to 9; two white fragments at 200 / 5 each and none of the money.
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{EAwardType_Gold, -1, {5650}}, {EAwardType_EquipMoney, -1, {30}}}))
        << "the currencies only";
    EXPECT_TRUE(g_Self->kBagHandler->equipDecomposeAnswered());
}

// The first four entries each break one rule: a whole piece without ItemId, a TemplateId given as
// text, a count of 0, and a count that is not whole. The good one comes last, which shows that a
// bad entry is skipped and does not end the list.
TEST_F(EquipRequestsTest, DecompositionEntriesWithoutTheirNumbersAreLeftOut) {
    const Json selection = Json::parse(R"([
        {"isFrag": false, "equip": {"TemplateId": 1002001}, "count": 1},
        {"isFrag": true, "equip": {"TemplateId": "1001003"}, "count": 2},
        {"isFrag": true, "equip": {"TemplateId": 1001003}, "count": 0},
        {"isFrag": true, "equip": {"TemplateId": 1001003}, "count": 1.5},
        {"isFrag": true, "equip": {"TemplateId": 1001003}, "count": 1}
    ])");
    kqNetMsgGodEquip::EquipDecompose_Req(selection);
    // Must hold before the body is read. It is also the base for the last check, where the count
    // staying at 1 shows that neither of the two later calls sent anything.
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastBody()["EquipList"], Json::parse("[[5, -1, 1001003, 1]]"));
    EXPECT_EQ(countLogs("left out a selection entry"), 4);

    kqNetMsgGodEquip::EquipDecompose_Req(Json::array());
    kqNetMsgGodEquip::EquipDecompose_Req(Json::parse(R"([{"equip": 5}])"));
    EXPECT_EQ(sentCount(), 1u) << "nothing is sent for an empty list";
}

TEST_F(EquipRequestsTest, GodEquipmentLevelPartsAndGrade) {
    // Twelve stones of 10 exp each, levelled by the table's needs up to the player's level.
    kqNetMsgGodEquip::UpGodEquipLevel_Req(
        Json::parse(R"({"TemplateId": 1, "ItemId": 15, "ItemTemplateId": 9000007, "Count": 12})"));
    flush();
    const Json& god = game()["GodEquipsInfo"]["GodEquipList"][0];
    kqGodEquipUpgradeTable levels;
    levels.load("config.godEquip_upgrade");
    // The expected result is worked out from the same table, from level 1 and exp 0 with 12 x 10 =
    // 120 exp and the role's level 20 as the cap, so the test follows the table when its needs
    // change.
    const kqLevelExp expected = levels.getLevelExpAfterAddExp(
        1, 0, 10, static_cast<int>(game()["BaseInfo"]["Level"].get<double>()), 12);
    EXPECT_EQ(god["Level"], expected.level);
    EXPECT_EQ(god["Exp"], expected.exp);
    EXPECT_GT(god["Intelligence"].get<double>(), 0) << "the record carries its attributes";
    ASSERT_EQ(shown.useItems.size(), 1u);
    EXPECT_EQ(shown.useItems[0].kind, 3);
    EXPECT_EQ(shown.useItems[0].templateId, 9000007);
    EXPECT_EQ(shown.useItems[0].count, 12);
    EXPECT_EQ(shown.events.back(), "Event_GodEquip_refresh");
    // A skill book is no god-equipment stone.
    g_Bubble->clearLastBubbleText();
    kqNetMsgGodEquip::UpGodEquipLevel_Req(
        Json::parse(R"({"TemplateId": 1, "ItemId": 11, "ItemTemplateId": 4009001, "Count": 1})"));
    flush();
    EXPECT_NE(lastBubble().find("[1003]"), std::string::npos) << lastBubble();

    // The part of slot 1 of its grade's recipe goes in with its main attribute.
    kqNetMsgGodEquip::AddGodEquipParts_Req(
        Json::parse(R"({"TemplateId": 1, "PartType": 1, "PartTid": 5005101, "ItemId": 12})"));
    flush();
    // Read again from the game data and not through the earlier reference, since an answer may put
    // a new record in place of the one it points to.
    const Json& parts = game()["GodEquipsInfo"]["GodEquipList"][0]["EquipPartsInfo"]["EquipPartList"];
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]["TemplateId"], 5005101);
    // The shipped part of slot 1 of the first grade: force, 12.
    EXPECT_EQ(parts[0]["AttrType"], 1);
    EXPECT_EQ(parts[0]["AttrValue"], 12);
    EXPECT_EQ(shown.events.back(), "Event_GodEquip_PartListChanged");
    EXPECT_EQ(game()["GodEquipsInfo"]["GodEquipListLen"], 1) << "replaced, not appended";
}

}  // namespace
