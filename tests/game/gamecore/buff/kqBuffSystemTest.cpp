// The buff system: the refusals and replacements of createBuff, the lifetime in rounds and
// turns, the walks, the queries and removals, and the visuals and bubbles at creation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/buff/BuffTestSupport.hpp"

namespace {

using combattest::TestPassiveSkill;
using combattest::Values;

// A stat kind for the tests: adds param1 to the carrier's hit while it lives; a debuff when
// param1 is below 0. It counts its makings and freeings.
class TestHitBuff : public kqBaseBuff {
public:
    // Both counters are static so that a test can read them after the buffs are gone. They are
    // shared by the whole run, so the fixture's constructor sets them back to 0 for each test.
    static inline int made = 0, freed = 0;
    // The order matters: initMy reads hero and buffRecord, and make_shared passes neither, so
    // initBase has to run first. The signature is the one setCreator takes for a type.
    static std::shared_ptr<kqBaseBuff> create(kqHero* hero, int buffId, double delay, int effectId, kqBuffLook look) {
        auto buff = std::make_shared<TestHitBuff>();
        buff->initBase(hero, buffId, delay, effectId, look);
        buff->initMy();
        return buff;
    }
    // The change to the hero is made once, at creation. A record without param1 counts as 0 and
    // leaves the hit as it was.
    void initMy() override {
        ++made;
        hero.get()->addBuffHit(buffRecord.param1.value_or(0));
    }
    // Takes off the amount read from the buff's own buffRecord, the same field initMy added from.
    // The hero's hit returns to its old value only while that field stays unchanged between the
    // two calls.
    void free() override {
        ++freed;
        hero.get()->reduceBuffHit(buffRecord.param1.value_or(0));
    }
    // Strictly below 0, so a param1 of 0 or a missing one makes a buff, not a debuff.
    bool isDebuff() const override { return buffRecord.param1.value_or(0) < 0; }
};

// Puts TestHitBuff behind the hit type, so a test can see a buff come and go in two ways: the
// hero's hit ratio moves by param1, and freed goes up by one.
class BuffSystemTest : public bufftest::BuffBattleTest {
protected:
    // The base fixture is built before this body runs, so g_BuffSystem can be used here. From here
    // on createBuff makes a TestHitBuff for a record of the hit type; other types keep their own
    // factories.
    BuffSystemTest() {
        g_BuffSystem->setCreator(BUFF_TYPE_PROPERTY_HIT, &TestHitBuff::create);
        TestHitBuff::made = TestHitBuff::freed = 0;
    }

    // A record of the test kind: param1 0.1 (a buff), rounds and replacement as given.
    kqBuffRecord& addBuff(int id, int rounds = 2, int replace = BUFF_REPLACE, int type = BUFF_TYPE_PROPERTY_HIT) {
        // The reference lets a test change further fields, such as bossImmune or round, before it
        // creates the buff.
        return record(id, type, 0.1, 0, rounds, replace);
    }
    // A param1 of -0.1 is what makes isDebuff answer true. canClear is a separate switch, so a
    // debuff that resists clearing can be made too.
    kqBuffRecord& addDebuff(int id, bool canClear = true) {
        kqBuffRecord& r = addBuff(id);
        r.param1 = -0.1;
        r.canClear = canClear;
        return r;
    }
    // Compares the hero pointer and counts the entries in the live list, so it sees stacked
    // copies. heroHasBuff only says yes or no, and goes by side and cell.
    int count(const kqHero* hero, int buffId) const {
        int n = 0;
        for (const auto& b : g_BuffSystem->buffs()) n += b->getHero() == hero && b->buffId == buffId;
        return n;
    }
};

// With 2 rounds, the hero still to act counts from round 3 and loses the buff at 3 + 2 = 5. The
// one that had already acted in round 3 counts from round 4 and loses it at 4 + 2 = 6.
TEST_F(BuffSystemTest, ABuffLastsItsRoundsCountedFromWhetherItsCarrierHadActed) {
    addBuff(10, 2);
    kqHero* waiting = addHero(ForceType::Left, 1);
    kqHero* acted = addHero(ForceType::Left, 2);
    beginRound(3);
    // Has to be set before createBuff, because the start round is settled at creation.
    acted->roundEnded = true;
    g_BuffSystem->createBuff(nullptr, waiting, 10);
    g_BuffSystem->createBuff(nullptr, acted, 10);
    beginRound(4);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(waiting, 10));
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(acted, 10));
    beginRound(5);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(waiting, 10)) << "gone when round 5 begins";
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(acted, 10));
    beginRound(6);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(acted, 10)) << "gone when round 6 begins";
    // One free for each of the two buffs; a higher number would mean that a buff was freed twice
    // and its hit taken off twice.
    EXPECT_EQ(TestHitBuff::freed, 2);
    EXPECT_DOUBLE_EQ(waiting->state().ratio(kqFightValue::Hit), 0) << "the change undone";
}

TEST_F(BuffSystemTest, BeforeTheFirstRoundABuffStartsInRoundOne) {
    addBuff(11, 1);
    addBuff(12, 0);
    kqHero* hero = addHero(ForceType::Left, 1);
    // No round has begun yet, so the buff is dated to round 1, and with 1 round it ends at 1 + 1 =
    // 2. Beginning round 1 must therefore not remove it.
    auto early = g_BuffSystem->createBuff(nullptr, hero, 11);
    EXPECT_EQ(early->startRound, 1);
    EXPECT_EQ(early->endRound, 2);
    beginRound(1);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 11));
    g_BuffSystem->createBuff(nullptr, hero, 12);
    // A turn of the carrier and an update within the same round must both leave the 0-round buff
    // alone; only the beginning of round 2 ends it.
    g_BuffSystem->newHeroRound(hero);
    g_BuffSystem->update(1);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 12)) << "a round of 0 lasts to the end of its round";
    beginRound(2);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 11));
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 12));
}

TEST_F(BuffSystemTest, ADeadOwnerOrADeadCarrierOfABuffThatDiesWithItEndsIt) {
    // Five rounds from round 2 would last until round 7, so no removal in this test can come from
    // the buff running out.
    addBuff(19, 5);
    kqHero* carrier = addHero(ForceType::Left, 1);
    kqHero* owner = addHero(ForceType::Right, 1);
    beginRound(2);
    auto owned = g_BuffSystem->createBuff(nullptr, carrier, 19);
    // The owner is set by hand because createBuff got no giver. The carrier stays alive
    // throughout, so only the owner's death can end this buff.
    owned->setOwner(owner);
    auto mortal = g_BuffSystem->createBuff(nullptr, owner, 19);
    // Makes the buff depend on its carrier, which here is the hero about to die.
    mortal->removeWhenDied = true;
    owner->setHp(0);
    // One update in the start round separates the two rules: the carrier's death is acted on at
    // once, the owner's death not before a later round.
    g_BuffSystem->update(0.1);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(owner, 19)) << "even in its start round";
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(carrier, 19)) << "the owner test comes after the start round";
    beginRound(3);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(carrier, 19));
}

TEST_F(BuffSystemTest, TheDecidedBattleEndsEveryBuffAtTheNextUpdate) {
    // Twenty rounds, so that in round 2 only the end of the battle can remove these buffs.
    addBuff(13, 20);
    kqHero* a = addHero(ForceType::Left, 1);
    kqHero* b = addHero(ForceType::Right, 1);
    beginRound(2);
    g_BuffSystem->createBuff(a, a, 13);
    g_BuffSystem->createBuff(a, b, 13);
    EXPECT_DOUBLE_EQ(b->state().ratio(kqFightValue::Hit), 0.1);
    // The state change alone removes nothing here; the update after it clears the list. Both hit
    // ratios going back to 0 shows that the buffs were freed and not merely dropped.
    g_CombatStateMachine->setCurrStateId(CombatState_Finish);
    g_BuffSystem->update(0.03);
    EXPECT_TRUE(g_BuffSystem->buffs().empty());
    EXPECT_DOUBLE_EQ(a->state().ratio(kqFightValue::Hit), 0);
    EXPECT_DOUBLE_EQ(b->state().ratio(kqFightValue::Hit), 0);
}

TEST_F(BuffSystemTest, RefusalsGiveNothing) {
    kqHero* left = addHero(ForceType::Left, 1);
    kqHero* right = addHero(ForceType::Right, 1);
    // Set to stack, so the refusal of the second 203 cannot be put down to the replacement rule.
    addBuff(203, 3, BUFF_ADD);
    addBuff(14).bossImmune = true;
    addBuff(15, 2, BUFF_REPLACE, BUFF_TYPE_SKILL_PROPERTY_LEI);
    addBuff(16, 2, BUFF_REPLACE, BUFF_TYPE_SKILL_PROPERTY_FENG);
    // Two records whose type has no factory, one negative and one far out of range. createBuff
    // must give back an empty pointer for both.
    addBuff(17, 2, BUFF_REPLACE, -1);
    addBuff(18, 2, BUFF_REPLACE, 9999);
    right->setImmuneSkillProperty(ESkillType::ESkillType_Lei);

    ASSERT_TRUE(g_BuffSystem->createBuff(left, right, 203));
    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 203)) << "a second 203 even when it stacks";
    EXPECT_EQ(count(right, 203), 1);

    // No record with id 404 was added, so the refusal comes from the missing record and leaves one
    // warning in the log.
    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 404));
    EXPECT_EQ(countLogs("warning: buffid is not exist: 404"), 1);

    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 15)) << "immune to thunder";
    EXPECT_TRUE(g_BuffSystem->createBuff(left, right, 16)) << "but not to wind";
    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 17));
    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 18));

    EXPECT_TRUE(g_BuffSystem->createBuff(left, right, 14)) << "no legion boss in this battle";
    // Only the combat type changes between the accepted and the refused creation of 14, so
    // bossImmune counts in this kind of battle alone. The left hero then still gets the buff,
    // which shows that the rule also looks at the target's side.
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    EXPECT_FALSE(g_BuffSystem->createBuff(left, right, 14));
    EXPECT_EQ(countLogs("------------ bossImmune buff: 14"), 1);
    EXPECT_TRUE(g_BuffSystem->createBuff(right, left, 14)) << "the left side has no big boss";
}

TEST_F(BuffSystemTest, ThePrologueBossCannotBeStunnedOrDazed) {
    addTemplate(1013);
    // The template has to be there before the hero that is built from it.
    kqHero* lvbu = addHero(ForceType::Right, 5, Values{}, 1013);
    addBuff(1, 1, BUFF_REPLACE, BUFF_TYPE_CONTROL_HUNMI);
    addBuff(2, 1, BUFF_REPLACE, BUFF_TYPE_CONTROL_XUANYUN);
    g_Self->setName("");
    EXPECT_FALSE(g_BuffSystem->createBuff(nullptr, lvbu, 1));
    EXPECT_FALSE(g_BuffSystem->createBuff(nullptr, lvbu, 2));
    // Nothing but the player's name changes here, and the same two control buffs now go through on
    // the same hero.
    g_Self->setName("player");
    EXPECT_TRUE(g_BuffSystem->createBuff(nullptr, lvbu, 1));
    EXPECT_TRUE(g_BuffSystem->createBuff(nullptr, lvbu, 2));
}

TEST_F(BuffSystemTest, ReplaceFreesTheOldOneFirstAddStacks) {
    addBuff(20, 2, BUFF_REPLACE);
    addBuff(21, 2, BUFF_ADD);
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHero* other = addHero(ForceType::Left, 2);
    beginRound(1);
    auto first = g_BuffSystem->createBuff(nullptr, hero, 20);
    // A second carrier of the same id, to show that the replacement in round 2 leaves other
    // heroes' buffs alone.
    g_BuffSystem->createBuff(nullptr, other, 20);
    beginRound(2);
    auto second = g_BuffSystem->createBuff(nullptr, hero, 20);
    EXPECT_EQ(TestHitBuff::freed, 1);
    EXPECT_EQ(count(hero, 20), 1);
    EXPECT_EQ(count(other, 20), 1) << "replacement looks only at the target";
    // The replacement is a new buff with its own lifetime: it starts in round 2 and does not take
    // over the start round of the old one.
    EXPECT_EQ(second->startRound, 2);
    // The old 0.1 came off before or as the new 0.1 went on; without the free the ratio would be
    // 0.2.
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0.1);

    g_BuffSystem->createBuff(nullptr, hero, 21);
    g_BuffSystem->createBuff(nullptr, hero, 21);
    EXPECT_EQ(count(hero, 21), 2);
    // One replaced buff and two stacked ones: 0.1 + 0.1 + 0.1.
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0.3);
    // Two buffs with id 20 are alive, one on each hero, and take places 0 and 1. The first 21 is
    // therefore at index 2 and the second at index 3.
    EXPECT_EQ(g_BuffSystem->getHeroBuff(hero, 21), g_BuffSystem->buffs()[2]) << "the oldest";
}

TEST_F(BuffSystemTest, TheBuffKeepsTheRecordAsItStoodAtCreation) {
    kqBuffRecord& record = addBuff(22);
    kqHero* hero = addHero(ForceType::Left, 1);
    // Changed before creation, so the buff must take 0.4. The change back to 0.1 comes after
    // creation and must not reach it: if free read the live record, 0.4 - 0.1 = 0.3 would stay on
    // the hero.
    record.param1 = 0.4;
    g_BuffSystem->createBuff(nullptr, hero, 22);
    record.param1 = 0.1;
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0.4);
    g_BuffSystem->removeBuff(hero, 22);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0) << "the changed value is taken off";
}

TEST_F(BuffSystemTest, ABeDebuffedPassiveMayRemoveTheNewBuffBeforeItIsHandedBack) {
    addDebuff(30);
    addDebuff(31, false);
    kqHero* hero = addHero(ForceType::Left, 1);
    // The raw pointer is kept only to read runs; skillList takes over ownership two statements
    // later, so the test must not delete it. The skill clears the hero's debuffs while createBuff
    // is still running.
    auto* passive = new TestPassiveSkill(hero, kPhysicSkill, EPassiveTriggerType::BeDebuffed,
                                         [](kqHero* h) { g_BuffSystem->removeHeroAllDebuff(h); });
    hero->skillList.push_back(std::unique_ptr<kqBaseSkill>(passive));
    std::shared_ptr<kqBaseBuff> buff = g_BuffSystem->createBuff(nullptr, hero, 30);
    // The buff has already left the list, but the returned shared_ptr keeps the object alive, so
    // its id and hero can still be read. A caller must not take a non-null result as proof that
    // the hero carries the buff.
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->buffId, 30);
    EXPECT_EQ(buff->getHero(), hero);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 30));
    EXPECT_EQ(TestHitBuff::freed, 1);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::Hit), 0);
    EXPECT_TRUE(g_BuffSystem->createBuff(nullptr, hero, 31));
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 31)) << "not clearable";
    // The passive ran once for 30 and once for 31, even though it could not clear the second.
    EXPECT_EQ(passive->runs, 2);

    // With the passive held back, nothing removes the clearable debuff 30, so this time it stays
    // on the hero.
    hero->setHunmi(true);
    g_BuffSystem->createBuff(nullptr, hero, 30);
    EXPECT_EQ(passive->runs, 2) << "a hero in coma runs no passive";
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 30));
}

TEST_F(BuffSystemTest, ThisRoundDebuffQueries) {
    // Ten rounds keep the early debuff alive up to round 4, where the test needs it present but no
    // longer of this round.
    addDebuff(40).round = 10;
    addBuff(41);  // clearable but no debuff
    addDebuff(42, false);
    kqHero* hero = addHero(ForceType::Right, 1);
    kqHero* early = addHero(ForceType::Right, 2);
    g_BuffSystem->createBuff(nullptr, early, 40);  // before round 1: counts in round 1
    beginRound(1);
    EXPECT_TRUE(g_BuffSystem->heroHasDebuffThisRound(early));
    beginRound(4);
    // The early hero still carries debuff 40 from round 1, so the query goes by the start round
    // and not by what is being carried.
    EXPECT_FALSE(g_BuffSystem->hasDebuffThisRound(ForceType::Right));
    g_BuffSystem->createBuff(nullptr, hero, 40);
    g_BuffSystem->createBuff(nullptr, hero, 41);
    g_BuffSystem->createBuff(nullptr, hero, 42);
    EXPECT_TRUE(g_BuffSystem->hasDebuffThisRound(ForceType::Right));
    EXPECT_FALSE(g_BuffSystem->hasDebuffThisRound(ForceType::Left));
    // No update runs while the hero is at 0 HP, so his buffs are still listed when the HP is
    // restored and only the query's test for living heroes is seen.
    hero->setHp(0);
    EXPECT_FALSE(g_BuffSystem->hasDebuffThisRound(ForceType::Right)) << "living heroes only";
    hero->setHp(100);
    // Three conditions have to meet: started this round, clearable, and a debuff. Buff 41 stays
    // because its param1 is positive, 42 because canClear is false. The result tells whether
    // anything was removed, hence false on the second call.
    EXPECT_TRUE(g_BuffSystem->removeHeroAllDebuffThisRound(hero));
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 40));
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 41));
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 42));
    EXPECT_FALSE(g_BuffSystem->removeHeroAllDebuffThisRound(hero));
    g_BuffSystem->removeHeroAllDebuff(hero);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 41)) << "clearable, whatever isDebuff says";
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 42));
    // Ignores canClear, so even 42 goes, but it stays with the one hero: the other's debuff 40 is
    // left.
    g_BuffSystem->removeHeroAllBuff(hero);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 42));
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(early, 40));
}

TEST_F(BuffSystemTest, BuffsBelongToASideAndCellNotToAnObject) {
    addBuff(50);
    kqHero* hero = addHero(ForceType::Left, 3);
    g_BuffSystem->createBuff(nullptr, hero, 50);
    // A second hero object on the same side and cell. It never received the buff itself, yet the
    // query finds it, and a removal through it is also seen through the first hero.
    engine::RefPtr<kqHero> standIn = addHero(ForceType::Left, 3);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(standIn.get(), 50));
    g_BuffSystem->removeHeroBuffById(standIn.get(), 50);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 50));
}

TEST_F(BuffSystemTest, EveryTypeCodeHasAFactory) {
    kqHero* hero = addHero(ForceType::Left, 1);
    int id = 1000;
    for (int code : BUFF_TYPE_CODES) {
        // A new id for each code and stacking records, so no creation can replace an earlier one
        // and the final list size equals the number of codes.
        addBuff(++id, 2, BUFF_ADD, code);
        EXPECT_TRUE(g_BuffSystem->createBuff(nullptr, hero, id)) << code;
    }
    // Also pins the length of BUFF_TYPE_CODES: a new code needs its factory and a higher number
    // here.
    EXPECT_EQ(g_BuffSystem->buffs().size(), 46u);
}

TEST_F(BuffSystemTest, TheLogLineNamesTheGiverAndTheSide) {
    addBuff(60).name = "Tên buff";
    kqHero* a = addHero(ForceType::Left, 1);
    kqHero* b = addHero(ForceType::Right, 1);
    // Three cases: the giver is the carrier, the giver stands on the other side, and there is no
    // giver. Each of the two side texts must turn up once, while the buff's name is in all three
    // lines.
    g_BuffSystem->createBuff(a, a, 60);
    g_BuffSystem->createBuff(a, b, 60);
    g_BuffSystem->createBuff(nullptr, b, 60);
    EXPECT_EQ(countLogs(getStringTable(600340)), 1);
    EXPECT_EQ(countLogs(getStringTable(600341)), 1);
    EXPECT_EQ(countLogs("Tên buff"), 3);
}

TEST_F(BuffSystemTest, CreationShowsTheVisualOfItsTypeInTheLookItsMakerChose) {
    kqHero* left = addHero(ForceType::Left, 1);
    addTemplate(1);  // the sword-and-shield troop
    kqHero* troop = addHero(ForceType::Left, 2, {}, 1);
    using L = kqBuffLook;
    // One creation and what it must show: anchor picks the layer of the hero's view to look at,
    // sequence is the animation expected there.
    struct Case {
        int type;
        double param1;
        L look;
        kqHero* carrier;
        int anchor;
        const char* sequence;
    };
    // Rows that share a type differ in look or carrier. The physical immunity with the Own look
    // gives the troop its own sequence, while the TieJia look gives that same troop the common
    // one.
    const Case cases[] = {
        {BUFF_TYPE_CONTROL_HUNMI, 0, L::Own, left, BUFF_POS_HEAD, BUFF_SEQUENCE_HUNMI},
        {BUFF_TYPE_SKILL_PROPERTY_HUO, 0, L::Own, left, BUFF_POS_HEAD, BUFF_SEQUENCE_PROPRETY_HUO},
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, L::Own, left, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA},
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, L::Own, troop, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA_DAODUN},
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, L::TieJia, troop, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA},
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, L::JuDunTieJia, left, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA_JUDUN},
        {BUFF_TYPE_FIX_PHYSICROUND_REDUCE, 0, L::JuDunTieJia, troop, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA_JUDUN},
        // A look for other types leaves the type its own.
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, L::Nanmantengjia, troop, BUFF_POS_FRONT, BUFF_SEQUENCE_TIEJIA_DAODUN},
        {BUFF_TYPE_SHIELD_PHYSICMAGIC, 0, L::JuDunTieJia, left, BUFF_POS_FRONT, BUFF_SEQUENCE_XUANWUPIFENG},
        {BUFF_TYPE_SHIELD_MAGIC, 0, L::Own, left, BUFF_POS_FRONT, BUFF_SEQUENCE_XUANWUPIFENG},
        {BUFF_TYPE_SHIELD_MAGIC, 0, L::Nanmantengjia, left, BUFF_POS_FRONT, BUFF_SEQUENCE_NANMANTENGJIA},
        {BUFF_TYPE_PROPERTY_HP, -0.1, L::Own, left, BUFF_POS_GROUND, BUFF_SEQUENCE_LIUXUE},
        {BUFF_TYPE_ZHOUTAI_WUWEI, 0, L::Own, left, BUFF_POS_FRONT, BUFF_SEQUENCE_LIUBEIJIEYI},
    };
    int id = 2000;
    for (const Case& c : cases) {
        // param1 must be set before createBuff, since the buff keeps the record as it stood then.
        // The HP row needs its -0.1 to show the bleeding sequence.
        addBuff(++id, 2, BUFF_ADD, c.type).param1 = c.param1;
        g_BuffSystem->createBuff(nullptr, c.carrier, id, 0, 0, c.look);
        // An anchor that is neither head nor front falls through to the ground layer.
        kqHeroBuff* layer = c.anchor == BUFF_POS_HEAD    ? &kqHeroView::of(c.carrier)->buffHead
                            : c.anchor == BUFF_POS_FRONT ? &kqHeroView::of(c.carrier)->buffFront
                                                         : &kqHeroView::of(c.carrier)->buffGround;
        ASSERT_TRUE(layer->isShowing()) << c.type;
        // The layers are not cleared between rows. Since ids differ from row to row, this check
        // proves that the layer shows this creation and not a leftover of an earlier one.
        EXPECT_EQ(layer->getBuffId(), id) << c.type;
        EXPECT_EQ(layer->getSequenceName(), c.sequence) << c.type << " look " << static_cast<int>(c.look);
    }
    // Hit, dodge and MP types show nothing.
    const auto shown = [left] {
        // Joins the id and sequence of all three layers into one string, so a change on any layer
        // makes the comparison with the earlier snapshot fail.
        std::string all;
        for (const kqHeroBuff* layer : {&kqHeroView::of(left)->buffHead, &kqHeroView::of(left)->buffFront, &kqHeroView::of(left)->buffGround})
            all += std::to_string(layer->getBuffId()) + layer->getSequenceName() + ";";
        return all;
    };
    const std::string before = shown();
    addBuff(++id, 2, BUFF_ADD, BUFF_TYPE_PROPERTY_DODGE);
    g_BuffSystem->createBuff(nullptr, left, id);
    EXPECT_EQ(shown(), before);
}

}  // namespace

namespace {

TEST_F(BuffSystemTest, CreationShowsTheBubbleOfItsTypeAndSign) {
    using namespace ECombatBubble;
    struct Case {
        int type;
        double param1;
        // Given by the row and not counted up, because the bubble can depend on the id: an HP loss
        // of -0.1 shows a bubble for buff 28 and none for 3007.
        int buffId;
        int bubble;  // 0: none
    };
    // The three physical attack rows cover the sign: 0.2 gives the up bubble, -0.2 the down
    // bubble, and 0 gives none.
    const Case cases[] = {
        {BUFF_TYPE_CONTROL_MABI, 0, 3001, CtrlMabi},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, 0.2, 3002, PhysicAttackUp},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, -0.2, 3003, PhysicAttackDown},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, 0, 3004, 0},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND, -0.2, 3005, PhysicAttackDownPhysicDefendUp},
        {BUFF_TYPE_PROPERTY_MAXHP, -0.2, 3006, MaxHpUp},
        {BUFF_TYPE_PROPERTY_HP, -0.1, 28, DebuffLiuXue},
        {BUFF_TYPE_TIME_HP, -0.1, 64, DebuffJianDu},
        {BUFF_TYPE_PROPERTY_HP, -0.1, 3007, 0},
        {BUFF_TYPE_PROPERTY_HP, 0.1, 30, 0},
        {BUFF_TYPE_SHIELD_PHYSIC, 0.5, 3008, 0},
    };
    int cell = 0;
    for (const Case& c : cases) {
        // Cells run 2 to 9, then 1, and start again: the ninth row gives 9 % 9 + 1 = 1 and the
        // tenth 10 % 9 + 1 = 2. Eleven rows therefore use two cells twice.
        kqHero* hero = addHero(ForceType::Left, ++cell % 9 + 1);
        hero->setPosition(100.0f * cell, hero->getPosition().y);
        // Drops whatever the view already holds, so the nodes found later come from this creation.
        kqHeroView::of(hero)->bubbleNodes.clear();
        addBuff(c.buffId, 2, BUFF_ADD, c.type).param1 = c.param1;
        g_BuffSystem->createBuff(nullptr, hero, c.buffId);
        if (c.bubble == 0) {
            EXPECT_TRUE(kqHeroView::of(hero)->bubbleNodes.empty()) << c.type << " " << c.buffId;
        } else {
            // Must stop the test on a wrong size, because the next check reads element 0.
            ASSERT_EQ(kqHeroView::of(hero)->bubbleNodes.size(), 1u) << c.type << " " << c.buffId;
            EXPECT_EQ(kqHeroView::of(hero)->bubbleNodes[0].bubbleType, c.bubble) << c.type << " " << c.buffId;
        }
        // Buffs go by side and cell, so one left here would count for a later hero placed on the
        // same cell.
        g_BuffSystem->removeHeroAllBuff(hero);
        hero->setHp(0);
    }
}

}  // namespace
