// The friend popup and the friend detail window over the shipped layouts: the popup at the
// touch's height, the delete box with the name as typed and the list changed only by its answer,
// the detail that opens only on the player-info answer the friends asked for, the last login
// (online or how long ago, three days at most) and the team's first five heroes.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamelogic/friend/kqFriendInfoWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/friend/kqTipFriendTouchPopWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Every time in these fixtures is counted back from this server time, in seconds. The records
// carry it less TIME_DELT, so the offset must cancel when the window works out the elapsed time:
// an entry made with 3600 has to read as getPassTimeShort(3600).
constexpr double kPopupNow = 1800000000;
constexpr long long kPopupFriend = 100002;

// The role name carries markup on purpose, so a label that interpreted it instead of showing it as
// typed would fail the name check.
Json friendEntry(int online, double secondsAgo) {
    return Json{{"PlayerInfo",
                 {{"PlayerId", kPopupFriend}, {"RoleName", "<b>Tào</b>"}, {"Level", 18}, {"VipLevel", 3},
                  {"HeadIconId", 1003}, {"LegionName", "Thục Hán"}, {"Online", online},
                  {"LastUpdateTm", kPopupNow - TIME_DELT - secondsAgo}}},
                {"FriendsData", {{"Level", 1}, {"CurFriendly", 20}}}};
}

// Builds the answer's data for a team of any size, with template ids counting up from 1001:
// team(7) holds heroes 1001 to 1007, two more than the detail shows.
Json team(int heroes) {
    Json list = Json::array();
    for (int i = 0; i < heroes; ++i)
        list.push_back({{"FormationIndex", i + 1}, {"TemplateId", 1001 + i}, {"Level", 10}, {"Quality", 2}, {"Star", 1}});
    return Json{{"ArenaBaseInfo", {{"PlayerId", kPopupFriend}, {"FightValue", 5400}}},
                {"FormationHeroInfo", {{"HeroList", list}}}};
}

class FriendPopupTest : public roletest::RoleTest {
protected:
    FriendPopupTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 20;
        // The clock is set before the first record is held, so that record's times are already
        // measured against kPopupNow.
        g_Self->kSeasonHandler->setServerTime(kPopupNow);
        hold(friendEntry(0, 3600));
    }
    ~FriendPopupTest() override { kqBubble::releaseBubble(g_Bubble); }
    // Replaces the whole friends record with this one entry and no applications. Tests call it
    // again to change the friend's online state or last login while a window is open.
    void hold(const Json& entry) {
        Json r{{"FriendsBaseInfo", {{"LastUpdateTm", kPopupNow - TIME_DELT}, {"ActionCount", 0}}}};
        r["FriendsListInfo"]["FriendsList"] = Json::array({entry});
        r["FriendsApplyListInfo"]["FriendsApplyList"] = Json::array();
        g_Self->kFriendHandler->updateFriendsInfo(r);
        h.stepFrames(1);
    }
    // Opens the popup through the same opener on each call, so a test may call it again after a
    // button has hidden it. The check inside is an EXPECT because gtest's ASSERT macros need a
    // function returning void.
    kqTipFriendTouchPopWnd& popup(engine::Vec2 at = {300, 200}) {
        kqWnd::showFriendpalyerTouchPopTip(*scene, kPopupFriend, at);
        h.stepFrames(1);
        auto* w = scene->getWnd<kqTipFriendTouchPopWnd>(kqWnd::TipfriendtouchPop);
        EXPECT_TRUE(w && w->isShow());
        return *w;
    }
    kqFriendInfoWnd* detail() const { return scene->getWnd<kqFriendInfoWnd>(kqWnd::FriendInfo); }
    // A window that the scene does not hold counts as not shown, so this can be asked before
    // anything has opened it.
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(FriendPopupTest, ThePopupStandsAtTheTouchsHeightAndDeletesOnlyOnTheAnswer) {
    kqTipFriendTouchPopWnd& w = popup({300, 200});
    // The panel's position is relative to its parent, while the touch was given in world
    // coordinates, so it is converted before the heights are compared. Only y is checked.
    const engine::Vec2 panelAt = w.panel()->getParent()->convertToWorldSpace(w.panel()->getPosition());
    EXPECT_FLOAT_EQ(panelAt.y, 200);
    h.tapNode(w.btnDelete());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow()) << "every button hides it first";
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400458));
    answerYes();
    // Yes has sent the request by now, yet the friend must stay in the list until the
    // acknowledgement below, whose RetData is the bare player id.
    EXPECT_EQ(lastSentMsg()["PlayerId"], kPopupFriend);
    EXPECT_TRUE(g_Self->kFriendHandler->isFriend(Json(kPopupFriend))) << "the list changes on the answer";
    answer(MSG_ID::FriendsDel_Ack, Json{{"Ret", 0}, {"RetData", kPopupFriend}});
    EXPECT_FALSE(g_Self->kFriendHandler->isFriend(Json(kPopupFriend)));
    // No longer a friend: delete asks nothing.
    const size_t sent = transport->sent.size();
    // The popup still opens for an id that is no longer a friend. The message count taken just
    // before proves that delete sent nothing, where the last message alone could not.
    h.tapNode(popup().btnDelete());
    h.stepFrames(1);
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(transport->sent.size(), sent);
}

TEST_F(FriendPopupTest, TheChatButtonsOnlyBubbleAndTheInteractionOpensForTheFriend) {
    h.tapNode(popup().btnChat());
    EXPECT_EQ(bubble->infos.back(), getStringTable(400412));
    h.tapNode(popup().btnJiaohu());
    h.stepFrames(1);
    EXPECT_TRUE(shown(kqWnd::FriendJiaohu));
}

TEST_F(FriendPopupTest, TheDetailOpensOnlyOnTheFriendsAnswerAndShowsTheFirstFiveHeroes) {
    kqWnd::showFriendWnd(*scene);
    h.tapNode(popup().btnDetail());
    EXPECT_EQ(lastSentMsg()["PlayerId"], kPopupFriend);
    EXPECT_FALSE(shown(kqWnd::FriendInfo)) << "not before the answer";
    // Another feature's question takes its own answer.
    kqNetMsgRank::PlayerArenaInfo_Req(kPopupFriend, kqNetMsgRank::ArenaInfoAsker::LegionMember);
    // Two arena questions are pending here, the friend's and the legion member's, and each gets
    // one answer. The window is checked only after both.
    answer(MSG_ID::PlayerArenaInfo_Ack, Json{{"Ret", 0}, {"RetData", team(2)}});
    h.stepFrames(1);
    answer(MSG_ID::PlayerArenaInfo_Ack, Json{{"Ret", 0}, {"RetData", team(7)}});
    h.stepFrames(1);
    ASSERT_TRUE(shown(kqWnd::FriendInfo));
    kqFriendInfoWnd& w = *detail();
    EXPECT_EQ(w.playerId(), kPopupFriend);
    EXPECT_EQ(text(w.lbName()), "<b>Tào</b>");
    struct Case {
        const char* name;
        int heroes, online;
        double ago;
        std::string lastLogin;
    };
    // The online case keeps an hour in its last update, so the online text must win over the
    // elapsed time. Ten days is 864000 seconds and is cut to 259200, which is three days.
    const Case cases[] = {
        {"a team of seven, offline an hour", 7, 0, 3600, kqUtil::getPassTimeShort(3600)},
        {"a team of two, online", 2, 1, 3600, getStringTable(400442)},
        {"offline ten days: three at most", 5, 0, 864000, kqUtil::getPassTimeShort(259200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // refresh() is given only the team, which has no login time, so the friend's record has to
        // be in the handler first.
        hold(friendEntry(c.online, c.ago));
        w.refresh(team(c.heroes));
        int cards = 0;
        // The window is reused from case to case, so visible cards are counted: after the team of
        // seven showed five, the team of two must leave only two visible.
        for (const auto& card : w.heroCards()) cards += card->isVisible();
        EXPECT_EQ(cards, std::min(c.heroes, 5));
        EXPECT_EQ(text(w.lbLastLogin()), c.lastLogin);
    }
    h.tapNode(w.btnChat());
    EXPECT_EQ(bubble->infos.back(), getStringTable(400412));
    EXPECT_TRUE(w.isShow()) << "chat leaves it open";
}

}  // namespace
