/*
 * Exercises the hero lineups: editing their twelve slots, matching them to a formation pattern,
 * storing them as text and reading them back, and working out combat power and partner texts.
 * Slots 1 to 9 hold the fighters and 10 to 12 the partners; 0 is an empty slot. Tests either build
 * a lineup from an array or write its stored text and load it with create. They share the player
 * data, config values and event record that the fixture sets up. techId follows from the slots, so
 * it has to be refreshed when they are set by hand.
 */
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;
using Slots = std::array<int, 12>;

class FormationTest : public playertest::PlayerTest {
protected:
    FormationTest() {
        // Account and server id form the front of the storage keys, so they are set before a
        // lineup is saved or loaded.
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_ACCOUNT, "tuan");
        kqGameCore::Instance().setConfigValue(CONFIG_KEY_LAST_SERVERID, "7");
        data()["HeroList"]["HeroDataList"] = Json::array();
        // Heroes 1001 to 1008 are owned, in this order, so list entry 0 is 1001; their fight
        // values run from 100 to 800. Ids outside this range, such as 9999, count as not owned.
        for (int id = 1001; id <= 1008; ++id)
            data()["HeroList"]["HeroDataList"].push_back({{"TemplateId", id}, {"FightValue", 100 * (id - 1000)}});
        watch({kqGameEvent::Event_DefaultFormation_SlotHeroChanged});
    }
    // Writes the slots directly, which sends no event, so a test can count events from zero.
    static kqDefaultFormation lineup(const Slots& s) {
        kqDefaultFormation f;
        f.slots = s;
        f.refreshFormationId();
        return f;
    }
    // Puts raw text under the key that create reads, so values that save would not write can be
    // tried too.
    void store(const std::string& value) {
        kqGameCore::Instance().setConfigValue("tuan_7_defaultformation", value);
    }
};

TEST_F(FormationTest, SlotsOutsideOneToTwelveAreIgnoredAndAMovedHeroLeavesItsOldSlot) {
    auto f = lineup({0, 0, 0, 0, 0, 0, 1003, 0, 0, 0, 0, 0});
    // Slot numbers start at 1, so slot 7 is index 6. One bad number is enough to drop an exchange:
    // 0 to 5 and 5 to 13 both change nothing and send nothing.
    f.replace(13, 1003);
    f.replace(0, 1003);
    f.exchange(0, 5, 1003);
    f.exchange(5, 13, 1003);
    EXPECT_EQ(f.slots, (Slots{0, 0, 0, 0, 0, 0, 1003, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent(kqGameEvent::Event_DefaultFormation_SlotHeroChanged), 0);

    // 1003 already stands in slot 7. Placing it in slot 2 empties slot 7, so the hero is not in
    // the lineup twice, and the whole move counts as one event.
    f.replace(2, 1003);
    EXPECT_EQ(f.slots, (Slots{0, 1003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent(kqGameEvent::Event_DefaultFormation_SlotHeroChanged), 1);

    f.replace(5, 1001);
    f.exchange(2, 5, 1003);  // slot 5 takes the dragged hero, slot 2 what slot 5 held
    EXPECT_EQ(f.slots, (Slots{0, 1001, 0, 0, 1003, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FormationTest, TheFormationNeedsFiveOwnedHeroesInItsExactCellPattern) {
    struct Case {
        Slots slots;
        int techId;
    } cases[] = {
        {{0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 0, 0, 0}, 2001},
        {{0, 1001, 0, 1002, 1003, 1004, 0, 0, 0, 0, 0, 0}, 0},        // four of 2001's cells
        {{0, 1001, 0, 1002, 1003, 1004, 0, 9999, 0, 0, 0, 0}, 0},     // the fifth is not owned
        {{1001, 1002, 0, 1003, 1004, 1005, 0, 1006, 0, 0, 0, 0}, 0},  // six cells: no pattern
        {{1001, 0, 1002, 0, 1003, 0, 1004, 0, 1005, 1006, 0, 0}, 2006},  // support slots don't count
        {{1001, 0, 0, 1002, 1003, 1004, 0, 0, 1005, 0, 0, 0}, 2008},
    };
    // A techId of 0 means no formation. Pattern 2001 is cells 2, 4, 5, 6 and 8, and 2006 is cells
    // 1, 3, 5, 7 and 9. A missing cell, a sixth one or a hero who is not owned gives 0, while the
    // hero in slot 10 leaves 2006 as it is.
    for (const Case& c : cases) EXPECT_EQ(lineup(c.slots).techId, c.techId);
}

TEST_F(FormationTest, SavedSlotsLoadBackAndBadStoredValuesLoadEmpty) {
    auto f = lineup({1001, 0, 1002, 0, 1003, 0, 1004, 0, 1005, 1006, 0, 0});
    f.save();
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("tuan_7_defaultformation"), "1001,0,1002,0,1003,0,1004,0,1005,1006,0,0");
    auto loaded = kqDefaultFormation::create();
    EXPECT_EQ(loaded->slots, f.slots);
    // The stored text holds only the slots, so the formation is worked out again on loading.
    EXPECT_EQ(loaded->techId, 2006);

    store("1001,9999,0,0,0,0,0,0,0,0,0,1002");  // a hero no longer owned reads as empty
    EXPECT_EQ(kqDefaultFormation::create()->slots, (Slots{1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1002}));

    // Too few values, too many, a letter, an empty field, a fraction and a negative number. Each
    // drops the whole lineup, even where 1001 could be read, whereas a hero who is not owned
    // empties just one slot.
    for (const char* bad : {"1001,0,0", "1001,0,0,0,0,0,0,0,0,0,0,0,0", "a,0,0,0,0,0,0,0,0,0,0,0",
                            "1001,,0,0,0,0,0,0,0,0,0,0", "1.5,0,0,0,0,0,0,0,0,0,0,0", "-3,0,0,0,0,0,0,0,0,0,0,0"}) {
        store(bad);
        EXPECT_EQ(kqDefaultFormation::create()->slots, Slots{}) << bad;
    }
    EXPECT_GE(countLogs("unreadable"), 6);
}

TEST_F(FormationTest, EachLineupKindHasItsOwnKeyAndEvent) {
    kqLegionBattleFormation2 legion;
    EXPECT_EQ(legion.storeKey(), "tuan_7_kqLegionBattleFormation2");
    EXPECT_EQ(legion.leastHero, 0);
    EXPECT_EQ(legion.changeEvent(), kqGameEvent::Event_LegionBattle_Formation2Changed);
    EXPECT_EQ(kqArenaAttackFormation().storeKey(), "tuan_7_arenaformation");
    // The member has the same name as the enum type. In a lineup without a limit it tests false,
    // as the last check shows.
    EXPECT_EQ(kqHeroTrial4Formation().E_Formation_Limite, E_Formation_Limite::E_Magic);
    EXPECT_EQ(kqWorldCityFightFormation1().leastHero, 1);
    EXPECT_FALSE(kqDefaultFormation().E_Formation_Limite);
}

TEST_F(FormationTest, ATrialLineupAdmitsOnlyTheHeroesOfItsLimit) {
    // The two heroes differ in both sex and attack type, so each limit on one of these lets in
    // exactly one of them.
    rvHeroRecord& woman = hero(1001, 1);
    woman.gender = ESex::ESex_Female;
    woman.attackType = E_AttackType::E_MagicAttack;
    rvHeroRecord& man = hero(1002, 1);
    man.gender = ESex::ESex_Male;
    man.attackType = E_AttackType::E_PhysicAttack;
    const kqDefaultFormation campaign;
    const kqHeroTrial2Formation women;
    const kqHeroTrial4Formation magic;
    const kqHeroTrial5Formation physic;
    const kqHeroTrial6Formation strongest;
    struct Case {
        const kqBaseFormation& lineup;
        bool woman, man, unknown;
    } cases[] = {
        {campaign, true, true, true},  {women, true, false, false},    {magic, true, false, false},
        {physic, false, true, false},  {strongest, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lineup.admits(1001), c.woman) << c.lineup.suffix();
        EXPECT_EQ(c.lineup.admits(1002), c.man) << c.lineup.suffix();
        // 4242 has no hero record here. The lineups limited by sex or attack type refuse it, and
        // the other two admit it.
        EXPECT_EQ(c.lineup.admits(4242), c.unknown) << c.lineup.suffix();
    }
}

TEST_F(FormationTest, QuestionsOfTheCells) {
    auto f = lineup({0, 1001, 0, 0, 9999, 1003, 0, 0, 0, 1004, 0, 0});
    EXPECT_EQ(f.getWorkingHeroCount(), 2);  // 9999 is not owned, 1004 is a partner
    EXPECT_TRUE(f.isInFormation(1003));
    EXPECT_FALSE(f.isInFormation(1004));
    // Empty slots hold 0, but 0 is no hero, so asking for it must not match them.
    EXPECT_FALSE(f.isInFormation(0));
    // 1003 in slot 6 comes before 1001 in slot 2, so the search does not follow the slot numbers.
    // The same goes for the empty slot: 3 is given although slot 1 is free as well.
    EXPECT_EQ(f.getFirstHeroId(), 1003);
    EXPECT_EQ(f.getEmptyPosIndex(), 3);
    // Only the cells marked 1 are wanted, here 5 to 9. Slots 5 and 6 are taken, so 7 is the
    // answer.
    EXPECT_EQ(f.getEmptyFormationPosIndex({0, 0, 0, 0, 1, 1, 1, 1, 1}), 7);
    EXPECT_EQ(lineup({0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}).getEmptyPosIndex(), 1);
    EXPECT_FALSE(lineup(Slots{}).getFirstHeroId());

    auto g = lineup(f.slots);
    EXPECT_TRUE(f.isEqualTo(g));
    g.removeHero(1003);
    EXPECT_FALSE(f.isEqualTo(g));
    g.copy(f);
    EXPECT_TRUE(f.isEqualTo(g));
}

TEST_F(FormationTest, CombatPowerAddsPartnersScaledByTheirScienceAndTheFighterCount) {
    config->put<kqTechTable>();
    kqTechRecord& tech = config->edit<kqTechTable>().records[kParterTechAttack];
    tech.templateId = kParterTechAttack;
    tech.type = 4;
    // Both rates are powers of two, which a double holds exactly, so ceil gets 12.5 and 62.5 and
    // not a value nudged by rounding.
    tech.attrBase1 = 0.0625;
    tech.attrGrowth1 = 0.125;
    // Fighters 1002 (200) and 1003 (300); partner 1001 (100) on position 1, 1004 on position 2.
    auto f = lineup({1002, 1003, 0, 0, 0, 0, 0, 0, 0, 1001, 1004, 0});
    EXPECT_EQ(f.getCombatPower(), 500);  // no partner science learnt
    // A science listed at level 0 already gives its base rate; only one that is not in the list
    // gives nothing.
    data()["ScienceInfo"]["ScienceInfoList"] = Json::parse(R"([{"ScienceId": 4001, "Level": 0}])");
    EXPECT_EQ(f.getCombatPower(), 500 + 13);  // ceil(100 x 0.0625 x 2); position 2 has no science
    data()["ScienceInfo"]["ScienceInfoList"][0]["Level"] = 2;
    EXPECT_EQ(f.getCombatPower(), 500 + 63);  // ceil(100 x 0.3125 x 2)
    // The partner's share is multiplied by the number of fighters, so a partner alone adds
    // nothing.
    EXPECT_EQ(lineup({0, 0, 0, 0, 0, 0, 0, 0, 0, 1003, 0, 0}).getCombatPower(), 0);
}

TEST_F(FormationTest, ThePartnerTextTellsTheLockedSlotTheEmptySlotOrTheBonusWithTheFates) {
    loadStringTable();
    config->put<kqTechTable>();
    for (int id : {kParterTechAttack, kParterTechDefend}) {
        kqTechRecord& tech = config->edit<kqTechTable>().records[id];
        tech.templateId = id;
        tech.type = 4;
        tech.attrBase1 = 0.1;
        tech.attrGrowth1 = 0.05;
    }
    hero(1001, 1).name = "Quan Vu";
    config->edit<kqHeroTable>().records[1001].attackType = E_AttackType::E_MagicAttack;
    // 1001 attacks with magic, so the text has to build on the 1000; the 1 would show at once if
    // the other value were used.
    data()["HeroList"]["HeroDataList"][0]["HeroMainAttrInfo"] = {{"MagicAttack", 1000}, {"PhysicAttack", 1}};
    data()["ScienceInfo"]["ScienceInfoList"] = Json::parse(R"([{"ScienceId": 4001, "Level": 2}])");
    config->put<kqFateTable>();
    config->edit<kqFateTable>().link(config->find<kqHeroTable>());
    kqFateRecord fate;
    fate.templateId = 1001;
    fate.fateType = EFateType::EFateAttr_Hero;
    fate.fateAttr = EFateAttrType::EFateAttrType_Attack;
    fate.fateCondition = {1002};
    fate.growthPercent = 0.5;
    config->edit<kqFateTable>().records[1001] = {fate};

    auto f = lineup({0, 0, 0, 0, 1003, 0, 0, 0, 0, 1001, 0, 0});
    EXPECT_EQ(f.getPartPropertyAdd(3), getStringTable(600350));  // HP support science not learnt
    // Science 4001 belongs to partner position 1 and 4002 to position 2, so this entry opens the
    // second position.
    data()["ScienceInfo"]["ScienceInfoList"].push_back({{"ScienceId", 4002}, {"Level", 1}});
    EXPECT_EQ(f.getPartPropertyAdd(2), getStringTable(600352));  // learnt, nobody there
    // Magic attack 1000 x (0.1 + 2 x 0.05); the fate with 1002 is not complete.
    EXPECT_EQ(f.getPartPropertyAdd(1), getStringTable(600355) + "200  (Quan Vu)");
    f.replace(4, 1002);  // completes the fate: + 0.5 x 1000
    // The fate lifts the attack from 1000 to 1500 before the share of 0.2 is taken, which gives
    // 300 and not 200 + 500. The name stands in both texts, so it does not tell whether the fate
    // is complete.
    EXPECT_EQ(f.getPartPropertyAdd(1), getStringTable(600355) + "300  (Quan Vu)");
}

TEST_F(FormationTest, ClearingSavesTheEmptyLineupAndFilteringDropsTheFallen) {
    auto f = lineup({0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 0, 0, 0});
    ASSERT_EQ(f.techId, 2001);
    // A 0 is a value, a hero with no life left, who is dropped; nullopt is no value, and that hero
    // stays. The return type is spelled out because the returns differ in type and could not be
    // deduced.
    f.filterLiveHero([](int id) -> std::optional<double> {
        if (id == 1002) return 0;
        if (id == 1003) return 40;
        return std::nullopt;
    });
    EXPECT_EQ(f.slots, (Slots{0, 1001, 0, 0, 1003, 1004, 0, 1005, 0, 0, 0, 0}));
    // Without 1002 cell 4 is empty and pattern 2001 is broken; the filter has refreshed techId
    // without being asked.
    EXPECT_EQ(f.techId, 0);

    f.clearShortcutFormation();
    EXPECT_EQ(f.slots, Slots{});
    // Clearing writes to storage by itself, with no call to save.
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("tuan_7_defaultformation"), "0,0,0,0,0,0,0,0,0,0,0,0");
    // One event for the filter and the clear together.
    EXPECT_EQ(sent(kqGameEvent::Event_DefaultFormation_SlotHeroChanged), 1);
}

}  // namespace
