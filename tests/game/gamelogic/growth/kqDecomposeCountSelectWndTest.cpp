// The decomposition count pickers and the award preview over their shipped layouts: the count
// and its bar, the buttons grey at its ends, hold to repeat, the close button confirming and a
// tap outside dismissing, the pick written at every change; the preview's first three cells
// centred, its line by kind and its callback run once on confirm only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqDecomposeAward.hpp"
#include "game/gamelogic/growth/kqDecomposeCountSelectWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

// A stacked equipment piece of the shipped item table.
constexpr int kPickedEquip = 1001001;
// Picks carry a hero id in the same templateId field as an item id, and the picker that is opened
// decides which table it is looked up in.
constexpr int kPickedHero = 1001;

class DecomposeCountSelectTest : public roletest::RoleTest {
protected:
    // The pick is shared between the test and the window, so a test can keep its pointer and read
    // the count the window writes, even after the window has closed. The count is not set here.
    std::shared_ptr<kqDecomposePick> pick(double owned, int templateId = kPickedEquip) {
        auto p = std::make_shared<kqDecomposePick>();
        p->templateId = templateId;
        p->owned = owned;
        return p;
    }
    kqDecomposeCountSelectWnd& open(std::shared_ptr<kqDecomposePick> p, bool hero = false) {
        onWndStack([&](kqWndStack& stack) {
            // Counts confirmations for the whole test and is not reset by a new open(), so the
            // expected totals add up.
            auto confirm = [this] { ++confirmed; };
            if (hero)
                kqWnd::showDecomposeHeroCountSelcetWnd(stack, std::move(p), confirm);
            else
                kqWnd::showDecomposeCountSelcetWnd(stack, std::move(p), confirm);
        });
        h.stepFrames(1);
        // Both pickers are the same class under two window ids, so opening the same kind again
        // gives back the same window and an earlier reference stays usable.
        auto* w = scene->getWnd<kqDecomposeCountSelectWnd>(hero ? kqWnd::DecomposeHeroCountSelect : kqWnd::DecomposeCountSelect);
        EXPECT_TRUE(w);
        return *w;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    void tap(engine::Node* n) {
        h.tapNode(n);
        h.stepFrames(1);
    }
    // Frames as the main state runs them: the scene's windows get their frame update.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            // Stepping the harness alone does not run the windows' own update, which drives the
            // repeat while a button is held. Each frame counts as a thirtieth of a second, so 6
            // frames are 0.2 s and 12 are 0.4 s.
            scene->updateWnds(1.0 / 30);
        }
    }
    int confirmed = 0;
};

TEST_F(DecomposeCountSelectTest, TheCountButtonsStayInOneToTheOwnedCountAndTheBarRoundsUp) {
    auto one = pick(1);
    kqDecomposeCountSelectWnd& w = open(one);
    ASSERT_TRUE(w.isShow());
    // With one owned, the lowest and the highest count are the same, so none of the four buttons
    // may move it.
    for (engine::ControlButton* b : {w.minButton(), w.decButton(), w.addButton(), w.maxButton()}) tap(b);
    EXPECT_EQ(text(w.countLabel()), "1/1");
    EXPECT_FLOAT_EQ(w.bar()->getPercentage(), 100);
    EXPECT_EQ(text(w.ownedLabel()), getStringTable(400197) + "1");
    EXPECT_EQ(text(w.nameLabel()), kqTables::find<kqItemTable>()->getRecord(kPickedEquip)->name);

    auto three = pick(3);
    // The same window takes the new pick, and w now shows 1 of 3.
    open(three);
    struct Step {
        engine::ControlButton* (kqDecomposeCountSelectWnd::*button)() const;
        int count;
        float percent;
    };
    // One of three is 33.3 percent and shows as 34; two of three is 66.7 and shows as 67.
    EXPECT_FLOAT_EQ(w.bar()->getPercentage(), 34);
    // The count runs 2, 3, 3, 1, 1, 3, 2 from a start of 1. The repeated 3 and the repeated 1 are
    // presses at an end, which must change nothing.
    for (Step s : {Step{&kqDecomposeCountSelectWnd::addButton, 2, 67}, Step{&kqDecomposeCountSelectWnd::addButton, 3, 100},
                   Step{&kqDecomposeCountSelectWnd::addButton, 3, 100}, Step{&kqDecomposeCountSelectWnd::minButton, 1, 34},
                   Step{&kqDecomposeCountSelectWnd::decButton, 1, 34}, Step{&kqDecomposeCountSelectWnd::maxButton, 3, 100},
                   Step{&kqDecomposeCountSelectWnd::decButton, 2, 67}}) {
        tap((w.*s.button)());
        EXPECT_EQ(text(w.countLabel()), std::to_string(s.count) + "/3");
        EXPECT_FLOAT_EQ(w.bar()->getPercentage(), s.percent);
        EXPECT_EQ(three->count, s.count) << "the pick follows every change";
    }
    EXPECT_EQ(confirmed, 0);
}

// A count button with nothing to do at the count shown is drawn grey, in both pickers: min and
// minus at 1, plus and max at the owned count (all four when one is owned). Each still takes
// the finger.
TEST_F(DecomposeCountSelectTest, TheButtonsTowardsAnEndOfTheCountLookGreyAtThatEnd) {
    using W = kqDecomposeCountSelectWnd;
    // A null press means the picker is checked as it opens, at count 1. With five owned, onAdd
    // gives 2, which is away from both ends, so no button is grey.
    struct Case {
        bool hero;
        double owned;
        void (W::*press)();
        bool lowGrey, highGrey;
    } cases[] = {
        {false, 5, nullptr, true, false}, {false, 5, &W::onAdd, false, false}, {false, 5, &W::onMax, false, true},
        {false, 5, &W::onMin, true, false}, {false, 1, nullptr, true, true},   {true, 4, nullptr, true, false},
        {true, 4, &W::onMax, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero ? "hero " : "equipment ") + std::to_string(static_cast<int>(c.owned)) +
                     (c.press ? " pressed" : ""));
        W& w = open(pick(c.owned, c.hero ? kPickedHero : kPickedEquip), c.hero);
        ASSERT_TRUE(w.isShow());
        // The picker opens at 1, where min has nothing to do. Going to the owned count first makes
        // it a real move, which has to turn plus and max back from grey.
        if (c.press == &W::onMin) w.onMax();
        if (c.press) (w.*c.press)();
        for (engine::ControlButton* b : {w.minButton(), w.decButton()}) EXPECT_EQ(kqNodeKit::isGray(b), c.lowGrey);
        for (engine::ControlButton* b : {w.addButton(), w.maxButton()}) EXPECT_EQ(kqNodeKit::isGray(b), c.highGrey);
        // Grey is only a look here: a count button that was really disabled would fail this check.
        for (engine::ControlButton* b : {w.minButton(), w.decButton(), w.addButton(), w.maxButton()}) EXPECT_TRUE(b->isEnabled());
        // Hidden after each case, so the next one starts from a fresh opening at count 1.
        w.hide();
    }
}

TEST_F(DecomposeCountSelectTest, HoldingPlusStepsOnceAFrameUntilSlidOffAndReleaseInsideStepsOnceMore) {
    auto p = pick(40);
    kqDecomposeCountSelectWnd& w = open(p);
    const engine::Vec2 plus = engine::testing::Harness::centerOf(w.addButton());
    h.touchDown(plus);
    // Six frames are 0.2 s, still short of the delay; the next six bring the hold to 0.4 s, and
    // the repeat has begun.
    frames(6);
    EXPECT_EQ(w.numSel(), 1) << "nothing before 0.3 s";
    frames(6);
    ASSERT_TRUE(w.holdingAdd());
    // The count is read and not assumed, because the exact frame of the first step is not what
    // matters. The five frames after it must add exactly five.
    const int held = w.numSel();
    EXPECT_GT(held, 1);
    frames(5);
    EXPECT_EQ(w.numSel(), held + 5) << "one step a frame";
    // Sliding off the button stops the steps.
    h.touchMove({plus.x, plus.y + 200});
    const int stopped = w.numSel();
    frames(5);
    EXPECT_FALSE(w.holdingAdd());
    EXPECT_EQ(w.numSel(), stopped);
    h.touchUp({plus.x, plus.y + 200});
    frames(1);
    EXPECT_EQ(w.numSel(), stopped) << "a release outside adds nothing";
    // A release inside steps once more.
    h.touchDown(plus);
    frames(12);
    // Read while the plus is still held, so the one step added by the release can be told from the
    // repeated ones.
    const int before = w.numSel();
    h.touchUp(plus);
    frames(1);
    EXPECT_EQ(w.numSel(), before + 1);
    // A press held to the owned count stops there; the release inside adds nothing more.
    h.touchDown(plus);
    // Sixty frames are 2 s. Less the 0.3 s delay that leaves about 50 steps, more than are needed
    // to reach 40 from any count.
    frames(60);
    EXPECT_EQ(w.numSel(), 40);
    // At the owned count the extra step of a release inside has to be held back too, or the pick
    // would ask for 41.
    h.touchUp(plus);
    frames(1);
    EXPECT_EQ(w.numSel(), 40);
    EXPECT_EQ(p->count, 40);
    // A short tap still steps once on release; minus pressed while plus is held clears plus.
    tap(w.decButton());
    EXPECT_EQ(w.numSel(), 39);
    h.touchDown(plus);
    frames(12);
    ASSERT_TRUE(w.holdingAdd());
    // Called directly because the harness finger is still resting on plus. Only one of the two
    // directions may repeat at a time.
    w.onTouchDownDec();
    EXPECT_FALSE(w.holdingAdd());
    // Lifts the finger again, so the test does not end with a touch in progress.
    h.touchUp(plus);
}

TEST_F(DecomposeCountSelectTest, TheCloseButtonConfirmsTheShownCountAndATapOutsideDismissesWithoutIt) {
    auto p = pick(5);
    kqDecomposeCountSelectWnd& w = open(p);
    tap(w.addButton());
    tap(w.closeButton());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(p->count, 2);
    EXPECT_FALSE(w.isShow());
    EXPECT_FALSE(w.holdsCallback()) << "the callback is dropped once it ran";
    // The window is already hidden and its callback gone, so a second close must not confirm
    // again.
    w.onClose();
    EXPECT_EQ(confirmed, 1);

    auto q = pick(5);
    open(q);
    // Two presses take the new pick from 1 to 3. The pick is written as the count changes, so it
    // reads 3 although nothing was confirmed; callers must rely on the callback, not on the count.
    tap(w.addButton());
    tap(w.addButton());
    h.tap({20, 20});
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(confirmed, 1) << "dismissed, not confirmed";
    EXPECT_EQ(q->count, 3) << "the pick keeps the last count shown";

    open(pick(5));
    // The sure button confirms like the close button does, which brings the total to 2.
    tap(w.sureButton());
    EXPECT_EQ(confirmed, 2);
}

TEST_F(DecomposeCountSelectTest, APickWithoutRecordOrWithNoneOwnedHidesThePickerAtOnce) {
    // The first pick owns three of id 42, which has no record; the second is a known item with
    // none owned. In both the picker has nothing valid to show.
    for (auto p : {pick(3, 42), pick(0)}) {
        kqDecomposeCountSelectWnd& w = open(p);
        EXPECT_FALSE(w.isShow());
        EXPECT_EQ(confirmed, 0);
    }
}

TEST_F(DecomposeCountSelectTest, TheHeroPickerShowsTheHerosNameOnItsFragmentFrame) {
    auto frag = pick(4, kPickedHero);
    kqDecomposeCountSelectWnd& w = open(frag, true);
    ASSERT_TRUE(w.isShow());
    const rvHeroRecord* hero = kqTables::find<kqHeroTable>()->getRecord(kPickedHero);
    EXPECT_EQ(text(w.nameLabel()), hero->name);
    EXPECT_EQ(text(w.countLabel()), "1/4");
    // The hero picker looks the id up among heroes only, so an item id finds no record and the
    // window hides as for any unknown pick.
    EXPECT_FALSE(open(pick(4, kPickedEquip), true).isShow()) << "an item is no hero";
}

class DecomposeAwardTest : public roletest::RoleTest {
protected:
    // A null list cannot go through the opener, which takes a reference, so that case calls
    // refresh() on the window directly.
    kqDecomposeAward& open(const std::vector<kqAwardGetEntry>* awards, int kind) {
        kqDecomposeAward* w = nullptr;
        onWndStack([&](kqWndStack& stack) {
            if (awards)
                kqWnd::showDecomposeAward(stack, *awards, [this] { ++confirmed; }, kind);
            w = stack.getOrMakeWnd<kqDecomposeAward>(kqWnd::DecomposeAward);
            // Adds 10 where the other callback adds 1, so the total tells which of the two ran.
            if (!awards && w) w->refresh(nullptr, [this] { confirmed += 10; }, kind);
        });
        h.stepFrames(1);
        EXPECT_TRUE(w);
        return *w;
    }
    // The window keeps its three cells whatever the number of awards, so only the visible ones are
    // counted.
    int shownCells(const kqDecomposeAward& w) const {
        int n = 0;
        for (const kqForceAwardItem* c : w.cells()) n += c->isVisible();
        return n;
    }
    int confirmed = 0;
};

TEST_F(DecomposeAwardTest, TheFirstThreeEntriesShowCentredWithTheKindsLineAndTheConfirmRunsOnce) {
    // One entry more than there are cells: the fourth must be left out without an error.
    const std::vector<kqAwardGetEntry> four = {{EAwardType_Gold, -1, {9}}, {EAwardType_Soal, -1, {5}}, {EAwardType_Gold, -1, {7}},
                                               {EAwardType_Soal, -1, {2}}};
    kqDecomposeAward& w = open(&four, E_DecomposeType::E_EQUIP);
    ASSERT_EQ(w.cells().size(), 3u);
    EXPECT_EQ(shownCells(w), 3);
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(600472));
    // The middle cell stands on the centre and the outer two are 280 apart, so the row is placed
    // around centerPos().
    EXPECT_FLOAT_EQ(w.cells()[1]->getPositionX(), w.centerPos());
    EXPECT_FLOAT_EQ(w.cells()[2]->getPositionX() - w.cells()[0]->getPositionX(), 280);

    const std::vector<kqAwardGetEntry> one = {{EAwardType_Soal, -1, {12}}};
    open(&one, E_DecomposeType::E_HERO);
    EXPECT_EQ(shownCells(w), 1);
    // With a single entry, cell 0 moves from the left of the row to the centre, so positions
    // depend on the number shown and are set again at each refresh.
    EXPECT_FLOAT_EQ(w.cells()[0]->getPositionX(), w.centerPos());
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(600473));
    // The close button runs nothing and leaves the callback for the next refresh to replace.
    h.tapNode(w.closeButton());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(w.holdsCallback());

    // Opening again replaces the callback that the close button left behind. It must therefore run
    // once in all and bring the total to 1, not 2.
    open(&one, E_DecomposeType::E_HERO);
    h.tapNode(w.sureButton());
    h.stepFrames(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(w.isShow());
    // The callback was dropped when it ran, so a second confirm does nothing.
    w.OnConfirm();
    EXPECT_EQ(confirmed, 1);

    // A missing list only replaces the callback: the cells and line stay.
    open(nullptr, E_DecomposeType::E_EQUIP);
    EXPECT_EQ(shownCells(w), 1);
    EXPECT_EQ(w.descLabel()->getString(), getStringTable(600473));
    w.OnConfirm();
    // The earlier 1 plus 10 from the replacing callback.
    EXPECT_EQ(confirmed, 11);
}

}  // namespace
