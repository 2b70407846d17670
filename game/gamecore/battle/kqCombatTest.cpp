/*
 * Loads one local battle record and starts battles from it without a server answer. Creation reads
 * the record once, and each numbered entry point pairs a data slot with a scene and hands both to
 * a shared routine, which overwrites the rules part of the record, wraps it like a battle-ready
 * answer and passes it to the global battle system. That system must already exist, or nothing
 * happens.
 */
#include "game/gamecore/battle/kqCombatTest.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqScreens.hpp"

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kTestModule = "config/test/testCombat_test";
}

std::unique_ptr<kqCombatTest> kqCombatTest::create() {
    std::unique_ptr<kqCombatTest> test(new kqCombatTest());
    test->init();
    return test;
}

kqCombatTest::~kqCombatTest() = default;

// A missing module or a throwing load is only logged and leaves both slots null, so creation still
// succeeds and playing them does nothing.
void kqCombatTest::init() {
    testData1 = testData5 = nullptr;
    try {
        if (!dataModuleExists(kTestModule)) {
            echo(std::string("warning: kqCombatTest: no test record ") + kTestModule);
            return;
        }
        auto record = std::make_shared<Json>(*loadStructuredModule(kTestModule));
        // Both slots point at one object, so what play writes through the first is also seen
        // through the fifth; repeating the edits gives the same values.
        testData1 = testData5 = record;
    } catch (const std::exception& e) {
        echo(std::string("warning: kqCombatTest: ") + e.what());
    }
}

void kqCombatTest::play(const std::shared_ptr<Json>& info, int sceneId, int talkId) {
    if (!info || !g_CombatSystem) return;
    kqScreens::show(kqHideEmbattle{});
    Json& battle = *info;
    // A test battle brings no treasure of its own, and its formations give nothing.
    battle.erase("SelfGodEquip");
    battle["MaxRoundNum"] = kMaxRoundNum;
    // startBattle seeds the generator from this field, so every run of a record begins from the
    // same seed.
    battle["RandomSeed"] = kRandomSeed;
    battle["SelfFormation"] = Json{{"FormationId", 0}, {"FormationLevel", 0}};
    battle["EnemyFormation"] = Json{{"FormationId", 0}, {"FormationLevel", 0}};
    // The record takes a copy of the edited battle, so it must be built after the edits above.
    const Json record{{"LevelMode", 1}, {"ForceLevelId", 1001}, {"ForceMapId", 1}, {"BattleInfo", battle}};
    if (kqCombatData* data = g_CombatSystem->combatData) {
        data->combatSceneId = sceneId;
        data->combatTalkId = talkId;
    }
    g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, record);
}

void kqCombatTest::play1() { play(testData1, COMBAT_SCENE_DAOFEI, 0); }
void kqCombatTest::play2() { play(testData2, COMBAT_SCENE_PATA, 0); }
void kqCombatTest::play3() { play(testData3, COMBAT_SCENE_HEROTRIAL, 0); }
void kqCombatTest::play4() { play(testData4, COMBAT_SCENE_WORLD_FORMATION2, 0); }
void kqCombatTest::play5() { play(testData5, COMBAT_SCENE_WORLD_FORMATION2, 0); }
