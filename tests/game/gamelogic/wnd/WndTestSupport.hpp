/*
 * Sets up a running scene with a city window in it and supplies windows whose effects can be
 * counted. A test creates a TestWnd, shows or hides it in the scene, then reads the outcome in
 * three places: the window's own counters, the city's call log and the scene's window list. The
 * fixture constructor must finish first, because creating a TestWnd loads a layout from the
 * resource root added there.
 */
#pragma once
// A main scene that records what the window framework tells it, with a city window that
// records its darkening, and a test window made from the fixture layout "test_wnd": a
// full-screen transparent button (tag 0) over a 400 x 300 panel (tag 1) at (368, 170) with its
// close button (tag 31) on the panel's top-right corner.
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/FileUtils.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace wndtest {

class RecordingCity : public kqMainWnd {
public:
    void onDark(bool showHead, bool showRes) override {
        // The flags go into the text, so onDark(true, false) is logged as "dark head=1 res=0" and
        // tests can compare whole strings.
        calls.push_back(std::string("dark head=") + (showHead ? "1" : "0") + " res=" + (showRes ? "1" : "0"));
    }
    void onLight() override { calls.push_back("light"); }
    std::string last() const { return calls.empty() ? "" : calls.back(); }
    std::vector<std::string> calls;
};

class TestMainScene : public kqMainScene {
public:
    // Replaces the real chat opening with a count, so tapping the chat button opens nothing in
    // these tests.
    void showChat() override { ++chats; }
    int chats = 0;
};

class TestWnd : public kqBaseWnd {
public:
    // The flag is written by the destructor, so the bool passed in must outlive the window.
    // initBase has to run before init: it clears the callbacks, and the other order would drop the
    // counters that init hooks up.
    static engine::RefPtr<TestWnd> create(bool* destroyed = nullptr) {
        auto wnd = engine::make<TestWnd>();
        wnd->destroyedFlag = destroyed;
        wnd->initBase();
        wnd->init();
        return wnd;
    }
    ~TestWnd() override {
        if (destroyedFlag) *destroyedFlag = true;
    }
    const char* kindName() const override { return "TestWnd"; }

    void init() {
        LayoutLoadResult layout = LayoutLoader("test_wnd", engine::LayoutReader::create().get(), false, "");
        // Without the layout the window stays bare: panel and close remain null and no callback is
        // set.
        if (!layout) return;
        panel = layout.root->getChildByTag(1);
        close = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(31));
        close->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                          [this](engine::Control*, engine::ControlEvent) { hide(); });
        bindTouchTest(dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(0)), panel, close);
        addChild(layout.root.get());
        setShowCallback([this] { ++shows; });
        setHideCallback([this] { ++hides; });
        setVisibleStateCallback([this] { ++uncovers; });
    }
    void doDestroy() override { ++destroys; }

    engine::Node* panel = nullptr;
    engine::ControlButton* close = nullptr;
    int shows = 0, hides = 0, uncovers = 0, destroys = 0;
    bool* destroyedFlag = nullptr;
};

class WndTest : public gametest::GameTest {
protected:
    WndTest() {
        director()->getFileUtils()->addResourceRoot(std::string(KQ_TEST_FIXTURES) + "/game");
        g_Layout = createLayout();
        scene = engine::make<TestMainScene>();
        scene->init();
        director()->runWithScene(scene.get());
        city = engine::make<RecordingCity>();
        city->initBase();
        // The city hears of windows only through this slot; a test that puts null there finds the
        // log empty.
        scene->setWnd(kqWnd::Main, city);
    }

    // Counts entries instead of stopping at the first, so a window listed twice gives 2. It
    // compares addresses and reads nothing through them, which lets tests ask about a window
    // already destroyed.
    size_t listed(const kqBaseWnd* wnd) const {
        size_t n = 0;
        for (const kqBaseWnd* w : scene->watchWndList()) n += w == wnd;
        return n;
    }

    engine::RefPtr<TestMainScene> scene;
    engine::RefPtr<RecordingCity> city;
};

}  // namespace wndtest
