// The tower window over the shipped layout and texts: which sprites, titles, award cells and
// buttons a day's tower information shows, the sweep's refusals and request, the bubbles after a
// tower battle, and where the end of a tower battle leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/pata/kqPataWnd.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// One entry of an AwardItemList. The tests give types 1, 2 and 3 the id -1 and type 6 a real one.
Json award(int type, int id, int count) { return Json{{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}; }

// Floor 5 of 60, sweepable up to 4, one failure of three used, a gold door and a food door.
Json towerDay() {
    return Json{{"CurLevel", 5},
                {"MaxLevel", 60},
                {"SaoDangLevel", 4},
                {"HistoryMaxLevel", 12},
                {"FailedCount", 1},
                {"FailedMaxCount", 3},
                {"PataScoreInfo", {{"TodayScore", 315}, {"TotalScore", 0}, {"ScoreAwardList", Json::array()}}},
                {"CurLevelInfo",
                 {{"LevelList",
                   {{{"LevelType", 1}, {"EnemyIndex", 1}, {"AwardItemList", {award(1, -1, 5000), award(1, -1, 10000)}}},
                    {{"LevelType", 4}, {"EnemyIndex", 2}, {"AwardItemList", {award(3, -1, 5000)}}}}}}}};
}

class PataWndTest : public roletest::RoleTest {
protected:
    PataWndTest() {
        // In place of the player's bubble, one that remembers its texts.
        bubble = gametest::RecordingBubble::install();
        // The function that tells the battle mode is global and one test replaces it, so it is
        // saved here and put back in the destructor.
        savedMode = kqEmbattleModeNow;
    }
    ~PataWndTest() override {
        kqEmbattleModeNow = savedMode;
        kqBubble::releaseBubble(g_Bubble);
    }
    // The day goes to the handler first, since showPata is given only the scene and draws from
    // what is held there. Opening again redraws the same window and the same doors, so references
    // to them from an earlier call show the new day.
    kqPataWnd& open(const Json& info) {
        g_Self->kFubenHandler->updateFightPataInfo(info);
        kqWnd::showPata(*scene);
        wnd = scene->getWnd<kqPataWnd>(kqWnd::Pata);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "<none>"; }
    static std::string textOf(const engine::LabelAtlas* label) { return label ? label->getString() : "<none>"; }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    // Replaces the whole list by this one entry. With a count of 0 the entry is still there, so
    // the window has to look at the count and not just at the item's presence.
    void giveSweepTokens(int count) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", count}}});
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqPataWnd* wnd = nullptr;
    std::function<int()> savedMode;
};

TEST_F(PataWndTest, TheDayDecidesTheSpritesTitlesAndButtons) {
    struct Case {
        const char* name;
        Json change;
        bool passed, ended, titles, sweepAndFight, singleFight;
        const char* floor;
    };
    // The base day stands at floor 5 with sweeping allowed up to 4. Floor 4 therefore shows sweep
    // and fight, and floor 5 the single fight button. Floor 61 is beyond the last, so the tower is
    // passed and the label stops at 60/60. With 3 of 3 failures the buttons go although floor 4
    // could be swept.
    const Case cases[] = {
        {"sweepable", {{"CurLevel", 4}}, false, false, true, true, false, "4/60"},
        {"one above the sweepable floor", {}, false, false, true, false, true, "5/60"},
        {"every floor passed", {{"CurLevel", 61}, {"SaoDangLevel", 60}}, true, false, false, false, false, "60/60"},
        {"the failures used up", {{"FailedCount", 3}, {"CurLevel", 4}}, false, true, true, false, false, "4/60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json info = towerDay();
        // A row's {} makes a null Json, for which update() would throw, so it means no change.
        if (c.change.is_object()) info.update(c.change);
        kqPataWnd& w = open(info);
        EXPECT_EQ(shown(w.spritePassed()), c.passed);
        EXPECT_EQ(shown(w.spriteEnded()), c.ended);
        EXPECT_EQ(textOf(w.lbFloor()), c.floor);
        for (const kqPataWnd::Door& door : w.doors()) {
            EXPECT_EQ(shown(door.title), c.titles);
            EXPECT_EQ(shown(door.btnSweep), c.sweepAndFight);
            EXPECT_EQ(shown(door.btnFight), c.sweepAndFight);
            EXPECT_EQ(shown(door.btnFightSingle), c.singleFight);
        }
    }
    // The window still shows the last row: its failures are 3 of 3, while the score of 315, the
    // best floor 12 and the sweepable floor 4 come from the base day.
    EXPECT_EQ(textOf(wnd->lbTodayScore()), "315");
    EXPECT_EQ(textOf(wnd->lbFailed()), getStringTable(400626) + "3/3");
    EXPECT_EQ(textOf(wnd->lbBestLevel()),
              "12" + getStringTable(400624) + getStringTable(400625) + "4" + getStringTable(600190));
}

TEST_F(PataWndTest, DoorAwardsAreCentredAndAtMostThree) {
    Json info = towerDay();
    // This refers into info, so each change to it reaches the window with the next open(info).
    Json& levels = info["CurLevelInfo"]["LevelList"];
    // One award on the left door; four on the right door, of which three show.
    levels[0]["AwardItemList"] = Json::array({award(2, -1, 1)});
    levels[1]["AwardItemList"] = Json::array({award(1, -1, 1), award(3, -1, 2), award(6, 4004000, 3), award(2, -1, 4)});
    kqPataWnd& w = open(info);
    const kqPataWnd::Door& left = w.doors()[0];
    ASSERT_TRUE(left.awardRow && left.cells[0]);
    // The tags 1 to 3 are the places of the row. A single award takes the first, which then moves
    // to the middle of the door.
    engine::Node* only = left.awardRow->getChildByTag(1);
    EXPECT_TRUE(shown(only));
    EXPECT_FALSE(shown(left.awardRow->getChildByTag(2)));
    EXPECT_FALSE(shown(left.awardRow->getChildByTag(3)));
    EXPECT_FLOAT_EQ(only->getPositionX(), left.node->getContentSize().width / 2);
    const kqPataWnd::Door& right = w.doors()[1];
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(shown(right.awardRow->getChildByTag(k)));
    // The third cell has the third award, id 4004000 with a count of 3; the fourth of the list is
    // dropped.
    EXPECT_EQ(right.cells[2]->awardId(), 4004000);
    EXPECT_DOUBLE_EQ(right.cells[2]->awardNum(), 3);

    // Two awards stand side by side, one slot apart, about the door's centre.
    levels[0]["AwardItemList"] = Json::array({award(1, -1, 10000), award(6, 9000001, 1)});
    open(info);
    const float centre = left.node->getContentSize().width / 2;
    // The same doors were redrawn by the second open, so the references taken before still apply.
    const float first = left.awardRow->getChildByTag(1)->getPositionX(), second = left.awardRow->getChildByTag(2)->getPositionX();
    EXPECT_GT(second - first, 60.0f);
    // The two places lie evenly on both sides: their mean is the door's centre, whatever the width
    // of a place.
    EXPECT_FLOAT_EQ((first + second) / 2, centre);

    // A door without awards hides its row.
    levels[0]["AwardItemList"] = Json::array();
    // An empty list and a missing one must come out alike.
    levels[1].erase("AwardItemList");
    open(info);
    EXPECT_FALSE(shown(w.doors()[0].awardRow));
    EXPECT_FALSE(shown(w.doors()[1].awardRow));
}

TEST_F(PataWndTest, EachDoorTypeHasItsTitle) {
    Json info = towerDay();
    Json& levels = info["CurLevelInfo"]["LevelList"];
    struct Case {
        int type;
        const char* file;
        const char* mask;  // "" for none
    };
    // The diamond door follows a masked one: its title loses the mask.
    const Case cases[] = {
        {EPataType::EGold, "title_gold.jpg", "title_gold_mask.jpg"},
        {EPataType::EDiamond, "diamond_door.png", ""},
        {EPataType::EExp, "title_exp.jpg", "title_exp_mask.jpg"},
        {EPataType::EFood, "title_food.jpg", "title_food_mask.jpg"},
        {EPataType::EItem, "title_secret.jpg", "title_secret_mask.jpg"},
    };
    // Gives an empty text for a sprite without a mask, to match the "" in the table.
    const auto mask = [](const engine::Sprite* s) {
        return s && s->getMaskTexture() ? s->getMaskTexture()->getKey() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Only the right door changes, and the window is the same in each row, so a title starts
        // from what the row before left on it.
        levels[1]["LevelType"] = c.type;
        const engine::Sprite* title = open(info).doors()[1].title;
        EXPECT_TRUE(endsWith(picture(title), std::string("image/fuben/pata/") + c.file));
        // The first character of "" is 0, so such a row takes the other branch and requires that
        // there is no mask.
        if (*c.mask) EXPECT_TRUE(endsWith(mask(title), std::string("image/fuben/pata/") + c.mask)) << mask(title);
        else EXPECT_EQ(mask(title), "");
    }
    // A type the tower does not know leaves the picture as it was, without its mask.
    levels[1]["LevelType"] = 9;
    // The last row was the secret door, so that is the picture which must remain.
    EXPECT_TRUE(endsWith(picture(open(info).doors()[1].title), "title_secret.jpg"));
    EXPECT_EQ(mask(open(info).doors()[1].title), "");
    // For a type without a title the lookup gives an empty text.
    EXPECT_EQ(kqPataWnd::titlePicture(0), std::string());
}

TEST_F(PataWndTest, TheMoneyBarsCloseButtonClosesTheWindowInPlaceOfTheLayouts) {
    kqPataWnd& w = open(towerDay());
    ASSERT_TRUE(w.moneyPanel() && w.moneyPanel()->btnClose());
    EXPECT_TRUE(w.moneyPanel()->btnClose()->isVisible());
    h.tapNode(w.moneyPanel()->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
}

TEST_F(PataWndTest, SweepRefusalsSendNothing) {
    Json info = towerDay();
    kqPataWnd& w = open(info);
    // Taken after the opening, so nothing sent by that is counted among the sweep's requests.
    const size_t before = transport->sent.size();
    giveSweepTokens(1);
    // Called directly, because on floor 5 the sweep buttons are hidden. A token is in the bag, so
    // the floor alone can be the reason for the refusal.
    w.onSweep(EPataLevelIndex::Left);  // floor 5 above the sweepable 4
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500220));
    info["CurLevel"] = 4;
    open(info);
    // Now floor 4 may be swept and only the token is missing, which has a text of its own.
    giveSweepTokens(0);
    w.onSweep(EPataLevelIndex::Left);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500216));
    // Neither refusal has sent anything.
    EXPECT_EQ(transport->sent.size(), before);

    giveSweepTokens(2);
    ASSERT_TRUE(shown(w.doors()[1].btnSweep));
    h.tapNode(w.doors()[1].btnSweep);
    h.stepFrames(1);
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::PataSaoDang_Req);
    // The request names the floor and the door: the button of doors()[1] stands for the right one.
    EXPECT_EQ(lastSentMsg()["CurLevel"], 4);
    EXPECT_EQ(lastSentMsg()["LevelIndex"], EPataLevelIndex::Right);
}

TEST_F(PataWndTest, AFightButtonHidesTheWindowAndAsksForTheTowerLineup) {
    std::vector<int> asked;
    // Takes the lineup request for the length of the test, so no lineup window opens and the door
    // asked for is noted.
    kqScreens::Scoped<kqShowEmbattlePata> lineup{[&](const kqShowEmbattlePata& r) { asked.push_back(r.levelIndex); }};
    kqPataWnd& w = open(towerDay());
    // Floor 5 is above the sweepable 4, so the single fight button is the one on show.
    ASSERT_TRUE(shown(w.doors()[0].btnFightSingle));
    h.tapNode(w.doors()[0].btnFightSingle);
    h.stepFrames(1);
    EXPECT_EQ(asked, std::vector<int>{EPataLevelIndex::Left});
    EXPECT_FALSE(w.isShow());
}

TEST_F(PataWndTest, TheBubbleAfterATowerBattle) {
    struct Case {
        const char* name;
        int mode;
        Json change;
        const char* event;
        int text;  // 0: no bubble
    };
    // The text depends on the mode, the outcome and the day held: a win at floor 61 of 60 means
    // the tower is done, and a loss with 3 of 3 failures that no try is left. Outside the tower
    // the same event brings no bubble.
    const Case cases[] = {
        {"the last floor won", EMBATTLE_TYPE_FUBEN_PATA, {{"CurLevel", 61}}, kqGameEvent::Event_BalanceOver_Win, 500222},
        {"another floor won", EMBATTLE_TYPE_FUBEN_PATA, {}, kqGameEvent::Event_BalanceOver_Win, 500223},
        {"lost, failures left", EMBATTLE_TYPE_FUBEN_PATA, {}, kqGameEvent::Event_BalanceOver_Lose, 500224},
        {"lost the last failure", EMBATTLE_TYPE_FUBEN_PATA, {{"FailedCount", 3}}, kqGameEvent::Event_BalanceOver_Lose,
         500225},
        {"a win of another mode", EMBATTLE_TYPE_LEVEL, {}, kqGameEvent::Event_BalanceOver_Win, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json info = towerDay();
        if (c.change.is_object()) info.update(c.change);
        open(info);
        // The mode is captured by value because the function stays installed after the row, until
        // the next one or the destructor replaces it.
        kqEmbattleModeNow = [mode = c.mode] { return mode; };
        // Opening the window may have left texts of its own; only those of the event below count.
        bubble->infos.clear();
        g_GameEventMgr->sendEvent(c.event);
        if (c.text == 0) {
            EXPECT_TRUE(bubble->infos.empty());
        } else {
            ASSERT_EQ(bubble->infos.size(), 1u);
            EXPECT_EQ(bubble->infos[0], getStringTable(c.text));
        }
    }
}

TEST_F(PataWndTest, TheEndOfATowerBattleLeadsToTheResultOrTheLoseWindow) {
    std::vector<std::pair<Json, bool>> wins;
    std::vector<int> balances;
    // Both ways out are replaced by recorders, so the test sees which window was asked for and
    // with what, without opening either.
    kqScreens::Scoped<kqShowPataBalanceWin> win{[&](const kqShowPataBalanceWin& r) { wins.push_back({r.answer, r.sweep}); }};
    kqScreens::Scoped<kqShowBalance> lose{[&](const kqShowBalance& r) { balances.push_back(r.outcome.result); }};
    open(towerDay());
    // The event carries no data, so the result has to be held by the handler before it is sent.
    g_Self->kFubenHandler->holdFightResult(Json{{"Result", 2}, {"PataInfo", towerDay()}});
    g_GameEventMgr->sendEvent(kqGameEvent::Event_PataBattleEnd);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].first["Result"], 2);
    // A tower battle leads to the same window as a sweep, so the flag must say that this was none.
    EXPECT_FALSE(wins[0].second);
    EXPECT_TRUE(balances.empty());
    // Each of these counts as lost: a result of 0, an answer without one, and a "3" that is text
    // and not a number.
    for (const Json& answer : {Json{{"Result", 0}}, Json::object(), Json{{"Result", "3"}}}) {
        SCOPED_TRACE(answer.dump());
        balances.clear();
        // Called directly with the answer, past the event and the held result.
        kqWnd::showPataBalance(*scene, answer);
        EXPECT_EQ(balances, std::vector<int>{EBattleResult::EBattleResult_fail});
    }
    // Still the one win from the battle above; none of the three answers added another.
    EXPECT_EQ(wins.size(), 1u);
}

}  // namespace
