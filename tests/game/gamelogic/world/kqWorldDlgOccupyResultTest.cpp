// The world map's result toast as a player reads it: the line of a node taken, whatever the
// node's name and output, keeps inside its panel and on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/world/kqWorldDlgOccupyResult.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Each test starts with the role already in the game, the main scene shown and the notice poll
// answered, so that the toast opens over the scene a player has.
class WorldDlgOccupyResultTest : public roletest::RoleTest {
protected:
    WorldDlgOccupyResultTest() {
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
};

TEST_F(WorldDlgOccupyResultTest, EveryShippedNodesTakenLineKeepsInsideItsPanel) {
    const Json won = {{"Result", 3}};
    int lines = 0;
    // Walks the whole node table, so a node added later with a longer name or output is judged
    // too.
    for (const auto& [id, record] : kqTables::get<kqWorldNodeTable>().records) {
        kqWnd::showWorldNodeOccupyResult(*scene, {E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES, &won, &record});
        auto* toast = scene->getWnd<kqWorldDlgOccupyResult>(kqWnd::WorldNodeOccupResult);
        ASSERT_NE(toast, nullptr);
        h.stepFrames(1);
        // A record may give an empty line; counting the others keeps the test from passing when no
        // text was ever laid out.
        if (!toast->nodeLine()->getString().empty()) ++lines;
        // ADD_FAILURE records the fault and goes on, so one run names every node whose line does
        // not fit.
        for (const std::string& fault : e2etest::layoutFaults(h.draw(), toast, engine::Director::getInstance()->getWinSize()))
            ADD_FAILURE() << id << " " << record.name << ": " << fault;
        toast->hide();
    }
    EXPECT_GT(lines, 0) << "no node gave a line to judge";
}

}  // namespace
