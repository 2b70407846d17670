// The friend interaction window over the shipped layout and tables: the interactions left by the
// VIP level, the day's limit before any box, a paid action's box and the buy-diamond prompt after
// it, the intimacy level with its progress (none at the top) and the friend list rebuilt on close.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamelogic/friend/kqFriendJiaohuWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace EFriendsActionType;

// A fixed clock, so that the record's update time and the server time always stand in the same
// relation.
constexpr double kJiaohuNow = 1800000000;
constexpr long long kJiaohuFriend = 100002;

class FriendJiaohuWndTest : public roletest::RoleTest {
protected:
    // Prepares a player without VIP, whose limit is 10 actions, and 500 diamonds, enough for both
    // prices. The server time is set before hold(), since the friends record it passes on is dated
    // from the same moment.
    FriendJiaohuWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 20;
        (*g_GameData)["BaseInfo"]["VipLevel"] = 0;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
        g_Self->kSeasonHandler->setServerTime(kJiaohuNow);
        hold(0, 1, 120);
    }
    // Releases the recording bubble installed in the constructor, so that it does not stay behind
    // as the global one.
    ~FriendJiaohuWndTest() override { kqBubble::releaseBubble(g_Bubble); }
    // The friends record: one friend at that intimacy, the day's actions so far.
    void hold(int actions, int level, int friendly) {
        // ActionCount is the number of actions already made, not those left: the window subtracts
        // it from the limit, so 10 of 10 leaves 0.
        Json r{{"FriendsBaseInfo", {{"LastUpdateTm", kJiaohuNow - TIME_DELT}, {"ActionCount", actions}}}};
        r["FriendsListInfo"]["FriendsList"] = Json::array(
            {{{"PlayerInfo", {{"PlayerId", kJiaohuFriend}, {"RoleName", "Tào Tháo"}, {"Level", 18}, {"HeadIconId", 1003}}},
              {"FriendsData", {{"Level", level}, {"CurFriendly", friendly}}}}});
        r["FriendsApplyListInfo"]["FriendsApplyList"] = Json::array();
        // The handler gets the record as a whole. Tests call hold() before opening the window, so
        // that the window reads the new values as it is shown.
        g_Self->kFriendHandler->updateFriendsInfo(r);
    }
    // An id that is not in the friends record is allowed too, and the last test makes use of that.
    kqFriendJiaohuWnd& open(long long id = kJiaohuFriend) {
        kqWnd::showFriendJiaohuWnd(*scene, id);
        h.stepFrames(1);
        wnd = scene->getWnd<kqFriendJiaohuWnd>(kqWnd::FriendJiaohu);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A window that does not exist yet counts as not shown.
    bool wndShown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // The left edge of the sprite's part of its texture tells which level frame it shows. A
    // missing sprite gives -1, which matches no frame.
    static float frameX(const engine::Sprite* s) { return s ? s->getTextureRect().origin.x : -1; }
    // Counts the action requests alone, so that other messages sent meanwhile do not disturb the
    // checks.
    size_t sentActions() const {
        size_t n = 0;
        for (int id : sentIds()) n += id == MSG_ID::FriendsAction_Req;
        return n;
    }
    // Builds the expected text, for example 9/10 between its two table strings.
    std::string left(int n, int of) const {
        return getStringTable(400443) + std::to_string(n) + "/" + std::to_string(of) + getStringTable(400233);
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqFriendJiaohuWnd* wnd = nullptr;
};

TEST_F(FriendJiaohuWndTest, AFreeActionBubblesTheNameAndAsksAndTheCountMovesOnItsAnswer) {
    kqFriendJiaohuWnd& w = open();
    EXPECT_EQ(text(w.lbLeft()), left(10, 10));
    // These prices explain the amounts in the paid test: 19 diamonds are one short of the first,
    // and 50 match the second exactly.
    EXPECT_EQ(w.priceRose()->getString(), "20");
    EXPECT_EQ(w.priceGold()->getString(), "50");
    // A free action has no box: the bubble and the request both follow directly from the tap.
    h.tapNode(w.actionButton(EAction6));
    EXPECT_EQ(bubble->infos.back(), getStringTable(400447) + "Tào Tháo");
    ASSERT_EQ(sentActions(), 1u);
    EXPECT_EQ(lastSentMsg()["PlayerId"], kJiaohuFriend);
    EXPECT_EQ(lastSentMsg()["ActionType"], EAction6);
    EXPECT_EQ(text(w.lbLeft()), left(10, 10)) << "nothing changes before the answer";
    // The answer carries the new count, the friend's new data and the wealth. No refresh is called
    // afterwards, so the open window has to update itself from it.
    answer(MSG_ID::FriendsAction_Ack,
           Json{{"Ret", 0},
                {"RetData",
                 {{"FriendsBaseInfo", {{"ActionCount", 1}}},
                  {"FriendsInfo",
                   {{"PlayerInfo", {{"PlayerId", kJiaohuFriend}, {"RoleName", "Tào Tháo"}, {"Level", 18}}},
                    {"FriendsData", {{"Level", 1}, {"CurFriendly", 130}}}}},
                  {"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}}}});
    // One action used of 10 leaves 9. At level 1 the progress is measured against 300.
    EXPECT_EQ(text(w.lbLeft()), left(9, 10));
    EXPECT_EQ(text(w.lbProgress()), "130/300");
}

TEST_F(FriendJiaohuWndTest, AtTheLimitEveryActionBubblesAndAsksNothingThePaidOnesBeforeTheirBox) {
    hold(10, 1, 120);
    kqFriendJiaohuWnd& w = open();
    EXPECT_EQ(text(w.lbLeft()), left(0, 10));
    // Free and paid buttons go through the same loop; EAction9 and EAction10 are the paid ones,
    // and the limit must stop them before their question.
    for (int type : {EAction4, EAction5, EAction6, EAction7, EAction8, EAction9, EAction10}) {
        SCOPED_TRACE(type);
        // Emptied for each button, so that a bubble left by the previous one cannot pass for this
        // one's.
        bubble->infos.clear();
        h.tapNode(w.actionButton(type));
        h.stepFrames(1);
        EXPECT_EQ(bubble->infos.back(), getStringTable(600428));
        EXPECT_FALSE(boxShown());
    }
    EXPECT_EQ(sentActions(), 0u);
    // A higher VIP level's limit shows at the next refresh.
    (*g_GameData)["BaseInfo"]["VipLevel"] = 3;
    // The changed VIP level reaches the window through the refresh. Level 3 allows 15 actions, and
    // with 10 used 5 are left.
    w.refresh();
    EXPECT_EQ(text(w.lbLeft()), left(5, 15));
}

TEST_F(FriendJiaohuWndTest, APaidActionAsksFirstAndWithTooFewDiamondsOffersToBuyThem) {
    kqFriendJiaohuWnd& w = open();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 19;
    // With 19 diamonds against a price of 20 the question still appears; the money is checked
    // after the confirmation.
    h.tapNode(w.actionButton(EAction9));
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400450));
    EXPECT_FALSE(wndShown(kqWnd::TipBuyDiamondWnd)) << "only after the player confirms";
    // Confirming without enough diamonds leads to the offer to buy some, and no action is
    // requested.
    answerYes();
    EXPECT_TRUE(wndShown(kqWnd::TipBuyDiamondWnd));
    EXPECT_EQ(sentActions(), 0u);

    // The prompt is closed and a frame stepped before the interaction window is tapped again.
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();
    h.stepFrames(1);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 50;
    // Exactly 50 diamonds are enough for the price of 50, so the confirmed action is sent.
    h.tapNode(w.actionButton(EAction10));
    h.stepFrames(1);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400452));
    answerYes();
    ASSERT_EQ(sentActions(), 1u);
    EXPECT_EQ(lastSentMsg()["ActionType"], EAction10);
    // For a paid action the bubble with the friend's name comes after the confirmation, not with
    // the tap on the button.
    EXPECT_EQ(bubble->infos.back(), getStringTable(400453) + "Tào Tháo");
}

TEST_F(FriendJiaohuWndTest, TheTopLevelShowsItInBothFramesWithNoProgressAndALowerOneShowsItAgain) {
    struct Case {
        const char* name;
        int level, friendly;
        bool progress;
        float bar;
        int now, next;
        std::string text;
    };
    // The order matters: the top level comes first and hides the progress, so the next case proves
    // that it is shown again. The bar is the percentage of the progress, 200 of 800 being 25. At
    // the top both frames show level 5 and the bar stays at 0 despite an intimacy of 9000.
    const Case cases[] = {
        {"the top level (5 of 0 to 5)", 5, 9000, false, 0, 5, 5, ""},
        {"below it", 2, 200, true, 25, 2, 3, "200/800"},
        {"a new friendship", 0, 0, true, 0, 0, 1, "0/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(0, c.level, c.friendly);
        // The window is still open from the previous case, so opening it again must redraw it from
        // the new record.
        kqFriendJiaohuWnd& w = open();
        EXPECT_EQ(w.lbProgress()->isVisible(), c.progress);
        if (c.progress) EXPECT_EQ(text(w.lbProgress()), c.text);
        EXPECT_FLOAT_EQ(w.bar()->getPercentage(), c.bar);
        // The level frames lie side by side in the texture, 40 apart: level 2 starts at 80, level
        // 3 at 120 and level 5 at 200.
        EXPECT_FLOAT_EQ(frameX(w.levelNow()), 40.0f * c.now);
        EXPECT_FLOAT_EQ(frameX(w.levelNext()), 40.0f * c.next);
    }
}

TEST_F(FriendJiaohuWndTest, ClosingHasTheFriendListRebuiltWhetherOrNotAnActionWasMade) {
    int rebuilt = 0;
    // The listener is registered under this node. The pointer keeps the node alive until the
    // listener is removed at the end.
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++rebuilt; }, kqGameEvent::Event_Friend_refreshIntimacy);
    kqFriendJiaohuWnd& w = open();
    // No action was made in this window, and closing it still raises the event exactly once.
    h.tapNode(w.btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(rebuilt, 1);
    // A player no longer a friend: the window keeps what it showed.
    kqFriendJiaohuWnd& again = open(424242);
    // The unknown id is taken over, but there is no friend's data to draw, so the text for the
    // actions left stays as before.
    EXPECT_EQ(again.playerId(), 424242);
    EXPECT_EQ(text(again.lbLeft()), left(10, 10));
    // Removes the listener while the counter it refers to still exists; a later event would
    // otherwise write to a local variable that is gone.
    kqGameEventMgr::unregisterAllEvents(owner.get());
}

}  // namespace
