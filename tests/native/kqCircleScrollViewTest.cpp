// The carousel: the centre cell in front and largest, a turn the shorter way round with its
// end told once it stands, a drag that settles on the nearest cell, and a tap that is no drag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "native/kqCircleScrollView.hpp"

using namespace engine;

namespace {

struct CircleFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    std::vector<RefPtr<Node>> cells;
    RefPtr<kqCircleScrollView> view;
    int rolls = 0, ends = 0, taps = 0;
    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        std::vector<Node*> raw;
        for (int i = 0; i < 6; ++i) {
            cells.push_back(Node::create());
            cells.back()->setContentSize({100, 100});
            raw.push_back(cells.back().get());
        }
        view = kqCircleScrollView::create(raw, {800, 360}, 300, 62.5f, 0.5f, 6);
        view->setPosition(168, 140);
        view->setRollCallback([this] { ++rolls; });
        view->setRollEndCallback([this] { ++ends; });
        view->setCellClickCallback([this] { ++taps; });
        scene->addChild(view.get());
    }
};

TEST_F(CircleFixture, TheCentreCellStandsInFrontAndLargestTheOppositeOneAtTheBack) {
    EXPECT_EQ(view->getCenterCellIdx(), 0);
    EXPECT_FLOAT_EQ(cells[0]->getScale(), 1);
    EXPECT_FLOAT_EQ(cells[3]->getScale(), 0.5f);
    EXPECT_GT(cells[0]->getLocalZOrder(), cells[1]->getLocalZOrder());
    EXPECT_LT(cells[0]->getPosition().y, cells[3]->getPosition().y) << "the front is lower";
    EXPECT_FLOAT_EQ(cells[1]->getPosition().x - 400, 400 - cells[5]->getPosition().x) << "neighbours mirror";
}

TEST_F(CircleFixture, ATurnGoesTheShorterWayAndTellsItsEndOnceItStands) {
    view->setCenterCellIdx(5);
    EXPECT_EQ(ends, 0);
    h.stepFrames(15);
    EXPECT_EQ(view->getCenterCellIdx(), 5);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(view->offset(), 5) << "kept within one turn";
    EXPECT_FLOAT_EQ(cells[5]->getScale(), 1);
    view->setCenterCellIdx(0);  // one place on, not five back
    h.stepFrames(3);
    EXPECT_GT(view->offset(), 5);
    h.stepFrames(15);
    EXPECT_EQ(view->getCenterCellIdx(), 0);
    EXPECT_EQ(ends, 2);
    view->setCenterCellIdx(6);  // out of range
    h.stepFrames(15);
    EXPECT_EQ(ends, 2);
}

TEST_F(CircleFixture, ADragTurnsAndSettlesOnTheNearestCellATouchThatStaysIsATap) {
    h.touchDown({568, 300});
    h.touchMove({520, 300});
    h.touchMove({400, 300});  // 168 points left: a place and a bit
    EXPECT_GT(rolls, 0);
    h.touchUp({400, 300});
    h.stepFrames(15);
    EXPECT_EQ(view->getCenterCellIdx(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(taps, 0);
    h.tap({568, 300});
    EXPECT_EQ(taps, 1);
    h.tap({20, 20});  // outside the carousel
    EXPECT_EQ(taps, 1);
}

}  // namespace
