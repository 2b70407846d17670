// The wish wheel against the stand-in, reached as a player reaches it: the city's activity
// button, the wheel's tab, its one-turn button. What the turn cost shows at once in the city's
// money bar, under the window, and in the window's own bar: the player reads one figure.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Desire.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Shortcut.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

kqserver::GameServer::Options duringTheWheel() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    // Within the stand-in's wheel event, which runs about its clock.
    options.clockAt = kqserver::ServerClock::parseGameTime("2027-01-05 15:00:00");
    return options;
}

// The diamonds a money bar reads; "" when it shows none.
std::string diamondsOf(const kqMoneyPanel* bar) {
    if (!bar) return "";
    for (const auto& item : bar->moneyItemList())
        if (item && item->moneyType() == EResIconType::Diamond && item->lbmoneyNum()) return item->lbmoneyNum()->getString();
    return "";
}

double heldDiamonds() { return kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond"); }

class WheelWealthTest : public e2etest::ClientServerTest {
protected:
    WheelWealthTest() : ClientServerTest(duringTheWheel()) {}
    bool answered() { return pumpUntil([] { return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers(); }); }
};

TEST_F(WheelWealthTest, ATurnsPriceLeavesTheCitysMoneyBarAndTheWindowsReadingTheDiamondsLeft) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    kqMainWnd* city = g_MainScene->mainWnd();
    ASSERT_TRUE(city && city->mainShortcut());
    ASSERT_TRUE(tapWhenShown([&] { return city->mainShortcut()->btnActivity(); })) << lastBubble();
    auto wnd = [] { return g_MainScene->getWnd<kqActivityWnd>(kqWnd::Activity); };
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow(); })) << lastBubble();
    ASSERT_FALSE(wnd()->isHidden(EActivityType::Desire)) << "the wheel's tab";
    // While the window's own request waits, the spinner takes every touch.
    ASSERT_TRUE(answered());
    ASSERT_TRUE(tapWhenShown([&] { return wnd()->tabButton(EActivityType::Desire); }));
    ASSERT_TRUE(pumpUntil([&] { return wnd()->page(EActivityType::Desire) != nullptr; })) << lastBubble();
    auto* wheel = dynamic_cast<kqActivityWnd_Desire*>(wnd()->page(EActivityType::Desire));
    ASSERT_NE(wheel, nullptr);
    const double before = heldDiamonds();
    const std::string shownBefore = diamondsOf(city->moneyPanel().get());
    ASSERT_FALSE(shownBefore.empty());
    ASSERT_TRUE(answered());
    ASSERT_TRUE(tapWhenShown([&] { return wheel->btnTurn(false); }));
    ASSERT_TRUE(awaitRequestOf(MSG_ID::SlotMachineRun_Req));
    ASSERT_TRUE(pumpUntil([&] { return heldDiamonds() < before; })) << lastBubble();
    // The spin and its popup run their course; the figure stays what was paid.
    h.stepFrames(240);
    const std::string left = diamondsOf(city->moneyPanel().get());
    EXPECT_NE(left, shownBefore) << "the city's money bar moved";
    EXPECT_EQ(left, diamondsOf(wnd()->moneyPanel())) << "the window's bar and the city's agree";
    EXPECT_EQ(left, kqMoneyRules::amountText(EResIconType::Diamond, static_cast<long long>(heldDiamonds())))
        << "what the role holds";
}

}  // namespace
