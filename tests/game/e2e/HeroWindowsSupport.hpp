#pragma once
// The road of a player into the hero windows against the stand-in: the hero button, the first
// owned hero's card, the detail window's arrows to a hero, and one of its tabs.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace e2etest {

class HeroWindowsTest : public ClientServerTest {
protected:
    using ClientServerTest::ClientServerTest;
    static kqHeroDetailWnd* detail() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail) : nullptr;
    }
    static kqHeroWnd* roster() { return g_MainScene ? g_MainScene->getWnd<kqHeroWnd>(kqWnd::Hero) : nullptr; }
    static bool touchesOn() { return engine::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    static bool shown(kqWndId id) {
        const kqBaseWnd* wnd = g_MainScene ? g_MainScene->getWnd<kqBaseWnd>(id) : nullptr;
        return wnd && wnd->isShow();
    }
    // The hero button, the first owned hero's card, then the arrows until the hero shows.
    void openHeroDetail(int templateId) {
        ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
            kqMainWnd* city = g_MainScene->mainWnd();
            return city && city->mainMenu() ? city->mainMenu()->menuHero().get() : nullptr;
        }));
        ASSERT_TRUE(pumpUntil([] { return roster() && roster()->isShow(); }));
        ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
            for (const auto& card : roster()->list(EHeroTab::All)->items())
                if (!card->heroDesc().isFrag && card->heroDesc().heroTemplateId > 0) return card->button();
            return nullptr;
        }));
        ASSERT_TRUE(pumpUntil([] { return detail() && detail()->isShow(); })) << lastBubble();
        for (int step = 0; step < 14 && detail()->hero().value("TemplateId", 0) != templateId; ++step) {
            ASSERT_TRUE(pumpUntil(touchesOn));
            ASSERT_TRUE(tapWhenShown([] { return detail()->arrows()[3]; }));
            h.stepFrames(1);
        }
        ASSERT_TRUE(pumpUntil(touchesOn));
        ASSERT_EQ(detail()->hero().value("TemplateId", 0), templateId);
    }
    // The same, then the tab's button (EHeroDetailTab).
    void openTab(int templateId, int tab) {
        ASSERT_NO_FATAL_FAILURE(openHeroDetail(templateId));
        ASSERT_TRUE(tapWhenShown([tab] { return detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagTabButton + tab - 1); }));
        ASSERT_TRUE(pumpUntil([tab] { return detail()->currTab() == tab; })) << lastBubble();
    }
};

}  // namespace e2etest
