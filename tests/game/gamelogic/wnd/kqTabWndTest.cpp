/*
 * Exercises tab switching through a small window subclass that loads a three-tab layout and
 * records every selection that went through. Creating the window passes the buttons and layers to
 * initTab, which already selects tab 1. A later switch, by touch or by selectTab, has to pass
 * bopen and then the optional callback before the buttons, the layers and the current tab change.
 * Tab numbers start at 1, while the lists behind them start at 0.
 */
#include "game/gamelogic/wnd/kqTabWnd.hpp"

#include <gtest/gtest.h>

#include "tests/game/gamelogic/wnd/WndTestSupport.hpp"

namespace {

// Three tabs from the fixture layout "test_tab_wnd": buttons 11 to 13, layers 21 to 23.
class TestTabWnd : public kqTabWnd {
public:
    static engine::RefPtr<TestTabWnd> create(SwitchCallback cb = nullptr, int layers = 3, int locked = 0) {
        auto wnd = engine::make<TestTabWnd>();
        // Has to be set before init(), because initTab makes its first selection at once and a
        // later lock would miss it.
        wnd->lockedTab = locked;
        wnd->initBase();
        wnd->init(std::move(cb), layers);
        return wnd;
    }

    void init(SwitchCallback cb, int layerCount) {
        LayoutLoadResult layout = LayoutLoader("test_tab_wnd", engine::LayoutReader::create().get(), false, "");
        if (!layout) return;
        engine::Node* panel = layout.root->getChildByTag(1);
        std::vector<engine::ControlButton*> buttons;
        std::vector<engine::Node*> layers;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(dynamic_cast<engine::ControlButton*>(panel->getChildByTag(11 + i)));
            // With layerCount 2 there are three buttons but only layers 21 and 22, which leaves
            // tab 3 without a layer.
            if (i < layerCount) layers.push_back(panel->getChildByTag(21 + i));
        }
        addChild(layout.root.get());
        initTab(buttons, layers, std::move(cb));
    }
    // Tab numbers start at 1, so the default lockedTab of 0 locks nothing.
    bool bopen(int i) override { return i != lockedTab; }
    void doSelectTab() override { selected.push_back(m_currTab); }

    engine::ControlButton* button(int i) const { return m_tabButtons[i - 1].get(); }
    engine::Node* layer(int i) const { return m_tabLayers[i - 1].get(); }
    // Which tab shows: the one enabled-off button and the visible layers.
    std::string state() const {
        // A capital B is a disabled button, which marks the current tab, and a capital L a visible
        // layer. With tab 2 of three selected the result is "bl BL bl ", including the space at
        // the end.
        std::string s;
        for (int i = 1; i <= m_tabCount; ++i) {
            s += button(i)->isEnabled() ? "b" : "B";
            if (i <= static_cast<int>(m_tabLayers.size())) s += layer(i)->isVisible() ? "L" : "l";
            s += " ";
        }
        return s;
    }

    int lockedTab = 0;
    std::vector<int> selected;
};

using TabWndTest = wndtest::WndTest;

TEST_F(TabWndTest, InitSelectsTheFirstTabOnce) {
    auto wnd = TestTabWnd::create();
    EXPECT_EQ(wnd->tabCount(), 3);
    EXPECT_EQ(wnd->currTab(), 1);
    EXPECT_EQ(wnd->selected, std::vector<int>{1});
    EXPECT_EQ(wnd->state(), "BL bl bl ");
}

TEST_F(TabWndTest, TouchingATabButtonSwitchesAndTheCurrentOneDoesNothing) {
    auto wnd = TestTabWnd::create();
    wnd->show(scene.get());
    h.tapNode(wnd->button(2));
    EXPECT_EQ(wnd->currTab(), 2);
    EXPECT_EQ(wnd->state(), "bl BL bl ");
    h.tapNode(wnd->button(2));
    // The tap above is stopped by the disabled button. This direct call goes round that, so the
    // handler itself has to ignore the current tab, or a second 2 would be recorded.
    wnd->onSwitchTab(wnd->button(2));
    EXPECT_EQ(wnd->selected, (std::vector<int>{1, 2}));
    h.tapNode(wnd->button(3));
    EXPECT_EQ(wnd->state(), "bl bl BL ");
    EXPECT_EQ(wnd->getSelectIndex(), 3);
}

TEST_F(TabWndTest, RefusedTabsChangeNothing) {
    std::vector<int> asked;
    auto wnd = TestTabWnd::create(
        [&](int tab) -> std::optional<bool> {
            asked.push_back(tab);
            if (tab == 2) return false;
            return std::nullopt;  // no answer accepts
        },
        3, 3);
    EXPECT_EQ(wnd->currTab(), 1);  // nothing answered for tab 1: accepted
    wnd->selectTab(2);
    EXPECT_EQ(wnd->currTab(), 1);
    wnd->selectTab(3);  // locked by bopen, the callback is not asked
    EXPECT_EQ(wnd->currTab(), 1);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    // These lie just outside 1 to 3 and have to be refused before tab - 1 is used as an index.
    wnd->selectTab(0);
    wnd->selectTab(4);
    EXPECT_EQ(wnd->selected, std::vector<int>{1});
    EXPECT_EQ(wnd->state(), "BL bl bl ");
}

TEST_F(TabWndTest, HidingTheCurrentTabKeepsItSelected) {
    auto wnd = TestTabWnd::create();
    wnd->selectTab(2);
    wnd->setTabVisible(2, false);
    EXPECT_FALSE(wnd->button(2)->isVisible());
    EXPECT_FALSE(wnd->layer(2)->isVisible());
    EXPECT_EQ(wnd->getSelectIndex(), 2);
    EXPECT_EQ(wnd->currTab(), 2);
    wnd->setTabButtonVisible(3, false);
    EXPECT_FALSE(wnd->button(3)->isVisible());
    // No expectation follows: numbers without a tab only have to be ignored without a crash.
    wnd->setTabVisible(9, false);
    wnd->setTabButtonVisible(0, false);
}

TEST_F(TabWndTest, TheSelectedTabSurvivesHideAndShow) {
    auto wnd = TestTabWnd::create();
    wnd->setModel(true);
    wnd->show(scene.get());
    wnd->selectTab(3);
    wnd->hide();
    wnd->show(scene.get());
    EXPECT_EQ(wnd->currTab(), 3);
    EXPECT_EQ(wnd->state(), "bl bl BL ");
    // Showing the window again does not select again, otherwise a second 3 would follow.
    EXPECT_EQ(wnd->selected, (std::vector<int>{1, 3}));
}

TEST_F(TabWndTest, ListsOfDifferentLengthsAreLoggedAndTheButtonsCount) {
    auto wnd = TestTabWnd::create(nullptr, 2);
    EXPECT_TRUE(h.logged("kqTabWnd.initTab invalid tabcount"));
    EXPECT_EQ(wnd->tabCount(), 3);
    wnd->selectTab(3);  // a tab without a layer has nothing to show, but is selected
    EXPECT_EQ(wnd->currTab(), 3);
    // Tab 3 has no layer letter. Layer 1 is hidden all the same, although nothing takes its place.
    EXPECT_EQ(wnd->state(), "bl bl B ");
}

TEST_F(TabWndTest, NoTabSelectedGivesMinusOne) {
    auto wnd = TestTabWnd::create();
    // The stored tab number is left alone, so the -1 shows that getSelectIndex searches for a
    // disabled button and does not return that number.
    for (int i = 1; i <= 3; ++i) wnd->button(i)->setEnabled(true);
    EXPECT_EQ(wnd->getSelectIndex(), -1);
}

}  // namespace
