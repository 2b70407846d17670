// The battle talk window and the tutorial: a level battle without a talk set has its opening
// over at once, and a level script's tutorial talk holds the battle until the player closes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamelogic/guide/GuideBattleTestSupport.hpp"

namespace {

using namespace battletest;

class CombatTalkGuideTest : public guidebattletest::GuidedBattleTest {
protected:
    CombatTalkGuideTest() : GuidedBattleTest(3, "Lưu Bị") {}
};

TEST_F(CombatTalkGuideTest, Level10003TalksOnceTheOpeningIsOverAndTheTalkHoldsTheBattle) {
    data().combatTalkId = 424242;  // no such talk: the opening is over at once
    Json record{{"LevelMode", ELevelMode::ELevelMode_Normal}, {"ForceMapId", 1}, {"ForceLevelId", 10003},
                {"BattleInfo", fiveAgainstFive({})}};
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, record);
    kqGuideWnd* overlay = nullptr;
    for (int frame = 0; frame < 30 * 20 && !overlay; ++frame) {
        director()->stepFrame();
        overlay = main->getWnd<kqGuideWnd>(kqWnd::Guide);
    }
    ASSERT_TRUE(overlay) << "the tutorial's overlay shows the talk";
    EXPECT_TRUE(overlay->isShow());
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Fight);
    EXPECT_FALSE(overlay->texts().empty() && overlay->lbDlgContent(overlay->leftShow())->getString().empty())
        << "the adviser talks";
    // The adviser pages through what it says; a tap once all is said ends the talk.
    for (int tap = 0; tap < 6 && overlay->isShow(); ++tap) {
        EXPECT_TRUE(g_CombatSystem->isPaused());
        h.tapNode(overlay->btnTouchTest());
        h.stepFrames(1);
    }
    EXPECT_FALSE(overlay->isShow());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    for (int frame = 0; frame < 30 * 5; ++frame) director()->stepFrame();
    EXPECT_FALSE(g_CombatSystem->isPaused()) << "the talk came once";
}

TEST_F(CombatTalkGuideTest, Level20001PointsAtTheAutoCombatButtonAtTheFirstTurnAndTheTapSwitchesItOn) {
    data().combatTalkId = 424242;
    Json record{{"LevelMode", ELevelMode::ELevelMode_Normal}, {"ForceMapId", 2}, {"ForceLevelId", 20001},
                {"BattleInfo", fiveAgainstFive({})}};
    // The player stands at 20001, past the level whose star lets a role fight automatically.
    kqLevelMode& normal = *g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
    normal.setCurForceId(2);
    normal.setCurLevelId(20001);
    g_CombatSystem->setAutoCombat(false);
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, record);
    g_CombatSystem->setAutoCombat(false);
    kqGuideWnd* overlay = nullptr;
    for (int frame = 0; frame < 30 * 20 && !overlay; ++frame) {
        director()->stepFrame();
        overlay = main->getWnd<kqGuideWnd>(kqWnd::Guide);
    }
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(g_CombatSystem->isPaused());
    auto* screen = main->getWnd<kqCombatWnd>(kqWnd::Combat);
    ASSERT_TRUE(screen && screen->layerUIAutoFight());
    const engine::Vec2 button = screen->layerUIAutoFight()->getPosition();
    // A 1136 x 640 frame is wider than 4:3: 85 to the left, 110 up.
    EXPECT_EQ(overlay->layerFinger()->getPosition(), (engine::Vec2{button.x - 85, button.y + 110}));
    EXPECT_TRUE(overlay->spriteFinger()->isVisible());
    h.tapNode(overlay->btnTouchFunc());
    h.stepFrames(1);
    EXPECT_FALSE(overlay->isShow());
    EXPECT_FALSE(g_CombatSystem->isPaused());
    EXPECT_TRUE(g_CombatSystem->isAutoCombat());
}

}  // namespace
