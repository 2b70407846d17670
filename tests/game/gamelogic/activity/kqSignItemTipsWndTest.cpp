// The sign-in tip over its shipped layout and texts, made as nothing in the game makes it: the
// award at the place of the signed-day count, the received line with the fragment word only
// for fragments, the VIP reminder, nothing without such an entry, and a tap outside hiding it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqSignItemTipsWnd.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

Json signDay(int days, int vip, int rate, int type, int id, int count) {
    return {{"Days", days}, {"Vip", vip}, {"Rate", rate},
            {"AwardData", {{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}}};
}

class SignItemTipsWndTest : public roletest::RoleTest {
protected:
    SignItemTipsWndTest() {
        // The third place holds day 7: the tip goes by the place.
        (*g_GameData)["SignDaysInfo"] = {
            {"SignDayCount", 3},
            {"SignDaysAwardList", Json::array({signDay(1, 0, 1, EAwardType_Gold, -1, 5000), signDay(2, 0, 1, EAwardType_Diamond, -1, 20),
                                               signDay(7, 2, 2, EAwardType_HeroFrag, 1005, 10)})}};
        wnd = kqSignItemTipsWnd::create();
        wnd->setModel(true);
        wnd->show(scene.get());
        h.stepFrames(1);
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    engine::RefPtr<kqSignItemTipsWnd> wnd;
};

TEST_F(SignItemTipsWndTest, ItShowsTheAwardAtThePlaceOfTheSignedDayCount) {
    ASSERT_TRUE(wnd && wnd->panel() && wnd->award());
    struct Case {
        int signed_;
        bool shown;
        std::string received, vip;
    };
    const std::string hero = kqAwardHelper::getAwardIconName(EAwardType_HeroFrag, 1005).second;
    ASSERT_FALSE(hero.empty());
    const Case cases[] = {
        {3, true, getStringTable(600720) + hero + getStringTable(600721) + " x10",
         "VIP 2 nhận gấp 2 lần phần thưởng này, hãy nâng cấp VIP để nhận nhiều hơn!"},
        {1, true, getStringTable(600720) + kqAwardHelper::getAwardIconName(EAwardType_Gold, -1).second + " x5000",
         "VIP 0 nhận gấp 1 lần phần thưởng này, hãy nâng cấp VIP để nhận nhiều hơn!"},
        {0, false, "", ""},
        {4, false, "", ""},
    };
    for (const Case& c : cases) {
        (*g_GameData)["SignDaysInfo"]["SignDayCount"] = c.signed_;
        wnd->refreshSignInfo();
        EXPECT_EQ(wnd->award()->isVisible(), c.shown) << c.signed_;
        EXPECT_EQ(text(wnd->lbReceived()), c.received) << c.signed_;
        EXPECT_EQ(text(wnd->lbVip()), c.vip) << c.signed_;
    }
}

TEST_F(SignItemTipsWndTest, ATapOnThePanelKeepsItAndATapOutsideHidesIt) {
    wnd->refreshSignInfo();
    h.tapNode(wnd->lbReceived());
    EXPECT_TRUE(wnd->isShow());
    h.tap({20, 20});
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
