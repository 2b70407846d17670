// The chapter list over the shipped force table: the mode it opens in and the refused switches,
// where the strip scrolls, the cards' looks by progress and level, the mode red dots and the
// checks of a card's tap before the force map opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELevelMode;

// Opens the chapter list over records the test writes itself and checks its mode, strip, cards and
// taps. held() and level() change g_GameData, enter() lets the war path handler take the records
// up, and open() shows the list and fails the test if it does not appear. The list window is kept
// by the scene between openings, so tests hide it, or reset what it remembers, before they look at
// a fresh state. A card's tap ends either in a bubble with the list still up or in the force map
// with the list hidden.
class WarPathWndTest : public roletest::RoleTest {
protected:
    WarPathWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        level(30);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        enter();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    void level(int n) { (*g_GameData)["BaseInfo"]["Level"] = n; }
    void enter() { g_Self->kWarPathHandler->onAfterEnterGame(); }
    // A stage's stars in a mode, as the server's progress records hold them.
    void held(int mode, int level, int stars) {
        campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], mode, level / 10000, level, stars);
    }
    // The default of 0 names no mode, and the first test expects normal mode from it. A mode that
    // is refused still shows the list, so the check here holds in that case too.
    kqWarPathWnd* open(int mode = 0) {
        kqWnd::showWarPath(*scene, mode);
        auto* wnd = scene->getWnd<kqWarPathWnd>(kqWnd::WarPath);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    bool shown(kqWndId id) const {
        const kqBaseWnd* wnd = scene->getWnd(id);
        return wnd && wnd->isShow();
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    void clearBubble() { g_Bubble->clearLastBubbleText(); }
};

TEST_F(WarPathWndTest, ItOpensInNormalModeAndARefusedEliteSwitchBubblesAndStaysNormal) {
    kqWarPathWnd* wnd = open();
    ASSERT_TRUE(wnd);
    EXPECT_EQ(wnd->levelMode(), ELevelMode_Normal);
    EXPECT_EQ(wnd->items().size(), 18u) << "a card for every force of the table, 15 to 18 too";
    EXPECT_TRUE(visible(wnd->spriteLock()));
    EXPECT_TRUE(visible(wnd->spriteHardLock()));
    EXPECT_FALSE(wnd->btnNormal()->isEnabled()) << "the shown mode's button";
    // The mode is asked for in the opening call itself, so the list is hidden first. The refusal
    // must then give both the bubble and a list in normal mode.
    wnd->hide();
    clearBubble();
    wnd = open(ELevelMode_Elite);
    EXPECT_EQ(lastBubble(), getStringTable(400263));
    EXPECT_EQ(wnd->levelMode(), ELevelMode_Normal);
    // Nightmare while elite 30015 has no star: its own bubble, and the shown mode stays.
    clearBubble();
    wnd->onHard();
    EXPECT_EQ(lastBubble(), getStringTable(400650));
    EXPECT_EQ(wnd->levelMode(), ELevelMode_Normal);
    // Once 20015 has a star elite opens, its lock goes and the switch takes.
    held(ELevelMode_Normal, 20015, 1);
    // The new star counts only after the handler has taken it up, and the list has to be opened
    // again to ask for elite once more.
    enter();
    wnd->hide();
    wnd = open(ELevelMode_Elite);
    EXPECT_EQ(wnd->levelMode(), ELevelMode_Elite);
    EXPECT_FALSE(visible(wnd->spriteLock()));
    EXPECT_TRUE(wnd->btnNormal()->isEnabled());
    EXPECT_FALSE(wnd->btnElite()->isEnabled());
}

TEST_F(WarPathWndTest, TheStripScrollsToTheNewestForceOnlyWhenSixOrMoreAreOpen) {
    struct Case {
        int forces;  // forces 1 to n reached (their first stage starred)
        float offset;
    };
    // From six open forces on, the strip moves by n - 3 cards of 210 points, which leaves the
    // newest force third from the left: ten forces give -1470 and six give -630. Five forces stay
    // at 0 and not at -420.
    for (Case c : {Case{10, -210.f * 7}, Case{5, 0.f}, Case{6, -210.f * 3}}) {
        SCOPED_TRACE(c.forces);
        level(60);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        for (int f = 1; f <= c.forces; ++f) held(ELevelMode_Normal, f * 10000 + 1, 1);
        enter();
        // The first case leaves the strip at -1470 and the window lives on, so it is put back to
        // 0. Otherwise the case of five forces would start from the old offset.
        if (auto* old = scene->getWnd<kqWarPathWnd>(kqWnd::WarPath)) {
            old->strip()->setContentOffset({0, 0});
            old->hide();
        }
        kqWarPathWnd* wnd = open();
        EXPECT_FLOAT_EQ(wnd->strip()->getContentOffset().x, c.offset);
        // The cards move with it: the card so many steps in stands at the strip's left edge.
        const int leftmost = static_cast<int>(-c.offset / 210.f);
        // The offset alone would not show that the cards follow it, so a card's world position is
        // compared with the strip's. For ten forces the index is 1470 / 210 = 7, which is force 8.
        EXPECT_FLOAT_EQ(wnd->items()[leftmost]->convertToWorldSpace({0, 0}).x, wnd->strip()->convertToWorldSpace({0, 0}).x)
            << "force " << leftmost + 1 << " leftmost";
    }
}

TEST_F(WarPathWndTest, ACardShowsItsLockLevelStarsAndFrameByProgress) {
    // Level 7 lies between the entry levels of force 2, which is 5, and force 3, which is 10, so
    // one card shows its level and the other does not.
    level(7);
    held(ELevelMode_Normal, 10003, 3);
    held(ELevelMode_Normal, 10006, 3);
    held(ELevelMode_Normal, 10015, 1);  // seven stars in force 1; force 2 reached
    enter();
    kqWarPathWnd* wnd = open();
    const kqWarPathItem& one = *wnd->items()[0];
    EXPECT_FALSE(visible(one.lock()));
    EXPECT_TRUE(visible(one.star(0)));
    EXPECT_FALSE(one.star(0)->isGray()) << "5 of 7 stars";
    EXPECT_TRUE(one.star(1)->isGray()) << "10 not reached";
    EXPECT_FALSE(visible(one.frame())) << "no frame in normal mode";
    EXPECT_FALSE(visible(one.perfect()));
    // Seven stars pass the first threshold and nothing has been claimed, so the card has its dot
    // and so does the normal mode's tag.
    EXPECT_TRUE(visible(one.notify())) << "the five-star box waits";
    EXPECT_TRUE(visible(wnd->notifyTag(ELevelMode_Normal)));
    EXPECT_FALSE(visible(wnd->notifyTag(ELevelMode_Elite)));
    // Force 3 is neither reached nor open at level 7: locked, no stars, its level shown.
    const kqWarPathItem& three = *wnd->items()[2];
    EXPECT_TRUE(visible(three.lock()));
    EXPECT_FALSE(visible(three.star(0)));
    EXPECT_TRUE(visible(three.loginLevel()));
    EXPECT_EQ(three.loginLevel()->getString(), "(10" + getStringTable(400612)) << "the level a player below it needs";
    EXPECT_FALSE(visible(wnd->items()[1]->loginLevel())) << "force 2 opens at 5";
}

TEST_F(WarPathWndTest, ACardsTapChecksTheOpenForcesTheEliteBossStageAndVisibilityInThatOrder) {
    held(ELevelMode_Normal, 20001, 1);
    held(ELevelMode_Normal, 20015, 2);  // elite open; force 3 reached in normal mode
    enter();
    kqWarPathWnd* wnd = open();
    struct Case {
        const char* name;
        int mode;
        int force;
        std::string bubble;  // "" when the map opens
    };
    // Each row fails at a different check. Elite force 5 fails two at once, the boss stage and
    // visibility, and must name the boss stage, which proves the order. The text "name" is a
    // marker for a bubble compared by its beginning only.
    const Case cases[] = {
        {"beyond the open forces", ELevelMode_Normal, 15, getStringTable(400412)},
        {"hidden in normal mode", ELevelMode_Normal, 4, getStringTable(400438)},
        {"elite, the normal boss stage unstarred, also hidden", ELevelMode_Elite, 5,
         getStringTable(400637) + "Trận Quan Độ" + getStringTable(400648)},
        {"elite force 1 with no normal 10015 star", ELevelMode_Elite, 1, "name"},
        {"normal force 3 reached", ELevelMode_Normal, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wnd = open(c.mode);
        ASSERT_EQ(wnd->levelMode(), c.mode);
        // Cleared after the opening, so a bubble from the mode switch cannot pass for the tap's.
        // The last case needs this most, since it expects no text at all.
        clearBubble();
        // Cards are stored from index 0 and forces count from 1, so force 15 is items()[14].
        wnd->items()[c.force - 1]->onTouch();
        if (c.bubble == "name") {
            // rfind with position 0 can match only at the start, so this asks whether the bubble
            // begins with that string.
            EXPECT_EQ(lastBubble().rfind(getStringTable(400637), 0), 0u) << lastBubble();
            EXPECT_TRUE(wnd->isShow());
        } else if (!c.bubble.empty()) {
            EXPECT_NE(lastBubble().find(c.bubble), std::string::npos) << lastBubble();
            EXPECT_TRUE(wnd->isShow());
            EXPECT_FALSE(shown(kqWnd::WarForce));
        } else {
            EXPECT_EQ(lastBubble(), "");
            EXPECT_FALSE(wnd->isShow()) << "the list hides for the map";
            EXPECT_TRUE(shown(kqWnd::WarForce));
        }
    }
}

TEST_F(WarPathWndTest, TheChapterListAndTheForceMapEachOpenTheChatFromTheirChatButton) {
    kqWarPathWnd* list = open();
    kqWnd::showWarForce(*scene, ELevelMode_Normal, 1);
    auto* map = scene->getWnd<kqWarForceWnd>(kqWnd::WarForce);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->btnChat()->getParent(), map->starLayer()) << "beside the star boxes";
    // The map goes first because it was opened over the list. For the second round it is hidden
    // and the list shown again, so each button is tapped while its own window is in front.
    for (kqBaseWnd* wnd : {static_cast<kqBaseWnd*>(map), static_cast<kqBaseWnd*>(list)}) {
        SCOPED_TRACE(wnd->kindName());
        // The chat opened by the first round would satisfy the second round's check without a tap.
        // Before the first round there may be no chat window yet, hence the null test.
        if (kqBaseWnd* chat = scene->getWnd(kqWnd::Chat)) chat->hide();
        if (wnd == list) {
            map->hide();
            kqWnd::showWarPath(*scene, ELevelMode_Normal);
        }
        h.stepFrames(1);
        ASSERT_TRUE(wnd->isShow() && wnd->btnChat());
        h.tapNode(wnd->btnChat());
        EXPECT_TRUE(shown(kqWnd::Chat));
    }
}

}  // namespace

