// Xiahoudun's skills, made by the registry from his classes: his show gives him, by level, the
// chance to strike back, a larger maximum HP and his shared healing (another hero's heal cut to
// the share, the healer healed by as much); his strike and big skill take their levels' ratios,
// the big skill on the enemies of his target's row; and, played as kq-battle plays it from the
// shipped tables, he fights with his strike and big skill, the same fight every time.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "game/gamecore/skill/kits/kqXiahoudunKit.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"
#include "game/gamecore/skill/kqXiahoudun.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace xiahouduntest {

constexpr int kXiahoudunHero = 1037;

// Keeps one entry per blow, in the order they are reported, so that an enemy struck twice shows as
// a repeated pointer. The pointers are borrowed and hold only while the heroes live.
struct Struck : kqBattleWatch {
    void onBlow(const kqHero&, const kqHero& target, double, const kqDamageOutcome&) override { targets.push_back(&target); }
    std::vector<const kqHero*> targets;
};

class XiahoudunSkillsTest : public herokittest::HeroSkillsTest {
protected:
    XiahoudunSkillsTest() : HeroSkillsTest({kXiahoudunHero}) {}
};

TEST_F(XiahoudunSkillsTest, HisShowGivesTheLevelsCounterChanceMaximumHpAndSharedHealing) {
    // Level 12 expects level 10's numbers, since the values stop growing there. He is made with
    // 1000 HP, so level 1 adds a tenth (1100) and level 10 a fifth (1200).
    struct Case {
        int level;
        double counter, maxHp, healed;
    };
    // A heal of 100 from another hero: the share reaches him and the healer alike.
    for (const Case& c : {Case{1, 0.25, 1100, 70}, Case{10, 0.45, 1200, 80}, Case{12, 0.45, 1200, 80}}) {
        kqHero* hero = fighter(ForceType::Left, 1, kXiahoudunHero, c.level, 1000);
        kqHero* healer = plain(ForceType::Left, 2, 1000);
        // Both values are checked before the show, which proves that InitShow sets them and not
        // the making of the hero.
        ASSERT_FALSE(hero->kitAs<kqXiahoudunKit>()->hasSharedHealing());
        EXPECT_EQ(hero->rebackFightRate, 0);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_DOUBLE_EQ(hero->rebackFightRate, c.counter) << "level " << c.level;
        EXPECT_EQ(hero->state().maxHp(), c.maxHp) << "level " << c.level;
        EXPECT_EQ(hero->state().hp(), c.maxHp) << "his HP grows with the maximum";
        ASSERT_TRUE(hero->kitAs<kqXiahoudunKit>()->hasSharedHealing());
        // Both are lowered to 500 so that the heal has room under either maximum: at level 1 each
        // ends at 570, at level 10 at 580.
        hero->setHp(500);
        healer->setHp(500);
        hero->addAndDecHp(100, false, 1, std::nullopt, healer);
        EXPECT_EQ(hero->state().hp(), 500 + c.healed) << "level " << c.level;
        EXPECT_EQ(healer->state().hp(), 500 + c.healed) << "level " << c.level;
        runActions(2);
        // The next level places its heroes on cells 1 and 2 again, so the field has to be emptied
        // first.
        clearField();
    }
}

// The counterpart of the test above: even at level 10 the sharing waits for InitShow, so the heal
// of 100 lifts him from 500 to 600 and gives the healer nothing.
TEST_F(XiahoudunSkillsTest, BeforeHisShowAHealReachesHimWhole) {
    kqHero* hero = fighter(ForceType::Left, 1, kXiahoudunHero, 10, 1000);
    kqHero* healer = plain(ForceType::Left, 2, 1000);
    hero->setHp(500);
    healer->setHp(500);
    hero->addAndDecHp(100, false, 1, std::nullopt, healer);
    EXPECT_EQ(hero->state().hp(), 600);
    EXPECT_EQ(healer->state().hp(), 500);
}

TEST_F(XiahoudunSkillsTest, HisStrikeAndBigSkillTakeTheirLevelsRatiosTheBigSkillOnTheTargetsRow) {
    for (int level : {1, 10}) {
        kqHero* hero = fighter(ForceType::Left, 2, kXiahoudunHero, level, 10000);
        // Slot 0 is the strike and slot 1 the big skill. The ratio is asked for without a target,
        // so only the level can make the difference here.
        EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), level == 1 ? 0.9 : 1.0);
        EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), level == 1 ? 0.8 : 0.9);
        clearField();
    }
    Struck struck;
    system->watch = &struck;
    kqHero* hero = fighter(ForceType::Left, 2, kXiahoudunHero, 1, 10000);
    std::vector<kqHero*> enemies;
    // The enemies stand in more than one row, so a big skill that hit the whole field would fail
    // the counts below.
    for (int cell : {1, 2, 4, 5, 7}) enemies.push_back(addHero(ForceType::Right, cell));
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    // The watch points at a local, so it is taken off before the ASSERT below, which may leave the
    // test early.
    system->watch = nullptr;
    ASSERT_FALSE(struck.targets.empty());
    // The row is read from the first blow instead of being assumed, and the number of enemies that
    // should be struck is then counted from it.
    const int row = kqTargetHandler::rowOf(struck.targets.front()->getFormationIndex());
    size_t inRow = 0;
    for (kqHero* enemy : enemies) inRow += kqTargetHandler::rowOf(enemy->getFormationIndex()) == row;
    // The distinct targets show that no enemy of the row is missed, and the plain number of blows
    // that none is struck twice.
    std::set<const kqHero*> distinct(struck.targets.begin(), struck.targets.end());
    EXPECT_EQ(distinct.size(), inRow) << "every enemy of the row once";
    EXPECT_EQ(struck.targets.size(), inRow);
    for (const kqHero* target : struck.targets) EXPECT_EQ(kqTargetHandler::rowOf(target->getFormationIndex()), row);
    EXPECT_FALSE(slot(hero, 1)->isActioning());
}

// ---- As kq-battle plays it ------------------------------------------------------------------------

class XiahoudunFightTest : public battletest::BattleSystemTest {};

TEST_F(XiahoudunFightTest, HeFightsWithHisStrikeAndBigSkillTheSameFightEveryTime) {
    battletest::Json xiahoudun = battletest::hero(kXiahoudunHero, 2, {100000, 300, 100});
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(xiahoudun["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Id"], kqSkillIdOf(kXiahoudunHero, slot))
            << "the shipped record names his skills";
        xiahoudun["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
    }
    const battletest::HeroValues sturdy{50000, 100, 100};
    const battletest::Json self = battletest::side({battletest::wave({xiahoudun, battletest::hero(battletest::kYishi, 5)})});
    const battletest::Json enemy = battletest::side({battletest::wave(
        {battletest::hero(battletest::kZhaoyun, 1, sturdy), battletest::hero(battletest::kLvbu, 2, sturdy)})});
    const battletest::Json input = {{"BattleInfo", battletest::battleInfo(self, enemy, 7, 12)}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}};
    const battletest::Json out = play(input);
    ASSERT_FALSE(out.contains("error")) << out.dump();
    // A set counts 1 however often a skill is used, so the checks below ask for at least one use,
    // not exactly one.
    std::set<int> used;
    for (const auto& round : out["log"])
        for (const auto& action : round["actions"])
            if (action["side"] == ForceType::Left && action["cell"] == 2) used.insert(action["skill"].get<int>());
    EXPECT_EQ(used.count(SKILLID_XIAHOUDUN_0), 1u);
    EXPECT_EQ(used.count(SKILLID_XIAHOUDUN_1), 1u) << "his MP fills within twelve rounds";
    // The whole log of a second play has to match, so a draw or a state carried over from the
    // first play would show here.
    EXPECT_EQ(play(input)["log"], out["log"]);
}

}  // namespace xiahouduntest
