/*
 * Checks that kqHost passes background, foreground and control events to the handlers set on it
 * until clearAll, and that the animation cache gives null for missing files and can be emptied.
 */
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "native/kqAnimCacheUtil.hpp"
#include "native/kqHostHooks.hpp"

using namespace engine;

TEST(HostHooks, BackgroundForegroundAndControlEventsReachTheirHandlers) {
    engine::testing::Harness h;
    std::vector<std::string> log;
    kqHost::setBackgroundHandler([&] { log.push_back("background"); });
    kqHost::setForegroundHandler([&] { throw std::runtime_error("foreground failed"); });
    kqHost::enterBackground();
    kqHost::enterForeground();  // a throwing handler is reported, not fatal
    EXPECT_EQ(log, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(h.logged("foreground failed"));

    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto b = ControlButton::create("OK", "", 20);
    b->setPreferredSize({100, 40});
    b->setPosition(200, 200);
    b->setSoundTag(3);
    scene->addChild(b.get());
    std::vector<int> tags;
    kqHost::setControlEventHook([&](ControlEvent e, Control* c) {
        if (e == ControlEvent::TouchUpInside) tags.push_back(c->getSoundTag());
    });
    h.tapNode(b.get());
    EXPECT_EQ(tags, (std::vector<int>{3}));
    // The second tap must leave tags at one entry. The handlers also hold references to this
    // test's locals, so they have to be gone before it returns.
    kqHost::clearAll();
    h.tapNode(b.get());
    EXPECT_EQ(tags.size(), 1u);
}

TEST(AnimCache, AMissingPairGivesNothingAndTheCacheEmpties) {
    engine::testing::Harness h;
    auto* cache = kqAnimCacheUtil::SharedAnimCache();
    EXPECT_EQ(cache->CreateAnimation("animation/none.json", "animation/none.atlas"), nullptr);
    cache->FreeAnimCache();
    // The count is read from the engine's shared skeleton cache, so freeing through
    // kqAnimCacheUtil must leave nothing there either.
    EXPECT_EQ(SkeletonDataCache::shared().count(), 0u);
}
