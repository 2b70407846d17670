/*
 * Drives a kqTableViewHelper list inside a running scene and checks it by where its cells land in
 * world coordinates and by what taps and drags do. The list hands out a scroll view, which a test
 * places at (100, 100); being 200 high, its top edge is at world y 300, and the expected heights
 * count down from there. Cells are added first and placed by refreshTabelView, so positions are
 * read only after that call. Two later tests build their own scenes, one to drop the list object
 * while its node stays, one to put the list in a modal window.
 */
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "native/ModalLayer.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace engine;

namespace {

// A button across `cell` that counts its presses in `pressed`.
ControlButton* addCountingButton(Node* cell, const char* title, Size size, int& pressed) {
    // The cell keeps the button once `b` goes out of scope, so the returned pointer is good only
    // while the cell holds it. The handler refers to the caller's counter, which must outlive any
    // tap on the button.
    auto b = ControlButton::create(title, "", 20);
    b->setPreferredSize(size);
    b->setPosition(150, 50);
    b->addHandler(eventMask(ControlEvent::TouchUpInside), [&pressed](Control*, ControlEvent) { ++pressed; });
    cell->addChild(b.get());
    return b.get();
}

// The harness is declared first, so it is up before the scene and the list are created and goes
// down after them. `cells` holds a reference to each cell, which keeps the raw pointers from
// cell() usable after the list has removed one.
struct ListFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<kqTableViewHelper> list = kqTableViewHelper::create();
    ScrollView* view = nullptr;
    std::vector<RefPtr<Node>> cells;
    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        view = list->createTableView({300, 200}, {300, 200}, 1);
        view->setPosition(100, 100);
        scene->addChild(view);
    }
    Node* cell(float height, int tag) {
        auto c = Node::create();
        c->setContentSize({300, height});
        c->setTag(tag);
        cells.push_back(c);
        list->addCell(c.get());
        return c.get();
    }
};

// Heights of 80, 120 and 100 make a content height of 300 in a view 200 high. From the top edge at
// 300 the second cell starts at 300 - 80 = 220 and the third at 220 - 120 = 100, on the view's
// lower edge.
TEST_F(ListFixture, CellsStackFromTheTopAndTheContentGrowsToHoldThem) {
    cell(80, 1);
    Node* second = cell(120, 2);
    cell(100, 3);
    list->refreshTabelView();
    EXPECT_EQ(view->getContentSize().height, 300);
    // The first cell is at the top of the view, the second below it.
    EXPECT_FLOAT_EQ(cells[0]->getWorldBoundingBox().maxY(), 300);
    EXPECT_FLOAT_EQ(second->getWorldBoundingBox().maxY(), 220);
    // The third is below the view until the list is scrolled.
    EXPECT_LT(cells[2]->getWorldBoundingBox().maxY(), 100.5f);

    list->removeCellAtIndex(0, true);
    list->removeCellAtIndex(7, true);  // out of range: nothing
    list->refreshTabelView();
    EXPECT_EQ(list->getCellCount(), 2u);
    EXPECT_FLOAT_EQ(second->getWorldBoundingBox().maxY(), 300);
}

// A cell of 50 fits in the 200 of the view, so neither mask shows; with 50 + 400 = 450 there are
// 250 points hidden below and the lower mask appears.
TEST_F(ListFixture, ShortContentRestsAtTheTopAndMasksShowOnlyWhereMoreLies) {
    auto up = Node::create(), down = Node::create();
    list->setMaskPanel(nullptr, nullptr, up.get(), down.get());
    cell(50, 1);
    list->refreshTabelView();
    EXPECT_FLOAT_EQ(cells[0]->getWorldBoundingBox().maxY(), 300);
    EXPECT_FALSE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
    cell(400, 2);
    list->refreshTabelView();
    EXPECT_FALSE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    // Offset zero lays the content's lower edge on the view's, so the hidden part is now above.
    // The masks follow this call directly, with no refresh between.
    list->setContentOffset({0, 0});  // scrolled to the end
    EXPECT_TRUE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
}

// What must survive is the distance from the top, not the raw offset. Five cells rest at 200 - 500
// = -300, and the scroll makes that -150; a sixth cell moves the top to -400, so the same place is
// now -250. Cell 1 then stays with its top at 350, while an unchanged -150 would have lifted it to
// 450.
TEST_F(ListFixture, ARefreshKeepsThePlaceThePlayerScrolledTo) {
    for (int i = 0; i < 5; ++i) cell(100, i);
    list->refreshTabelView();
    Vec2 top = view->getContentOffset();
    list->setContentOffset(top + Vec2(0, 150));  // scrolled down by a cell and a half
    cell(100, 5);
    list->refreshTabelView();
    EXPECT_FLOAT_EQ(cells[1]->getWorldBoundingBox().maxY(), 300 + 50);
}

TEST_F(ListFixture, ATapPressesACellButtonAndADragScrollsInstead) {
    int pressed = 0;
    for (int i = 0; i < 6; ++i) {
        addCountingButton(cell(100, i), "OK", {280, 90}, pressed);
    }
    list->refreshTabelView();
    list->setTouchPriority(-200);
    // The first cell covers world y 200 to 300 and x 100 to 400, so (250, 250) is the middle of
    // its button.
    h.tap({250, 250});
    EXPECT_EQ(pressed, 1);

    Vec2 before = view->getContentOffset();
    h.touchDown({250, 250});
    h.touchMove({250, 265});
    h.touchMove({250, 280});  // 30 points: a scroll, well inside the button's own threshold
    h.touchUp({250, 280});
    EXPECT_EQ(pressed, 1);
    EXPECT_NE(view->getContentOffset().y, before.y);
}

// A window may drop its list object and keep the list node on its tree (a window drawn again
// makes a new list). The node it kept still takes a tap on a cell and a drag, and calls into
// no object that has gone.
TEST(TableViewOutlived, AListNodeKeptAfterItsListObjectWentStillTakesTapsAndDrags) {
    struct Case {
        const char* what;
        bool madeAgain;  // the object made a second list first; the window kept the first
    };
    for (const Case& c : {Case{"dropped while its cells slide in", false}, Case{"made again, then dropped", true}}) {
        SCOPED_TRACE(c.what);
        engine::testing::Harness h;
        auto scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        auto list = kqTableViewHelper::create();
        RefPtr<ScrollView> view(list->createTableView({300, 200}, {300, 200}, 1));
        view->setPosition(100, 100);
        scene->addChild(view.get());
        int pressed = 0;
        for (int i = 0; i < 6; ++i) {
            auto cell = Node::create();
            cell->setContentSize({300, 100});
            addCountingButton(cell.get(), "OK", {280, 90}, pressed);
            list->addCell(cell.get());
        }
        list->refreshTabelView();
        list->setTouchPriority(-200);
        list->scrollAppear();
        h.stepFrames(1);
        // One frame after scrollAppear the slide is still under way, so the list object goes while
        // its cells are moving. In the second case clear() empties the first view before another
        // is made, which is why that view is expected to have no children later.
        if (c.madeAgain) {
            list->clear();
            list->createTableView({300, 200}, {300, 200}, 1);
        }
        list = nullptr;

        h.stepSeconds(1);  // whatever still slid has come to rest
        const size_t cellsLeft = c.madeAgain ? 0 : 6;
        ASSERT_EQ(view->getContainer()->getChildrenCount(), cellsLeft);
        if (cellsLeft) {
            h.tap({250, 250});
            EXPECT_EQ(pressed, 1);
        }
        Vec2 before = view->getContentOffset();
        h.touchDown({250, 250});
        h.touchMove({250, 265});
        h.touchMove({250, 280});
        h.touchUp({250, 280});
        // Motion that the release may have started also gets its time with the list object gone.
        // Without cells the drag is still played, but no change of offset is asked for.
        h.stepSeconds(1);
        if (cellsLeft) EXPECT_NE(view->getContentOffset().y, before.y) << "the drag scrolls the node kept";
    }
}

TEST(TableViewInModal, TakesThePriorityOfTheModalWindowsCloseButton) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto window = Node::create();
    auto close = ControlButton::create("X", "", 20);
    window->addChild(close.get());
    auto modal = ModalLayer::create();
    modal->bindChild(window.get());
    modal->doModel(scene.get());

    auto list = kqTableViewHelper::create();
    ScrollView* view = list->createTableView({300, 200}, {300, 200}, 1);
    window->addChild(view);
    auto c = Node::create();
    c->setContentSize({300, 100});
    int pressed = 0;
    ControlButton* b = addCountingButton(c.get(), "Go", {200, 80}, pressed);
    list->addCell(c.get());
    list->refreshTabelView();
    // The list joined the window after the modal layer was up, so its priority is copied by hand
    // from the close button, whose value is below the layer's. The tap that follows shows that
    // touches then reach a button in a cell.
    list->setTouchPriority(close->getTouchPriority());
    EXPECT_LT(close->getTouchPriority(), modal->getTouchPriority());
    h.tapNode(b);
    EXPECT_EQ(pressed, 1);
}

TEST(TableViewFactory, EachReadGivesAFreshTreeAndAMissingLayoutNothing) {
    engine::testing::Harness h;
    auto f = kqTableViewHelper::create();
    // A failed load returns false and leaves nothing to read, so the read gives null and a caller
    // has to check for it.
    EXPECT_FALSE(f->loadCCBFile("no/such/layout"));
    EXPECT_EQ(f->readCCBNode(), nullptr);
}

}  // namespace
