// The battle fighter: creation from its record, the two property steps, skills by slot, the
// paired modifiers, HP and MP with their bubbles, shields, the protector, the boss halo, the
// hero-trial immunity, positions, drawing order, facing and the passive-skill bubble.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/skill/kits/kqZhangchunhuaKit.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

using combattest::TestPassiveSkill;
using combattest::Values;
using Json = nlohmann::ordered_json;

// Fixture shared by the tests below. On top of the combat fixture it derives from, it fills the
// hero, skill and buff tables and creates the global skill system, so a fighter can be built from
// a record with real slots. Tests change the tables through config before creating the fighter
// concerned, because the records are what creation reads. They then check the model through
// state(), and its drawing through kqHeroView::of or figureOf.
class HeroTest : public combattest::CombatFormulaTest {
protected:
    // A template with six skills 900200 .. 900205 in its slots and the table sequence 0, 1, 2.
    static constexpr int kSkilledTemplate = 9002;
    // A slot's skill id is this number plus the slot, so slot 3 holds 900203. Tests rely on that
    // sum to tell which slot a made skill came from.
    static constexpr int kFirstSkill = 900200;

    // Tables come first and the skill system after them, so each test body starts with both ready.
    // The three templates differ in use: 1001 and 20 stand for attackers with their own stopping
    // point, and 9002 is the only one given six skills here.
    HeroTest() {
        addTemplate(1001);
        addTemplate(20);
        addTemplate(kSkilledTemplate);
        // Taken by reference, so the assignments below change the record in the table itself and
        // every later fighter of this template sees them.
        rvHeroRecord& r = config->edit<kqHeroTable>().records[kSkilledTemplate];
        for (int slot = 0; slot < 6; ++slot) {
            r.skillId[slot] = kFirstSkill + slot;
            addSkillRecord(kFirstSkill + slot, ESkillDamageType::Physic);
        }
        r.skillSequence = {0, 1, 2};
        config->put<kqBuffTable>();
        // All these buffs share one harmless type, and only 77 may be cleared (canClear is true
        // for it alone). The between-waves test depends on that split: 1, 3 and 10 must disappear
        // there for another reason than canClear. A test that needs a different effect overwrites
        // buffType for its own id.
        for (int id : {1, 3, 10, 51, 52, 77, 103, 104}) {
            kqBuffRecord& b = config->edit<kqBuffTable>().records[id];
            b.id = id;
            b.buffType = BUFF_TYPE_PROPERTY_HIT;
            b.canClear = id == 77;
        }
        // A raw global that this fixture owns: the destructor has to delete it, and factories must
        // be registered before the first skilled fighter is made.
        g_SkillSystem = kqSkillSystem::create();
        // The fixture's own ids are no registered unit's: give them plain skills.
        for (int slot = 0; slot < 6; ++slot)
            g_SkillSystem->registerSkill(kFirstSkill + slot, [](kqHero* hero, int id) {
                return std::make_unique<kqBaseSkill>(hero, id);
            });
        // A fixed seed makes the random splitting of bubbles the same in every run, so a failure
        // can be reproduced.
        kqCombatGlobal::seedPictureRandom(1);
    }
    // Derived destructors run before base ones, so the skill system goes while the base fixture's
    // own members still exist. The pointer is cleared so that nothing later can reach the deleted
    // object through the global.
    ~HeroTest() override {
        delete g_SkillSystem;
        g_SkillSystem = nullptr;
    }

    // A battle record with the skill ids and levels by slot (and a server sequence when given).
    std::shared_ptr<kqHeroBattleData> skilledData(std::array<int, 6> levels, std::optional<std::string> sequence) {
        // Builds a fresh record on every call, so a test may alter its copy without touching
        // another fighter's. A level of 0 marks a slot the hero has not learnt, and passing no
        // sequence leaves the choice of order to the hero table.
        auto data = std::make_shared<kqHeroBattleData>();
        data->HeroBaseInfo.TemplateId = kSkilledTemplate;
        data->HeroBaseInfo.FormationIndex = 1;
        kqHeroMainAttrInfo main;
        for (int slot = 0; slot < 6; ++slot) {
            main.SkillId[slot] = kFirstSkill + slot;
            main.SkillLevel[slot] = levels[slot];
        }
        main.SkillSequence = std::move(sequence);
        data->HeroMainAttrInfo = main;
        data->HeroExtraAttrInfo.HP = 1000;
        return data;
    }

    // A hero of the battle that the fixture frees.
    kqHero* keep(engine::RefPtr<kqHero> hero) {
        // EXPECT is used because ASSERT can only stand in a function returning void; the null
        // check after it does the early return by hand.
        EXPECT_TRUE(hero);
        if (!hero) return nullptr;
        putOnField(hero, scene.get(), 0);
        // The parameter's own reference ends with this call, so the raw pointer handed back is
        // usable only because the battle's list goes on holding the hero.
        system->heroes.push_back(hero);
        return hero.get();
    }

    // The maximum comes from the record and the current HP is set directly afterwards, which
    // leaves no bubble behind. With hp 400 and maxHp 1000 the fighter is at 400 of 1000 and the
    // bubble layer is still empty, so a test can count only the numbers it caused itself.
    kqHero* heroWithHp(int side, double hp, double maxHp) {
        Values v;
        v.hp = maxHp;
        kqHero* hero = addHero(side, 1, v);
        hero->setHp(hp);
        return hero;
    }

    // The number labels of the bubble layer, as numbers.
    std::vector<int> shownNumbers() const {
        // atoi accepts a leading sign, so "+250" gives 250 and "-250" gives -250. The parts of a
        // split hit can therefore be summed and compared with the whole amount.
        std::vector<int> out;
        for (auto* label : numberLabels()) out.push_back(std::atoi(label->getString().c_str()));
        return out;
    }
};

// ---- Creation -----------------------------------------------------------------------------------

TEST_F(HeroTest, AFighterWhoseTemplateOrAvatarIsMissingIsNotMade) {
    // Template 4242 was never added to the table. Creation must answer with a null pointer and a
    // log line, not a half-built fighter, and callers have to check for it.
    auto data = std::make_shared<kqHeroBattleData>();
    data->HeroBaseInfo.TemplateId = 4242;
    EXPECT_FALSE(kqHero::create(ForceType::Left, data));
    EXPECT_TRUE(h.logged("kqHero:init: roleTempalte == nil(templateId=4242)"));

    // Without the avatar and without the fallback avatar 36.
    config->edit<kqHeroTable>().records[kPlainTemplate].avatarId = 777;
    data->HeroBaseInfo.TemplateId = kPlainTemplate;
    EXPECT_FALSE(kqHero::create(ForceType::Left, data));
    EXPECT_TRUE(h.logged("kqHero:init: monster == nil"));
}

// Without any modifier the fighting value and its base copy are equal. They are stored separately
// because ratio modifiers are taken from the base, which must stay put while the value moves. HP
// has four readings: current, maximum, base maximum and the amount the fight began with.
TEST_F(HeroTest, ServerValuesAreTheFightingValuesAndTheirBaseCopies) {
    Values v;
    v.physicAttack = 300;
    v.magicDefend = 120;
    v.hit = 980;
    v.hp = 5000;
    kqHero* hero = addHero(ForceType::Left, 2, v);
    EXPECT_EQ(hero->state().value(kqFightValue::PhysicAttack), 300);
    EXPECT_EQ(hero->state().base(kqFightValue::PhysicAttack), 300);
    EXPECT_EQ(hero->state().value(kqFightValue::MagicDefend), 120);
    EXPECT_EQ(hero->state().base(kqFightValue::Hit), 980);
    EXPECT_EQ(hero->state().hp(), 5000);
    EXPECT_EQ(hero->state().maxHp(), 5000);
    EXPECT_EQ(hero->state().baseMaxHp(), 5000);
    EXPECT_EQ(hero->state().startHp(), 5000);
    EXPECT_EQ(hero->state().maxMp(), 100);
    EXPECT_EQ(hero->state().mp(), 0) << "a campaign hero starts without MP";
}

// The starting MP depends on the battle type alone: each type in the list gives 20, and the tower
// type tried after the loop gives 0. The type is set before addHero because it is read while the
// fighter is created.
TEST_F(HeroTest, PlayerAgainstPlayerHeroesStartWith20Mp) {
    for (int type : {COMBAT_TYPE_ARENA, COMBAT_TYPE_ARENARECORD, COMBAT_TYPE_FRIEND, COMBAT_TYPE_OCCUPY_PLAYER,
                     COMBAT_TYPE_OCCUPY_CITY, COMBAT_TYPE_RANDROB, COMBAT_TYPE_LEGIONBATTLE}) {
        system->combatType = type;
        EXPECT_EQ(addHero(ForceType::Right, 1)->state().mp(), 20) << type;
    }
    system->combatType = COMBAT_TYPE_PATA;
    EXPECT_EQ(addHero(ForceType::Right, 1)->state().mp(), 0);
}

// Both fighters get the same record and the same cell, so the side is the only difference. Only
// the right one becomes the boss: its physical attack goes from 100 to 200 and its magic attack
// from 50 to 100, while the left one keeps 100.
TEST_F(HeroTest, TheLegionBigBossStrikesTwiceAsHardWithHalo) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    Values v;
    v.physicAttack = 100;
    v.magicAttack = 50;
    kqHero* boss = addHero(ForceType::Right, 5, v);
    kqHero* player = addHero(ForceType::Left, 5, v);
    EXPECT_TRUE(boss->isBigBoss());
    EXPECT_EQ(boss->state().value(kqFightValue::PhysicAttack), 200);
    EXPECT_EQ(boss->state().value(kqFightValue::MagicAttack), 100);
    EXPECT_TRUE(boss->hasBossHalo);
    ASSERT_TRUE(kqHeroView::of(boss)->bossHalo) << "effect/spine/bosscycle is there";
    EXPECT_EQ(kqHeroView::of(boss)->bossHalo->getLocalZOrder(), ZORDER_BOTTOM);
    EXPECT_FLOAT_EQ(boss->anim->getScale(), 1.4f);
    EXPECT_FALSE(player->isBigBoss());
    EXPECT_EQ(player->state().value(kqFightValue::PhysicAttack), 100);
    // Both switches are global, so if creation left either off, every later bubble or HP display
    // in the battle would be missing.
    EXPECT_TRUE(g_ShowBubble && g_ShowHp) << "the switches are on again after the halo";
}

// LeftHP is a percentage of the record's HP: 40 of 1000000 gives 400000. Current and starting HP
// take that figure while the maximum stays whole, because the damage report later subtracts the
// current HP from the start. The choice must be made before the boss is created; the first fighter
// here was made earlier and is at full health.
TEST_F(HeroTest, TheLegionBigBossComesBackWithTheHealthTheLegionLeftIt) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    g_Self = createSelfRole();
    Values v;
    v.hp = 1000000;
    kqHero* fresh = addHero(ForceType::Right, 1, v);
    EXPECT_DOUBLE_EQ(fresh->state().hp(), 1000000) << "no boss chosen: full health";

    g_Self->kLegionBossHandler->chooseFightBoss({{"BossId", 3}, {"State", 0}, {"LeftHP", 40}});
    kqHero* boss = addHero(ForceType::Right, 5, v);
    kqHero* player = addHero(ForceType::Left, 5, v);
    EXPECT_DOUBLE_EQ(boss->state().hp(), 400000);
    EXPECT_DOUBLE_EQ(boss->state().maxHp(), 1000000);
    EXPECT_DOUBLE_EQ(boss->state().startHp(), 400000);
    EXPECT_DOUBLE_EQ(player->state().hp(), 1000000) << "only the boss side";

    // The handler still remembers the chosen boss at this point, so only the battle type keeps
    // this right-side fighter at full health.
    system->combatType = COMBAT_TYPE_LEVEL;
    EXPECT_DOUBLE_EQ(addHero(ForceType::Right, 2, v)->state().hp(), 1000000) << "not a boss battle";
}

// Here the halo comes from IsBoss in the record and not from the battle type. The scale is then
// 1.2, against 1.4 for the legion boss, and exactly one buff, 51, is given. Removing the halo
// hides its node, so a view check has to ask isVisible and not whether the node exists.
TEST_F(HeroTest, ABossFighterGetsTheHaloAndItsBuff) {
    auto data = std::make_shared<kqHeroBattleData>();
    data->HeroBaseInfo.TemplateId = kPlainTemplate;
    data->HeroBaseInfo.FormationIndex = 2;
    data->HeroBaseInfo.IsBoss = 1;
    data->HeroExtraAttrInfo.HP = 100;
    kqHero* boss = keep(kqHero::create(ForceType::Right, data));
    EXPECT_TRUE(boss->hasBossHalo);
    EXPECT_FLOAT_EQ(boss->anim->getScale(), 1.2f) << "not a boss level";
    EXPECT_EQ(buffCount(boss, 51), 1);
    EXPECT_EQ(buffCount(boss, 52), 0);
    boss->removeBossHalo();
    EXPECT_FALSE(kqHeroView::of(boss)->bossHalo->isVisible());
}

// In this battle type the record's server values are not used; attributes are computed from the
// hero table, and attacks, defences and HP are then derived from those. Quality 3 selects the
// third growth entry, index 2, which is why the other lists have a number only there.
TEST_F(HeroTest, LocalTestBattlesTakeTheHeroTablesValues) {
    system->combatType = COMBAT_TYPE_LOCALTEST;
    rvHeroRecord& r = config->edit<kqHeroTable>().records[kPlainTemplate];
    r.quality = 3;  // blue growth
    r.forceBase = 10;
    r.forceGrowth = {1, 2, 3, 4, 5, 6};
    r.intelligenceBase = 20;
    r.intelligenceGrowth = {0, 0, 1, 0, 0, 0};
    r.tiliBase = 40;
    r.tiliGrowth = {0, 0, 2, 0, 0, 0};
    r.physicAttackBase = 100;
    r.magicDefendBase = 7;
    r.hitBase = 10;
    r.violentBase = 5;
    r.toughBase = 1;
    r.hpBase = 500;
    auto data = std::make_shared<kqHeroBattleData>();
    data->HeroBaseInfo.TemplateId = kPlainTemplate;
    data->HeroBaseInfo.FormationIndex = 1;
    data->HeroBaseInfo.Level = 10;
    kqHero* hero = keep(kqHero::create(ForceType::Left, data));
    EXPECT_EQ(hero->state().value(kqFightValue::Force), 40);          // 10 + 3 x 10
    EXPECT_EQ(hero->state().value(kqFightValue::Intelligence), 30);   // 20 + 1 x 10
    EXPECT_EQ(hero->state().value(kqFightValue::Tili), 60);           // 40 + 2 x 10
    EXPECT_EQ(hero->state().value(kqFightValue::PhysicAttack), 300);  // 100 + 5 x 40
    EXPECT_EQ(hero->state().value(kqFightValue::MagicDefend), 157);   // 7 + 5 x 30
    // hitBase is 10 and reads 960, and violentBase is 5 and reads 55, so these two get a
    // fixed-looking 950 and 50 on top that no growth list set above accounts for.
    EXPECT_EQ(hero->state().value(kqFightValue::Hit), 960);
    EXPECT_EQ(hero->state().value(kqFightValue::Violent), 55);
    EXPECT_EQ(hero->state().value(kqFightValue::Tough), 16);  // 1 + 0.25 x 60
    EXPECT_EQ(hero->state().maxHp(), 1220);        // 500 + 12 x 60

    // A copy of the record, because the first hero shares the old one and must not see the new
    // scale. With numScale 2 the attack goes from 300 to 600 and HP from 1220 to 2440, base
    // maximum included, while Hit stays at 960.
    data = std::make_shared<kqHeroBattleData>(*data);
    data->HeroBaseInfo.numScale = 2;
    kqHero* scaled = keep(kqHero::create(ForceType::Left, data));
    EXPECT_EQ(scaled->state().value(kqFightValue::PhysicAttack), 600);
    EXPECT_EQ(scaled->state().value(kqFightValue::Hit), 960) << "only attacks, defences and HP scale";
    EXPECT_EQ(scaled->state().hp(), 2440);
    EXPECT_EQ(scaled->state().baseMaxHp(), 2440);
}

// Reading a record must survive bad input field by field. "lots" is present but no number, so it
// becomes 0 and is logged by name; Dodge is absent and becomes 0 as well; HP and Hit beside them
// are still read. Optional members such as Quality stay empty, so absent can be told from zero.
TEST_F(HeroTest, AMissingOrNonNumberFightingValueCountsAsZero) {
    const Json entry = Json::parse(R"({"HeroBaseInfo":{"TemplateId":9001,"FormationIndex":3,"Level":4},
        "HeroMainAttrInfo":{"Force":5,"SkillSequence":"{0,1}","Skill0Id":11,"Skill0Level":2},
        "HeroExtraAttrInfo":{"PhysicAttack":"lots","HP":900,"Hit":950}})");
    const kqHeroBattleData data = kqHeroBattleData::fromJson(entry);
    EXPECT_EQ(data.HeroBaseInfo.FormationIndex, 3);
    EXPECT_EQ(data.HeroExtraAttrInfo.PhysicAttack, 0);
    EXPECT_EQ(data.HeroExtraAttrInfo.Dodge, 0);
    EXPECT_EQ(data.HeroExtraAttrInfo.HP, 900);
    ASSERT_TRUE(data.HeroMainAttrInfo);
    // The sequence is kept as raw text here. Splitting and checking it happens when the fighter is
    // created, as the tests on sequences below show.
    EXPECT_EQ(data.HeroMainAttrInfo->SkillSequence, "{0,1}");
    EXPECT_EQ(data.HeroMainAttrInfo->SkillLevel[0], 2);
    EXPECT_TRUE(h.logged("PhysicAttack"));
    EXPECT_FALSE(data.HeroBaseInfo.Quality);

    // Converting a double outside the range of int is undefined behaviour in C++, so such values
    // have to be caught before the conversion. Both a huge positive and a huge negative number are
    // tried.
    const kqHeroBattleData huge =
        kqHeroBattleData::fromJson(Json::parse(R"({"HeroBaseInfo":{"TemplateId":1e300,"FormationIndex":-1e20}})"));
    EXPECT_EQ(huge.HeroBaseInfo.TemplateId, 0) << "beyond any id reads as none";
    EXPECT_EQ(huge.HeroBaseInfo.FormationIndex, 0);

    // A JSON string where an object is expected gives a record of defaults, without an exception,
    // and leaves the optional main attributes empty.
    const kqHeroBattleData empty = kqHeroBattleData::fromJson(Json("not an entry"));
    EXPECT_EQ(empty.HeroBaseInfo.TemplateId, 0);
    EXPECT_FALSE(empty.HeroMainAttrInfo);
}

// ---- Skills by slot -----------------------------------------------------------------------------------

TEST_F(HeroTest, TheServerSequenceKeepsOnlySlotsWithALevel) {
    // Slot 3 has level 0 and is dropped from the sequence, while the repeated 0 is kept, so
    // {0,2,0,3} becomes 0, 2, 0. A sequence is an order of play and may name a slot more than
    // once.
    kqHero* hero = keep(kqHero::create(ForceType::Left, skilledData({1, 1, 1, 0, 0, 0}, "{0,2,0,3}")));
    EXPECT_EQ(hero->mySkillSequence, (std::vector<int>{0, 2, 0}));
    // The index is -1 before the first turn, so it must not be used to look into the sequence
    // until it has been advanced.
    EXPECT_EQ(hero->getSkillSequenceIndex(), -1);
    // Slots 0 and 1 always qualify; 2 has a level; 3 to 5 do not.
    std::vector<int> made;
    for (const auto& s : hero->skillList) made.push_back(s->skillId);
    EXPECT_EQ(made, (std::vector<int>{kFirstSkill, kFirstSkill + 1, kFirstSkill + 2}));
    // The big skill is the one in slot 1, here 900201. Its flag is set on the skill object itself,
    // and the skill in slot 0 does not carry it.
    ASSERT_TRUE(hero->getBigSkill());
    EXPECT_EQ(hero->getBigSkill()->skillId, kFirstSkill + 1);
    EXPECT_TRUE(hero->getBigSkill()->isBigSkill);
    EXPECT_FALSE(hero->getSkillById(kFirstSkill)->isBigSkill);
}

TEST_F(HeroTest, ASequenceThatIsNotAListOfSlotsIsRefused) {
    // One bad entry refuses the whole text: "{0,7}" falls back to the table's 0, 1, 2 and does not
    // become just 0. That differs from a valid slot without a level, which is dropped alone. The
    // cases cover a slot above 5, a fraction, a negative number, an empty list, plain words, a
    // quoted number and the wrong brackets.
    for (const char* bad : {"{0,7}", "{0,1.5}", "{-1}", "{}", "nonsense", "{0,\"2\"}", "[1,2]"}) {
        kqHero* hero = keep(kqHero::create(ForceType::Left, skilledData({1, 1, 1, 1, 1, 1}, std::string(bad))));
        EXPECT_EQ(hero->mySkillSequence, (std::vector<int>{0, 1, 2})) << bad << ": the hero table's sequence";
        EXPECT_TRUE(h.logged(std::string("SkillSequence=") + bad)) << bad;
    }
}

TEST_F(HeroTest, WithoutMainAttributesEverySkillHasLevelOneAndTheTableSequenceStands) {
    // Changed from the fixture's 0, 1, 2 so that the result can only have come from the table.
    config->edit<kqHeroTable>().records[kSkilledTemplate].skillSequence = {0, 4, 5};
    auto data = skilledData({0, 0, 0, 0, 0, 0}, std::nullopt);
    // The levels of 0 given just before vanish with the whole block. Without it each slot counts
    // as level 1, so all six skills are made.
    data->HeroMainAttrInfo.reset();
    kqHero* hero = keep(kqHero::create(ForceType::Left, data));
    EXPECT_EQ(hero->getSkillLevel(kFirstSkill + 3), 1);
    EXPECT_EQ(hero->skillList.size(), 6u);
    EXPECT_EQ(hero->mySkillSequence, (std::vector<int>{0, 4, 5}));

    // With main attributes the table's sequence is still used unfiltered.
    kqHero* other = keep(kqHero::create(ForceType::Left, skilledData({1, 1, 0, 0, 0, 0}, std::nullopt)));
    // The table's order is not filtered by level, so it can name slots for which no skill was
    // made: 4 is in the sequence, yet looking up 900204 gives null. Code that walks the sequence
    // has to expect that.
    EXPECT_EQ(other->mySkillSequence, (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(other->getSkillById(kFirstSkill + 4), nullptr);
}

// Unknown ids have level 0 and slots outside 0 to 5 have id 0, so both lookups can be called
// without a range check first. Slot 5 still returns its id although its level is 0: the id lookup
// does not look at levels.
TEST_F(HeroTest, SkillLevelsAndSlots) {
    kqHero* hero = keep(kqHero::create(ForceType::Left, skilledData({3, 1, 0, 7, 0, 0}, std::nullopt)));
    EXPECT_EQ(hero->getSkillLevel(kFirstSkill + 3), 7);
    EXPECT_EQ(hero->getSkillLevel(123), 0);
    EXPECT_EQ(hero->getSkillIdBySequence(5), kFirstSkill + 5);
    EXPECT_EQ(hero->getSkillIdBySequence(6), 0);
    EXPECT_EQ(hero->getSkillIdBySequence(-1), 0);
}

TEST_F(HeroTest, ASkillTheRegistryCannotMakeIsLoggedAndLeftOut) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    // The id is replaced in the table and in the battle record alike, so it is the unregistered
    // one whichever of them creation reads. Three slots have a level, one skill cannot be made,
    // and two remain.
    config->edit<kqHeroTable>().records[kSkilledTemplate].skillId[2] = 55555;
    auto data = skilledData({1, 1, 1, 0, 0, 0}, std::nullopt);
    data->HeroMainAttrInfo->SkillId[2] = 55555;
    kqHero* hero = keep(kqHero::create(ForceType::Left, data));
    EXPECT_TRUE(h.logged("------------------ invalid skillId = 55555"));
    EXPECT_EQ(hero->skillList.size(), 2u);
}

// ---- Modifiers ---------------------------------------------------------------------------------------

TEST_F(HeroTest, EveryPairedModifierUndoesItself) {
    // Every value starts above zero on purpose. Ratios are taken from the base, and a quarter of
    // zero would change nothing, so the check that a modifier does something would fail.
    Values v;
    v.physicAttack = 400;
    v.physicDefend = 300;
    v.magicAttack = 200;
    v.magicDefend = 100;
    v.hit = 950;
    v.dodge = 100;
    v.violent = 60;
    v.tough = 80;
    v.resist = 90;
    v.magicResist = 70;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    // Collects every number a modifier below may touch, so that an operation changing the wrong
    // field is caught too. The getSkill... readings are needed beside the plain values because the
    // attack ratios do not show in the fighting value. A new pair of modifiers must have its
    // reading added here, or the "changes something" check fails.
    const auto snapshot = [hero] {
        return std::vector<double>{hero->state().value(kqFightValue::PhysicAttack),
                                   hero->state().value(kqFightValue::PhysicDefend),
                                   hero->state().value(kqFightValue::MagicAttack),
                                   hero->state().value(kqFightValue::MagicDefend),
                                   hero->state().value(kqFightValue::Hit),
                                   hero->state().value(kqFightValue::Dodge),
                                   hero->state().value(kqFightValue::Violent),
                                   hero->state().value(kqFightValue::Tough),
                                   hero->state().value(kqFightValue::Resist),
                                   hero->state().value(kqFightValue::MagicResist),
                                   hero->getSkillPhysicDamage(),
                                   hero->getSkillPhysicDefend(),
                                   hero->getSkillMagicDamage(),
                                   hero->getSkillMagicDefend(),
                                   hero->state().modifier(kqModifier::TurnHp),
                                   hero->state().modifier(kqModifier::TurnMp),
                                   hero->state().modifier(kqModifier::TimedHp),
                                   hero->state().modifier(kqModifier::TimedMp),
                                   hero->getPropertyDamageFactor(ESkillType::ESkillType_Feng),
                                   hero->getPropertyDamageFactor(ESkillType::ESkillType_Lei),
                                   hero->getPropertyDamageFactor(ESkillType::ESkillType_Shui),
                                   hero->getPropertyDamageFactor(ESkillType::ESkillType_Huo),
                                   hero->getPropertyDamageFactor(ESkillType::ESkillType_Tu),
                                   hero->state().modifier(kqModifier::FocusDamage),
                                   hero->state().modifier(kqModifier::Damage2CureRate),
                                   hero->state().modifier(kqModifier::Damage2CurePercent),
                                   hero->state().modifier(kqModifier::Damage2HpBackRate),
                                   hero->state().modifier(kqModifier::Damage2HpBackPercent),
                                   hero->state().modifier(kqModifier::InfantryDamage),
                                   hero->state().modifier(kqModifier::CavalryDamage),
                                   hero->state().modifier(kqModifier::ArcherDamage),
                                   hero->getMaleAttackDamageAdd()};
    };
    using Op = void (kqHero::*)(double);
    // Each row holds a modifier and its opposite as member pointers. A buff applies the first and
    // must later take back the same amount with the second; any difference would stay on the
    // fighter for the rest of the fight.
    const std::vector<std::pair<Op, Op>> pairs = {
        {&kqHero::addBuffPhysicAttack, &kqHero::reduceBuffPhysicAttack},
        {&kqHero::addBuffPhysicDefend, &kqHero::reduceBuffPhysicDefend},
        {&kqHero::addBuffMagicAttack, &kqHero::reduceBuffMagicAttack},
        {&kqHero::addBuffMagicDefend, &kqHero::reduceBuffMagicDefend},
        {&kqHero::addBuffHit, &kqHero::reduceBuffHit},
        {&kqHero::addBuffDodge, &kqHero::reduceBuffDodge},
        {&kqHero::addBuffTough, &kqHero::reduceBuffTough},
        {&kqHero::addBuffResist, &kqHero::reduceBuffResist},
        {&kqHero::addBuffMagicResist, &kqHero::reduceBuffMagicResist},
        {&kqHero::addBuffViolent, &kqHero::reduceBuffViolent},
        {&kqHero::addBuffRoundHp, &kqHero::reduceBuffRoundHp},
        {&kqHero::addBuffRoundMp, &kqHero::reduceBuffRoundMp},
        {&kqHero::addTimeBuffRoundHp, &kqHero::reduceTimeBuffRoundHp},
        {&kqHero::addTimeBuffRoundMp, &kqHero::reduceTimeBuffRoundMp},
        {&kqHero::addPropertyFengDamage, &kqHero::reducePropertyFengDamage},
        {&kqHero::addPropertyLeiDamage, &kqHero::reducePropertyLeiDamage},
        {&kqHero::addPropertyShuiDamage, &kqHero::reducePropertyShuiDamage},
        {&kqHero::addPropertyHuoDamage, &kqHero::reducePropertyHuoDamage},
        {&kqHero::addPropertyTuDamage, &kqHero::reducePropertyTuDamage},
        {&kqHero::addFocusDamageRatio, &kqHero::reduceFocusDamageRatio},
        {&kqHero::addDamage2CureRate, &kqHero::reduceDamage2CureRate},
        {&kqHero::addDamage2CurePercent, &kqHero::reduceDamage2CurePercent},
        {&kqHero::addDamage2HpBackRate, &kqHero::reduceDamage2HpBackRate},
        {&kqHero::addDamage2HpBackPercent, &kqHero::reduceDamage2HpBackPercent},
        {&kqHero::addBubingDamagePercent, &kqHero::reduceBubingDamagePercent},
        {&kqHero::addQibingDamagePercent, &kqHero::reduceQibingDamagePercent},
        {&kqHero::addGongqibingDamagePercent, &kqHero::reduceGongqibingDamagePercent},
        {&kqHero::addMaleAttackDamageAdd, &kqHero::decMaleAttackDamageAdd},
    };
    const auto before = snapshot();
    int i = 0;
    // All pairs run on the same hero, so a remainder left by one would also spoil those after it.
    // The amount 0.25 is exact in binary, which lets doubles be compared for strict equality after
    // adding and subtracting it.
    for (const auto& [add, reduce] : pairs) {
        (hero->*add)(0.25);
        EXPECT_NE(snapshot(), before) << "pair " << i << " changes something";
        (hero->*reduce)(0.25);
        EXPECT_EQ(snapshot(), before) << "pair " << i << " undoes itself";
        ++i;
    }
    // The absolute addends undo with a negative amount.
    const std::vector<Op> absolute = {&kqHero::addAbsPhysicAttack, &kqHero::addAbsPhysicDefend, &kqHero::addAbsMagicAttack,
                           &kqHero::addAbsMagicDefend,  &kqHero::addAbsHit,          &kqHero::addAbsDodge,
                           &kqHero::addAbsViolent,      &kqHero::addAbsTough,        &kqHero::addAbsResist};
    i = 0;
    // These modifiers take points and not a fraction, and have no separate opposite. The amount is
    // added first and then withdrawn, so the value never nears the floor of zero, where an undo
    // would no longer give back the same number.
    for (const Op add : absolute) {
        (hero->*add)(25);
        EXPECT_NE(snapshot(), before) << "absolute " << i;
        (hero->*add)(-25);
        EXPECT_EQ(snapshot(), before) << "absolute " << i;
        ++i;
    }
}

TEST_F(HeroTest, RatiosOfTheBaseAndTheSkillFactors) {
    Values v;
    v.hit = 950;
    v.physicDefend = 3000;
    v.physicAttack = 500;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    // The ratio is taken from the base: 0.1 of 950 is 95, which gives 1045. Taking back the same
    // ratio returns exactly to 950; a tenth of the raised value would have removed 104.5.
    hero->addBuffHit(0.1);
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::Hit), 1045);
    hero->reduceBuffHit(0.1);
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::Hit), 950);

    // Attack behaves unlike Hit: its ratio is stored apart and the value stays 500. Code that
    // reads only the value misses this bonus and has to ask getSkillPhysicDamage as well.
    hero->addBuffPhysicAttack(0.5);
    EXPECT_EQ(hero->state().value(kqFightValue::PhysicAttack), 500) << "the attack fraction acts in the damage formula";
    EXPECT_DOUBLE_EQ(hero->getSkillPhysicDamage(), 0.5);

    // 3000 less 5000 would be -2000; the value stops at 0.
    hero->addAbsPhysicDefend(-5000);
    EXPECT_EQ(hero->state().value(kqFightValue::PhysicDefend), 0) << "never negative";
}

TEST_F(HeroTest, MaxHpRaisesHpWithBubblesDuringTheFight) {
    kqHero* hero = heroWithHp(ForceType::Left, 400, 1000);
    // The gain is 0.3 of the base 1000, so 300 goes onto both numbers: maximum 1000 to 1300, HP
    // 400 to 700. The two bubbles together show the 300 gained.
    hero->addBuffMaxHp(0.3);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 1300);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 700);
    const auto shown = shownNumbers();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::accumulate(shown.begin(), shown.end(), 0), 300);

    // Lowering is not the mirror of raising. The maximum falls back to 1000 but HP keeps the 300
    // it received. A further 0.5 brings the maximum to 500, and only then is HP cut, from 700 to
    // 500, because it may not exceed the maximum.
    hero->reduceBuffMaxHp(0.3);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 1000);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 700);
    hero->reduceBuffMaxHp(0.5);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 500) << "lowered to the new maximum";
    EXPECT_EQ(shownNumbers().size(), 2u) << "no bubble for a reduction";
}

TEST_F(HeroTest, MaxHpBubbleCountFollowsTheRatio) {
    // Larger raises are split into more bubbles, from one at 0.1 up to four at 0.6 and 1.0. Above
    // that the pattern ends: 1.5 shows a single bubble, so the count does not keep growing with
    // the ratio.
    const std::pair<double, size_t> cases[] = {{0.1, 1}, {0.2, 2}, {0.5, 3}, {0.6, 4}, {1.0, 4}, {1.5, 1}};
    for (const auto& [ratio, count] : cases) {
        // Bubbles stay on the layer until cleared, and ratios add up on a hero. Clearing the layer
        // and taking a new hero for each case keeps one case from counting in the next.
        g_CombatBubble->clear();
        kqHero* hero = heroWithHp(ForceType::Right, 100, 1000);
        hero->addBuffMaxHp(ratio);
        EXPECT_EQ(shownNumbers().size(), count) << ratio;
    }
    system->fighting = false;
    g_CombatBubble->clear();
    kqHero* hero = heroWithHp(ForceType::Right, 100, 1000);
    hero->addBuffMaxHp(0.5);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 600);
    EXPECT_TRUE(shownNumbers().empty()) << "no bubble outside the fight state";
}

TEST_F(HeroTest, TheLegionBigBossIgnoresMaxHpReductionsUnlessForced) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    kqHero* boss = heroWithHp(ForceType::Right, 1000, 1000);
    // The first reduction is dropped completely, not stored for later: the forced one after it
    // gives 500, whereas both together would have given 0.
    boss->addBuffMaxHp(-0.5);
    EXPECT_DOUBLE_EQ(boss->state().maxHp(), 1000);
    boss->addBuffMaxHp(-0.5, true);
    EXPECT_DOUBLE_EQ(boss->state().maxHp(), 500);
    EXPECT_DOUBLE_EQ(boss->state().hp(), 500);
}

TEST_F(HeroTest, AMaxHpRaiseWithoutHealingNeverLeavesHpAboveTheMaximum) {
    kqHero* hero = heroWithHp(ForceType::Left, 1000, 1000);
    // Only the maximum moves here. The ratios add up on the base: 0.5 less 0.8 is -0.3, so the
    // maximum becomes 700 and not a fifth of 1500. HP was 1000 and has to follow it down.
    hero->addBuffMaxHpNoAddCurr(0.5);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 1500);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 1000);
    hero->addBuffMaxHpNoAddCurr(-0.8);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 700);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 700);
}

TEST_F(HeroTest, TimedHealingTicksOncePerWholeSecond) {
    kqHero* hero = heroWithHp(ForceType::Left, 100, 1000);
    hero->addTimeBuffRoundHp(0.05);
    // The two steps of 0.6 add up to 1.2 seconds, which gives one tick of 0.05 of 1000, or 50 HP.
    // The clock then goes back to 0 and not to 0.2, so the length of the update steps affects how
    // often a tick comes.
    hero->updateTimeBuff(0.6);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 100);
    hero->updateTimeBuff(0.6);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 150) << "first tick one second after it starts";
    EXPECT_DOUBLE_EQ(hero->state().timedClock(kqModifier::TimedHp), 0) << "time beyond the second is dropped";
    hero->reduceTimeBuffRoundHp(0.05);
    // Five seconds pass with no healing set. Had the clock kept running, the next half second
    // would have healed at once.
    hero->updateTimeBuff(5);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 150);
    hero->addTimeBuffRoundHp(0.05);
    hero->updateTimeBuff(0.5);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 150) << "ticks lost while unset are not made up";

    // A tenth of the maximum of 100 MP gives 10 on the first tick.
    hero->addTimeBuffRoundMp(0.1);
    hero->updateTimeBuff(1);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 10);
}

TEST_F(HeroTest, ImmunitiesAndControlFlags) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // Setting the same immunity twice stores it once. The list behaves as a set, so its size
    // counts distinct properties.
    hero->setImmuneSkillProperty(ESkillType::ESkillType_Huo);
    hero->setImmuneSkillProperty(ESkillType::ESkillType_Huo);
    EXPECT_EQ(hero->getImmuneSkillProperties().size(), 1u);
    EXPECT_TRUE(hero->isImmuneSkillProperty(ESkillType::ESkillType_Huo));
    EXPECT_FALSE(hero->isImmuneSkillProperty(ESkillType::ESkillType_Shui));
    EXPECT_EQ(hero->getPropertyDamageFactor(ESkillType::ESkillType_None), 0);

    // Measures how many numbers have been drawn since seeding. The baseline is read on a freshly
    // seeded generator, which is then seeded again so that both readings start alike. A needless
    // draw would matter, because it shifts every later number taken from the same generator.
    kqGlobalUtil::Instance().RandomSeed(5);
    const int before = drawsSince(5);
    kqGlobalUtil::Instance().RandomSeed(5);
    EXPECT_FALSE(hero->isHitImmuneByChance());
    EXPECT_EQ(drawsSince(5), before) << "no chance, no draw";
}

TEST_F(HeroTest, BetweenWavesTheControlAndDispellableBuffsGo) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // The first three are removed although their records say they cannot be cleared, so their ids
    // must be what decides; 77 goes because its record allows it. Buff 51 fits neither case and
    // stays, together with the added Hit ratio.
    for (int id : {1, 3, 10, 77, 51}) g_BuffSystem->createBuff(hero, hero, id);
    hero->addBuffHit(0.2);
    hero->clearHeroAddedProperty();
    for (int id : {1, 3, 10, 77}) EXPECT_EQ(buffCount(hero, id), 0) << id;
    EXPECT_EQ(buffCount(hero, 51), 1) << "kept outside player-against-player battles";
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0.2);

    // The same call goes further in an arena battle: 51 is removed as well, and the Hit ratio is
    // reset so that the value equals its base again.
    system->combatType = COMBAT_TYPE_ARENA;
    hero->clearHeroAddedProperty();
    EXPECT_EQ(buffCount(hero, 51), 0);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0);
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::Hit), hero->state().base(kqFightValue::Hit));
}

// ---- HP, MP, shields --------------------------------------------------------------------------------------

TEST_F(HeroTest, DamageIsRoundedAndSplitIntoTimedBubbles) {
    kqHero* hero = heroWithHp(ForceType::Right, 1000, 1000);
    // The amount is rounded away from zero, -350.2 to -351, which leaves 649. The third argument
    // asks for three bubbles; their sizes are random, but they must add up to -351, and none may
    // be zero or positive.
    hero->addAndDecHp(-350.2, false, 3);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 649);
    const auto shown = shownNumbers();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(std::accumulate(shown.begin(), shown.end(), 0), -351);
    for (int part : shown) EXPECT_LT(part, 0);
    EXPECT_EQ(kqHeroView::of(hero)->hud.getShownCount(), 1);

    // Each bubble fades in at its own time: 0.1, 0.4 and 0.7 s.
    const auto labels = numberLabels();
    const auto visible = [&] {
        std::vector<bool> v;
        for (auto* l : labels) v.push_back(l->getOpacity() > 0);
        return v;
    };
    // The steps add up to 0.05, 0.2, 0.5 and 0.8 seconds. Each of these lies between two of the
    // start times, so exactly one more bubble is visible at every check.
    h.stepSeconds(0.05);
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false}));
    h.stepSeconds(0.15);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    h.stepSeconds(0.3);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
    h.stepSeconds(0.3);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));
}

TEST_F(HeroTest, TheBubbleSplitRepeatsWithTheBattleSeed) {
    // Each run clears the layer, seeds the picture generator again and takes a new hero, so the
    // random parts are the only thing that could differ. HP of 5000 keeps the hit of 1000 from
    // being fatal.
    const auto split = [&] {
        g_CombatBubble->clear();
        kqCombatGlobal::seedPictureRandom(99);
        heroWithHp(ForceType::Right, 5000, 5000)->addAndDecHp(-1000, false, 4);
        return shownNumbers();
    };
    EXPECT_EQ(split(), split());
}

TEST_F(HeroTest, HealAndLossColoursFollowTheSide) {
    kqHero* own = heroWithHp(ForceType::Left, 100, 1000);
    own->addAndDecHp(250);
    ASSERT_EQ(numberLabels().size(), 1u);
    EXPECT_EQ(numberLabels()[0]->getString(), "+250");
    // The colour of a number lies in its texture and not in a label colour, so the texture's key
    // is what tells the two apart.
    EXPECT_NE(numberLabels()[0]->getTexture()->getKey().find("self_pj_green.png"), std::string::npos);

    g_CombatBubble->clear();
    kqHero* enemy = heroWithHp(ForceType::Right, 1000, 1000);
    enemy->addAndDecHp(-250);
    ASSERT_EQ(numberLabels().size(), 1u);
    EXPECT_EQ(numberLabels()[0]->getString(), "-250");
    EXPECT_NE(numberLabels()[0]->getTexture()->getKey().find("enemy_pj_orange.png"), std::string::npos);
}

TEST_F(HeroTest, HpStaysWithinZeroAndTheMaximum) {
    kqHero* hero = heroWithHp(ForceType::Left, 900, 1000);
    // The skill waiting for full HP has to be in the list before the heal, because reaching the
    // maximum is the moment at which it is found and marked as pending.
    hero->skillList.push_back(std::make_unique<TestPassiveSkill>(hero, 1, EPassiveTriggerType::HpFull));
    hero->roundEnded = true;
    hero->oldRoundEndFlag = false;
    // 900 plus 500 would be 1400 and is cut to 1000. Only 100 was really healed, yet the bubble
    // shows 500.
    hero->addAndDecHp(500);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 1000);
    EXPECT_EQ(shownNumbers(), std::vector<int>{500}) << "the asked amount, not the clamped change";
    EXPECT_TRUE(hero->hpFullPending) << "the pending HP-full skill holds the round";
    EXPECT_TRUE(hero->roundEnded) << "a hero that had acted stays done: its HP-full skill keeps that flag";

    hero->setMp(60);
    hero->addAndDecHp(-5000);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 0);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 0) << "dying empties the MP";
    g_CombatBubble->clear();
    hero->addAndDecHp(-10);
    hero->addAndDecHp(0);
    // Not-a-number fails every comparison, so a plain clamp would let it through into HP. Infinity
    // is positive and would otherwise count as a heal that revives the hero. Both must leave the
    // dead fighter at 0.
    hero->addAndDecHp(std::numeric_limits<double>::quiet_NaN());
    hero->addAndDecHp(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(hero->state().hp(), 0);
    EXPECT_TRUE(shownNumbers().empty()) << "damage to the dead and zero changes are ignored";
}

TEST_F(HeroTest, AHealRevivesTheDeadExceptInThePrologue) {
    kqHero* hero = heroWithHp(ForceType::Left, 0, 1000);
    // The role's name decides whether the battle counts as the scripted one, so the same heal is
    // tried under two names. Outside it, a heal on a hero at 0 sets HP to 300 and also marks him
    // as reviving.
    g_Self = createSelfRole();
    g_Self->setName("");
    hero->addAndDecHp(300);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 0) << "no revival in the scripted first battle";
    g_Self->setName("player");
    hero->addAndDecHp(300);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 300);
    EXPECT_TRUE(hero->isReviving());
}

TEST_F(HeroTest, TheProtectorTakesTheDamage) {
    kqHero* hero = heroWithHp(ForceType::Left, 1000, 1000);
    Values v;
    v.hp = 1000;
    kqHero* protector = addHero(ForceType::Left, 2, v);
    hero->setXiShouOwner(protector);
    // The whole 300 moves to the protector, 1000 to 700, and the hero loses nothing. Each of the
    // two shows its own word bubble: ZhuanYi for the one passing the damage on, XiShou for the one
    // taking it.
    hero->addAndDecHp(-300);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 1000);
    EXPECT_DOUBLE_EQ(protector->state().hp(), 700);
    ASSERT_EQ(kqHeroView::of(hero)->bubbleNodes.size(), 1u);
    EXPECT_EQ(kqHeroView::of(hero)->bubbleNodes[0].bubbleType, ECombatBubble::ZhuanYi);
    ASSERT_EQ(kqHeroView::of(protector)->bubbleNodes.size(), 1u);
    EXPECT_EQ(kqHeroView::of(protector)->bubbleNodes[0].bubbleType, ECombatBubble::XiShou);

    // A heal is not passed on, and a dead protector protects nobody.
    hero->addAndDecHp(-100);
    // This is what kills the protector; the 100 before it was still passed on to him. The last 100
    // then stays with the hero, who ends at 900 although the link was never removed.
    protector->addAndDecHp(-5000);
    hero->addAndDecHp(-100);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 900);
}

TEST_F(HeroTest, TwoHeroesProtectingEachOtherDoNotPassDamageRoundForever) {
    kqHero* a = heroWithHp(ForceType::Left, 1000, 1000);
    Values v;
    v.hp = 1000;
    kqHero* b = addHero(ForceType::Left, 2, v);
    // Linked both ways, a hit could be handed to and fro without end. It may be passed on once
    // only: b takes 300 and does not return it to a.
    a->setXiShouOwner(b);
    b->setXiShouOwner(a);
    a->addAndDecHp(-300);
    EXPECT_DOUBLE_EQ(a->state().hp(), 1000);
    EXPECT_DOUBLE_EQ(b->state().hp(), 700) << "the protector takes it once";
}

TEST_F(HeroTest, MpGainsCarryEnergyBackAndStayWithinTheMaximum) {
    Values v;
    v.energyBack = 5;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    // Gains include the energyBack of 5, so 10 becomes 15. A loss of 4.2 counts as 5 and leaves
    // 10. The gain of 0.5 comes to 6 with energyBack and rounding, which gives 16. After that the
    // value is held between 0 and 100.
    hero->addAndDecMp(10);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 15);
    hero->addAndDecMp(-4.2);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 10) << "losses are rounded away from zero, without energyBack";
    hero->addAndDecMp(0.5);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 16);
    hero->addAndDecMp(500);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 100);
    hero->addAndDecMp(-500);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 0);
    hero->addAndDecMp(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(hero->state().mp(), 0);
    hero->setHp(0);
    hero->addAndDecMp(50);
    EXPECT_DOUBLE_EQ(hero->state().mp(), 0) << "the dead gain nothing";
}

TEST_F(HeroTest, LvbuGainsNoMpInThePrologue) {
    addTemplate(1013);
    // The exception belongs to this template and to the scripted battle together. Once the role's
    // name has changed, the same fighter gains the full 50.
    kqHero* lvbu = addHero(ForceType::Left, 1, {}, 1013);
    g_Self = createSelfRole();
    g_Self->setName("");
    lvbu->addAndDecMp(50);
    EXPECT_DOUBLE_EQ(lvbu->state().mp(), 0);
    g_Self->setName("player");
    lvbu->addAndDecMp(50);
    EXPECT_DOUBLE_EQ(lvbu->state().mp(), 50);
}

TEST_F(HeroTest, PercentagesRoundUpAndNeverDivideByZero) {
    // Rounding is upwards: 249.5 of 1000 is 24.95 percent and reads 25, and 33.3 MP reads 34. So a
    // fighter with a trace of HP left does not show 0.
    kqHero* hero = heroWithHp(ForceType::Left, 249.5, 1000);
    EXPECT_EQ(hero->getHpPercent(), 25);
    hero->setMp(33.3);
    EXPECT_EQ(hero->getMpPercent(), 34);
    // A ratio of -1 removes the entire base and leaves a maximum of 0. The percentages must then
    // answer 0, as dividing would give not-a-number.
    hero->addBuffMaxHpNoAddCurr(-1);
    ASSERT_EQ(hero->state().maxHp(), 0);
    EXPECT_EQ(hero->getHpPercent(), 0);
    EXPECT_EQ(hero->getBigBossDamagePercent(), 0);

    EXPECT_EQ(hero->getMsPercent(), 0) << "no shields";
    // The percentage covers the shields together: 200 points in two shields, less 150 absorbed,
    // leaves 50, or 25 percent.
    hero->setPhysicShield(100);
    hero->setPMDamageShield(100);
    hero->useDamageShield(150, ESkillDamageType::Physic);
    EXPECT_EQ(hero->getMsPercent(), 25);
}

TEST_F(HeroTest, TheLegionBossReportsTheShareItLost) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    g_Self = createSelfRole();
    g_Self->kLegionBossHandler->chooseFightBoss({{"BossId", 3}, {"State", 0}, {"LeftHP", 40}});
    Values v;
    v.hp = 1000000;
    kqHero* boss = addHero(ForceType::Right, 1, v);
    ASSERT_DOUBLE_EQ(boss->state().startHp(), 400000);
    // The loss is measured from the starting HP but divided by the maximum: 400000 less 150000 is
    // 250000, a quarter of 1000000. Dividing by the start would give 62.5. HP above the start
    // counts as 0 and not as a negative share.
    boss->setHp(150000);
    EXPECT_DOUBLE_EQ(boss->getBigBossDamagePercent(), 25.0);
    boss->setHp(400000 - 1);
    EXPECT_DOUBLE_EQ(boss->getBigBossDamagePercent(), 0.0);  // 0.0001 written with three decimals
    boss->setHp(500000);
    EXPECT_DOUBLE_EQ(boss->getBigBossDamagePercent(), 0.0) << "healed above its start";
}

TEST_F(HeroTest, ShieldsAbsorbInTheirOrder) {
    kqHero* hero = addHero(ForceType::Left, 1);
    hero->setPhysicShield(200);
    hero->setPMDamageShield(100);
    // The return value is the damage that got through: 500 less 200 and less 100 leaves 200. The
    // shields empty, but their size is kept, since the percentage needs it as the whole.
    EXPECT_DOUBLE_EQ(hero->useDamageShield(500, ESkillDamageType::Physic), 200);
    EXPECT_DOUBLE_EQ(hero->getPhysicShield(), 0);
    EXPECT_DOUBLE_EQ(hero->getPMDamageShield(), 0);
    EXPECT_DOUBLE_EQ(hero->state().shieldSize(kqShield::Physic), 200) << "the size stays";

    hero->setMagicShield(50);
    hero->setPhysicShield(80);
    // The 50 point magic shield takes all 30, so 0 gets through and 20 remain.
    EXPECT_DOUBLE_EQ(hero->useDamageShield(30, ESkillDamageType::Magic), 0);
    EXPECT_DOUBLE_EQ(hero->getMagicShield(), 20);
    EXPECT_DOUBLE_EQ(hero->getPhysicShield(), 80) << "a magic hit leaves the physical shield";

    hero->setAntiDamageShield(100);
    hero->setFantanDamagePercent(0.1);
    // The first hit uses 60 of 100. The second meets the remaining 40, so 50 of its 90 get
    // through. Unlike the shields above, this one also loses its size when it breaks, and clearing
    // it resets the fantan percentage set with it.
    EXPECT_DOUBLE_EQ(hero->useAntiDamageShield(60), 0);
    EXPECT_DOUBLE_EQ(hero->state().shieldSize(kqShield::AntiDamage), 100);
    EXPECT_DOUBLE_EQ(hero->useAntiDamageShield(90), 50);
    EXPECT_DOUBLE_EQ(hero->state().shieldSize(kqShield::AntiDamage), 0) << "a broken shield has no size";
    hero->setAntiDamageShield(10);
    hero->clearAntiDamageShield();
    EXPECT_DOUBLE_EQ(hero->getAntiDamageShield(), 0);
    EXPECT_DOUBLE_EQ(hero->getFantanDamagePercent(), 0);
}

TEST_F(HeroTest, HeroTrialEnemiesGetTheirImmunityQuietlyInTheIronArmour) {
    // Lets the test choose the trial type, including no answer at all, which is how trialType
    // starts.
    class TrialSystem : public combattest::TestCombatSystem {
    public:
        std::optional<int> getHeroTrialType() const override { return trialType; }
        std::optional<int> trialType;
    };
    auto* trial = new TrialSystem();
    trial->combatType = COMBAT_TYPE_HERO_TRIAL;
    // The hero list is copied before the old system is deleted. Both the fixture's pointer and the
    // global have to be switched afterwards, or one of them would point at a deleted object.
    trial->heroes = system->heroes;
    delete g_CombatSystem;
    system = trial;
    g_CombatSystem = trial;

    config->edit<kqBuffTable>().records[103].buffType = BUFF_TYPE_IMMUNE_PHYSICDAMAGE;
    addTemplate(1);  // the sword-and-shield troop, whose own immunity look is its shield
    // Created while there is no trial type yet, so it gets neither buff. The type is read at
    // creation, which is why it is changed between the fighters below.
    kqHero* noAnswer = addHero(ForceType::Right, 1);
    trial->trialType = EHeroTrialType::EHeroTrial2;
    kqHero* enemy2 = addHero(ForceType::Right, 2, {}, 1);
    kqHero* friend2 = addHero(ForceType::Left, 2);
    trial->trialType = EHeroTrialType::EHeroTrial3;
    kqHero* enemy3 = addHero(ForceType::Right, 3);
    EXPECT_EQ(buffCount(noAnswer, 103) + buffCount(noAnswer, 104), 0);
    EXPECT_EQ(buffCount(enemy2, 103), 1);
    EXPECT_EQ(buffCount(friend2, 103), 0);
    EXPECT_EQ(buffCount(enemy3, 104), 1);
    EXPECT_TRUE(g_ShowBubble);
    EXPECT_TRUE(g_ShowHp);
    ASSERT_TRUE(kqHeroView::of(enemy2)->buffFront.isShowing());
    EXPECT_EQ(kqHeroView::of(enemy2)->buffFront.getSequenceName(), BUFF_SEQUENCE_TIEJIA);
    // The armour is the trial's: the same buff given later by anyone else shows the troop's own.
    g_BuffSystem->removeHeroAllBuff(enemy2);
    // The same buff on the same fighter now shows a different look, so the look depends on how the
    // buff was given and not only on its id or on the troop.
    g_BuffSystem->createBuff(nullptr, enemy2, 103);
    EXPECT_EQ(kqHeroView::of(enemy2)->buffFront.getSequenceName(), BUFF_SEQUENCE_TIEJIA_DAODUN);
}

// ---- Positions, drawing order, facing, sequences -------------------------------------------------------------------

TEST_F(HeroTest, AttackersStandInFrontOfTheHeroByTheirOwnOffset) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHero* guanyu = addHero(ForceType::Right, 1, {}, 1001);
    kqHero* plain = addHero(ForceType::Right, 2);
    kqHero* atOwnPoint = addHero(ForceType::Right, 3, {}, 20);
    // The left hero at x 437 faces right, so his front is at 437 plus 123, and attacker 1001 stops
    // 50 further out at 610. Template 20 goes to the hero's own point. The place behind is 437
    // less 123, with no extra offset even for 1001. For a hero on the right the signs are
    // reversed.
    EXPECT_EQ(hero->getFixPosition(), kqVec2(437, 368));
    EXPECT_EQ(hero->getBeattackPosition(guanyu), kqVec2(437 + 123 + 50, 368));
    EXPECT_EQ(hero->getBeattackPosition(plain), kqVec2(437 + 123, 368));
    EXPECT_EQ(hero->getBeattackPosition(atOwnPoint), kqVec2(437, 368));
    EXPECT_EQ(hero->getBeattackBehindPosition(guanyu), kqVec2(437 - 123, 368));
    EXPECT_EQ(guanyu->getBeattackPosition(hero), kqVec2(702 - 123, 368));

    // While moving, attackers aim at the front of the destination.
    hero->setDesPos(300, 200);
    hero->setMovingFlag(true);
    // Both places are counted from the destination: 300 plus 123 and 300 less 123. Counting from
    // where he stands would send an attacker to a spot he is about to leave.
    EXPECT_EQ(hero->frontHeroPos(), kqVec2(423, 200));
    EXPECT_EQ(hero->behindHeroPos(), kqVec2(177, 200));
}

TEST_F(HeroTest, ABeattackOffsetForEveryListedAvatar) {
    // The offset depends on the attacker's avatar alone. The last pair, 1002, is an avatar without
    // an offset and must give 0, as must a null attacker.
    const std::pair<int, float> offsets[] = {{1001, 50}, {1013, 30}, {1021, 10}, {5, 10},   {1010, 30},
                                             {1029, 80}, {1035, 20}, {1036, 20}, {1037, 50}, {1039, 70},
                                             {1042, 90}, {1045, 80}, {1002, 0}};
    kqHero* hero = addHero(ForceType::Left, 1);
    for (const auto& [avatar, offset] : offsets) {
        addTemplate(avatar);
        kqHero* attacker = addHero(ForceType::Right, 1, {}, avatar);
        EXPECT_EQ(hero->getBeattackOffset(attacker), offset) << avatar;
    }
    EXPECT_EQ(hero->getBeattackOffset(nullptr), 0);
}

TEST_F(HeroTest, FightersCrossingTheMiddleDrawByTheirLine) {
    kqHero* left = addHero(ForceType::Left, 1);
    kqHero* right = addHero(ForceType::Right, 1);
    // Each fighter keeps this order while on its own side: 1 on the left, 101 on the right.
    left->setInitZOrder(1);
    right->setInitZOrder(101);
    left->updateZOrder();
    right->updateZOrder();
    EXPECT_EQ(left->getLocalZOrder(), 1);
    EXPECT_EQ(right->getLocalZOrder(), 101);

    // The two first cells stand at x 437 and 702, whose midpoint is 569.5, so 570 is just across
    // for the left fighter and 568 for the right one. Their order then follows the line they
    // reached and the side they are on: 114 and 24.
    left->setPosition(570, 277);
    left->updateZOrder();
    EXPECT_EQ(left->getLocalZOrder(), 114) << "above the right-side fighters of the line it reached";
    right->setPosition(568, 186);
    right->updateZOrder();
    EXPECT_EQ(right->getLocalZOrder(), 24);

    left->setLocalZOrder(ZORDER_TOP);
    left->setPosition(100, 100);
    left->updateZOrder();
    EXPECT_EQ(left->getLocalZOrder(), ZORDER_TOP) << "a skill has lifted the hero";
}

TEST_F(HeroTest, FacingTurnsWhenCharmedOrTurnedRound) {
    kqHero* left = addHero(ForceType::Left, 1);
    kqHero* right = addHero(ForceType::Right, 1);
    EXPECT_EQ(left->getRotationY(), 180);
    EXPECT_EQ(right->getRotationY(), 0);
    left->setMeihuo(true);
    // Charm adds a half turn, so 180 becomes 360. The angle is not wrapped to 0, so comparisons of
    // facing must allow for that.
    EXPECT_EQ(left->getRotationY(), 360);
    right->setRackRotationing(true);
    right->updateRotationY();
    EXPECT_EQ(right->anim->getRotationY(), 180);
}

TEST_F(HeroTest, IdlePoseFollowsHpAndStates) {
    kqHero* hero = heroWithHp(ForceType::Left, 250, 1000);
    // At 250 of 1000 he stands weak; after 150 more, at 40 percent, he stands normally. The states
    // tried next outrank HP, each one checked while the earlier ones still hold.
    EXPECT_EQ(hero->getIdleWeakSequence(), "weak");
    hero->addAndDecHp(150);
    EXPECT_EQ(hero->getIdleWeakSequence(), "idle");
    hero->setHunmi(true);
    EXPECT_EQ(hero->getIdleWeakSequence(), "weak");
    // Assigning a new kit destroys the previous one and its state. The stun is still set here, so
    // the hidden pose has to win over the weak one.
    hero->kit = std::make_unique<kqZhangchunhuaKit>();
    hero->kitAs<kqZhangchunhuaKit>()->setHidden(true);
    EXPECT_EQ(hero->getIdleWeakSequence(), "skill1_2");
    // Zhoutai undying, after a hit that would have killed him.
    hero->kit = std::make_unique<kqZhoutaiKit>();
    hero->kitAs<kqZhoutaiKit>()->enableUndying(0.2);
    // One point more than he has, so this would be a fatal hit. Undying holds him still instead,
    // with a pose of its own.
    hero->addAndDecHp(-hero->state().hp() - 1);
    ASSERT_TRUE(hero->isHeldStill());
    EXPECT_EQ(hero->getIdleWeakSequence(), "skill4_2");
}

TEST_F(HeroTest, HitAndDodgeAnimations) {
    kqHero* hero = heroWithHp(ForceType::Left, 1000, 1000);
    hero->playBehitAnimation(0);
    EXPECT_EQ(hero->anim->getCurrentSequence(), "behit");
    EXPECT_EQ(hero->anim->getNextSequence(), "idle");
    hero->playDodgeAnimation();
    EXPECT_EQ(hero->anim->getCurrentSequence(), "dodge");

    // Put back to idle first, so that an animation started by mistake would show as a changed
    // sequence.
    hero->anim->setAnimation("idle", true);
    hero->holdFlag(kqFighterFlag::Guard);
    hero->playBehitAnimation(0);
    EXPECT_EQ(hero->anim->getCurrentSequence(), "idle") << "covered by Zhoutai";
    hero->setHp(0);
    hero->playDodgeAnimation();
    EXPECT_EQ(hero->anim->getCurrentSequence(), "idle") << "the dead do not dodge";
}

TEST_F(HeroTest, AMoveToAnotherCellTakesTheChargeTime) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // The cell changes at once, while the position gets there over time. Code reading both during
    // the move sees the new cell with an old place.
    hero->setFormationIndex(5);
    EXPECT_EQ(hero->getFormationIndex(), 5);
    h.stepSeconds(0.1);
    EXPECT_EQ(hero->getPosition(), kqVec2(286, 277));
}

TEST_F(HeroTest, ThePassiveSkillBubbleNamesTheSkill) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // The bubble node is made with the hero and kept hidden, then used again for every skill. It
    // hangs on the common bubble layer and not on the hero's figure, so the hero has to place it
    // and take it away himself.
    ASSERT_TRUE(kqHeroView::of(hero)->spriteSkillBubble);
    EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble->getParent(), combatBubbleLayer());
    EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble->getLocalZOrder(), ZORDER_TOP);
    EXPECT_FALSE(kqHeroView::of(hero)->spriteSkillBubble->isVisible());
    const float plainTextHeight = hero->getCombatBubbleTextHeight();
    EXPECT_FLOAT_EQ(plainTextHeight, 130 + 20);

    addSkillRecord(20002, ESkillDamageType::Physic);
    kqBaseSkill* pursuit = skillOf(hero, 20002);
    hero->popupPassiveSkillBubble(pursuit);
    EXPECT_EQ(kqHeroView::of(hero)->lbSkillName->getString(), "Truy kích");
    EXPECT_TRUE(kqHeroView::of(hero)->spriteSkillBubble->isVisible());
    // While the skill name is visible, other bubble texts start 40 higher so that they do not
    // cover it.
    EXPECT_FLOAT_EQ(hero->getCombatBubbleTextHeight(), 130 + 20 + 40);
    EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble->getPosition(), engine::Vec2(437, 368 + 150));

    // Half a second leaves the first fade still running. The second name must replace it and start
    // from opacity 0, or the old fade would hide the new name too early.
    h.stepSeconds(0.5);
    hero->popupPassiveSkillBubble(skillOf(hero, kPhysicSkill));
    EXPECT_EQ(kqHeroView::of(hero)->lbSkillName->getString(), "skill900100");
    EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble->getOpacity(), 0) << "the second restarts the fade";
    h.stepSeconds(1.2);
    EXPECT_FALSE(kqHeroView::of(hero)->spriteSkillBubble->isVisible());

    hero->free();
    EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble->getParent(), nullptr) << "the bubble leaves with the hero";
}

TEST_F(HeroTest, NoPassiveSkillBubbleBeforeThePrologueFights) {
    kqHero* hero = addHero(ForceType::Left, 1);
    g_Self = createSelfRole();
    g_Self->setName("");
    system->fighting = false;
    hero->popupPassiveSkillBubble(skillOf(hero, kPhysicSkill));
    EXPECT_FALSE(kqHeroView::of(hero)->spriteSkillBubble->isVisible());
    hero->popupPassiveSkillBubble(nullptr);
    EXPECT_FALSE(kqHeroView::of(hero)->spriteSkillBubble->isVisible());
}

TEST_F(HeroTest, PassivesRunByTriggerExceptWhileStunned) {
    kqHero* hero = addHero(ForceType::Left, 1);
    auto owned = std::make_unique<TestPassiveSkill>(hero, 1, EPassiveTriggerType::Behit);
    // Taken before the move into the list: the unique_ptr is empty afterwards, while the skill it
    // pointed to lives on in the list and can still be read.
    TestPassiveSkill* passive = owned.get();
    hero->skillList.push_back(std::move(owned));
    hero->execPassiveSkill(EPassiveTriggerType::Attacking);
    EXPECT_EQ(passive->runs, 0);
    hero->execPassiveSkill(EPassiveTriggerType::Behit);
    EXPECT_EQ(passive->runs, 1);
    hero->setHunmi(true);
    hero->execPassiveSkill(EPassiveTriggerType::Behit);
    EXPECT_EQ(passive->runs, 1);
}

TEST_F(HeroTest, FreeTakesTheHerosBuffsAndLinksWithIt) {
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHero* other = addHero(ForceType::Right, 1);
    g_BuffSystem->createBuff(other, hero, 1);
    hero->lastAttacker = other;
    hero->setXiShouOwner(other);
    g_LastDiedFriendHero = hero;
    // The hero object outlives free(), as the battle's list still holds it, and that is why it can
    // be examined here. What must go are the links: buffs, protector, last attacker and the global
    // for the last fallen friend, which would otherwise still lead to a hero out of the battle.
    hero->free();
    EXPECT_EQ(buffCount(hero, 1), 0);
    EXPECT_EQ(hero->getXiShouOwner(), nullptr);
    EXPECT_FALSE(hero->lastAttacker);
    EXPECT_EQ(g_LastDiedFriendHero, nullptr);
    EXPECT_EQ(figureParentOf(hero), nullptr);
}

TEST_F(HeroTest, IdentityComesFromTheRecords) {
    rvHeroRecord& r = config->edit<kqHeroTable>().records[kPlainTemplate];
    r.gender = ESex::ESex_Female;
    r.country = 3;
    kqHero* hero = addHero(ForceType::Left, 4);
    // A second fighter with the same side and cell is the same in the sense of isSame. The
    // comparison goes by place and not by object, and null is never the same.
    kqHero* sameCell = addHero(ForceType::Left, 4);
    kqHero* otherSide = addHero(ForceType::Right, 4);
    EXPECT_TRUE(hero->isFemale());
    EXPECT_FALSE(hero->isMale());
    EXPECT_EQ(hero->getCountry(), 3);
    EXPECT_EQ(hero->getQuality(), 1);
    EXPECT_EQ(hero->getStar(), 1);
    EXPECT_EQ(hero->getAvatarTemplateId(), kPlainTemplate);
    EXPECT_TRUE(hero->isSame(sameCell));
    EXPECT_FALSE(hero->isSame(otherSide));
    EXPECT_FALSE(hero->isSame(nullptr));
    hero->printProperty();
    EXPECT_TRUE(h.logged("Quân tahero9001 physicAttack = 0"));
}

// ---- On the field ---------------------------------------------------------------------------------

// What the fight knows of where and how the fighter stands, and what its figure shows of it.
void expectFigureFollows(kqHero* hero, const std::string& after) {
    // Adds the step's name to any failure below, since the helper is called from loops and its own
    // line would not tell which step went wrong.
    SCOPED_TRACE(after);
    engine::Node* figure = figureOf(hero);
    // ASSERT leaves only this helper and not the test that called it, which goes on to its next
    // step.
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(toModel(figure->getPosition()), hero->getPosition());
    EXPECT_EQ(figure->getLocalZOrder(), hero->getLocalZOrder());
    EXPECT_EQ(figure->isVisible(), hero->isVisible());
    EXPECT_EQ(figure->getScaleX(), hero->getScaleX());
}

TEST_F(HeroTest, AWatchedFightersFigureShowsWhereAndHowItStandsAsItMoves) {
    kqHero* hero = addHero(ForceType::Left, 1);
    ASSERT_NE(figureOf(hero), nullptr);
    EXPECT_EQ(figureParentOf(hero), scene.get());
    EXPECT_TRUE(hero->isOnField());
    const struct {
        const char* what;
        std::function<void(kqHero*)> change;
    } changes[] = {
        {"a jump", [](kqHero* h) { h->setPosition(123.5f, 77.25f); }},
        {"a drawing order", [](kqHero* h) { h->setLocalZOrder(ZORDER_TOP); }},
        {"hidden", [](kqHero* h) { h->setVisible(false); }},
        {"shown", [](kqHero* h) { h->setVisible(true); }},
        {"fitted to the screen", [](kqHero* h) { h->setScaleX(0.75f); }},
        {"put on the stage again at another order", [this](kqHero* h) { putOnField(h, scene.get(), 9); }},
    };
    // Each change is made on the fighter only, and the figure is compared right after it without a
    // frame in between, so the figure must follow at once. The changes add up on one hero, and the
    // last leaves the order at 9.
    for (const auto& c : changes) {
        c.change(hero);
        expectFigureFollows(hero, c.what);
    }
    EXPECT_EQ(hero->getLocalZOrder(), 9);
    EXPECT_EQ(figureParentOf(hero), scene.get());

    hero->runSteps(kqTimedSteps().then(kqTimedStep::moveTo(0.25f, *hero, {300, 120})));
    // Checked after every frame and not just at the end, so a figure trailing one frame behind its
    // fighter would be found. Twelve frames are enough for the quarter second.
    for (int frame = 1; frame <= 12; ++frame) {
        director()->stepFrame();
        expectFigureFollows(hero, "frame " + std::to_string(frame) + " of a move");
    }
    EXPECT_EQ(hero->getPosition(), (kqVec2{300, 120}));

    // Off the field its steps wait, as its figure's actions do; taken away for good, they end.
    hero->runSteps(kqTimedSteps().then(kqTimedStep::moveTo(0.25f, *hero, {0, 0})));
    // Holds a reference of its own, since removal from the parent could otherwise release the
    // figure. The false argument keeps its actions, so this is a pause and not the end.
    engine::RefPtr<engine::Node> figure(figureOf(hero));
    figure->removeFromParentAndCleanup(false);
    EXPECT_FALSE(hero->isOnField());
    for (int frame = 0; frame < 12; ++frame) director()->stepFrame();
    EXPECT_EQ(hero->getPosition(), (kqVec2{300, 120}));
    putOnField(hero, scene.get(), 9);
    EXPECT_TRUE(hero->isOnField());
    // One frame is enough to see the waiting move go on from where it stopped. leaveField, by
    // contrast, ends the steps: afterwards the fight clock runs none for this hero.
    director()->stepFrame();
    EXPECT_NE(hero->getPosition(), (kqVec2{300, 120}));
    hero->leaveField();
    EXPECT_EQ(figureParentOf(hero), nullptr);
    EXPECT_FALSE(hero->isOnField());
    EXPECT_EQ(fightClock().running(hero), 0u);
}

TEST_F(HeroTest, AFighterNoScreenWatchesHasNoFigureAndMovesAllTheSame) {
    // Must be set before creation, as that is when the figure would be made. The node count is
    // taken here as well, so that every node made from now on is noticed.
    system->watched = false;
    const size_t nodes = engine::Node::madeCount();
    auto record = std::make_shared<kqHeroBattleData>();
    record->HeroBaseInfo.TemplateId = kPlainTemplate;
    record->HeroBaseInfo.FormationIndex = 1;
    // This hero is not added to the battle's list; the local reference owns it, and the test has
    // to free it itself.
    engine::RefPtr<kqHero> hero = kqHero::create(ForceType::Left, record);
    ASSERT_TRUE(hero);
    EXPECT_EQ(figureOf(hero), nullptr);
    EXPECT_EQ(figureParentOf(hero), nullptr);
    EXPECT_FALSE(hero->isOnField());
    // Given before it stands on the field, its steps wait for it.
    hero->runSteps(kqTimedSteps().then(kqTimedStep::moveTo(0.25f, *hero, {300, 120})));
    for (int frame = 0; frame < 12; ++frame) director()->stepFrame();
    EXPECT_EQ(hero->getPosition(), (kqVec2{}));
    // Being on the field does not need a scene: a null one still lets the fighter take its drawing
    // order, and the steps given earlier begin to run.
    putOnField(hero, nullptr, 3);
    EXPECT_TRUE(hero->isOnField());
    EXPECT_EQ(hero->getLocalZOrder(), 3);
    for (int frame = 0; frame < 12; ++frame) director()->stepFrame();
    EXPECT_EQ(hero->getPosition(), (kqVec2{300, 120}));
    hero->runSteps(kqTimedSteps().then(kqTimedStep::moveTo(0.25f, *hero, {0, 0})));
    hero->leaveField();
    EXPECT_FALSE(hero->isOnField());
    EXPECT_EQ(fightClock().running(hero.get()), 0u);
    hero->free();
    // Creating, moving and leaving together made no node at all, which is what lets a battle be
    // computed without anything to draw.
    EXPECT_EQ(engine::Node::madeCount(), nodes);
    system->watched = true;
}

}  // namespace
