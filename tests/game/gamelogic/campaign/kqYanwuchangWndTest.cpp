// The training ground: its three cards open, greyed or badged by the player's level and the
// double-drop periods, their red dots, what a touch on each does, and the way back from the
// hero trials.
#include <gtest/gtest.h>

#include <string>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqYanwuchangWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Opens the training ground at chosen levels and checks its cards, then follows their touches into
// messages and windows. The cards are read by index: 0 asks for the tower, 1 leads to the hero
// trials and 2 to the expedition. setLevel() and doubleDrop() write straight into g_GameData, so a
// window that is already open needs refresh() before its cards follow the change. Requests are
// read from the transport, which is emptied before the touches whose messages are compared.
class YanwuchangWndTest : public roletest::RoleTest {
protected:
    YanwuchangWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        setLevel(17);
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    kqYanwuchangWnd* open() {
        kqWnd::showYanwuchang(*scene);
        auto* wnd = scene->getWnd<kqYanwuchangWnd>(kqWnd::Yanwuchang);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    // A double drop of one play mode, running now.
    void doubleDrop(int type) {
        (*g_GameData)["DoubleDropInfo"] = {
            {"DoubleDropList", Json::array({{{"StartTime", "0"}, {"EndTime", "9"}, {"FubenList", Json::array({{{"FubenType", type}}})}}})}};
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
};

TEST_F(YanwuchangWndTest, EachCardOpensAtItsLevelAndALockedCardBubblesItsGate) {
    struct Case {
        int level;
        bool open[3];
    };
    // The levels stand on both sides of the gates: none is open at 17, the first two are at 27,
    // and the third joins at 28.
    for (Case c : {Case{17, {false, false, false}}, Case{27, {true, true, false}}, Case{28, {true, true, true}}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        kqYanwuchangWnd* wnd = open();
        ASSERT_EQ(wnd->items().size(), 3u);
        const int gates[3] = {OPEN_PATA_LEVEL, OPEN_HEROTRIAL_LEVEL, OPEN_BGZ_LEVEL};
        const int descs[3] = {400651, 400652, 400653};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            kqYanwuchangListItem& card = *wnd->items()[k];
            EXPECT_EQ(card.greyed(), !c.open[k]);
            EXPECT_EQ(visible(card.title()), !c.open[k]);
            EXPECT_EQ(visible(card.desc()), c.open[k]);
            // The gate text is compared on open cards as well, where the title is hidden, so it
            // must be filled whatever the card's state.
            EXPECT_EQ(card.title()->getString(), std::to_string(gates[k]) + getStringTable(400561));
            EXPECT_EQ(card.desc()->getString(), getStringTable(descs[k]));
            EXPECT_FALSE(visible(card.badge()));
            EXPECT_FALSE(visible(card.redDot()));
            if (!c.open[k]) {
                g_Bubble->clearLastBubbleText();
                card.onTouch();
                EXPECT_EQ(lastBubble(), card.title()->getString());
            }
        }
        wnd->hide();
    }
}

TEST_F(YanwuchangWndTest, TheDoubleDropBadgeShowsOnlyOnAnOpenCardWhileTheDropRuns) {
    doubleDrop(EFuBenType::EBgz);
    setLevel(27);
    kqYanwuchangWnd* wnd = open();
    EXPECT_FALSE(visible(wnd->items()[2]->badge())) << "the expedition is locked";
    wnd->hide();
    setLevel(28);
    wnd = open();
    EXPECT_TRUE(visible(wnd->items()[2]->badge()));
    EXPECT_FALSE(visible(wnd->items()[0]->badge())) << "one mode's drop badges one card";
    (*g_GameData)["DoubleDropInfo"] = Json::object();
    // The data changed under an open window, and the badge goes only when the cards read it again.
    wnd->refresh();
    EXPECT_FALSE(visible(wnd->items()[2]->badge()));
}

TEST_F(YanwuchangWndTest, TheTrialCardStepsAsideForTheTrialsWhichReturnToIt) {
    setLevel(27);
    kqYanwuchangWnd* wnd = open();
    transport->sent.clear();
    wnd->items()[1]->onTouch();
    // isShow() stays true while visibleState() turns false: the hub is out of sight but not
    // closed, which is what lets it come back.
    EXPECT_TRUE(wnd->isShow()) << "still in its shown state";
    EXPECT_FALSE(wnd->visibleState());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroTrialInfo_Req}) << "no trial information held yet";
    // The touch has only sent the request. The trials window appears once this answer arrives, and
    // an empty trial list is enough for it.
    answer(MSG_ID::HeroTrialInfo_Ack,
           nettest::retMsg(0, {{"LastUpdateTm", 1}, {"HeroTrialList", Json::array()}}));
    kqBaseWnd* trials = scene->getWnd(kqWnd::HeroTrial);
    ASSERT_TRUE(trials && trials->isShow());
    EXPECT_EQ(trials->prevWnd(), wnd);
    trials->hide();
    EXPECT_TRUE(wnd->visibleState()) << "the hub is back";
    // The tower card asks for the tower; the expedition card really hides the hub.
    transport->sent.clear();
    wnd->items()[0]->onTouch();
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::PataInfo_Req});
    setLevel(28);
    // The third card opens at 28, and the window was last filled at 27. Without the refresh the
    // touch would meet a card still locked.
    wnd->refresh();
    wnd->items()[2]->onTouch();
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
