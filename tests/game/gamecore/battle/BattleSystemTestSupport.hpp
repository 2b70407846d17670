#pragma once
// A whole battle system over the shipped data tables, beside a running scene, for the tests of
// the battle's sides, states, rounds, outcome and runner; and the battle-ready records they
// fight from, in the answer's own form.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/battle/kqBattleHost.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace battletest {

using Json = nlohmann::ordered_json;

// Heroes and troops whose skills the skill table holds, so their attacks are real.
inline constexpr int kZhenji = 1025, kZhaoyun = 1021, kLvbu = 1013, kDiaochan = 1005, kCaocao = 1016;
inline constexpr int kDaodunbing = 1, kChangqiangbing = 2, kGongjianshou = 11, kYishi = 21, kDaoshi = 27;

struct HeroValues {
    double hp = 3000, attack = 300, defend = 100;
};

// One battle hero of a ready answer: the template's six skills at level 1.
inline Json hero(int templateId, int cell, const HeroValues& v = {}) {
    Json main = {{"Force", 50}, {"Intelligence", 50}, {"Tili", 50}};
    const rvHeroRecord* record = g_DataConfig ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    for (int slot = 0; slot < 6; ++slot) {
        const double id = record ? record->skillId[slot].value_or(0) : 0;
        main["Skill" + std::to_string(slot) + "Id"] = static_cast<int>(id);
        main["Skill" + std::to_string(slot) + "Level"] = id > 0 ? 1 : 0;
    }
    Json extra = {{"HP", v.hp},           {"PhysicAttack", v.attack}, {"PhysicDefend", v.defend},
                  {"MagicAttack", v.attack}, {"MagicDefend", v.defend}, {"Violent", 50},
                  {"Tough", 50},          {"Hit", 100},               {"Dodge", 20},
                  {"Resist", 10},         {"ResistPercent", 0},       {"MagicResistPercent", 0},
                  {"ViolentPercent", 1.5}};
    for (const char* key : {"MagicResist", "Courage", "Knowledge", "ExceptResist", "Reback", "RebackHurt", "EnergyBack",
                            "PierceDamage", "Block"})
        extra[key] = 0;
    return Json{{"HeroBaseInfo", {{"TemplateId", templateId}, {"Level", 10}, {"Star", 1}, {"Quality", 2},
                                  {"FormationIndex", cell}}},
                {"HeroMainAttrInfo", main},
                {"HeroExtraAttrInfo", extra}};
}

inline Json wave(const std::vector<Json>& heroes) {
    return Json{{"BattleHeroListLen", heroes.size()},
                {"BattleHeroList", heroes},
                {"FormationInfo", {{"FormationId", 0}, {"FormationLevel", 90}}}};
}

inline Json side(const std::vector<Json>& waves) {
    return Json{{"FightSideListLen", waves.size()}, {"FightSideList", waves}};
}

inline Json battleInfo(const Json& self, const Json& enemy, int64_t seed = 4096, int maxRound = 30) {
    return Json{{"RandomSeed", seed}, {"MaxRoundNum", maxRound}, {"SelfHeroList", self}, {"EnemyHeroList", enemy}};
}

// Five real fighters a side, with the given values.
inline Json fiveAgainstFive(const HeroValues& v, int64_t seed = 4096, int maxRound = 30) {
    const Json self = side({wave({hero(kZhaoyun, 1, v), hero(kLvbu, 2, v), hero(kChangqiangbing, 3, v),
                                  hero(kZhenji, 7, v), hero(kYishi, 8, v)})});
    const Json enemy = side({wave({hero(kDaodunbing, 1, v), hero(kChangqiangbing, 2, v), hero(kGongjianshou, 4, v),
                                   hero(kDaoshi, 7, v), hero(kDiaochan, 8, v)})});
    return battleInfo(self, enemy, seed, maxRound);
}

// The battle system on a watched host: its fight runs on the engine's frames, as the client's
// does, and a test may put a screen on the running scene. Made `Headless`, the host runs its
// fight on frames of its own, as kq-battle does, and the engine makes no frame of it.
class BattleSystemTest : public gametest::GameTest {
protected:
    struct Headless {};
    BattleSystemTest() : stage(runStage()), host(std::make_unique<kqBattleHost>(kqBattleHost::Watched{})) {}
    explicit BattleSystemTest(Headless) : stage(runStage()), host(std::make_unique<kqBattleHost>()) {}

    static engine::RefPtr<engine::Scene> runStage() {
        engine::RefPtr<engine::Scene> made = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(made.get());
        return made;
    }

    kqCombatData& data() { return *g_CombatSystem->combatData; }
    // Steps the director for that many seconds, ticking the battle once a step.
    void tickFor(double seconds) {
        const double end = director()->getTotalTime() + seconds;
        while (director()->getTotalTime() < end - 1e-9) {
            director()->stepFrame();
            g_CombatSystem->update();
        }
    }

    // The headless run of a runner's input (as kq-battle plays it): its output.
    Json play(const Json& input) {
        std::string error;
        auto parsed = kqCombatRunner::parseInput(input, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return {};
        kqCombatRunner runner;
        return runner.play(*parsed);
    }

    // The running scene a test puts a screen's parts on.
    engine::RefPtr<engine::Scene> stage;
    std::unique_ptr<kqBattleHost> host;
    engine::Scene* scene = stage.get();
};

// What the engine holds between battles: the scheduler's entries, the action manager's targets
// and actions, and the live nodes. A battle that leaves something behind makes one of them grow.
struct Held {
    size_t updates, timers, pausedTargets, actionTargets, runningActions, nodes;
    bool operator==(const Held&) const = default;
};

inline Held heldNow() {
    engine::Director* d = engine::Director::getInstance();
    return {d->getScheduler()->updateCount(),       d->getScheduler()->timerCount(),
            d->getScheduler()->pausedTargetCount(), d->getActionManager()->targetCount(),
            d->getActionManager()->getNumberOfRunningActions(), engine::Node::liveCount()};
}

inline std::string describe(const Held& h) {
    return "updates " + std::to_string(h.updates) + ", timers " + std::to_string(h.timers) + ", paused targets " +
           std::to_string(h.pausedTargets) + ", action targets " + std::to_string(h.actionTargets) + ", actions " +
           std::to_string(h.runningActions) + ", nodes " + std::to_string(h.nodes);
}

}  // namespace battletest
