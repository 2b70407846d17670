// The legion donation window over the shipped layouts, tables and texts: the legion's level,
// experience against its level's maximum and its bar, the member's donations of the day, the two
// donations' gains and prices, and the donate buttons' refusals before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionContributeWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Each test starts from a legion of level 5 with half its experience, no donation made today, and
// enough gold and diamonds for either donation (20000 gold or 60 diamonds).
class LegionContributeWndTest : public roletest::RoleTest {
protected:
    LegionContributeWndTest() {
        bubble = gametest::RecordingBubble::install();
        hold(5, 1150, 0);
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 100000;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100;
    }
    // Puts the legion and the player's own membership in place through the handler, as an answer
    // would. `donatedToday` is the member's count; the legion's own count has the same key,
    // DonationTimes, but sits in LegionInfo and is passed through `extra`.
    void hold(int level, double exp, int donatedToday, Json extra = Json::object()) {
        Json info = {{"LegionId", 7}, {"LegionLvl", level}, {"LegionExp", exp}, {"LegionIconId", 3}};
        // Entries of `extra` are written after the fixed ones, so one with the same key replaces
        // it.
        for (auto& [key, value] : extra.items()) info[key] = value;
        g_Self->kLegionHandler->updateLegionReqData(
            Json{{"LegionInfo", info}, {"MyMemberInfo", {{"PlayerId", 100001}, {"DonationTimes", donatedToday}}}});
    }
    // Opened through the window stack with no message needed, so the data given to hold()
    // beforehand is what the window first shows.
    kqLegionContributeWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionContributeWnd(stack); });
        h.stepFrames(1);
        kqLegionContributeWnd* wnd = scene->getWnd<kqLegionContributeWnd>(kqWnd::LegionContribute);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Counts from the start of the test, so a refusal is proved by a count that does not grow.
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    // `index` starts at 1: option 1 is paid in gold, option 2 in diamonds.
    void donate(kqLegionContributeWnd& w, int index) {
        h.tapNode(w.option(index)->btnDonate());
        h.stepFrames(1);
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionContributeWndTest, TheLevelsExperienceFillsTheBarAgainstItsMaximum) {
    kqLegionContributeWnd& w = open();
    ASSERT_TRUE(w.level());
    EXPECT_EQ(w.level()->getString(), "5");
    EXPECT_EQ(text(w.exp()), "1150/2300");
    // 1150 of 2300 is exactly half.
    EXPECT_FLOAT_EQ(w.barPercent(), 50);
    EXPECT_EQ(text(w.times()), "0/3");
    ASSERT_TRUE(w.emblem() && w.emblem()->getTexture());
    EXPECT_NE(w.emblem()->getTexture()->getKey().find("image/icon/legion/head3.jpg"), std::string::npos);
    // One point above the maximum of 2300 would be a little over 100 percent, and the bar must
    // stop at 100.
    hold(5, 2301, 0);
    // hold() changes the data alone, so the open window has to be refreshed by hand.
    w.refresh();
    EXPECT_FLOAT_EQ(w.barPercent(), 100) << "held at a full bar";
    // Both donations as the table gives them.
    EXPECT_EQ(text(w.option(1)->exp()), "+2");
    EXPECT_EQ(text(w.option(1)->contribution()), "+10");
    EXPECT_EQ(text(w.option(1)->cost()), "20000");
    EXPECT_EQ(text(w.option(2)->exp()), "+10");
    EXPECT_EQ(text(w.option(2)->cost()), "60");
    // The gain and the notice of the cap take turns: below the legion's cap the gain is shown, and
    // at the cap the notice.
    EXPECT_TRUE(shown(w.option(2)->exp()));
    EXPECT_FALSE(shown(w.option(2)->capped()));
}

TEST_F(LegionContributeWndTest, TheLegionsCapOfTheDayHidesTheExperienceGain) {
    // The legion has reached its 60 donations of the day, though the member has made none. The two
    // counts are separate, and this one hides the experience gain of both options.
    hold(5, 1150, 0, {{"DonationTimes", 60}, {"MaxDonationTimes", 60}});
    kqLegionContributeWnd& w = open();
    for (int index : {1, 2}) {
        EXPECT_FALSE(shown(w.option(index)->exp()));
        EXPECT_TRUE(shown(w.option(index)->capped()));
    }
}

TEST_F(LegionContributeWndTest, TwoDonationsLeaveOneOfEitherKindAndTheFourthIsRefused) {
    // The member's count is shared by both kinds: with 2 of 3 used, one donation of either kind
    // remains.
    hold(5, 1150, 2);
    kqLegionContributeWnd& w = open();
    EXPECT_EQ(text(w.times()), "2/3");
    donate(w, 2);
    ASSERT_EQ(sentCount(MSG_ID::LegionDonation_Req), 1u);
    // The type sent is the number of the option tapped.
    EXPECT_EQ(lastSentMsg()["DonationType"], 2);
    // The answer refreshes the window.
    answer(MSG_ID::LegionDonation_Ack,
           nettest::retMsg(0, Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 5}, {"LegionExp", 1160}}},
                                   {"MyMemberInfo", {{"PlayerId", 100001}, {"DonationTimes", 3}}},
                                   {"Wealth", {{"MoneyDiamond", 40}}}}));
    h.stepFrames(1);
    // The window takes the count from the answer, and the experience too: 1150 plus the 10 of the
    // diamond donation gives 1160.
    EXPECT_EQ(text(w.times()), "3/3");
    EXPECT_EQ(text(w.exp()), "1160/2300");
    // Emptied so that the last bubble read below must come from the refused donation.
    bubble->infos.clear();
    donate(w, 1);
    EXPECT_EQ(sentCount(MSG_ID::LegionDonation_Req), 1u) << "nothing sent beyond the day's three";
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(400618));
}

TEST_F(LegionContributeWndTest, TooLittleGoldOpensTheGoldenTouchAndTooFewDiamondsTheirPrompt) {
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 19999;
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 59;
    // A gold exchange left today, so that gold touch opens rather than the VIP-limit pop-up.
    (*g_GameData)["BaseInfo"]["GoldTouch"]["GoldCount"] = 1;
    // Each purse is one short of its price, 19999 for 20000 gold and 59 for 60 diamonds, which
    // tests the exact limit.
    kqLegionContributeWnd& w = open();
    donate(w, 1);
    ASSERT_NE(scene->getWnd(kqWnd::GoldenTouch), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::GoldenTouch)->isShow());
    // Closed before the second donation, so that the next tap meets the donation window again.
    scene->getWnd(kqWnd::GoldenTouch)->hide();
    h.stepFrames(1);
    donate(w, 2);
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    // Both shortages are caught before a request is made, unlike a donation that can be paid.
    EXPECT_EQ(sentCount(MSG_ID::LegionDonation_Req), 0u);
}

}  // namespace
