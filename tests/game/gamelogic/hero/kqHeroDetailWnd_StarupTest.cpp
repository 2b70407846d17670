// The star-up tab of the hero detail window and its result window, with the shipped tables: a
// hero at its highest star, one fragment short, the fight power's next value, a fragment gain
// while the tab shows, and the result's stars and rows in their time.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// In the hero table: both of startMax 5, green growths 1.6, 0.96 and 0.96, star factors 0.5,
// 0.6, 0.75, 1 and 1.35; star 3 takes 50 fragments.
constexpr int kHero = 1002, kTopHero = 21;

// The two heroes cover both ends: kHero at two stars can still rise, kTopHero at five cannot.
// Tests open the tab through open() and call onStarUpgrade() directly, then look at the bubble,
// the message box and the sent messages.
class HeroStarUpTabTest : public roletest::RoleTest {
protected:
    HeroStarUpTabTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({hero(kHero, 2), hero(kTopHero, 5)});
        // One below the 50 that star 3 takes, so a single fragment more changes the outcome.
        setFrags(kHero, 49);
    }
    // The growths are those of a two-star hero: 1.6 x 0.6 = 0.96 and 0.96 x 0.6 = 0.576. The
    // five-star hero gets the same ones, which is enough because its test only compares the two
    // columns with each other.
    static Json hero(int id, int star) {
        return {{"TemplateId", id},  {"Level", 8},           {"Star", star},         {"Quality", 2},
                {"FightValue", 520}, {"ForceGrowth", 0.96},  {"IntelligenceGrowth", 0.576},
                {"TiliGrowth", 0.576}, {"Exp", 0},           {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    // Replaces the whole list, so only one hero has fragments at a time. It changes the data
    // alone; a tab already open hears of it through the event the test sends.
    void setFrags(int id, int count) {
        (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::array({{{"TemplateId", id}, {"Count", count}}});
    }
    kqHeroDetailWnd* detail() { return scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
    // The tab is chosen only after the full record has been answered and a frame has run. Null
    // comes back if the panel is of another type, which the tests assert against.
    kqHeroDetailWnd_Starup* open(int id) {
        kqWnd::showHeroDetail(*scene, id);
        // Touches wait for the full hero record the window asks for.
        answer(MSG_ID::GetHeroData_Ack, {{"RetData", *g_Self->kHeroHandler->getHeroByTemplateId(id)}});
        h.stepFrames(1);
        detail()->selectTab(EHeroDetailTab::StarUp);
        h.stepFrames(1);
        return dynamic_cast<kqHeroDetailWnd_Starup*>(detail()->panel(EHeroDetailTab::StarUp));
    }
    // Counts over all that was sent and picks out the star-up requests, so the hero data request
    // made on opening does not disturb the result.
    size_t starUpsSent() const {
        size_t n = 0;
        for (int id : sentIds()) n += id == MSG_ID::UpgradeHeroStar_Req;
        return n;
    }
};

TEST_F(HeroStarUpTabTest, TheRowsNowAndNextFollowTheStarFactorsOnTheLevelAndQualityBase) {
    kqHeroDetailWnd_Starup* tab = open(kHero);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->starNow()->getString(), "2");
    EXPECT_EQ(tab->starNext()->getString(), "3");
    // The green base of level 8 is 175: 175 x 0.75 - 175 x 0.6 added to the present 520.
    EXPECT_EQ(tab->rowNow(1)->getString(), "520");
    // 131.25 - 105 is 26.25, and 546.25 is shown as 546.
    EXPECT_EQ(tab->rowNext(1)->getString(), "546");
    const char* now[] = {"0.96", "0.576", "0.576"};
    // The next factor on the green growths: 1.6 x 0.75 = 1.2 and 0.96 x 0.75 = 0.72.
    const char* next[] = {"1.2", "0.72", "0.72"};
    // Row 1 is the fight power checked above, so the growth rows start at 2 and the arrays are
    // read at row - 2.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(tab->rowNow(row)->getString(), now[row - 2]) << row;
        EXPECT_EQ(tab->rowNext(row)->getString(), next[row - 2]) << row;
    }
    EXPECT_EQ(tab->gold()->getString(), "10000");
}

TEST_F(HeroStarUpTabTest, AHeroAtItsHighestStarShowsNoGainAndThePressOnlyBubbles) {
    kqHeroDetailWnd_Starup* tab = open(kTopHero);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->starNow()->getString(), "5");
    EXPECT_EQ(tab->starNext()->getString(), "5");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(tab->rowNow(row)->getString(), tab->rowNext(row)->getString()) << row;
    // Opening the window has already sent messages, so the total is noted here. Comparing totals
    // rules out a request of any kind, not just a star-up.
    const size_t sent = transport->sent.size();
    tab->onStarUpgrade();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_Starup::kStrAtMax));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(transport->sent.size(), sent);
}

TEST_F(HeroStarUpTabTest, OneFragmentShortIsRedAndThePressOpensWhereToObtainWithoutSending) {
    kqHeroDetailWnd_Starup* tab = open(kHero);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->fragHeld()->getString(), "49");
    EXPECT_EQ(tab->fragNeed()->getString(), "/50");
    // The held count is a label apart from the needed one, and it is the one that carries the
    // colour.
    EXPECT_EQ(tab->fragHeld()->getColor(), FONT_COLOR_RED);
    tab->onStarUpgrade();
    h.stepFrames(1);
    const kqBaseWnd* getWay = scene->getWnd<kqBaseWnd>(kqWnd::NewHeroGetWay);
    // The window may not exist yet, so the pointer is tested before it is asked.
    EXPECT_TRUE(getWay && getWay->isShow());
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(starUpsSent(), 0u);
}

TEST_F(HeroStarUpTabTest, AFragmentGainWhileTheTabShowsTurnsTheCountGreenAndThePressAsksThenSends) {
    kqHeroDetailWnd_Starup* tab = open(kHero);
    ASSERT_NE(tab, nullptr);
    // The data must change before the event goes out, since the tab reads the count again when it
    // hears of it. No refresh is called here, so the event alone has to update the label.
    setFrags(kHero, 50);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_HeroFragInfo);
    h.stepFrames(1);
    EXPECT_EQ(tab->fragHeld()->getString(), "50");
    EXPECT_EQ(tab->fragHeld()->getColor(), FONT_COLOR_GREEN);
    // Set to a value other than 0 so that the check for 0 after the answer shows it was really
    // cleared.
    g_Self->kHeroHandler->setNewHeroTemplateId(kHero);
    tab->onStarUpgrade();
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(starUpsSent(), 0u) << "nothing goes before yes";
    // A fatal failure inside a helper only leaves the helper; the wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(answerYes());
    EXPECT_EQ(starUpsSent(), 1u);
    EXPECT_EQ(lastSentMsg().value("TemplateId", 0), kHero);
    EXPECT_EQ(g_Self->kHeroHandler->getNewHeroTemplateId(), 0) << "the answer counts as a star-up";
    // No server reply to the star-up is given here, so the record holds the star and fight power
    // from before it.
    EXPECT_EQ(tab->record().star1, 2);
    EXPECT_EQ(tab->record().fight1, 520);
}

TEST_F(HeroStarUpTabTest, TheResultOfAStepToThreeStarsShowsItsStarsAndFirstRowInTheirTime) {
    // The values are those of the two-to-three step tested above, handed over directly so the
    // window runs without the tab. Designated initializers must keep the order of the struct's
    // members.
    kqWnd::showHeroStarUp(*scene, kqHeroStarUpRecord{.star1 = 2, .wuli1 = 0.96, .zhili1 = 0.576, .tili1 = 0.576,
                                                     .fight1 = 520, .star2 = 3, .wuli2 = 1.2, .zhili2 = 0.72,
                                                     .tili2 = 0.72, .fight2 = 546});
    auto* wnd = scene->getWnd<kqHeroDetailWnd_HeroStarUp>(kqWnd::HeroStarUp);
    ASSERT_TRUE(wnd && wnd->isShow());
    auto shown = [&] {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += wnd->star(k)->isVisible();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // Seconds since the window opened. One star appears between each pair of the first four marks;
    // the last mark shows that a three-star result stops at three.
    const double marks[] = {0.15, 0.25, 0.45, 0.65, 1.0};
    const int expected[] = {0, 1, 2, 3, 3};
    double at = 0;
    for (int k = 0; k < 5; ++k) {
        // stepSeconds takes a span, not a moment, so the time already passed is subtracted: 0.25 -
        // 0.15 steps 0.1 s.
        h.stepSeconds(marks[k] - at);
        at = marks[k];
        EXPECT_EQ(shown(), expected[k]) << "at " << at << " s";
    }
    EXPECT_FALSE(wnd->rowTitle(1)->isVisible()) << "the first row waits 0.9 s and 0.15 s";
    // The clock stands at 1.0 s and the row is due at 1.05 s, so this step to 1.1 s just passes
    // it.
    h.stepSeconds(1.1 - at);
    EXPECT_TRUE(wnd->rowTitle(1)->isVisible());
    EXPECT_EQ(wnd->rowOld(1)->getString(), "520");
    // The old value comes first and the new one later, so at 1.1 s the row is only half shown.
    EXPECT_FALSE(wnd->rowNew(1)->isVisible());
    // At 2.1 s the last row has its new value and arrow too.
    h.stepSeconds(1.0);
    EXPECT_EQ(wnd->rowNew(1)->getString(), "546");
    EXPECT_EQ(wnd->rowNew(4)->getString(), "0.72");
    EXPECT_TRUE(wnd->rowArrow(4)->isVisible());
    h.tapNode(wnd->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
