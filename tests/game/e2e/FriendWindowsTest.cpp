// The friends windows against the stand-in, reached as a player reaches them: the menu's friend
// button, then the tabs and buttons of the windows.
#include <gtest/gtest.h>

#include <string>

#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/friend/kqFriendInfoWnd.hpp"
#include "game/gamelogic/friend/kqFriendJiaohuWnd.hpp"
#include "game/gamelogic/friend/kqFriendsAdd.hpp"
#include "game/gamelogic/friend/kqTipFriendTouchPopWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using namespace EFriendTab;

class FriendWindowsTest : public e2etest::ClientServerTest {
protected:
    // Static because it runs to make the base constructor's argument, before this object's own
    // part exists.
    static kqserver::GameServer::Options options() {
        kqserver::GameServer::Options o = defaultOptions();
        o.roleLevel = 18;
        return o;
    }
    FriendWindowsTest() : e2etest::ClientServerTest(options()) {}

    // The city, then the menu's friend button, until the friends window shows.
    kqFriendWnd* openFriends() {
        enterCityByQuickPlay();
        // A fatal failure inside the entering helper returns only from that helper, so it is
        // tested here before g_MainScene is dereferenced.
        if (::testing::Test::HasFatalFailure()) return nullptr;
        g_MainScene->mainWnd()->mainMenu()->onFriend();
        // Looked up anew on every poll, with null counting as not yet shown.
        auto wnd = [] { return g_MainScene->getWnd<kqFriendWnd>(kqWnd::Friend); };
        if (!pumpUntil([&] { return wnd() && wnd()->isShow(); })) return nullptr;
        return wnd();
    }
};

TEST_F(FriendWindowsTest, ASearchByNameListsThePlayerAndTheRecommendedTabListsTheOthers) {
    kqFriendWnd* wnd = openFriends();
    ASSERT_NE(wnd, nullptr) << lastBubble();
    wnd->selectTab(E_FRIEND_ADD);
    auto* add = dynamic_cast<kqFriendsAdd*>(wnd->panel(E_FRIEND_ADD));
    ASSERT_TRUE(add && add->entry());
    // The blanks around the name belong to the case: the search must still come down to the one
    // row.
    add->entry()->setText(" Quan Vũ ");
    ASSERT_TRUE(tapWhenShown([&] { return add->btnSearch(); }));
    // The wait also guards the next line, which reads row 0.
    ASSERT_TRUE(pumpUntil([&] { return add->shownRows() == 1; })) << lastBubble();
    EXPECT_EQ(add->cells()[0]->name()->getString(), "Quan Vũ");
    auto* hit = dynamic_cast<kqFriendsAddCell*>(add->cells()[0].get());
    ASSERT_TRUE(hit && hit->btnAdd());
    ASSERT_TRUE(hit->btnAdd()->isEnabled());
    h.tapNode(hit->btnAdd());
    ASSERT_TRUE(pumpUntil([&] { return lastBubble() == "Đã gửi lời mời kết bạn"; })) << lastBubble();

    // The fixture's players who are no friend of the role.
    wnd->selectTab(E_FRIEND_TUIJIAN);
    auto* recommended = dynamic_cast<kqFriendsTuijianList*>(wnd->panel(E_FRIEND_TUIJIAN));
    ASSERT_NE(recommended, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return recommended->cells().size() == 5; })) << lastBubble();
    // The count catches a repeated request for the list, which the five rows alone would not
    // reveal.
    EXPECT_EQ(requestsOf(MSG_ID::FriendSelectList_Req), 1u);
    EXPECT_EQ(recommended->cells()[0]->name()->getString(), "Tôn Quyền");
}

TEST_F(FriendWindowsTest, AFriendsRowLeadsThroughHisPopupToTheInteractionAndToHisTeamAndADuel) {
    kqFriendWnd* wnd = openFriends();
    ASSERT_NE(wnd, nullptr) << lastBubble();
    // at(0) throws on an empty list instead of reading past it. The row pointer is used again for
    // the details below, so the cell has to survive the popup and the interaction window.
    auto* row = dynamic_cast<kqFriendsListCell*>(wnd->panel(E_FRIEND_LIST)->cells().at(0).get());
    ASSERT_TRUE(row && row->btnTouch());
    auto popup = [] { return g_MainScene->getWnd<kqTipFriendTouchPopWnd>(kqWnd::TipfriendtouchPop); };
    ASSERT_TRUE(tapWhenShown([&] { return row->btnTouch(); }));
    ASSERT_TRUE(pumpUntil([&] { return popup() && popup()->isShow(); }));
    EXPECT_EQ(popup()->playerId(), 100002);

    // The interaction window: a free action, counted by the server's answer.
    ASSERT_TRUE(tapWhenShown([&] { return popup()->btnJiaohu(); }));
    auto jiaohu = [] { return g_MainScene->getWnd<kqFriendJiaohuWnd>(kqWnd::FriendJiaohu); };
    ASSERT_TRUE(pumpUntil([&] { return jiaohu() && jiaohu()->isShow(); }));
    // Starting from 0 makes the later count of 1 proof of this one action.
    EXPECT_EQ(jiaohu()->actionCount(), 0);
    ASSERT_TRUE(tapWhenShown([&] { return jiaohu()->actionButton(EFriendsActionType::EAction5); }));
    ASSERT_TRUE(pumpUntil([&] { return jiaohu()->actionCount() == 1; })) << lastBubble();
    ASSERT_TRUE(tapWhenShown([&] { return jiaohu()->btnClose(); }));

    // His details: the team the stand-in answers, and the duel's lineup window.
    ASSERT_TRUE(tapWhenShown([&] { return row->btnTouch(); }));
    ASSERT_TRUE(tapWhenShown([&] { return popup()->btnDetail(); }));
    auto detail = [] { return g_MainScene->getWnd<kqFriendInfoWnd>(kqWnd::FriendInfo); };
    ASSERT_TRUE(pumpUntil([&] { return detail() && detail()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::PlayerArenaInfo_Req), 1u);
    EXPECT_EQ(detail()->lbName()->getString(), "Tào Tháo");
    int cards = 0;
    // Each visible card adds 1 and each hidden one 0, so three visible cards would give 3; one is
    // enough to pass.
    for (const auto& card : detail()->heroCards()) cards += card->isVisible();
    EXPECT_GT(cards, 0);
    ASSERT_TRUE(tapWhenShown([&] { return detail()->btnFight(); }));
    ASSERT_TRUE(pumpUntil([] { return g_MainScene->getWnd(kqWnd::Embattle) && g_MainScene->getWnd(kqWnd::Embattle)->isShow(); }))
        << lastBubble();
    // The details must have given way by the time the lineup window shows.
    EXPECT_FALSE(detail()->isShow());
}

}  // namespace

