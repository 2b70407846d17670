// The wish wheel page over the shipped layouts and texts: the wheel, prices, dates and rank
// list it draws, the run's checks, where the pointer stops after one and ten turns (its angle
// from a test's source), the board of a ten-turn, and a slot cell with its won mark and tip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Desire.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/activity/kqSignDesireItem.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
namespace A = EActivityType;

// 2027-01-02 00:30:00 in the server's calendar.
constexpr double kWheelNow = 1798849800;

// Slot s holds 1000 * s gold, so a cell's number tells which slot it draws: slot 3 reads "3000".
// State 0 leaves the cells without their won mark.
Json slotList() {
    Json list = Json::array();
    for (int s = 1; s <= 8; ++s)
        list.push_back({{"SlotItem", {{"AwardType", EAwardType_Gold}, {"AwardId", -1}, {"AwardCount", 1000 * s}}}, {"SoltState", 0}});
    return list;
}

// The awards of a run in the order given, repeats kept. The award count is the slot's own number,
// so a revealed cell's label names the slot it came from: the tenth award of a list ending in 5
// reads "5".
Json won(std::vector<int> slots) {
    Json list = Json::array();
    for (int s : slots)
        list.push_back({{"SoltType", s}, {"SlotItem", {{"AwardType", EAwardType_Diamond}, {"AwardId", -1}, {"AwardCount", s}}}});
    return list;
}

// Entry k totals 100 - k, so the totals fall with the rank and entry 3 has 97. n may exceed the
// ten rows of the page, which is how the cut at ten is tried.
Json rankOf(int n) {
    Json list = Json::array();
    for (int k = 1; k <= n; ++k) list.push_back({{"RoleName", "Người " + std::to_string(k)}, {"Total", 100 - k}});
    return list;
}

// Fixture with a wheel of known slots and prices, a fixed server time and a page whose stop angle
// the test chooses. A run goes in three steps: tap() sends the request, answerRun() gives the
// result that starts the spin, and frames() lets the time pass.
class ActivityDesireTest : public roletest::RoleTest {
protected:
    // The role can pay for both kinds of run from the start (1000 diamonds against 50 and 450).
    // Gold begins at 0 to agree with the `gold` member, from which answerRun() counts up.
    ActivityDesireTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 0;
        (*g_GameData)["SlotMachineInfo"] = {{"SlotAwardList", slotList()},
                                            {"OneTimesDiamond", 50},
                                            {"TenTimesDiamond", 450},
                                            {"StartTime", "2027-01-01 00:00:00"},
                                            {"EndTime", "2027-01-08 23:59:59"},
                                            {"ShowStartTime", "2027-01-01 00:00:00"},
                                            {"ShowEndTime", "2027-01-09 23:59:59"}};
        // The time lies inside both the run dates and the show dates, so the buttons begin live. A
        // test that wants the run over moves EndTime to before this moment.
        g_Self->kSeasonHandler->setServerTime(kWheelNow);
    }
    // Opens the window on the wish tab and returns its page. The page is fetched after the tab is
    // selected, and the reference lasts only as long as the window does.
    kqActivityWnd_Desire& open() {
        kqWnd::showActivity(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqActivityWnd>(kqWnd::Activity);
        wnd->selectTab(A::Desire);
        // The rank request's spinner takes every touch until its answer, which these tests give
        // only where they need it.
        net().connectTitle()->hide();
        auto& page = dynamic_cast<kqActivityWnd_Desire&>(*wnd->page(A::Desire));
        // Each draw is recorded and answered by `pick` (the lowest or the highest allowed).
        page.setAngleSource([this](int low, int high) {
            // Records the bounds before choosing one, so `asked` also tells how many draws were
            // made. `highest` is read at the moment of the draw, so a test sets it before it gives
            // the run's answer.
            asked.emplace_back(low, high);
            return highest ? high : low;
        });
        return page;
    }
    // The main scene's frame update of its windows (the city state's, absent here).
    void frames(int n) {
        // One pass is a thirtieth of a second for the window and one step for the harness, so
        // frames(30) is a second and frames(150) the five seconds of a one-turn. It goes through
        // `wnd`, which must not be null: after the window is freed a test steps the harness
        // directly.
        for (int i = 0; i < n; ++i) {
            wnd->onFrameUpdate(1.0 / 30);
            h.stepFrames(1);
        }
    }
    // A press that sends a request brings up the spinner again, which would swallow the next
    // touch; it is hidden here as in open().
    void tap(const engine::Node* node) {
        h.tapNode(node);
        net().connectTitle()->hide();
    }
    // The answer of a run: its slots, the diamonds left and gold won (what the popup lists).
    void answerRun(const Json& slots, int diamonds) {
        // The answer carries totals, not gains, so the gold must grow with every answer for there
        // to be a gain to list: the first run leaves 1000, the second 2000, whatever slots were
        // won.
        gold += 1000;
        answer(MSG_ID::SlotMachineRun_Ack,
               Json{{"Ret", 0},
                    {"RetData",
                     {{"SlotAwardList", slots},
                      {"Wealth", {{"MoneyDiamond", diamonds}, {"MoneyGold", gold}}},
                      {"SlotMachineRankListInfo", {{"SlotMachineRankList", rankOf(2)}}}}}});
    }
    // Counts the messages of one id among those sent so far in the test. The count is never reset,
    // so later checks expect the running total.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    // The popup's window need not exist before its first opening, so a null counts as not shown.
    bool popupShown() const {
        kqBaseWnd* popup = scene->getWnd(kqWnd::CommonAwardShow);
        return popup && popup->isShow();
    }
    // Puts the popup away so that a later popupShown() reports a new opening, not the one before.
    void hidePopup() {
        if (kqBaseWnd* popup = scene->getWnd(kqWnd::CommonAwardShow)) popup->hide();
    }
    // A null node counts as hidden, so an expectation of false is also met where the node was not
    // made.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    // Gives -1 for a cell or icon that is absent. No opacity compared here has that value, so the
    // check fails with a message instead of following a null.
    static int opacity(const kqTbItem* cell) { return cell && cell->icon() ? cell->icon()->getOpacity() : -1; }

    gametest::RecordingBubble* bubble = nullptr;
    kqActivityWnd* wnd = nullptr;
    // The lowest and highest angle of each draw, in the order asked.
    std::vector<std::pair<int, int>> asked;
    // Which bound the angle source answers with: false for the near end of the sector, true for
    // the far end.
    bool highest = false;
    // The role's gold after the last answer, raised by 1000 in answerRun().
    int gold = 0;
};

TEST_F(ActivityDesireTest, TheWheelShowsItsSlotsPricesAndDatesAndTheRankListAsManyRowsAsEntriesUpToTen) {
    kqActivityWnd_Desire& page = open();
    // The page asks for the rank list by itself on opening, once. The rows stay hidden until the
    // answer further down.
    EXPECT_EQ(sent(MSG_ID::SlotMachineRank_Req), 1u);
    for (int s = 1; s <= 8; ++s) {
        ASSERT_TRUE(shown(page.slotCell(s))) << s;
        EXPECT_EQ(page.slotCell(s)->lbNum()->getString(), std::to_string(1000 * s));
        // With no run made yet, every icon stands at the dim opacity; a won slot is raised above
        // it once the pointer stops.
        EXPECT_EQ(opacity(page.slotCell(s)), kqActivityWnd_Desire::kIconDim);
    }
    EXPECT_EQ(page.lbPrice(false)->getString(), "50");
    EXPECT_EQ(page.lbPrice(true)->getString(), "450");
    // The dates come from StartTime and EndTime. ShowEndTime, a day later, would have given 09.01.
    EXPECT_EQ(page.lbDate()->getString(), "01.01  - 08.01 ");
    EXPECT_FALSE(kqNodeKit::isGray(page.btnTurn(false)));
    EXPECT_FALSE(shown(page.board()));
    // The rows belong to the layout and are there before any list is held, so they have to be
    // hidden and not left with their placeholder texts.
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(shown(page.rankRow(k))) << "no list held yet";

    answer(MSG_ID::SlotMachineRank_Ack, Json{{"Ret", 0}, {"RetData", {{"SlotMachineRankList", rankOf(3)}}}});
    // Three entries fill rows 1 to 3 and the other seven stay hidden.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown(page.rankRow(k)), k <= 3) << k;
    EXPECT_EQ(page.rowName(3)->getString(), "Người 3");
    // Entry 3 totals 100 - 3 = 97.
    EXPECT_EQ(page.rowValue(3)->getString(), "97");

    // Twelve entries for ten rows: the last two have no row to go to, and the tenth row must still
    // show the tenth entry.
    answer(MSG_ID::SlotMachineRank_Ack, Json{{"Ret", 0}, {"RetData", {{"SlotMachineRankList", rankOf(12)}}}});
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(shown(page.rankRow(k))) << k;
    EXPECT_EQ(page.rowName(10)->getString(), "Người 10") << "the entries past the tenth are left out";
}

// Three runs on the same page, because the second and third start from where the pointer was left
// and not from zero. Each pass checks the state before the answer, during the spin and after the
// stop.
TEST_F(ActivityDesireTest, EachOneTurnStopsInItsWonSectorCountedFromTheLastStopAndOpensThePopupOnlyOnceStopped) {
    kqActivityWnd_Desire& page = open();
    struct Case {
        int slot;
        bool highest;
        // Eight whole turns (2880 degrees) plus the new stop angle less the previous one. Slot 8
        // at its far end turns 2880 + 357 - 0 = 3237; slot 1 at its near end then turns 2880 + 3 -
        // 357 = 2526.
        float turned;  // this spin's rotation
        // The angle inside the circle at which the pointer rests, which the next spin subtracts.
        int stop;
    };
    // From 0 to the far end of slot 8, then back round to the near end of slot 1: the two
    // extremes of a one-turn.
    const Case cases[] = {{8, true, 3237, 357}, {1, false, 2526, 3}, {4, true, 2880 + 177 - 3, 177}};
    // The pointer's rotation adds up over the runs and is not brought back under 360. After the
    // three cases it is 3237, 5763 and 8817, which leave 357, 3 and 177 over whole turns.
    float rotation = 0;
    int diamonds = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Set before the answer, since the angle is drawn when the answer arrives.
        highest = c.highest;
        tap(page.btnTurn(false));
        EXPECT_EQ(lastSentMsg()["Times"], 1);
        EXPECT_EQ(page.pointer()->getRotation(), rotation) << "nothing moves before the answer";
        // The answer gives the diamonds left, so the test keeps its own account: 950 after the
        // first run, then 900 and 850.
        diamonds -= 50;
        answerRun(won({c.slot}), diamonds);
        // A slot's sector is 45 degrees wide and the draw keeps 3 degrees clear of both edges:
        // slot 8 asks for 318 to 357, slot 1 for 3 to 42.
        ASSERT_EQ(asked.back(), std::make_pair(45 * (c.slot - 1) + 3, 45 * c.slot - 3));
        EXPECT_TRUE(page.spinning());
        // Both buttons are shut while the pointer turns, so neither kind of run can be started
        // over a spin in progress.
        EXPECT_FALSE(page.btnTurn(false)->isEnabled());
        EXPECT_FALSE(page.btnTurn(true)->isEnabled());
        // 140 frames are about 4.7 seconds, just short of the spin's five; the 20 after them carry
        // it past the end at about 5.3.
        frames(140);
        EXPECT_TRUE(page.spinning()) << "five seconds";
        EXPECT_FALSE(popupShown());
        frames(20);
        ASSERT_FALSE(page.spinning());
        rotation += c.turned;
        // The expected rotations are whole numbers small enough for a float to hold exactly, which
        // is why the remainder below can be compared with ==.
        EXPECT_FLOAT_EQ(page.pointer()->getRotation(), rotation);
        EXPECT_EQ(page.preAngle(), c.stop);
        EXPECT_EQ(std::fmod(rotation, 360.0f), static_cast<float>(c.stop));
        EXPECT_TRUE(page.btnTurn(false)->isEnabled());
        EXPECT_TRUE(popupShown()) << "the gains once stopped";
        // Just the cell won last is at full opacity. In the second pass this also shows that slot
        // 8, lit by the first, has been dimmed again.
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(opacity(page.slotCell(s)), s == c.slot ? 255 : 240) << "lit " << s;
        // Without this the popup of this pass would still be up when the next one checks that none
        // shows during its spin.
        hidePopup();
    }
    // The next refresh dims the cell lit last.
    page.refresh();
    EXPECT_EQ(opacity(page.slotCell(4)), 240);
}

TEST_F(ActivityDesireTest, TheDefaultSourceStopsEverySlotAtLeastThreeDegreesInsideItsSector) {
    kqActivityWnd_Desire& page = open();
    // open() has put the recording source in place, so the random one is set back here to be
    // tried.
    page.setAngleSource([](int low, int high) { return kqUtil::random(low, high); });
    for (int slot = 1; slot <= 8; ++slot)
        for (int i = 0; i < 200; ++i) {
            // Asks for the angle directly, without a run or a spin, so 200 draws for each of the
            // eight slots take no frames. Both bounds count as allowed stops.
            const int stop = page.drawStopAngle(slot);
            ASSERT_GE(stop, 45 * (slot - 1) + 3) << slot;
            ASSERT_LE(stop, 45 * slot - 3) << slot;
        }
}

// Follows one ten-turn from the press to the return from the board, then a second with a shorter
// list. The second shows that cells of the first are cleared and that the pointer goes on from its
// last stop.
TEST_F(ActivityDesireTest, TenTurnsRevealTheAwardsOnTheBoardOneByOneStopOnTheLastSlotAndOpenNoPopup) {
    kqActivityWnd_Desire& page = open();
    highest = true;
    tap(page.btnTurn(true));
    EXPECT_EQ(lastSentMsg()["Times"], 2) << "ten turns go as 2";
    EXPECT_EQ(page.runType(), 10);
    // Ten awards from eight slots, so slots 1 and 5 come up twice. The last award, slot 5, is the
    // one the pointer stops on. 550 is what the price of 450 leaves of 1000.
    answerRun(won({1, 2, 3, 4, 5, 6, 7, 8, 1, 5}), 550);
    EXPECT_TRUE(shown(page.board()));
    EXPECT_FALSE(shown(page.rankPanel()));
    // The board takes the place of the rank panel and of both turn groups, so no new run can be
    // pressed under it; the return button is the way back and opens only at the end.
    EXPECT_FALSE(shown(page.turnGroup(false)));
    EXPECT_FALSE(shown(page.turnGroup(true)));
    EXPECT_FALSE(page.btnReturn()->isEnabled());
    EXPECT_TRUE(shown(page.effect()));
    frames(9);  // 0.3 s: the first award only
    // One angle is drawn for the whole run, not one for each award.
    ASSERT_EQ(asked.size(), 1u);
    // Slot 5 spans 180 to 225 degrees; less the 3 at each edge that is 183 to 222.
    EXPECT_EQ(asked.back(), std::make_pair(183, 222)) << "the tenth slot decides";
    EXPECT_TRUE(shown(page.resultCell(1)));
    EXPECT_FALSE(shown(page.resultCell(2)));
    // 9 + 17 = 26 frames, about 0.87 seconds, which lies after the second award appears and before
    // the third.
    frames(17);  // 0.87 s: the second
    EXPECT_TRUE(shown(page.resultCell(2)));
    EXPECT_FALSE(shown(page.resultCell(3)));
    // 186 frames in all. By now the pointer has stopped and the last cell has reached its resting
    // scale of 0.7, checked below.
    frames(160);  // 6.2 s: the last award has come to rest
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(shown(page.resultCell(k))) << k;
    EXPECT_EQ(page.resultCell(10)->lbNum()->getString(), "5");
    EXPECT_FLOAT_EQ(page.resultCell(10)->getScale(), 0.7f);
    EXPECT_FALSE(page.spinning());
    EXPECT_TRUE(page.btnReturn()->isEnabled());
    EXPECT_FALSE(shown(page.effect()));
    // Thirty whole turns (10800 degrees) from a pointer that stood at 0, plus the stop angle:
    // 11022.
    EXPECT_FLOAT_EQ(page.pointer()->getRotation(), 10800 + 222);
    EXPECT_FALSE(popupShown()) << "the board shows the gains";
    // The run's answer brought a rank list of two entries, and the rows show it by the time the
    // run has ended.
    EXPECT_TRUE(shown(page.rankRow(2)));
    EXPECT_FALSE(shown(page.rankRow(3)));

    tap(page.btnReturn());
    EXPECT_FALSE(shown(page.board()));
    EXPECT_TRUE(shown(page.rankPanel()));
    EXPECT_TRUE(shown(page.turnGroup(false)));

    // A short list reveals what it holds and stops on its last slot.
    highest = false;
    tap(page.btnTurn(true));
    // Two awards only, the last of them slot 7, whose sector less its margins is 273 to 312. The
    // diamonds go from 550 to 100.
    answerRun(won({2, 7}), 100);
    frames(170);
    // The second run added a single draw to the one before.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back(), std::make_pair(273, 312));
    EXPECT_TRUE(shown(page.resultCell(2)));
    // This cell was shown by the first run, so the board must clear what the shorter list does not
    // fill.
    EXPECT_FALSE(shown(page.resultCell(3)));
    EXPECT_TRUE(page.btnReturn()->isEnabled());
    // The first run's total of 11022, then thirty turns and the way from 222 to 273: 21873, which
    // is 273 past sixty whole turns.
    EXPECT_FLOAT_EQ(page.pointer()->getRotation(), 10800 + 222 + 10800 + 273 - 222);
}

// Two interruptions of a running ten-turn: a refresh, after which the page must become usable
// again, and the freeing of the window, after which no callback may reach the page.
TEST_F(ActivityDesireTest, ARefreshDuringTenTurnsHidesTheBoardWhoseTimelineStillEndsAndAWindowFreedMidSpinIsLeftAlone) {
    kqActivityWnd_Desire& page = open();
    tap(page.btnTurn(true));
    answerRun(won({1, 2, 3, 4, 5, 6, 7, 8, 1, 5}), 550);
    frames(30);
    // One second into the reveal. The refresh puts the ordinary view back at once but does not
    // stop the timeline.
    page.refresh();
    EXPECT_FALSE(shown(page.board()));
    EXPECT_TRUE(shown(page.turnGroup(false)));
    // 180 frames, six seconds in all, so the timeline has reached its end. That end is what clears
    // the spinning state and opens the return button.
    frames(150);
    EXPECT_FALSE(page.spinning());
    EXPECT_TRUE(page.btnReturn()->isEnabled()) << "the timeline ran out of sight";
    EXPECT_TRUE(shown(page.rankRow(2)));

    // Freed in the middle of a spin: nothing of the page is called back afterwards.
    tap(page.btnTurn(true));
    answerRun(won({4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 100);
    frames(20);
    scene->freeWnd(kqWnd::Activity);
    // The pointer would dangle after freeWnd(). frames() uses it, so the remaining time is stepped
    // on the harness alone, for more frames than the spin had left.
    wnd = nullptr;
    h.stepFrames(200);
    EXPECT_EQ(scene->getWnd(kqWnd::Activity), nullptr);
}

TEST_F(ActivityDesireTest, APriceEqualToTheDiamondsIsPaidOneShortOpensThePopupAndOutsideTheRunTimeAPressOnlyBubbles) {
    kqActivityWnd_Desire& page = open();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 449;
    // 449 diamonds against a price of 450: the press is answered by the prompt to buy diamonds and
    // no run request goes out.
    tap(page.btnTurn(true));
    EXPECT_EQ(sent(MSG_ID::SlotMachineRun_Req), 0u);
    kqBaseWnd* prompt = scene->getWnd(kqWnd::TipBuyDiamondWnd);
    ASSERT_TRUE(prompt && prompt->isShow());
    // Put away so that it is not over the button at the next press.
    prompt->hide();
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 450;
    tap(page.btnTurn(true));
    // Exactly the price is enough. The earlier refused press sent nothing, so this is the first
    // request.
    EXPECT_EQ(sent(MSG_ID::SlotMachineRun_Req), 1u);

    // Shown still, but no longer turned: grey buttons that say why.
    (*g_GameData)["SlotMachineInfo"]["EndTime"] = "2027-01-02 00:29:59";
    // The end now lies one second before the fixture's time, while ShowEndTime is still days
    // ahead. The refresh draws the buttons from the new date.
    page.refresh();
    EXPECT_TRUE(kqNodeKit::isGray(page.btnTurn(false)));
    EXPECT_TRUE(kqNodeKit::isGray(page.btnTurn(true)));
    // The one-turn costs 50 and 450 are held, so the price cannot be the reason for the refusal.
    // The count of requests stays at 1.
    tap(page.btnTurn(false));
    EXPECT_EQ(sent(MSG_ID::SlotMachineRun_Req), 1u);
    EXPECT_EQ(bubble->infos.back(), getStringTable(500080));
}

// The event alone must not start a spin, since it can be raised with no new run behind it. It is
// tried with a result older than the page, then with one the page has already played.
TEST_F(ActivityDesireTest, TheDailyRefreshsEventAndAResultHeldBeforeThePageMoveNothing) {
    // A run answered in an earlier life of the window.
    answerRun(won({3}), 950);
    kqActivityWnd_Desire& page = open();
    // A result is held, but the page was opened after it arrived and so has nothing of its own to
    // play.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_WishTurn_Ack);
    EXPECT_FALSE(page.spinning());

    tap(page.btnTurn(false));
    answerRun(won({3}), 900);
    frames(160);
    ASSERT_FALSE(page.spinning());
    // Kept to show that the repeated event does not move the pointer even slightly.
    const float rotation = page.pointer()->getRotation();
    hidePopup();
    // The same result again, as the daily refresh raises the event.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_WishTurn_Ack);
    frames(10);
    EXPECT_FALSE(page.spinning());
    EXPECT_EQ(page.pointer()->getRotation(), rotation);
    EXPECT_FALSE(popupShown());
    // A new run that wins the same slot still spins.
    tap(page.btnTurn(false));
    // The same slot as before, yet a new answer: the page cannot tell a repeat by comparing the
    // slots won.
    answerRun(won({3}), 850);
    EXPECT_TRUE(page.spinning());
}

// Builds one wheel cell straight from its layout, without the window or the wheel page, and draws
// two awards in it one after the other.
TEST_F(ActivityDesireTest, AWheelCellShowsItsAwardWithTheWonMarkButNoFingerOrVipAndTipsWhilePressed) {
    std::vector<std::pair<int, int>> tips;
    int hidden = 0;
    // The tip handlers are shared by all award cells, and these hold references to the test's
    // locals. They are therefore cleared at the end, before those locals go.
    kqAwardCell::setAwardTipHandlers([&](int type, int id, engine::Vec2) { tips.emplace_back(type, id); }, [&] { ++hidden; });
    engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
    ASSERT_TRUE(cells->loadLayoutFile(kqSignDesireItem::kLayout));
    engine::RefPtr<engine::Node> layout = cells->readLayoutNode();
    engine::RefPtr<engine::ControlButton> priority = engine::ControlButton::create();
    // The cell takes its touch priority from the button handed to create(). An unusual value shows
    // that it was passed on to the frame button.
    priority->setTouchPriority(-7);
    engine::RefPtr<kqSignDesireItem> cell = kqSignDesireItem::create(layout.get(), priority.get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->btnFrame()->getTouchPriority(), -7);
    cell->setPosition({300, 300});
    // The cell has to be in the scene, and a frame stepped, before a tap can find it.
    scene->addChild(cell.get());
    h.stepFrames(1);

    cell->refresh(Json{{"SlotItem", {{"AwardType", EAwardType_HeroFrag}, {"AwardId", 1005}, {"AwardCount", 10}}}, {"SoltState", 1}});
    EXPECT_TRUE(shown(cell->spriteWon()));
    EXPECT_FALSE(shown(cell->spriteFinger()));
    EXPECT_FALSE(shown(cell->spriteVip()));
    // A tap is a press and a release, so it gives one tip and one hiding of it.
    h.tapNode(cell->btnFrame());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::make_pair(static_cast<int>(EAwardType_HeroFrag), 1005));
    EXPECT_EQ(hidden, 1) << "the touch end hides the tip";

    // The same cell drawn again with state 0: the mark left by the first award has to be taken
    // off.
    cell->refresh(Json{{"SlotItem", {{"AwardType", EAwardType_Diamond}, {"AwardId", -1}, {"AwardCount", 60}}}, {"SoltState", 0}});
    EXPECT_FALSE(shown(cell->spriteWon()));
    kqAwardCell::setAwardTipHandlers(nullptr, nullptr);
    cell->removeFromParent();
}

}  // namespace
