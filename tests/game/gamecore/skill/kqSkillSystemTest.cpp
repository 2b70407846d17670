// The skill registry: the registered ids, what it makes of an id, the lead tests, and the
// template table it makes skills from.
#include "engine/Log.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"
#include "game/gamecore/skill/kqCaiwenji.hpp"
#include "game/gamecore/skill/kqDaodunbing.hpp"
#include "game/gamecore/skill/kqJinfanzei.hpp"
#include "game/gamecore/skill/kqLvmeng.hpp"
#include "game/gamecore/skill/kqXuhuang.hpp"
#include "game/gamecore/skill/kqZhangzhongjing.hpp"
#include "game/gamecore/skill/kqZhayaobing.hpp"
#include "game/gamecore/skill/kqZhenfashi.hpp"
#include "game/gamecore/skill/kqDaoshi.hpp"
#include "game/gamecore/skill/kqDiaochan.hpp"
#include "game/gamecore/skill/kqGongjianshou.hpp"
#include "game/gamecore/skill/kqLvbu.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

using datatest::kBom;

namespace {

TEST(SkillIdTest, EveryRegisteredIdIsOnceThereAndNamesItsUnitAndSlot) {
    // The count is written out so that an id added or dropped by mistake is noticed; whoever
    // changes the list on purpose changes this number too.
    EXPECT_EQ(kRegisteredSkillIds.size(), 370u);
    const std::set<int> distinct(kRegisteredSkillIds.begin(), kRegisteredSkillIds.end());
    EXPECT_EQ(distinct.size(), kRegisteredSkillIds.size());
    for (int id : kRegisteredSkillIds) {
        // The last four digits are the slot and the rest is the unit: 10160003 is slot 3 of unit
        // 1016. Slots run from 0 to 5.
        EXPECT_LE(id % 10000, 5) << id;
        // Every kit registers an unbroken run of slots from 0.
        if (id % 10000 > 0) {
            // Asking for the id just below is enough: applied to each id in turn, it leads from
            // any slot down to 0 without a gap.
            EXPECT_TRUE(distinct.count(id - 1)) << id;
        }
    }
    // Samples that pin names to numbers, from short troop ids to eight-digit hero ids. The ids are
    // matched with the rows of the config files, so a shifted number would take another skill's
    // row.
    EXPECT_EQ(SKILLID_HUBENJUN_3, 50003);
    EXPECT_EQ(SKILLID_DAODUNBING_0, 10000);
    EXPECT_EQ(SKILLID_DAOBING_1, 360001);
    EXPECT_EQ(SKILLID_CAOCAO_3, 10160003);
    EXPECT_EQ(SKILLID_ZHUGELIANG_3, 10270003);
    EXPECT_EQ(SKILLID_GUANGYU_5, 10010005);
    EXPECT_EQ(SKILLID_GONGSUNZAN_4, 10070004);
    EXPECT_EQ(SKILLID_JUDUNZHONGJIABING_1, 30001);
}

TEST(SkillSystemLeadTest, LeadAttackAndLeadSkills) {
    struct Case {
        int id;
        bool leadAttack, lead;
    };
    // Every lead attack here is a lead skill too, but not the other way round, as SKILLID_ZHENJI_1
    // shows. The values 0 and -1 have to be answered with false, because heroes' records hold them
    // in slots without a skill.
    for (const Case& c : {Case{SKILLID_KONGMINGDENG_1, true, true}, Case{SKILLID_XIANGBING_1, true, true},
                          Case{SKILLID_ZHUGELIANG_2, true, true}, Case{SKILLID_JIAXU_1, true, true},
                          Case{SKILLID_LUXUN_1, true, true}, Case{SKILLID_ZHENJI_1, false, true},
                          Case{SKILLID_KONGMINGDENG_0, false, false}, Case{SKILLID_ZHUGELIANG_1, false, false},
                          Case{0, false, false}, Case{-1, false, false}}) {
        EXPECT_EQ(kqSkillSystem::isLeadAttackSkill(c.id), c.leadAttack) << c.id;
        EXPECT_EQ(kqSkillSystem::isLeadSkill(c.id), c.lead) << c.id;
    }
}

// A ladder reads its written constants: level 9 of 0.6 +0.01 -> 0.7 is the literal 0.68, which
// 0.6 plus eight steps of 0.01 in floating point is not; levels below 2 read level 1, above 10
// level 10. A table row reads its ladder by the same rule.
TEST(LadderTest, LevelsOutsideOneToTenReadTheEndsAndEveryValueIsItsWrittenConstant) {
    constexpr kqLadder ladder = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    ASSERT_NE(0.6 + 8 * 0.01, 0.68) << "the sum this guards against";
    kqSkillTemplateRecord row;
    // The row gets the same ladder, so that both ways of reading a level, kqLadderAt and
    // damageRatioAt, are held to the same values.
    row.damageRatio = ladder;
    struct Case {
        int level;
        double value;
    };
    for (const Case& c : {Case{-1, 0.6}, Case{0, 0.6}, Case{1, 0.6}, Case{2, 0.61}, Case{9, 0.68}, Case{10, 0.7},
                          Case{11, 0.7}}) {
        // The comparison is exact on purpose: EXPECT_DOUBLE_EQ tolerates a few units in the last
        // place and could let the computed sum pass for the written constant.
        EXPECT_EQ(kqLadderAt(ladder, c.level), c.value) << c.level;
        EXPECT_EQ(row.damageRatioAt(c.level), c.value) << c.level;
    }
}

class SkillSystemTest : public combattest::CombatFormulaTest {
protected:
    SkillSystemTest() {
        // This registry belongs to the fixture and is not the global g_SkillSystem; a test that
        // needs the battle to use it has to set the global itself.
        registry.reset(kqSkillSystem::create());
        config->put<kqSkillTemplateTable>();
        kqSkillTemplateRecord row;
        row.id = SKILLID_DAODUNBING_0;
        row.kind = kqSkillTemplateKind::DoubleNormalAttack;
        row.sideType = ESideType::Enemy;
        row.targetType = ETargetType::Random_2;
        row.subTargetType = ESubTargetType::Column;
        row.sexType = ESex::ESex_Female;
        row.sequence = "phyattack";
        row.hitFrame = 0.25;
        // The ratios run from 0.5 at level 1 in steps of 0.1 to 1.4 at level 10, so each level can
        // be told from its neighbours.
        for (size_t n = 0; n < 10; ++n) row.damageRatio[n] = 0.5 + 0.1 * static_cast<double>(n);
        row.buffId1 = 3;
        row.buffId1Rate = 0.2;
        row.buffId2 = 4;
        row.buffId2Rate = 0.7;
        config->edit<kqSkillTemplateTable>().records[row.id] = row;
    }
    // The registry lists the skills it makes as plain pointers, while the unique_ptr that
    // createSkill returns owns them.
    std::unique_ptr<kqSkillSystem> registry;
};

TEST_F(SkillSystemTest, UnregisteredIdsGiveNothing) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // 1101: a treasure skill's form of id; 140000: the formation master's, a troop with no kit.
    for (int id : {0, -1, 111, 1101, 140000, 330001, 350002}) {
        EXPECT_EQ(registry->createSkill(hero, id), nullptr) << id;
        EXPECT_FALSE(registry->isSkillExist(id)) << id;
    }
    // A refused id must leave no entry behind, not even a null one.
    EXPECT_TRUE(registry->getSkillList().empty());
}

// With the shipped rows, every registered id makes a skill: its class, its row, or a stand-in.
TEST_F(SkillSystemTest, EveryRegisteredIdMakesASkill) {
    // The shipped files are read from the source tree, so this test fails if a row in the config
    // makes a registered id unusable, not only if the code does.
    director()->getFileUtils()->addResourceRoot(KQ_SOURCE_ROOT);
    config->edit<kqSkillTemplateTable>().load("config/skill_template");
    kqHero* hero = addHero(ForceType::Left, 1);
    for (int id : kRegisteredSkillIds) {
        std::unique_ptr<kqBaseSkill> skill = registry->createSkill(hero, id);
        ASSERT_TRUE(skill) << id;
        EXPECT_EQ(skill->skillId, id);
        EXPECT_EQ(skill->hero, hero);
        // No id makes a class of the kits kept out of the registry.
        const kqBaseSkill* s = skill.get();
        // These classes exist and compile but must not be reached through an id. The casts name
        // each of them, so registering one by mistake is caught with the id that makes it.
        EXPECT_FALSE(dynamic_cast<const kqCaiwenji_0*>(s) || dynamic_cast<const kqColumnStrikeSkill*>(s) ||
                     dynamic_cast<const kqJinfanzeiStrike*>(s) || dynamic_cast<const kqXuhuang_0*>(s) ||
                     dynamic_cast<const kqXuhuangRowStrike*>(s) || dynamic_cast<const kqXuhuang_3*>(s) ||
                     dynamic_cast<const kqZhayaobing_0*>(s) || dynamic_cast<const kqZhayaobing_1*>(s) ||
                     dynamic_cast<const kqZhayaobing_3*>(s) || dynamic_cast<const kqZhenfashiStrike*>(s) ||
                     dynamic_cast<const kqZhangzhongjing_0*>(s) || dynamic_cast<const kqZhangzhongjing_1*>(s) ||
                     dynamic_cast<const kqZhangzhongjing_2*>(s) || dynamic_cast<const kqZhangzhongjing_3*>(s) ||
                     dynamic_cast<const kqZhangzhongjing_4*>(s))
            << id;
    }
    // Each skill has been destroyed at the end of its pass, but the list still counts it, so only
    // the size may be read here and no entry followed.
    EXPECT_EQ(registry->getSkillList().size(), kRegisteredSkillIds.size());
}

// An id with neither class nor row: the normal attack at ratio 1 in every slot but the big
// skill's, which is the melee big skill, or the magic one for a skill dealing magic damage; no
// buffs, no trigger.
TEST_F(SkillSystemTest, AnIdWithoutAClassOrARowMakesItsSlotsStandIn) {
    addSkillRecord(SKILLID_ZHUGELIANG_1, ESkillDamageType::Magic);
    addSkillRecord(SKILLID_ZHOUYU_1, ESkillDamageType::Physic);
    kqHero* hero = addHero(ForceType::Left, 1);
    // None of these ids has a row in the fixture's table. Between them they cover slots 0, 1, 2, 4
    // and 5, so the big skill's slot is seen next to ordinary ones.
    for (int id : {SKILLID_ZHUGELIANG_0, SKILLID_ZHUGELIANG_1, SKILLID_ZHOUYU_1, SKILLID_XUZHU_1, SKILLID_ZHANGFEI_5,
                   SKILLID_ZHENJI_2, SKILLID_SUNQUAN_5, SKILLID_ZUOCI_4}) {
        std::unique_ptr<kqBaseSkill> skill = registry->createSkill(hero, id);
        ASSERT_TRUE(skill) << id;
        EXPECT_EQ(skill->buffId1, 0) << id;
        EXPECT_EQ(skill->buffId2, 0) << id;
        EXPECT_FALSE(skill->isPassiveSkill) << id;
        EXPECT_FALSE(skill->isAutoSkill) << id;
        EXPECT_EQ(skill->getDamageRatio(hero), 1) << id;
        // The magic big skill also ends in slot 1, so it has to be singled out before the general
        // test for that slot.
        if (id == SKILLID_ZHUGELIANG_1) {
            EXPECT_TRUE(dynamic_cast<kqBaseMagicSuper2Skill*>(skill.get())) << id;
        } else if (id % 10000 == 1) {
            EXPECT_TRUE(dynamic_cast<kqBaseSuperSkill*>(skill.get())) << id << " (no record counts as melee)";
            EXPECT_EQ(skill->sequenceName, "skill1");
        } else {
            EXPECT_TRUE(dynamic_cast<kqBaseNormalAttack*>(skill.get())) << id;
            EXPECT_EQ(skill->getSideType(), ESideType::Enemy);
            EXPECT_EQ(skill->getTargetType(), ETargetType::Default);
            EXPECT_EQ(skill->getSubTargetType(), ESubTargetType::All);
            EXPECT_EQ(skill->sequenceName, "phyattack");
            EXPECT_DOUBLE_EQ(skill->hitFrame, 0.25);
        }
    }
}

TEST_F(SkillSystemTest, ARowMakesItsTemplateSetUpFromTheRow) {
    kqHero* hero = addHero(ForceType::Left, 1);
    std::unique_ptr<kqBaseSkill> skill = registry->createSkill(hero, SKILLID_DAODUNBING_0);
    ASSERT_TRUE(skill);
    EXPECT_NE(dynamic_cast<kqBaseDoubleNormalAttack*>(skill.get()), nullptr);
    EXPECT_EQ(skill->hero, hero);
    EXPECT_EQ(skill->getSideType(), ESideType::Enemy);
    EXPECT_EQ(skill->getTargetType(), ETargetType::Random_2);
    EXPECT_EQ(skill->getSubTargetType(), ESubTargetType::Column);
    EXPECT_EQ(skill->getTargetSexType(), ESex::ESex_Female);
    EXPECT_EQ(skill->sequenceName, "phyattack");
    EXPECT_DOUBLE_EQ(skill->hitFrame, 0.25);
    // Ids and rates are copied as written; whether such buffs exist is not asked when the skill is
    // made.
    EXPECT_EQ(skill->buffId1, 3);
    EXPECT_DOUBLE_EQ(skill->buffId2Rate, 0.7);
    EXPECT_FALSE(skill->isPassiveSkill);
    // A hero without battle data has every skill at level 1.
    EXPECT_DOUBLE_EQ(skill->getDamageRatio(hero), 0.5);
}

TEST_F(SkillSystemTest, EachCallMakesANewObjectAndTheListEmptiesAtTheBattlesEnd) {
    kqHero* a = addHero(ForceType::Left, 1);
    kqHero* b = addHero(ForceType::Left, 2);
    auto first = registry->createSkill(a, SKILLID_DAODUNBING_0);
    auto second = registry->createSkill(b, SKILLID_DAODUNBING_0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->hero, b);
    // The list keeps the order of creation and holds the same objects that the callers own, not
    // copies.
    EXPECT_EQ(registry->getSkillList(), (std::vector<kqBaseSkill*>{first.get(), second.get()}));
    // The battle's end empties the registry's list.
    kqSkillSystem* before = g_SkillSystem;
    // finish works on the global registry, so the fixture's own one takes its place for this call.
    // The old one is put back afterwards, since the global would otherwise point at a registry
    // that dies with the fixture.
    g_SkillSystem = registry.get();
    system->finish();
    g_SkillSystem = before;
    EXPECT_TRUE(registry->getSkillList().empty());
}

TEST_F(SkillSystemTest, TheHerosLoaderNamesAnInvalidIdButNotZeroOrMinusOne) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    delete g_SkillSystem;
    // The loader makes skills through the global registry, so a new one is set before the hero is
    // added.
    g_SkillSystem = kqSkillSystem::create();
    addTemplate(9004);
    rvHeroRecord& r = config->edit<kqHeroTable>().records[9004];
    // One id that is not registered and two kinds of empty slot: only 111 is worth a line in the
    // log, as 0 and -1 just mean that the slot has no skill.
    r.skillId = {111, 0, -1, 0, 0, 0};
    // Adding the hero runs the loader, so the record must be complete by now.
    kqHero* hero = addHero(ForceType::Left, 1, {}, 9004);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(h.logged("------------------ invalid skillId = 111"));
    EXPECT_FALSE(h.logged("invalid skillId = 0"));
    EXPECT_FALSE(h.logged("invalid skillId = -1"));
    EXPECT_TRUE(hero->skillList.empty());
    delete g_SkillSystem;
    // The global is set to null after the delete so that nothing later follows or deletes the old
    // pointer again.
    g_SkillSystem = nullptr;
}

TEST_F(SkillSystemTest, ThePlayableSetsRowsMakeTheirBigSkillsAndPassives) {
    director()->getFileUtils()->addResourceRoot(KQ_SOURCE_ROOT);
    config->put<kqSkillTemplateTable>();
    config->edit<kqSkillTemplateTable>().load("config/skill_template");
    kqHero* hero = addHero(ForceType::Left, 1);
    // The fixture's list keeps each skill alive, so the plain pointers returned here stay valid to
    // the end of the test, also after further calls.
    const auto make = [&](int id) {
        skills.push_back(registry->createSkill(hero, id));
        EXPECT_TRUE(skills.back()) << id;
        return skills.back().get();
    };
    const auto* shield = dynamic_cast<kqDaodunbing_1*>(make(SKILLID_DAODUNBING_1));
    ASSERT_TRUE(shield) << "its class replaces the row";
    // Although a class replaces the row, the skill still carries a buff, id 54 at a rate of 1, so
    // the class has to see to its own setup.
    EXPECT_EQ(shield->buffId1, 54);
    EXPECT_DOUBLE_EQ(shield->buffId1Rate, 1);
    const auto* pursuit = dynamic_cast<kqBaseAddAttackSkill*>(make(SKILLID_CHANGQIANGBING_2));
    ASSERT_TRUE(pursuit);
    EXPECT_TRUE(pursuit->isPassiveSkill);
    // The pursuit is asked at ReAttackCheck and needs an attack with a second swing, which is why
    // slot 0 of the same unit is checked for the double attack below.
    EXPECT_EQ(pursuit->passiveTriggerType, EPassiveTriggerType::ReAttackCheck);
    EXPECT_TRUE(dynamic_cast<kqBaseDoubleNormalAttack*>(make(SKILLID_CHANGQIANGBING_0))) << "it has a second swing to give";
    EXPECT_EQ(make(SKILLID_GONGJIANSHOU_1)->buffId1, 28);
    EXPECT_TRUE(dynamic_cast<kqGongjianshou_1*>(make(SKILLID_GONGJIANSHOU_1)));
    EXPECT_TRUE(dynamic_cast<kqBaseSuperCureHpSkill*>(make(SKILLID_YISHI_1)));
    const kqBaseSkill* firstAid = make(SKILLID_YISHI_2);
    EXPECT_TRUE(dynamic_cast<const kqBaseCureSkill*>(firstAid));
    // Auto and passive are separate flags: the first aid is auto without being passive, so code
    // that treats one as the other would pick the wrong skills.
    EXPECT_TRUE(firstAid->isAutoSkill);
    EXPECT_FALSE(firstAid->isPassiveSkill);
    EXPECT_TRUE(dynamic_cast<kqDaoshi_1*>(make(SKILLID_DAOSHI_1)));
    const auto* revive = dynamic_cast<kqBaseReviveSkill*>(make(SKILLID_DAOSHI_2));
    ASSERT_TRUE(revive);
    EXPECT_EQ(revive->roundLimit, 30);
    EXPECT_DOUBLE_EQ(revive->hpBack, 1);
    // Died_End is the trigger that lets a revive run for an owner who is already dead.
    EXPECT_EQ(revive->passiveTriggerType, EPassiveTriggerType::Died_End);
    EXPECT_TRUE(dynamic_cast<kqBaseSuperMissileRainSkill*>(make(SKILLID_ZHENJI_1)));
    EXPECT_TRUE(dynamic_cast<kqBaseSuperSkill*>(make(SKILLID_ZHAOYUN_1)));
    EXPECT_TRUE(dynamic_cast<kqLvbu_1*>(make(SKILLID_LVBU_1))) << "his class replaces the row";
    EXPECT_TRUE(dynamic_cast<kqDiaochan_1*>(make(SKILLID_DIAOCHAN_1))) << "her class replaces the row";
}

TEST_F(SkillSystemTest, ATableRevivesGateRollsItsRatioAtTheSkillsLevel) {
    director()->getFileUtils()->addResourceRoot(KQ_SOURCE_ROOT);
    config->put<kqSkillTemplateTable>();
    config->edit<kqSkillTemplateTable>().load("config/skill_template");
    // A registered id whose unit has no class, with a revive row of the table.
    kqSkillTemplateRecord row = *kqTables::get<kqSkillTemplateTable>().find(SKILLID_DAOSHI_0);
    row.id = SKILLID_ZHAOYUN_4;
    row.kind = kqSkillTemplateKind::Revive;
    row.passiveTrigger = EPassiveTriggerType::Died_End;
    // For a revive the ratio is the chance of success: 0.5 at level 1, rising by 0.01 a level to
    // 0.59 at level 10.
    for (size_t n = 0; n < 10; ++n) row.damageRatio[n] = 0.5 + 0.01 * static_cast<double>(n);
    config->edit<kqSkillTemplateTable>().records[row.id] = row;
    kqCombatRound round;
    // The global points at a local, so it is set back to null before the test ends and the local
    // goes away.
    g_CombatRound = &round;
    for (const bool succeeds : {false, true}) {
        kqHero* hero = addHero(ForceType::Left, 1);
        std::unique_ptr<kqBaseSkill> revive = registry->createSkill(hero, SKILLID_ZHAOYUN_4);
        ASSERT_TRUE(revive);
        // The hero loses exactly the HP it has and is dead before the revive is tried; without
        // this, isDie would be false in both passes.
        hero->addAndDecHp(-hero->state().hp());
        // Level 1: a chance of 0.5, per mille (r * 10) % 1000 <= 500.
        drawNext({succeeds ? atMost(50) : atLeast(51)});
        revive->execPassiveSkill();
        // A draw of 50 gives 500 and revives, one of 51 gives 510 and leaves the hero dead, so the
        // limit is tested from both sides.
        EXPECT_EQ(hero->isDie(), !succeeds);
    }
    g_CombatRound = nullptr;
}

// ---- The template table ------------------------------------------------------------------------

class SkillTemplateTableTest : public datatest::DataTest {};

TEST_F(SkillTemplateTableTest, TheShippedRowsAreRegisteredNormalAttacksWithSkillRows) {
    files()->setResourceRoots({KQ_SOURCE_ROOT});
    kqSkillTemplateTable table;
    table.load("config/skill_template");
    const std::set<int> registered(kRegisteredSkillIds.begin(), kRegisteredSkillIds.end());
    for (int id : {SKILLID_DAODUNBING_0, SKILLID_CHANGQIANGBING_0, SKILLID_GONGJIANSHOU_0, SKILLID_YISHI_0,
                   SKILLID_DAOSHI_0, SKILLID_ZHENJI_0, SKILLID_ZHAOYUN_0})
        EXPECT_TRUE(table.find(id)) << id;
    // A unit whose skills are classes has no rows.
    for (int id : {SKILLID_LVBU_0, SKILLID_LVBU_1, SKILLID_LVBU_2, SKILLID_LIUBEI_0, SKILLID_CAOCAO_0,
                   SKILLID_DIAOCHAN_0, SKILLID_DIAOCHAN_5})
        EXPECT_FALSE(table.find(id)) << id;
    // Ladder 0.6 +0.01 -> 0.7 as shipped: the written 0.68 at level 9.
    ASSERT_TRUE(table.find(SKILLID_CHANGQIANGBING_1));
    // Level 9 is compared exactly, as text read from the file must give the same constant as the
    // one in code. Levels 0 and 11 again read the two ends.
    EXPECT_EQ(table.find(SKILLID_CHANGQIANGBING_1)->damageRatioAt(9), 0.68);
    EXPECT_EQ(table.find(SKILLID_CHANGQIANGBING_1)->damageRatioAt(0), 0.6);
    EXPECT_EQ(table.find(SKILLID_CHANGQIANGBING_1)->damageRatioAt(11), 0.7);
    const kqRowModulePtr skills = loadRowModule("config/skill");
    // The ids are gathered as text, just as the first column holds them, so each id of the table
    // is turned into a string before it is looked up.
    std::set<std::string> skillIds;
    for (const auto& row : *skills)
        if (!row.empty()) skillIds.insert(row[0]);
    // Checked for every row and not for a sample: a row without a registered id would never be
    // used, and one without a skill row would lack its record.
    for (const auto& [id, row] : table.records) {
        EXPECT_TRUE(registered.count(id)) << id;
        EXPECT_TRUE(skillIds.count(std::to_string(id))) << id << " has no skill row";
        EXPECT_LE(id % 10000, 5) << id;
    }
}

TEST_F(SkillTemplateTableTest, ABadRowStopsTheLoadNamingTheModuleAndTheRow) {
    useOwnRoot();
    // The order of the 23 columns: id, template, side, target, sub-target, sex, sequence, hit
    // frame, ten ratios, two buffs with an id and a rate each, and the passive trigger.
    const std::string good = "10000,NormalAttack,2,1,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0";
    struct Case {
        std::string row, says;
    };
    // Each bad row is the good one with a new id and a single field spoiled (the buff case also
    // names a buff id for its rate), so the message can only come from that field.
    for (const Case& c : {
             Case{"10001,Fly,2,1,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "unknown template \"Fly\""},
             Case{"10001,NormalAttack,5,1,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "sideType 5"},
             Case{"10001,NormalAttack,2,37,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "targetType 37"},
             Case{"10001,NormalAttack,2,1,0,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "subTargetType 0"},
             Case{"10001,NormalAttack,2,1,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,3,1.5,0,0,0", "buffId1Rate 1.5"},
             Case{"10001,NormalAttack,2,1,1,0,phyattack,-1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "hitFrame -1"},
             Case{"10001,NormalAttack,2,1,1,0,phyattack,0.3,1,1,1,1,x,1,1,1,1,1,0,0,0,0,0", "damageRatio is no number"},
             Case{"10001,NormalAttack,2,1,1,0,phyattack,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,29", "passiveTrigger 29"},
             Case{"10001,NormalAttack,2,1,1,0,,0.3,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0", "sequence is empty"},
         }) {
        // Two heading lines and the good row come first, which makes the bad row the fourth; rows
        // are counted from 1 with the headings included. The good row also shows that the loader
        // gets past a valid one.
        write("config/skill_template.csv", kBom + "c\nn\n" + good + "\n" + c.row + "\n");
        kqSkillTemplateTable table;
        try {
            table.load("config/skill_template");
            // A load that returns has accepted the bad row, so getting here is a failure in
            // itself.
            ADD_FAILURE() << c.row << " loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The module and row tell a data editor where to look, and the second check asks for
            // the field with its value, so a message that only says that the load failed is not
            // enough.
            EXPECT_NE(what.find("config/skill_template row 4"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
