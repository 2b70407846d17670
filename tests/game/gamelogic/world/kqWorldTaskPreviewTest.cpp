// The world task detail's preview of a team: the level and fight value shares by team size, the
// share of required tags met (each hero one value of a kind, each value met once), the special
// abilities and the cap, and the halved time.
#include <gtest/gtest.h>

#include <vector>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"

namespace {

rvWorldTaskRecord task(int team, double level, double fight, double minutes = 20) {
    rvWorldTaskRecord t;
    t.maxHeroNum = team;
    t.needHeroLevel = level;
    t.needHeroFightValue = fight;
    t.needTime = minutes * 60;
    return t;
}

rvHeroRecord hero(double gender, double country, std::vector<double> ability = {}) {
    rvHeroRecord h;
    h.gender = gender;
    h.country = country;
    h.heroType = 1;
    h.floorHeight = 1;
    h.armsType = 1;
    h.ability = std::move(ability);
    return h;
}

TEST(WorldTaskPreview, TheRateAddsTheTeamsSharesTheTagsMetAndTheAbilitiesThatApply) {
    const rvHeroRecord plain = hero(2, 1), plain2 = hero(2, 4);
    const rvHeroRecord label25 = hero(2, 1, {EAbilityType::EAbilityType_Label2, EAbilityType::EAbilityType_Label5});
    const rvHeroRecord label3 = hero(2, 1, {EAbilityType::EAbilityType_Label3});
    const rvHeroRecord label4 = hero(2, 1, {EAbilityType::EAbilityType_Label4});
    const rvHeroRecord label6 = hero(2, 1, {EAbilityType::EAbilityType_Label6});
    struct Case {
        const char* name;
        rvWorldTaskRecord task;
        std::vector<kqWorldTaskPick> picks;
        int rate;
    };
    const Case cases[] = {
        {"nobody", task(2, 10, 500), {}, 60},
        {"team 2, one hero at the level only, no tags", task(2, 10, 500), {{&plain, 12, 400}}, 70},
        {"team 2, both meeting both", task(2, 10, 500), {{&plain, 12, 600}, {&plain2, 10, 500}}, 100},
        {"a slot without a template counts nothing", task(2, 10, 500), {{nullptr, 99, 9999}}, 60},
        {"one hero, both met, abilities 2 and 5: 120 shown as 100", task(1, 10, 500), {{&label25, 10, 500}}, 100},
        {"on a team of two ability 5 gives nothing, ability 2 its 10", task(2, 10, 500), {{&label25, 1, 1}}, 70},
        {"ability 6 on a team of two", task(2, 10, 500), {{&label6, 1, 1}}, 70},
        {"ability 3 on exactly 7 hours adds nothing", task(1, 10, 500, 420), {{&label3, 1, 1}}, 60},
        {"ability 3 past 7 hours", task(1, 10, 500, 421), {{&label3, 1, 1}}, 70},
        {"ability 4 on exactly 4 hours adds nothing", task(1, 10, 500, 240), {{&label4, 1, 1}}, 60},
        {"ability 4 below 4 hours", task(1, 10, 500, 239), {{&label4, 1, 1}}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewWorldTask(c.task, c.picks).rate, c.rate);
    }
}

TEST(WorldTaskPreview, EachRequiredValueIsMetByOneHeroAndEachHeroMeetsOneValueOfAKind) {
    // Team 3, sex [1], country [2, 2] (T = 3): A (woman of 2, both needs) and B (woman of 3,
    // the level only) give 3 x 20 / 3 + 60 x 2 / 3 = 60; the marks are on sex 1 and the first 2.
    rvWorldTaskRecord t = task(3, 10, 500);
    t.heroTag[EHeroTagType::EHeroTagType_ESex] = {1};
    t.heroTag[EHeroTagType::EHeroTagType_ECountryType] = {2, 2};
    const std::vector<kqWorldTaskTag> tags = worldTaskTags(t);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].kind, EHeroTagType::EHeroTagType_ESex);
    const rvHeroRecord a = hero(1, 2), b = hero(1, 3);
    kqWorldTaskPreview p = previewWorldTask(t, {{&a, 10, 500}, {&b, 10, 100}});
    EXPECT_EQ(p.rate, 60);
    EXPECT_EQ(p.met, (std::vector<bool>{true, true, false}));
    // A second hero of country 2 meets the second 2; a hero meets one value of a kind only.
    const rvHeroRecord c = hero(2, 2);
    p = previewWorldTask(t, {{&a, 1, 1}, {&c, 1, 1}});
    EXPECT_EQ(p.met, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(p.rate, 60);
    p = previewWorldTask(t, {{&a, 1, 1}});
    EXPECT_EQ(p.met, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(p.rate, 40);
}

TEST(WorldTaskPreview, AbilityOneHalvesTheTimeShown) {
    const rvHeroRecord quick = hero(2, 1, {EAbilityType::EAbilityType_Label1}), plain = hero(2, 1);
    EXPECT_TRUE(previewWorldTask(task(2, 10, 500), {{&quick, 1, 1}}).halved);
    EXPECT_FALSE(previewWorldTask(task(2, 10, 500), {{&plain, 1, 1}}).halved);
}

}  // namespace
