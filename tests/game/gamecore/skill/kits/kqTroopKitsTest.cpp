// The troop kits, made by the registry from their classes and rows: the war-drum troop's strike
// of a fixed length, its big skill's MP by level and its MP for the richest ally at every other
// fighter's death; the crossbowmen's rows; the wooden oxen's heal and raise of the weapon
// troops alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqLeigubing.hpp"
#include "game/gamecore/skill/kqMuniuliuma.hpp"
#include "game/gamecore/skill/kqNupao.hpp"
#include "game/gamecore/skill/kqQianqibing.hpp"
#include "game/gamecore/skill/kqTouqiangbing.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/KitSkillsTestSupport.hpp"

namespace {

// Fills a configuration with the troops' templates, hero rows and skill records, builds the
// registry from it, and then checks each troop's skills on a small field. A test reads a skill's
// set values straight from its slot, uses the skill, and looks at the targets chosen or, after
// runActions, at HP and MP. Targets are already chosen when the exec call returns, so the target
// lists are checked without running any time. Heroes stay on the field until freed, which is why
// cells and sides are picked with care in the loops.
constexpr int kLeigubing = 22, kNubing = 12, kMuniuliuma = 18, kWeapon = 9301, kWeaponOx = 9302,
              kLightCavalry = 6, kJavelin = 13, kBallista = 17;

class TroopKitsTest : public kittest::KitSkillsTest {
protected:
    TroopKitsTest() {
        // The table has to be in the configuration before the next line can load the template rows
        // into it.
        config->put<kqSkillTemplateTable>();
        config->edit<kqSkillTemplateTable>().load("config/skill_template");
        addTemplate(kWeapon, EArmsType::EArmsType_Weapon);
        addTemplate(kWeaponOx, EArmsType::EArmsType_Weapon);
        for (int id : {kLeigubing, kNubing, kMuniuliuma, kWeaponOx, kLightCavalry, kJavelin, kBallista}) {
            // The weapon-type ox already has its template from above, with its arms type; the
            // plain call here names none.
            if (id != kWeaponOx) addTemplate(id);
            rvHeroRecord& record = config->edit<kqHeroTable>().records[id];
            for (int slot = 0; slot < 6; ++slot) {
                // The weapon-type ox fights with the wooden oxen's skills.
                record.skillId[static_cast<size_t>(slot)] = kqSkillIdOf(id == kWeaponOx ? kMuniuliuma : id, slot);
                addSkillRecord(kqSkillIdOf(id, slot), ESkillDamageType::Physic);
            }
        }
        // Comes last, once the templates, hero rows and skill records are all in place.
        makeRegistry();
    }
};

// ---- The war drums --------------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheDrumsStrikeFromTheirCellAndRestOneSecondAfterTheStart) {
    kqHero* drums = fighter(ForceType::Left, 1, kLeigubing, 10);
    ASSERT_NE(dynamic_cast<kqLeigubing_0*>(slot(drums, 0)), nullptr);
    ASSERT_NE(dynamic_cast<kqLeigubing_1*>(slot(drums, 1)), nullptr);
    ASSERT_NE(dynamic_cast<kqLeigubing_2*>(slot(drums, 2)), nullptr);
    EXPECT_DOUBLE_EQ(slot(drums, 0)->getDamageRatio(nullptr), 1);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // Kept before the strike, to be compared during it and after it: a troop that ran to its
    // target would differ at the first check.
    const kqVec2 home = drums->getPosition();
    kqBaseSkill* attack = slot(drums, 0);
    attack->execNormalSkill();
    ASSERT_EQ(attack->targetList, std::vector<kqHero*>{enemy});
    runActions(9.0 / 30);
    EXPECT_EQ(enemy->state().hp(), enemy->state().maxHp()) << "the blow lands at 10/30 s";
    // Brings the total to 11/30 s, one frame past the hit, where the step before stopped one frame
    // short of it.
    runActions(2.0 / 30);
    EXPECT_LT(enemy->state().hp(), enemy->state().maxHp());
    EXPECT_EQ(drums->getPosition(), home) << "struck from its own cell";
    // The 11/30 s already run are taken off, so the total is 1 s plus the wait less 0.02 s. The
    // 0.04 s that follow bring it 0.02 s past the end, so the end is pinned from both sides.
    runActions(1 - 11.0 / 30 + FIGHT_NORMALWAIT_TIME - 0.02);
    EXPECT_TRUE(attack->isActioning());
    runActions(0.04);
    EXPECT_FALSE(attack->isActioning()) << "1 s and the rest, whatever the animation's length";
    EXPECT_EQ(drums->getPosition(), home);
}

TEST_F(TroopKitsTest, TheDrumsBigSkillGivesMpByItsLevelTakenWhenMade) {
    struct Case {
        int level;
        double mp;
    };
    // Levels 1 to 9 fit 20 + (level - 1), so 9 gives 28. Level 10 steps to 30, not 29, and level 0
    // gives the same 20 as level 1.
    for (const Case& c : {Case{1, 20}, Case{9, 28}, Case{10, 30}, Case{0, 20}}) {
        kqHero* drums = fighter(ForceType::Right, 5, kLeigubing, c.level);
        auto* big = dynamic_cast<kqLeigubing_1*>(slot(drums, 1));
        ASSERT_NE(big, nullptr);
        // Read before the skill is ever used, so the amount must have been set while the fighter
        // was being made.
        EXPECT_DOUBLE_EQ(big->addMpValue, c.mp) << c.level;
        EXPECT_EQ(big->getSideType(), ESideType::Self);
        EXPECT_EQ(big->getTargetType(), ETargetType::Random_5);
        EXPECT_EQ(big->hitFrame, 25.0 / 30);
        // The next case places its drums in cell 5 of the same side, so these are freed first.
        drums->free();
    }
    // Level 9 on a side of two, the other with an MP return of 3: 28 each, plus the return.
    combattest::Values back;
    back.energyBack = 3;
    kqHero* drums = fighter(ForceType::Left, 1, kLeigubing, 9);
    kqHero* ally = addHero(ForceType::Left, 2, back);
    slot(drums, 1)->execSuperSkill();
    // Two seconds go well past the hit at 25/30 s, when the MP is given.
    runActions(2);
    EXPECT_EQ(drums->state().mp(), 28);
    EXPECT_EQ(ally->state().mp(), 31);
}

TEST_F(TroopKitsTest, AtEveryOtherDeathTheDrumsMayGiveTwentyMpToTheAllyHoldingTheMost) {
    combattest::Values back;
    back.energyBack = 2;
    kqHero* drums = fighter(ForceType::Left, 1, kLeigubing, 1);
    kqHero* rich = addHero(ForceType::Left, 2, back);
    kqHero* poor = addHero(ForceType::Left, 3);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // With 90 the enemy holds more than the ally's 50 of the first two cases, so a search over
    // both sides would pick the wrong hero.
    enemy->setMp(90);
    poor->setMp(40);
    drums->setMp(10);
    // The loop writes to this label and reads it back, so the test stops here if there is none.
    ASSERT_TRUE(kqHeroView::of(drums)->lbSkillName);
    struct Case {
        const char* what;
        bool passes;
        double before, after;
    };
    // Level 1: a chance of 0.8, per mille (r * 10) % 1000 <= 800.
    for (const Case& c : {Case{"a roll that passes: 20 and the return", true, 50, 72},
                          Case{"a roll that fails: nothing", false, 50, 50},
                          Case{"full at 100: it stops there, and the bubble shows", true, 95, 100},
                          Case{"at 100 already: still 100", true, 100, 100}}) {
        // Only this ally's MP is set again for each case. The others keep their first values
        // through all four, so the checks after the loop cover every case at once.
        rich->setMp(c.before);
        // Emptied each time; a name left from an earlier case would otherwise pass for a new
        // bubble.
        kqHeroView::of(drums)->lbSkillName->setString("");
        // The two conditions meet at the limit: a draw of 80 gives 800 per mille and passes, 81
        // gives 810 and fails.
        drawNext({c.passes ? atMost(80) : atLeast(81)});
        drums->execPassiveSkill(EPassiveTriggerType::NonMyDied);
        // The return is added to the gift: 50 + 20 + 2 = 72, while 95 + 22 = 117 is held at 100.
        EXPECT_EQ(rich->state().mp(), c.after) << c.what;
        // The bubble follows the roll and not the MP gained: it shows even for the ally who is
        // already full.
        EXPECT_EQ(kqHeroView::of(drums)->lbSkillName->getString().empty(), !c.passes) << c.what;
    }
    EXPECT_EQ(countLogs("drum roll fails"), 0) << "a roll that fails is a turn of the fight, traced at the debug level only";
    EXPECT_EQ(poor->state().mp(), 40) << "only the richest of its own side";
    EXPECT_EQ(drums->state().mp(), 10);
    EXPECT_EQ(enemy->state().mp(), 90) << "an enemy's MP never counts";
    // At level 10 the chance is 1: it never fails.
    kqHero* sure = fighter(ForceType::Right, 2, kLeigubing, 10);
    sure->setMp(0);
    // For drums on the right the former enemy is an ally and, with 30 against 0, the richest. It
    // has no MP return, so it ends at 30 + 20 = 50.
    enemy->setMp(30);
    // A draw of 99 gives 990 per mille, which would fail at level 1's 800.
    drawNext({atLeast(99)});
    sure->execPassiveSkill(EPassiveTriggerType::NonMyDied);
    EXPECT_EQ(enemy->state().mp(), 50);
    // In a coma no passive fires.
    sure->setHunmi(true);
    // At level 10 the roll cannot fail, so MP that stays at 50 here can only come from the coma.
    sure->execPassiveSkill(EPassiveTriggerType::NonMyDied);
    EXPECT_EQ(enemy->state().mp(), 50);
}

// ---- The crossbowmen ------------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheCrossbowmensRowsShootAsTheirKitSays) {
    kqHero* crossbow = fighter(ForceType::Left, 1, kNubing, 10);
    kqBaseSkill* volley = slot(crossbow, 0);
    kqBaseSkill* big = slot(crossbow, 1);
    kqBaseSkill* shot = slot(crossbow, 2);
    // These rows are served by shared template classes. A dynamic cast also accepts a derived
    // class, so the check is on the kind of skill, not on the exact type.
    ASSERT_NE(dynamic_cast<kqBaseDoubleMissileAttack*>(volley), nullptr);
    ASSERT_NE(dynamic_cast<kqBaseMissileSuperSkill*>(big), nullptr);
    ASSERT_NE(dynamic_cast<kqBaseMissileAttack*>(shot), nullptr);
    EXPECT_EQ(volley->hitFrame, 15.0 / 30);
    EXPECT_EQ(big->hitFrame, 18.0 / 30);
    EXPECT_EQ(big->getTargetType(), ETargetType::Default);
    EXPECT_EQ(big->buffId1, 2) << "the daze";
    EXPECT_EQ(big->buffId1Rate, 1);
    EXPECT_TRUE(shot->isAutoSkill);
    EXPECT_EQ(shot->sequenceName, ANIMATION_SEQUENCE_SKILL2);
    EXPECT_EQ(shot->getTargetType(), ETargetType::Condition_MinHpPercent);
    EXPECT_EQ(shot->buffId1, 12) << "the push back";
    EXPECT_EQ(shot->buffId1Rate, 1);
    for (int n : {0, 1}) EXPECT_DOUBLE_EQ(slot(crossbow, n)->getDamageRatio(nullptr), 1);
    EXPECT_DOUBLE_EQ(shot->getDamageRatio(nullptr), 0.9);
}

// ---- The wooden oxen -------------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheWoodenOxenHealAndRaiseTheWeaponTroopsOnly) {
    // Each case on a side of its own: the heroes of a case stay listed after it.
    for (int oxTemplate : {kMuniuliuma, kWeaponOx}) {
        const bool oxIsWeapon = oxTemplate == kWeaponOx;
        // The second case swaps the sides. Its own side then also holds the first case's enemy in
        // cell 1, which makes four heroes, still within the five the big skill can take.
        const int own = oxIsWeapon ? ForceType::Right : ForceType::Left, other = oxIsWeapon ? ForceType::Left : ForceType::Right;
        const int cell = oxIsWeapon ? 5 : 1;  // no cell of the first case's heroes
        kqHero* ox = addHero(own, cell, {}, oxTemplate);
        auto& main = *ox->heroBattleData->HeroMainAttrInfo;
        // The skills are written into the hero's data by hand, so both oxen carry the same six at
        // level 10. This must be done before loadSkill, which makes the skills from that data.
        for (size_t n = 0; n < 6; ++n) {
            main.SkillId[n] = kqSkillIdOf(kMuniuliuma, static_cast<int>(n));
            main.SkillLevel[n] = 10;
        }
        ox->loadSkill();
        kqHero* weapon = addHero(own, cell + 1, {}, kWeapon);
        kqHero* infantry = addHero(own, cell + 2);
        kqHero* enemy = addHero(other, cell, {}, kWeapon);
        // At half HP a heal of 0.2 has room to show in full: it ends near 0.7, well below the
        // maximum.
        for (kqHero* h : {ox, weapon, infantry, enemy}) h->setHp(h->state().maxHp() / 2);
        kqBaseSkill* strike = ox->getSkillById(SKILLID_MUNIULIUMA_0);
        EXPECT_EQ(strike->hitFrame, 0.25);
        EXPECT_EQ(strike->getSubTargetType(), ESubTargetType::Row);
        EXPECT_DOUBLE_EQ(strike->getDamageRatio(nullptr), 0.9);
        kqBaseSkill* big = ox->getSkillById(SKILLID_MUNIULIUMA_1);
        ASSERT_NE(dynamic_cast<kqMuniuliuma_1*>(big), nullptr);
        big->execSuperSkill();
        // The infantry is among the targets as well. Its unchanged HP below therefore shows that
        // the arms type is sorted out when healing, not when choosing targets.
        for (kqHero* h : {ox, weapon, infantry})
            ASSERT_EQ(std::count(big->targetList.begin(), big->targetList.end(), h), 1) << "a side of five at most: all";
        runActions(3);
        // The healed amount is rounded up to a whole number: a maximum of 1003 would give 200.6,
        // counted as 201.
        const double half = weapon->state().maxHp() / 2, healed = half + std::ceil(weapon->state().maxHp() * 0.2);
        EXPECT_EQ(weapon->state().hp(), healed);
        EXPECT_EQ(infantry->state().hp(), half) << "no heal for another arms type";
        EXPECT_EQ(ox->state().hp(), oxIsWeapon ? healed : half) << "itself only when it is a weapon troop";
        EXPECT_EQ(enemy->state().hp(), half);

        kqHeroView::of(ox)->lbSkillName->setString("");
        ox->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_FALSE(kqHeroView::of(ox)->lbSkillName->getString().empty()) << "its bubble shows whatever it raises";
        EXPECT_DOUBLE_EQ(weapon->state().ratio(kqFightValue::PhysicAttack), 0.05);
        EXPECT_DOUBLE_EQ(weapon->state().ratio(kqFightValue::MagicAttack), 0.05);
        EXPECT_EQ(infantry->state().ratio(kqFightValue::PhysicAttack), 0);
        EXPECT_EQ(ox->state().ratio(kqFightValue::PhysicAttack), oxIsWeapon ? 0.05 : 0);
        EXPECT_EQ(enemy->state().ratio(kqFightValue::PhysicAttack), 0) << "its own side only";
    }
}

// ---- The light cavalry -----------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheLightCavalrysBigSkillStrikesOneEnemyAtOneAndAHalfWithTheComaChanceOfItsLevel) {
    struct Case {
        int level;
        double coma;
    };
    // From level 1 to 9 the coma chance grows by 0.02 a level, 0.3 + 8 * 0.02 = 0.46, and level 10
    // goes to 0.5 instead of 0.48.
    for (const Case& c : {Case{1, 0.3}, Case{9, 0.46}, Case{10, 0.5}}) {
        kqHero* cavalry = fighter(ForceType::Right, 5, kLightCavalry, c.level);
        ASSERT_NE(dynamic_cast<kqQianqibing_0*>(slot(cavalry, 0)), nullptr);
        EXPECT_EQ(slot(cavalry, 0)->needlessFrame, 10.0 / 30);
        EXPECT_EQ(slot(cavalry, 0)->hitFrame, 10.0 / 30);
        // The same pattern in the strike's ratio: 0.01 a level from 0.9 gives 0.98 at level 9,
        // then a full 1 at level 10.
        EXPECT_DOUBLE_EQ(slot(cavalry, 0)->getDamageRatio(nullptr), c.level == 1 ? 0.9 : c.level == 9 ? 0.98 : 1);
        kqBaseSkill* big = slot(cavalry, 1);
        EXPECT_EQ(big->buffId1, 1);
        EXPECT_DOUBLE_EQ(big->buffId1Rate, c.coma) << c.level;
        EXPECT_EQ(big->getDamageRatio(nullptr), 1.5);
        cavalry->free();
    }
    // A whole lane before it: the big skill strikes the one in front alone.
    kqHero* cavalry = fighter(ForceType::Left, 1, kLightCavalry, 10);
    kqHero* front = addHero(ForceType::Right, 1);
    addHero(ForceType::Right, 4);
    addHero(ForceType::Right, 7);
    // Cells 4 and 7 lie behind cell 1 in the same lane, so a skill that took the lane would list
    // three targets.
    slot(cavalry, 1)->execSuperSkill();
    EXPECT_EQ(slot(cavalry, 1)->targetList, std::vector<kqHero*>{front});
}

// ---- The javelins ----------------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheJavelinsThrowAtTheFrontAtFiveEnemiesOnArcsAndDownALane) {
    kqHero* javelin = fighter(ForceType::Left, 2, kJavelin, 10);
    kqBaseSkill* throwing = slot(javelin, 0);
    kqBaseSkill* big = slot(javelin, 1);
    kqBaseSkill* lane = slot(javelin, 2);
    ASSERT_NE(dynamic_cast<kqTouqiangbing_0*>(throwing), nullptr);
    ASSERT_NE(dynamic_cast<kqTouqiangbing_1*>(big), nullptr);
    ASSERT_NE(dynamic_cast<kqBaseMissileAttack*>(lane), nullptr);
    EXPECT_EQ(throwing->hitFrame, 6.0 / 30);
    EXPECT_EQ(throwing->needlessFrame, 5.0 / 30);
    EXPECT_EQ(big->missilePathType, EPathType::Bezier);
    EXPECT_EQ(lane->missilePathType, EPathType::Line);
    EXPECT_EQ(lane->hitFrame, 0.18);
    EXPECT_DOUBLE_EQ(throwing->getDamageRatio(nullptr), 1);
    for (kqBaseSkill* skill : {big, lane}) EXPECT_DOUBLE_EQ(skill->getDamageRatio(nullptr), 0.6);
    // Enemies in cells 2, 5 and 8 (its lane) and 1: the lane throw takes the three, the big
    // skill every living enemy.
    std::vector<kqHero*> inLane = {addHero(ForceType::Right, 2), addHero(ForceType::Right, 5),
                                   addHero(ForceType::Right, 8)};
    kqHero* aside = addHero(ForceType::Right, 1);
    lane->execNormalSkill();
    // Comparing whole lists also fixes the order, from the front cell to the back.
    EXPECT_EQ(lane->targetList, inLane);
    big->execSuperSkill();
    // Four enemies are fewer than the five it can take, so each is listed once and none is
    // repeated to fill the number.
    EXPECT_EQ(big->targetList.size(), 4u);
    EXPECT_EQ(std::count(big->targetList.begin(), big->targetList.end(), aside), 1);
    // One left in the lane: one javelin.
    inLane[1]->setHp(0);
    // A hero at 0 HP stays on the field but is no longer chosen.
    inLane[2]->setHp(0);
    // Lets the two throws already started play out before the lane skill is used again.
    runActions(4);
    lane->execNormalSkill();
    EXPECT_EQ(lane->targetList, std::vector<kqHero*>{inLane[0]});
}

// ---- The ballista ---------------------------------------------------------------------------------

TEST_F(TroopKitsTest, TheBallistaArcsAtTheWeakestAndOverAColumnAndShootsStraightDownALane) {
    kqHero* ballista = fighter(ForceType::Left, 1, kBallista, 10);
    kqBaseSkill* shot = slot(ballista, 0);
    kqBaseSkill* big = slot(ballista, 1);
    kqBaseSkill* volley = slot(ballista, 2);
    ASSERT_NE(dynamic_cast<kqNupao_0*>(shot), nullptr);
    ASSERT_NE(dynamic_cast<kqNupao_2*>(volley), nullptr);
    EXPECT_EQ(shot->missilePathType, EPathType::Bezier);
    EXPECT_EQ(volley->missilePathType, EPathType::Bezier);
    EXPECT_EQ(big->missilePathType, EPathType::Line);
    EXPECT_EQ(shot->hitFrame, 10.0 / 30);
    EXPECT_EQ(volley->sequenceName, ANIMATION_SEQUENCE_SKILL2);
    EXPECT_DOUBLE_EQ(shot->getDamageRatio(nullptr), 1);
    for (kqBaseSkill* skill : {big, volley}) EXPECT_DOUBLE_EQ(skill->getDamageRatio(nullptr), 0.8);
    // A full front column and a full first lane; the weakest by share stands at the back.
    std::vector<kqHero*> column = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 2),
                                   addHero(ForceType::Right, 3)};
    std::vector<kqHero*> lane = {column[0], addHero(ForceType::Right, 4), addHero(ForceType::Right, 7)};
    // Every other enemy is at full HP, so 0.9 is enough to make this one the lowest, and it stands
    // in the last cell of the lane.
    lane[2]->setHp(lane[2]->state().maxHp() * 0.9);
    // The three skills are used one after another with no time run between them, so no missile has
    // landed and the HP shares are still those set above when each picks its targets.
    shot->execNormalSkill();
    EXPECT_EQ(shot->targetList, std::vector<kqHero*>{lane[2]}) << "the lowest HP share, wherever it stands";
    volley->execNormalSkill();
    // The enemy in cell 1 belongs to both the column and the lane; the other cells tell the two
    // shapes apart.
    EXPECT_EQ(volley->targetList, column);
    big->execSuperSkill();
    EXPECT_EQ(big->targetList, lane);
    runActions(4);
    // Only the one in front left in its lane: one missile.
    lane[1]->setHp(0);
    // Cells 2 and 3 still hold enemies, but outside the lane, so they must not fill the places of
    // the fallen.
    lane[2]->setHp(0);
    big->execSuperSkill();
    EXPECT_EQ(big->targetList, std::vector<kqHero*>{column[0]});
}

}  // namespace
