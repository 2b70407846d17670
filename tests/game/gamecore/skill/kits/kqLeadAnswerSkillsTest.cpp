// The answers to an enemy lead attack: Zhoutai rallies his side with buff 203 before a lantern
// rain comes, and without a Zhoutai a Zhangchunhua may charge the caster and break its skill.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kqZhangchunhua.hpp"
#include "game/gamecore/skill/kqZhoutai.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace leadanswertest {

constexpr int kKongmingdeng = 20, kZhangchunhua = 1024, kZhoutai = 1032;

class LeadAnswerSkillsTest : public kittest::TroopSkillsTest {
protected:
    LeadAnswerSkillsTest() : TroopSkillsTest({kKongmingdeng, kZhangchunhua, kZhoutai}) {
        addBuff(kqZhoutai_3::kRallyBuff, 7004, 1);
        addBuff(kqZhangchunhua_3::kBreakBuff, 2002, 1);
    }
    // A level-10 lantern in cell 1 of the left side, its rain ready to cast as its turn.
    kqBaseSkill* rainOf(kqHero* lantern) {
        kqBaseSkill* rain = slot(lantern, 1);
        combattest::setCurrentSkill(lantern, rain);
        return rain;
    }
    void answerAlone(bool passes);
    std::vector<kittest::RecordingWatch::Blow> blowsOn(const kqHero* target) const {
        std::vector<kittest::RecordingWatch::Blow> out;
        for (const auto& b : watch.blows)
            if (b.target == target) out.push_back(b);
        return out;
    }
};

TEST_F(LeadAnswerSkillsTest, ZhoutaiRalliesEveryLivingHeroOfHisSideBeforeTheRain) {
    kqHero* lantern = fighter(ForceType::Left, 1, kKongmingdeng, 10);
    kqHero* zhoutai = fighter(ForceType::Right, 2, kZhoutai, 1);
    kqHero* chunhua = fighter(ForceType::Right, 4, kZhangchunhua, 1);
    kqHero* plain = addHero(ForceType::Right, 6);
    kqHero* fallen = addHero(ForceType::Right, 8);
    fighterOf(fallen)->setHp(0);
    kqHero* ally = addHero(ForceType::Left, 5);
    kqBaseSkill* answer = slot(zhoutai, 3);
    ASSERT_NE(dynamic_cast<kqZhoutai_3*>(answer), nullptr);
    kqCombatFormula::setRandomSeed(1);
    rainOf(lantern)->execSuperSkill();
    // At once, before any missile: the rally, and no roll of hers (Zhoutai answers first).
    EXPECT_TRUE(watch.blows.empty());
    for (kqHero* h : {zhoutai, chunhua, plain}) EXPECT_EQ(madeOn(h, kqZhoutai_3::kRallyBuff), 1);
    EXPECT_EQ(madeOn(fallen, kqZhoutai_3::kRallyBuff), 0);
    EXPECT_EQ(madeOn(ally, kqZhoutai_3::kRallyBuff), 0);
    EXPECT_EQ(madeOn(lantern, kqZhoutai_3::kRallyBuff), 0);
    EXPECT_FALSE(answer->isActioning());
    EXPECT_TRUE(watch.rolls.empty() || watch.rolls.front().perMille != kqZhangchunhua_3::kAnswerRate);
    run(240);
    EXPECT_FALSE(answer->isActioning());
    EXPECT_EQ(blowsOn(lantern).size(), 0u) << "nobody charged the lantern";
}

// Alone, she rolls once at 400 per mille: a failed roll does nothing; a passing one charges
// the caster 0.5 s later, and a blow that did damage breaks the rain and gives buff 2.
void LeadAnswerSkillsTest::answerAlone(bool passes) {
    kqHero* lantern = fighter(ForceType::Left, 1, kKongmingdeng, 10);
    kqHero* chunhua = fighter(ForceType::Right, 2, kZhangchunhua, 1);
    addHero(ForceType::Right, 6);
    kqBaseSkill* answer = slot(chunhua, 3);
    ASSERT_NE(dynamic_cast<kqZhangchunhua_3*>(answer), nullptr);
    kqBaseSkill* rain = rainOf(lantern);
    drawNext({passes ? atMost(40) : [](int r) { return r > 40 && r < 100; }});
    rain->execSuperSkill();
    ASSERT_FALSE(watch.rolls.empty());
    EXPECT_EQ(watch.rolls.front().perMille, kqZhangchunhua_3::kAnswerRate);
    EXPECT_EQ(watch.rolls.front().passed, passes);
    EXPECT_EQ(answer->isActioning(), passes);
    run(14);  // 0.47 s: not yet
    EXPECT_TRUE(blowsOn(lantern).empty());
    run(14);  // 0.93 s: her blow came 0.5 s + her charge + her hit in
    const auto blows = blowsOn(lantern);
    ASSERT_EQ(blows.size(), passes ? 1u : 0u);
    const bool landed = passes && blows.front().damage > 0;
    EXPECT_EQ(madeOn(lantern, kqZhangchunhua_3::kBreakBuff), landed ? 1 : 0);
    if (landed) {
        EXPECT_FALSE(rain->isActioning()) << "the rain is broken";
    }
    run(120);
    EXPECT_FALSE(answer->isActioning());
    EXPECT_EQ(blowsOn(lantern).size(), passes ? 1u : 0u);
}

TEST_F(LeadAnswerSkillsTest, ZhangchunhuaDoesNothingOnAFailedRoll) { answerAlone(false); }

TEST_F(LeadAnswerSkillsTest, ZhangchunhuaChargesTheCasterOnAPassingRollAndBreaksItsSkill) { answerAlone(true); }

}  // namespace leadanswertest
