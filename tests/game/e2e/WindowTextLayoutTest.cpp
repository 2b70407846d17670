// Every built window of the city, opened against the stand-in as a player opens it, at the
// frame sizes players use, with its texts measured in the real font: no text runs past its
// box, its panel or the screen, none lies over another, under a picture drawn after it or
// half over an icon, every button is wholly on screen and no two titled buttons overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Font.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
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
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using engine::DrawCommand;
using engine::Rect;

bool within(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// In a list longer than its view: a row at the view's edge is cut until it is scrolled in.
bool inScrollingList(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* view = dynamic_cast<const engine::ScrollView*>(node)) {
            const engine::Size all = view->getContentSize(), shown = view->getViewSize();
            return all.width > shown.width + 1 || all.height > shown.height + 1;
        }
    return false;
}

// A landscape wider than the screen that the player drags sideways (the legion scene): a
// node named "scenery" holds it.
bool isScenery(const engine::Node* node) { return node->getName() == "scenery"; }

// On a map the player drags both ways (the world map), or on a dragged landscape: its places'
// labels are its scenery, cut at the view's edge until scrolled in and lying over the map's own
// pictures.
bool onMap(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (isScenery(node)) return true;
        if (auto* view = dynamic_cast<const engine::ScrollView*>(node)) return view->getDirection() == engine::ScrollDirection::Both;
    }
    return false;
}

// The part of a text command's box its letters take, in the world.
Rect inkOf(const DrawCommand& c) {
    const engine::TextMetrics m = engine::font::measureText(c.text, c.font, c.fontSize, c.wrapWidth);
    const Rect box = c.localRect;
    const float w = m.size.width, h = m.size.height;
    float x = 0, y = 0;
    if (c.align == engine::TextAlign::Center) x = (box.size.width - w) / 2;
    if (c.align == engine::TextAlign::Right) x = box.size.width - w;
    if (c.valign == engine::TextVAlign::Top) y = box.size.height - h;
    if (c.valign == engine::TextVAlign::Center) y = (box.size.height - h) / 2;
    return c.toWorld.applyRect(Rect(box.origin.x + x, box.origin.y + y, w, h));
}

bool inside(const Rect& r, const Rect& outer, float slack = 1) {
    return r.minX() >= outer.minX() - slack && r.maxX() <= outer.maxX() + slack && r.minY() >= outer.minY() - slack &&
           r.maxY() <= outer.maxY() + slack;
}
float area(const Rect& r) { return r.size.width * r.size.height; }
std::string str(const Rect& r) {
    std::ostringstream o;
    o << "(" << r.minX() << "," << r.minY() << " " << r.size.width << "x" << r.size.height << ")";
    return o.str();
}

// What is wrong with the texts and buttons of one window as drawn now.
std::vector<std::string> layoutFaults(const std::vector<DrawCommand>& all, const engine::Node* wnd, engine::Size frame) {
    std::vector<std::string> faults;
    const Rect screen(0, 0, frame.width, frame.height);
    std::vector<const DrawCommand*> cmds;
    for (const DrawCommand& c : all)
        if (within(c.node, wnd)) cmds.push_back(&c);
    Rect drawn;
    bool any = false;
    for (const DrawCommand* c : cmds) {
        if (c->kind == DrawCommand::Kind::Text) continue;
        const Rect r = c->worldRect.intersection(screen);
        if (area(r) <= 0) continue;
        if (!any) drawn = r;
        const float x0 = std::min(drawn.minX(), r.minX()), y0 = std::min(drawn.minY(), r.minY());
        const float x1 = std::max(drawn.maxX(), r.maxX()), y1 = std::max(drawn.maxY(), r.maxY());
        drawn = Rect(x0, y0, x1 - x0, y1 - y0);
        any = true;
    }
    struct Text {
        size_t at;
        const DrawCommand* cmd;
        Rect ink;
    };
    std::vector<Text> texts;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawCommand& c = *cmds[i];
        if (c.kind != DrawCommand::Kind::Text || c.color.a == 0) continue;
        const engine::TextMetrics m = engine::font::measureText(c.text, c.font, c.fontSize, c.wrapWidth);
        const std::string name = "\"" + c.text + "\"";
        if ((c.wrapWidth > 0 && m.size.width > c.wrapWidth + 1) || (c.boxHeight > 0 && m.size.height > c.boxHeight + 1))
            faults.push_back(name + " is cut by its box");
        const Rect ink = inkOf(c);
        if (onMap(c.node)) {
            if (inside(ink, screen)) texts.push_back({i, &c, ink});
            continue;
        }
        if (!inside(ink, screen)) faults.push_back(name + " runs off the screen " + str(ink));
        else if (c.clip && !inside(ink, *c.clip) && !inScrollingList(c.node))
            faults.push_back(name + " is clipped " + str(ink));
        else if (any && !inside(ink, drawn)) faults.push_back(name + " runs beyond its panel " + str(ink));
        texts.push_back({i, &c, ink});
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (area(texts[i].ink.intersection(texts[j].ink)) > 4)
                faults.push_back("\"" + texts[i].cmd->text + "\" and \"" + texts[j].cmd->text + "\" overlap");
    // A picture under a text holds all of it (its panel, its button, its badge), and what lies
    // beneath that does not touch it; a smaller picture that takes only part of it is an icon
    // run into it. Scenery and glows far larger than the text are left out.
    auto whole = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Image && c.nodeKind == "Sprite" && c.color.a > 0 &&
               c.texturePath.find("transparent") == std::string::npos;
    };
    for (const Text& t : texts) {
        if (onMap(t.cmd->node)) continue;
        size_t from = 0;
        for (size_t k = 0; k < t.at; ++k)
            if (whole(*cmds[k]) && inside(t.ink, cmds[k]->worldRect, 2)) from = k + 1;
        for (size_t k = from; k < t.at; ++k) {
            const DrawCommand& c = *cmds[k];
            if (!whole(c) || area(c.worldRect) > 16 * area(t.ink)) continue;
            if (area(c.worldRect.intersection(t.ink)) > 4 && !inside(t.ink, c.worldRect, 2))
                faults.push_back("\"" + t.cmd->text + "\" runs into " + c.texturePath + " " + str(c.worldRect));
        }
    }
    for (const Text& t : texts)
        for (size_t k = onMap(t.cmd->node) ? cmds.size() : t.at + 1; k < cmds.size(); ++k) {
            const DrawCommand& c = *cmds[k];
            // A picture that draws nothing (a button's bare touch area) covers nothing.
            if (c.kind != DrawCommand::Kind::Image || c.color.a == 0 || c.texturePath.find("transparent") != std::string::npos)
                continue;
            if (area(c.worldRect.intersection(t.ink)) > 4)
                faults.push_back("\"" + t.cmd->text + "\" lies under " + c.texturePath + " " + str(c.worldRect));
        }
    return faults;
}

// The buttons a player sees in place: in a list or on a dragged landscape, a button moves into
// view.
void shownButtons(const engine::Node* node, std::vector<const engine::ControlButton*>& out) {
    if (!node || !node->isVisible() || dynamic_cast<const engine::ScrollView*>(node) || isScenery(node)) return;
    if (auto* b = dynamic_cast<const engine::ControlButton*>(node)) out.push_back(b);
    for (const auto& c : node->getChildren()) shownButtons(c.get(), out);
}

// Every button wholly on screen, and no two that carry a title over one another.
void buttonFaults(const engine::Node* wnd, engine::Size frame, std::vector<std::string>& faults) {
    std::vector<const engine::ControlButton*> buttons;
    shownButtons(wnd, buttons);
    std::vector<std::pair<const engine::ControlButton*, Rect>> titled;
    for (const engine::ControlButton* b : buttons) {
        const Rect box = b->getWorldBoundingBox();
        if (area(box) <= 0) continue;
        const std::string name = "button \"" + b->getTitleForState(engine::ControlState::Normal) + "\"";
        if (!inside(box, Rect(0, 0, frame.width, frame.height))) faults.push_back(name + " lies off the screen " + str(box));
        if (!b->getTitleForState(engine::ControlState::Normal).empty()) titled.push_back({b, box});
    }
    for (size_t i = 0; i < titled.size(); ++i)
        for (size_t j = i + 1; j < titled.size(); ++j)
            if (area(titled[i].second.intersection(titled[j].second)) > 4)
                faults.push_back("button \"" + titled[i].first->getTitleForState(engine::ControlState::Normal) +
                                 "\" and button \"" + titled[j].first->getTitleForState(engine::ControlState::Normal) +
                                 "\" overlap");
}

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

INSTANTIATE_TEST_SUITE_P(FrameSizes, WindowTextLayoutTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
