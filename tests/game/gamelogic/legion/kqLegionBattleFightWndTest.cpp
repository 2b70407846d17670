// The legion battle's fight window over the shipped layout, tables and texts: the free fights or
// the next fight's price, the refusals before a bought fight and its yes/no box, the time left
// and its end, the opponents with their emblems, and the battle's start closing the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleFightWnd.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// A fixed present moment. The end of the fights is given relative to it, so the time left does not
// depend on the clock of the machine running the tests.
constexpr double kFightNow = 1800000000;

// The id is what a fight request names as its target, and the icon picks the emblem. The other
// figures are the same for each legion and are read back in the opponents test.
Json matchedLegion(long long id, int icon, const char* name = "Tào Ngụy") {
    return Json{{"LegionId", id},      {"LegionIconId", icon}, {"LegionName", name}, {"LegionLvl", 5},
                {"LegionRank", 3},     {"WinGetGrade", 15},    {"LegionGrade", 2150}};
}

class LegionBattleFightWndTest : public roletest::RoleTest {
protected:
    LegionBattleFightWndTest() {
        bubble = gametest::RecordingBubble::install();
        // The server time is set with TIME_DELT added, while the end times that open() sends are
        // plain offsets from kFightNow.
        g_Self->kSeasonHandler->setServerTime(kFightNow + TIME_DELT);
        g_Self->kLegionBattleHandler->onAfterEnterGame();
        // The teams are emptied after onAfterEnterGame, so no lineup it leaves behind can count.
        // The one hero put on slot 4 of team 2 is enough to let a fight through.
        team(1)->slots = {};
        team(2)->slots = {};
        team(3)->slots = {};
        team(2)->slots[4] = 1001;
        (*g_GameData)["LegionId"] = 7;
    }
    kqBaseFormation* team(int n) { return g_Self->kLegionBattleHandler->fightFormation(n); }
    // The state answer of fights open, which asks for the matched legions, and their answer,
    // which opens the fight window.
    kqLegionBattle_Fight& open(int selfCount, double endsIn = 3600, Json list = Json::array({matchedLegion(8, 2), matchedLegion(11, 4), matchedLegion(12, 0)})) {
        // SelfCount is the number of fights already used, which decides between a free fight and a
        // price. A negative endsIn puts the end in the past.
        g_Self->kLegionBattleHandler->updateLegionFightStateInfo(Json{
            {"State", 2},
            {"EndFightTime", kFightNow + endsIn},
            {"LegionFightSelf",
             {{"SelfApplyState", 1}, {"SelfCount", selfCount}, {"SelfLegionData", {{"LegionRank", 4}, {"LegionGrade", 2200}}}}}});
        answer(MSG_ID::LegionFightMatchingLegion_Ack, nettest::retMsg(0, Json{{"LegionList", list}}));
        // Drops the request for the matched legions that the state answer caused, so the tests
        // count messages from here on.
        transport->sent.clear();
        wnd = scene->getWnd<kqLegionBattle_Fight>(kqWnd::LegionBattleFight);
        EXPECT_TRUE(wnd && wnd->isShow());
        // A second open() refreshes the same window, so a reference kept from an earlier call
        // stays usable and shows the new answer.
        return *wnd;
    }
    void setVip(int level) { (*g_GameData)["BaseInfo"]["VipLevel"] = level; }
    void setDiamonds(int n) { (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = n; }
    // A missing label reads as "?", which cannot be mistaken for a label that is present but
    // empty.
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            // The countdown runs on the seconds passed here, so 30 turns of the loop make one
            // second.
            scene->updateWnds(1.0 / 30);
        }
    }
    void tapFight(kqLegionBattle_Fight& w, int opponent) {
        h.tapNode(w.btnFight(opponent));
        h.stepFrames(1);
    }
    size_t fightsSent() const {
        size_t n = 0;
        // Counts by message id, so other requests sent in the meantime do not disturb the number.
        for (size_t i = 0; i < transport->sent.size(); ++i) n += transport->msgIdOf(i) == MSG_ID::LegionFightMatchingMember_Req;
        return n;
    }
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqLegionBattle_Fight* wnd = nullptr;
};

TEST_F(LegionBattleFightWndTest, FreeFightsShowWhatIsLeftAndThenTheNextFightsPrice) {
    struct Case {
        int selfCount;
        const char* free;  // nullptr: the price shows
        int price;
    };
    // Three fights are free, so a count of 2 leaves 1/3 and a count of 3 brings the first price,
    // 50. The price then climbs to 1000 at a count of 9 and stays there at 10.
    for (const Case& c : {Case{0, "3/3", 0}, Case{2, "1/3", 0}, Case{3, nullptr, 50}, Case{4, nullptr, 100},
                          Case{9, nullptr, 1000}, Case{10, nullptr, 1000}}) {
        SCOPED_TRACE(c.selfCount);
        kqLegionBattle_Fight& w = open(c.selfCount);
        EXPECT_EQ(w.freeGroup()->isVisible(), c.free != nullptr);
        EXPECT_EQ(w.extraGroup()->isVisible(), c.free == nullptr);
        if (c.free) {
            EXPECT_EQ(text(w.freeLabel()), c.free);
            EXPECT_FALSE(w.nextPrice());
        } else {
            EXPECT_EQ(w.nextPrice(), c.price);
            EXPECT_EQ(text(w.priceLabel()), std::to_string(c.price));
        }
        EXPECT_EQ(text(w.legionRankLabel()), "4");
        EXPECT_EQ(text(w.legionScoreLabel()), "2200");
    }
}

TEST_F(LegionBattleFightWndTest, AFreeFightIsAskedForAtOnceWithTheThreeTeams) {
    kqLegionBattle_Fight& w = open(2);
    // Set after the window opened and still found in the request, so the teams are read when the
    // button is tapped.
    team(1)->techId = 3001;
    tapFight(w, 2);
    ASSERT_EQ(fightsSent(), 1u);
    const Json sent = lastSentMsg();
    // Opponent 2 is the second legion of the default list, whose id is 11.
    EXPECT_EQ(sent["LegionId"], 11);
    EXPECT_EQ(sent["FormationId1"], 3001);
    EXPECT_EQ(sent["LayOut2"][4], 1001);
    EXPECT_FALSE(boxShown());
}

TEST_F(LegionBattleFightWndTest, ABoughtFightIsRefusedPastTheLimitAndBelowTheVipLevel) {
    // VIP 8 is above the level of 6 that buying needs, so the limit is what refuses here: three
    // free and seven bought fights make the ten already used.
    setVip(8);
    tapFight(open(10), 1);
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500241) + "7" + getStringTable(400233));
    setVip(5);
    tapFight(open(3), 1);
    // The recorder keeps the first refusal, so the second one is at index 1.
    ASSERT_EQ(bubble->infos.size(), 2u);
    EXPECT_EQ(bubble->infos[1], getStringTable(400670) + "6" + getStringTable(400405));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(fightsSent(), 0u);
}

TEST_F(LegionBattleFightWndTest, ABoughtFightAsksFirstAndWithoutTheDiamondsOffersToBuyThem) {
    setVip(6);
    // One short of the price of 50. The box still appears, so the diamonds are checked after the
    // yes and not before the question.
    setDiamonds(49);
    kqLegionBattle_Fight& w = open(3);
    tapFight(w, 1);
    ASSERT_TRUE(boxShown());
    answerYes();
    EXPECT_EQ(fightsSent(), 0u);
    EXPECT_TRUE(shown(kqWnd::TipBuyDiamondWnd));
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();

    // Exactly the price is enough. The new amount is picked up by the next tap without opening the
    // window again.
    setDiamonds(50);
    tapFight(w, 1);
    ASSERT_TRUE(boxShown());
    answerYes();
    ASSERT_EQ(fightsSent(), 1u);
    EXPECT_EQ(lastSentMsg()["LegionId"], 8);
}

TEST_F(LegionBattleFightWndTest, WithoutAHeroOnABattleCellNoFightIsAskedFor) {
    team(2)->slots = {};
    team(3)->slots[10] = 1001;  // a support slot is no battle cell
    // A count of 0 leaves free fights, so neither the price nor the VIP level can be the cause of
    // the refusal.
    tapFight(open(0), 1);
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500240));
    EXPECT_EQ(fightsSent(), 0u);
}

TEST_F(LegionBattleFightWndTest, TheTimeLeftRunsDownAndAtItsEndTheFightButtonsGrey) {
    // The end lies a minute back: the time left stops at zero instead of going negative, and the
    // buttons are grey from the start.
    kqLegionBattle_Fight& w = open(0, -60);
    EXPECT_EQ(text(w.timeLeftLabel()), "00:00:00");
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.btnFight(i)->isEnabled()) << i;

    kqLegionBattle_Fight& running = open(0, 2.4);
    EXPECT_EQ(text(running.timeLeftLabel()), "00:00:02");
    EXPECT_TRUE(running.btnFight(1)->isEnabled());
    // 31 frames are 1.03 seconds, so 2.4 falls to about 1.37 and shows as 1, since part seconds
    // are cut off.
    frames(31);
    EXPECT_EQ(text(running.timeLeftLabel()), "00:00:01");
    EXPECT_TRUE(running.btnFight(1)->isEnabled());
    // 93 frames in total are 3.1 seconds, well past the end at 2.4.
    frames(62);
    EXPECT_EQ(text(running.timeLeftLabel()), "00:00:00");
    EXPECT_EQ(running.secondsLeft(), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(running.btnFight(i)->isEnabled()) << i;
    // Until the next refresh: a new answer with time left lights them again.
    open(0, 3600);
    EXPECT_TRUE(running.btnFight(3)->isEnabled());
}

TEST_F(LegionBattleFightWndTest, TheOpponentsFillAtMostThreePanelsWithTheirEmblems) {
    kqLegionBattle_Fight& w = open(0);
    EXPECT_FALSE(w.noOpponentsLabel()->isVisible());
    EXPECT_TRUE(endsWith(picture(w.opponentEmblem(1)), "image/icon/legion/head2.jpg"));
    EXPECT_TRUE(endsWith(picture(w.opponentEmblem(3)), "image/icon/legion/head1.jpg"));  // emblem 0 is emblem 1
    EXPECT_EQ(text(w.opponentName(2)), "Tào Ngụy");
    EXPECT_EQ(text(w.opponentLevel(1)), "(5" + getStringTable(400669));
    EXPECT_EQ(text(w.opponentRank(1)), "3");
    EXPECT_EQ(text(w.opponentWinGrade(1)), "15");
    EXPECT_EQ(w.opponentGrade(1)->getString(), "2150");

    // An emblem without a row keeps the picture; a fourth legion is not shown.
    open(0, 3600, Json::array({matchedLegion(8, 99), matchedLegion(9, 3), matchedLegion(10, 3), matchedLegion(11, 5, "Đông Ngô")}));
    // Emblem 99 has no row, so the picture is still head2 from the first answer. The check depends
    // on that earlier open().
    EXPECT_TRUE(endsWith(picture(w.opponentEmblem(1)), "image/icon/legion/head2.jpg"));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(w.opponentPanel(i)->isVisible()) << i;
    // The whole answer is kept, and the limit of three applies to the panels alone.
    EXPECT_EQ(w.opponents().size(), 4u);

    open(0, 3600, Json::array());
    EXPECT_TRUE(w.noOpponentsLabel()->isVisible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.opponentPanel(i)->isVisible()) << i;
}

TEST_F(LegionBattleFightWndTest, TheBattlesStartClosesTheWindow) {
    kqLegionBattle_Fight& w = open(0);
    // Sent as a bare event with no battle answer behind it, so the window closes on the event
    // itself.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Legionbattle_Fight_Ack);
    EXPECT_FALSE(w.isShow());
}

}  // namespace
