// A star raised as a player does it against the stand-in: the hero button, the card of a hero
// holding enough fragments, the star-up tab with the cost the shipped tables ask, the button,
// yes; the stand-in takes the fragments and gold and the result window plays the new stars.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class HeroStarUpTest : public e2etest::ClientServerTest {
protected:
    static kqHeroDetailWnd* detail() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail) : nullptr;
    }
    static kqHeroWnd* roster() { return g_MainScene ? g_MainScene->getWnd<kqHeroWnd>(kqWnd::Hero) : nullptr; }
    // The card of the first owned hero (fragments enough for a new hero come before it).
    static engine::Node* firstHeroCard() {
        for (const auto& card : roster()->list(EHeroTab::All)->items())
            if (!card->heroDesc().isFrag && card->heroDesc().heroTemplateId > 0) return card->button();
        return nullptr;
    }
    static kqHeroDetailWnd_HeroStarUp* result() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroDetailWnd_HeroStarUp>(kqWnd::HeroStarUp) : nullptr;
    }
    static bool touchesOn() { return engine::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    // From the city: the hero button, the first hero's card, the arrows to the hero, its star-up
    // tab.
    kqHeroDetailWnd_Starup* openStarUpTab(int hero) {
        EXPECT_TRUE(tapWhenShown([]() -> engine::Node* {
            kqMainWnd* city = g_MainScene->mainWnd();
            return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
        }));
        if (!pumpUntil([] { return roster() && roster()->isShow(); })) return nullptr;
        EXPECT_TRUE(tapWhenShown(firstHeroCard));
        if (!pumpUntil([] { return detail() && detail()->isShow(); })) return nullptr;
        for (int step = 0; step < 11 && detail()->hero().value("TemplateId", 0) != hero; ++step) {
            EXPECT_TRUE(pumpUntil(touchesOn));
            EXPECT_TRUE(tapWhenShown([] { return detail()->arrows()[3]; }));
            h.stepFrames(1);
        }
        EXPECT_TRUE(pumpUntil(touchesOn));
        if (detail()->hero().value("TemplateId", 0) != hero) return nullptr;
        EXPECT_TRUE(tapWhenShown([] {
            return detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagTabButton + EHeroDetailTab::StarUp - 1);
        }));
        if (!pumpUntil([] { return detail()->currTab() == EHeroDetailTab::StarUp; })) return nullptr;
        return dynamic_cast<kqHeroDetailWnd_Starup*>(detail()->panel(EHeroDetailTab::StarUp));
    }
};

// The fixture's hero 1002 stands at 2 stars with 60 of its fragments; star 3 takes 50 and
// 10000 gold.
TEST_F(HeroStarUpTest, AStarIsRaisedFromTheTabAndTheResultPlaysTheNewStars) {
    constexpr int kHero = 1002;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    kqHeroDetailWnd_Starup* tab = openStarUpTab(kHero);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->starNow()->getString(), "2");
    EXPECT_EQ(tab->starNext()->getString(), "3");
    EXPECT_EQ(tab->fragHeld()->getString(), "60");
    EXPECT_EQ(tab->fragNeed()->getString(), "/50");
    EXPECT_EQ(tab->fragHeld()->getColor(), FONT_COLOR_GREEN);
    EXPECT_EQ(tab->gold()->getString(), "10000");
    std::array<std::string, 4> foretold;
    for (int row = 1; row <= 4; ++row) foretold[row - 1] = tab->rowNext(row)->getString();

    ASSERT_TRUE(tapWhenShown([&] { return tab->button(); }));
    ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* {
        return g_MessageBox->m_yesnoMsgBox ? g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(2) : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return result() && result()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::UpgradeHeroStar_Req), 1u);
    EXPECT_EQ(detail()->hero().value("Star", 0), 3);
    EXPECT_EQ(g_Self->kFragHandler->getHeroFragCount(kHero), 10);
    EXPECT_EQ(tab->record().star1, 2);
    EXPECT_EQ(tab->record().star2, 3);
    // The tab now shows the next step, short of fragments.
    EXPECT_EQ(tab->starNow()->getString(), "3");
    EXPECT_EQ(tab->fragHeld()->getColor(), FONT_COLOR_RED);
    // The stand-in's hero is the one the tab foretold: its fight value and growths at 3 stars.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(tab->rowNow(row)->getString(), foretold[row - 1]) << row;
    // The green growths 1.6, 0.96 and 0.96 by the factors 0.6 and 0.75; level 8's green 175 at
    // two stars (105) and the star's 175 x 0.15 more.
    EXPECT_DOUBLE_EQ(tab->record().wuli1, 0.96);
    EXPECT_DOUBLE_EQ(tab->record().wuli2, 1.2);
    EXPECT_DOUBLE_EQ(tab->record().zhili2, 0.72);
    EXPECT_DOUBLE_EQ(tab->record().tili2, 0.72);
    EXPECT_EQ(tab->record().fight1, 105);
    EXPECT_EQ(tab->record().fight2, 131);
    ASSERT_TRUE(pumpUntil([] { return result()->star(3)->isVisible() && result()->rowNew(4)->isVisible(); }));
    EXPECT_FALSE(result()->star(4)->isVisible());
    ASSERT_TRUE(tapWhenShown([] { return result()->btnClose(); }));
    ASSERT_TRUE(pumpUntil([] { return !result()->isShow(); }));
}

// The fixture's hero 1001 stands at 1 star with 19 of the 20 fragments star 2 takes.
TEST_F(HeroStarUpTest, OneFragmentShortTheCountIsRedAndThePressOpensWhereToObtain) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    kqHeroDetailWnd_Starup* tab = openStarUpTab(1001);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->fragHeld()->getString(), "19");
    EXPECT_EQ(tab->fragNeed()->getString(), "/20");
    EXPECT_EQ(tab->fragHeld()->getColor(), FONT_COLOR_RED);
    ASSERT_TRUE(tapWhenShown([&] { return tab->button(); }));
    ASSERT_TRUE(pumpUntil([] {
        const kqBaseWnd* way = g_MainScene->getWnd(kqWnd::NewHeroGetWay);
        return way && way->isShow();
    }));
    EXPECT_EQ(requestsOf(MSG_ID::UpgradeHeroStar_Req), 0u);
}

}  // namespace
