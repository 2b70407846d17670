// The treasures in battle: the registry, the controller's loading, energy, balls and casts, and
// the treasure skills' timelines, draws and changes, on a battle of the shipped data.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Log.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatFormulaLegend.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battleview/kqCombatFieldStage.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/battleview/kqDarkLayers.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/legend/kqBaseLegendSkill.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/game/gamecore/battleview/DarkLayerTestSupport.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

// What the battle screen would be told.
struct LegendBattleScreen {
    // One requested energy ball: the side of the fallen hero, where it appears and how much energy
    // it carries.
    struct Ball {
        int side;
        kqVec2 position;
        double energy;
    };
    std::vector<Ball> balls;
    std::vector<std::string> bubbles;
    int energyFx = 0;
    // The heroes stand on the running scene, as on the battle screen.
    kqCombatFieldStage stage;

    // Nothing else shows.
    kqScreens::Quiet quiet;
    // When the battle asks for its screen, both players' heroes are attached to the stage and the
    // dark layers begin to watch. The figure parents and layer parents that the tests compare come
    // from this step; the null check covers a request made without a battle system or its data.
    kqScreens::Scoped<kqShowCombat> combat{[this](const kqShowCombat&) {
        if (kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr) {
            data->leftPlayer->attachHeros(&stage);
            data->rightPlayer->attachHeros(&stage);
        }
        kqDarkLayers::watch();
    }};
    kqScreens::Scoped<kqSpawnEnergyBall> ball{
        [this](const kqSpawnEnergyBall& r) { balls.push_back({r.side, r.position, r.energy}); }};
    kqScreens::Scoped<kqPlayLegendEnergyGetFx> fx{[this](const kqPlayLegendEnergyGetFx&) { ++energyFx; }};
    kqScreens::Scoped<kqBubbleInfo> bubble{[this](const kqBubbleInfo& r) { bubbles.push_back(r.text); }};
};

// The treasure damage formula as the skills see it: every hand-over, with the battle draws made
// before it.
struct RecordingLegendFormula : kqCombatFormulaLegend {
    // One hand-over of damage. drawsBefore is the value of the test's draw counter at that moment,
    // which makes the interleaving of random draws and strikes visible.
    struct Call {
        kqHero* target;
        int damageType;
        double value;
        int drawsBefore;
    };
    std::vector<Call> calls;
    // Points to the fixture's counter; while it is null, calls are recorded with 0 draws.
    int* draws = nullptr;
    // Records the call and returns 0 without going on to the base class, so the value seen is the
    // one the skill handed over, before any formula works on it.
    long long calcLegendDamage(kqHero* target, int damageType, double value) override {
        calls.push_back({target, damageType, value, draws ? *draws : 0});
        return 0;
    }
};

// Builds one treasure record. attr goes into Force, Intelligence and Tili alike, so an expected
// bonus can be worked out from one number. s1 is the slot of the big skill, and a slot left at 0
// makes no skill.
Json treasure(int templateId, double energy, double attr, int s1, int s2 = 0, int s3 = 0, int s4 = 0) {
    return Json{{"TemplateId", templateId}, {"Quality", 1},  {"Level", 1},     {"Exp", 1},
                {"FightValue", 1},          {"Energy", energy}, {"Force", attr}, {"Intelligence", attr},
                {"Tili", attr},             {"Skill1Id", s1}, {"Skill2Id", s2}, {"Skill3Id", s3},
                {"Skill4Id", s4}};
}

// Fixture for battles with treasures: it puts a recording screen and recording audio in place of
// the real ones and counts each random draw, so that tests can assert on exactly how much
// randomness a step uses.
class CombatLegendTest : public BattleSystemTest {
protected:
    CombatLegendTest() {
        screen.stage = kqCombatFieldStage(scene);
        oldAudio = g_Audio;
        g_Audio = &audio;
        // The observer captures this fixture, so the destructor has to take it out again before
        // the counter goes away.
        kqGlobalUtil::Instance().setRandomObserver([this](int) { ++draws; });
    }
    ~CombatLegendTest() override {
        kqGlobalUtil::Instance().setRandomObserver(nullptr);
        // The old audio system goes back in before the recording one, a member of this fixture, is
        // destroyed; otherwise g_Audio would point at a dead object.
        g_Audio = oldAudio;
        // The heroes leave the stage before it goes.
        if (g_CombatSystem) g_CombatSystem->finish();
    }

    // A battle of the kind with the two treasure records (absent when null).
    void start(int type, const Json& self, const Json& enemy = nullptr, HeroValues v = {}) {
        // A null record leaves its key out of the battle info altogether. The assertion at the end
        // returns from this helper alone, so a test whose battle failed to start still runs on to
        // its own checks.
        Json info = fiveAgainstFive(v);
        if (!self.is_null()) info["SelfGodEquip"] = self;
        if (!enemy.is_null()) info["EnemyGodEquip"] = enemy;
        ASSERT_TRUE(g_CombatSystem->startBattle(type, Json{{"BattleInfo", info}}));
    }
    std::vector<kqHero*> side(int s) { return g_CombatSystem->getHeros(s, true); }
    // What the screen's treasure dark layer hangs on, or nothing.
    engine::Node* legendDarkParent() const {
        // Null when no treasure layer is on the scene, so one value tells both whether the layer
        // is up and where it hangs.
        engine::Node* layer = darktest::layerIn(scene, darktest::kLegendLayer);
        return layer ? layer->getParent() : nullptr;
    }
    int countPlayed(const std::string& path) const {
        int n = 0;
        for (const auto& p : audio.played) n += p == path;
        return n;
    }

    LegendBattleScreen screen;
    gametest::RecordingAudio audio;
    kqAudioSystem* oldAudio = nullptr;
    int draws = 0;
};

// ---- The registry -----------------------------------------------------------------------------------

TEST_F(CombatLegendTest, TheRegistryMakesTwentyFourDistinctSkillsAndNothingSilentlyForAnyOtherId) {
    const Json record = treasure(1, 0, 10, 111);
    for (int t = 1; t <= 6; ++t)
        for (int n = 1; n <= 4; ++n) {
            // The ids are built as treasure, slot, 1: treasure 6 with slot 4 gives 641. Six
            // treasures with four skills each make the twenty-four.
            const int id = 100 * t + 10 * n + 1;
            auto a = g_LegendSkillSystem->createSkill(ForceType::Left, record, id);
            auto b = g_LegendSkillSystem->createSkill(ForceType::Left, record, id);
            ASSERT_TRUE(a && b) << id;
            // Each call makes its own object. Both sides may carry the same treasure, and a shared
            // skill would mix up their casts.
            EXPECT_NE(a.get(), b.get());
            EXPECT_EQ(a->skillId, id);
            EXPECT_FALSE(a->isActioning());
        }
    const int before = static_cast<int>(h.logs().size());
    // The ids are no skill, a near miss of 111, one far outside, and a negated valid id. Each
    // gives null and adds no line to the log.
    for (int id : {0, 112, 999, -111}) EXPECT_EQ(g_LegendSkillSystem->createSkill(ForceType::Left, record, id), nullptr) << id;
    EXPECT_EQ(static_cast<int>(h.logs().size()), before);
}

// ---- Loading -------------------------------------------------------------------------------------------

TEST_F(CombatLegendTest, ARecordIsKeptInRangeAndABadTemplateGivesNoTreasureAndALine) {
    // In an arena battle a usable treasure starts at 70 whatever the record says (0 and 100 both
    // become 70). In a level the record's energy counts, held to 0..100: 120 becomes 100 and -5
    // becomes 0.
    struct Case {
        int type;
        Json record;
        bool has;
        double energy;
        int templateId;
    } cases[] = {
        {COMBAT_TYPE_ARENA, treasure(1, 0, 20, 111), true, 70, 1},
        {COMBAT_TYPE_ARENA, treasure(1, 100, 20, 111), true, 70, 1},
        {COMBAT_TYPE_LEVEL, treasure(2, 120, 20, 211), true, 100, 2},
        {COMBAT_TYPE_LEVEL, treasure(2, -5, 20, 211), true, 0, 2},
        {COMBAT_TYPE_LEVEL, treasure(7, 30, 20, 111), false, 0, 0},
        {COMBAT_TYPE_LEVEL, treasure(0, 30, 20, 111), false, 0, 0},
        {COMBAT_TYPE_LEVEL, Json{{"TemplateId", 1}, {"Skill1Id", 111}}, false, 0, 0},
        {COMBAT_TYPE_LEVEL, Json::array({1, 2}), false, 0, 0},
        // No big skill: not a treasure, but its energy stays the record's.
        {COMBAT_TYPE_ARENA, treasure(1, 30, 20, 112), false, 30, 1},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the cases, so each one is measured against the count before
        // its own start.
        const int lines = countLogs("outside 1..6");
        start(c.type, c.record);
        EXPECT_EQ(g_CombatLegend->hasGodEquip(), c.has) << c.record.dump();
        EXPECT_EQ(g_CombatLegend->getEnergy(), c.energy) << c.record.dump();
        EXPECT_EQ(g_CombatLegend->getTemplateId(), c.templateId) << c.record.dump();
        // Just the complete records with template 0 or 7 are expected to log the range line. The
        // record without Energy and the array are refused without it. The object test comes first
        // because an array has no keys to look up.
        const bool badTemplate = c.record.is_object() && c.record.contains("Energy") &&
                                 (c.record["TemplateId"] == 0 || c.record["TemplateId"] == 7);
        EXPECT_EQ(countLogs("outside 1..6") - lines, badTemplate ? 1 : 0) << c.record.dump();
        g_CombatSystem->finish();
    }
    // A battle without a treasure after one with: nothing is left of the last.
    start(COMBAT_TYPE_LEVEL, treasure(1, 50, 20, 111));
    g_CombatSystem->finish();
    // The second battle passes no record at all, so anything still reported here would be carried
    // over from the treasure of the first.
    start(COMBAT_TYPE_LEVEL, nullptr);
    EXPECT_EQ(g_CombatLegend->getTemplateId(), 0);
    EXPECT_FALSE(g_CombatLegend->hasGodEquip());
}

TEST_F(CombatLegendTest, PassivesActAtStartEvenWithoutABigSkillAndNegativeAttributesCountAsZero) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 0, 0, 112, 121));
    // 121 acted during start: 0.01·F + 0.01·I^1.6 + 0.01·T with all at 0 adds nothing...
    for (kqHero* hero : side(ForceType::Left)) EXPECT_EQ(hero->state().absolute(kqFightValue::MagicAttack), 0);
    // The next start must not add to the bonus of this battle, so this one is finished first.
    g_CombatSystem->finish();
    // ... and with F = I = T = 100 it adds 0.01·(100 + 100^1.6 + 100), with no big skill made.
    start(COMBAT_TYPE_LEVEL, treasure(1, 0, 100, 112, 121));
    EXPECT_FALSE(g_CombatLegend->hasGodEquip());
    // 100^1.6 is about 1584.89, so the expected magic attack is 0.01 * (100 + 1584.89 + 100),
    // about 17.85. It arrives although 112 made no big skill: the passives don't depend on one.
    for (kqHero* hero : side(ForceType::Left))
        EXPECT_NEAR(hero->state().absolute(kqFightValue::MagicAttack), 2 + 0.01 * std::pow(100, 1.6), 1e-9);
    g_CombatSystem->finish();
    Json negative = treasure(1, 0, -50, 111, 121);
    start(COMBAT_TYPE_LEVEL, negative);
    // A negative Intelligence raised to 1.6 would be NaN, and NaN compares unequal to everything
    // including 0. The attributes therefore have to be raised to 0 before the power is taken.
    for (kqHero* hero : side(ForceType::Left)) EXPECT_EQ(hero->state().absolute(kqFightValue::MagicAttack), 0);
}

// ---- Energy --------------------------------------------------------------------------------------------

TEST_F(CombatLegendTest, EnergyFillsOnceWithOneSoundAndRoundsAfterTheFirstAddTen) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 75, 20, 111));
    // Round 1 adds nothing; rounds 2 and 3 add 10 each, which takes 75 to 95.
    g_CombatLegend->newRound(1);
    EXPECT_EQ(g_CombatLegend->getEnergy(), 75);
    g_CombatLegend->newRound(2);
    g_CombatLegend->newRound(3);
    EXPECT_EQ(g_CombatLegend->getEnergy(), 95);
    EXPECT_EQ(countPlayed(AudioDefine::UI_BATTLE_MPFULL), 0);
    // A ball is worth 10, so 95 would become 105; the energy stops at 100, and reaching it is the
    // moment of the sound.
    g_CombatLegend->addEnergy(kqCombatLegend::kBallEnergy);
    EXPECT_EQ(g_CombatLegend->getEnergy(), 100);
    EXPECT_EQ(g_CombatLegend->getEnergyPercent(), 100);
    EXPECT_TRUE(g_CombatLegend->isCanExec());
    // Further energy on a full treasure changes nothing and must not play the sound or the effect
    // again.
    g_CombatLegend->addEnergy(10);
    g_CombatLegend->newRound(4);
    EXPECT_EQ(g_CombatLegend->getEnergy(), 100);
    EXPECT_EQ(countPlayed(AudioDefine::UI_BATTLE_MPFULL), 1);
    EXPECT_EQ(screen.energyFx, 3);  // two rounds and the ball; none once full
    // The other side's treasure fills silently.
    start(COMBAT_TYPE_LEVEL, nullptr, treasure(2, 95, 20, 211));
    g_CombatEnemyLegend->addEnergy(10);
    EXPECT_EQ(g_CombatEnemyLegend->getEnergy(), 100);
    // Still 1 from the viewer's treasure in the first battle, as the recording spans both.
    EXPECT_EQ(countPlayed(AudioDefine::UI_BATTLE_MPFULL), 1);
}

TEST_F(CombatLegendTest, TheButtonBelowFullShowsItsBubbleAndTheOtherSideNeverCastsAgainstTheComputer) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 99, 20, 111), treasure(2, 100, 20, 211));
    // At 99 the treasure is one short of full. The refused cast returns false, tells the player
    // why in a bubble and leaves no cast running.
    EXPECT_FALSE(g_CombatLegend->execBigSkill());
    ASSERT_EQ(screen.bubbles.size(), 1u);
    EXPECT_EQ(screen.bubbles[0], getStringTable(kqCombatLegend::kStrNotFull));
    // A missing text might make both sides of the comparison above empty and equal, so the text
    // itself is checked as well.
    EXPECT_FALSE(screen.bubbles[0].empty());
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    // This treasure is full, so energy can't be the reason it holds back: in a level battle the
    // enemy's doesn't cast automatically, and the 100 stay unspent.
    g_CombatEnemyLegend->checkAutoExecBigSkill();
    EXPECT_FALSE(g_CombatEnemyLegend->isExecBigSkilling());
    EXPECT_EQ(g_CombatEnemyLegend->getEnergy(), 100);
}

TEST_F(CombatLegendTest, BallsDropForEnemiesAtFourHundredPerMilleAndForBothSidesAgainstAPlayer) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 0, 20, 111));
    kqHero* mine = side(ForceType::Left).front();
    draws = 0;
    // Against the computer the viewer's own fallen neither drop a ball nor use a draw.
    g_CombatLegend->heroDied(mine);
    EXPECT_TRUE(screen.balls.empty());
    EXPECT_EQ(draws, 0);
    // Enough enemy deaths that some drop and some do not; one draw each.
    int dropped = 0;
    // The deaths are reported directly and the five enemies are taken in turn, so each is reported
    // eight times. With a chance of 400 in 1000, forty reports give about 16 balls; all or none
    // dropping is practically ruled out, which is why the bounds below are loose.
    for (int i = 0; i < 40; ++i) {
        kqHero* enemy = side(ForceType::Right)[static_cast<size_t>(i % 5)];
        const size_t balls = screen.balls.size();
        g_CombatLegend->heroDied(enemy);
        if (screen.balls.size() > balls) {
            ++dropped;
            EXPECT_EQ(screen.balls.back().side, ForceType::Right);
            EXPECT_EQ(screen.balls.back().energy, 10);
            // The ball appears 50 above the hero's fixed position, so that it starts over the
            // figure and not at its feet.
            EXPECT_EQ(screen.balls.back().position.y, enemy->getFixPosition().y + 50);
        }
    }
    EXPECT_EQ(draws, 40);
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 40);
    // Without a treasure on the viewer's side no ball ever drops.
    start(COMBAT_TYPE_LEVEL, nullptr, treasure(2, 0, 20, 211));
    // The screen keeps what it recorded in the previous battle, so the list is emptied before the
    // new one is judged.
    screen.balls.clear();
    draws = 0;
    for (kqHero* enemy : side(ForceType::Right)) g_CombatLegend->heroDied(enemy);
    EXPECT_TRUE(screen.balls.empty());
    EXPECT_EQ(draws, 0);
    // Against a player the viewer's fallen drop balls too.
    start(COMBAT_TYPE_ARENA, treasure(1, 0, 20, 111));
    draws = 0;
    for (int i = 0; i < 20; ++i) g_CombatLegend->heroDied(side(ForceType::Left).front());
    EXPECT_EQ(draws, 20);
    EXPECT_FALSE(screen.balls.empty());
    EXPECT_EQ(screen.balls.back().side, ForceType::Left);
}

TEST_F(CombatLegendTest, ThePrologueAlwaysDropsAndReadiesItsTargetForTheCast) {
    // An own role with an empty name, together with the local test battle type, is what this test
    // sets up as the prologue.
    g_Self = createSelfRole();
    g_Self->setName("");
    start(COMBAT_TYPE_LOCALTEST, treasure(1, 20, 20, 111));
    draws = 0;
    for (kqHero* enemy : side(ForceType::Right)) g_CombatLegend->heroDied(enemy);
    EXPECT_EQ(screen.balls.size(), side(ForceType::Right).size());
    // The drop is certain here, so no draw may be made for it.
    EXPECT_EQ(draws, 0);
    // The cast readies 1005 for the strike: its guard buffs go and it keeps 1 HP.
    kqHero* target = g_CombatSystem->getHeroByTemplateId(ForceType::Right, kDiaochan);
    ASSERT_NE(target, nullptr);
    // Both guard buffs are put on by hand, so that the cast has something to remove and the two
    // checks below can't pass by default.
    g_BuffSystem->createBuff(target, target, 49);
    g_BuffSystem->createBuff(target, target, 50);
    bool hidden = false;
    // The two guide hooks are static and the second captures a local variable by reference. They
    // are set just around the cast and cleared straight after it, or a later test would call into
    // a frame that is gone.
    kqCombatLegend::firstGuidePanelExists = [] { return true; };
    kqCombatLegend::hideGodEquipGuide = [&] { hidden = true; };
    g_CombatLegend->addEnergy(100);
    EXPECT_TRUE(g_CombatLegend->execBigSkill());
    kqCombatLegend::firstGuidePanelExists = nullptr;
    kqCombatLegend::hideGodEquipGuide = nullptr;
    EXPECT_TRUE(hidden);
    EXPECT_EQ(target->state().hp(), 1);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(target, 49));
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(target, 50));
    // A cast spends the whole energy at once, when it begins and not when the strike falls.
    EXPECT_EQ(g_CombatLegend->getEnergy(), 0);
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    // At its end the round order stops waiting for its attacker.
    g_CombatRound->sequenceRound.attackerHero = side(ForceType::Left).front();
    // Five seconds are enough for the timeline to run out. Its end must clear the attacker, as a
    // round order still waiting for one would hold up the fight.
    tickFor(5);
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    EXPECT_EQ(g_CombatRound->sequenceRound.attackerHero, nullptr);
}

// ---- Casting --------------------------------------------------------------------------------------------

TEST_F(CombatLegendTest, TaipingyaoshuHandsEachTargetOneHundredSeventyNineAfterItsOwnComaDraw) {
    auto* formula = new RecordingLegendFormula();
    formula->draws = &draws;
    kqCombatFormulaLegend* real = g_CombatFormulaLegend;
    // The recording formula takes the global's place before the battle starts and for the whole
    // cast; the real one is kept aside to be put back at the end.
    g_CombatFormulaLegend = formula;
    start(COMBAT_TYPE_LEVEL, treasure(1, 100, 100, 111));
    const auto targets = side(ForceType::Right);
    EXPECT_TRUE(g_CombatLegend->execBigSkill());
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    // 25/6 s is about 4.167 s. Ticking to 4.1 stops just short of the strike and the next 0.2 s
    // carries the timeline past it.
    tickFor(4.1);
    EXPECT_TRUE(formula->calls.empty());  // the strike comes at 25/6 s
    // Counting starts again right before the strike, so the numbers recorded with the calls belong
    // to the strike alone.
    draws = 0;
    tickFor(0.2);
    ASSERT_EQ(formula->calls.size(), targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(formula->calls[i].target, targets[i]);
        EXPECT_EQ(formula->calls[i].damageType, ESkillDamageType::Magic);
        EXPECT_EQ(formula->calls[i].value, 179);
        // The first target sees 1 draw and the fifth 5: draw and damage alternate per target.
        // Drawing for all of them first would show 5 everywhere, and swapping the order within a
        // target would start at 0.
        EXPECT_EQ(formula->calls[i].drawsBefore, static_cast<int>(i) + 1);  // one coma draw each
    }
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    // The timeline ends half a second after the strike, at about 4.67 s, and 4.9 s have now run.
    tickFor(0.6);
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    // The global is set back before the recording formula is freed, so it never points at deleted
    // memory.
    g_CombatFormulaLegend = real;
    delete formula;
}

TEST_F(CombatLegendTest, ShieldsTakeTheirSizeOnceAndTheTableKeepsItsOwnValueAndTheirTreasuresLook) {
    // These are the shared table records of the two shields. A shield's size depends on the
    // treasure that cast it, so writing it into the record would change the buff for every later
    // user.
    const kqBuffRecord* cloak = kqTables::get<kqBuffTable>().getRecord(202);
    const kqBuffRecord* armour = kqTables::get<kqBuffTable>().getRecord(201);
    const auto cloakOwn = cloak->param1, armourOwn = armour->param1;
    for (int id : {511, 611}) {
        // id / 100 gives the treasure of the skill: 511 belongs to 5 and 611 to 6.
        start(COMBAT_TYPE_LEVEL, treasure(id / 100, 100, 40, id));
        ASSERT_TRUE(g_CombatLegend->execBigSkill());
        tickFor(5);
        EXPECT_FALSE(g_CombatLegend->isExecBigSkilling()) << id;
        for (kqHero* hero : side(ForceType::Left)) EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, id == 511 ? 202 : 201)) << id;
        // Both records are checked after each cast, so a change made through the wrong one would
        // show too.
        EXPECT_EQ(cloak->param1, cloakOwn);
        EXPECT_EQ(armour->param1, armourOwn);
        // The armour's shields show the rattan, the cloak's their own.
        for (kqHero* hero : side(ForceType::Left))
            EXPECT_EQ(kqHeroView::of(hero)->buffFront.getSequenceName(), id == 611 ? BUFF_SEQUENCE_NANMANTENGJIA : BUFF_SEQUENCE_XUANWUPIFENG)
                << id;
        g_CombatSystem->finish();
    }
}

TEST_F(CombatLegendTest, TheDarkLayerGivesWayToTheHeroDarkLayerButTheCastGoesOn) {
    start(COMBAT_TYPE_LEVEL, treasure(3, 100, 20, 311));
    kqHero* caster = side(ForceType::Left).front();
    // The hero dark layer is put up first. It has precedence, so the treasure's layer must stay
    // away while it shows, without holding up the cast itself.
    g_DarkNode->showDarkNode(caster);
    ASSERT_TRUE(g_CombatLegend->execBigSkill());
    tickFor(0.05);
    // Makes sure that the heroes really hang on the scene, as the comparison of parents further
    // down would also hold for two nulls.
    ASSERT_NE(figureParentOf(caster), nullptr);
    EXPECT_EQ(legendDarkParent(), nullptr);
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    g_DarkNode->checkHide();
    tickFor(5);
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    // Without the hero layer it hangs beside the heroes for the opening, and goes at its close.
    g_CombatLegend->addEnergy(100);
    // The first cast used up the energy, hence the refill before this second one.
    ASSERT_TRUE(g_CombatLegend->execBigSkill());
    tickFor(0.05);
    EXPECT_EQ(legendDarkParent(), figureParentOf(caster));
    // By 3.15 s the opening is over and the layer is gone.
    tickFor(3.1);
    EXPECT_EQ(legendDarkParent(), nullptr);
}

TEST_F(CombatLegendTest, AgainstAPlayerTheViewersTreasureCastsFirstAndTheOtherWaitsForItsEnd) {
    // Arena treasures start at 70 despite the 0 in the records, so the 30 added below fills both
    // exactly.
    start(COMBAT_TYPE_ARENA, treasure(3, 0, 20, 311), treasure(3, 0, 20, 311));
    g_CombatStateMachine->setCurrState(CombatState_Fight);
    // The automatic casts are meant for the fighting phase; this check makes a failure of the
    // state change show here and not as a missing cast.
    ASSERT_TRUE(g_CombatSystem->isFightSubStateFight());
    g_CombatLegend->addEnergy(30);
    g_CombatEnemyLegend->addEnergy(30);
    g_CombatLegend->checkAutoExecBigSkill();
    g_CombatEnemyLegend->checkAutoExecBigSkill();
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    EXPECT_FALSE(g_CombatEnemyLegend->isExecBigSkilling());
    // The waiting treasure keeps its full energy, so its turn is postponed and not lost.
    EXPECT_EQ(g_CombatEnemyLegend->getEnergy(), 100);
    tickFor(5.1);
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    g_CombatEnemyLegend->checkAutoExecBigSkill();
    EXPECT_TRUE(g_CombatEnemyLegend->isExecBigSkilling());
}

TEST_F(CombatLegendTest, TreasuresAgainstAPlayerCastInTheHeadlessFightAndItRepeatsExactly) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    // Plays one complete arena battle without a screen, with a new runner each time so that no
    // runner state passes from one battle to the next. Input that can't be parsed fails the test
    // and yields an empty result.
    const auto play = [](const Json& info) {
        std::string error;
        auto parsed = kqCombatRunner::parseInput(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_ARENA}, {"auto", true}}, error);
        EXPECT_TRUE(parsed) << error;
        kqCombatRunner runner;
        return parsed ? runner.play(*parsed) : Json{};
    };
    Json info = fiveAgainstFive({4000, 300, 50}, 99);
    // The same line-up without treasures serves as the baseline: a treasure battle whose log
    // equals this one would mean that the treasures did nothing.
    const Json plain = play(info);
    info["SelfGodEquip"] = treasure(4, 0, 60, 411, 421, 431, 441);
    info["EnemyGodEquip"] = treasure(1, 0, 60, 111, 121, 131, 141);
    const int strikes = countLogs("legend attack");
    const Json once = play(info);
    ASSERT_FALSE(once.contains("error")) << once.dump();
    // The big skills struck (each strike of a treasure is one line).
    EXPECT_GT(countLogs("legend attack"), strikes);
    EXPECT_NE(once["log"], plain["log"]);
    // The complete results are compared, not just the winner. One draw too many or one dependence
    // on leftover state would be enough to tell them apart.
    EXPECT_EQ(play(info), once);
}

TEST_F(CombatLegendTest, APausedBattleHoldsATreasureTimelineWhereItStands) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 100, 20, 111));
    const std::vector<kqHero*> enemies = side(ForceType::Right);
    // Reads the HP through the list taken at the start, so the entries keep their places and two
    // readings can be compared directly.
    const auto hpOf = [&] {
        std::vector<double> hp;
        for (kqHero* hero : enemies) hp.push_back(hero->state().hp());
        return hp;
    };
    const std::vector<double> before = hpOf();
    ASSERT_TRUE(g_CombatLegend->execBigSkill());
    tickFor(1);
    g_CombatSystem->pause();
    // Ten seconds are more than twice the length of the timeline, so one that ignored the pause
    // would have struck and ended by now.
    tickFor(10);
    EXPECT_TRUE(g_CombatLegend->isExecBigSkilling());
    EXPECT_TRUE(g_LegendSkillSystem->legendDark.isShown());
    EXPECT_EQ(hpOf(), before) << "no strike while paused";
    g_CombatSystem->resume();
    // The strike falls 25/6 s into the timeline and its end half a second later: 1 s had run.
    tickFor(2.5);
    // 1 s before the pause and 2.5 s after it make 3.5 s, still short of the strike.
    EXPECT_TRUE(g_LegendSkillSystem->legendDark.isShown());
    EXPECT_EQ(hpOf(), before);
    tickFor(1.5);
    // At 5 s both the strike and the end have passed: the layer is gone, HP has changed and the
    // cast is over.
    EXPECT_FALSE(g_LegendSkillSystem->legendDark.isShown());
    EXPECT_NE(hpOf(), before);
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
}

TEST_F(CombatLegendTest, TheBattlesEndCutsATimelineOffAndTakesItsDarkLayerAway) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 100, 20, 111));
    ASSERT_TRUE(g_CombatLegend->execBigSkill());
    tickFor(1);
    // The layer has to be up at this point, or finding none after the end of the battle would
    // prove nothing.
    ASSERT_NE(legendDarkParent(), nullptr);
    g_CombatSystem->finish();
    EXPECT_EQ(legendDarkParent(), nullptr);
    EXPECT_EQ(g_CombatLegend->isTimelineRunning(), false);
    // The next battle starts afresh, also when the last one was not finished mid-cast.
    start(COMBAT_TYPE_LEVEL, treasure(1, 100, 20, 111));
    ASSERT_TRUE(g_CombatLegend->execBigSkill());
    tickFor(1);
    // No finish comes before this start, so starting a battle must itself clear the running cast,
    // its timeline and its layer.
    start(COMBAT_TYPE_LEVEL, treasure(1, 10, 20, 111));
    EXPECT_FALSE(g_CombatLegend->isExecBigSkilling());
    EXPECT_EQ(g_CombatLegend->isTimelineRunning(), false);
    EXPECT_EQ(legendDarkParent(), nullptr);
    // Lets more time pass than the interrupted timeline had left, so that leftover work from it
    // would get its chance to run.
    tickFor(5);
    // The battle system's replacement frees the registry and both controllers.
    delete g_CombatSystem;
    // Cleared by hand because delete leaves the pointer as it was, and the fixture's destructor
    // tests it before calling finish.
    g_CombatSystem = nullptr;
    // The three pointers are joined with or, so the check passes when every one of them is null.
    EXPECT_FALSE(g_LegendSkillSystem || g_CombatLegend || g_CombatEnemyLegend);
    // A new system is put in place for the fixture's teardown and the tests that follow.
    g_CombatSystem = kqCombatSystem::create();
}

TEST_F(CombatLegendTest, AReplayGivesTheViewersControllerTheViewersSide) {
    // The viewer is player 7. The cases below give that id to the left role, to the right role and
    // to neither.
    g_GameData = std::make_shared<Json>(Json{{"BaseInfo", {{"PlayerId", 7}}}});
    g_Self = createSelfRole();
    Json info = fiveAgainstFive({});
    info["SelfGodEquip"] = treasure(1, 0, 20, 111);
    info["EnemyGodEquip"] = treasure(5, 0, 20, 511);
    struct Case {
        int selfRole, enemyRole;
        int myTemplate, mySide, otherTemplate;
    } cases[] = {{7, 8, 1, ForceType::Left, 5}, {8, 7, 5, ForceType::Right, 1}, {8, 9, 0, ForceType::Left, 0}};
    // With roles 8 and 7 the viewer fought on the right: the viewer's controller then holds
    // treasure 5 and the right side, and the other one holds treasure 1. A viewer who took no part
    // gets no treasure in either controller, with the left side as the default.
    for (const Case& c : cases) {
        ASSERT_TRUE(g_CombatSystem->startBattle(
            COMBAT_TYPE_ARENARECORD, Json{{"BattleInfo", info}, {"SelfRoleId", c.selfRole}, {"EnemyRoleId", c.enemyRole}}));
        EXPECT_EQ(g_CombatLegend->getTemplateId(), c.myTemplate) << c.selfRole;
        EXPECT_EQ(g_CombatLegend->forceType, c.mySide) << c.selfRole;
        EXPECT_EQ(g_CombatEnemyLegend->getTemplateId(), c.otherTemplate) << c.selfRole;
        g_CombatSystem->finish();
    }
}

TEST_F(CombatLegendTest, ANewWaveRunsThePassivesAgainWithoutKeepingThem) {
    start(COMBAT_TYPE_LEVEL, treasure(1, 0, 20, 111, 121));
    // Skill 121 already acted once during start. With all attributes at 20 that is 0.01 * (20 +
    // 20^1.6 + 20), about 1.61.
    const double once = side(ForceType::Left).front()->state().absolute(kqFightValue::MagicAttack);
    ASSERT_GT(once, 0);
    const size_t skills = g_CombatLegend->skillList.size();
    g_CombatLegend->execInitPassiveSkill();
    EXPECT_DOUBLE_EQ(side(ForceType::Left).front()->state().absolute(kqFightValue::MagicAttack), 2 * once);
    // The passives are made anew and act again, so the bonus doubles, but they must not join the
    // skill list, which would otherwise grow with each wave.
    EXPECT_EQ(g_CombatLegend->skillList.size(), skills);
}

// ---- Passive and round skills -------------------------------------------------------------------------

TEST_F(CombatLegendTest, TheMaximumHpCutStopsAtNinetyPercentAndReachesOnlyTheOtherSide) {
    start(COMBAT_TYPE_LEVEL, treasure(4, 0, 1000, 411, 421), nullptr, HeroValues{1000, 300, 100});
    for (kqHero* hero : side(ForceType::Right)) {
        // Attributes of 1000 push the cut to its limit: the ratio stops at -0.9, so a maximum of
        // 1000 becomes 100. Without the limit a strong treasure could take the maximum to zero or
        // below.
        EXPECT_NEAR(hero->state().maxHpRatio(), -0.9, 1e-9);
        EXPECT_NEAR(hero->state().maxHp(), 100, 1e-6);
    }
    for (kqHero* hero : side(ForceType::Left)) EXPECT_EQ(hero->state().maxHpRatio(), 0);
}

TEST_F(CombatLegendTest, RoundSkillsPickTheirHeroesAndTheChanceIsDrawnOncePerRound) {
    // Taipingyaoshu's round skill reaches the magic attackers only (Zhenji, Yishi on the left).
    start(COMBAT_TYPE_LEVEL, treasure(1, 0, 20, 111, 0, 0, 141));
    g_CombatLegend->newRound(2);
    for (kqHero* hero : side(ForceType::Left)) {
        const bool magic = hero->getTemplateId() == kZhenji || hero->getTemplateId() == kYishi;
        EXPECT_EQ(hero->state().absolute(kqFightValue::MagicAttack) > 0, magic) << hero->getTemplateId();
        // Its bonus is to magic attack, and so is the state bubble it shows.
        int magicUp = 0, physicUp = 0;
        // Counts the bubbles on the hero's view by kind: a magic attacker must show exactly one
        // for magic attack, the others none, and nobody one for physical attack.
        for (const auto& bubble : kqHeroView::of(hero)->bubbleNodes) {
            magicUp += bubble.bubbleType == ECombatBubble::MagicAttackUp;
            physicUp += bubble.bubbleType == ECombatBubble::PhysicAttackUp;
        }
        EXPECT_EQ(magicUp, magic ? 1 : 0) << hero->getTemplateId();
        EXPECT_EQ(physicUp, 0) << hero->getTemplateId();
    }
    // Xuanwupifeng's draws once a round for the whole side, and nothing in round 1.
    start(COMBAT_TYPE_LEVEL, treasure(5, 0, 20, 511, 0, 0, 541));
    draws = 0;
    g_CombatLegend->newRound(1);
    EXPECT_EQ(draws, 0);
    // Rounds 2 to 6 are five rounds and five draws. With five heroes on the side, a draw per hero
    // would make 25.
    for (int round = 2; round <= 6; ++round) g_CombatLegend->newRound(round);
    EXPECT_EQ(draws, 5);
}

}  // namespace
