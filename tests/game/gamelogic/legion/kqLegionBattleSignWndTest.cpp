// The legion battle's sign-up window over the shipped layout, tables and texts, opened by the
// state answer as the legion scene's building opens it: the sign-up period and last week's
// legions, the signed part's count-down and its end (straight on when the fights have opened),
// and the sign button to the set-team window, before and after signing up.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleSignWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The start of the fights is given as an offset from this fixed time, so the count-down texts can
// be written out in full.
constexpr double kSignNow = 1800000000;

// Entry i has level 3 + i and emblem id i, counted from 0: the second legion is level 4 and the
// third has emblem id 2. The first one's id 0 is there on purpose, to test the fallback.
Json lastWeek(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"LegionName", "Quân " + std::to_string(i + 1)}, {"LegionLvl", 3 + i}, {"LegionIconId", i}});
    return list;
}

class LegionBattleSignWndTest : public roletest::RoleTest {
protected:
    LegionBattleSignWndTest() {
        bubble = gametest::RecordingBubble::install();
        // The answer's times are given without TIME_DELT and the clock with it; fights due in 2.4
        // s are read as such only while both keep to this.
        g_Self->kSeasonHandler->setServerTime(kSignNow + TIME_DELT);
        g_Self->kLegionBattleHandler->onAfterEnterGame();
        (*g_GameData)["LegionId"] = 7;
    }
    // The state answer, as the battle building's request gets it.
    kqLegionBattle_Sign* state(int s, int applied, double fightsIn = 7200, Json legions = lastWeek(5)) {
        answer(MSG_ID::LegionFightStateInfo_Ack,
               nettest::retMsg(0, Json{{"State", s},
                                       {"StartApplyTime", kSignNow - 3600},
                                       {"StartFightTime", kSignNow + fightsIn},
                                       {"EndFightTime", kSignNow + 86400 * 3},
                                       {"LegionFightSelf", {{"SelfApplyState", applied}}},
                                       {"LegionRankList", {{"LegionList", legions}}}}));
        return scene->getWnd<kqLegionBattle_Sign>(kqWnd::LegionBattleSign);
    }
    // The count-down moves in the scene's window update, which stepFrames is not relied on to
    // call, so each frame does both. Thirty frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // Requests are counted by id, so other messages sent along the way don't disturb the check.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionBattleSignWndTest, SignUpShowsThePeriodAndLastWeeksBestThree) {
    kqLegionBattle_Sign* w = state(0, 0);
    ASSERT_TRUE(w && w->isShow());
    EXPECT_TRUE(w->signUpPart()->isVisible());
    EXPECT_FALSE(w->signedPart()->isVisible());
    EXPECT_EQ(text(w->description()), getStringTable(400122) + "T2 8:00-T4 24:00)");
    EXPECT_EQ(w->btnSign()->getTitleForState(engine::ControlState::Normal), getStringTable(600483));
    EXPECT_FALSE(w->noRankingLabel()->isVisible());
    // Five legions were sent and the window has three places, so the last two are left out.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(w->slot(n)->isVisible()) << n;
    EXPECT_EQ(text(w->slotName(3)), "Quân 3");
    EXPECT_EQ(text(w->slotLevel(2)), "4" + getStringTable(600195));
    // Emblem id 0 is emblem 1.
    EXPECT_TRUE(endsWith(picture(w->slotEmblem(1)), "image/icon/legion/head1.jpg"));
    // Only id 0 is replaced; the others are used as they are, so the third legion's id 2 gives
    // head2 and not head3.
    EXPECT_TRUE(endsWith(picture(w->slotEmblem(3)), "image/icon/legion/head2.jpg"));

    w->hide();
    // The second answer reopens the window just hidden, now without legions. The slots filled
    // before must be hidden again, or last time's names would stay beside the label.
    state(0, 0, 7200, Json::array());
    EXPECT_TRUE(w->noRankingLabel()->isVisible());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(w->slot(n)->isVisible()) << n;
}

TEST_F(LegionBattleSignWndTest, TheSignedPartCountsDownAndAtZeroLeadsToTheFightsClosingWhatItOpened) {
    // The fights open in 2.4 s, which keeps the test short and leaves the steps clear of a whole
    // second.
    kqLegionBattle_Sign* w = state(1, 1, 2.4);
    ASSERT_TRUE(w && w->isShow());
    EXPECT_TRUE(w->signedPart()->isVisible());
    EXPECT_FALSE(w->signUpPart()->isVisible());
    EXPECT_EQ(text(w->description()), "Đã báo danh. Giao chiến mở vào thứ Năm 12" + getStringTable(400677));
    EXPECT_EQ(w->btnSign()->getTitleForState(engine::ControlState::Normal), getStringTable(600484));
    // Part seconds are cut off: 2.4 s reads as 2.
    EXPECT_EQ(text(w->countDownLabel()), "00:00:02");
    // The rules opened from it are closed with it.
    h.tapNode(w->btnRule());
    h.stepFrames(1);
    ASSERT_TRUE(shown(kqWnd::RuleLegion));
    // The rules cover the sign-up window, which is then not visible but still open, so its
    // count-down has to go on.
    EXPECT_FALSE(w->isVisible());
    // 31 frames are just over a second, which leaves about 1.4 s, shown as 1.
    frames(31);
    EXPECT_EQ(text(w->countDownLabel()), "00:00:01");
    EXPECT_EQ(sent(MSG_ID::LegionFightMatchingLegion_Req), 0u);
    // With 62 frames more, 3.1 s have passed in all, beyond the 2.4 s to the opening.
    frames(62);
    EXPECT_FALSE(w->isShow());
    EXPECT_FALSE(shown(kqWnd::RuleLegion));
    // The request must go out once only, although frames go on passing after zero.
    EXPECT_EQ(sent(MSG_ID::LegionFightMatchingLegion_Req), 1u);
    EXPECT_EQ(g_Self->kLegionBattleHandler->legionFightStateInfo()["State"], 2);
}

TEST_F(LegionBattleSignWndTest, ASignedMemberWhoseFightsHaveOpenedGoesStraightToTheFights) {
    kqLegionBattle_Sign* w = state(1, 1, -10);
    // Either outcome will do: no window made at all, or one that is not shown.
    EXPECT_TRUE(!w || !w->isShow());
    EXPECT_EQ(sent(MSG_ID::LegionFightMatchingLegion_Req), 1u);
    // The answer said 1; the held state moves to 2 because the start time has passed.
    EXPECT_EQ(g_Self->kLegionBattleHandler->legionFightStateInfo()["State"], 2);
}

TEST_F(LegionBattleSignWndTest, SigningUpGoesThroughTheSetTeamWindowAndComesBackSigned) {
    kqLegionBattle_Sign* w = state(0, 0);
    ASSERT_TRUE(w);
    h.tapNode(w->btnSign());
    h.stepFrames(1);
    ASSERT_TRUE(shown(kqWnd::LegionBattleSetteam));
    EXPECT_FALSE(w->isVisible());
    // isVisible and isShow differ here: the window is covered by the set-team window but not
    // closed, so it can come back once that one goes.
    EXPECT_TRUE(w->isShow());
    // The server's answer is given without pressing the hand-in button, as only the way back
    // matters here. It must close the set-team window, uncover this one and turn it to its signed
    // part.
    answer(MSG_ID::LegionFightApply_Ack, nettest::retMsg(0, Json::object()));
    EXPECT_FALSE(shown(kqWnd::LegionBattleSetteam));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->signedPart()->isVisible());
    EXPECT_TRUE(w->countingDown());

    // Signed up: the teams the server holds first, then the set-team window over this one.
    transport->sent.clear();
    h.tapNode(w->btnSign());
    h.stepFrames(1);
    ASSERT_EQ(sent(MSG_ID::LegionFightMemberState_Req), 1u);
    // The 7 is the player's own LegionId, set in the constructor.
    EXPECT_EQ(lastSentMsg()["LegionId"], 7);
    // The teams come back from the server with 1001 in slot 1 of team 1. They must be in the
    // handler before the set-team window opens, as that window draws what the handler holds.
    answer(MSG_ID::LegionFightMemberState_Ack,
           nettest::retMsg(0, Json{{"LegionFormation",
                                    {{"FormationList", {{{"FormationType", 1}, {"LayOut", {0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}}}}}}));
    EXPECT_TRUE(shown(kqWnd::LegionBattleSetteam));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(g_Self->kLegionBattleHandler->fightFormation(1)->slots[1], 1001);
}

}  // namespace
