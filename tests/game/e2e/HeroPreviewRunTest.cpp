// The recruit pools' preview in the running client against the stand-in, opened by name as an
// input script's "run showHeroPreview" does until the tavern's button opens it: the shipped
// tavern table's common and advanced pools, and the close.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/hero/kqHeroPreviewWnd.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class HeroPreviewRunTest : public e2etest::ClientServerTest {
protected:
    static kqHeroPreviewWnd* preview() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroPreviewWnd>(kqWnd::HeroPreview) : nullptr;
    }
    static std::vector<int> shown() {
        std::vector<int> ids;
        for (const auto& c : preview()->list()->items())
            if (c->isVisible() && c->heroData()) ids.push_back(static_cast<int>(*c->heroData()->id));
        return ids;
    }
};

TEST_F(HeroPreviewRunTest, ThePreviewListsTheShippedPoolsAndSwitchesBetweenThem) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(kqWnd::runOperation(*g_MainScene, "showHeroPreview"));
    ASSERT_TRUE(pumpUntil([] { return preview() && preview()->isShow(); }));
    // Below purple, in the table's order, each hero once.
    EXPECT_EQ(shown(), (std::vector<int>{1009, 1022, 2007, 2017}));
    ASSERT_TRUE(tapWhenShown([] { return preview()->btnAdvance(); }));
    EXPECT_EQ(shown().size(), 26u);
    EXPECT_EQ(preview()->list()->columnsShown(), 13u);
    ASSERT_TRUE(tapWhenShown([] { return preview()->btnClose(); }));
    EXPECT_FALSE(preview()->isShow());
}

}  // namespace
