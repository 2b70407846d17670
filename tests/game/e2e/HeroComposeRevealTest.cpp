// Fragments composed as a player does it against the stand-in. A hero: the hero button, the
// card of the fragments that suffice, compose; the stand-in takes the fragments and gold the
// shipped tables ask, the window closes and the reveal shows the new hero, which the roster
// then lists as owned. A god part: the bag, its god-part tab, the fragment that suffices,
// compose, and the same window's compose for its quality's fragments and gold.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class HeroComposeRevealTest : public e2etest::ClientServerTest {
protected:
    static kqHeroWnd* roster() { return g_MainScene ? g_MainScene->getWnd<kqHeroWnd>(kqWnd::Hero) : nullptr; }
    static kqFragHeroComposeWnd* compose() {
        return g_MainScene ? g_MainScene->getWnd<kqFragHeroComposeWnd>(kqWnd::FragHeroCompose) : nullptr;
    }
    static kqHeroNewShowWnd* reveal() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroNewShowWnd>(kqWnd::HeroNewShow) : nullptr;
    }
    // The roster's card of a hero, as fragments or as owned.
    static engine::Node* cardOf(int id, bool frag) {
        for (const auto& card : roster()->list(EHeroTab::All)->items())
            if (card->heroDesc().heroTemplateId == id && card->heroDesc().isFrag == frag) return card->button();
        return nullptr;
    }
};

// The fixture's hero 1003 is not owned and holds the 20 fragments of its start star 2, which
// also costs the star table's 5000 gold.
TEST_F(HeroComposeRevealTest, AHeroComposedFromItsFragmentsIsRevealedAndJoinsTheRoster) {
    constexpr int kHero = 1003;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const double gold = kqWealthHandler::getWealthMoneyByType(EAwardType_Gold).first;
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
    ASSERT_TRUE(tapWhenShown([] { return cardOf(kHero, true); }));
    ASSERT_TRUE(pumpUntil([] { return compose() && compose()->isShow(); }));
    EXPECT_EQ(compose()->count()->getString(), "20/20");
    EXPECT_EQ(compose()->price()->getString(), "5000");

    ASSERT_TRUE(tapWhenShown([] { return compose()->btnCompose(); }));
    ASSERT_TRUE(pumpUntil([] { return reveal() && reveal()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::UpgradeHeroStar_Req), 1u);
    EXPECT_FALSE(compose()->isShow());
    ASSERT_NE(g_Self->kHeroHandler->getHeroByTemplateId(kHero), nullptr);
    EXPECT_EQ(g_Self->kHeroHandler->getHeroByTemplateId(kHero)->value("Star", 0), 2);
    EXPECT_EQ(g_Self->kFragHandler->getHeroFragCount(kHero), 0);
    EXPECT_EQ(kqWealthHandler::getWealthMoneyByType(EAwardType_Gold).first, gold - 5000);

    // The reveal shows the new hero as a hero, with its two stars, and ends on the first tap.
    ASSERT_TRUE(pumpUntil([] { return reveal()->canClick(); }));
    EXPECT_EQ(reveal()->name()->getString(), kqTables::get<kqHeroTable>().getRecord(kHero)->name);
    EXPECT_FALSE(reveal()->isFrag());
    EXPECT_TRUE(reveal()->star(2)->isVisible());
    EXPECT_FALSE(reveal()->star(3)->isVisible());
    h.tapNode(reveal()->touchButton());
    ASSERT_TRUE(pumpUntil([] { return !reveal()->isShow(); }));
    ASSERT_TRUE(pumpUntil([] { return roster()->visibleState() && cardOf(kHero, false) != nullptr; }));
    EXPECT_EQ(cardOf(kHero, true), nullptr);
}

// The fixture holds 10 fragments of the god part 5001101, a green piece: 10 fragments and 5000
// gold make it.
TEST_F(HeroComposeRevealTest, AGodPartIsComposedFromTheBagThroughTheComposeWindow) {
    constexpr int kPart = 5001101;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const double gold = kqWealthHandler::getWealthMoneyByType(EAwardType_Gold).first;
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuBag().get() : nullptr;
    }));
    auto bag = [] { return g_MainScene->getWnd<kqBagWnd>(kqWnd::Bag); };
    ASSERT_TRUE(pumpUntil([&] { return bag() && bag()->isShow(); }));
    // The tab's button in the bag's layout.
    ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* {
        for (const auto& layout : bag()->getChildren())
            if (engine::Node* b = layout->getChildByTag(kqBagWnd::kTagTabButton + EBagTab::GodPart - 1)) return b;
        return nullptr;
    }));
    ASSERT_TRUE(pumpUntil([&] { return bag()->currTab() == EBagTab::GodPart; }));
    auto partCell = [&]() -> engine::Node* {
        for (const auto& cell : bag()->list(EBagTab::GodPart)->items())
            if (cell->entry() && cell->entry()->value("TemplateId", 0) == kPart) return cell->btnFrame();
        return nullptr;
    };
    ASSERT_TRUE(tapWhenShown(partCell));
    ASSERT_TRUE(tapWhenShown([&] { return bag()->panelDetail()->btnCompose(); }));
    auto equip = [] { return g_MainScene->getWnd<kqFragComposeWnd>(kqWnd::FragCompose); };
    ASSERT_TRUE(pumpUntil([&] { return equip() && equip()->isShow(); }));
    EXPECT_EQ(equip()->count()->getString(), "10/10");
    EXPECT_EQ(equip()->price()->getString(), "5000");
    ASSERT_TRUE(tapWhenShown([&] { return equip()->btnCompose(); }));
    ASSERT_TRUE(pumpUntil([&] { return !equip()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::EquipFragCompose_Req), 1u);
    EXPECT_EQ(g_Self->kFragHandler->getEquipFragCount(kPart), 0);
    EXPECT_EQ(kqWealthHandler::getWealthMoneyByType(EAwardType_Gold).first, gold - 5000);
}

}  // namespace
