// The kits no skill id makes: the depth factor of Caiwenji's row strike (beside Mateng's, which
// the registry makes), and Zhangzhongjing's heals, their costs and his raising of the fallen.
#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqCaiwenji.hpp"
#include "game/gamecore/skill/kqMateng.hpp"
#include "game/gamecore/skill/kqZhangzhongjing.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace unregisteredkitstest {

// A template no skill id of the registry belongs to, for fighters whose skills the test makes.
constexpr int kHealer = 9701, kMatengHero = 1010;

// Prepares both hero templates, but the healer's fighters get their skills from make, while
// Mateng's come from his slots. The skills made by hand belong to the fixture and not to their
// fighter.
class UnregisteredKitsTest : public herokittest::HeroSkillsTest {
protected:
    UnregisteredKitsTest() : HeroSkillsTest({kHealer, kMatengHero}) {}
    // Makes a T for the owner under the healer template's id for that slot, whichever kit T comes
    // from. The pointer returned is not the caller's to delete.
    template <class T>
    T* make(kqHero* owner, int slot) {
        made.push_back(std::make_unique<T>(owner, kqSkillIdOf(kHealer, slot)));
        return static_cast<T*>(made.back().get());
    }
    // Keeps each skill until the fixture ends, even after clearField. Growth of the vector moves
    // only the owning pointers, so raw pointers from make stay valid.
    std::vector<std::unique_ptr<kqBaseSkill>> made;
};

TEST_F(UnregisteredKitsTest, CaiwenjisRowStrikeFallsWithDepthAndMatengsKeepsItsOwnLadder) {
    struct Case {
        std::vector<int> cells;
        std::vector<double> factors;
    };
    // The factor goes by place among the enemies struck, not by cell: cell 7 gets 0.4 behind two
    // others but 0.8 behind one. At level 1 the base is 0.9, so third place gives 0.9 * 0.4 =
    // 0.36.
    for (const Case& c : {Case{{1, 4, 7}, {1, 0.8, 0.4}}, Case{{4, 7}, {1, 0.8}}}) {
        for (int level : {1, 10}) {
            kqHero* owner = fighter(ForceType::Left, 1, kHealer, level);
            std::vector<kqHero*> enemies;
            for (int cell : c.cells) enemies.push_back(addHero(ForceType::Right, cell));
            auto* strike = make<kqCaiwenji_0>(owner, 0);
            // The strike runs before the ratios are read, because the place of an enemy depends on
            // who was targeted.
            strike->execNormalSkill();
            ASSERT_EQ(strike->targetList.size(), c.cells.size());
            for (size_t i = 0; i < enemies.size(); ++i)
                EXPECT_NEAR(strike->getDamageRatio(enemies[i]), (level == 1 ? 0.9 : 1) * c.factors[i], 1e-12)
                    << "cell " << c.cells[i] << " level " << level;
            // Lets the strike play out before the field is cleared for the next level.
            runActions(4);
            clearField();
        }
    }
    for (int level : {1, 10}) {
        kqHero* mateng = fighter(ForceType::Left, 1, kMatengHero, level);
        kqHero* front = addHero(ForceType::Right, 1);
        ASSERT_NE(dynamic_cast<kqMateng_0*>(slot(mateng, 0)), nullptr);
        slot(mateng, 0)->execNormalSkill();
        EXPECT_DOUBLE_EQ(slot(mateng, 0)->getDamageRatio(front), level == 1 ? 0.6 : 0.7);
        runActions(4);
        clearField();
    }
}

// Each heal costs him a share of his current HP: 10 % at level 1 and 5 % at level 10 for his
// heal, twice that for his missile.
TEST_F(UnregisteredKitsTest, EachHealCostsHimAShareOfHisCurrentHpByLevel) {
    struct Case {
        int slot, level;
        double cost;
    };
    for (const Case& c : {Case{0, 1, 0.1}, Case{0, 10, 0.05}, Case{2, 1, 0.2}, Case{2, 10, 0.1}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " level " << c.level);
        kqHero* healer = fighter(ForceType::Left, 1, kHealer, c.level, 10000);
        // Below the 10000 he starts with, so a share of current HP differs from a share of the
        // whole: 10 % takes 800 and leaves 7200, not 7000.
        fighterOf(healer)->setHp(8000);
        kqHero* wounded = plain(ForceType::Left, 2, 10000);
        fighterOf(wounded)->setHp(1000);
        plain(ForceType::Right, 1, 10000);
        // The cast gives both branches one pointer type, as the conditional operator needs.
        kqBaseSkill* skill = c.slot == 0 ? static_cast<kqBaseSkill*>(make<kqZhangzhongjing_0>(healer, 0))
                                         : make<kqZhangzhongjing_2>(healer, 2);
        skill->execNormalSkill();
        // Stops just past the skill's moment of effect, frame 13 or 16, so HP is read before the
        // rest of the action runs.
        runActions(c.slot == 0 ? 13.0 / 30 + 0.02 : 16.0 / 30 + 0.02);
        EXPECT_DOUBLE_EQ(fighterOf(healer)->state().hp(), 8000 * (1 - c.cost));
        EXPECT_DOUBLE_EQ(fighterOf(wounded)->state().hp(), 1000 + 2000) << "a fifth of its maximum";
        if (c.slot == 0) {
            // The heal above is exactly 2000, so it is a fifth of the old 10000 and not of the
            // raised maximum.
            EXPECT_GT(fighterOf(wounded)->state().maxHp(), 10000) << "its maximum rises";
        }
        runActions(4);
        clearField();
    }
}

TEST_F(UnregisteredKitsTest, HisBigSkillRaisesTwoFallenAlliesOrDoesNothingWithNone) {
    kqHero* healer = fighter(ForceType::Left, 1, kHealer, 1, 10000);
    auto* big = make<kqZhangzhongjing_1>(healer, 1);
    big->execSuperSkill();
    EXPECT_FALSE(big->isActioning()) << "no fallen ally";
    runActions(3);
    EXPECT_DOUBLE_EQ(fighterOf(healer)->state().hp(), 10000) << "and no cost";

    // The allies join only now, so the first call had nobody to raise.
    kqHero* a = plain(ForceType::Left, 2, 10000);
    kqHero* b = plain(ForceType::Left, 3, 10000);
    fighterOf(a)->setHp(0);
    fighterOf(b)->setHp(0);
    ASSERT_TRUE(fighterOf(a)->isDie() && fighterOf(b)->isDie());
    big->execSuperSkill();
    EXPECT_TRUE(big->isActioning());
    runActions(25.0 / 30 + 0.02);
    // The cost is a tenth of his 10000 HP at level 1, taken once although two allies rise.
    EXPECT_DOUBLE_EQ(fighterOf(healer)->state().hp(), 9000);
    EXPECT_FALSE(fighterOf(a)->isDie());
    EXPECT_FALSE(fighterOf(b)->isDie());
    // One ally returns with 2000 HP and the other with 2500. Sorting the two values keeps the test
    // independent of which ally gets which.
    const double lower = std::min(fighterOf(a)->state().hp(), fighterOf(b)->state().hp()), upper = std::max(fighterOf(a)->state().hp(), fighterOf(b)->state().hp());
    EXPECT_DOUBLE_EQ(lower, 2000);
    EXPECT_DOUBLE_EQ(upper, 2500);
    runActions(4);
    EXPECT_FALSE(big->isActioning());
}

}  // namespace unregisteredkitstest
