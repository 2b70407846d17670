/*
 * Checks how tables are registered, loaded and found by their type. A registry collects steps,
 * finishes and tables and orders them when it is sealed; stores and configurations then hold the
 * tables and answer find and get. Asking for a type that is not registered throws, while a
 * registered table that is not loaded is null from find and an error naming its module from get.
 * The later cases run the whole load on the shipped data, compare its results with the modules and
 * follow one table that is made on first use.
 */
#include "game/gamecore/data/kqTables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// A table no feature registers.
struct kqNobodysTable {
    int rows = 0;
};

template <class F>
std::string thrownText(F&& ask) {
    // The message is copied into the returned string, as the exception ends with the handler.
    // Without an exception a fixed text comes back, so the caller's search fails and prints that
    // nothing was thrown.
    try {
        ask();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST(kqTables, ATableNobodyRegisteredIsAClearErrorWhereverItIsAskedFor) {
    kqDataConfig config;
    const std::string name = "no feature registers the table ";
    // The first three ask a configuration object, the last one the static access; all four must
    // name the missing type in the message.
    for (const std::string& text : {thrownText([&] { config.find<kqNobodysTable>(); }),
                                    thrownText([&] { config.get<kqNobodysTable>(); }),
                                    thrownText([&] { config.put<kqNobodysTable>(); }),
                                    thrownText([] { kqTables::find<kqNobodysTable>(); })}) {
        EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_NE(text.find("kqNobodysTable"), std::string::npos) << text;
    }
    // The helper above takes any std::exception, so the exact type needs this check of its own.
    EXPECT_THROW(config.find<kqNobodysTable>(), std::logic_error);
}

TEST(kqTables, ARegisteredTableNotLoadedIsFoundAsNothingAndGetNamesItsModule) {
    kqDataConfig config;
    // Not being loaded is a normal state for find, which answers null, but an error for get, which
    // returns a reference and has nothing to refer to.
    EXPECT_EQ(config.find<kqLegionBattleCfg>(), nullptr);
    EXPECT_EQ(kqTables::json<kqLegionBattleCfg>(), nullptr);  // no configuration made
    const std::string text = thrownText([&] { config.get<kqLegionBattleCfg>(); });
    EXPECT_NE(text.find("config.legion/legionfight_base"), std::string::npos) << text;
    EXPECT_NE(text.find("is not loaded"), std::string::npos) << text;

    // The static access looks in the configuration this global points to, so it sees the table
    // that put stores, without any load having run.
    g_DataConfig = &config;
    config.put(kqLegionBattleCfg{std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json{{"a", 1}})});
    ASSERT_NE(kqTables::json<kqLegionBattleCfg>(), nullptr);
    EXPECT_EQ(kqTables::json<kqLegionBattleCfg>()->at("a"), 1);
    // config is a local of this test, so the global must let go of it before it is destroyed.
    g_DataConfig = nullptr;
}

// The load list keeps the order the tables depend on, whichever feature registers them.
TEST(kqTables, TheLoadListKeepsItsOrder) {
    // The two vectors are compared as a whole: a module that is added, dropped, moved or spelled
    // with a dot instead of a slash fails here and needs its place in this list too.
    const std::vector<std::string> expected = {
        "config/traslation_yn", "config.herotag", "config/game_common", "config/roleLevel", "config.role", "config.building",
        "config/building_income", "config.building_upgrade", "config/hero", "config.item", "config/avatar",
        "config/avatarsound", "config/effect", "config/skill", "config/skill_template", "config/fate",
        "config/skill_upgrade", "config/buff", "config.tech", "config.tech_upgrade", "config.heroexp",
        "config.maintask", "config.activeness", "config.activenessReward", "config.vipShop", "config/vip",
        "config.equip_upgrade", "config.openExtrAttCost", "config.openExtrAtt", "config.openHoleCost",
        "config.gemRemoveCost", "config.scene", "config/world_area", "config/world_node", "config/world_task",
        "config.world_node_npc", "config.world_node_event", "config/world_node_city_rewards", "config.godEquip",
        "config.godEquip_upgrade", "config/equip_quality", "config/heroRefreshAttr", "config/openfunc",
        "config/arenaDailyAward", "config/heroTrial", "config/arenaBestRankAward", "config/shop",
        "config.levelPrize", "config/rewardTask", "config/heroFightValue", "config/item_awardBox",
        "config.legion/legion_game", "config/inviteCode", "config/openServiceFund", "config/wishTurntable",
        "config/yuanzheng", "config/bgzScoreAward", "config.gemCompose", "config.legion/legion_base",
        "config.legion/legion_contribution", "config.legion/legionfight_base", "config.legion/legion_bless_buff",
        "config.legion/legion_daily_award", "config/world_upgrade", "config/activityDrop",
        "config.openServiceRank", "config.openServiceArenaAward", "config.onlineAward", "config/Emboitement",
        "config.pataAward", "config.pataScoreAward", "config.legion/legion_boss",
        "config.legion/legion_boss_award", "config.force/force", "config.force/force_award",
        "config.force/force_set", "config.force/force_hero"};
    EXPECT_EQ(kqDataConfig::loadList(), expected);
}

TEST(kqTableRegistry, StepsTakeTheirPlacesAndARegistrationTwiceOrANeedOfNoStepIsAnError) {
    struct A {};
    struct B {};
    auto step = [](const char* module, int place) { return kqTableStep{module, place, [](kqTableLoad&) {}}; };
    kqTableRegistry registry;
    // Added with the places 20, 10 and 0, so the order expected after seal() is the reverse of the
    // order of the calls. The step "first" belongs to no table type, which is allowed.
    registry.add<A>(step("late", 20));
    registry.add<B>(step("early", 10));
    registry.add(step("first", 0));
    // A finish names the steps it needs and has a place of its own; place 1 must come out in front
    // of place 5 although it is added second.
    registry.addFinish({{"late"}, 5, [](kqTableLoad&) {}});
    registry.addFinish({{"early"}, 1, [](kqTableLoad&) {}});
    registry.seal();
    std::vector<std::string> order;
    for (const kqTableStep& s : registry.steps()) order.emplace_back(s.module);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "early", "late"}));
    EXPECT_EQ(registry.finishes().front().place, 1);
    // The slot of a type leads back to the step that makes its table: A was added with "late",
    // whatever position that step was sorted to.
    ASSERT_NE(registry.maker(kqTableSlot::of<A>()), nullptr);
    EXPECT_STREQ(registry.maker(kqTableSlot::of<A>())->module, "late");

    // Each case builds one wrong registry, and named is the module or label the error must
    // mention. The functions are left out or null because these registries are sealed but never
    // run a load.
    struct Case {
        const char* what;
        void (*add)(kqTableRegistry&);
        const char* named;
    } cases[] = {
        {"one module twice", [](kqTableRegistry& r) { r.add(kqTableStep{"same", 1}); r.add(kqTableStep{"same", 2}); }, "same"},
        {"one table from two modules",
         [](kqTableRegistry& r) { r.add<A>(kqTableStep{"one", 1}); r.add<A>(kqTableStep{"two", 2}); }, "one"},
        {"a finish needing no step", [](kqTableRegistry& r) { r.addFinish({{"nowhere"}, 1, nullptr}); }, "nowhere"},
        {"a step after no step", [](kqTableRegistry& r) { r.add(kqTableStep{"x", 1, nullptr, kqLoadWhen::Early, "gone"}); }, "gone"},
        {"a table made on first use and by a step",
         [](kqTableRegistry& r) { r.add<A>(kqTableStep{"loaded", 1}); r.addOnFirstUse<A>("asked"); }, "asked"},
        {"a shared table that a step makes too",
         [](kqTableRegistry& r) { r.add<A>(kqTableStep{"loaded", 1}); r.addShared<A>("the shared A"); }, "the shared A"},
    };
    for (const Case& c : cases) {
        kqTableRegistry r;
        // The wrong calls run outside thrownText, so they must be accepted quietly; only seal()
        // may throw. It sees the full set, so the verdict does not depend on the order in which
        // features register.
        c.add(r);
        const std::string text = thrownText([&] { r.seal(); });
        EXPECT_NE(text.find(c.named), std::string::npos) << c.what << ": " << text;
    }
}

// The translations and the ways to obtain items are filled by the whole load: a configuration
// holds them from its making, and a load fills the ones it holds.
TEST(kqTables, TheSharedTablesAreHeldFromTheStartAndFilledByTheLoad) {
    struct Shared {
        int filled = 0;
    };
    kqTableRegistry registry;
    registry.addShared<Shared>("the shared rows");
    registry.seal();
    // Both stores are built from the same registry, yet each makes its own Shared. Writing 3
    // through edit() in one must leave the other at 0.
    kqTableStore one(registry), other(registry);
    ASSERT_NE(one.find<Shared>(), nullptr);
    EXPECT_EQ(one.get<Shared>().filled, 0);
    one.edit<Shared>().filled = 3;
    EXPECT_EQ(other.get<Shared>().filled, 0);  // each store its own

    kqDataConfig config;
    ASSERT_NE(config.find<kqTranslationTable>(), nullptr);
    ASSERT_NE(config.find<kqGetWayItemTable>(), nullptr);
    EXPECT_TRUE(config.get<kqGetWayItemTable>().itemWays.empty());
}

class TablesLoadTest : public datatest::DataTest {};

// The tavern's previews are read when first asked for: not by the load, once, into the
// configuration they were asked of.
TEST_F(TablesLoadTest, ATableMadeOnFirstUseIsNoPartOfTheLoadAndIsMadeOnce) {
    loadStringTable();
    kqDataConfig config;
    config.init();
    const auto& list = kqDataConfig::loadList();
    EXPECT_EQ(std::find(list.begin(), list.end(), "config/barRewards"), list.end());
    // After a full load the table is still absent, and only get complains. Neither call may create
    // it; that is left to getPreviewHerosByType below.
    EXPECT_EQ(config.find<kqHeroPreviewListTable>(), nullptr);
    const std::string text = thrownText([&] { config.get<kqHeroPreviewListTable>(); });
    EXPECT_NE(text.find("config/barRewards"), std::string::npos) << text;

    const std::vector<int>& common = getPreviewHerosByType(EBarGameType::Common, &config);
    EXPECT_FALSE(common.empty());
    const kqHeroPreviewListTable* made = config.find<kqHeroPreviewListTable>();
    ASSERT_NE(made, nullptr);
    // Asking for another type must find the table already made. An equal address shows that it was
    // not built again, which also keeps the reference in common valid.
    getPreviewHerosByType(EBarGameType::Advance, &config);
    EXPECT_EQ(config.find<kqHeroPreviewListTable>(), made);
    // The list is returned by reference into the configuration's own table, so it may not be used
    // after that configuration is gone.
    EXPECT_EQ(&common, &made->commonList);
    // Without a configuration there is nowhere to keep the table, and the answer is an empty list.
    EXPECT_TRUE(getPreviewHerosByType(EBarGameType::Common, nullptr).empty());
}

TEST_F(TablesLoadTest, AFeaturesTablesAreLoadedWithTheRestAndFoundByType) {
    loadStringTable();
    kqDataConfig config;
    config.init();
    const kqLegionBattleCfg& battle = config.get<kqLegionBattleCfg>();
    ASSERT_TRUE(battle.json);
    // Here the contents are compared, through the pointers.
    EXPECT_EQ(*battle.json, *loadStructuredModule("config.legion/legionfight_base"));
    ASSERT_TRUE(config.get<kqLegionBlessCfg>().json);
    // Here the pointers themselves are compared, so the configuration must hold the very document
    // that the module loader hands out and not an equal copy.
    EXPECT_EQ(config.get<kqLegionBlessCfg>().json, loadStructuredModule("config.legion/legion_bless_buff"));
    // The shared tables it held from the start are filled by the load.
    EXPECT_FALSE(config.get<kqTranslationTable>().records.empty());
    EXPECT_FALSE(config.get<kqGetWayItemTable>().itemWays.empty());
    EXPECT_TRUE(config.json<kqCommonCfg>());
}

}  // namespace
