// The stamina meals page over the shipped layouts: a card's look and its touch's answer about
// its hours to the second, an eaten meal, a missing meal and a missing configuration row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Tili.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The record holds three meals: 12 to 14 uneaten, 18 to 20 eaten, 21 to 23 uneaten. The clock
// starts at 10:00, before all of them, so a test moves it with at() and then redraws the page
// itself.
class ActivityTiliTest : public roletest::RoleTest {
protected:
    ActivityTiliTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        (*g_GameData)["MeiShiInfo"]["MeiShiList"] = Json::parse(R"([
            {"ObtainState": 0, "StartTime": 12, "EndTime": 14},
            {"ObtainState": 1, "StartTime": 18, "EndTime": 20},
            {"ObtainState": 0, "StartTime": 21, "EndTime": 23}])");
        at(10, 0, 0);
    }
    // The time is 20000 whole days in seconds plus the time of day, so 12:00:01 becomes
    // 1728043201.
    static void at(int h, int m, int s) { g_Self->kSeasonHandler->setServerTime(20000 * 86400.0 + h * 3600 + m * 60 + s); }
    kqActivityWnd_Tili& open() {
        kqWnd::showActivity(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
        wnd->selectTab(EActivityType::Tili);
        // The cast is to a reference, so a page of another type throws std::bad_cast instead of
        // giving the test a null.
        return dynamic_cast<kqActivityWnd_Tili&>(*wnd->page(EActivityType::Tili));
    }
    // A null node counts as hidden, so false may mean a hidden node or none at all.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    static std::string hoursText(const char* h) { return getStringTable(400230) + h; }

    gametest::RecordingBubble* bubble = nullptr;
    kqActivityWnd* wnd = nullptr;
};

TEST_F(ActivityTiliTest, AMealsCardFollowsItsHoursToTheSecondAndItsTouchAnswersWhyItCannotBeEaten) {
    kqActivityWnd_Tili& page = open();
    kqTilitem* lunch = page.item(1);
    ASSERT_NE(lunch, nullptr);
    struct Case {
        int h, m, s;
        bool hours, eat, missed;
        int bubbled;  // 0: none
    };
    // Both ends of the hours are exclusive: at exactly 12:00:00 and 14:00:00 the card shows
    // neither its hours, its button nor the missed mark, and a touch says nothing. One second
    // later it settles, to eating at 12:00:01 and to missed at 14:00:01.
    const Case cases[] = {
        {11, 59, 59, true, false, false, 500053}, {12, 0, 0, false, false, false, 0}, {12, 0, 1, false, true, false, 0},
        {14, 0, 0, false, false, false, 0},       {14, 0, 1, false, false, true, 500054},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        at(c.h, c.m, c.s);
        page.refresh();
        EXPECT_EQ(shown(lunch->lbEatTime()), c.hours);
        EXPECT_EQ(shown(lunch->btnEat()), c.eat);
        EXPECT_EQ(shown(lunch->spriteOutdate()), c.missed);
        EXPECT_FALSE(shown(lunch->spriteGeted()));
        // The recorder keeps the bubbles of earlier cases, so each case is judged by how much the
        // list grows.
        const size_t before = bubble->infos.size();
        lunch->onTouch();
        if (c.bubbled) {
            ASSERT_EQ(bubble->infos.size(), before + 1);
            EXPECT_EQ(bubble->infos.back(), hoursText("12:00-14:00") + getStringTable(c.bubbled));
        } else {
            EXPECT_EQ(bubble->infos.size(), before);
        }
    }
    // The last case, 14:00:01, left this label hidden, but its text can still be read.
    EXPECT_EQ(lunch->lbEatTime()->getString(), hoursText("12:00-14:00"));

    // The button shows only inside the hours, so the clock goes back and the page is redrawn
    // before the tap.
    at(12, 30, 0);
    page.refresh();
    h.tapNode(lunch->btnEat());
    EXPECT_EQ(sentIds().back(), MSG_ID::MeiShi_Req);
}

TEST_F(ActivityTiliTest, AnEatenMealIsMarkedAtEveryHourAndTouchedAfterItsOpeningSaysSo) {
    kqActivityWnd_Tili& page = open();
    kqTilitem* dinner = page.item(2);
    // One hour before the meal, one within it and one after it.
    for (int hour : {10, 19, 22}) {
        at(hour, 0, 0);
        page.refresh();
        EXPECT_TRUE(shown(dinner->spriteGeted())) << hour;
        EXPECT_FALSE(shown(dinner->btnEat())) << hour;
        EXPECT_FALSE(shown(dinner->spriteOutdate())) << hour;
    }
    dinner->onTouch();
    EXPECT_EQ(bubble->infos.back(), hoursText("18:00-20:00") + getStringTable(500055));
    // No refresh comes between the two touches, yet the answer changes: the touch goes by the
    // clock of its own moment, and the opening hour is checked before the eaten state.
    at(10, 0, 0);
    dinner->onTouch();
    EXPECT_EQ(bubble->infos.back(), hoursText("18:00-20:00") + getStringTable(500053)) << "before its hours first";
}

TEST_F(ActivityTiliTest, AMissingMealHidesItsCardAndAMissingConfigurationRowReadsForty) {
    (*g_GameData)["MeiShiInfo"]["MeiShiList"].erase(2);
    kqActivityWnd_Tili& page = open();
    EXPECT_FALSE(page.item(3)->isVisible());
    EXPECT_TRUE(page.item(1)->isVisible());
    EXPECT_EQ(page.item(1)->lbStamina()->getString(), "60");

    // Without the configuration's row, the default.
    Json common = *kqTables::json<kqCommonCfg>();
    // Only the first row is kept, on a copy of the table so that its other entries stay. Meal 1
    // still finds its 60, while meal 2 has no row left and falls back to the default.
    common["meishi"] = Json::array({common["meishi"][0]});
    config->put(kqCommonCfg{std::make_shared<const Json>(common)});
    page.refresh();
    EXPECT_EQ(page.item(1)->lbStamina()->getString(), "60");
    EXPECT_EQ(page.item(2)->lbStamina()->getString(), std::to_string(kqTilitem::kDefaultStamina));
}

}  // namespace
