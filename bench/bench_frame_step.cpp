// One frame step of a busy screen, headless: 2,000 nodes, 300 running actions and 100 touch
// handlers (the size of a full city screen with its windows open).
#include <benchmark/benchmark.h>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Touch.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

constexpr int kNodes = 2000, kActions = 300, kHandlers = 100;

// 100 touch-enabled layers, each holding 19 plain nodes: 2,000 nodes in all. Every layer
// claims the touches that begin inside it and does not swallow, so a tap is offered to all.
void buildScreen(Scene* scene) {
    int made = 0, running = 0;
    for (int l = 0; l < kHandlers; ++l) {
        auto layer = Layer::create();
        layer->setContentSize({100, 60});
        layer->setPosition(static_cast<float>((l % 10) * 110), static_cast<float>((l / 10) * 62));
        layer->setTouchCallbacks({[](Touch&) { return true; }, [](Touch&) {}, [](Touch&) {}, [](Touch&) {}});
        layer->setTouchEnabled(true);
        scene->addChild(layer.get(), l % 7);
        ++made;
        for (int c = 0; c < kNodes / kHandlers - 1; ++c, ++made) {
            auto n = Node::create();
            n->setContentSize({10, 10});
            n->setPosition(static_cast<float>(c * 5), static_cast<float>(c % 6) * 10);
            layer->addChild(n.get(), c % 3);
            if (running < kActions && c % 6 == 0) {
                // A mix of what windows run: endless turns and bobbing, eased moves.
                if (running % 2 == 0) {
                    n->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)).get());
                } else {
                    auto bob = Sequence::create({MoveBy::create(0.5f, {0, 8}), MoveBy::create(0.5f, {0, -8})});
                    n->runAction(RepeatForever::create(bob).get());
                }
                ++running;
            }
        }
    }
    if (made != kNodes || running != kActions) std::abort();
}

void BM_FrameStep(benchmark::State& state) {
    setLogOutput(false);
    engine::testing::Harness h;
    auto scene = Scene::create();
    buildScreen(scene.get());
    Director* d = Director::getInstance();
    d->runWithScene(scene.get());
    for (auto _ : state) d->stepFrame();
}
BENCHMARK(BM_FrameStep);

// The same with a tap in every frame: the touch is offered to all 100 handlers.
void BM_FrameStepWithTap(benchmark::State& state) {
    setLogOutput(false);
    engine::testing::Harness h;
    auto scene = Scene::create();
    buildScreen(scene.get());
    Director* d = Director::getInstance();
    d->runWithScene(scene.get());
    TouchDispatcher* touch = d->getTouchDispatcher();
    for (auto _ : state) {
        touch->touchBegan({300, 100});
        d->stepFrame();
        touch->touchEnded({300, 100});
    }
}
BENCHMARK(BM_FrameStepWithTap);

}  // namespace

BENCHMARK_MAIN();
