// The daily sign-in page over the shipped layouts: the ring and finger on the next day only,
// the taken marks, the scroll to the next day's row, the labels' floors, what a touch on the
// signable cell and on any other does, the hero revealed with the featured hero's stars, and
// a hero day's glow that stays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Sign.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Fixture with a calendar of 35 days, none signed, and a record of the award tips shown and
// hidden. The next day to sign is SignDayCount + 1 as long as SignedToday is 0.
class ActivitySignTest : public roletest::RoleTest {
protected:
    // Two days differ from the rest: day 5 has a VIP mark for level 3, and day 7 gives a hero
    // where the others give 20 diamonds. The featured hero has three stars while day 7's award
    // count is 1, so a test can tell which of the two was used.
    ActivitySignTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        Json list = Json::array();
        for (int d = 1; d <= 35; ++d)
            list.push_back({{"Days", d}, {"Vip", d == 5 ? 3 : 0}, {"Rate", 2},
                            {"AwardData", {{"AwardType", d == 7 ? EAwardType_Hero : EAwardType_Diamond},
                                           {"AwardId", d == 7 ? 1005 : -1}, {"AwardCount", d == 7 ? 1 : 20}}}});
        sign() = {{"SignDayCount", 0}, {"SignedToday", 0}, {"LeftDays", 5},
                  {"SignHeroInfo", {{"TemplateId", 1005}, {"Star", 3}}}, {"SignDaysAwardList", list}};
        // These handlers are shared by all award cells and hold `this`; the destructor clears them
        // so that none outlives the fixture.
        kqAwardCell::setAwardTipHandlers([this](int type, int id, engine::Vec2) { tips.push_back({type, id}); },
                                         [this] { ++hidden; });
    }
    ~ActivitySignTest() override { kqAwardCell::setAwardTipHandlers(nullptr, nullptr); }
    // A reference into the held data, so what a test assigns is what the page reads at its next
    // drawing.
    Json& sign() { return (*g_GameData)["SignDaysInfo"]; }
    // The page draws from sign() while it opens, so values meant for the first drawing are set
    // before this call.
    kqActivityWnd_Sign& open() {
        kqWnd::showActivity(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
        wnd->selectTab(EActivityType::Sign);
        return dynamic_cast<kqActivityWnd_Sign&>(*wnd->page(EActivityType::Sign));
    }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }

    kqActivityWnd* wnd = nullptr;
    // Award type and id of each tip, in the order shown.
    std::vector<std::pair<int, int>> tips;
    int hidden = 0;
};

TEST_F(ActivitySignTest, OnlyTheNextDayCarriesTheRingAndTheFingerAndNoDayIsMarkedBeforeTheFirstSignIn) {
    kqActivityWnd_Sign& page = open();
    for (int d = 1; d <= 35; ++d) {
        ASSERT_NE(page.item(d), nullptr) << d;
        // With no day signed, day 1 is next; no other cell is given the ring at all.
        EXPECT_EQ(page.item(d)->fxTip() != nullptr, d == 1) << d;
        EXPECT_EQ(shown(page.item(d)->spriteFignger()), d == 1) << d;
        EXPECT_FALSE(shown(page.item(d)->spriteGeted())) << d;
    }
    EXPECT_TRUE(shown(page.item(5)->spriteVip()));
    // The label is made of V, the day's Vip value and a text of the string table.
    EXPECT_EQ(page.item(5)->lbVip()->getString(), "V3" + getStringTable(400270));
    EXPECT_FALSE(shown(page.item(4)->spriteVip()));
    EXPECT_EQ(page.lbMaxSignDays()->getString(), kqUtil::formatString(getStringTable(400246), {5}));

    // Signed today: no cell carries them; the days signed are marked.
    sign()["SignDayCount"] = 4;
    // Day 5 would be next after four signed, but today's sign-in is used up, so no cell may invite
    // a touch.
    sign()["SignedToday"] = 1;
    page.refreshDetail();
    for (int d = 1; d <= 35; ++d) {
        EXPECT_EQ(page.item(d)->fxTip(), nullptr) << d;
        EXPECT_FALSE(shown(page.item(d)->spriteFignger())) << d;
        EXPECT_EQ(shown(page.item(d)->spriteGeted()), d <= 4) << d;
    }
}

// The calendar has five days to a row and a row is 110 high, so the offset grows by 110 for each
// row from the fourth on. For a day in the first three rows, or once no day is left, the list
// stays where it is.
TEST_F(ActivitySignTest, TheListScrollsToTheNextDaysRowFromTheFourthRowToTheSeventh) {
    kqActivityWnd_Sign& page = open();
    engine::ScrollView* list = page.tableView();
    ASSERT_NE(list, nullptr);
    struct Case {
        int signedDays;
        float offset;  // NAN: kept
    };
    // 15 signed makes day 16 next, the first of row 4, as 17 does with day 18: both give -220. 20
    // leads to row 5 and -110, 30 and 34 to row 7 and 110. 14 is still row 3, and after 35 there
    // is no next day.
    const Case cases[] = {{0, NAN}, {14, NAN}, {17, -220}, {15, -220}, {20, -110}, {25, 0}, {30, 110}, {34, 110}, {35, NAN}};
    for (const Case& c : cases) {
        // Read anew for each case, because a kept offset is the one the previous case left.
        const float before = list->getContentOffset().y;
        sign()["SignDayCount"] = c.signedDays;
        page.refresh();
        // NAN equals nothing, not even itself, so it has to be found with isnan().
        EXPECT_FLOAT_EQ(list->getContentOffset().y, std::isnan(c.offset) ? before : c.offset) << c.signedDays;
    }
}

TEST_F(ActivitySignTest, NoDaysLeftReadsOneAndANegativeCountReadsNought) {
    sign()["LeftDays"] = 0;
    sign()["SignDayCount"] = -2;
    kqActivityWnd_Sign& page = open();
    // The days left are floored at 1 and the days signed at 0, each in its label only.
    EXPECT_EQ(page.lbMaxSignDays()->getString(), kqUtil::formatString(getStringTable(400246), {1}));
    EXPECT_EQ(page.lbSignDays()->getString(), "0");
    // Three stars, from SignHeroInfo.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown(page.star(k)), k <= 3) << k;
}

TEST_F(ActivitySignTest, TheSignableCellSignsWithoutATipAndAnyOtherShowsItsTipWhilePressed) {
    kqActivityWnd_Sign& page = open();
    // Day 3 is not the next day, so the touch shows the tip on the press, hides it at the end and
    // signs nothing.
    h.tapNode(page.item(3)->btnTouch());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::make_pair(static_cast<int>(EAwardType_Diamond), -1));
    EXPECT_EQ(hidden, 1) << "the touch end hides the tip";
    EXPECT_EQ(sent(MSG_ID::EveryDaySign_Req), 0u) << "only the signable cell signs";

    ASSERT_TRUE(page.item(1)->isSignable());
    h.tapNode(page.item(1)->btnTouch());
    // Still the one tip of day 3: the signable cell uses its touch for signing.
    EXPECT_EQ(tips.size(), 1u) << "no tip on the signable cell";
    EXPECT_EQ(sent(MSG_ID::EveryDaySign_Req), 1u);
    // Day 1 gives diamonds, so no hero is noted for a reveal.
    EXPECT_TRUE(g_Self->kGiftHandler->lastReqAwardHeroList().empty());
}

TEST_F(ActivitySignTest, AHeroDaySignsWithTheFeaturedHerosStarsAndItsGlowStaysWhenTheAwardChanges) {
    // Six days signed make day 7, the hero day, the signable one.
    sign()["SignDayCount"] = 6;
    kqActivityWnd_Sign& page = open();
    kqSignItem* hero = page.item(7);
    ASSERT_TRUE(hero->glow());
    EXPECT_EQ(page.item(6)->glow(), nullptr);
    h.tapNode(hero->btnTouch());
    EXPECT_EQ(sent(MSG_ID::EveryDaySign_Req), 1u);
    // The stars are the 3 of SignHeroInfo and not the award's count of 1.
    EXPECT_EQ(g_Self->kGiftHandler->lastReqAwardHeroList(), Json::parse(R"([{"TemplateId": 1005, "Star": 3}])"));

    // Index 6 is day 7. Its award becomes gold, yet the glow made for the hero remains attached to
    // the cell.
    sign()["SignDaysAwardList"][6]["AwardData"] = {{"AwardType", EAwardType_Gold}, {"AwardId", -1}, {"AwardCount", 5}};
    page.refreshDetail();
    EXPECT_TRUE(hero->glow() && hero->glow()->getParent());

    // A day without its entry is hidden.
    sign()["SignDaysAwardList"].erase(6);
    // Day 7's entry has been removed and day 8 now stands at its index. The cell is hidden all the
    // same, so entries are matched by their day and not by their place in the list.
    page.refreshDetail();
    EXPECT_FALSE(hero->isVisible());
}

TEST_F(ActivitySignTest, TheSignInAnswerRedrawsTheCalendarWithoutScrollingIt) {
    sign()["SignDayCount"] = 17;
    kqActivityWnd_Sign& page = open();
    engine::ScrollView* list = page.tableView();
    // An offset that no scroll to a row would give; a refresh with 17 or 18 days signed would move
    // the list to -220.
    list->setContentOffset({0, -100});
    answer(MSG_ID::EveryDaySign_Ack, nettest::retMsg(0, {{"SignDayCount", 18}}));
    h.stepFrames(1);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -100);
    EXPECT_TRUE(shown(page.item(18)->spriteGeted()));
    // The answer holds nothing but the new count, and still today counts as signed, so day 19 gets
    // no ring.
    EXPECT_EQ(page.item(19)->fxTip(), nullptr) << "signed today";
    EXPECT_EQ(page.lbSignDays()->getString(), "18");
}

}  // namespace
