// The seven-day window against the stand-in, reached as the README's input scripts reach it
// (run onSeven: the city's seven-day shortcut), for the mid stage's role (level 30, VIP 4, 500
// diamonds bought) on the new server's third day: it opens on the third day's half-price pack,
// which is bought, while the fourth day's waits; the fight-power page shows the stand-in's rank
// with the shipped bands; the level and recharge targets reached are claimed.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActSevenRanks.hpp"
#include "game/gamelogic/activity/kqActSevenTargets.hpp"
#include "game/gamelogic/activity/kqActSevenWnd.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_HalfPrice.hpp"
#include "game/gamelogic/activity/kqActSevenWnd_Level.hpp"
#include "game/gamelogic/activity/kqActSevenWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

namespace K = EActivitySevenType;

kqserver::GameServer::Options midStageOnTheThirdDay() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.stage = "mid";
    return options;
}

class ActSevenWindowTest : public e2etest::ClientServerTest {
protected:
    ActSevenWindowTest() : ClientServerTest(midStageOnTheThirdDay()) {}
    kqActSevenWnd* wnd() const { return g_MainScene ? g_MainScene->getWnd<kqActSevenWnd>(kqWnd::ActSeven) : nullptr; }
    static double diamonds() { return kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "MoneyDiamond"); }
    static bool awardShown() {
        kqBaseWnd* award = g_MainScene ? g_MainScene->getWnd(kqWnd::CommonAwardShow) : nullptr;
        return award && award->isShow();
    }
    // A control tapped as a player would: once the award popup of the last act, which takes
    // the touches while it shows, and the waiting spinner have gone.
    bool tapOnce(const std::function<engine::Node*()>& control) {
        if (awardShown())
            if (kqBaseWnd* popup = g_MainScene->getWnd(kqWnd::CommonAwardShow)) popup->hide();
        return pumpUntil([] { return !awardShown() && (!g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers()); }) &&
               tapWhenShown(control);
    }
    bool selectTab(int kind) {
        return tapOnce([this, kind]() -> engine::Node* { return wnd()->tabButton(kind); }) &&
               pumpUntil([&] { return wnd()->currTab() == kind; });
    }
};

TEST_F(ActSevenWindowTest, TheSevenDayShortcutOpensTheThirdDaysPackWhichIsBoughtAndTheReachedTargetsAreClaimed) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(kqWnd::runOperation(*g_MainScene, "onSeven"));
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::OpenServActiveData_Req), 1u);
    EXPECT_EQ(wnd()->currTab(), K::HalfPrice);
    auto* half = wnd()->pageAs<kqActSevenWnd_HalfPrice>(K::HalfPrice);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->currDay(), 3) << "the stand-in's new server is three days old";
    EXPECT_EQ(half->lbCurMoney()->getString(), "600");
    EXPECT_EQ(half->lbBuyed()->getString(), "(VIP1" + getStringTable(400267));
    EXPECT_TRUE(wnd()->notifyOf(K::Level)->isVisible()) << "level 30 reached";

    // The third day's pack for its sale price; the award popup shows it.
    const double held = diamonds();
    ASSERT_TRUE(tapOnce([&] { return half->btnBuy(); }));
    ASSERT_TRUE(pumpUntil([&] { return half->lbBuyed()->getString() == getStringTable(400266); })) << lastBubble();
    EXPECT_EQ(diamonds(), held - 600);
    ASSERT_TRUE(pumpUntil([] { return awardShown(); }));
    // The fourth day is looked at, not bought.
    ASSERT_TRUE(tapOnce([&] { return half->btnRight(); }));
    EXPECT_EQ(half->currDay(), 4);
    ASSERT_TRUE(tapOnce([&] { return half->btnBuy(); }));
    EXPECT_EQ(lastBubble(), getStringTable(500091));
    EXPECT_EQ(requestsOf(MSG_ID::OpenServBuyPacks_Req), 1u);

    // The fight-power page: the stand-in's rank, the ranking's date, the six bands.
    ASSERT_TRUE(selectTab(K::Power));
    auto* power = wnd()->pageAs<kqActSevenWnd_Power>(K::Power);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(requestsOf(MSG_ID::OpenServiceFightRank_Req), 1u);
    EXPECT_EQ(power->lbRank()->getString(), "7");
    EXPECT_EQ(power->lbPower()->getString(), "5230");
    EXPECT_EQ(power->lines().size(), 6u);
    EXPECT_EQ(power->desc1()->getString().rfind(getStringTable(400268), 0), 0u);

    // The level target of 30 claimed at level 30.
    ASSERT_TRUE(selectTab(K::Level));
    auto* level = wnd()->pageAs<kqActSevenWnd_Level>(K::Level);
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->lines().size(), 3u);
    kqActSevLevelLine* thirty = level->lines()[1].get();
    EXPECT_EQ(thirty->lbLevel()->getString(), "30");
    ASSERT_TRUE(tapOnce([&] { return thirty->btnGet(); }));
    ASSERT_TRUE(pumpUntil([&] { return thirty->spriteGeted()->isVisible(); })) << lastBubble();
    EXPECT_EQ(kqRecord::number((*g_GameData)["OpenServActiveDataAckData"]["OSLevelAwardInfo"]["OSLevelAwardList"][1], "State"), 1);

    // The recharge target of 500, the diamonds the role bought.
    ASSERT_TRUE(selectTab(K::Recharge));
    auto* recharge = wnd()->pageAs<kqActSevenWnd_Recharge>(K::Recharge);
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->lbTotal()->getString(), "500");
    ASSERT_GE(recharge->lines().size(), 2u);
    kqActSevExpenseLine* first = recharge->lines()[0].get();
    ASSERT_TRUE(tapOnce([&] { return first->btnGet(); }));
    ASSERT_TRUE(pumpUntil([&] { return first->spriteGeted()->isVisible(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::OpenServRechargeAward_Req), 1u);
    // The second, 800, is not reached: grey and silent.
    ASSERT_TRUE(tapOnce([&] { return recharge->lines()[1]->btnGet(); }));
    h.stepFrames(5);
    EXPECT_EQ(requestsOf(MSG_ID::OpenServRechargeAward_Req), 1u);
}

}  // namespace
