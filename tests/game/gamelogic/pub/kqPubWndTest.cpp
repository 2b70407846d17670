// The tavern over the shipped layout, tables and texts: the three panels by the tavern data,
// the checks before a draw, the bottom buttons' levels, and the result panel's cards, reveals,
// fragments and hints after a draw answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/pub/kqPubWnd.hpp"
#include "game/gamelogic/pub/kqPubWnd_Result.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// 1002 is held (at star 2 in these tests), 1009 and 1016 are not.
constexpr int kPubOwned = 1002, kPubNew = 1009;

// Fixture for the tavern window. The tests edit g_GameData in place and the window reads it when
// it opens, updates a frame or handles a draw, so set the data first and then open or refresh.
class PubWndTest : public roletest::RoleTest {
protected:
    // The defaults let ordinary draws through: level 30 is above the 21 and 23 the soul buttons
    // ask, and 5000 diamonds cover the 2380 of an advanced ten-draw. Two limits stay in force:
    // 50000 gold is short of the 85000 for ten common draws, and VIP 0 is below the 5 the featured
    // hero needs.
    PubWndTest() {
        Json& base = (*g_GameData)["BaseInfo"];
        base["Level"] = 30;
        base["VipLevel"] = 0;
        base["Wealth"]["MoneyGold"] = 50000;
        base["Wealth"]["MoneyDiamond"] = 5000;
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({{{"TemplateId", kPubOwned}, {"Star", 2}, {"Level", 1}}});
        setBar(3, 0, 0, 0, 0);
    }
    // Replaces the whole BarInfo, so an earlier edit of IsMoneyFirst or of the featured hero's
    // EndTime is lost; make such edits after this call. It only changes data: an open window shows
    // the new values after onFrameUpdate or onShowCallback.
    void setBar(double commonFree, double commonCountdown, double advanceFree, double advanceCountdown, double advanceDraws) {
        (*g_GameData)["BarInfo"] = Json{
            {"Common", {{"FreeCount", commonFree}, {"FreeCountdown", commonCountdown}, {"ForOnTimeCount", 0}, {"IsMoneyFirst", 0}}},
            {"Advance",
             {{"FreeCount", advanceFree}, {"FreeCountdown", advanceCountdown}, {"ForOnTimeCount", advanceDraws}, {"IsMoneyFirst", 0}}},
            {"BarHero", {{"HeroTid", 1021}, {"HeroTids", {1016, 1009, 1022, 1001, 1005}}, {"NeedDiamond", 360},
                         {"NeedVipLevel", 5}, {"EndTime", 1}}}};
    }
    kqPubWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showPub(stack); });
        // The window is looked up and checked only after one frame has run.
        h.stepFrames(1);
        kqPubWnd* wnd = scene->getWnd<kqPubWnd>(kqWnd::Pub);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // A running total, not the number since the last call: a test that expects 0 and later 1 is
    // counting the same list twice.
    size_t sent(int msgId) const {
        const auto ids = sentIds();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), msgId));
    }
    // False both for a window the scene does not have and for one that is hidden.
    bool shows(const kqWndId& id) const {
        const kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // A draw answer of these awards.
    void drawAnswer(const Json& awards, int listLen = -1) {
        // The answer echoes the current BarInfo, so it brings no counts other than those set by
        // setBar. The length follows the list unless listLen is given, which lets a test send a
        // length that contradicts the list.
        answer(MSG_ID::BarGame_Ack,
               nettest::retMsg(0, Json{{"BarInfo", (*g_GameData)["BarInfo"]},
                                       {"AwardItemListLen", listLen < 0 ? static_cast<int>(awards.size()) : listLen},
                                       {"AwardItemList", awards}}));
    }
    // For a hero award the count carries the star it was drawn at, not a number of heroes:
    // award(EAwardType_Hero, 1002, 2) is one hero at star 2.
    static Json award(int type, int id, int count) { return Json{{"AwardType", type}, {"AwardId", id}, {"AwardCount", count}}; }
    // Null when the scene has no reveal window, so callers test the pointer before isShow.
    kqHeroNewShowWnd* reveal() const { return scene->getWnd<kqHeroNewShowWnd>(kqWnd::HeroNewShow); }
    // Taps through the reveal until it closes.
    void finishReveal() {
        // Bounded at 40 taps of 1.5 seconds, one minute of game time, so a reveal that does not
        // close ends in a failed check and not in an endless loop.
        for (int i = 0; i < 40 && reveal() && reveal()->isShow(); ++i) {
            h.stepSeconds(1.5);
            // The middle of the 1136 by 640 screen.
            h.tap({568, 320});
        }
        // Gives the result panel time to go on after the reveal has closed, before the caller
        // looks at it.
        h.stepSeconds(0.5);
    }
};

// With no gold at all, a request can only go out if the draw really counts as free.
TEST_F(PubWndTest, ThreeFreeCommonDrawsShowTheCountTheFreeWordAndTheDotAndDrawWithoutGold) {
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 0;
    kqPubWnd& wnd = open();
    const kqPubPanel& common = wnd.commonPanel();
    // The 3 is the FreeCount from setBar; the 5 is the day's total and does not come from the bar
    // data.
    EXPECT_EQ(text(common.freeCount), getStringTable(400338) + "3/5");
    EXPECT_TRUE(common.costFree->isVisible());
    EXPECT_EQ(text(common.costFree), getStringTable(400256));
    EXPECT_FALSE(common.costValue1->isVisible());
    EXPECT_TRUE(wnd.notifyCommon()->isVisible());
    wnd.onCommonGameOneTime();
    // Asserted, not expected, because the next two lines read the last message sent.
    ASSERT_EQ(sent(MSG_ID::BarGame_Req), 1u);
    EXPECT_EQ(lastSentMsg()["Type"], EBarGameType::Common);
    EXPECT_EQ(lastSentMsg()["Time"], EBarGameTimeType::OneTime);
}

// One window is kept open while each row swaps the data beneath it, so a row also proves that what
// the row before it showed is cleared.
TEST_F(PubWndTest, TheCommonPanelCountsDownOrSaysNoneLeftAndTheAdvancedOneIsFreeOnlyWhenItsDrawIs) {
    // The doubles are the data put in, the rest is what must be shown. advanceFree is the count
    // fed to setBar, while advanceFree_ says whether the panel must offer the draw as free.
    struct Case {
        double free, countdown, advanceFree, advanceCountdown;
        std::string common, advance;
        bool commonDot, advanceFree_, advanceDot;
    };
    const std::string tail = getStringTable(400255);
    // A free draw needs both a count above zero and no countdown running. In row one 725.4 seconds
    // loses its fraction and reads 12 minutes 5 seconds, and the three common draws left are
    // priced meanwhile. In row three 90000 seconds reads 25 hours, not a day and an hour, and a
    // common count of zero says none left even though its countdown still runs.
    const Case cases[] = {
        {3, 725.4, 1, 0, "00:12:05" + tail, "", false, true, true},
        {0, 0, 0, 0, getStringTable(400339), "", false, false, false},  // no free advanced draw left: priced
        {0, 90000, 1, 90000, getStringTable(400339), "25:00:00" + tail, false, false, false},
    };
    kqPubWnd& wnd = open();
    for (const Case& c : cases) {
        setBar(c.free, c.countdown, c.advanceFree, c.advanceCountdown, 0);
        // A frame of zero length repaints from the data just set without letting time pass, so the
        // countdown texts can be compared exactly.
        wnd.onFrameUpdate(0);
        SCOPED_TRACE(c.common);
        EXPECT_EQ(text(wnd.commonPanel().freeCount), c.common);
        EXPECT_TRUE(wnd.commonPanel().costValue1->isVisible());
        EXPECT_EQ(wnd.notifyCommon()->isVisible(), c.commonDot);
        EXPECT_EQ(text(wnd.advancePanel().freeCount), c.advance);
        EXPECT_EQ(wnd.advancePanel().costFree->isVisible(), c.advanceFree_);
        // The free word and the price exclude each other: exactly one of them is visible.
        EXPECT_EQ(wnd.advancePanel().costValue1->isVisible(), !c.advanceFree_);
        EXPECT_EQ(wnd.notifyAdvance()->isVisible(), c.advanceDot);
    }
    // The prices: one draw and ten at the table's discount, red when short.
    EXPECT_EQ(text(wnd.advancePanel().costValue1), "280");
    // Ten single draws at 280 would be 2800; the table's discount brings that to 85 percent, 2380.
    EXPECT_EQ(text(wnd.advancePanel().costValue10), "2380");
    EXPECT_EQ(text(wnd.commonPanel().costValue10), "85000");
    EXPECT_EQ(wnd.commonPanel().costValue10->getColor(), FONT_COLOR_RED) << "50000 gold held";
    EXPECT_EQ(wnd.commonPanel().costValue1->getColor(), FONT_COLOR_WHITE);
}

// No draw is free here, so the price alone decides: 2379 diamonds is one short and 2380 is exactly
// enough.
TEST_F(PubWndTest, TheAdvancedTenDrawAsksTheDiscountedPriceAndOpensTheDiamondPromptBelowIt) {
    setBar(0, 0, 0, 100, 0);
    kqPubWnd& wnd = open();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 2379;
    wnd.onAdvanceGameTenTime();
    // The refusal happens in the client, before anything is sent.
    EXPECT_EQ(sent(MSG_ID::BarGame_Req), 0u);
    EXPECT_TRUE(shows(kqWnd::TipBuyDiamondWnd));
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 2380;
    wnd.onAdvanceGameTenTime();
    ASSERT_EQ(sent(MSG_ID::BarGame_Req), 1u);
    EXPECT_EQ(lastSentMsg()["Type"], EBarGameType::Advance);
    EXPECT_EQ(lastSentMsg()["Time"], EBarGameTimeType::TenTime);
    // The window keeps the type and the times of the draw it sent.
    EXPECT_EQ(wnd.curOpt(), EBarGameType::Advance);
    EXPECT_EQ(wnd.curOptimes(), EBarGameTimeType::TenTime);
}

TEST_F(PubWndTest, TheCounterTheFeaturedHeroesAndTheirVipCheck) {
    kqPubWnd& wnd = open();
    // The counter runs in rounds of ten, 10 - draws % 10: 29 draws leave 1, 7 leave 3, and 20
    // start a new round at 10, never 0. The first element spells out std::pair so that the braces
    // after it can take its type.
    for (auto [draws, shown] : {std::pair{20, "10"}, {29, "1"}, {7, "3"}}) {
        setBar(3, 0, 0, 0, draws);
        wnd.onFrameUpdate(0);
        EXPECT_EQ(text(wnd.lbNextFreeNeedCount()), shown) << draws;
    }
    (*g_GameData)["BarInfo"]["Advance"]["IsMoneyFirst"] = 1;
    wnd.onFrameUpdate(0);
    // The flag overrides the round: the 7 draws still set by the last pass would give 3.
    EXPECT_EQ(text(wnd.lbNextFreeNeedCount()), "1");
    // Four cells: the featured hero and the first three of the others; the end already past.
    (*g_GameData)["BarInfo"]["BarHero"]["EndTime"] = g_Self->kSeasonHandler->getServerTime() - TIME_DELT - 1;
    // Runs the show step again on the open window, so that the hero panel takes up the changed end
    // time.
    wnd.onShowCallback();
    int shownItems = 0;
    // Empty slots are skipped; each visible cell adds one.
    for (const auto& item : wnd.heroItems()) shownItems += item && item->isVisible();
    EXPECT_EQ(shownItems, 4);
    // HeroTid 1021 takes the first cell, then 1016, 1009 and 1022 follow, so the last two of
    // HeroTids, 1001 and 1005, get no cell.
    EXPECT_EQ(wnd.heroItems()[3]->record()->id.value_or(0), 1022);
    EXPECT_FALSE(wnd.lbCountdownHero()->isVisible());
    EXPECT_EQ(text(wnd.heroPanel().costValue1), "360");
    wnd.onHeroGame();
    // VIP 0 is refused in the client with a bubble that names the level needed.
    EXPECT_EQ(sent(MSG_ID::BarGame_Req), 0u);
    EXPECT_EQ(lastBubble(), "VIP5" + getStringTable(500115));
    (*g_GameData)["BaseInfo"]["VipLevel"] = 5;
    wnd.onHeroGame();
    EXPECT_EQ(sent(MSG_ID::BarGame_Req), 1u) << "past its end, the server decides";
}

// Level 22 lies between the two limits: it refuses the decomposing, which asks 23, and opens the
// shop, which asks 21. Level 20 then refuses the shop too.
TEST_F(PubWndTest, TheSoulButtonsAskTheirLevels) {
    kqPubWnd& wnd = open();
    (*g_GameData)["BaseInfo"]["Level"] = 22;
    wnd.onSoulDecompose();
    EXPECT_EQ(lastBubble(), getStringTable(400340) + getStringTable(400336) + "23" + getStringTable(400337));
    EXPECT_FALSE(shows(kqWnd::HeroDecompose));
    wnd.onSoulShop();
    EXPECT_TRUE(shows(kqWnd::Shop));
    EXPECT_EQ(scene->getWnd(kqWnd::Shop)->prevWnd(), &wnd) << "closing the shop shows the tavern again";
    // Hidden again so that the second press starts from the tavern.
    scene->getWnd(kqWnd::Shop)->hide();
    (*g_GameData)["BaseInfo"]["Level"] = 20;
    wnd.onSoulShop();
    EXPECT_EQ(lastBubble(), getStringTable(500114) + getStringTable(400336) + "21" + getStringTable(400337));
}

TEST_F(PubWndTest, AnOwnedHeroDrawnAtStarTwoComesAsSevenTenthsOfItsStarsNeedOrOfTen) {
    // The list starts at star 1, so index 1 is star 2. A need of 30 makes the duplicate worth 30 *
    // 7 / 10 = 21 fragments.
    config->edit<kqHeroTable>().records[kPubOwned].starNeedFrag[1] = 30;
    kqPubWnd& wnd = open();
    wnd.onCommonGameOneTime();
    drawAnswer(Json::array({award(EAwardType_Hero, kPubOwned, 2)}));
    h.stepSeconds(1);
    ASSERT_TRUE(wnd.resultWnd()->isVisible());
    // The menu and the result panel take turns: while a result is up, the panels are hidden.
    EXPECT_FALSE(wnd.menuRoot()->isVisible());
    ASSERT_TRUE(reveal() && reveal()->isShow()) << "the reveal shows the fragments first";
    finishReveal();
    const kqPubWnd_Result& result = *wnd.resultWnd();
    ASSERT_EQ(result.awards().size(), 1u);
    // The server sent a hero; the client has turned the entry into fragments because the hero is
    // already held.
    EXPECT_EQ(result.awards()[0].awardType, EAwardType_HeroFrag);
    EXPECT_EQ(result.awards()[0].awardNum, 21);
    EXPECT_NE(text(result.oneCard().name).find(" X21"), std::string::npos) << text(result.oneCard().name);
    EXPECT_TRUE(result.oneCard().heroFrag->isVisible());
    EXPECT_TRUE(result.bottomOptLayer()->isVisible());

    // Without a need in the table the sum falls back to 10, which gives 7 fragments.
    config->edit<kqHeroTable>().records[kPubOwned].starNeedFrag[1] = std::nullopt;
    // The second draw goes out from the result panel's own button, so the answer meets a panel
    // that is already open.
    wnd.resultWnd()->onGameOneTime();
    drawAnswer(Json::array({award(EAwardType_Hero, kPubOwned, 2)}));
    h.stepSeconds(1);
    finishReveal();
    EXPECT_EQ(wnd.resultWnd()->awards()[0].awardNum, 7);
}

TEST_F(PubWndTest, ANewHeroOnCardsThreeAndSevenIsRevealedNewThenAsFragments) {
    kqPubWnd& wnd = open();
    wnd.onAdvanceGameTenTime();
    Json awards = Json::array();
    // k is the card number from 1, while awards() and tenCards() count from 0: cards 3 and 7 are
    // at indexes 2 and 6.
    for (int k = 1; k <= 10; ++k)
        awards.push_back(k == 3 || k == 7 ? award(EAwardType_Hero, kPubNew, 1) : award(EAwardType_Item, 4001001, 1));
    // The answer's data change brings the hero, new to the player.
    (*g_GameData)["HeroList"]["HeroDataList"].push_back({{"TemplateId", kPubNew}, {"Star", 1}, {"Level", 1}});
    // The DataChange part lists the hero under New. That matters for the reveal, because a hero
    // who is merely held would come as fragments on card 3 as well.
    answer(MSG_ID::BarGame_Ack,
           nettest::retMsg(0, Json{{"BarInfo", (*g_GameData)["BarInfo"]}, {"AwardItemListLen", 10}, {"AwardItemList", awards},
                                   {"DataChange", {{"Hero", {{"New", {{"HeroDataList", Json::array({{{"TemplateId", kPubNew}, {"Star", 1}, {"Level", 1}}})}}}}}}}}));
    // Everything below depends on this mark, so the test stops here if it is not set.
    ASSERT_TRUE(g_Self->isNewHero(kPubNew));
    h.stepSeconds(1.5);
    const kqPubWnd_Result& result = *wnd.resultWnd();
    ASSERT_TRUE(reveal() && reveal()->isShow()) << "before card 3";
    // The cards come one by one and halt for a reveal: card 2 is out, while card 3 waits until the
    // reveal closes.
    EXPECT_FALSE(result.tenCards()[2].root->isVisible());
    EXPECT_TRUE(result.tenCards()[1].root->isVisible());
    EXPECT_EQ(result.awards()[2].awardType, EAwardType_Hero) << "new: revealed as a hero";
    finishReveal();
    // The first reveal uses up the mark. This is why the same hero on card 7 counts as a duplicate
    // and turns into fragments.
    EXPECT_FALSE(g_Self->isNewHero(kPubNew));
    h.stepSeconds(1.5);
    ASSERT_TRUE(reveal() && reveal()->isShow()) << "before card 7";
    finishReveal();
    // Leaves time for cards 8 to 10 and the bottom bar.
    h.stepSeconds(3);
    EXPECT_EQ(result.awards()[6].awardType, EAwardType_HeroFrag);
    EXPECT_TRUE(result.tenCards()[6].heroFrag->isVisible());
    EXPECT_TRUE(result.tenCards()[9].root->isVisible());
    EXPECT_TRUE(result.bottomOptLayer()->isVisible());
    // The advanced ten-draw: the 5% badge, no hint.
    EXPECT_TRUE(result.hintText().empty());
}

TEST_F(PubWndTest, AnAdvancedOneDrawHintsTheDrawsLeftToAPurpleAndAListShorterThanItsCountShowsNone) {
    // 12 draws made leave 10 - 12 % 10 = 8 to the next purple, the number in the hint below.
    setBar(0, 0, 0, 100, 12);
    kqPubWnd& wnd = open();
    wnd.onAdvanceGameOneTime();
    drawAnswer(Json::array({award(EAwardType_Item, 4001001, 1)}));
    h.stepSeconds(1.5);
    const kqPubWnd_Result& result = *wnd.resultWnd();
    EXPECT_EQ(result.hintText(), getStringTable(400349) + "[color=0x00FF00]8[/color]" + getStringTable(400351) +
                                     "[color=0xFF50C8]" + getStringTable(400348) + "[/color]");
    EXPECT_EQ(result.richTexts().size(), 1u);
    // After an advanced draw the bar offers the ordinary draw again, not the featured hero's.
    EXPECT_TRUE(result.retBuy1().root->isVisible());
    EXPECT_FALSE(result.retBuyHero().root->isVisible());
    setBar(0, 0, 0, 100, 9);
    wnd.onFrameUpdate(0);
    // With 9 draws made the next one is the purple: the hint changes its opening text and drops
    // the number. It follows the data on a frame update, with no new draw.
    EXPECT_EQ(result.hintText(), getStringTable(400347) + "[color=0xFF50C8]" + getStringTable(400348) + "[/color]");

    // Ten promised, one given: the list decides, one card.
    drawAnswer(Json::array({award(EAwardType_Item, 4001001, 1)}), 10);
    h.stepSeconds(1.5);
    EXPECT_TRUE(onScreen(result.oneCard().root));
    EXPECT_FALSE(onScreen(result.tenCards()[0].root));
    // Five: no card, no bottom bar.
    drawAnswer(Json::array({award(EAwardType_Item, 4001001, 1), award(EAwardType_Item, 4001001, 1),
                            award(EAwardType_Item, 4001001, 1), award(EAwardType_Item, 4001001, 1),
                            award(EAwardType_Item, 4001001, 1)}));
    h.stepSeconds(1.5);
    // The panel lays out one card or ten; five awards fit neither.
    EXPECT_FALSE(result.bottomOptLayer()->isVisible());
    // The close leads back to the panels, then out; the next opening shows the panels.
    wnd.onClose();
    EXPECT_TRUE(wnd.menuRoot()->isVisible());
    EXPECT_FALSE(result.isVisible());
    wnd.onClose();
    EXPECT_FALSE(wnd.isShow());
    kqPubWnd& again = open();
    EXPECT_TRUE(again.menuRoot()->isVisible());
    EXPECT_FALSE(again.resultWnd()->isVisible());
}

// Each result of a one-card draw keeps its texts apart: the free count or its countdown on the
// left, the hint of the draws left to a purple in the middle and the ten-draw's title on the right
// stand on lines of their own, and no price runs under its button.
TEST_F(PubWndTest, AOneCardDrawsResultKeepsItsCountItsHintAndItsTenDrawsTitleApart) {
    // Each case is one kind of draw, with the free counts it starts from and the panel whose
    // button is pressed.
    struct Case {
        const char* what;
        double commonFree, advanceFree;
        bool advanced;
    };
    for (const Case& c : {Case{"a free common draw, two left", 3, 0, false},
                          Case{"an advanced draw paid, its next free one counting down", 0, 0, true},
                          Case{"the free advanced draw", 0, 1, true}}) {
        SCOPED_TRACE(c.what);
        setBar(c.commonFree, 0, c.advanceFree, 100, 12);
        kqPubWnd& wnd = open();
        if (c.advanced) wnd.onAdvanceGameOneTime();
        else wnd.onCommonGameOneTime();
        drawAnswer(Json::array({award(EAwardType_Item, 4001001, 1)}));
        h.stepSeconds(2.5);
        // The texts under test stand on this bar, so without it the layout check would prove
        // nothing.
        ASSERT_TRUE(wnd.resultWnd()->bottomOptLayer()->isVisible());
        // Checks the frame as drawn, and reports each fault as a failure of its own under the
        // case's trace.
        for (const std::string& f : e2etest::layoutFaults(h.draw(), &wnd, {1136, 640})) ADD_FAILURE() << f;
        // The first close leaves the result, the second the tavern, so the next case opens it
        // anew.
        wnd.onClose();
        wnd.onClose();
    }
}

}  // namespace
