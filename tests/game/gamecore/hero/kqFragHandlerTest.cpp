/*
 * Checks how hero, equipment and god-part fragments are judged against their costs, and how the
 * red dots follow. Each test writes fragment and hero lists as JSON straight into the player data,
 * asks the fragment handler, then has the notify handler refresh and reads the dots. The fixture's
 * tables set the costs that the expected answers rest on. Because the lists are written behind the
 * handlers' backs, a dot is only meaningful after refreshFrag has run again.
 */
#include "game/gamecore/hero/kqFragHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;
using namespace EHeroType;
using namespace EItemType;

// Gives the tests three force heroes, the compose cost for one decompose record, and helpers that
// overwrite a whole list at a time, so nothing from an earlier list survives a call.
class FragHandlerTest : public playertest::PlayerTest {
protected:
    FragHandlerTest() {
        // 1001 starts at 1 star, 1002 at 2; star N costs 10 * N fragments.
        for (int id : {1001, 1002, 1003}) {
            rvHeroRecord& r = hero(id, EHeroType_Force);
            // Index 0 holds the price of the first star, so a hero at 3 stars pays for the next
            // one from index 3, which is 40.
            for (int n = 0; n < 5; ++n) r.starNeedFrag[static_cast<size_t>(n)] = 10.0 * (n + 1);
            r.startNum = id == 1002 ? 2 : 1;
            r.quality = 3;
        }
        // Record 4 matches the last argument given to item() in the equipment test, which puts the
        // compose threshold there at 30 fragments.
        config->edit<kqEquipDecomposeTable>().records[4].composeNeedNum = 30;
        config->edit<kqEquipDecomposeTable>().records[4].composeNeedGold = 500;
    }
    kqFragHandler& frags() { return *g_Self->kFragHandler; }
    kqNotifyHandler& notices() { return *g_Self->kNotifyHandler; }
    void owns(const char* heroes) { data()["HeroList"]["HeroDataList"] = Json::parse(heroes); }
    void heroFrags(const char* list) { data()["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::parse(list); }
    void equipFrags(const char* list) { data()["BagInfo"]["EquipFragInfo"]["EquipFragList"] = Json::parse(list); }
    // Reduces the entries to (template, count) pairs, so that a comparison covers order and counts
    // and ignores other fields.
    static std::vector<std::pair<int, int>> entries(const std::vector<Json>& list) {
        std::vector<std::pair<int, int>> out;
        for (const Json& e : list) out.emplace_back(e["TemplateId"].get<int>(), e["Count"].get<int>());
        return out;
    }
};

// Star-up applies to owned heroes and compose to unowned ones, so the two are never true together
// in these cases, and the dot equals either one being true. Counts of 40 and 39, and of 20 and 19,
// pin the threshold as inclusive.
TEST_F(FragHandlerTest, StarUpAndComposeFollowOwnershipStarsAndTheNeededFragments) {
    struct Case {
        const char* heroes;
        int templateId;
        int count;
        bool canStarUp, canCompose, dot;
    } cases[] = {
        // Owned at 5 stars: no sixth star, whatever the fragments.
        {R"([{"TemplateId": 1001, "Star": 5}])", 1001, 999, false, false, false},
        // Owned at 3 stars: the fourth star costs 40.
        {R"([{"TemplateId": 1001, "Star": 3}])", 1001, 40, true, false, true},
        {R"([{"TemplateId": 1001, "Star": 3}])", 1001, 39, false, false, false},
        // Not owned, starting at 2 stars: composing costs the second star's 20.
        {"[]", 1002, 20, false, true, true},
        {"[]", 1002, 19, false, false, false},
        // Unknown to the hero table: nothing is needed, so even no fragment composes it.
        {"[]", 4711, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templateId) + " " + c.heroes + " count " + std::to_string(c.count));
        owns(c.heroes);
        Json list = Json::array();
        // A single entry keeps the dot tied to the template under test, since the dot looks at the
        // list and not at one id.
        list.push_back({{"TemplateId", c.templateId}, {"Count", c.count}});
        data()["BagInfo"]["HeroFragInfo"]["HeroFragList"] = list;
        EXPECT_EQ(frags().getHeroCanStarUp(c.templateId), c.canStarUp);
        EXPECT_EQ(frags().isHeroFragCanCompose(c.templateId), c.canCompose);
        notices().refreshFrag();
        EXPECT_EQ(notices().getEvent(ENoticeEvent::HeroFragCompose), c.dot);
    }
}

// The list order differs from the id order and holds 1002 twice, so a search that stops at the
// first entry of a template, or takes the largest count, would fail here.
TEST_F(FragHandlerTest, TheFirstIdSearchesTakeTheFirstFittingEntryInListOrder) {
    owns(R"([{"TemplateId": 1001, "Star": 1}, {"TemplateId": 1003, "Star": 5}])");
    heroFrags(R"([{"TemplateId": 1003, "Count": 500}, {"TemplateId": 1002, "Count": 5},
                  {"TemplateId": 1001, "Count": 20}, {"TemplateId": 1002, "Count": 20}])");
    // 1003 is at 5 stars; the first 1002 entry is short of 20; 1001 owned at 1 star needs 20.
    EXPECT_EQ(frags().getHeroFragCanStarUpId(), 1001);
    // The search has to go on past the 1002 entry with 5 fragments to the later one with 20.
    EXPECT_EQ(frags().getHeroFragCanComposeId(), 1002);
}

TEST_F(FragHandlerTest, EquipmentAndGodPartFragmentsLightTheirOwnDots) {
    item(5001, EItemType_Equip, 1, 4);
    item(6001, EItemType_GodEquipPart, 1, 4);
    // 9999 has no item record and is passed over in spite of its 100 fragments; 6001 is one short
    // of 30.
    equipFrags(R"([{"TemplateId": 9999, "Count": 100}, {"TemplateId": 5001, "Count": 30},
                   {"TemplateId": 6001, "Count": 29}])");
    EXPECT_EQ(frags().getEquipFragCanComposeId(), 5001);
    EXPECT_EQ(frags().getGodFragCanComposeId(), 0);
    notices().refreshFrag();
    EXPECT_TRUE(notices().getEvent(ENoticeEvent::ItemFragCompose));
    EXPECT_FALSE(notices().getEvent(ENoticeEvent::GodEquipFragData));

    // The counts are swapped, so one dot must go out while the other lights up, which shows that
    // each follows its own kind of item.
    equipFrags(R"([{"TemplateId": 5001, "Count": 29}, {"TemplateId": 6001, "Count": 30}])");
    notices().refreshFrag();
    EXPECT_FALSE(notices().getEvent(ENoticeEvent::ItemFragCompose));
    EXPECT_TRUE(notices().getEvent(ENoticeEvent::GodEquipFragData));
}

TEST_F(FragHandlerTest, AnEmptyFragmentListFindsNothingAndClearsEveryDot) {
    // The dots are lit by hand first; otherwise a refresh that did nothing would pass as well.
    notices().setEvent(ENoticeEvent::ItemFragCompose, true);
    notices().setEvent(ENoticeEvent::GodEquipFragData, true);
    notices().setEvent(ENoticeEvent::HeroFragCompose, true);
    EXPECT_EQ(frags().getHeroFragCanComposeId(), 0);
    EXPECT_EQ(frags().getHeroFragCanStarUpId(), 0);
    EXPECT_EQ(frags().getEquipFragCanComposeId(), 0);
    EXPECT_EQ(frags().getGodFragCanComposeId(), 0);
    notices().refreshFrag();
    EXPECT_FALSE(notices().getEvent(ENoticeEvent::ItemFragCompose));
    EXPECT_FALSE(notices().getEvent(ENoticeEvent::GodEquipFragData));
    EXPECT_FALSE(notices().getEvent(ENoticeEvent::HeroFragCompose));
}

// Unowned heroes with fragments come first, then the table's shown heroes with a count of 0. The
// table names 1003 before 2001, yet the quality 6 hero is expected ahead of the quality 5 one.
TEST_F(FragHandlerTest, TheHeroWindowsListShowsUnownedHeroesMostFragmentsFirstAndShownHeroesLast) {
    hero(1003, EHeroType_Force).quality = 5;
    hero(2001, EHeroType_Intelligence).quality = 6;
    config->edit<kqHeroTable>().needShowHero = {{1003, EHeroType_Force}, {2001, EHeroType_Intelligence}};
    owns(R"([{"TemplateId": 1001, "Star": 1}])");
    heroFrags(R"([{"TemplateId": 1001, "Count": 50}, {"TemplateId": 4711, "Count": 3},
                  {"TemplateId": 1002, "Count": 3}])");
    // The owned hero's fragments are left out; the unknown template goes after its equal.
    EXPECT_EQ(entries(frags().getSortedHeroFragsByType(EHeroType_All)),
              (std::vector<std::pair<int, int>>{{1002, 3}, {4711, 3}, {2001, 0}, {1003, 0}}));
    // The type filter drops 2001, an intelligence hero, and also 4711, which has no hero record to
    // take a type from.
    EXPECT_EQ(entries(frags().getSortedHeroFragsByType(EHeroType_Force)),
              (std::vector<std::pair<int, int>>{{1002, 3}, {1003, 0}}));
    // A shown hero the player owns leaves the list.
    owns(R"([{"TemplateId": 2001, "Star": 1}])");
    // The fragment list is unchanged, but 1002 is a force hero and 4711 has no type, so once 2001
    // is owned nothing is left.
    EXPECT_EQ(entries(frags().getSortedHeroFragsByType(EHeroType_Intelligence)), (std::vector<std::pair<int, int>>{}));
}

}  // namespace
