// The tower's result window over the shipped layout and card prices: the stars of a win and of
// a sweep, the cards' prices and the buy-diamond prompt, the order cards are turned in, and
// where its return leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/pata/kqPataBalanceWinWnd.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Replaces the global audio by a recorder for the length of a test, so that the star sounds can be
// counted.
class PataBalanceWinWndTest : public roletest::RoleTest {
protected:
    PataBalanceWinWndTest() {
        savedAudio = g_Audio;
        audio = new gametest::RecordingAudio();
        g_Audio = audio;
    }
    ~PataBalanceWinWndTest() override {
        // The old audio goes back before the recorder is deleted, so g_Audio never points to a
        // deleted object.
        g_Audio = savedAudio;
        delete audio;
    }
    // Opens the window by the same screen request the game uses and then fetches it from its slot
    // in the scene. Opening again lays out the same object anew, so a reference from an earlier
    // call stays good and shows the new state.
    kqPataBalanceWinWnd& open(const Json& result, bool sweep) {
        kqScreens::show(kqShowPataBalanceWin{result, sweep});
        wnd = scene->getWnd<kqPataBalanceWinWnd>(kqWnd::PataBalanceWin);
        EXPECT_NE(wnd, nullptr);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Writes the diamonds straight into the client's record; no message is involved.
    void setDiamonds(int count) { (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = count; }
    // The server's answer to a card: what it gave, as the tower's stand-in deals it.
    void answerCard(int card, int gold) {
        // The answer carries the new total and not the gain: with 1000 gold held and 300 given it
        // says 1300, and the window has to work out the 300 itself.
        const double held = kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "MoneyGold");
        net().HandlerMsg(nettest::answerText(
            MSG_ID::PataRandAward_Ack,
            nettest::retMsg(0, Json{{"AwardIndex", card}, {"Wealth", {{"MoneyGold", held + gold}}}, {"DataChange", Json::object()}})));
    }
    // Counting starts at index from, so requests sent before the step under test are left out.
    size_t requestsOf(int msgId, size_t from) const {
        size_t n = 0;
        for (size_t k = from; k < transport->sent.size(); ++k) n += transport->msgIdOf(k) == msgId;
        return n;
    }
    // A missing node counts as not shown.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        // The size check comes first because the subtraction would wrap around for a text shorter
        // than the ending.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    kqAudioSystem* savedAudio = nullptr;
    gametest::RecordingAudio* audio = nullptr;
    kqPataBalanceWinWnd* wnd = nullptr;
};

TEST_F(PataBalanceWinWndTest, StarsShowOneAfterAnotherWithTheirSound) {
    kqPataBalanceWinWnd& w = open(Json{{"Result", 3}}, false);
    EXPECT_EQ(w.shownStars(), 0);
    EXPECT_TRUE(endsWith(picture(w.title()), "image/balance/star3.png"));
    EXPECT_TRUE(shown(w.btnDamage()));
    // 0.1 s, 0.35 s and 0.6 s; frames are 1/30 s.
    // 0.1 s, 0.35 s and 0.6 s: frames 3, 10.5 and 18 of 1/30 s.
    const struct {
        int frame;
        int stars;
    } marks[] = {{2, 0}, {4, 1}, {9, 1}, {12, 2}, {17, 2}, {19, 3}, {45, 3}};
    int now = 0;
    for (const auto& m : marks) {
        // The marks count frames from the opening, so only the difference is stepped: 2, 2, 5, 3,
        // 5, 2 and 26. They lie on both sides of each star's moment, such as 9 and 12 around 10.5,
        // and the last shows that no fourth star follows.
        h.stepFrames(m.frame - now);
        now = m.frame;
        EXPECT_EQ(w.shownStars(), m.stars) << "at frame " << m.frame;
    }
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), kqPataBalanceWinWnd::kStarSound), 3);

    // Forgets the three sounds of the first opening, so the count below is that of the second.
    audio->played.clear();
    open(Json{{"Result", 1}}, false);
    // Well past 0.6 s, when a third star would have come.
    h.stepSeconds(1.5);
    EXPECT_EQ(w.shownStars(), 1);
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), kqPataBalanceWinWnd::kStarSound), 1);
}

TEST_F(PataBalanceWinWndTest, ARecordWithoutResultShowsASweepSuccess) {
    // Whatever the sweep flag says, the record decides.
    for (bool sweep : {true, false}) {
        kqPataBalanceWinWnd& w = open(Json{{"FromLevel", 1}, {"ToLevel", 3}}, sweep);
        h.stepSeconds(1);
        EXPECT_EQ(w.shownStars(), 3);
        EXPECT_TRUE(endsWith(picture(w.title()), "saodanghchenggong.png"));
        EXPECT_FALSE(shown(w.btnDamage()));
        // The return is hidden because no card has been turned yet, not because of the sweep: a
        // battle result hides it too until the first card is answered.
        EXPECT_FALSE(shown(w.btnReturn()));
    }
    // A grade that names no picture keeps the title as it was and is not taken for a sweep.
    kqPataBalanceWinWnd& w = open(Json{{"Result", 7}}, false);
    h.stepSeconds(1);
    EXPECT_TRUE(endsWith(picture(w.title()), "saodanghchenggong.png"));
    EXPECT_TRUE(shown(w.btnDamage()));
}

TEST_F(PataBalanceWinWndTest, CardsCostTheirPricesAndTooFewDiamondsOpenThePrompt) {
    EXPECT_EQ(kqPataBalanceWinWnd::priceAfter(0), 0);
    EXPECT_EQ(kqPataBalanceWinWnd::priceAfter(1), 10);
    EXPECT_EQ(kqPataBalanceWinWnd::priceAfter(2), 20);
    // The argument is the number of cards already turned. After the third there is none left to
    // buy, which is told apart from a price of 0.
    EXPECT_EQ(kqPataBalanceWinWnd::priceAfter(3), std::nullopt);
    struct Case {
        const char* name;
        int diamonds;
        int turnedBefore;  // cards answered before the one asked for
        bool sent;
    };
    // The price has to be covered, not exceeded: 20 diamonds buy the third card at 20, while 15
    // pay for the second at 10 but not for the third. The first is free and needs none.
    const Case cases[] = {
        {"0 diamonds, the first card", 0, 0, true},
        {"0 diamonds, the second card", 0, 1, false},
        {"15 diamonds, the second card", 15, 1, true},
        {"15 diamonds, the third card", 15, 2, false},
        {"20 diamonds, the third card", 20, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqPataBalanceWinWnd& w = open(Json{{"Result", 2}}, false);
        // The answers alone turn the cards, without a tap. At most cards 1 and 2 are turned here,
        // so card 3 is still face down for the tap below.
        for (int k = 0; k < c.turnedBefore; ++k) answerCard(k + 1, 100);
        // The window is shared by the rows, and so is the prompt: one left open by a refused row
        // would spoil the check at the end of this one.
        if (kqBaseWnd* prompt = scene->getWnd(kqWnd::TipBuyDiamondWnd)) prompt->hide();
        // Set after the answers, which bring a Wealth record of their own, so this is the count in
        // force when the card is tapped.
        setDiamonds(c.diamonds);
        const size_t before = transport->sent.size();
        ASSERT_TRUE(w.btnPick(3)->isEnabled());
        h.tapNode(w.btnPick(3));
        h.stepFrames(1);
        EXPECT_EQ(requestsOf(MSG_ID::PataRandAward_Req, before), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(lastSentMsg()["AwardIndex"], 3);
            answerCard(3, 100);
        }
        kqBaseWnd* prompt = scene->getWnd(kqWnd::TipBuyDiamondWnd);
        // Either the request or the prompt, never both. A prompt that was not created yet counts
        // as not shown.
        EXPECT_EQ(prompt && prompt->isShow(), !c.sent);
    }
}

TEST_F(PataBalanceWinWndTest, CardsTurnedThreeOneTwoShowTheNextPriceAndStayTurned) {
    kqPataBalanceWinWnd& w = open(Json{{"Result", 3}}, false);
    for (int card = 1; card <= 3; ++card) {
        EXPECT_TRUE(shown(w.freeBadge(card)));
        EXPECT_FALSE(shown(w.priceNode(card)));
        EXPECT_FALSE(shown(w.rewardCell(card)));
    }
    struct Step {
        int card;
        int remainingPrice;
    };
    // The price is that of the next card, shown on those still face down: 10 after the first, 20
    // after the second. The last 0 is compared with nothing, as no card is left.
    const Step steps[] = {{3, 10}, {1, 20}, {2, 0}};
    std::vector<int> taken;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.card);
        answerCard(s.card, 300);
        taken.push_back(s.card);
        // The cards are kept in the order they were turned, here 3, 1, 2, and not sorted.
        EXPECT_EQ(w.takenCards(), taken);
        EXPECT_TRUE(shown(w.btnReturn()));
        for (int card = 1; card <= 3; ++card) {
            // Only the first card is free, so its answer takes the badge off all three.
            EXPECT_FALSE(shown(w.freeBadge(card)));
            const bool turned = std::find(taken.begin(), taken.end(), card) != taken.end();
            EXPECT_EQ(w.btnPick(card)->isEnabled(), !turned);
            EXPECT_EQ(shown(w.priceNode(card)), !turned);
            EXPECT_EQ(shown(w.question(card)), !turned);
            if (!turned) EXPECT_EQ(w.priceLabel(card)->getString(), std::to_string(s.remainingPrice));
        }
        // The award shows on the card at its half-turn (0.2 s), the popup with it.
        EXPECT_FALSE(shown(w.rewardCell(s.card)));
        // Goes beyond the half-turn at 0.2 s, after which the award must be visible.
        h.stepSeconds(0.6);
        EXPECT_TRUE(shown(w.rewardCell(s.card)));
        EXPECT_EQ(w.rewardCell(s.card)->awardNum(), 300);
    }
    // The same card again, or a card that is none, changes nothing.
    answerCard(2, 300);
    // Card 2 is already taken, and card 4 lies outside 1 to 3.
    answerCard(4, 300);
    EXPECT_EQ(w.takenCards(), taken);

    // A new opening lays the cards face down again.
    open(Json{{"Result", 1}}, false);
    EXPECT_TRUE(w.takenCards().empty());
    EXPECT_FALSE(shown(w.btnReturn()));
    for (int card = 1; card <= 3; ++card) EXPECT_TRUE(w.btnPick(card)->isEnabled());
}

TEST_F(PataBalanceWinWndTest, ReturnLeavesTheBattleOnlyForABattleResult) {
    std::vector<std::string> left;
    kqScreens::Scoped<kqLeaveBattle> leave{[&](const kqLeaveBattle& r) {
        // The outcome may be null, from which a std::string must not be made, so it is noted as an
        // empty text.
        left.push_back(r.outcome ? r.outcome : "");
        return true;
    }};
    std::vector<std::string> events;
    for (const char* event : {kqGameEvent::Event_BalanceOver_WndClose, kqGameEvent::Event_Update_Bag})
        g_GameEventMgr->registerEvent(this, [&events, event] { events.push_back(event); }, event);

    kqPataBalanceWinWnd& w = open(Json::object(), true);
    // A card has to be answered first, since the return button stays hidden until then.
    answerCard(1, 100);
    h.tapNode(w.btnReturn());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    // A record without Result is a sweep: there is no battle to leave, so the return just closes
    // the window.
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(events.empty());

    open(Json{{"Result", 2}}, false);
    answerCard(2, 100);
    h.tapNode(w.btnReturn());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(left, std::vector<std::string>{kqGameEvent::Event_BalanceOver_Win});
    // The closing of the result window is reported before the bag's update.
    EXPECT_EQ(events, (std::vector<std::string>{kqGameEvent::Event_BalanceOver_WndClose, kqGameEvent::Event_Update_Bag}));
    // The handlers hold a reference to the local events list, so they must be gone before the test
    // returns.
    for (const char* event : {kqGameEvent::Event_BalanceOver_WndClose, kqGameEvent::Event_Update_Bag})
        g_GameEventMgr->unregisterEvent(this, event);
}

}  // namespace
