#pragma once
// A battle on the main scene's battle screen with the tutorial's manager made, for the guides
// that act inside a battle: the role of a name and level, the manager initialised, the main
// scene running; the battle ends and everything goes with the test.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace guidebattletest {

class GuidedBattleTest : public battletest::BattleSystemTest {
protected:
    GuidedBattleTest(int level, const std::string& name) {
        g_GameData = std::make_shared<battletest::Json>(battletest::Json{{"BaseInfo", {{"Level", level}, {"RoleName", name}}}});
        g_Self = createSelfRole();
        g_Self->setName(name);
        g_Guide = kqGuide::create();
        g_Guide->init();
        main = engine::make<kqMainScene>();
        g_MainScene = main;
        director()->replaceScene(main.get());
        director()->stepFrame();
    }
    ~GuidedBattleTest() override {
        if (g_CombatSystem) g_CombatSystem->finish();
        main->free();
        g_MainScene.reset();
        delete g_Guide;
        g_Guide = nullptr;
    }

    engine::RefPtr<kqMainScene> main;
};

}  // namespace guidebattletest
