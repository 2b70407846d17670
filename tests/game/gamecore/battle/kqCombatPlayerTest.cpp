// One side of a battle: the wave's fighters (the first five on battle cells, in cell order),
// the waves one after another, the expedition percentages and pausing as a group.
#include <gtest/gtest.h>

#include "engine/Scheduler.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"

namespace {

using namespace battletest;

class CombatPlayerTest : public BattleSystemTest {
protected:
    kqCombatPlayer& left() { return *data().leftPlayer; }
    static std::vector<int> cells(const kqCombatPlayer& player) {
        std::vector<int> out;
        for (const auto& h : player.heros) out.push_back(h->getFormationIndex());
        return out;
    }
};

TEST_F(CombatPlayerTest, AWaveKeepsItsBattleCellsInCellOrderAndSkipsSupportSlotsSilently) {
    left().initForceLevel(side({wave({hero(kZhaoyun, 8), hero(kLvbu, 1), hero(kZhenji, 12), hero(kYishi, 4),
                                      hero(kDaoshi, 2)})}));
    EXPECT_EQ(cells(left()), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(countLogs("------warning--------- kqCombatPlayer:initHeros:"), 0);
}

TEST_F(CombatPlayerTest, ASixthAndSeventhFighterAreLeftOutWithAWarningEach) {
    std::vector<Json> seven;
    for (int cell = 1; cell <= 7; ++cell) seven.push_back(hero(kChangqiangbing, cell));
    left().initForceLevel(side({wave(seven)}));
    EXPECT_EQ(cells(left()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(countLogs("kqCombatPlayer:initHeros:6"), 1);
    EXPECT_EQ(countLogs("kqCombatPlayer:initHeros:7"), 1);
}

TEST_F(CombatPlayerTest, ThreeWavesComeInOneAfterAnother) {
    left().initForceLevel(side({wave({hero(kZhaoyun, 1)}), wave({hero(kLvbu, 2)}), wave({hero(kZhenji, 3)})}));
    EXPECT_EQ(left().maxSection, 3);
    left().gotoNextSection();
    EXPECT_FALSE(left().isLastSection());
    left().gotoNextSection();
    EXPECT_TRUE(left().isLastSection());
    EXPECT_EQ(left().curSection, 3);
    EXPECT_EQ(cells(left()), (std::vector<int>{3}));
}

// A skill keeps its last use's targets when its next use finds no one; a wave that leaves the
// field (its heroes freed) must leave no skill of the other side naming one of its heroes, or that
// skill's next use reaches a freed hero.
TEST_F(CombatPlayerTest, AWaveThatLeavesIsForgottenByTheSkillsOfTheHeroesThatStay) {
    kqCombatPlayer& right = *data().rightPlayer;
    left().initForceLevel(side({wave({hero(kZhaoyun, 1), hero(kLvbu, 2)})}));
    right.initForceLevel(side({wave({hero(kDaoshi, 1), hero(kDiaochan, 2)}), wave({hero(kYishi, 3)})}));
    kqHero* ally = left().heros[1].get();
    // Held here as a last-targets list would hold it, so its address is not used again.
    const engine::RefPtr<kqHero> gone = right.heros[0];
    for (const auto& skill : left().heros[0]->getSkills()) skill->targetList = {gone.get(), ally};
    right.gotoNextSection();
    ASSERT_EQ(cells(right), (std::vector<int>{3}));
    ASSERT_FALSE(left().heros[0]->getSkills().empty());
    for (const auto& skill : left().heros[0]->getSkills())
        EXPECT_EQ(skill->targetList, (std::vector<kqHero*>{ally})) << "skill " << skill->skillId;
}

TEST_F(CombatPlayerTest, ExpeditionPercentagesRoundUpBothWays) {
    left().initForceLevel(side({wave({hero(kZhaoyun, 1, {1000}), hero(kLvbu, 2, {1001})})}));
    kqHero& first = *left().heros[0];
    first.setHp(1);
    first.setMp(0);
    EXPECT_EQ(left().getFightHeroHpMpList()[0], (std::vector<double>{kZhaoyun, 1, 0}));
    first.setHp(999);
    EXPECT_EQ(left().getFightHeroHpMpList()[0][1], 100);

    left().setFightHeroHpMpList(Json::array({{{"HeroTemplateId", kLvbu}, {"CurHp", 50}, {"CurMp", 0}},
                                             {{"HeroTemplateId", kZhenji}, {"CurHp", 0}, {"CurMp", 0}}}));
    EXPECT_EQ(left().heros[1]->state().hp(), 501);
    EXPECT_EQ(left().heros[0]->state().hp(), 999);  // named by no entry
}

TEST_F(CombatPlayerTest, AWaveStillDyingIsNotOverThoughItsHpIsGone) {
    left().initForceLevel(side({wave({hero(kZhaoyun, 1)})}));
    left().heros[0]->setHp(0);
    EXPECT_EQ(left().getCurTotalHp(), 0);
    EXPECT_FALSE(left().isOver());
    left().heros[0]->isRealDied = true;
    EXPECT_TRUE(left().isOver());
}

TEST_F(CombatPlayerTest, PauseExcludeKeepsTheCasterRunningAndResumeExcludeLeavesIt) {
    left().initForceLevel(side({wave({hero(kZhaoyun, 1), hero(kLvbu, 2), hero(kZhenji, 3)})}));
    for (const auto& h : left().heros) putOnField(h, scene, 0);
    kqHero* caster = left().heros[0].get();
    const auto paused = [](kqHero* h) {
        return h->isPaused();
    };
    left().pauseExclude(caster);
    EXPECT_FALSE(paused(caster));
    EXPECT_TRUE(paused(left().heros[1].get()));
    caster->pause();
    left().resumeExclude(caster);
    EXPECT_TRUE(paused(caster));
    EXPECT_FALSE(paused(left().heros[2].get()));
}

}  // namespace
