/*
 * Runs particle systems on a live scene and checks the emission rate, the cap, dying out,
 * stopping, seeding and refused files. Time passes only through the Harness steps, so the Director
 * needs a running scene that holds the system before its particles can move.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
const std::string kSparks = "tests/fixtures/engine/sparks.json";

// Visits the node with a recording renderer and keeps the world rectangle of each draw command, so
// a test can count particles or compare two systems by position.
std::vector<Rect> particleRects(Node* n) {
    RecordingRenderer r;
    n->visit(r, AffineTransform::identity());
    std::vector<Rect> out;
    for (auto& c : r.commands) out.push_back(c.worldRect);
    return out;
}
}  // namespace

TEST(ParticleSystem, EmitsForItsDurationThenDiesOut) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto p = ParticleSystem::create(kSparks);
    ASSERT_NE(p, nullptr);
    scene->addChild(p.get());
    EXPECT_EQ(p->getParams().maxParticles, 10);

    // 0.2 s at 40 a second is 8 particles; the bounds leave one either way for rounding to frames.
    h.stepSeconds(0.2);  // 40 a second
    EXPECT_GE(p->getParticleCount(), 7u);
    EXPECT_LE(p->getParticleCount(), 9u);
    h.stepSeconds(0.4);
    EXPECT_EQ(p->getParticleCount(), 10u);  // capped
    EXPECT_FALSE(p->isActive());            // its 0.5 s are over
    EXPECT_EQ(particleRects(p.get()).size(), 10u);
    h.stepSeconds(1.1);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    h.stepSeconds(0.1);
    EXPECT_GT(p->getParticleCount(), 0u);
    p->stopSystem();
    // Taken after the stop and before the step, so a later emission or an early death would both
    // change the count.
    size_t alive = p->getParticleCount();
    h.stepSeconds(0.2);
    EXPECT_EQ(p->getParticleCount(), alive);  // no new ones; the old ones live on
}

TEST(ParticleSystem, SameSeedSameParticles) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    ParticleParams params;
    params.maxParticles = 5;
    params.angleVar = 180;
    params.speedVar = 40;
    params.posVar = {10, 10};
    auto a = ParticleSystem::createWithParams(params);
    auto b = ParticleSystem::createWithParams(params);
    // Both seeds are set before the first step, since the spreads above draw on random numbers
    // from the first particle on.
    a->setSeed(7);
    b->setSeed(7);
    scene->addChild(a.get());
    scene->addChild(b.get());
    h.stepSeconds(0.5);
    auto ra = particleRects(a.get());
    EXPECT_FALSE(ra.empty());
    EXPECT_EQ(ra, particleRects(b.get()));
}

TEST(ParticleSystem, MissingOrForeignFileGivesNothing) {
    engine::testing::Harness h;
    EXPECT_EQ(ParticleSystem::create("tests/fixtures/engine/no_sparks.json"), nullptr);
    EXPECT_TRUE(h.logged("no_sparks.json"));
    EXPECT_EQ(ParticleSystem::create("tests/fixtures/engine/sprite_40x30.png"), nullptr);
    EXPECT_EQ(ParticleSystem::create("tests/fixtures/engine/too_deep.json"), nullptr);
    EXPECT_TRUE(h.logged("too_deep.json is not a particle file: nested deeper than the limit"));
}
