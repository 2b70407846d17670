// The roster's lineup tab as a player reaches it against the stand-in at level 25: the five
// lineups with their titles and power, and the adjust button,
// which opens the lineup editor on its lineup with the roster back when the editor closes.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/hero/kqHeroList_Formation.hpp"
#include "tests/game/e2e/HeroWindowsSupport.hpp"

namespace {

kqserver::GameServer::Options atLevel25() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.roleLevel = 25;
    return options;
}

class HeroFormationListE2eTest : public e2etest::HeroWindowsTest {
protected:
    HeroFormationListE2eTest() : e2etest::HeroWindowsTest(atLevel25()) {}
    static kqFormationWnd* editor() { return g_MainScene ? g_MainScene->getWnd<kqFormationWnd>(kqWnd::Formation) : nullptr; }
};

TEST_F(HeroFormationListE2eTest, TheLineupTabListsFiveLineupsAndItsAdjustButtonOpensTheEditor) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
    ASSERT_TRUE(tapWhenShown([] { return roster()->tabButton(kqHeroWnd::kTabFormation); }));
    ASSERT_TRUE(pumpUntil([] { return roster()->currTab() == kqHeroWnd::kTabFormation; }));
    kqHeroList_FormationList* list = roster()->formationList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list->items()[k]->name()->getString(), getStringTable(600530 + k)) << k;
    kqHeroList_Formation* campaign = list->items()[0].get();
    // A new device holds no lineup yet: no heroes, power 0.
    EXPECT_EQ(campaign->shownCells() == 0, campaign->power()->getString() == "0");

    ASSERT_TRUE(tapWhenShown([&] { return campaign->btnAdjust(); }));
    ASSERT_TRUE(pumpUntil([] { return editor() && editor()->isShow(); })) << lastBubble();
    EXPECT_EQ(editor()->editType(), FormationType_WarPath);
    EXPECT_FALSE(roster()->isVisible());
    ASSERT_TRUE(pumpUntil(touchesOn));
    ASSERT_TRUE(tapWhenShown([] { return editor()->btnClose(); }));
    ASSERT_TRUE(pumpUntil([] { return !editor()->isShow(); }));
    ASSERT_TRUE(pumpUntil([] { return roster()->isVisible(); }));
    EXPECT_TRUE(roster()->isShow());
}

}  // namespace
