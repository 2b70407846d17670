/*
 * Taps a scene through the test harness and reads, from a log of button names, which layer took
 * each touch while ModalLayer dialogs are open and after they close. Each test binds a window node
 * to a modal layer, opens it over the scene with doModel and closes it with exitModel. The log is
 * the only evidence: an empty one means that no button claimed the tap.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "native/ModalLayer.hpp"

using namespace engine;

namespace {

// A layer that takes touches inside its rectangle, standing in for a button.
RefPtr<Layer> button(Rect r, std::vector<std::string>& log, std::string name) {
    auto b = LayerColor::create({0, 0, 0, 255}, r.size.width, r.size.height);
    b->setPosition(r.origin);
    b->setSwallowsTouches(true);
    // The callback keeps a plain pointer, since a RefPtr to the layer stored in its own callback
    // would keep it alive for good.
    Layer* raw = b.get();
    // Returning false declines the touch, so a name is logged only for a tap inside the rectangle.
    b->setTouchCallbacks({[&log, name, raw](Touch& t) {
                              if (!raw->getWorldBoundingBox().containsPoint(t.location)) return false;
                              log.push_back(name);
                              return true;
                          },
                          nullptr, nullptr, nullptr});
    b->setTouchEnabled(true);
    return b;
}

TEST(ModalLayer, SwallowsTouchesBelowWhileItsOwnWindowsControlsWork) {
    std::vector<std::string> log;
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto under = button(Rect(0, 0, 1136, 640), log, "under");
    scene->addChild(under.get());

    auto window = Node::create();
    auto ok = button(Rect(500, 300, 100, 50), log, "ok");
    window->addChild(ok.get());
    auto modal = ModalLayer::create();
    modal->bindChild(window.get());
    modal->doModel(scene.get());

    h.tap({10, 10});  // below the modal layer: swallowed
    EXPECT_TRUE(log.empty());
    h.tap({550, 325});  // the window's own button
    EXPECT_EQ(log, (std::vector<std::string>{"ok"}));

    modal->exitModel();
    EXPECT_EQ(window->getParent(), modal.get());  // content kept
    log.clear();
    h.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"under"}));
}

TEST(ModalLayer, ADialogOpenedFromADialogIsOnTopInDrawingAndTouchEvenOfTheFirstDialogsListCells) {
    std::vector<std::string> log;
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto first = ModalLayer::create(), second = ModalLayer::create();
    auto w1 = Node::create(), w2 = Node::create();
    // The squares overlap from 100 to 200 on both axes: (50, 50) lies in the first alone, (150,
    // 150) in both.
    auto b1 = button(Rect(0, 0, 200, 200), log, "first"), b2 = button(Rect(100, 100, 200, 200), log, "second");
    w1->addChild(b1.get());
    w2->addChild(b2.get());
    first->bindChild(w1.get());
    second->bindChild(w2.get());
    first->doModel(scene.get());
    // Asked as a list cell is, two before the first dialog's buttons: still under the second.
    b1->setTouchPriority(first->getTouchPriority() - 3);
    second->doModel(scene.get());
    EXPECT_GT(second->getLocalZOrder(), first->getLocalZOrder());
    EXPECT_LT(second->getLocalZOrder(), 1000000);
    h.tap({50, 50});  // only the first dialog's button is here, but the second dialog covers it
    EXPECT_TRUE(log.empty());
    h.tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    second->exitModel();
    h.tap({50, 50});
    // The log was not cleared, so the earlier "second" still leads.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
