// Jiaxu's skills, made by the registry from his classes: the doom (buff 34) by the struck enemy's
// HP as the missile ends; the big skill's three waves on the list chosen at its start, 6/30, 24/30
// and 42/30 s after the bomb, and the waves an interruption cuts; the turn-start drain of every
// enemy and gift to every ally; his chance of ignoring hits; and the waves as kq-battle plays them.
#include <gtest/gtest.h>

#include <map>

#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/skill/kqJiaxu.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace jiaxutest {

// Times Jiaxu's blows with a watch hung on the combat system, first on a hand-driven clock and
// then in a whole fight. In the first fixture play() moves the actions and the watch's clock
// together, so each recorded blow can be compared with the moment its wave is due. Effects that
// are not blows, such as buffs, the drain and the gift, are read from the fighters instead. The
// last test reads the log of a fight played automatically, where the times come from the battle's
// own frames.
constexpr int kJiaxuHero = 1045, kDoom = 34, kMark = 30;

// Each blow's target and the time of the test's clock it came at.
struct TimedBlows : kqBattleWatch {
    // Stamps the blow with the clock as it stood before the current step, since play() moves it on
    // only after the actions have run. Only pointers to the targets are kept, so they are good for
    // comparing while the fighters exist.
    void onBlow(const kqHero&, const kqHero& target, double, const kqDamageOutcome&) override {
        blows.push_back({&target, now});
    }
    std::vector<std::pair<const kqHero*, double>> blows;
    double now = 0;
};

class JiaxuSkillsTest : public herokittest::HeroSkillsTest {
protected:
    JiaxuSkillsTest() : HeroSkillsTest({kJiaxuHero}) {
        for (int id : {kDoom, kMark}) {
            kqBuffRecord& row = config->edit<kqBuffTable>().records[id];
            row.id = id;
            row.buffType = BUFF_TYPE_PROPERTY_PHYSICDEFEND;
            row.param1 = -0.1;
            row.round = 3;
        }
        system->watch = &watch;
    }
    // The watch goes before the base class does, so the system must let go of it first.
    ~JiaxuSkillsTest() override { system->watch = nullptr; }
    kqHero* jiaxu(int level) { return fighter(ForceType::Left, 2, kJiaxuHero, level); }
    // Runs the actions in steps of 1/300 s, keeping the watch's clock.
    void play(double seconds) {
        // Ten steps make one frame of 1/30 s, fine enough to tell neighbouring frames apart.
        for (int i = 0; i < static_cast<int>(seconds * 300); ++i) {
            director()->getActionManager()->update(1 / 300.0f);
            watch.now += 1 / 300.0;
        }
    }
    TimedBlows watch;
};

TEST_F(JiaxuSkillsTest, TheDoomFallsOnAStruckEnemyBelowAThousandHpAndATenthOfItsMaximum) {
    struct Case {
        double hp, maxHp;
        bool doomed;
    };
    // Both limits must hold. 950 is below 1000 and below 1200, a tenth of 12000, so the doom
    // falls; a tenth of 9000 is 900, which 950 is not below; 1200 is under a tenth of 20000 but
    // not under 1000. An enemy already at 0 HP is doomed as well.
    for (const Case& c : {Case{950, 12000, true}, Case{950, 9000, false}, Case{1200, 20000, false}, Case{0, 5000, true}}) {
        kqHero* hero = jiaxu(1);
        kqHero* enemy = plain(ForceType::Right, 1, c.maxHp);
        enemy->setHp(c.hp);
        dynamic_cast<kqJiaxu_2*>(slot(hero, 2))->onExtraAction(enemy);
        EXPECT_EQ(enemy->hasBuff(kDoom), c.doomed) << c.hp << " of " << c.maxHp;
        clearField();
    }
}

TEST_F(JiaxuSkillsTest, HisNormalAttackMarksWhatItStruckWhateverTheResult) {
    kqHero* hero = jiaxu(1);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // Reports a hit with no damage: the mark must not depend on what the blow did.
    slot(hero, 0)->hited(enemy, false, 0);
    EXPECT_TRUE(enemy->hasBuff(kMark));
}

TEST_F(JiaxuSkillsTest, HisBigSkillStrikesEachTargetThreeTimesAfterTheBomb) {
    kqHero* hero = jiaxu(10);
    std::vector<kqHero*> enemies;
    for (int cell : {1, 2, 3}) enemies.push_back(addHero(ForceType::Right, cell));
    slot(hero, 1)->execSuperSkill();
    // Long enough for the last wave, due 67/30 s after the cast, and for the skill to end.
    play(4);
    ASSERT_EQ(watch.blows.size(), 9u);
    const double bomb = 25 / 30.0;
    for (size_t wave = 0; wave < 3; ++wave) {
        // The waves fall 31/30, 49/30 and 67/30 s after the cast, about 1.03, 1.63 and 2.23 s.
        const double at = bomb + (6 + 18 * static_cast<double>(wave)) / 30.0;
        for (size_t i = 0; i < 3; ++i) {
            // Within a wave the blows follow the target list, so entry wave * 3 + i belongs to
            // target i.
            EXPECT_EQ(watch.blows[wave * 3 + i].first, slot(hero, 1)->targetList[i]);
            // Two steps of the clock, which covers the stamp running behind and the rounding of
            // many small steps.
            EXPECT_NEAR(watch.blows[wave * 3 + i].second, at, 1 / 150.0) << "wave " << wave;
        }
    }
    EXPECT_FALSE(slot(hero, 1)->isActioning());
}

TEST_F(JiaxuSkillsTest, AnInterruptionCutsTheWavesToCome) {
    kqHero* hero = jiaxu(10);
    addHero(ForceType::Right, 1);
    kqBaseSkill* big = slot(hero, 1);
    big->execSuperSkill();
    // Stops between the first wave at 1.03 s and the second at 1.63 s.
    play(1.2);
    EXPECT_EQ(watch.blows.size(), 1u);
    big->breakSkill();
    EXPECT_FALSE(big->isActioning());
    // Runs on well past the times of both remaining waves, so a wave left pending would show as a
    // second blow.
    play(3);
    EXPECT_EQ(watch.blows.size(), 1u);
}

TEST_F(JiaxuSkillsTest, TheTurnStartDrainReachesEveryEnemyAndGivesEveryAlly) {
    kqHero* hero = jiaxu(1);
    kqHero* ally = plain(ForceType::Left, 1, 10000);
    ally->setHp(5000);
    kqHero* dying = plain(ForceType::Right, 1, 10000);
    // Fewer points than the drain of 50, so the drain can kill.
    dying->setHp(40);
    // A far cell, to show that the drain does not depend on the distance.
    kqHero* other = plain(ForceType::Right, 9, 10000);
    hero->execPassiveSkill(EPassiveTriggerType::MyRoundBegin);
    EXPECT_TRUE(slot(hero, 3)->isActioning()) << "his turn waits for it";
    play(1);
    EXPECT_FALSE(slot(hero, 3)->isActioning());
    EXPECT_TRUE(dying->isDie()) << "50 of its 40 HP";
    EXPECT_EQ(other->state().hp(), 9950);
    // The gift is 50 although two enemies were drained and one had only 40 to lose: it is not the
    // sum of what was taken.
    EXPECT_EQ(ally->state().hp(), 5050);
    EXPECT_TRUE(watch.blows.empty()) << "no blow: the formula is not asked";
}

TEST_F(JiaxuSkillsTest, WithoutEnemiesTheDrainDoesNothing) {
    kqHero* hero = jiaxu(1);
    kqHero* ally = plain(ForceType::Left, 1, 10000);
    ally->setHp(5000);
    hero->execPassiveSkill(EPassiveTriggerType::MyRoundBegin);
    // The skill must not begin at all, because his turn waits while it is running. The ally gets
    // no gift either.
    EXPECT_FALSE(slot(hero, 3)->isActioning());
    play(1);
    EXPECT_EQ(ally->state().hp(), 5000);
}

TEST_F(JiaxuSkillsTest, HisShowGivesHimTheLevelsChanceOfIgnoringHits) {
    kqHero* hero = jiaxu(10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::HitImmune), 0.3);
}


// ---- As kq-battle plays it ----------------------------------------------------------------------

class JiaxuFightTest : public battletest::BattleSystemTest {};

TEST_F(JiaxuFightTest, HisBigSkillStrikesEachOfThreeEnemiesThreeTimesEighteenThirtiethsApart) {
    // The runner sizes fighters by their scale: a sturdy Jiaxu against three sturdy enemies. The
    // blows of each cast are his waves (an enemy's counter-attack strikes his side).
    battletest::Json jiaxu = battletest::hero(kJiaxuHero, 2);
    jiaxu["HeroBaseInfo"]["numScale"] = 40;
    for (int slot = 0; slot < 5; ++slot) {
        jiaxu["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Id"] = kqSkillIdOf(kJiaxuHero, slot);
        jiaxu["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
    }
    std::vector<battletest::Json> enemies;
    for (int cell : {1, 2, 3}) {
        enemies.push_back(battletest::hero(battletest::kZhaoyun, cell));
        enemies.back()["HeroBaseInfo"]["numScale"] = 20;
    }
    const battletest::Json out =
        play({{"BattleInfo", battletest::battleInfo(battletest::side({battletest::wave({jiaxu})}),
                                                    battletest::side({battletest::wave(enemies)}), 1, 12)},
              {"combatType", COMBAT_TYPE_LEVEL},
              {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    int casts = 0;
    for (const auto& round : out["log"]) {
        for (const auto& action : round["actions"]) {
            // A round also holds the actions of the other fighters and his other skills; only his
            // big skill is measured.
            if (action["skill"] != SKILLID_JIAXU_1) continue;
            ++casts;
            // Made anew for each cast, so blows of different casts are never mixed; within a cell
            // the times stay in the order of the log.
            std::map<int, std::vector<double>> times;
            for (const auto& event : action["events"])
                if (event["kind"] == "blow" && event["target"]["side"] == ForceType::Right)
                    times[event["target"]["cell"].get<int>()].push_back(event["time"].get<double>());
            // Later casts may find fewer enemies standing, so the number of targets is fixed for
            // the first cast alone. Whoever is struck must still take three blows.
            if (casts == 1) { ASSERT_EQ(times.size(), 3u) << "the first cast finds all three alive"; }
            for (const auto& [cell, at] : times) {
                ASSERT_EQ(at.size(), 3u) << "cell " << cell;
                // One battle frame (1/32 s) either way.
                EXPECT_NEAR(at[1] - at[0], 18 / 30.0, 1 / 16.0) << "cell " << cell;
                EXPECT_NEAR(at[2] - at[1], 18 / 30.0, 1 / 16.0) << "cell " << cell;
                // The first blow on every cell is compared with that on the lowest cell struck, as
                // the map is sorted by cell.
                EXPECT_NEAR(at[0], times.begin()->second[0], 1e-9) << "the waves strike all at once";
            }
        }
    }
    // Without a single cast the loops above would check nothing and the test would pass empty.
    EXPECT_GT(casts, 0) << "his MP filled within the fight";
}

}  // namespace jiaxutest
