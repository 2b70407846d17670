// The legion quit-cooldown window over the shipped layout and table: the price to erase, the
// time left by the server clock each frame (hours wrapped at 24, nothing once it runs out, the
// window staying), the confirm sending the erase whatever the diamonds, and its answer hiding it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionClearCdWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

constexpr double kClearCdNow = 1800000000;

class LegionClearCdWndTest : public roletest::RoleTest {
protected:
    LegionClearCdWndTest() { g_Self->kSeasonHandler->setServerTime(kClearCdNow); }
    // A legion list whose cooldown ends `left` seconds from now.
    void coolDown(double left) {
        g_Self->kLegionHandler->updateLegionListData(
            Json{{"PageIndex", 0}, {"QuitTime", kClearCdNow + left - TIME_DELT}, {"MaxLegionCount", 0}, {"LegionList", Json::array()}});
    }
    kqLegionClearCdWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionClearCdWnd(stack); });
        h.stepFrames(1);
        kqLegionClearCdWnd* wnd = scene->getWnd<kqLegionClearCdWnd>(kqWnd::LegionClearCd);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    void pass(int frames) {
        for (int k = 0; k < frames; ++k) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
};

TEST_F(LegionClearCdWndTest, TheTimeLeftCountsDownToNothingAndTheWindowStays) {
    coolDown(1205);
    kqLegionClearCdWnd& w = open();
    EXPECT_EQ(text(w.price()), "300");
    EXPECT_EQ(text(w.time()), "00:20:05");
    pass(30);
    EXPECT_EQ(text(w.time()), "00:20:04");
    coolDown(1);
    pass(45);
    EXPECT_EQ(text(w.time()), "");
    EXPECT_TRUE(w.isShow());
    g_Self->kSeasonHandler->setServerTime(kClearCdNow);
    coolDown(25 * 3600 + 5);
    pass(1);
    EXPECT_EQ(text(w.time()), "01:00:05") << "hours wrapped at 24";
}

TEST_F(LegionClearCdWndTest, TheConfirmSendsTheEraseAndItsAnswerHidesTheWindow) {
    coolDown(600);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
    kqLegionClearCdWnd& w = open();
    h.tapNode(w.btnConfirm());
    h.stepFrames(1);
    ASSERT_FALSE(sentIds().empty());
    EXPECT_EQ(sentIds().back(), MSG_ID::LegionEraseCdTime_Req) << "the server decides on the diamonds";
    answer(MSG_ID::LegionEraseCdTime_Ack, nettest::retMsg(0, Json{{"Wealth", {{"MoneyDiamond", 0}}}}));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(g_Self->kLegionHandler->quitTime(), 0);
    EXPECT_EQ(kqLegionClearCdWnd::secondsLeft(), 0);
}

}  // namespace
