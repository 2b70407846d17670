// The hero trials' type window over the shipped trial table: which types are open today, their
// entries left by VIP level, the open days of a closed type, and a touch on each.
#include <gtest/gtest.h>

#include <string>

#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Fixture shared by both tests. Its constructor writes the role data first and only then shows the
// main scene, so the window opened later reads a complete role: level 30, VIP 6, types 1 and 4 in
// the trial list, types 2 and 3 absent from it.
class HeroTrialWndTest : public roletest::RoleTest {
protected:
    HeroTrialWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["VipLevel"] = 6;
        // Types 1 and 4 open today; one entry of type 1 used.
        (*g_GameData)["HeroTrialInfo"] = {
            {"LastUpdateTm", 1},
            {"HeroTrialList", Json::array({{{"HeroTrialType", 1}, {"CombatCount", 1}, {"HeroTrialLevelList", Json::array()}},
                                           {{"HeroTrialType", 4}, {"CombatCount", 0}, {"HeroTrialLevelList", Json::array()}}})}};
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Opens the window the way the game does and fetches it back by its id. The check is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value, so a null result
    // is reported here but still returned to the caller.
    kqHeroTrialWnd* open() {
        kqWnd::showHeroTrialWnd(*scene);
        auto* wnd = scene->getWnd<kqHeroTrialWnd>(kqWnd::HeroTrial);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
};

// VIP 6 gives four entries. Type 1 has a CombatCount of 1 and so reads 3/4, while type 4 has 0 and
// reads 4/4. Types 2 and 3 are not in the list and must show their days in place of the badge.
TEST_F(HeroTrialWndTest, OpenTypesShowTheirEntriesLeftAndClosedOnesTheirDays) {
    kqHeroTrialWnd* wnd = open();
    struct Case {
        int type;
        bool open;
        const char* entries;
        const char* days;
    };
    for (Case c : {Case{1, true, "3/4", "T3,T5,T7,CN"}, Case{2, false, "", "T2,T4,T6,CN"}, Case{3, false, "", "T2,T4,T6,CN"},
                   Case{4, true, "4/4", "T7,CN"}}) {
        SCOPED_TRACE(c.type);
        const kqHeroTrialWnd::Trial& t = wnd->trial(c.type);
        EXPECT_EQ(t.button->isEnabled(), c.open);
        EXPECT_EQ(visible(t.badge), c.open);
        EXPECT_EQ(visible(t.openDays), !c.open);
        if (c.open) { EXPECT_EQ(t.entries->getString(), c.entries) << "VIP 6 enters four times a day"; }
        // The days text is compared for open types too: it is filled in even while its node is
        // hidden.
        EXPECT_EQ(t.openDays->getString(), c.days + getStringTable(400620));
    }
    // Day 1 reads T2, so day n up to 6 reads T(n+1), and day 7 reads CN. The list {1, 3, 7}
    // therefore gives T2,T4,CN.
    EXPECT_EQ(kqHeroTrialWnd::openDaysText({1, 3, 7}), "T2,T4,CN" + getStringTable(400620));
}

TEST_F(HeroTrialWndTest, AClosedTypeBubblesAndAnOpenOneOpensItsDifficultiesWithItsLineup) {
    kqHeroTrialWnd* wnd = open();
    g_Bubble->clearLastBubbleText();
    wnd->onDetailTouch(2);
    EXPECT_EQ(lastBubble(), getStringTable(400621));
    // The detail window may not exist yet, so the check accepts null as closed. It is looked up
    // again after the second touch because that touch may be what creates it.
    const kqBaseWnd* detail = scene->getWnd(kqWnd::HeroTrialDetail);
    EXPECT_FALSE(detail && detail->isShow());
    // A refused touch must also leave no current lineup behind, which is why this is checked
    // before the open type is touched.
    EXPECT_FALSE(g_Self->kHerotrialHandler->curHeroTrialFormation());
    wnd->onDetailTouch(4);
    detail = scene->getWnd(kqWnd::HeroTrialDetail);
    EXPECT_TRUE(detail && detail->isShow());
    EXPECT_TRUE(g_Self->kHerotrialHandler->curHeroTrialFormation()) << "the type's lineup is the current one";
}

}  // namespace
