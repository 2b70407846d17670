// More troop kits, made by the registry from their classes and rows: the thunder catapult's big
// skill by level and its blast as it falls; the twin blades' and the rattan troop's
// counter-attack chances, the rattan armour, the rattan big skill's raises and cuts; the iron
// cavalry's interruptions and struck passive; the stone catapult's aim, stone and coma; the
// flying army's HP threshold, flat big skill and cavalry share; the shamans' growth and curse;
// the elephants' trample and its interruption; the death squad's cost, gain and kill heal; the
// crossbowmen's daze, which the legion boss refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/Label.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqPiliche.hpp"
#include "game/gamecore/skill/kqShuangdaobing.hpp"
#include "game/gamecore/skill/kqTengjiabing.hpp"
#include "game/gamecore/skill/kqTiefutu.hpp"
#include "game/gamecore/skill/kqToushiche.hpp"
#include "game/gamecore/skill/kqWudangfeijun.hpp"
#include "game/gamecore/skill/kqWushi.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace latertroopkits {

// Each of these ids goes to the base fixture through the constructor below and later to fighter().
// A troop added here belongs in both places.
constexpr int kPiliche = 19, kShuangdaobing = 4, kTengjiabing = 30, kTiefutu = 9, kToushiche = 16, kWudangfeijun = 15,
              kWushi = 28, kXiangbing = 32, kXiangdengsishi = 34, kNubing = 12;

// The tests cast a skill or fire a passive trigger directly on heroes placed by hand, then step
// time with run(), which counts frames at 30 a second, or runActions(), which takes seconds.
// Results are read from the hero's state, the skill's targetList and the rolls and buffs that
// watch has recorded. Since those records pile up within a test, they are cleared just before the
// step being measured.
class LaterTroopKitsTest : public kittest::TroopSkillsTest {
protected:
    LaterTroopKitsTest() : TroopSkillsTest({kPiliche, kShuangdaobing, kTengjiabing, kTiefutu, kToushiche, kWudangfeijun, kWushi, kXiangbing,
                          kXiangdengsishi, kNubing}) {}
    // Adds the heroes in the order of `cells`, so the n-th pointer returned stands in the n-th
    // cell. The side is the caller's choice: the iron cavalry's test puts its enemies on the left
    // in its first round.
    std::vector<kqHero*> enemies(int side, const std::vector<int>& cells) {
        std::vector<kqHero*> out;
        for (int cell : cells) out.push_back(addHero(side, cell));
        return out;
    }
};

// ---- The thunder catapult -------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheThunderCatapultsBigSkillParalysesByTheLevelItWasMadeAt) {
    // `value` serves twice below: the big skill's paralysis chance and its damage ratio are
    // expected to be the same number.
    struct Case {
        int level;
        double value;
    };
    // Level 9 is there to catch a plain linear rule. From 0.3 at level 1, a hundredth a level
    // gives 0.38 at level 9 but would give 0.39 at level 10, where 0.4 is expected. The slot 0
    // strike takes the same last jump, 0.68 to 0.7.
    for (const Case& c : {Case{1, 0.3}, Case{9, 0.38}, Case{10, 0.4}}) {
        kqHero* catapult = fighter(ForceType::Right, 5, kPiliche, c.level);
        // The cast checks which class the registry chose for the slot; a plain base skill with the
        // right numbers would fail here.
        auto* big = dynamic_cast<kqPiliche_1*>(slot(catapult, 1));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->buffId1, 3) << "the paralysis";
        EXPECT_DOUBLE_EQ(big->buffId1Rate, c.value);
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), c.value);
        EXPECT_EQ(big->getTargetType(), ETargetType::Random_5);
        EXPECT_DOUBLE_EQ(slot(catapult, 0)->getDamageRatio(nullptr), c.level == 1 ? 0.6 : c.level == 9 ? 0.68 : 0.7);
        // The next level's catapult takes the same cell on the same side, so this one has to go
        // first.
        catapult->free();
    }
}

TEST_F(LaterTroopKitsTest, TheThunderCatapultsBlastStrikesUpToFiveEnemiesAtOnceWithoutAnAnimation) {
    kqHero* catapult = fighter(ForceType::Left, 1, kPiliche, 1);
    const std::vector<kqHero*> struck = enemies(ForceType::Right, {1, 2, 6});
    kqBaseSkill* blast = slot(catapult, 3);
    ASSERT_NE(dynamic_cast<kqPiliche_3*>(blast), nullptr);
    EXPECT_EQ(blast->passiveTriggerType, EPassiveTriggerType::Died_Begin);
    EXPECT_DOUBLE_EQ(blast->getDamageRatio(nullptr), 0.3);
    // The label is emptied so that text found in it afterwards must have been written by the
    // passive call below.
    kqHeroView::of(catapult)->lbSkillName->setString("");
    catapult->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_FALSE(blast->isActioning());
    // No time is run between the trigger and these checks, so a blow that waited for a hit frame
    // would leave the enemies at full HP and fail.
    for (kqHero* enemy : struck) EXPECT_LT(enemy->state().hp(), enemy->state().maxHp()) << "at once";
    EXPECT_EQ(blast->targetList.size(), 3u);
    EXPECT_EQ(fightClock().running(catapult), 0u) << "no move of its own";
    EXPECT_FALSE(kqHeroView::of(catapult)->lbSkillName->getString().empty());
    // With no living enemy: the bubble alone.
    for (kqHero* enemy : struck) enemy->setHp(0);
    // The enemies are now at 0 HP but still placed. The blast must pick its targets afresh: the
    // three from the first call may not linger in targetList, while the name bubble still has to
    // appear.
    kqHeroView::of(catapult)->lbSkillName->setString("");
    catapult->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_TRUE(blast->targetList.empty());
    EXPECT_FALSE(kqHeroView::of(catapult)->lbSkillName->getString().empty());
}

TEST_F(LaterTroopKitsTest, TheThunderCatapultsEntryPassiveSetsTheChanceItsStrikeRolls) {
    kqHero* catapult = fighter(ForceType::Left, 1, kPiliche, 10);
    // Cells 1, 4 and 7 make up one Row here: a lane holds the cells with the same remainder by 3,
    // running from front to back. The catapult in cell 1 faces that lane.
    enemies(ForceType::Right, {1, 4, 7});
    kqBaseSkill* strike = slot(catapult, 0);
    ASSERT_NE(dynamic_cast<kqPiliche_0*>(strike), nullptr);
    EXPECT_EQ(strike->getSubTargetType(), ESubTargetType::Row);
    // Both strikes start from this same seed, so the two counts of draws compare directly: 0
    // before the passive, 3 after it, one for each hero in the lane.
    const int64_t before = combattest::CombatFormulaTest::seedFor({atLeast(0)});
    kqCombatFormula::setRandomSeed(before);
    strike->execNormalSkill();
    EXPECT_EQ(drawsSince(before), 0) << "no roll before the passive";
    // Three seconds let the first strike play out before the second begins, so the two do not
    // overlap.
    runActions(3);
    // The passive has to fire before the strike is made again, because the strike takes its buff
    // and chance from it. At level 10 that means buff 17 at 0.4.
    catapult->execPassiveSkill(EPassiveTriggerType::InitEnter);
    kqCombatFormula::setRandomSeed(before);
    strike->execNormalSkill();
    EXPECT_EQ(strike->buffId1, 17);
    EXPECT_DOUBLE_EQ(strike->buffId1Rate, 0.4);
    EXPECT_EQ(drawsSince(before), 3) << "one roll a target of the lane";
}

// ---- The twin blades and the rattan troop ---------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheTwinBladesAndTheRattanTroopTakeTheirCounterAttackChanceAsTheyShow) {
    // The counter-attack passive sits in a different slot for each troop, 3 for the twin blades
    // and 4 for the rattan troop, so the case carries the slot along with the level.
    struct Case {
        int templateId, slot, level;
        double chance;
    };
    for (const Case& c : {Case{kShuangdaobing, 3, 1, 0.25}, Case{kShuangdaobing, 3, 10, 0.45},
                          Case{kTengjiabing, 4, 1, 0.4}, Case{kTengjiabing, 4, 10, 0.5}}) {
        kqHero* troop = fighter(ForceType::Left, 5, c.templateId, c.level);
        // A chance of 0 before the trigger shows that making the hero does not grant it. It
        // arrives when the InitShow passive runs, so a fight that skipped that trigger would have
        // no counter-attacks from this passive.
        EXPECT_EQ(troop->rebackFightRate, 0);
        EXPECT_EQ(slot(troop, c.slot)->passiveTriggerType, EPassiveTriggerType::InitShow);
        kqHeroView::of(troop)->lbSkillName->setString("");
        troop->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_DOUBLE_EQ(troop->rebackFightRate, c.chance) << c.templateId << " at " << c.level;
        EXPECT_FALSE(kqHeroView::of(troop)->lbSkillName->getString().empty());
        troop->free();
    }
    // The twin blades' rows: the swing at 0.25 s, the throw at the weakest from skill2 at 13/30 s.
    kqHero* blades = fighter(ForceType::Right, 5, kShuangdaobing, 1);
    // Hit frames are seconds, written as a frame number over 30: 13.0 / 30 is frame 13, about
    // 0.433 s. They are compared exactly, so the skill's value must come out as the same double.
    EXPECT_EQ(slot(blades, 0)->hitFrame, 0.25);
    EXPECT_EQ(slot(blades, 2)->hitFrame, 13.0 / 30);
    EXPECT_EQ(slot(blades, 2)->sequenceName, ANIMATION_SEQUENCE_SKILL2);
    EXPECT_EQ(slot(blades, 2)->getTargetType(), ETargetType::Condition_MinHpPercent);
    EXPECT_DOUBLE_EQ(slot(blades, 2)->getDamageRatio(nullptr), 0.8);
    EXPECT_EQ(slot(blades, 1)->getSubTargetType(), ESubTargetType::Row);
}

TEST_F(LaterTroopKitsTest, TheRattanArmourHardensTheTroopAndGivesItBuffEighteen) {
    // The buff's record has to exist before the passive fires, since madeOn() below counts the
    // buffs made from it.
    addBuff(18, BUFF_TYPE_PROPERTY_PHYSICDEFEND, 2);
    for (int level : {1, 10}) {
        kqHero* rattan = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kTengjiabing, level);
        watch.buffs.clear();
        rattan->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_DOUBLE_EQ(rattan->state().ratio(kqFightValue::PhysicDefend), level == 1 ? 0.4 : 0.6)
            << "a physical blow times 0.6, or 0.4 at level 10";
        EXPECT_EQ(madeOn(rattan, 18), 1);
    }
}

TEST_F(LaterTroopKitsTest, EachRattanBigSkillRaisesEveryAllyByATenthAndMayCutEveryEnemysDefence) {
    kqHero* rattan = fighter(ForceType::Left, 1, kTengjiabing, 10);
    kqHero* ally = addHero(ForceType::Left, 2);
    const std::vector<kqHero*> foes = enemies(ForceType::Right, {1, 5});
    kqBaseSkill* big = slot(rattan, 1);
    ASSERT_NE(dynamic_cast<kqTengjiabing_1*>(big), nullptr);
    int cuts = 0;
    for (int cast = 0; cast < 2; ++cast) {
        // The roll list is emptied for each cast so that the counts below belong to this cast
        // alone.
        watch.rolls.clear();
        big->execSuperSkill();
        EXPECT_TRUE(big->isActioning());
        // Rolls made as the cast starts are set aside as a baseline. The effect is due at 47/30 s,
        // about 1.567 s: at 1.547 s the count must not have moved, and at 1.587 s it must have
        // grown by exactly one, the 800 per mille roll for the defence cut.
        const size_t drawnForTargets = watch.rolls.size();
        runActions(47.0 / 30 - 0.02);
        EXPECT_EQ(watch.rolls.size(), drawnForTargets) << "the raise comes 47/30 s in";
        runActions(0.04);
        ASSERT_EQ(watch.rolls.size(), drawnForTargets + 1);
        EXPECT_DOUBLE_EQ(watch.rolls.back().perMille, 800);
        // The roll is left to chance, so the test counts the passes and builds its expectation
        // from them. Two passes mean a defence ratio of -0.2, one means -0.1 and none leaves it at
        // 0, which keeps the test valid for any seed.
        cuts += watch.rolls.back().passed;
        // The cast must be over before the next one starts; the position check after the loop also
        // relies on the hero having walked home.
        runActions(3);
        EXPECT_FALSE(big->isActioning());
    }
    for (kqHero* h : {rattan, ally}) {
        // The raises add up and do not multiply: 0.1 and 0.1 make 0.2, not 0.21.
        EXPECT_DOUBLE_EQ(h->state().ratio(kqFightValue::PhysicAttack), 0.2) << "two casts";
        EXPECT_DOUBLE_EQ(h->state().ratio(kqFightValue::MagicAttack), 0.2);
    }
    for (kqHero* foe : foes)
        EXPECT_DOUBLE_EQ(foe->state().ratio(kqFightValue::PhysicDefend), -0.1 * cuts) << "a cut a roll that passed";
    EXPECT_EQ(rattan->getPosition(), kqCombatDefine::getCombatHeroPos(ForceType::Left, 1));
}

TEST_F(LaterTroopKitsTest, TheRattanLashComasAtTheChanceOfTheLevelItWasMadeAt) {
    // One level stands on each side, so both fighters can use cell 5 without the first being
    // removed.
    for (int level : {1, 10}) {
        kqHero* rattan = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kTengjiabing, level);
        kqBaseSkill* lash = slot(rattan, 2);
        EXPECT_TRUE(lash->isAutoSkill);
        EXPECT_EQ(lash->buffId1, 1);
        // The level moves the coma chance, 0.15 to 0.25, but not the lash's damage ratio, which
        // stays at 1 at both levels.
        EXPECT_DOUBLE_EQ(lash->buffId1Rate, level == 1 ? 0.15 : 0.25);
        EXPECT_EQ(lash->hitFrame, 15.0 / 30);
        EXPECT_DOUBLE_EQ(lash->getDamageRatio(nullptr), 1);
        EXPECT_EQ(slot(rattan, 0)->hitFrame, 8.0 / 30);
        EXPECT_DOUBLE_EQ(slot(rattan, 0)->getDamageRatio(nullptr), level == 1 ? 0.9 : 1);
    }
}

// ---- The iron cavalry ------------------------------------------------------------------------------

// A running skill that counts its interruptions.
class Interruptible : public kqBaseSkill {
public:
    using kqBaseSkill::kqBaseSkill;
    // The base version is not called, so an interruption does nothing here but add to the count. A
    // skill broken twice by one cast would show as 2 and fail the test.
    void breakSkill() override { ++breaks; }
    int breaks = 0;
};

TEST_F(LaterTroopKitsTest, TheIronCavalrysBigSkillBreaksEveryStruckSkillTheBossIncludedAndOnlyTheBossRefusesTheDaze) {
    addBuff(2, BUFF_TYPE_CONTROL_XUANYUN);
    config->edit<kqBuffTable>().records[2].bossImmune = true;
    // The sides swap between the two rounds, which puts the struck heroes on the right in the boss
    // fight. The cells differ too, so that nobody lands on a hero left from the first round: right
    // 8 and left 2 and 6 are taken, then left 9 and right 1 and 5 are used.
    for (bool bossFight : {false, true}) {
        system->combatType = bossFight ? COMBAT_TYPE_LEGIONBOSS : COMBAT_TYPE_LEVEL;
        const int own = bossFight ? ForceType::Left : ForceType::Right, other = bossFight ? ForceType::Right : ForceType::Left;
        kqHero* cavalry = fighter(own, bossFight ? 9 : 8, kTiefutu, 10);
        std::vector<std::unique_ptr<Interruptible>> running;
        std::vector<kqHero*> struck = enemies(other, bossFight ? std::vector<int>{1, 5} : std::vector<int>{2, 6});
        for (kqHero* enemy : struck) {
            // The vector owns the skill and the hero holds a bare pointer to it. That pointer is
            // set back to null at the end of the round, before the vector goes out of scope and
            // destroys the skills.
            running.push_back(std::make_unique<Interruptible>(enemy, kPhysicSkill));
            enemy->curSkill = running.back().get();
        }
        kqBaseSkill* big = slot(cavalry, 1);
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.5);
        big->execSuperSkill();
        runActions(3);
        for (size_t n = 0; n < struck.size(); ++n) {
            // The interruption and the daze are separate effects: a buff refused by the boss must
            // not stop its running skill from being broken.
            EXPECT_EQ(running[n]->breaks, 1) << "every struck enemy's skill, the boss's too";
            EXPECT_EQ(buffCount(struck[n], 2), bossFight ? 0 : 1) << "only the boss refuses the daze";
            if (!bossFight) { EXPECT_LT(struck[n]->state().hp(), struck[n]->state().maxHp()); }
            struck[n]->curSkill = nullptr;
        }
    }
    system->combatType = COMBAT_TYPE_LEVEL;
}

TEST_F(LaterTroopKitsTest, TheIronCavalrysStruckPassiveRollsBuffTwentyAtTheChanceOfItsLevel) {
    for (int level : {1, 10}) {
        kqHero* cavalry = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kTiefutu, level);
        kqBaseSkill* struck = slot(cavalry, 2);
        ASSERT_NE(dynamic_cast<kqTiefutu_2*>(struck), nullptr);
        EXPECT_EQ(struck->passiveTriggerType, EPassiveTriggerType::Beattacking);
        EXPECT_EQ(struck->buffId1, 20);
        EXPECT_DOUBLE_EQ(struck->buffId1Rate, level == 1 ? 0.3 : 0.5);
        // An empty sequence name means that there is no animation to wait for.
        EXPECT_TRUE(struck->sequenceName.empty()) << "its buff shows at once";
        kqBaseSkill* swing = slot(cavalry, 0);
        EXPECT_EQ(swing->hitFrame, 11.0 / 30);
        EXPECT_EQ(swing->getSubTargetType(), ESubTargetType::Column);
        EXPECT_EQ(slot(cavalry, 3)->passiveTriggerType, EPassiveTriggerType::ReAttackCheck);
        // This slot's damage ratio is read as a probability, not as damage. The 0.5 at level 10 is
        // the 500 per mille roll that the whole-fight test looks for in the log before it expects
        // a second swing.
        EXPECT_DOUBLE_EQ(slot(cavalry, 3)->getDamageRatio(nullptr), level == 1 ? 0.3 : 0.5) << "the second swing's chance";
    }
}

// ---- The stone catapult ------------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheStoneCatapultLobsAtTheEnemyInFrontAndTheHeroesAroundIt) {
    std::vector<kqHero*> full;
    // A full formation shows which neighbours are left out as well as which are struck. The same
    // nine heroes serve all four cases, so they have to outlive the lobs, or later target lists
    // would shrink.
    for (int cell = 1; cell <= 9; ++cell) full.push_back(addHero(ForceType::Right, cell));
    struct Case {
        int cell;
        std::vector<int> struck;
    };
    // The aim falls on the front cell of the catapult's own lane, however far back it stands:
    // cells 1 and 4 aim at 1, cells 2 and 8 at 2. The stone also takes the heroes directly beside
    // and behind that one. Aimed at 1 it takes 2 and 4 but not the diagonal 5; aimed at 2 it takes
    // 1, 3 and 5.
    for (const Case& c : {Case{1, {1, 2, 4}}, Case{4, {1, 2, 4}}, Case{2, {1, 2, 3, 5}}, Case{8, {1, 2, 3, 5}}}) {
        kqHero* catapult = fighter(ForceType::Left, c.cell, kToushiche, 10);
        kqBaseSkill* lob = slot(catapult, 0);
        ASSERT_NE(dynamic_cast<kqToushiche_0*>(lob), nullptr);
        EXPECT_EQ(lob->missilePathType, EPathType::Bezier);
        EXPECT_EQ(lob->hitFrame, 13.0 / 30);
        EXPECT_DOUBLE_EQ(lob->getDamageRatio(nullptr), 0.6);
        lob->execNormalSkill();
        std::vector<int> cells;
        for (kqHero* target : lob->targetList) cells.push_back(target->getFormationIndex());
        // Sorting makes the comparison independent of the order in which neighbours were added.
        // The one place in the list that matters, the aimed hero at the front, is checked on its
        // own below.
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, c.struck) << "from cell " << c.cell;
        EXPECT_EQ(lob->targetList.front()->getFormationIndex(), c.cell % 3 == 1 ? 1 : 2) << "aimed at the one in front";
        // Three seconds bring the lob to its end, then the catapult is put at 0 HP and given two
        // more seconds before the next case adds another.
        run(90);
        catapult->setHp(0);
        run(60);
    }
}

TEST_F(LaterTroopKitsTest, TheStoneCatapultsStoneStrikesItsTargetsWhenItLandsAndLeavesItInAComa) {
    addBuff(1, BUFF_TYPE_CONTROL_HUNMI);
    kqHero* catapult = fighter(ForceType::Left, 2, kToushiche, 10);
    // None of the three stands in cell 2, in front of the catapult, and they cover all three
    // lanes, so a skill bound to a lane or to the front hero would miss some of them.
    const std::vector<kqHero*> foes = enemies(ForceType::Right, {1, 6, 8});
    kqBaseSkill* big = slot(catapult, 1);
    ASSERT_NE(dynamic_cast<kqToushiche_1*>(big), nullptr);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 1.3);
    big->execSuperSkill();
    EXPECT_EQ(big->targetList.size(), 3u);
    // Twenty frames are two thirds of a second, with the stone still in flight. The blow and the
    // coma must both wait for the landing, which has happened by frame 90.
    run(20);
    for (kqHero* foe : foes) EXPECT_EQ(foe->state().hp(), foe->state().maxHp()) << "nothing before the stone lands";
    EXPECT_EQ(madeOn(catapult, 1), 0);
    run(70);
    for (kqHero* foe : foes) EXPECT_LT(foe->state().hp(), foe->state().maxHp()) << "wherever it stands";
    // The coma goes to the catapult itself, not to the heroes it struck.
    EXPECT_EQ(madeOn(catapult, 1), 1) << "it reloads in a coma";
    EXPECT_TRUE(catapult->isHunmi());
    run(30);
    EXPECT_FALSE(big->isActioning());
}

TEST_F(LaterTroopKitsTest, WithoutAStoneOrAnEnemyTheStoneCatapultStrikesNothingAndFallsIntoNoComa) {
    addBuff(1, BUFF_TYPE_CONTROL_HUNMI);
    // No stone: a flight effect without a record.
    config->edit<kqSkillTable>().records[SKILLID_TOUSHICHE_1].flyEffectId = 9599;
    // The catapult is made after the table edit, so its big skill is built with the changed row in
    // place.
    kqHero* catapult = fighter(ForceType::Left, 2, kToushiche, 10);
    kqHero* foe = addHero(ForceType::Right, 2);
    kqBaseSkill* big = slot(catapult, 1);
    big->execSuperSkill();
    // 85 frames are about 2.83 s, just short of the 3 s limit. The loop below carries the skill
    // past it, to 95 frames or about 3.17 s, giving the skill's own update a thirtieth of a second
    // for each frame.
    run(85);
    EXPECT_TRUE(big->isActioning()) << "held up to 3 s";
    for (int frame = 0; frame < 10; ++frame) {
        run(1);
        big->update(1.0 / 30);
    }
    run(5);
    EXPECT_EQ(foe->state().hp(), foe->state().maxHp());
    EXPECT_EQ(madeOn(catapult, 1), 0);
    // No living enemy: it ends at once.
    foe->setHp(0);
    // With no living enemy the cast has to end inside this very call. The 90 frames that follow
    // make sure that no coma arrives late.
    big->execSuperSkill();
    EXPECT_FALSE(big->isActioning());
    run(90);
    EXPECT_EQ(madeOn(catapult, 1), 0);
}

// ---- The flying army ---------------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheFlyingArmysRoundEndPassiveFiresAtHalfHpOrLessByTheChanceOfItsLevel) {
    addBuff(11, BUFF_TYPE_IMMUNE_ALLDAMAGE);
    kqHero* army = fighter(ForceType::Left, 5, kWudangfeijun, 10);
    kqBaseSkill* passive = slot(army, 3);
    ASSERT_NE(dynamic_cast<kqWudangfeijun_3*>(passive), nullptr);
    const double max = army->state().maxHp();
    struct Case {
        double hp;
        bool rolls;
    };
    // 50.1 % rounds up to 51.
    for (const Case& c : {Case{max * 0.501, false}, Case{max * 0.6, false}, Case{max * 0.5, true}, Case{max * 0.2, true}}) {
        army->setHp(c.hp);
        watch.rolls.clear();
        army->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        EXPECT_FALSE(passive->isActioning());
        ASSERT_EQ(watch.rolls.size(), c.rolls ? 1u : 0u) << c.hp / max;
        if (c.rolls) { EXPECT_DOUBLE_EQ(watch.rolls[0].perMille, 250); }
    }
    // The rolls in the loop above were left to chance and may already have made buff 11, so the
    // record is emptied before the one roll that is forced to pass.
    watch.buffs.clear();
    army->setHp(max * 0.5);
    // The predicate picks a draw that lands at 250 per mille or less. Only the last two digits of
    // r count: 25 gives 250 and passes, 26 gives 260 and does not.
    drawNext({[](int r) { return (r * 10) % 1000 <= 250; }});
    army->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
    EXPECT_EQ(madeOn(army, 11), 1);
}

TEST_F(LaterTroopKitsTest, TheFlyingArmysBigSkillStrikesAtAFlatRatioAndPoisonsByItsLevel) {
    for (int level : {1, 10}) {
        kqHero* army = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kWudangfeijun, level);
        kqBaseSkill* big = slot(army, 1);
        // The ratio stays at 0.6 at both levels; what grows is the poison's chance, 0.4 to 0.6.
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.6);
        EXPECT_EQ(big->buffId1, 29);
        EXPECT_DOUBLE_EQ(big->buffId1Rate, level == 1 ? 0.4 : 0.6);
        EXPECT_EQ(slot(army, 0)->hitFrame, 16.0 / 30);
        EXPECT_EQ(slot(army, 2)->hitFrame, 15.0 / 30);
        EXPECT_EQ(slot(army, 2)->getSubTargetType(), ESubTargetType::Column);
        EXPECT_EQ(slot(army, 2)->sequenceName, ANIMATION_SEQUENCE_SKILL2);
        // Both armies are put at 0 HP because they stay on the field. The level 10 one on the
        // right would otherwise be a third living target in the second half, which expects exactly
        // two.
        army->setHp(0);
    }
    // Two living enemies: both struck, both rolled for the poison as the cast starts.
    kqHero* army = fighter(ForceType::Left, 1, kWudangfeijun, 10);
    const std::vector<kqHero*> foes = enemies(ForceType::Right, {3, 7});
    watch.rolls.clear();
    kqBaseSkill* big = slot(army, 1);
    big->execSuperSkill();
    int poisonRolls = 0;
    // Other rolls may be logged during the cast, so only those at 600 per mille, the level 10
    // poison chance, are counted.
    for (const auto& roll : watch.rolls) poisonRolls += roll.perMille == 600;
    EXPECT_EQ(poisonRolls, 2);
    EXPECT_EQ(big->targetList.size(), 2u);
    // The blow is due at 28/30 s, about 0.933 s. HP is checked just before and just after that
    // moment, so a hit frame that moved either way by more than a couple of hundredths of a second
    // would fail.
    runActions(28.0 / 30 - 0.02);
    for (kqHero* foe : foes) EXPECT_EQ(foe->state().hp(), foe->state().maxHp()) << "the blow comes 28/30 s in";
    runActions(0.04);
    for (kqHero* foe : foes) EXPECT_LT(foe->state().hp(), foe->state().maxHp());
}

TEST_F(LaterTroopKitsTest, TheFlyingArmyGainsItsCavalryShareAsItShows) {
    kqHero* army = fighter(ForceType::Left, 5, kWudangfeijun, 10);
    army->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(army->state().modifier(kqModifier::CavalryDamage), 0.3);
}

// ---- The shamans -------------------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheShamanGrowsAndHealsAtEveryOtherDeath) {
    kqHero* shaman = fighter(ForceType::Left, 5, kWushi, 10);
    const double max = shaman->state().maxHp();
    // Starting at a tenth of its HP leaves room for three heals without reaching the maximum. With
    // a maximum of 1000, each death gives 150, so 100 becomes 550; each heal is rounded up on its
    // own before they are added.
    shaman->setHp(max * 0.1);
    for (int death = 0; death < 3; ++death) shaman->execPassiveSkill(EPassiveTriggerType::NonMyDied);
    EXPECT_DOUBLE_EQ(shaman->state().ratio(kqFightValue::MagicAttack), 0.15);
    EXPECT_DOUBLE_EQ(shaman->state().hp(), max * 0.1 + 3 * std::ceil(max * 0.15));
    // Its own death gives it nothing.
    shaman->setHp(0);
    // The trigger is fired on a shaman already at 0 HP. Without a check for that, the heal would
    // bring it back to life and the attack ratio would climb to 0.2.
    shaman->execPassiveSkill(EPassiveTriggerType::NonMyDied);
    EXPECT_DOUBLE_EQ(shaman->state().ratio(kqFightValue::MagicAttack), 0.15);
    EXPECT_EQ(shaman->state().hp(), 0);
}

TEST_F(LaterTroopKitsTest, TheShamansRatiosAndItsHalfChanceComa) {
    struct Case {
        int level;
        double attack, big, grab;
    };
    for (const Case& c : {Case{1, 0.9, 1, 0.3}, Case{10, 1, 1.2, 0.4}}) {
        kqHero* shaman = fighter(c.level == 1 ? ForceType::Left : ForceType::Right, 5, kWushi, c.level);
        EXPECT_DOUBLE_EQ(slot(shaman, 0)->getDamageRatio(nullptr), c.attack);
        EXPECT_EQ(slot(shaman, 0)->hitFrame, 7.0 / 30);
        EXPECT_DOUBLE_EQ(slot(shaman, 1)->getDamageRatio(nullptr), c.big);
        EXPECT_DOUBLE_EQ(slot(shaman, 2)->getDamageRatio(nullptr), c.grab);
        auto* grab = dynamic_cast<kqWushi_2*>(slot(shaman, 2));
        ASSERT_NE(grab, nullptr);
        kqHero* struck = addHero(c.level == 1 ? ForceType::Right : ForceType::Left, 5);
        watch.rolls.clear();
        // The hook is called directly, once with a hero and once with null, to show that it
        // accepts a blow without a target and makes no roll for it.
        grab->onExtraAction(struck);
        grab->onExtraAction(nullptr);
        ASSERT_EQ(watch.rolls.size(), 1u) << "a roll only for a struck hero";
        EXPECT_DOUBLE_EQ(watch.rolls[0].perMille, 500) << "at every level";
    }
}

TEST_F(LaterTroopKitsTest, TheShamansBigSkillCursesItsTargetEvenWhenTheBlowKilledIt) {
    addBuff(9, BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND, 5);
    kqHero* shaman = fighter(ForceType::Left, 2, kWushi, 1);
    combattest::Values frail;
    // One point of HP makes sure that the blow kills, so the curse has to be laid on a hero that
    // is already down.
    frail.hp = 1;
    kqHero* front = addHero(ForceType::Right, 2, frail);
    kqBaseSkill* big = slot(shaman, 1);
    big->execSuperSkill();
    EXPECT_EQ(big->targetList, std::vector<kqHero*>{front});
    runActions(4);
    EXPECT_TRUE(front->isDie() || front->state().hp() == 0);
    EXPECT_EQ(madeOn(front, 9), 1);
}

// ---- The war elephants -------------------------------------------------------------------------------

// Counts the blows of one attacker on each target.
class BlowCount : public kittest::RecordingWatch {
public:
    // Blows by anyone else are ignored, and until `by` is set nothing is counted. The base
    // recorder's handler is not called, so this watch keeps no other record of blows.
    void onBlow(const kqHero& attacker, const kqHero& target, double ratio, const kqDamageOutcome&) override {
        if (&attacker == by) ++on[&target], lastRatio = ratio;
    }
    const kqHero* by = nullptr;
    // The number of entries is the number of distinct heroes struck. Reading a hero with [] adds
    // an entry of 0 if it is missing, so the size has to be checked before any such lookup.
    std::map<const kqHero*, int> on;
    double lastRatio = 0;
};

TEST_F(LaterTroopKitsTest, TheElephantsTrampleFiveDistinctEnemiesThreeTimesEach) {
    BlowCount blows;
    // The system holds a bare pointer to this local watch, so the fixture's own is put back before
    // the test returns.
    system->watch = &blows;
    kqHero* elephant = fighter(ForceType::Left, 2, kXiangbing, 10);
    blows.by = elephant;
    kqBaseSkill* big = slot(elephant, 1);
    kqHero* lone = addHero(ForceType::Right, 5);
    big->execSuperSkill();
    runActions(4);
    // A lone enemy takes three blows, not the fifteen that five targets would share; missing
    // targets are not made up for by striking the same hero again.
    EXPECT_EQ(blows.on[lone], 3);
    EXPECT_DOUBLE_EQ(blows.lastRatio, 0.4);
    EXPECT_FALSE(big->isActioning());
    blows.on.clear();
    // With the hero in cell 5 this makes eight living enemies, so stopping at five is a real limit
    // and not a shortage of targets.
    for (int cell : {1, 2, 3, 4, 6, 7, 8}) addHero(ForceType::Right, cell);
    big->execSuperSkill();
    runActions(4);
    EXPECT_EQ(blows.on.size(), 5u) << "five distinct enemies";
    for (const auto& [target, count] : blows.on) EXPECT_EQ(count, 3);
    system->watch = &watch;
}

TEST_F(LaterTroopKitsTest, AnElephantInterruptedAfterItsFirstBlowStopsWhereItStands) {
    BlowCount blows;
    system->watch = &blows;
    kqHero* elephant = fighter(ForceType::Left, 2, kXiangbing, 10);
    blows.by = elephant;
    kqHero* foe = addHero(ForceType::Right, 2);
    kqBaseSkill* big = slot(elephant, 1);
    big->execSuperSkill();
    // The skill was started directly, so it is set as the current one by hand; the hero's
    // breakSkill() below is meant to reach it through this field.
    elephant->curSkill = big;
    // The wait ends 0.05 s after the first blow, due 25/30 s after the charge. The elephant has
    // left its cell by then, and two of its three blows are still to come.
    runActions(FIGHT_CHARGE_TIME + 25.0 / 30 + 0.05);
    ASSERT_EQ(blows.on[foe], 1);
    const kqVec2 there = elephant->getPosition();
    EXPECT_NE(there, kqCombatDefine::getCombatHeroPos(ForceType::Left, 2));
    elephant->breakSkill();
    EXPECT_FALSE(big->isActioning()) << "cleared at once";
    runActions(4);
    EXPECT_EQ(blows.on[foe], 1) << "no second or third blow";
    EXPECT_EQ(elephant->getPosition(), there) << "it stays where it stands";
    system->watch = &watch;
}

TEST_F(LaterTroopKitsTest, TheElephantsValuesByLevel) {
    for (int level : {1, 10}) {
        kqHero* elephant = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kXiangbing, level);
        EXPECT_DOUBLE_EQ(slot(elephant, 0)->getDamageRatio(nullptr), level == 1 ? 0.8 : 0.9);
        EXPECT_DOUBLE_EQ(slot(elephant, 1)->getDamageRatio(nullptr), level == 1 ? 0.3 : 0.4);
        EXPECT_DOUBLE_EQ(slot(elephant, 2)->getDamageRatio(nullptr), 0.5);
        EXPECT_DOUBLE_EQ(slot(elephant, 2)->buffId1Rate, level == 1 ? 0.5 : 0.6);
        EXPECT_EQ(slot(elephant, 2)->buffId1, 1);
        EXPECT_DOUBLE_EQ(slot(elephant, 3)->getDamageRatio(nullptr), level == 1 ? 0.5 : 0.7);
        EXPECT_EQ(slot(elephant, 3)->getSubTargetType(), ESubTargetType::Row);
        EXPECT_EQ(slot(elephant, 3)->sequenceName, ANIMATION_SEQUENCE_SKILL3);
        elephant->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_DOUBLE_EQ(elephant->state().ratio(kqFightValue::PhysicDefend), level == 1 ? 0.1 : 0.2);
        EXPECT_DOUBLE_EQ(elephant->state().ratio(kqFightValue::MagicDefend), level == 1 ? 0.1 : 0.2);
    }
}

// ---- The death squad ---------------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheDeathSquadPaysItsShareOfHpForALastingGain) {
    struct Case {
        int level;
        double cost, gain;
    };
    // Level works in two directions here: the price falls from 0.3 to 0.2 of the HP while the
    // attack gained rises from 0.2 to 0.3.
    for (const Case& c : {Case{1, 0.3, 0.2}, Case{10, 0.2, 0.3}}) {
        const int own = c.level == 1 ? ForceType::Left : ForceType::Right;
        kqHero* squad = fighter(own, 5, kXiangdengsishi, c.level);
        addHero(own == ForceType::Left ? ForceType::Right : ForceType::Left, 5);
        const double hp = squad->state().hp();
        kqBaseSkill* big = slot(squad, 1);
        big->execSuperSkill();
        runActions(26.0 / 30);
        // The cost is rounded up to a whole point: at 1001 HP a share of 0.3 is 300.3, so 301 is
        // paid.
        EXPECT_DOUBLE_EQ(squad->state().hp(), hp - std::ceil(hp * c.cost));
        EXPECT_DOUBLE_EQ(squad->state().ratio(kqFightValue::PhysicAttack), c.gain);
        runActions(5);
        EXPECT_FALSE(big->isActioning());
        if (c.level == 10) {
            big->execSuperSkill();
            runActions(5);
            // The first gain outlives its cast and the second adds to it, 0.3 and 0.3.
            EXPECT_DOUBLE_EQ(squad->state().ratio(kqFightValue::PhysicAttack), 0.6) << "two casts at level 10";
        }
    }
}

TEST_F(LaterTroopKitsTest, TheDeathSquadDiesOfItsCostAtOneHpAndPaysNothingWithoutAnEnemy) {
    kqHero* squad = fighter(ForceType::Left, 5, kXiangdengsishi, 10);
    kqHero* foe = addHero(ForceType::Right, 5);
    kqBaseSkill* big = slot(squad, 1);
    foe->setHp(0);
    const double hp = squad->state().hp();
    // The enemy list has to be checked before the price is paid. With the foe at 0 HP the cast
    // ends at once, and neither HP nor attack moves even after three seconds.
    big->execSuperSkill();
    EXPECT_FALSE(big->isActioning());
    runActions(3);
    EXPECT_EQ(squad->state().hp(), hp);
    EXPECT_EQ(squad->state().ratio(kqFightValue::PhysicAttack), 0);
    foe->setHp(foe->state().maxHp());
    // Rounding up means that the cost is never less than 1 for a living troop: a fifth of 1 HP is
    // 0.2, which becomes 1, and the squad is left with 0. Its own skill can kill it.
    squad->setHp(1);
    big->execSuperSkill();
    runActions(26.0 / 30);
    EXPECT_EQ(squad->state().hp(), 0);
}

TEST_F(LaterTroopKitsTest, EachKillHealsTheDeathSquadByItsShare) {
    for (int level : {1, 10}) {
        kqHero* squad = fighter(level == 1 ? ForceType::Left : ForceType::Right, 5, kXiangdengsishi, level);
        const double max = squad->state().maxHp();
        // Half HP leaves room for the larger heal: 0.5 and 0.2 make 0.7 of the maximum, so no cap
        // hides the amount.
        squad->setHp(max / 2);
        kqHeroView::of(squad)->lbSkillName->setString("");
        // The skill is run straight from its slot without a real kill, which is why its trigger
        // type is checked separately below.
        slot(squad, 3)->execMySkill();
        EXPECT_DOUBLE_EQ(squad->state().hp(), max / 2 + std::ceil(max * (level == 1 ? 0.1 : 0.2)));
        EXPECT_FALSE(kqHeroView::of(squad)->lbSkillName->getString().empty());
        EXPECT_EQ(slot(squad, 3)->passiveTriggerType, EPassiveTriggerType::killTarget);
        EXPECT_DOUBLE_EQ(slot(squad, 2)->getDamageRatio(nullptr), level == 1 ? 0.8 : 1);
        EXPECT_EQ(slot(squad, 2)->buffId1, 28);
        EXPECT_EQ(slot(squad, 2)->buffId1Rate, 1);
        EXPECT_EQ(slot(squad, 2)->getTargetType(), ETargetType::Condition_MinHpPercent);
        // Its fall changes nothing.
        const double now = squad->state().hp();
        squad->execPassiveSkill(EPassiveTriggerType::Died_Begin);
        EXPECT_EQ(squad->state().hp(), now);
    }
}

// ---- The crossbowmen ---------------------------------------------------------------------------------

TEST_F(LaterTroopKitsTest, TheCrossbowmensDazeIsRefusedOnTheLegionBossOnly) {
    addBuff(2, BUFF_TYPE_CONTROL_XUANYUN);
    config->edit<kqBuffTable>().records[2].bossImmune = true;
    // The second round uses another lane, and both heroes of the first are put at 0 HP at its end,
    // so the target list holds just the new hero in front.
    for (bool bossFight : {false, true}) {
        system->combatType = bossFight ? COMBAT_TYPE_LEGIONBOSS : COMBAT_TYPE_LEVEL;
        kqHero* crossbow = fighter(ForceType::Left, bossFight ? 3 : 2, kNubing, 10);
        kqHero* front = addHero(ForceType::Right, bossFight ? 3 : 2);
        slot(crossbow, 1)->execSuperSkill();
        ASSERT_EQ(slot(crossbow, 1)->targetList, std::vector<kqHero*>{front});
        // Four seconds are enough for the shot to land and for the daze to be given or refused.
        run(120);
        EXPECT_EQ(buffCount(front, 2), bossFight ? 0 : 1) << (bossFight ? "the boss refuses it" : "dazed");
        crossbow->setHp(0);
        front->setHp(0);
    }
    system->combatType = COMBAT_TYPE_LEVEL;
}

}  // namespace latertroopkits
