// Every built window of the city, opened against the stand-in as a player opens it, at the
// frame sizes players use, with its texts measured in the real font: no text runs past its
// box, its panel or the screen, none lies over another, under a picture drawn after it or
// half over an icon, every button is wholly on screen and no two titled buttons overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/Font.hpp"
#include "engine/Node.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/city/kqNicknameWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"

namespace {

using e2etest::buttonFaults;
using e2etest::layoutFaults;

// How a window is opened, and what to check: the window, or the floating toast it led to.
struct Opening {
    std::string name;
    std::function<engine::Node*()> open;
};

class WindowTextLayoutTest : public e2etest::ClientServerTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    WindowTextLayoutTest() : ClientServerTest(defaultOptions(), GetParam()) {}

    static kqMainScene& city() { return *g_MainScene; }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // The last shown button of a title under `node`.
    static engine::Node* buttonTitled(engine::Node* node, const std::string& title) {
        if (!node || !node->isVisible()) return nullptr;
        engine::Node* found = nullptr;
        if (auto* b = dynamic_cast<engine::ControlButton*>(node); b && b->getTitleForState(engine::ControlState::Normal) == title)
            found = b;
        for (const auto& c : node->getChildren())
            if (engine::Node* inner = buttonTitled(c.get(), title)) found = inner;
        return found;
    }
    // A row's window once `open` has run, as its opener holds it.
    static std::function<engine::Node*()> thenHeld(kqWndId id, std::function<void()> open) {
        return [id, open] {
            open();
            return city().getWnd(id);
        };
    }
    // A window reached by a tap on one of the city's buttons, once it shows.
    std::function<engine::Node*()> byTapOn(kqWndId id, std::function<engine::Node*()> button) {
        return [this, id, button]() -> engine::Node* {
            if (!tapWhenShown(button)) return nullptr;
            pumpUntil([id] { return city().getWnd(id) && city().getWnd(id)->isShow(); });
            return city().getWnd(id);
        };
    }

    // How the client opens each built window of a row: what the city's buttons and the model's
    // requests pass; a window that needs nothing more opens as its row makes it.
    std::vector<Opening> openingsOf(const kqWndRow& row) {
        const std::string name = row.className;
        kqMainWnd* main = city().mainWnd();
        if (row.id == kqWnd::Main) return {{name, [main]() -> engine::Node* { return main; }}};
        if (row.id == kqWnd::Building)
            return {{name + " of the palace", thenHeld(row.id, [] { kqWnd::showBuilding(city(), EBuildingType_MainCity); })},
                    {name + " of the farm", thenHeld(row.id, [] { kqWnd::showBuilding(city(), EBuildingType_Farm); })}};
        if (row.id == kqWnd::Task)
            return {{name, byTapOn(row.id, [main]() -> engine::Node* { return main->mainMenu()->menuTask().get(); })}};
        if (row.id == kqWnd::Formation) return {{name, thenHeld(row.id, [] { kqWnd::showFormation(city()); })}};
        if (row.id == kqWnd::NewRoleLevel)
            return {{name + " after a won battle", thenHeld(row.id, [] { kqWnd::showNewRoleLevel(city(), 0, 1); })}};
        if (row.id == kqWnd::ShowAward) {
            // The next online award: the ready one taken and its popup closed, the button again.
            return {{name + " of the next online award", [this, main, id = row.id]() -> engine::Node* {
                         h.tapNode(main->btnOnline());
                         auto* taken = city().getWnd(kqWnd::CommonAwardShow);
                         if (!pumpUntil([&] { return (taken = city().getWnd(kqWnd::CommonAwardShow)) && taken->isShow(); }))
                             return nullptr;
                         h.stepFrames(30);
                         h.tap({20, 20});
                         h.stepFrames(30);
                         h.tapNode(main->btnOnline());
                         pumpUntil([id] { return city().getWnd(id) && city().getWnd(id)->isShow(); });
                         return city().getWnd(id);
                     }}};
        }
        if (row.id == kqWnd::ActivityComm) {
            // Every page of the stand-in's timed activities, each reached by its tab.
            std::vector<Opening> rows;
            for (int tab = 1; tab <= 15; ++tab)
                rows.push_back({name + " on tab " + std::to_string(tab), [this, id = row.id, tab]() -> engine::Node* {
                                    kqNetMsgActivity::CommonActivityInfo_Req();
                                    auto wnd = [id] { return city().getWnd<kqActivityCommWnd>(id); };
                                    if (!pumpUntil([&] { return wnd() && wnd()->isShow(); })) return nullptr;
                                    wnd()->selectTab(tab);
                                    return wnd()->currTab() == tab ? wnd() : nullptr;
                                }});
            return rows;
        }
        if (row.id == kqWnd::NewFuncOpen) {
            std::vector<Opening> rows;
            for (const auto& [id, record] : kqTables::get<kqNewFuncOpenTable>().records)
                rows.push_back({name + " of row " + std::to_string(id),
                                thenHeld(row.id, [id = id] { kqWnd::showNewFuncOpen(city(), id); })});
            return rows;
        }
        return {{name, [id = row.id]() -> engine::Node* { return city().openWnd(id); }}};
    }

    // The toast a name with a listed word brings up in the name window.
    Opening badNameToast() {
        return {"the bad-name toast", [this]() -> engine::Node* {
                    auto* wnd = city().openWnd<kqNicknameWnd>(kqWnd::Nickname);
                    if (!wnd || !wnd->editName() || !wnd->btnChange()) return nullptr;
                    h.stepFrames(30);
                    wnd->editName()->setText("Tào Tháo vcl");
                    h.tapNode(wnd->btnChange());
                    h.stepFrames(30);
                    // The question that follows: yes.
                    if (!tapWhenShown([] { return buttonTitled(director()->getRunningScene(), "Đồng ý"); })) return nullptr;
                    h.stepFrames(6);  // in, and still showing
                    return g_Bubble && g_Bubble->lbContent() && !g_Bubble->lbContent()->getString().empty() ? g_Bubble : nullptr;
                }};
    }
};

TEST_P(WindowTextLayoutTest, EveryBuiltWindowsTextsFitAndKeepApart) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    const engine::Size frame = GetParam();
    // The city as it is entered, and the window reached by a tap on its menu, come first (after
    // the toast): the table lists its rows by feature, and a window opened before may leave the
    // city otherwise.
    std::vector<Opening> openings = {badNameToast()};
    for (kqWndId first : {kqWnd::Main, kqWnd::Task})
        for (Opening& o : openingsOf(*kqWndTable::get().find(first))) openings.push_back(std::move(o));
    for (const kqWndRow& row : kqWndTable::get().rows())
        if (row.builtYet() && row.id != kqWnd::Main && row.id != kqWnd::Task)
            for (Opening& o : openingsOf(row)) openings.push_back(std::move(o));
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        engine::Node* shown = opening.open();
        ASSERT_TRUE(shown) << opening.name << " did not open";
        if (shown != g_Bubble) h.stepFrames(60);
        std::vector<std::string> faults = layoutFaults(h.draw(), shown, frame);
        buttonFaults(shown, frame, faults);
        for (const std::string& f : faults) ADD_FAILURE() << opening.name << ": " << f;
        if (shown != city().mainWnd()) city().hideAll();
        h.stepFrames(60);
    }
}

// The broadcast ticker floats over every window for a few seconds: its banner runs between the
// money bar and what stands below it, so it hides none of the city's texts as the city is
// entered (the head panel, the money bar, the buildings' labels), nor the lineup editor's power,
// nor the titles of the bag's tabs.
TEST_P(WindowTextLayoutTest, TheTickerHidesNoTextOfTheCityTheLineupEditorOrTheBagsTabs) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    ASSERT_TRUE(g_BubbleBroadcast && g_BubbleBroadcast->layerInfo());
    engine::Node* bar = g_BubbleBroadcast->layerInfo()->getChildByTag(1);
    ASSERT_TRUE(bar);
    auto hidden = [&] {
        g_BubbleBroadcast->insertBubbleMsg("Máy chủ bảo trì lúc 05:00 sáng mai, chúa công chú ý.");
        h.stepFrames(20);
        const engine::Rect banner = bar->getWorldBoundingBox();
        std::vector<std::string> texts;
        for (const engine::DrawCommand& c : h.draw()) {
            bool ticker = false;
            for (const engine::Node* n = c.node; n; n = n->getParent()) ticker = ticker || n == g_BubbleBroadcast;
            const engine::Rect over = banner.intersection(c.worldRect);
            if (c.kind == engine::DrawCommand::Kind::Text && !ticker && c.color.a > 0 && over.size.width * over.size.height > 4)
                texts.push_back(c.text);
        }
        return texts;
    };
    for (const std::string& t : hidden()) ADD_FAILURE() << "the ticker hides the city's \"" << t << "\"";
    kqWnd::showFormation(city());
    h.stepFrames(60);
    for (const std::string& t : hidden()) ADD_FAILURE() << "the ticker hides the lineup editor's \"" << t << "\"";
    city().hideAll();
    h.stepFrames(60);
    kqWnd::showBag(city());
    h.stepFrames(60);
    for (const std::string& t : hidden()) ADD_FAILURE() << "the ticker hides the bag's \"" << t << "\"";
    // A tab is tapped as well as read: the banner lies across none of them.
    const auto* bag = city().getWnd<kqBagWnd>(kqWnd::Bag);
    ASSERT_TRUE(bag && bag->isShow());
    for (int tab = 1; tab <= kqBagWnd::kTabs; ++tab) {
        ASSERT_TRUE(bag->buttonAt(tab));
        const engine::Rect over = bar->getWorldBoundingBox().intersection(bag->buttonAt(tab)->getWorldBoundingBox());
        EXPECT_LE(over.size.width * over.size.height, 4) << "the ticker lies across the bag's tab " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, WindowTextLayoutTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// The check itself on a hand-made screen: a price on its panel with a thin line drawn over it
// after it. A line that strikes the price out end to end through its middle is the old price's
// look; any other picture over the letters hides some of them.
engine::DrawCommand strikeTestPicture(const engine::Node* node, const char* path, engine::Rect world) {
    return e2etest::pictureCommand(node, path, world);
}

engine::DrawCommand testText(const engine::Node* node, const char* text, float fontSize, engine::Vec2 at) {
    return e2etest::textCommand(node, text, fontSize, at);
}

TEST(TextLayoutCheckTest, OnlyALineThroughThePricesMiddleFromEndToEndLiesOverItUnflagged) {
    auto wnd = engine::make<engine::Node>();
    auto price = engine::make<engine::Node>();
    wnd->addChild(price.get());
    const engine::DrawCommand text = testText(price.get(), "1200", 22, {200, 100});
    const float x = 200, y = 100, w = text.localRect.size.width, h = text.localRect.size.height, mid = y + h / 2;

    struct Case {
        const char* what;
        engine::Rect line;
        bool flagged;
    };
    for (const Case& c : {
             Case{"a strike through the middle, past both ends", engine::Rect(x - 10, mid - 1.5f, w + 20, 3), false},
             Case{"a strike through the middle, end to end", engine::Rect(x, mid - 1, w, 2), false},
             Case{"a strike over half of the price", engine::Rect(x, mid - 1.5f, w / 2, 3), true},
             Case{"a line along the price's foot", engine::Rect(x - 10, y, w + 20, 3), true},
             Case{"a bar as tall as half the letters", engine::Rect(x - 10, mid - h / 4, w + 20, h / 2), true},
         }) {
        const std::vector<engine::DrawCommand> screen = {strikeTestPicture(wnd.get(), "panel.png", engine::Rect(100, 50, 400, 200)), text,
                                                 strikeTestPicture(wnd.get(), "strike.png", c.line)};
        const std::vector<std::string> faults = e2etest::layoutFaults(screen, wnd.get(), {1136, 640});
        bool under = false;
        for (const std::string& f : faults) under = under || f.find("\"1200\" lies under strike.png") != std::string::npos;
        EXPECT_EQ(under, c.flagged) << c.what;
    }
}

// Two texts on one line: a word followed by the next with no space between them reads as one
// word ("Duyên phận:Lữ Bố", two award names side by side); a space's gap parts them, and pieces
// of one figure ("0" then "/10") or a caption that ends in its own space are laid so on purpose.
TEST(TextLayoutCheckTest, TwoWordsOnALineWithNoGapRunTogether) {
    struct Case {
        const char* left;
        const char* right;
        float gap;  // from the end of the left one's letters to the start of the right one's
        float rise;  // the right one raised by this much
        bool flagged;
    };
    for (const Case& c : {
             Case{"Duyên phận:", "Lữ Bố", 1, 0, true},
             Case{"Kinh Nghiệm Chúa Công X45", "Kinh Nghiệm Chúa Công X10", 0, 0, true},
             Case{"Duyên phận:", "Lữ Bố", 6, 0, false},
             Case{"0", "/10", 0, 0, false},
             Case{"Lượt chơi còn lại: ", "5/5", 0, 0, false},
             Case{"Duyên phận:", "Lữ Bố", 1, 30, false},
         }) {
        auto wnd = engine::make<engine::Node>();
        auto a = engine::make<engine::Node>(), b = engine::make<engine::Node>();
        wnd->addChild(a.get());
        wnd->addChild(b.get());
        const engine::DrawCommand left = testText(a.get(), c.left, 18, {100, 100});
        const float end = e2etest::inkOf(left).maxX();
        const engine::DrawCommand right = testText(b.get(), c.right, 18, {end + c.gap, 100 + c.rise});
        bool together = false;
        for (const std::string& f : e2etest::layoutFaults({left, right}, wnd.get(), {1136, 640}))
            together = together || f.find("run together") != std::string::npos;
        EXPECT_EQ(together, c.flagged) << c.left << " | " << c.right << " " << c.gap;
    }
}

}  // namespace

// A window holding one square cell `side` wide, and in it a picture at (15, 15), 80 by 80, and a
// text: the screen as drawn, the cell's own picture first.
struct CellScreen {
    engine::RefPtr<engine::Node> wnd, cell, picture, label;
    std::vector<engine::DrawCommand> drawn;
};
CellScreen cellWith(float side, const char* picture, const char* text, float fontSize, engine::Vec2 at) {
    CellScreen s{engine::make<engine::Node>(), engine::make<engine::Node>(), engine::make<engine::Node>(),
                 engine::make<engine::Node>(), {}};
    s.cell->setContentSize({side, side});
    s.wnd->addChild(s.cell.get());
    s.cell->addChild(s.picture.get());
    s.cell->addChild(s.label.get());
    s.drawn = {strikeTestPicture(s.cell.get(), "cell.png", engine::Rect(0, 0, side, side)),
               strikeTestPicture(s.picture.get(), picture, engine::Rect(15, 15, 80, 80)), testText(s.label.get(), text, fontSize, at)};
    return s;
}

// An award's count on its icon: drawn on the icon's corner in the icon's own cell it is the
// count's look; over the icon's middle or a whole side, or from a cell far larger than the icon
// (a panel, a list), it covers the icon.
TEST(TextLayoutCheckTest, OnlyACountOnItsIconsCornerInTheIconsOwnCellRunsIntoItUnflagged) {
    struct Case {
        const char* what;
        float cellSide;
        engine::Vec2 at;  // the count's lower left corner; the icon stands at (15, 15), 80 by 80
        bool flagged;
    };
    const engine::Size ink = engine::font::measureText("20", "Arial", 20).size;
    for (const Case& c : {
             Case{"on the lower right corner, past both edges", 110, {100 - ink.width, 8}, false},
             Case{"on the upper left corner, past both edges", 110, {10, 90}, false},
             Case{"across the foot's middle", 110, {55 - ink.width / 2, 8}, true},
             Case{"inside the icon at its corner", 110, {93 - ink.width, 17}, false},
             Case{"on the corner, in a cell that holds two icons", 160, {100 - ink.width, 8}, true},
             Case{"on the corner, the icon in a panel", 400, {100 - ink.width, 8}, true},
         }) {
        const CellScreen screen = cellWith(c.cellSide, "icon.png", "20", 20, c.at);
        bool into = false;
        for (const std::string& f : e2etest::layoutFaults(screen.drawn, screen.wnd.get(), {1136, 640}))
            into = into || f.find("\"20\" runs into icon.png") != std::string::npos;
        EXPECT_EQ(into, c.flagged) << c.what;
    }
}

// A level or a count on a hero's portrait: on the portrait's corner in the portrait's own cell, or
// clear of it, it hides none of the face; anywhere else on it, however much larger the portrait
// is, it does. Words on a portrait, and a number on a picture that is no portrait, are judged as
// any text on a picture is.
TEST(TextLayoutCheckTest, ALevelOnAPortraitStandsOnItsCornerOrClearOfIt) {
    struct Case {
        const char* what;
        const char* text;
        const char* picture;
        float cellSide;     // the portrait stands at (15, 15), 80 by 80, in a cell this wide
        engine::Vec2 at;    // the text's lower left corner
        bool flagged;
    };
    const engine::Size ink = engine::font::measureText("12", "Arial", 18).size;
    for (const Case& c : {
             Case{"across the portrait's right edge, half way up", "30", "image/icon/headicon/head_1001.jpg", 110, {95 - ink.width / 2, 45}, true},
             Case{"inside the foot's corner, the portrait in a panel", "12", "image/icon/headicon/head_1001.jpg", 255, {17, 17}, true},
             Case{"on the corner, past both edges, in its own cell", "12", "image/icon/headicon/head_1001.jpg", 110, {100 - ink.width, 8}, false},
             Case{"below the portrait, clear of it", "12", "image/icon/headicon/head_1001.jpg", 255, {45, -10}, false},
             Case{"a name across the portrait", "Lưu Bị", "image/icon/headicon/head_1001.jpg", 255, {40, 50}, false},
             Case{"a number across a picture that is no portrait", "30", "image/common/panel.png", 255, {95 - ink.width / 2, 45}, false},
         }) {
        const CellScreen screen = cellWith(c.cellSide, c.picture, c.text, 18, c.at);
        bool over = false;
        for (const std::string& f : e2etest::layoutFaults(screen.drawn, screen.wnd.get(), {1136, 640}))
            over = over || f.find("lies over the portrait") != std::string::npos;
        EXPECT_EQ(over, c.flagged) << c.what;
    }
}

// A row of a list scrolled part way under the window's header: the view hides what lies past
// its edge, so the header drawn there covers nothing of it; over what the view shows, or over a
// row of a list its view shows whole, the header covers the text.
TEST(TextLayoutCheckTest, WhatItsListsViewCutsOffARowLiesUnderNothing) {
    struct Case {
        const char* what;
        float contentHeight;
        float textY;  // the text's foot; the view ends at 458, the header stands from 460
        float headerY;
        bool flagged;
    };
    const engine::Rect view(294, 18, 774, 440);
    for (const Case& c : {
             Case{"wholly past the view's edge", 600, 470, 460, false},
             Case{"half past it, the header over the hidden half", 600, 446, 460, false},
             Case{"half past it, the header reaching into the view", 600, 446, 448, true},
             Case{"past the edge of a view that shows its list whole", 440, 470, 460, true},
         }) {
        auto wnd = engine::make<engine::Node>();
        auto list = engine::ScrollView::create({view.size.width, view.size.height});
        list->setDirection(engine::ScrollDirection::Vertical);
        list->setContentSize({view.size.width, c.contentHeight});
        wnd->addChild(list.get());
        auto row = engine::make<engine::Node>();
        list->addChild(row.get());
        engine::DrawCommand text = testText(row.get(), "150", 26, {400, c.textY});
        text.clip = view;
        const std::vector<engine::DrawCommand> screen = {strikeTestPicture(wnd.get(), "panel.png", engine::Rect(0, 0, 1136, 640)), text,
                                                         strikeTestPicture(wnd.get(), "tab.png", engine::Rect(380, c.headerY, 108, 96))};
        bool under = false;
        for (const std::string& f : e2etest::layoutFaults(screen, wnd.get(), {1136, 640}))
            under = under || f.find("\"150\" lies under tab.png") != std::string::npos;
        EXPECT_EQ(under, c.flagged) << c.what;
    }
}

// A row of a sideways list at the view's edge by the screen's: the view cuts it there until it
// is scrolled in, and what shows of it lies on the screen and its panel. Not cut by a list's
// view, or in a list its view shows whole, it runs off.
TEST(TextLayoutCheckTest, ARowCutByItsListsViewAtTheScreensEdgeDoesNotRunOffIt) {
    struct Case {
        const char* what;
        float contentWidth;
        std::optional<engine::Rect> clip;
        bool flagged;
    };
    const engine::Rect view(38, 100, 1060, 380);
    for (const Case& c : {
             Case{"cut by the view of a longer list", 1200, view, false},
             Case{"in a longer list, not cut", 1200, std::nullopt, true},
             Case{"cut by a view past the screen", 1200, engine::Rect(38, 100, 1200, 380), true},
             Case{"in a list its view shows whole", 1000, view, true},
         }) {
        auto wnd = engine::make<engine::Node>();
        auto list = engine::ScrollView::create({view.size.width, view.size.height});
        list->setDirection(engine::ScrollDirection::Horizontal);
        list->setContentSize({c.contentWidth, view.size.height});
        wnd->addChild(list.get());
        auto row = engine::make<engine::Node>();
        list->addChild(row.get());
        const float width = engine::font::measureText("Chúc phúc", "Arial", 20).size.width;
        engine::DrawCommand text = testText(row.get(), "Chúc phúc", 20, {1136 - width / 2, 200});
        text.clip = c.clip;
        // The panel ends at the view's edge.
        const std::vector<engine::DrawCommand> screen = {strikeTestPicture(wnd.get(), "panel.png", engine::Rect(0, 0, 1100, 640)), text};
        const std::vector<std::string> faults = e2etest::layoutFaults(screen, wnd.get(), {1136, 640});
        EXPECT_EQ(!faults.empty(), c.flagged) << c.what << ": " << (faults.empty() ? "" : faults.front());
    }
}

// A list's row half scrolled out of its view beside a text under the list: the view cuts the
// row off where the text stands, so the row covers it only where the row shows.
TEST(TextLayoutCheckTest, APictureCutByItsListsViewCoversATextOnlyWhereItShows) {
    struct Case {
        const char* what;
        bool rowAfterText;
        std::optional<engine::Rect> clip;
        bool flagged;
    };
    const engine::Rect view(218, 150, 700, 350), row(218, 102, 600, 76);
    for (const Case& c : {
             Case{"a row drawn before the text, cut by the view", false, view, false},
             Case{"a row drawn before the text, not cut", false, std::nullopt, true},
             Case{"a row drawn after the text, cut by the view", true, view, false},
             Case{"a row drawn after the text, not cut", true, std::nullopt, true},
             Case{"a row drawn after the text, its view reaching over the text", true, engine::Rect(218, 95, 700, 405), true},
         }) {
        auto wnd = engine::make<engine::Node>();
        auto rowNode = engine::make<engine::Node>(), label = engine::make<engine::Node>();
        wnd->addChild(rowNode.get());
        wnd->addChild(label.get());
        engine::DrawCommand picture = strikeTestPicture(rowNode.get(), "row.png", row);
        picture.clip = c.clip;
        const engine::DrawCommand text = testText(label.get(), "Bạn chưa có hạng", 20, {250, 90});
        std::vector<engine::DrawCommand> screen = {strikeTestPicture(wnd.get(), "panel.png", engine::Rect(188, 40, 760, 560))};
        if (c.rowAfterText) screen.insert(screen.end(), {text, picture});
        else screen.insert(screen.end(), {picture, text});
        bool covered = false;
        for (const std::string& f : e2etest::layoutFaults(screen, wnd.get(), {1136, 640}))
            covered = covered || f.find("row.png") != std::string::npos;
        EXPECT_EQ(covered, c.flagged) << c.what;
    }
}

// The check judges a window at rest: while a part of it still moves, scales or fades into place
// the window is settling; a pulse repeated forever and a hidden part's move keep nothing waiting.
TEST(TextLayoutCheckTest, AWindowSettlesOnceWhatMovesIntoPlaceComesToRest) {
    engine::testing::Harness h;
    auto scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    struct Case {
        const char* what;
        std::function<engine::RefPtr<engine::Action>()> action;
        bool hidden, settlingAtFirst;
    } cases[] = {
        {"a tip sliding in", [] { return engine::MoveBy::create(1, {0, 40}); }, false, true},
        {"a float fading in after a delay",
         [] { return engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeIn::create(0.3f)}); }, false, true},
        {"a red dot's pulse", [] { return engine::RepeatForever::create(engine::ScaleTo::create(0.3f, 1.15f)); }, false, false},
        {"a hidden tip sliding in", [] { return engine::MoveBy::create(1, {0, 40}); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto wnd = engine::make<engine::Node>();
        auto panel = engine::make<engine::Node>();
        auto part = engine::make<engine::Node>();
        scene->addChild(wnd.get());
        wnd->addChild(panel.get());
        panel->addChild(part.get());
        part->setVisible(!c.hidden);
        EXPECT_FALSE(e2etest::settling(wnd.get()));
        part->runAction(c.action().get());
        EXPECT_EQ(e2etest::settling(wnd.get()), c.settlingAtFirst);
        h.stepSeconds(1.0);
        EXPECT_FALSE(e2etest::settling(wnd.get()));
        wnd->removeFromParentAndCleanup(true);
    }
}
