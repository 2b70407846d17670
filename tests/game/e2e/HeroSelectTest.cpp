// The hero picker as a player reaches it against the stand-in: from the bag's experience item,
// feeding one item a pick with the picker left open and the bag back when it closes; and from
// the detail window's move-all button, every piece of the shown hero moved to the picked one.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroSelectWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/HeroWindowsSupport.hpp"

namespace {

class HeroSelectTest : public e2etest::HeroWindowsTest {
protected:
    static kqHeroSelectWnd* picker() { return g_MainScene ? g_MainScene->getWnd<kqHeroSelectWnd>(kqWnd::SelHero) : nullptr; }
    static kqBagWnd* bag() { return g_MainScene ? g_MainScene->getWnd<kqBagWnd>(kqWnd::Bag) : nullptr; }
    // The picker's card of a hero on its current tab.
    static engine::Node* cardOf(int templateId) {
        kqHeroListSelect* list = picker() ? picker()->list(picker()->currTab()) : nullptr;
        if (!list) return nullptr;
        for (const auto& card : list->items())
            if (card->isVisible() && card->heroDesc().heroTemplateId == templateId) return card->button();
        return nullptr;
    }
    static const nlohmann::ordered_json* hero(int templateId) {
        return g_Self->kHeroHandler->getHeroByTemplateId(templateId);
    }
    static size_t equipCount(int templateId) { return g_Self->kHeroHandler->getHeroEquips(templateId).size(); }
};

// The fixture's bag holds 20 small experience pills (4004000, 100 experience each); hero 1014,
// on the picker's first line, stands at level 11 with no experience.
TEST_F(HeroSelectTest, TheBagsExperienceItemIsFedThroughThePickerWhichStaysOpenUntilClosed) {
    constexpr int kHero = 1014, kPill = 4004000;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuBag().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return bag() && bag()->isShow(); }));
    kqBagList* items = bag()->list(EBagTab::Consumables);
    kqBagItem* pill = nullptr;
    for (const auto& cell : items->items())
        if (cell->entry() && cell->entry()->value("TemplateId", 0) == kPill) pill = cell.get();
    ASSERT_NE(pill, nullptr);
    // White, the pills stand after the better items, below the list's first screen: picked as
    // the list's own touch picks them once scrolled to.
    pill->onTouch();
    ASSERT_TRUE(tapWhenShown([] { return bag()->panelDetail()->btnUse(); }));
    ASSERT_TRUE(pumpUntil([] { return picker() && picker()->isShow(); }));
    EXPECT_EQ(picker()->usefor(), E_HEROSELWND_USEFOR::E_EAT_EXP);
    EXPECT_FALSE(bag()->isVisible());

    const double expBefore = hero(kHero)->value("Exp", 0.0);
    ASSERT_TRUE(tapWhenShown([] { return cardOf(kHero); }));
    ASSERT_TRUE(pumpUntil([&] { return hero(kHero)->value("Exp", 0.0) > expBefore; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::EatExp_Req), 1u);
    EXPECT_TRUE(picker()->isShow());
    // A second feed from the same picker.
    ASSERT_TRUE(pumpUntil(touchesOn));
    ASSERT_TRUE(tapWhenShown([] { return cardOf(kHero); }));
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::EatExp_Req) == 2u; }));

    // The feed's toast takes the first touch after it.
    for (int tap = 0; tap < 3 && picker()->isShow(); ++tap) {
        ASSERT_TRUE(pumpUntil(touchesOn));
        ASSERT_TRUE(tapWhenShown([] { return picker()->btnClose(); }));
        h.stepFrames(5);
    }
    ASSERT_TRUE(pumpUntil([] { return !picker()->isShow(); }));
    EXPECT_TRUE(bag()->isShow());
    EXPECT_TRUE(onScreen(bag()));
}

// The fixture's hero 1001 wears three pieces; 1002 wears none, and both attack physically.
TEST_F(HeroSelectTest, TheMoveAllButtonGivesThePickedHeroEveryPieceOfTheShownOne) {
    constexpr int kSource = 1001, kTarget = 1002;
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_EQ(equipCount(kSource), 3u);
    ASSERT_EQ(equipCount(kTarget), 0u);
    ASSERT_NO_FATAL_FAILURE(openHeroDetail(kSource));
    ASSERT_TRUE(tapWhenShown([] {
        engine::Node* base = detail()->layer()->getChildByTag(kqHeroDetailWnd::kTagBase);
        return base ? base->getChildByTag(kqHeroDetailWnd_Base::kTagSwapAll) : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return picker() && picker()->isShow(); }));
    EXPECT_EQ(picker()->usefor(), E_HEROSELWND_USEFOR::E_SWAP_EQUIP);
    EXPECT_EQ(cardOf(kSource), nullptr);
    // A magic hero of the fixture is not offered to a physical source.
    EXPECT_EQ(cardOf(2017), nullptr);
    ASSERT_TRUE(tapWhenShown([] { return cardOf(kTarget); }));
    EXPECT_FALSE(picker()->isShow());
    ASSERT_TRUE(pumpUntil([] { return equipCount(kTarget) == 3u; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::SwapHeroAllEquip_Req), 1u);
    EXPECT_EQ(equipCount(kSource), 0u);
    EXPECT_TRUE(detail()->isShow());
}

}  // namespace
