// Target selection: the side, target type, area and sex filter of a skill turned into heroes,
// with random picks drawn from the battle generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

using combattest::Values;

// Every test builds a small line-up with place or addHero, asks kqTargetHandler for targets
// through select and compares formation cells. Cells run from 1 to 9: a column is three
// consecutive cells (4, 5, 6) and a row steps by three (2, 5, 8), which is the key to reading the
// expected lists.
class TargetHandlerTest : public combattest::CombatFormulaTest {
protected:
    // Template ids for the fixture's own heroes. kNeither gets no gender in the constructor, which
    // lets the sex tests tell "not the other sex" from "exactly this sex".
    static constexpr int kMale = 9101, kFemale = 9102, kNeither = 9103, kWu = 9104;

    // The templates are added first and their records then edited in place. kMale is also given a
    // country of its own, so that the default heroes of place don't count as Wu in the kingdom
    // test.
    TargetHandlerTest() {
        for (int id : {kMale, kFemale, kNeither, kWu}) addTemplate(id);
        config->edit<kqHeroTable>().records[kMale].gender = ESex::ESex_Male;
        config->edit<kqHeroTable>().records[kFemale].gender = ESex::ESex_Female;
        config->edit<kqHeroTable>().records[kWu].country = ECountryType::ECountryType_Wu;
        config->edit<kqHeroTable>().records[kMale].country = ECountryType::ECountryType_Wei;
    }

    // Heroes of a side in the cells given (all male unless a template is given).
    std::vector<kqHero*> place(int side, std::initializer_list<int> cells, int templateId = kMale) {
        // The heroes come back in the order of the cells given, so a test can address them by
        // index. Earlier heroes stay in the system; a test that wants a fresh line-up has to set
        // their HP to 0 first.
        std::vector<kqHero*> out;
        for (int cell : cells) out.push_back(addHero(side, cell, Values{}, templateId));
        return out;
    }

    // Keeps the order of the selection, so comparing with an expected vector checks the order of
    // the targets as well as their membership.
    static std::vector<int> cellsOf(const std::vector<kqHero*>& heroes) {
        std::vector<int> out;
        for (const kqHero* h : heroes) out.push_back(h->getFormationIndex());
        return out;
    }

    // The second argument of selectTarget is null in every call made here, and the sex filter
    // defaults to none, so a test names a sex just where it matters.
    std::vector<int> select(kqHero* caster, int side, int target, int area, int sex = ESex::ESex_None) {
        return cellsOf(kqTargetHandler::selectTarget(caster, nullptr, side, target, area, sex));
    }
};

TEST_F(TargetHandlerTest, DefaultTakesTheFrontMostOfTheCastersRowElseTheFirstCell) {
    // The caster in cell 5 stands in row 2, 5, 8. Enemy 8 shares that row and wins over enemy 1,
    // although 1 is the lower cell.
    kqHero* caster = addHero(ForceType::Left, 5);
    place(ForceType::Right, {8, 1});
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Default, ESubTargetType::All), (std::vector<int>{8}));
    // With the first two enemies dead, the new ones in 3 and 7 are both outside the caster's row,
    // so the choice falls back to the lowest cell, 3.
    for (auto& hero : system->heroes)
        if (hero->getForceType() == ForceType::Right) hero->setHp(0);
    place(ForceType::Right, {3, 7});
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Default, ESubTargetType::All), (std::vector<int>{3}));
}

TEST_F(TargetHandlerTest, AreasAroundACentre) {
    kqHero* caster = addHero(ForceType::Left, 1);
    // One line-up per case: the enemy cells filled, the centre and area asked for, and the cells
    // expected in order. Most areas list their cells ascending, while a cross puts its centre
    // first: centre 4 with 1, 5 and 7 gives 4, 1, 5, 7, and 3 is left out because it doesn't touch
    // 4.
    struct Case {
        const char* name;
        std::initializer_list<int> cells;
        int target, area;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"cross of 4 over 1 3 4 5 7", {1, 3, 4, 5, 7}, ETargetType::Position_4, ESubTargetType::Ten, {4, 1, 5, 7}},
        {"cross of 5", {2, 4, 5, 6, 8}, ETargetType::Position_5, ESubTargetType::Ten, {5, 2, 4, 6, 8}},
        {"row of 5", {2, 4, 5, 6, 8}, ETargetType::Position_5, ESubTargetType::Row, {2, 5, 8}},
        {"column of 5", {2, 4, 5, 6, 8}, ETargetType::Position_5, ESubTargetType::Column, {4, 5, 6}},
        {"square of 1", {1, 3, 5, 6, 9}, ETargetType::Position_1, ESubTargetType::Square, {1, 3, 5}},
        {"square of 5", {1, 3, 5, 7, 9}, ETargetType::Position_5, ESubTargetType::Square, {1, 3, 5, 7, 9}},
        {"quadrangle of 5", {1, 2, 3, 5, 9}, ETargetType::Position_5, ESubTargetType::Quadrangle, {1, 3, 5, 9}},
        {"nobody in the cell", {1, 2}, ETargetType::Position_9, ESubTargetType::Row, {}},
        {"unknown area", {1, 2}, ETargetType::Position_1, 99, {}},
    };
    for (const Case& c : cases) {
        // Heroes pile up in the system from case to case. Killing the earlier enemies keeps them
        // out of the next result, as these areas pass over the dead, and a centre cell is then
        // filled by the new hero.
        for (auto& hero : system->heroes)
            if (hero->getForceType() == ForceType::Right) hero->setHp(0);
        place(ForceType::Right, c.cells);
        EXPECT_EQ(select(caster, ESideType::Enemy, c.target, c.area), c.expected) << c.name;
    }
}

TEST_F(TargetHandlerTest, ACrossCentreComesFirstEvenDeadAndAreasSkipTheDead) {
    kqHero* caster = addHero(ForceType::Left, 5);
    // own[0] stands in cell 4 and own[1] in cell 6, on either side of the caster in column 4, 5,
    // 6.
    std::vector<kqHero*> own = place(ForceType::Left, {4, 6});
    own[0]->setHp(0);
    caster->setHp(0);
    // Self ignores side, life and filter; the cross keeps the dead centre but not dead 4.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Self, ESubTargetType::Ten), (std::vector<int>{5, 6}));
    // The row of 5 has nobody in 2 or 8, and unlike the cross it doesn't keep a dead centre, so
    // nothing is left.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Self, ESubTargetType::Row), (std::vector<int>{}));
}

TEST_F(TargetHandlerTest, SexFiltersOfCandidatesAndOfAreas) {
    // Enemies 2, 5 and 8 form one row with neither sex, female and male. That lets the same three
    // heroes show the filter on the candidate alone (area All) and on the whole area (area Row).
    kqHero* caster = addHero(ForceType::Left, 1);
    addHero(ForceType::Right, 2, Values{}, kNeither);
    addHero(ForceType::Right, 5, Values{}, kFemale);
    addHero(ForceType::Right, 8, Values{}, kMale);
    // Neither sex: a candidate for the male filter, dropped from a male area.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Position_2, ESubTargetType::All, ESex::ESex_Male),
              (std::vector<int>{2}));
    // The hero in 2 passes as the centre but is then dropped from its own row, since an area wants
    // an exact match; the female in 5 goes too and 8 remains.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Position_2, ESubTargetType::Row, ESex::ESex_Male),
              (std::vector<int>{8}));
    // The male in 8 is the opposite sex and already fails as a candidate, so there is no centre
    // and no target.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Position_8, ESubTargetType::All, ESex::ESex_Female),
              (std::vector<int>{}));
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Position_5, ESubTargetType::Row, ESex::ESex_Female),
              (std::vector<int>{5}));
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Position_5, ESubTargetType::Row), (std::vector<int>{2, 5, 8}));
}

TEST_F(TargetHandlerTest, ConditionsKeepTheFirstStrictlyBest) {
    kqHero* caster = addHero(ForceType::Left, 1);
    std::vector<kqHero*> enemies = place(ForceType::Right, {2, 4, 7});
    // Each has the same maximum, 100000.
    const double curHp[] = {30200, 30900, 50000}, curMp[] = {10, 40, 40};
    // Against the maximum of 100000 these are 30.2, 30.9 and 50 percent. Percentages are rounded
    // up before they are compared, so cells 2 and 4 tie at 31 and the later one doesn't replace
    // the earlier.
    for (size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->setHp(curHp[i]);
        enemies[i]->setMp(curMp[i]);
    }
    struct Case {
        int target;
        int expectedCell;
    };
    // 30.2 % and 30.9 % both read 31: the lower cell wins; equal MP: the first of the highest.
    const Case cases[] = {{ETargetType::Condition_MinHpPercent, 2}, {ETargetType::Condition_MaxMp, 4},
                          {ETargetType::Condition_MinMp, 2},        {ETargetType::Condition_MaxHp, 7},
                          {ETargetType::Condition_UpMaxHp, 2}};
    // Condition_UpMaxHp expects cell 2 for the same reason as the ties above: all three maxima are
    // equal, so the first hero looked at stays the best.
    for (const Case& c : cases)
        EXPECT_EQ(select(caster, ESideType::Enemy, c.target, ESubTargetType::All), (std::vector<int>{c.expectedCell}))
            << c.target;
}

TEST_F(TargetHandlerTest, RandomPicksDrawOncePerPickAndOncePerRedraw) {
    kqHero* caster = addHero(ForceType::Left, 1);
    place(ForceType::Right, {1, 4, 7});
    // Draws giving positions 1, 1 (a redraw), 3, 2 of three.
    const int64_t seed = seedFor({[](int r) { return r % 3 == 0; }, [](int r) { return r % 3 == 0; },
                                  [](int r) { return r % 3 == 2; }, [](int r) { return r % 3 == 1; }});
    // The seed is set after the heroes are placed, directly before the selection, so that nothing
    // in the set-up can use up the draws it was chosen for.
    kqCombatFormula::setRandomSeed(seed);
    // Five are asked for and three exist, so the pick stops at three. They are drawn as positions
    // 1, 3, 2, which are cells 1, 7, 4, yet the result lists them in cell order.
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Random_5, ESubTargetType::All),
              (std::vector<int>{1, 4, 7}));
    // Three picks plus the one repeat of position 1. A selection that shuffled, or removed picked
    // heroes from the pool, would make a different number of draws and shift each later random
    // event of a battle.
    EXPECT_EQ(drawsSince(seed), 4);
}

TEST_F(TargetHandlerTest, RandomPickOfOneFollowsTheDraw) {
    kqHero* caster = addHero(ForceType::Left, 1);
    place(ForceType::Right, {1, 4, 7});
    for (int position = 1; position <= 3; ++position) {
        drawNext({[position](int r) { return r % 3 + 1 == position; }});
        // Positions 1, 2 and 3 map to cells 1, 4 and 7: for position 3, 1 + 3 * 2 = 7.
        const int expected = 1 + 3 * (position - 1);
        EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Random_1, ESubTargetType::All),
                  (std::vector<int>{expected}));
    }
}

TEST_F(TargetHandlerTest, AKingdomWithoutHeroesGivesNothingAndDrawsNothing) {
    kqHero* caster = addHero(ForceType::Left, 1);
    place(ForceType::Right, {1, 2, 3});
    const int64_t seed = 12345;
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Random_5_Wu, ESubTargetType::All), (std::vector<int>{}));
    // An empty candidate list has to return before the generator is touched; a wasted draw would
    // change what follows in a seeded battle.
    EXPECT_EQ(drawsSince(seed), 0);
    addHero(ForceType::Right, 5, Values{}, kWu);
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Random_5_Wu, ESubTargetType::All), (std::vector<int>{5}));
}

TEST_F(TargetHandlerTest, DeadPicksLookOnlyAtTheChosenSidesDead) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* deadFriend = addHero(ForceType::Left, 4);
    kqHero* deadEnemy = addHero(ForceType::Right, 2);
    addHero(ForceType::Right, 3);
    // Nobody has fallen yet, so a pick among the dead finds no candidate even though both sides
    // have living heroes.
    EXPECT_EQ(select(caster, ESideType::Self, ETargetType::Random_1_Died, ESubTargetType::All), (std::vector<int>{}));
    deadFriend->setHp(0);
    deadEnemy->setHp(0);
    // One hero is dead on each side, so a pick of one has a single candidate and the result
    // doesn't depend on the draw. Enemy 3 stays alive throughout and must not turn up.
    EXPECT_EQ(select(caster, ESideType::Self, ETargetType::Random_1_Died, ESubTargetType::All), (std::vector<int>{4}));
    EXPECT_EQ(select(caster, ESideType::Enemy, ETargetType::Random_1_Died, ESubTargetType::All), (std::vector<int>{2}));
    // The caster itself is never the pick of Random_1_EXCLUDESELF.
    EXPECT_EQ(select(caster, ESideType::Self, ETargetType::Random_1_EXCLUDESELF, ESubTargetType::All),
              (std::vector<int>{}));
}

TEST_F(TargetHandlerTest, OverlappingAreasListEachHeroOnce) {
    kqHero* caster = addHero(ForceType::Left, 1);
    place(ForceType::Left, {2, 4, 5});
    // Every living hero of the side is picked; columns 1 and 2 overlap with the picks.
    std::vector<int> cells = select(caster, ESideType::Self, ETargetType::Random_5, ESubTargetType::Column);
    // The order follows the random picks, so it is sorted away here. Duplicates survive sorting:
    // four picks with two living heroes in each one's column would give eight entries if the areas
    // weren't merged.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(TargetHandlerTest, LastAttackerAndLastTargetsOnlyWhileAlive) {
    kqHero* caster = addHero(ForceType::Left, 1);
    std::vector<kqHero*> enemies = place(ForceType::Right, {1, 2, 3});
    // The attacker and the last targets are set by hand, as no battle runs in this test to fill
    // them.
    caster->lastAttacker = enemies[1];
    EXPECT_EQ(select(caster, ESideType::LastAttacker, ETargetType::Default, ESubTargetType::Row),
              (std::vector<int>{2}));
    caster->lastTargetList = {enemies[2], enemies[0]};
    enemies[0]->setHp(0);
    // Both the target type and the area are the unknown value 99, which shows that neither is
    // consulted while the caster has last targets. The dead enemy in cell 1 is dropped from the
    // list and 3 remains.
    EXPECT_EQ(select(caster, ESideType::LastTargetList, 99, 99), (std::vector<int>{3}));
    enemies[1]->setHp(0);
    EXPECT_EQ(select(caster, ESideType::LastAttacker, ETargetType::Default, ESubTargetType::All),
              (std::vector<int>{}));
    // Without last targets the enemy side is looked at as usual.
    caster->lastTargetList.clear();
    // The caster's row 1, 4, 7 holds no living enemy, so the default rule falls back to the first
    // living cell, which is 3 now that 1 and 2 are dead.
    EXPECT_EQ(select(caster, ESideType::LastTargetList, ETargetType::Default, ESubTargetType::All),
              (std::vector<int>{3}));
    // The caster's cell outside the grid counts as row 3.
    EXPECT_EQ(kqTargetHandler::rowOf(0), 0);
    EXPECT_EQ(kqTargetHandler::columnOf(10), 0);
}

}  // namespace
