// A battle played on its screen over the shipped data: the screen's frame ticks the battle,
// the talk window pauses it while its lines show, and at every speed the fight ends as the
// headless runner (kq-battle) ends it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using battletest::Json;

struct Outcome {
    int result = -1, winSide = -1, rounds = -1;
    // The viewer's treasure's energy at the end, in whole points as the result carries it.
    int energy = -1;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "result " << o.result << ", side " << o.winSide << ", rounds " << o.rounds << ", energy "
               << o.energy;
}

// Counts the running ticks (each asks the treasures to cast by themselves), drops one energy
// ball of the viewer's side through the screens' request at tick kSpawnTick, and notes the tick its
// energy reaches the other side's treasure.
struct TickTreasures {
    static constexpr int kSpawnTick = 90;
    struct Side : kqTreasureController {
        Side(TickTreasures& all, bool viewer) : all(all), viewer(viewer) {}
        int getTemplateId() const override { return 1; }
        double getEnergyPercent() const override { return 0; }
        bool isCanExec() const override { return false; }
        bool execBigSkill() override { return false; }
        void addEnergy(double) override {
            if (!viewer && all.gotAt < 0) all.gotAt = all.ticks;
        }
        void checkAutoExecBigSkill() override {
            if (!viewer) return;
            if (++all.ticks == kSpawnTick) kqScreens::show(kqSpawnEnergyBall{ForceType::Left, {300, 300}, 30});
        }
        TickTreasures& all;
        bool viewer;
    };
    TickTreasures() { kqCombatTreasures::setControllers(&own, &other); }
    ~TickTreasures() { kqCombatTreasures::setControllers(nullptr, nullptr); }
    int ticks = 0, gotAt = -1;
    Side own{*this, true}, other{*this, false};
};

// What a fight did: every blow (the battle frame it fell on, counted from the first blow, its
// target's side and cell, its result and damage), in the order of frames, and every draw of the
// battle generator in order, round by round as the runner's log parts them: a later wave counts
// its rounds from 1 again, and the turn a time-out's round begins as the fight ends is no round
// of the fight.
struct Trace {
    using Blow = std::tuple<long, int, int, int, long long>;
    std::vector<Blow> blows;
    std::vector<int> draws;
    bool operator==(const Trace& o) const { return blows == o.blows && draws == o.draws; }

    // Blows of one frame in one order, as the runner's log parts them by action.
    void add(double time, int side, int cell, int result, long long damage) {
        times.push_back(time);
        blows.emplace_back(0, side, cell, result, damage);
    }
    // A draw in the battle's current round.
    void drawn(int draw) { byRound[g_CombatRound ? g_CombatRound->getCurRound() : 0].push_back(draw); }
    void close() {
        if (g_CombatRound)
            for (const auto& [round, drawsOf] : byRound)
                if (round <= g_CombatRound->maxRound) draws.insert(draws.end(), drawsOf.begin(), drawsOf.end());
        byRound.clear();
        if (times.empty()) return;
        const double first = *std::min_element(times.begin(), times.end());
        for (size_t i = 0; i < blows.size(); ++i) std::get<0>(blows[i]) = std::lround((times[i] - first) * 32);
        std::sort(blows.begin(), blows.end());
        times.clear();
    }
    std::vector<double> times;
    std::map<int, std::vector<int>> byRound;
};

std::ostream& operator<<(std::ostream& out, const Trace& t) {
    out << t.blows.size() << " blows, " << t.draws.size() << " draws;";
    for (size_t i = 0; i < t.blows.size() && i < 12; ++i) {
        const auto& [frame, side, cell, result, damage] = t.blows[i];
        out << " [" << frame << " " << side << ":" << cell << " " << result << " " << damage << "]";
    }
    return out;
}

// The fighters of both sides' first waves.
size_t firstWaves(const Json& info) {
    size_t n = 0;
    for (const char* side : {"SelfHeroList", "EnemyHeroList"}) n += info[side]["FightSideList"][0]["BattleHeroList"].size();
    return n;
}

// Where two fights part: the first blow and the first draw that differ.
std::string whereTheyPart(const Trace& a, const Trace& b) {
    std::ostringstream out;
    auto blow = [&out](const std::vector<Trace::Blow>& blows, size_t i) {
        if (i >= blows.size()) return void(out << "none");
        const auto& [frame, side, cell, result, damage] = blows[i];
        out << "[" << frame << " " << side << ":" << cell << " " << result << " " << damage << "]";
    };
    size_t i = 0;
    while (i < a.blows.size() && i < b.blows.size() && a.blows[i] == b.blows[i]) ++i;
    if (i < a.blows.size() || i < b.blows.size()) {
        out << "blow " << i << ": ";
        blow(a.blows, i);
        out << " against ";
        blow(b.blows, i);
        out << "; ";
    }
    size_t d = 0;
    while (d < a.draws.size() && d < b.draws.size() && a.draws[d] == b.draws[d]) ++d;
    if (d < a.draws.size() || d < b.draws.size())
        out << "draw " << d << " of " << a.draws.size() << " against " << b.draws.size();
    return out.str();
}

// The runner's log as a trace.
Trace traceOf(const Json& log) {
    Trace t;
    auto take = [&t](const Json& events) {
        for (const Json& e : events)
            if (e["kind"] == "blow")
                t.add(e["time"].get<double>(), e["target"]["side"].get<int>(), e["target"]["cell"].get<int>(),
                      e["result"].get<int>(), e["damage"].get<long long>());
    };
    for (const Json& round : log) {
        for (const Json& draw : round["draws"]) t.draws.push_back(draw.get<int>());
        for (const Json& action : round["actions"]) take(action["events"]);
        take(round["events"]);
    }
    t.close();
    return t;
}

// Writes the screen's fight down as the runner's log does, by the battle's own clock.
struct TraceWatch : kqBattleWatch {
    TraceWatch() {
        g_CombatSystem->watch = this;
        kqGlobalUtil::Instance().setRandomObserver([this](int draw) { trace.drawn(draw); });
    }
    ~TraceWatch() override {
        kqGlobalUtil::Instance().setRandomObserver(nullptr);
        if (g_CombatSystem && g_CombatSystem->watch == this) g_CombatSystem->watch = nullptr;
    }
    void onBlow(const kqHero&, const kqHero& target, double, const kqDamageOutcome& outcome) override {
        const kqFighter* fighter = fighterOf(&target);
        trace.add(engine::Director::getInstance()->getTotalTime(), fighter->getForceType(),
                  fighter->getFormationIndex(), outcome.result, outcome.damage);
    }
    Trace trace;
};

class CombatScreenTest : public battletest::BattleSystemTest {
protected:
    CombatScreenTest() {
        g_GameData = std::make_shared<Json>(Json::parse(R"({"BaseInfo": {"Level": 12, "RoleName": "Lưu Bị"}})"));
        g_Self = createSelfRole();
        // A named role: a role without a name fights every battle as the prologue.
        g_Self->setName("Lưu Bị");
        // The client's state machine, run each frame as the host runs it: it purges what the
        // battle kept for reuse at the end of the frame after the main scene asks for it.
        g_GameStateMachine = new kqGameStateMachine;
        director()->setFrameHandler([](double dt) {
            if (g_GameStateMachine) g_GameStateMachine->update(dt);
        });
        main = engine::make<kqMainScene>();
        g_MainScene = main;
        director()->replaceScene(main.get());
        director()->stepFrame();
    }
    ~CombatScreenTest() override {
        main->free();
        g_MainScene.reset();
    }

    kqCombatWnd* screen() const { return main->getWnd<kqCombatWnd>(kqWnd::Combat); }
    kqCombatTalkWnd* talk() const { return main->getWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); }

    Json battle() const { return battleInfo; }

    Outcome byRunner() {
        kqCombatRunner::Input input;
        input.battleInfo = battle();
        input.combatType = COMBAT_TYPE_LOCALTEST;
        input.autoCombat = true;
        return byRunner(input);
    }
    // The model alone, as kq-battle plays it: on frames of its own, in no frame of the engine's.
    Outcome byRunner(const kqCombatRunner::Input& input) {
        kqOwnBattleFrames own;
        const uint64_t engineFrames = director()->getTotalFrames();
        kqCombatRunner runner;
        const Json out = runner.play(input);
        EXPECT_FALSE(out.contains("error")) << out.dump();
        EXPECT_EQ(director()->getTotalFrames(), engineFrames);
        if (out.contains("log")) runnerTrace = traceOf(out["log"]);
        return {out["result"].get<int>(), out["winSide"].get<int>(), out["rounds"].get<int>(), out["energy"].get<int>()};
    }

    // The battle on the screen as a local test battle, each talk line held `holdFrames` before it
    // is tapped on; until the finish state has graded it.
    // `type`: the battle's kind; a local test battle is made automatic once the screen shows, another
    // fights as the screen leaves it.
    // `automatic`: made automatic once the screen shows whatever its kind.
    Outcome onScreen(double speed, int talkId, int holdFrames, int type = COMBAT_TYPE_LOCALTEST, bool automatic = false) {
        data().combatTalkId = talkId;
        data().combatSceneId = 1;
        g_CombatSystem->lastTime = -1;
        g_CombatSystem->setAutoCombat(true);
        EXPECT_TRUE(g_CombatSystem->startBattle(type, Json{{"BattleInfo", battle()}}));
        kqCombatWnd* wnd = screen();
        EXPECT_NE(wnd, nullptr);
        if (!wnd) return {};
        EXPECT_EQ(wnd->layerScene()->heroList().size(), firstWaves(battle()));
        if (type == COMBAT_TYPE_LOCALTEST || automatic) g_CombatSystem->setAutoCombat(true);
        autoOnScreen = g_CombatSystem->isAutoCombat();
        while (wnd->speed() != speed) wnd->onSpeed();
        EXPECT_DOUBLE_EQ(director()->getStepRate(), speed);
        int held = 0;
        for (int frame = 0; frame < 30 * 1200; ++frame) {
            if (g_CombatStateMachine->getCurrStateId() == CombatState_Finish) break;
            if (talk() && talk()->talking() != kqCombatTalkWnd::Talk::None) {
                ++talkFrames;
                EXPECT_TRUE(g_CombatSystem->isPaused());
                if (++held >= holdFrames) {
                    held = 0;
                    talk()->onTouch();
                }
            }
            director()->stepFrame();
        }
        EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Finish);
        Outcome o{g_CombatSystem->combatResult->clientBattleResult.Result, g_CombatSystem->combatResult->winForce,
                  g_CombatRound->getCurRound(), static_cast<int>(kqCombatResult::legendEnergy())};
        g_CombatSystem->finish();
        return o;
    }

    // The fight on the screen, with its trace.
    Trace traceOnScreen(double speed, int type = COMBAT_TYPE_LOCALTEST, bool automatic = false) {
        // What is drawn before the battle sets its rounds back is no round's, as the runner
        // logs it, not the last battle's last round's.
        if (g_CombatRound) g_CombatRound->reset();
        TraceWatch watch;
        onScreen(speed, 0, 0, type, automatic);
        watch.trace.close();
        return watch.trace;
    }

    engine::RefPtr<kqMainScene> main;
    // The last fight byRunner played.
    Trace runnerTrace;
    bool autoOnScreen = false;
    Json battleInfo = battletest::fiveAgainstFive({.hp = 1200, .attack = 300, .defend = 60}, 777);
    int talkFrames = 0;
};

TEST_F(CombatScreenTest, TheScreenFightsTheRunnersBattleAtEverySpeedAndThroughItsTalks) {
    const Outcome expected = byRunner();
    ASSERT_GE(expected.result, 0);
    EXPECT_EQ(onScreen(1, 0, 0), expected);
    EXPECT_EQ(onScreen(1.6, 0, 0), expected);
    // The shipped talk of level 10001: an opening talk and one before round 3, each line held a
    // second and a half; the battle stands still meanwhile.
    EXPECT_EQ(onScreen(1.3, 10001, 45), expected);
    EXPECT_GT(talkFrames, 45);
    // A hidden screen puts the battle back to speed 1.
    screen()->hide();
    EXPECT_DOUBLE_EQ(director()->getStepRate(), 1);
}

// A talk is a level's: a talk id left set, as the last level battle leaves it, says nothing in a
// battle of another kind that no lineup window sets again (a replayed arena record, a legion
// boss); the level's own battle still talks.
TEST_F(CombatScreenTest, ATalkLeftSetByALevelBattleSaysNothingInABattleOfAnotherKind) {
    g_Self->kLegionBossHandler->chooseFightBoss({{"BossId", 1}, {"State", 0}, {"LeftHP", 63.5}});
    onScreen(1, 10001, 1, COMBAT_TYPE_LEGIONBOSS);
    EXPECT_EQ(talkFrames, 0);
    onScreen(1, 10001, 1);
    EXPECT_GT(talkFrames, 0) << "the level's own battle talks";
}

// The server counts a boss's loss from its own automatic replay: the screen leaves the boss fight
// automatic whatever the player chose for other fights, and it plays as the runner plays it.
TEST_F(CombatScreenTest, ALegionBossFightsAutomaticallyOnTheScreenAsTheRunnerPlaysIt) {
    g_Self->kLegionBossHandler->chooseFightBoss({{"BossId", 1}, {"State", 0}, {"LeftHP", 63.5}});
    kqCombatRunner::Input input;
    input.battleInfo = battle();
    input.combatType = COMBAT_TYPE_LEGIONBOSS;
    input.autoCombat = true;
    input.legionBossLeftHp = 63.5;
    const Json out = kqCombatRunner().play(input);
    ASSERT_FALSE(out.contains("error")) << out.dump();
    const Outcome expected{out["result"].get<int>(), out["winSide"].get<int>(), out["rounds"].get<int>(), out["energy"].get<int>()};
    EXPECT_EQ(onScreen(1, 0, 0, COMBAT_TYPE_LEGIONBOSS), expected);
    EXPECT_TRUE(autoOnScreen);
}

// A kind whose start turns the automatic battle on or off fights so whatever the player stored
// for other fights: the expedition on automatic (as the server's replay of it plays), a guarded
// world node by hand.
TEST_F(CombatScreenTest, AKindWhoseStartSetsTheAutomaticBattleFightsSoWhateverThePlayerStored) {
    struct Case {
        int type;
        bool automatic;
    } const cases[] = {{COMBAT_TYPE_YUANZHENG, true}, {COMBAT_TYPE_OCCUPY_RES, false}};
    for (const char* stored : {"", "0", "1"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.type) + " with the stored choice '" + stored + "'");
            kqGameCore::Instance().setConfigValue(kqCombatWnd::autoCombatKey(), stored);
            g_CombatSystem->setAutoCombat(!c.automatic);
            ASSERT_TRUE(g_CombatSystem->startBattle(c.type, Json{{"BattleInfo", battle()}}));
            ASSERT_NE(screen(), nullptr);
            EXPECT_TRUE(screen()->isShow());
            EXPECT_EQ(g_CombatSystem->isAutoCombat(), c.automatic);
            g_CombatSystem->finish();
        }
}

TEST_F(CombatScreenTest, CaocaoWithTheSpearmenAndThePhysicianFightsTheRunnersBattleAtEverySpeed) {
    // His fight-backs come between turns and hold the floor a second while their strike plays on.
    battleInfo["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][1] =
        battletest::hero(1016, 2, {.hp = 1200, .attack = 300, .defend = 60});
    const Outcome expected = byRunner();
    ASSERT_GE(expected.result, 0);
    EXPECT_EQ(onScreen(1, 0, 0), expected);
    EXPECT_EQ(onScreen(1.6, 0, 0), expected);
}

TEST_F(CombatScreenTest, TheSiegeEnginesElephantsAndCavalryFightTheRunnersBattleAtEverySpeed) {
    // The stone's flight, the trample, the rattan raise, the shamans' curse and the death squad's
    // charge on one side; the iron cavalry, the flying army, the thunder catapult, the twin
    // blades and the rattan troop on the other.
    const battletest::HeroValues v{.hp = 1200, .attack = 300, .defend = 60};
    std::vector<Json> own, enemy;
    for (auto [templateId, cell] : {std::pair{16, 7}, {32, 1}, {30, 2}, {28, 8}, {34, 3}})
        own.push_back(battletest::hero(templateId, cell, v));
    for (auto [templateId, cell] : {std::pair{9, 1}, {15, 7}, {19, 8}, {4, 2}, {30, 3}})
        enemy.push_back(battletest::hero(templateId, cell, v));
    battleInfo = battletest::battleInfo(battletest::side({battletest::wave(own)}),
                                        battletest::side({battletest::wave(enemy)}), 777);
    const Outcome expected = byRunner();
    ASSERT_GE(expected.result, 0);
    EXPECT_EQ(onScreen(1, 0, 0), expected);
    EXPECT_EQ(onScreen(1.6, 0, 0), expected);
}

// The fight the runner plays is the model alone: it makes no skeleton, neither a fighter's nor
// a missile's, a bomb's or any effect's, and yet every blow falls on the frame, on the fighter and
// for the damage the screen shows it with all of them drawn, at every speed, and every draw is
// the same. The archers shoot, the dancers and the spearmen strike, and fighters fall.
TEST_F(CombatScreenTest, TheModelAloneMakesNoSkeletonAndFightsTheScreensFightBlowByBlow) {
    const size_t skeletons = engine::SkeletonAnimation::madeCount();
    const Outcome expected = byRunner();
    EXPECT_EQ(engine::SkeletonAnimation::madeCount(), skeletons) << "no screen, no skeleton";
    ASSERT_GE(expected.result, 0);
    ASSERT_GT(runnerTrace.blows.size(), 10u);
    ASSERT_FALSE(runnerTrace.draws.empty());
    for (double speed : {1.0, 1.6}) {
        const size_t drawn = engine::SkeletonAnimation::madeCount();
        EXPECT_EQ(traceOnScreen(speed), runnerTrace) << speed;
        EXPECT_GT(engine::SkeletonAnimation::madeCount(), drawn + 10) << "the screen draws every fighter";
    }
}

// The fights the golden records hold (but the prologue, which waits for the player's taps),
// lineups of the siege engines, elephants, cavalry and the default one, and every shipped
// template: each headless and then on the screen at speeds 1 and 1.6, blow by blow and draw by
// draw. They follow one another as a
// player's fights do, so each headless fight is played with the screen still up behind the last
// one, as it stays behind the result windows: a screen that does not show a fight ticks none of it.
TEST_F(CombatScreenTest, EveryLineupFightsOnTheScreenBlowByBlowAsHeadless) {
    struct Fight {
        std::string name;
        kqCombatRunner::Input input;
    };
    std::vector<Fight> fights;
    for (const char* name : {"five_against_five.json", "golden/level_10001.json", "golden/level_10002.json",
                             "golden/level_10003.json", "golden/treasures.json", "golden/arena_duel.json"}) {
        std::ifstream file(std::string(KQ_SOURCE_ROOT) + "/tests/fixtures/battle/" + name);
        ASSERT_TRUE(file) << name;
        std::string error;
        std::optional<kqCombatRunner::Input> input = kqCombatRunner::parseInput(Json::parse(file), error);
        ASSERT_TRUE(input) << name << ": " << error;
        fights.push_back({name, *input});
    }
    auto local = [](std::string name, Json info) {
        kqCombatRunner::Input input;
        input.battleInfo = std::move(info);
        input.combatType = COMBAT_TYPE_LOCALTEST;
        input.autoCombat = true;
        return Fight{std::move(name), std::move(input)};
    };
    const battletest::HeroValues v{.hp = 1200, .attack = 300, .defend = 60};
    auto lineup = [&v](const std::vector<std::pair<int, int>>& heroes) {
        std::vector<Json> out;
        for (auto [templateId, cell] : heroes) out.push_back(battletest::hero(templateId, cell, v));
        return battletest::side({battletest::wave(out)});
    };
    fights.push_back(local("the default lineup", battleInfo));
    for (int seed : {777, 4096})
        fights.push_back(local("the siege engines, seed " + std::to_string(seed),
                               battletest::battleInfo(lineup({{16, 7}, {32, 1}, {30, 2}, {28, 8}, {34, 3}}),
                                                      lineup({{9, 1}, {15, 7}, {19, 8}, {4, 2}, {30, 3}}), seed)));
    // Every shipped template, dealt five a side in the hero table's order (the last fight fills up
    // from the first ones), each fight with a seed of its own.
    std::vector<int> templates;
    for (const auto& [id, record] : kqTables::get<kqHeroTable>().records) templates.push_back(id);
    for (size_t first = 0; first < templates.size(); first += 10) {
        std::vector<std::pair<int, int>> sides[2];
        for (size_t k = 0; k < 10; ++k)
            sides[k / 5].emplace_back(templates[(first + k) % templates.size()], std::array{1, 2, 3, 7, 8}[k % 5]);
        fights.push_back(local("the templates from " + std::to_string(templates[first]),
                               battletest::battleInfo(lineup(sides[0]), lineup(sides[1]), 777 + static_cast<int>(first))));
    }
    for (const Fight& fight : fights) {
        SCOPED_TRACE(fight.name);
        const Outcome expected = byRunner(fight.input);
        ASSERT_GE(expected.result, 0);
        ASSERT_GT(runnerTrace.blows.size(), 3u);
        battleInfo = fight.input.battleInfo;
        for (double speed : {1.0, 1.6}) {
            const Trace drawn = traceOnScreen(speed, fight.input.combatType, fight.input.autoCombat);
            EXPECT_EQ(drawn, runnerTrace) << "at speed " << speed << ", " << whereTheyPart(drawn, runnerTrace);
        }
    }
}

TEST_F(CombatScreenTest, AnEnergyBallGivesItsEnergyAtTheSameTickOnTheScreenAsHeadless) {
    int headless = -1;
    {
        TickTreasures treasures;
        byRunner();
        headless = treasures.gotAt;
    }
    EXPECT_GT(headless, TickTreasures::kSpawnTick);
    TickTreasures treasures;
    onScreen(1.6, 0, 0);
    EXPECT_EQ(treasures.gotAt, headless);
}

// The battle's own treasure controllers, counting the energy balls that reach them.
struct CountedTreasure : kqTreasureController {
    explicit CountedTreasure(kqCombatLegend** legend) : legend(legend) {}
    bool hasTreasure() const override { return *legend && (*legend)->hasGodEquip(); }
    int getTemplateId() const override { return *legend ? (*legend)->getTemplateId() : 0; }
    double getEnergyPercent() const override { return *legend ? (*legend)->getEnergyPercent() : 0; }
    bool isCanExec() const override { return *legend && (*legend)->isCanExec(); }
    bool execBigSkill() override { return *legend && (*legend)->execBigSkill(); }
    void addEnergy(double energy) override {
        ++balls;
        if (*legend) (*legend)->addEnergy(energy);
    }
    void checkAutoExecBigSkill() override {
        if (*legend) (*legend)->checkAutoExecBigSkill();
    }
    kqCombatLegend** legend;
    int balls = 0;
};

TEST_F(CombatScreenTest, WithTreasuresOnBothSidesTheScreenFightsTheRunnersBattle) {
    // Fallen enemies drop balls for the viewer's treasure; every round feeds both.
    auto treasure = [](int templateId, int skill) {
        return Json{{"TemplateId", templateId}, {"Quality", 1}, {"Level", 1}, {"Exp", 1}, {"FightValue", 1},
                    {"Energy", 0}, {"Force", 20}, {"Intelligence", 20}, {"Tili", 20}, {"Skill1Id", skill},
                    {"Skill2Id", 0}, {"Skill3Id", 0}, {"Skill4Id", 0}};
    };
    battleInfo["SelfGodEquip"] = treasure(1, 111);
    battleInfo["EnemyGodEquip"] = treasure(1, 111);
    CountedTreasure viewer(&g_CombatLegend), enemy(&g_CombatEnemyLegend);
    kqCombatTreasures::setControllers(&viewer, &enemy);
    const Outcome expected = byRunner();
    const int balls = viewer.balls + enemy.balls;
    ASSERT_GE(expected.result, 0);
    EXPECT_GT(balls, 0);
    for (double speed : {1.0, 1.6}) {
        viewer.balls = enemy.balls = 0;
        EXPECT_EQ(onScreen(speed, 0, 0), expected) << speed;
        EXPECT_EQ(viewer.balls + enemy.balls, balls) << speed;
    }
    kqCombatTreasures::setControllers(nullptr, nullptr);
}

// Battle after battle on the screen, each ended and left as the result windows leave it: the
// engine holds after a battle what it held after that seed's first battle. The screen keeps the
// last battle's field until the next one loads, and what that field still holds at the end
// depends on how the fight went, so each seed is measured against itself; the first battle
// builds the screen and the fighters' shared art, which stay.
TEST_F(CombatScreenTest, FiftyBattlesOnTheScreenLeaveNothingBehind) {
    const std::vector<int> seeds = {1, 3, 7, 29, 40};
    std::vector<battletest::Held> firstOf;
    for (int battle = 0; battle < 50; ++battle) {
        const size_t seed = static_cast<size_t>(battle) % seeds.size();
        battleInfo["RandomSeed"] = seeds[seed];
        ASSERT_GE(onScreen(1, 0, 0).result, 0) << "battle " << battle + 1;
        main->exitFightState();  // as the result windows do when the player leaves the battle
        director()->stepFrame();
        EXPECT_TRUE(g_FightAnimTable.empty()) << "battle " << battle + 1;
        const battletest::Held after = battletest::heldNow();
        if (firstOf.size() < seeds.size()) {
            firstOf.push_back(after);
            continue;
        }
        EXPECT_EQ(after, firstOf[seed]) << "after battle " << battle + 1 << " (seed " << seeds[seed]
                                        << "): " << battletest::describe(after)
                                        << ", after its first: " << battletest::describe(firstOf[seed]);
    }
}

}  // namespace
