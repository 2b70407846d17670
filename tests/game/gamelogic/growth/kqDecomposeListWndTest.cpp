// The forge building's decomposition menu over its shipped layout and texts: the hero reset
// period's dates and rebirth's entry while it runs, the three entries closing up without it, and
// each entry's level, refused with its bubble or opening its window over the city.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Drives the menu through game data and real taps: a test writes the lord's level and
// HeroResetState into g_GameData, opens the menu through the window stack, then reads its nodes or
// taps them. The data is in place before open(), and the test that changes it under an open menu
// calls refresh() afterwards. Refusals are read from the recorded bubbles, while wndShown() asks
// the scene which window a tap brought up.
class DecomposeListWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
    }
    void setPeriod(const Json& state) { (*g_GameData)["HeroResetState"] = state; }
    // The start falls on a half hour, so a label that kept the minutes would differ from one cut
    // to the hour.
    static Json openPeriod() {
        return {{"IsOpen", 1}, {"StartTime", "2016-02-03 10:30:00"}, {"EndTime", "2016-02-10 22:00:00"}};
    }
    kqDecomposeListWnd& open() {
        kqDecomposeListWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) {
            kqWnd::showDecomposeList(stack);
            wnd = stack.getWnd<kqDecomposeListWnd>(kqWnd::DecomposeList);
        });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A null node counts as not shown, so a check for absence passes for a hidden node and for one
    // that does not exist.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    bool wndShown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(DecomposeListWndTest, AnOpenPeriodShowsItsDatesToTheHourAndRebirthsEntry) {
    setPeriod(openPeriod());
    kqDecomposeListWnd& w = open();
    ASSERT_TRUE(shown(w.periodLabel()));
    // 2016-02-03 10:30 becomes 03.02 10:00: day before month, no year, and the minutes replaced by
    // 00.
    EXPECT_EQ(w.periodLabel()->getString(), getStringTable(600502) + "03.02 10:00-10.02 22:00)");
    EXPECT_TRUE(shown(w.heroBackButton()));
    EXPECT_EQ(w.equipButton()->getPosition().x, w.equipPoint().x);
    EXPECT_EQ(w.heroButton()->getPosition().x, w.heroPoint().x);
    EXPECT_EQ(w.gemButton()->getPosition().x, w.gemPoint().x);
}

TEST_F(DecomposeListWndTest, WithoutAnOpenPeriodThreeEntriesStandSeventyRightAndNoDatesShow) {
    Json closed = openPeriod();
    closed["IsOpen"] = 0;
    // Three ways of not being open: no entry at all (the null is stored, then erased below), an
    // entry with dates but IsOpen 0, and a string in place of the object.
    for (const Json& state : {Json(), closed, Json("open")}) {
        SCOPED_TRACE(state.dump());
        // An open period first, so that the closing is seen on a menu that showed it.
        setPeriod(openPeriod());
        kqDecomposeListWnd& w = open();
        setPeriod(state);
        if (state.is_null()) g_GameData->erase("HeroResetState");
        w.refresh();
        EXPECT_FALSE(shown(w.periodLabel()));
        EXPECT_FALSE(shown(w.heroBackButton()));
        // The offset is counted from the entry's fixed point, not from where the button stands, so
        // going round the loop again must not add up to 140.
        EXPECT_EQ(w.equipButton()->getPosition().x, w.equipPoint().x + 70);
        EXPECT_EQ(w.heroButton()->getPosition().x, w.heroPoint().x + 70);
        EXPECT_EQ(w.gemButton()->getPosition().x, w.gemPoint().x + 70);
        EXPECT_EQ(w.equipButton()->getPosition().y, w.equipPoint().y);
        w.hide();
    }
}

TEST_F(DecomposeListWndTest, AtLevelTwentyOneOnlyEquipmentDecompositionOpensTheOthersBubbleTheirLevel) {
    // 21 lies one below the lowest level refused here, and the period is open so that rebirth's
    // button is there to be tapped.
    setPeriod(openPeriod());
    (*g_GameData)["BaseInfo"]["Level"] = 21;
    kqDecomposeListWnd& w = open();
    struct Case {
        engine::ControlButton* button;
        int level;
        int text;
    };
    for (Case c : {Case{w.gemButton(), 22, 500210}, Case{w.heroButton(), 23, 500204}, Case{w.heroBackButton(), 30, 500209}}) {
        SCOPED_TRACE(c.text);
        bubble->infos.clear();
        h.tapNode(c.button);
        h.stepFrames(1);
        // For the gems the bubble reads text 400193, then 22, then text 500210. Comparing whole
        // lists also proves that one tap gives exactly one bubble.
        EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(400193) + std::to_string(c.level) + getStringTable(c.text)});
        EXPECT_TRUE(w.isShow()) << "a refused entry leaves the menu open";
    }
    EXPECT_FALSE(wndShown(kqWnd::GemsDecompose) || wndShown(kqWnd::HeroDecompose) || wndShown(kqWnd::HeroBack));

    bubble->infos.clear();
    h.tapNode(w.equipButton());
    h.stepFrames(1);
    EXPECT_TRUE(bubble->infos.empty());
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(wndShown(kqWnd::EquipDecompose));
}

// Level 30 is exactly what rebirth asks for, so this also pins that reaching the required level is
// enough.
TEST_F(DecomposeListWndTest, AtLevelThirtyEveryEntryOpensItsWindowAndATapBesideThemCloses) {
    setPeriod(openPeriod());
    struct Case {
        // The accessor is kept instead of a button, because the menu is opened anew in each round
        // and the button is taken from the window open() returns.
        engine::ControlButton* (kqDecomposeListWnd::*button)() const;
        kqWndId opens;
    };
    for (Case c : {Case{&kqDecomposeListWnd::heroButton, kqWnd::HeroDecompose},
                   Case{&kqDecomposeListWnd::heroBackButton, kqWnd::HeroBack},
                   Case{&kqDecomposeListWnd::gemButton, kqWnd::GemsDecompose}}) {
        SCOPED_TRACE(std::string(c.opens.name()));
        kqDecomposeListWnd& w = open();
        h.tapNode((w.*c.button)());
        h.stepFrames(1);
        EXPECT_FALSE(w.isShow());
        EXPECT_TRUE(wndShown(c.opens));
        // Hidden before the next round, so that the next menu and its tap do not meet this window
        // on screen.
        scene->getWnd(c.opens)->hide();
    }
    kqDecomposeListWnd& w = open();
    EXPECT_FALSE(w.onTouchTest(5, 5));
    h.tap({5, 5});
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
}

}  // namespace
