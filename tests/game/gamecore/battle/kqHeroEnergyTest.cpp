// The energy counters: LeiJie's cap and magic-attack share, NaHun's floor and the CongYi
// thresholds.
#include "game/gamecore/battle/kqHeroEnergy.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

// Drives a hero's own energy object one point at a time and reads the outcome back from the
// counters, from the hero's state (magic-attack ratio, HP) and from the buffs it carries. The
// constructor adds a buff table with a record under kCongYiBuff, so that the buff given at the
// second CongYi threshold has data to be made from.
class HeroEnergyTest : public combattest::CombatFormulaTest {
protected:
    HeroEnergyTest() {
        config->put<kqBuffTable>();
        kqBuffRecord& b = config->edit<kqBuffTable>().records[kqHeroEnergy::kCongYiBuff];
        b.id = kqHeroEnergy::kCongYiBuff;
        b.buffType = BUFF_TYPE_PROPERTY_HIT;
    }
};

TEST_F(HeroEnergyTest, LeiJieStopsAtFiveWithItsShareAndClearingTakesTheShareBack) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // A hero shows one status word at a time: count the words that came up, marking each seen.
    constexpr int kSeen = 4242;
    int shown = 0;
    for (int i = 0; i < 6; ++i) {
        hero->energy->addLeiJie();
        // A word can still be among the sprites on the next pass, so the tag keeps it from being
        // counted twice. The sixth add brings no new word, which is why six adds end at 5.
        for (engine::Node* word : bubbles("Sprite")) {
            if (word->getTag() == kSeen) continue;
            word->setTag(kSeen);
            ++shown;
        }
    }
    EXPECT_EQ(hero->energy->getLeiJie(), 5);
    // Five points give 0.5, so each point is worth 0.1 of the ratio.
    EXPECT_NEAR(hero->state().ratio(kqFightValue::MagicAttack), 0.5, 1e-9);
    EXPECT_EQ(shown, 5) << "one bubble per point";
    hero->energy->clearLeiJie();
    EXPECT_EQ(hero->energy->getLeiJie(), 0);
    EXPECT_NEAR(hero->state().ratio(kqFightValue::MagicAttack), 0, 1e-9);

    // clearAll takes the share back too, and zeroes every counter.
    for (int i = 0; i < 4; ++i) hero->energy->addLeiJie();
    hero->energy->addYiTian();
    hero->energy->addLongDan();
    hero->energy->visLeiJie = true;
    hero->energy->clearAll();
    EXPECT_NEAR(hero->state().ratio(kqFightValue::MagicAttack), 0, 1e-9);
    EXPECT_EQ(hero->energy->getYiTian() + hero->energy->getLongDan() + hero->energy->getLeiJie(), 0);
    EXPECT_TRUE(hero->energy->visLeiJie) << "the display flags stay";
}

TEST_F(HeroEnergyTest, NaHunNeverGoesBelowZero) {
    kqHero* hero = addHero(ForceType::Left, 1);
    hero->energy->decNaHun();
    EXPECT_EQ(hero->energy->getNaHun(), 0);
    // The floor leaves no debt behind: 0, two up and one down make 1.
    hero->energy->addNaHun();
    hero->energy->addNaHun();
    hero->energy->decNaHun();
    EXPECT_EQ(hero->energy->getNaHun(), 1);
}

TEST_F(HeroEnergyTest, ArmedCongYiThresholdsHurtAndBuffExactlyOnce) {
    combattest::Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    kqHeroEnergy& e = *hero->energy;
    for (int i = 0; i < 11; ++i) e.addCongYi();
    EXPECT_EQ(hero->state().hp(), 1000) << "unarmed, the tenth did nothing";
    // The count moves even while unarmed, so it stands at 11 here. Both thresholds are set above
    // it for the coming adds to meet: 12 takes the HP from 1000 to 100, 22 brings the buff.
    e.congYiManJin = true;
    e.congyi10 = 12;
    e.congyi20 = 22;
    e.addCongYi();  // 12
    EXPECT_EQ(hero->state().hp(), 100);
    e.addCongYi();  // 13
    EXPECT_EQ(hero->state().hp(), 100);
    // Nine adds, from 13 to 22.
    for (int i = 13; i < 22; ++i) e.addCongYi();
    EXPECT_EQ(e.getCongYi(), 22);
    EXPECT_EQ(buffCount(hero, kqHeroEnergy::kCongYiBuff), 1);
    // Going past the threshold must not give the buff again.
    e.addCongYi();  // 23
    EXPECT_EQ(buffCount(hero, kqHeroEnergy::kCongYiBuff), 1);
}

}  // namespace
