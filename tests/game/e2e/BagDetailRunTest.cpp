// The bag against the stand-in, reached as a player reaches it: the city's bag button, the
// first tab, a tap on the stand-in's quick-sale silver, whose detail tells its own kind.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class BagDetailRunTest : public e2etest::ClientServerTest {
protected:
    static kqBagWnd* bag() { return g_MainScene ? g_MainScene->getWnd<kqBagWnd>(kqWnd::Bag) : nullptr; }
    // The first cell of the consumables tab that holds the template.
    static engine::Node* cellOf(int templateId) {
        kqBagList* list = bag() ? bag()->list(EBagTab::Consumables) : nullptr;
        if (!list) return nullptr;
        for (const auto& cell : list->items())
            if (cell->isVisible() && cell->entry() && kqRecord::intNumber(*cell->entry(), "TemplateId") == templateId)
                return cell->btnFrame();
        return nullptr;
    }
};

TEST_F(BagDetailRunTest, TheQuickSaleSilverTappedInTheBagTellsItsOwnKindAndSellsAlone) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        kqMainWnd* city = g_MainScene->mainWnd();
        return city && city->mainMenu() ? city->mainMenu()->menuBag().get() : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([] { return bag() && bag()->isShow(); }));
    ASSERT_TRUE(tapWhenShown([] { return cellOf(9100001); })) << "the stand-in's bag holds Bạc Vụn";
    kqBagDetail& panel = *bag()->panelDetail();
    ASSERT_TRUE(pumpUntil([&] { return onScreen(panel.lbUseWay()); }));
    EXPECT_EQ(panel.lbDescUse()->getString(), getStringTable(400293));
    EXPECT_EQ(panel.lbUseWay()->getString(), getStringTable(400294));
    EXPECT_FALSE(onScreen(panel.btnUse()));
    EXPECT_TRUE(onScreen(panel.btnSell()));
}

}  // namespace
