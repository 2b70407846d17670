// The scripted-battle dispatcher and its scripts: which battle gets which script, the neutral
// answers without one, the prologue's turning points and the level scripts' one-time events.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevel0.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevels.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

// Records what the scripts show; talks stay open until the test closes them.
struct CombatTalkScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    std::vector<std::pair<int, int>> roundTalks;
    std::vector<std::vector<std::string>> talks;
    // Holds the close callback of the latest talk only. It is empty until a script has shown one,
    // so a test must check that a talk came before calling it.
    std::function<void()> closeTalk;
    std::vector<std::string> pointers;
    std::function<void()> tapPointer;
    // What the pointer stub answers. Set to false it plays a screen that could not show the
    // pointer, though the text is still recorded.
    bool pointerShows = true;
    bool powerOn = true;

    // The handlers capture this, so the struct must stay where it was built. They are declared
    // after the fields they write to, which makes them go first on destruction.
    kqScreens::Scoped<kqRoundCombatTalk> roundTalk{[this](const kqRoundCombatTalk& r) {
        roundTalks.emplace_back(r.wave, r.round);
        return true;
    }};
    kqScreens::Scoped<kqShowCombatTalk> talk{[this](const kqShowCombatTalk& r) {
        talks.push_back(r.texts);
        closeTalk = r.onClose;
    }};
    kqScreens::Scoped<kqShowAutoCombatPointer> pointer{[this](const kqShowAutoCombatPointer& r) {
        pointers.push_back(r.text);
        tapPointer = r.onTap;
        return pointerShows;
    }};
    // powerOn is read at each request, so a test can switch the tutorial off after the fixture is
    // built.
    kqScreens::Scoped<kqIsGuidePowerOn> power{[this](const kqIsGuidePowerOn&) { return powerOn; }};
};

// Base of the script tests: a named player, recording screens and helpers that start a level
// battle or plant stars. The name matters, because a role without one is sent to the prologue
// whatever the battle.
class CombatGuideTest : public BattleSystemTest {
protected:
    CombatGuideTest() {
        g_Self = createSelfRole();
        g_Self->setName("Lưu Bị");
    }
    // Both switches are globals that a level script raises on start. A test may end without
    // stopping its script, so they are lowered here to keep the raised damage or heal out of the
    // next test.
    ~CombatGuideTest() override {
        g_FirstCaocaoGuide = g_FirstYiShiGuide = false;
    }

    // A campaign level battle of that level (its ready answer), the given sides.
    void startLevel(int levelId, int mode, const Json& self, const Json& enemy) {
        // The map id is the level id without its last four digits: 20003 / 10000 gives 2.
        Json record{{"LevelMode", mode}, {"ForceMapId", levelId / 10000}, {"ForceLevelId", levelId},
                    {"BattleInfo", battleInfo(self, enemy)}};
        g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, record);
    }
    // The stars the player holds on a level of force 1 in a mode.
    void giveStars(int levelId, int mode, int stars) {
        // Elite stars lie under a key of their own, while the other modes, Nightmare included, are
        // written under ForceRecord.
        const char* key = mode == ELevelMode::ELevelMode_Elite ? "EliteForceRecord" : "ForceRecord";
        // Existing game data is kept and only the force record list is replaced, so after two
        // calls just the last level has stars.
        if (!g_GameData) g_GameData = std::make_shared<Json>(Json::object());
        (*g_GameData)["GameLevelInfo"]["ForceRecordList"] = Json::array(
            {{{"ForceId", 1}, {key, {{"ForceLevelList", {{{"LevelId", levelId}, {"ObtainStar", stars}}}}}}}});
    }
    kqHero* heroOf(int side, int templateId) { return g_CombatSystem->getHeroByTemplateId(side, templateId); }

    CombatTalkScreens ui;
};

// With no script each question must get the answer that leaves the battle alone: portraits can be
// tapped, no pick is held and no round pauses.
TEST_F(CombatGuideTest, WithoutAScriptTheBattleRunsUnchanged) {
    g_CombatSystem->startBattle(COMBAT_TYPE_ARENA, Json{{"BattleInfo", fiveAgainstFive({})}});
    g_CombatGuide->start();
    EXPECT_EQ(g_CombatGuide->getCurLevelGuide(), nullptr);
    EXPECT_TRUE(g_CombatGuide->canTouchBigSkill());
    EXPECT_FALSE(g_CombatGuide->heroAllWait());
    EXPECT_FALSE(g_CombatGuide->newRoundNeedPause(1, 2));
    EXPECT_FALSE(g_CombatGuide->newRound(2));
}

TEST_F(CombatGuideTest, ARoleWithoutANameAlwaysFightsThePrologue) {
    g_Self->setName("");
    // Level 10001 has a script of its own, so this shows that the missing name outranks the
    // level's script.
    startLevel(10001, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}),
               side({wave({hero(kLvbu, 2)})}));
    g_CombatGuide->start();
    EXPECT_EQ(g_CombatGuide->getCurLevelGuide(), g_CombatGuide->getFirstCombatGuide());
}

// One row of the script choice table. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct LevelCase {
    const char* name;
    int levelId;
    int mode;
    int stars;  // held in that mode
    bool powerOn;
    bool scripted;
};

class LevelChoiceTest : public CombatGuideTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChoiceTest, ALevelGetsItsScriptOnlyInNormalOrNightmareModeBeforeItsFirstStar) {
    const LevelCase& c = GetParam();
    ui.powerOn = c.powerOn;
    giveStars(c.levelId, c.mode, c.stars);
    // The force passed here is 1 because giveStars records its stars under force 1; with another
    // force the stars would not be found and the starred case would get its script.
    kqCombatGuideBase* script = g_CombatGuide->getGuideLevel(c.mode, 1, c.levelId);
    EXPECT_EQ(script != nullptr, c.scripted);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelChoiceTest,
    ::testing::Values(LevelCase{"Normal", 10001, ELevelMode::ELevelMode_Normal, 0, true, true},
                      LevelCase{"Nightmare", 10001, ELevelMode::ELevelMode_Nightmare, 0, true, true},
                      LevelCase{"Elite", 10001, ELevelMode::ELevelMode_Elite, 0, true, false},
                      LevelCase{"StarredNormal", 10001, ELevelMode::ELevelMode_Normal, 1, true, false},
                      LevelCase{"TutorialOff", 10001, ELevelMode::ELevelMode_Normal, 0, false, false},
                      LevelCase{"LevelWithoutScript", 10010, ELevelMode::ELevelMode_Normal, 0, true, false},
                      LevelCase{"PlainScript", 10004, ELevelMode::ELevelMode_Normal, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatGuideTest, ALevelScriptIsMadeOnceAndItsOneTimeEventComesBackInTheNextBattle) {
    // No stars are planted, so the level counts as unwon. The second call has to return the same
    // object, which means that the script's state outlives a battle and start must reset it.
    kqCombatGuideBase* first = g_CombatGuide->getGuideLevel(ELevelMode::ELevelMode_Normal, 2, 20001);
    EXPECT_EQ(g_CombatGuide->getGuideLevel(ELevelMode::ELevelMode_Normal, 2, 20001), first);
    for (int battle = 0; battle < 2; ++battle) {
        startLevel(20001, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}),
                   side({wave({hero(kLvbu, 2)})}));
        g_CombatGuide->start();
        ASSERT_EQ(g_CombatGuide->getCurLevelGuide(), first);
        kqHero* zhaoyun = heroOf(ForceType::Left, kZhaoyun);
        // The event fires at the first turn and the repeated call adds nothing, so the total is 1
        // after the first battle and 2 after the second.
        g_CombatGuide->heroRoundBegin(1, zhaoyun);
        g_CombatGuide->heroRoundBegin(1, zhaoyun);
        EXPECT_EQ(ui.pointers.size(), static_cast<size_t>(battle + 1)) << "one pointer a battle";
        EXPECT_TRUE(g_CombatSystem->isPaused());
        // The pointer holds the battle until it is tapped; the tap callback is what resumes it.
        ui.tapPointer();
        EXPECT_FALSE(g_CombatSystem->isPaused());
        g_CombatSystem->finish();
    }
}

// The event is used up at the first turn even though nothing is shown: with auto combat off again
// in round 2, the pointer still stays away.
TEST_F(CombatGuideTest, TheAutoCombatPointerStaysSilentWhenTheBattleAlreadyFightsByItself) {
    startLevel(20001, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}), side({wave({hero(kLvbu, 2)})}));
    g_CombatSystem->setAutoCombat(true);
    g_CombatGuide->start();
    g_CombatGuide->heroRoundBegin(1, heroOf(ForceType::Left, kZhaoyun));
    g_CombatSystem->setAutoCombat(false);
    g_CombatGuide->heroRoundBegin(2, heroOf(ForceType::Left, kZhaoyun));
    EXPECT_TRUE(ui.pointers.empty());
    EXPECT_FALSE(g_CombatSystem->isPaused());
}

TEST_F(CombatGuideTest, WhereNoPointerCanShowTheBattleGoesOn) {
    // A script that paused here would hang the battle, since without a pointer there is no tap to
    // resume it. The one recorded text shows that the script did ask.
    ui.pointerShows = false;
    startLevel(20001, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}), side({wave({hero(kLvbu, 2)})}));
    g_CombatGuide->start();
    g_CombatGuide->heroRoundBegin(1, heroOf(ForceType::Left, kZhaoyun));
    EXPECT_EQ(ui.pointers.size(), 1u);
    EXPECT_FALSE(g_CombatSystem->isPaused());
}

TEST_F(CombatGuideTest, TheDaoshiTalksAtItsFirstRevivalOnlyAndTheTalkHoldsTheBattle) {
    startLevel(10012, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}),
               side({wave({hero(104, 2), hero(kLvbu, 5)})}));
    g_CombatGuide->start();
    kqHero* daoshi = heroOf(ForceType::Right, 104);
    ASSERT_TRUE(daoshi);
    // The flag is up after start and marks the hero whose first revival is still to be announced.
    EXPECT_TRUE(daoshi->firstGuideRvive);
    // One revival on each side comes first, to show that the talk hangs on this hero and not on
    // the side or on being the first revival of the battle.
    g_CombatGuide->heroRevived(heroOf(ForceType::Right, kLvbu));
    g_CombatGuide->heroRevived(heroOf(ForceType::Left, kZhaoyun));
    EXPECT_TRUE(ui.talks.empty()) << "other heroes' revivals say nothing";
    g_CombatGuide->heroRevived(daoshi);
    ASSERT_EQ(ui.talks.size(), 1u);
    EXPECT_EQ(ui.talks[0], std::vector<std::string>{getStringTable(600007)});
    EXPECT_TRUE(g_CombatSystem->isPaused());
    // Closing the talk resumes the battle. The second revival then adds no talk, so the count
    // stays at 1.
    ui.closeTalk();
    EXPECT_FALSE(g_CombatSystem->isPaused());
    g_CombatGuide->heroRevived(daoshi);
    EXPECT_EQ(ui.talks.size(), 1u);
}

TEST_F(CombatGuideTest, TheChiefCastsAtOnceWhenTheOpeningTalkEndsAndTheFirstTurnTalksTwice) {
    startLevel(20003, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2)})}),
               side({wave({hero(105, 2)})}));
    g_CombatGuide->start();
    kqHero* chief = heroOf(ForceType::Right, 105);
    ASSERT_TRUE(chief);
    // The end of the opening talk is reported by hand, as no screen does it here. It shows no
    // further talk itself, which the count of 1 below relies on.
    g_CombatGuide->levelStartTalkOver();
    // How far the cast has come by now is left open: the MP may still be full, the big skill may
    // be running, or a skill may already be chosen. Any of the three proves that he was set to
    // cast.
    EXPECT_TRUE(chief->state().mp() >= 100 || chief->isExecBigSkilling() || chief->curSkill != nullptr);
    // Both texts arrive in one talk request, in this order, and the second turn adds no other.
    g_CombatGuide->heroRoundBegin(1, chief);
    g_CombatGuide->heroRoundBegin(1, chief);
    ASSERT_EQ(ui.talks.size(), 1u);
    EXPECT_EQ(ui.talks[0], (std::vector<std::string>{getStringTable(600009), getStringTable(600010)}));
}

// Levels 10001, 10002 and 10005 raise a kit switch for their fight; each one's stop ends it, so
// that no raised damage or heal lasts into the battles after it.
TEST_F(CombatGuideTest, EveryLevelThatRaisesAKitSwitchLowersItWhenItsFightStops) {
    struct Case {
        int levelId;
        // Points at the global itself, so the same case can read it after start and again after
        // stop.
        bool* flag;
    };
    for (const Case& c : {Case{10001, &g_FirstCaocaoGuide}, Case{10002, &g_FirstYiShiGuide},
                          Case{10005, &g_FirstYiShiGuide}}) {
        kqCombatGuideBase* script = g_CombatGuide->getGuideLevel(ELevelMode::ELevelMode_Normal, 1, c.levelId);
        ASSERT_TRUE(script) << c.levelId;
        // The script is driven directly, without a battle started by this test, so start and stop
        // have to work without finding their heroes.
        script->start();
        EXPECT_TRUE(*c.flag) << c.levelId;
        script->stop();
        EXPECT_FALSE(*c.flag) << c.levelId;
    }
}

TEST_F(CombatGuideTest, Level10001TunesZhaoyunAndStrengthensTheEnemiesSilently) {
    startLevel(10001, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2), hero(kZhenji, 5)})}),
               side({wave({hero(kLvbu, 2)})}));
    kqHero* lvbu = heroOf(ForceType::Right, kLvbu);
    // Taken before start, because the script raises it. The gain is 30% of the base value, not of
    // the current maximum: base 1000 with a maximum of 1200 would give 1500.
    const double maxHp = lvbu->state().maxHp();
    g_CombatGuide->start();
    EXPECT_EQ(heroOf(ForceType::Left, kZhaoyun)->state().turnMpFactor(), 3);
    EXPECT_TRUE(heroOf(ForceType::Left, kZhaoyun)->hasMpFinger());
    EXPECT_FALSE(heroOf(ForceType::Left, kZhenji)->hasMpFinger());
    EXPECT_NEAR(lvbu->state().maxHp(), maxHp + 0.3 * lvbu->state().baseMaxHp(), 1e-6);
    // Bubbles and HP display must both be on once start returns; left off, the rest of the battle
    // would show neither.
    EXPECT_TRUE(g_ShowBubble && g_ShowHp);
}

// The MP tunings of levels 10002 and 10005 and the physical weakness of 10005's heroes.
TEST_F(CombatGuideTest, TheFirstLevelsTuneTheirHeroesMpGainsAndFingers) {
    constexpr int kArmyDoctor = 2017, kWhiteHorse = 2007, kCaocao = 1016;
    startLevel(10002, ELevelMode::ELevelMode_Normal, side({wave({hero(kZhaoyun, 2), hero(kArmyDoctor, 5)})}),
               side({wave({hero(kLvbu, 2)})}));
    g_CombatGuide->start();
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kZhaoyun)->state().turnMpFactor(), 0.2);
    EXPECT_TRUE(heroOf(ForceType::Left, kZhaoyun)->hasMpFinger());
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kArmyDoctor)->state().turnMpFactor(), 3);
    EXPECT_FALSE(heroOf(ForceType::Left, kArmyDoctor)->hasMpFinger());
    // The first battle is closed before the next level starts, so the factors checked below come
    // from the second script.
    g_CombatSystem->finish();

    startLevel(10005, ELevelMode::ELevelMode_Normal,
               side({wave({hero(kWhiteHorse, 2), hero(kArmyDoctor, 4), hero(kCaocao, 5), hero(kZhaoyun, 8)})}),
               side({wave({hero(kLvbu, 2)})}));
    // The defence ratios are read before start and compared by index afterwards, which relies on
    // getHeros listing the side in the same order both times.
    std::vector<double> defends;
    for (kqHero* h : g_CombatSystem->getHeros(ForceType::Left))
        defends.push_back(h->state().ratio(kqFightValue::PhysicDefend));
    g_CombatGuide->start();
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kWhiteHorse)->state().turnMpFactor(), 1.6);
    EXPECT_TRUE(heroOf(ForceType::Left, kWhiteHorse)->hasMpFinger());
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kArmyDoctor)->state().turnMpFactor(), 0.3);
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kCaocao)->state().turnMpFactor(), 0.3);
    // Level 10005 leaves his factor at 1, where 10002 set it to 0.2. His defence is still lowered,
    // as the loop below covers the whole left side.
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Left, kZhaoyun)->state().turnMpFactor(), 1);
    const auto heroes = g_CombatSystem->getHeros(ForceType::Left);
    // Without equal sizes the loop would read past the end of defends. Each ratio must have
    // dropped by 0.5, for instance from 0 to -0.5, while the enemy's stays at 0.
    ASSERT_EQ(heroes.size(), defends.size());
    for (size_t i = 0; i < heroes.size(); ++i)
        EXPECT_DOUBLE_EQ(heroes[i]->state().ratio(kqFightValue::PhysicDefend), defends[i] - 0.5);
    EXPECT_DOUBLE_EQ(heroOf(ForceType::Right, kLvbu)->state().ratio(kqFightValue::PhysicDefend), 0);
}

TEST_F(CombatGuideTest, AStarCountsOnlyInTheModeItWasWonIn) {
    // Two elite stars must not count as normal ones, nor under force 2 with the same level id. The
    // last check draws the consequence: the normal level still gets its script.
    giveStars(10003, ELevelMode::ELevelMode_Elite, 2);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(ELevelMode::ELevelMode_Elite, 1, 10003), 2);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(ELevelMode::ELevelMode_Normal, 1, 10003), 0);
    EXPECT_EQ(g_Self->kWarPathHandler->getLevelStar(ELevelMode::ELevelMode_Elite, 2, 10003), 0);
    EXPECT_NE(g_CombatGuide->getGuideLevel(ELevelMode::ELevelMode_Normal, 1, 10003), nullptr);
}

// ---- The prologue -------------------------------------------------------------------------

class PrologueTest : public CombatGuideTest {
protected:
    PrologueTest() {
        // The base fixture has given the role a name; it is cleared before start, which is where
        // the script is chosen.
        g_Self->setName("");
        g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, Json{{"BattleInfo", battleInfo(side({wave({hero(kZhaoyun, 2), hero(kZhenji, 5)})}),
                                                                      side({wave({hero(kLvbu, 2), hero(kDiaochan, 5),
                                                                                  hero(kGongjianshou, 7),
                                                                                  hero(kGongjianshou, 9)})}))}});
        g_CombatGuide->start();
        prologue = g_CombatGuide->getFirstCombatGuide();
    }
    kqCombatGuideLevel0* prologue = nullptr;
};

TEST_F(PrologueTest, ZhaoyunIsPreparedAndNoPortraitCanBeTappedBeforeHisMpIsFull) {
    kqHero* zhaoyun = heroOf(ForceType::Left, kZhaoyun);
    EXPECT_EQ(zhaoyun->state().mp(), 60);
    EXPECT_DOUBLE_EQ(zhaoyun->state().turnMpFactor(), 1.8);
    EXPECT_TRUE(zhaoyun->hasMpFinger());
    EXPECT_FALSE(g_CombatGuide->canTouchBigSkill());
    // At 60 MP the check neither holds the pick nor pauses the battle.
    EXPECT_FALSE(g_CombatGuide->heroAllWait());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    // At 100 MP the next heroAllWait pauses the battle and opens the portraits, yet still returns
    // false. Its return value and the pause are separate signals, and callers need to look at
    // both.
    zhaoyun->setMp(100);
    EXPECT_FALSE(g_CombatGuide->heroAllWait()) << "his full MP holds no pick by itself";
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_TRUE(g_CombatGuide->canTouchBigSkill());
}

TEST_F(PrologueTest, AtTheFirstPickAfterDiaochanDiedLvbuStrikesOutOfTurnOnce) {
    kqHero* lvbu = heroOf(ForceType::Right, kLvbu);
    const double attack = lvbu->state().absolute(kqFightValue::PhysicAttack);
    // Lvbu is marked as having acted, and the sequence is put on the player's side with enemy
    // index 3, so that the reopened turn and the rewound order are visible in the checks below.
    lvbu->roundEnded = true;
    g_CombatRound->sequenceRound.currAttackForceType = ForceType::Left;
    g_CombatRound->sequenceRound.curEnemyFightIndex = 3;
    EXPECT_FALSE(g_CombatGuide->heroAllWait()) << "Diaochan still stands";
    // Her death is the trigger. The same call that returned false a moment ago now returns true,
    // fills Lvbu's MP, hands the turn to the right side and sets the enemy index back to 1.
    heroOf(ForceType::Right, kDiaochan)->setHp(0);
    EXPECT_TRUE(g_CombatGuide->heroAllWait());
    EXPECT_EQ(lvbu->state().mp(), 100);
    EXPECT_EQ(lvbu->getSkillSequenceIndex(), 2);
    // Sixty more attack, not sixty times the damage: his strike hurts but leaves the player standing.
    EXPECT_DOUBLE_EQ(lvbu->state().absolute(kqFightValue::PhysicAttack), attack + 60);
    EXPECT_FALSE(lvbu->isRoundEnd());
    EXPECT_EQ(g_CombatRound->sequenceRound.currAttackForceType, ForceType::Right);
    EXPECT_EQ(g_CombatRound->sequenceRound.curEnemyFightIndex, 1);
    // Recorded as wave and round of the requested talk.
    EXPECT_EQ(ui.roundTalks, (std::vector<std::pair<int, int>>{{1, 29}}));
    // Once this extra turn has ended, another pick must not reopen it: the call returns false, his
    // round stays ended and no second talk is requested.
    lvbu->roundEnded = true;
    EXPECT_FALSE(g_CombatGuide->heroAllWait());
    EXPECT_TRUE(lvbu->isRoundEnd());
    EXPECT_EQ(ui.roundTalks.size(), 1u);
}

TEST_F(PrologueTest, AtRoundTwoTheArchersLoseTheirProtectionAndDropTo50Hp) {
    // Each enemy gets buff 49, so that its loss can be pinned on the archers alone.
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) g_BuffSystem->createBuff(hero, hero, 49, 0, 0);
    // Round 1 is the control: the archers still have more than 50 HP after it, so the drop below
    // belongs to round 2.
    g_CombatGuide->newRound(1);
    for (kqHero* archer : g_CombatSystem->getHeros(ForceType::Right)) {
        if (archer->getTemplateId() != kGongjianshou) continue;
        EXPECT_GT(archer->state().hp(), 50);
    }
    g_CombatGuide->newRound(2);
    // Both archers share one template id, so the test walks the whole side instead of looking a
    // hero up by id. Lvbu and Diaochan must keep the buff.
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) {
        const bool archer = hero->getTemplateId() == kGongjianshou;
        EXPECT_EQ(g_BuffSystem->heroHasBuff(hero, 49), !archer) << hero->getTemplateId();
        if (archer) {
            EXPECT_EQ(hero->state().hp(), 50);
        }
    }
}

// Stands in for the prologue's panel: it notes where the ball pointer was asked for and raises the
// inherited bshowBall, as if the pointer were on screen. The remaining calls do nothing.
class StubPanel : public kqFirstGuidePanel {
public:
    void showGodEquipBallGuide(kqVec2 position) override {
        bshowBall = true;
        shownAt.push_back(position);
    }
    void hideGodEquipBallGuide() override {}
    void hideGodEquipGuide() override {}
    bool showFallStone() override { return false; }
    void free() override {}
    std::vector<kqVec2> shownAt;
};

TEST_F(PrologueTest, OnceTheBallPointerHasShownNoPortraitCanBeTapped) {
    heroOf(ForceType::Left, kZhaoyun)->setMp(100);
    // This pick opens the portraits at full MP, so the later refusal can only come from the
    // pointer.
    g_CombatGuide->heroAllWait();
    ASSERT_TRUE(g_CombatGuide->canTouchBigSkill());
    g_CombatGuide->heroDiedShowBall({100, 200});
    // With no panel set, the report of the death changes nothing. The identical call after the
    // panel is set closes the portraits.
    EXPECT_TRUE(g_CombatGuide->canTouchBigSkill()) << "no panel, no pointer";
    auto panel = std::make_shared<StubPanel>();
    g_CombatGuide->firstGuidePanel = panel;
    g_CombatGuide->heroDiedShowBall({100, 200});
    ASSERT_EQ(panel->shownAt.size(), 1u);
    EXPECT_EQ(panel->shownAt[0].x, 100);
    EXPECT_FALSE(g_CombatGuide->canTouchBigSkill());
    // Takes the panel off the guide again, so it does not stay set there after the test.
    g_CombatGuide->firstGuidePanel.reset();
}

}  // namespace

namespace {

// Headless, the runner taps the portrait the prologue points at, so a battle of a role without
// a name plays to its end, the same each time.
TEST_F(CombatGuideTest, ThePrologueScriptedBattlePlaysToItsEndHeadlessTheSameEachTime) {
    g_Self->setName("");
    const Json self = side({wave({hero(kZhaoyun, 2, {2000, 250, 60}), hero(kZhenji, 5, {2000, 250, 60})})});
    const Json enemy = side({wave({hero(kLvbu, 2, {2000, 250, 60}), hero(kDiaochan, 5, {1500, 200, 60})})});
    kqCombatRunner::Input input;
    input.battleInfo = battleInfo(self, enemy, 2024);
    input.combatType = COMBAT_TYPE_LOCALTEST;
    // Each play builds a new runner from the same input, so a difference between two results would
    // come from state left outside the runner.
    auto play = [&] {
        kqCombatRunner runner;
        return runner.play(input, 600);
    };
    const Json once = play();
    // Checked first because two runs failing alike would also compare equal.
    ASSERT_FALSE(once.contains("error")) << once.dump();
    EXPECT_EQ(play(), once);
}

}  // namespace
