// Guojia's skills, made by the registry from his classes: the big skill that strikes only the
// enemies drawn at its blow whose intelligence is not above his (every one as the legion boss),
// the silence rolled only after a blow that did damage; the reply to a revival, which needs two
// passing rolls for buff 34 and holds him whenever the first passes; the MP he hands his living
// allies at his death, capped at their maximum; his magic defence at the show.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqGuojia.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kGuojia = 1020, kSilenceRow = 5, kDoomRow = 34;

// Supplies the two buff rows his skills give and makes heroes with a chosen intelligence, the
// value his big skill compares.
class GuojiaSkillsTest : public herokittest::HeroSkillsTest {
protected:
    GuojiaSkillsTest() : HeroSkillsTest({kGuojia}) {
        for (auto [id, type] : {std::pair{kSilenceRow, BUFF_TYPE_CONTROL_CHENMO}, std::pair{kDoomRow, 4001}}) {
            kqBuffRecord& buff = config->edit<kqBuffTable>().records[id];
            buff.id = id;
            buff.buffType = type;
            buff.round = 2;
        }
    }
    // Sets his attributes first, then writes the ids and levels of slots 0 to 4 into the battle
    // data. The side is a parameter because he stands on the right as the legion boss.
    kqHero* guojia(int level, int side = ForceType::Left, double wits = 100) {
        combattest::Values v;
        v.magicAttack = v.physicAttack = 1000;
        v.intelligence = wits;
        kqHero* hero = addHero(side, 5, v, kGuojia);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 5; ++s) {
            main.SkillId[s] = kqSkillIdOf(kGuojia, static_cast<int>(s));
            main.SkillLevel[s] = level;
        }
        // Must come after the ids and levels are written, as the skills are made from them.
        hero->loadSkill();
        return hero;
    }
    // With a million HP an enemy outlives every blow here, and any HP below that figure tells that
    // it was struck.
    kqHero* enemy(int side, int cell, double wits) {
        combattest::Values v;
        v.intelligence = wits;
        v.hp = 1e6;
        return addHero(side, cell, v);
    }
};

TEST_F(GuojiaSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = guojia(10);
    EXPECT_NE(dynamic_cast<kqGuojia_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuojia_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuojia_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuojia_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqGuojia_4*>(slot(hero, 4)), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.9);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.5);
    EXPECT_EQ(slot(hero, 2)->passiveTriggerType, EPassiveTriggerType::Revived_GuoJia_ImmDead);
    EXPECT_EQ(slot(hero, 4)->passiveTriggerType, EPassiveTriggerType::Died_Begin);
}

// Runs the same field twice, once in an ordinary battle and once with him as the legion boss on
// the other side. An enemy of equal intelligence, 100 against 100, counts as not wiser and may be
// struck; 101 is enough to be spared.
TEST_F(GuojiaSkillsTest, HisBigSkillSparesTheWiserAndSilencesOnlyWhomItDamaged) {
    for (bool boss : {false, true}) {
        system->combatType = boss ? COMBAT_TYPE_LEGIONBOSS : COMBAT_TYPE_LEVEL;
        const int side = boss ? ForceType::Right : ForceType::Left;
        const int other = boss ? ForceType::Left : ForceType::Right;
        kqHero* hero = guojia(10, side, 100);
        std::vector<kqHero*> notWiser = {enemy(other, 1, 100), enemy(other, 2, 50), enemy(other, 3, 0)};
        std::vector<kqHero*> wiser = {enemy(other, 4, 101), enemy(other, 5, 200)};
        // The blows may miss, so the seed is fixed to make each case repeat exactly.
        kqCombatFormula::setRandomSeed(7);
        slot(hero, 1)->execSuperSkill();
        EXPECT_TRUE(slot(hero, 1)->isActioning());
        runActions(3);
        EXPECT_FALSE(slot(hero, 1)->isActioning());
        int struck = 0;
        for (kqHero* e : notWiser) struck += e->state().hp() < 1e6;
        for (kqHero* e : wiser) {
            if (boss) {
                struck += e->state().hp() < 1e6;
            } else {
                EXPECT_EQ(e->state().hp(), 1e6) << "a wiser enemy is neither struck";
                EXPECT_EQ(buffOn(e, kSilenceRow), nullptr) << "nor rolled for";
            }
        }
        // Each bound leaves room for one miss: 2 of the 3 not wiser, or 4 of all 5 for the boss.
        // As only three are not wiser, 4 can be reached only if a wiser one was struck too.
        EXPECT_GE(struck, boss ? 4 : 2) << (boss ? "the legion boss strikes them all" : "the others are struck");
        for (kqHero* e : notWiser)
            if (e->state().hp() == 1e6) EXPECT_EQ(buffOn(e, kSilenceRow), nullptr) << "no damage, no silence roll";
        clearField();
    }
}

// The case of a first pass and a second failure tells the two rolls apart: he is held in the
// action, yet the revived hero gets no buff.
TEST_F(GuojiaSkillsTest, ARevivalIsAnsweredWithBuff34OnlyWhenBothRollsPass) {
    struct Case {
        bool first, second;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        kqHero* hero = guojia(1);
        kqHero* revived = enemy(ForceType::Right, 1, 0);
        // Makes a condition for one draw that passes or fails a chance of 400 per mille: a draw of
        // 40 gives 400 and passes, a draw of 41 gives 410 and fails.
        const auto roll = [](bool pass) {
            return std::function<bool(int)>([pass](int r) { return pass == ((r * 10) % 1000 <= 400); });
        };
        drawNext({roll(c.first), roll(c.second)});
        // Calls the reply directly with the revived hero, so no real revival is needed.
        slot(hero, 2)->doJishi(revived);
        EXPECT_EQ(slot(hero, 2)->isActioning(), c.first) << "held whenever the first roll passes";
        runActions(3);
        EXPECT_EQ(buffOn(revived, kDoomRow) != nullptr, c.first && c.second) << c.first << c.second;
        EXPECT_FALSE(slot(hero, 2)->isActioning());
        clearField();
    }
}

// One ally starts without MP and ends at 50 + 3 = 53. The other holds 90, which the gift of 50
// would raise to 140, and it stops at its maximum.
TEST_F(GuojiaSkillsTest, AtHisDeathHisLivingAlliesGainMpUpToTheirMaximum) {
    kqHero* hero = guojia(10);
    combattest::Values withBack;
    withBack.energyBack = 3;
    kqHero* low = addHero(ForceType::Left, 1, withBack);
    kqHero* high = plain(ForceType::Left, 2, 1000);
    high->addAndDecMp(90);
    // Brings his HP to 0 before the passive is run by hand, so he is dead when his allies are
    // paid, as in a real death.
    hero->addAndDecHp(-hero->state().hp());
    hero->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_EQ(low->state().mp(), 53) << "50 at level 10 plus its energy back";
    EXPECT_EQ(high->state().mp(), high->state().maxMp());
}

// The passive adds a share and not a flat amount: the ratio of his magic defence stands at 0.25 at
// level 10.
TEST_F(GuojiaSkillsTest, HisShowRaisesHisMagicDefence) {
    kqHero* hero = guojia(10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_NEAR(hero->state().ratio(kqFightValue::MagicDefend), 0.25, 1e-12);
}

}  // namespace
