// The fighter's skeleton: measured durations, mixes, the idle fallback, start offsets, and the
// effects bound to the attack frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace {

class HeroAnimationTest : public effecttest::EffectTest {
protected:
    static constexpr int kBound = 600;

    HeroAnimationTest() { addEffect(kBound, effecttest::kSkeletonFx); }
    kqHeroAnimation* animOf(kqHero* hero) { return hero->anim.get(); }
};

TEST_F(HeroAnimationTest, DurationsAreTheEndTimeLessALeadNeverBelowZero) {
    kqHero* hero = fighter(ForceType::Left, 1);
    kqHeroAnimation* anim = animOf(hero);
    ASSERT_TRUE(anim->getSkeleton());
    struct Case {
        const char* sequence;
        double duration;
    };
    const Case cases[] = {{"phyattack", 0.8}, {"show", 0.5}, {"die", 0.1}, {"skill1", 0}, {"skill2", 0}};
    for (const Case& c : cases) EXPECT_NEAR(anim->getAnimDuration(c.sequence), c.duration, 1e-6) << c.sequence;
    EXPECT_EQ(countLogs("getAnimDuration failed"), 0);
    EXPECT_EQ(anim->getAnimDuration("idle"), 0);
    EXPECT_EQ(anim->getAnimDuration("idle"), 0);
    EXPECT_EQ(countLogs("getAnimDuration failed: idle"), 2) << "every time it is asked";
}

TEST_F(HeroAnimationTest, ADifferentSequenceMixesInOverAnEighthOfASecond) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    engine::SkeletonAnimation* skeleton = anim->getSkeleton();
    anim->setAnimation("idle", true);
    anim->setAnimation("idle", true);
    EXPECT_FLOAT_EQ(skeleton->getMix("idle", "idle"), 0) << "the same sequence sets no mix";
    anim->setAnimation("phyattack", false);
    anim->setAnimation("idle", true);
    EXPECT_FLOAT_EQ(skeleton->getMix("phyattack", "idle"), 0.125f);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    // A sequence the skeleton lacks: a log line, and the name is still the current one.
    anim->setAnimation("skill3", false);
    EXPECT_EQ(countLogs("setAnimation skill3 failed"), 1);
    EXPECT_EQ(anim->getCurrentSequence(), "skill3");
}

TEST_F(HeroAnimationTest, PlayingOnceFallsBackToIdleAndThenLoopsTheFollower) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    engine::SkeletonAnimation* skeleton = anim->getSkeleton();
    anim->playAnimationOnce("skill4", "behit", 0.2f);
    EXPECT_EQ(countLogs("setAnimation skill4 failed"), 1);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    EXPECT_FALSE(skeleton->getCurrent(0)->getLoop());
    EXPECT_FLOAT_EQ(skeleton->getMix("skill4", "behit"), 0.2f);
    EXPECT_FLOAT_EQ(skeleton->getMix("behit", "skill4"), 0.2f);
    h.stepSeconds(1.1);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "behit");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    // A missing follower loops idle instead.
    anim->playAnimationOnce("phyattack", "weak", 0.125f);
    EXPECT_EQ(countLogs("addAnimation weak failed"), 1);
    h.stepSeconds(1.3);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
}

TEST_F(HeroAnimationTest, AStartOffsetPlaysOnceAtItsOwnSpeed) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    anim->setAnimationStartTime("phyattack", 26.0f / 30, 1.5f);
    engine::TrackEntry* entry = anim->getSkeleton()->getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_NEAR(entry->getTime(), 26.0 / 30, 1e-6);
    EXPECT_FLOAT_EQ(entry->getTimeScale(), 1.5f);
    EXPECT_FALSE(entry->getLoop());
    anim->setAnimationStartTime("skill5", 0, 1);
    EXPECT_EQ(countLogs("setAnimation skill5 failed"), 1);
}

TEST_F(HeroAnimationTest, ABoundEffectStartsAtTheAttackFrameInPolledTime) {
    kqHero* hero = fighter(ForceType::Left, 1);
    kqHeroAnimation* anim = animOf(hero);
    for (float timeScale : {1.0f, static_cast<float>(COMBAT_ANIMATION_TIMESCALE)}) {
        g_EffectSystem->clear();
        anim->setTimeScale(timeScale);
        anim->setAnimation("phyattack", false, kBound);  // frame 15: 0.5 s
        EXPECT_NEAR(anim->getInstantEffectBindTime(), 0.5, 1e-9);
        for (int i = 0; i < 4; ++i) anim->update(0.1);
        h.stepFrames(20);  // the skeleton's own clock plays no part
        anim->update(0.09);
        EXPECT_TRUE(g_EffectSystem->effects().empty()) << timeScale;
        anim->update(0.01);
        ASSERT_EQ(g_EffectSystem->effects().size(), 1u) << timeScale;
        EXPECT_EQ(g_EffectSystem->effects()[0]->getHero(), hero);
        EXPECT_EQ(anim->pendingEffectCount(), 0u);
    }
}

TEST_F(HeroAnimationTest, EachBoundEffectWaitsItsOwnTime) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Right, 2));
    anim->playAnimationOnce("phyattack", "idle", 0.125f, kBound);  // 0.5 s
    anim->update(0.1);
    anim->playAnimationOnce("skill1", "idle", 0.125f, kBound);  // frame 6: 0.2 s
    anim->setAnimation("idle", true, kBound);                    // no attack frame: next update
    EXPECT_EQ(anim->pendingEffectCount(), 3u);
    anim->update(0.1);
    EXPECT_EQ(g_EffectSystem->effects().size(), 1u) << "the idle one";
    anim->update(0.1);
    EXPECT_EQ(g_EffectSystem->effects().size(), 2u) << "the skill after 0.2 s";
    anim->update(0.15);
    EXPECT_EQ(g_EffectSystem->effects().size(), 2u);
    anim->update(0.05);
    EXPECT_EQ(g_EffectSystem->effects().size(), 3u) << "the attack after 0.5 s";
    // Without an effect id nothing waits.
    anim->setAnimation("phyattack", false);
    EXPECT_EQ(anim->pendingEffectCount(), 0u);
}

TEST_F(HeroAnimationTest, TheFigureFacesItsSideAndPausesWithTheHero) {
    kqHeroAnimation* left = animOf(fighter(ForceType::Left, 1));
    kqHeroAnimation* right = animOf(fighter(ForceType::Right, 1));
    EXPECT_TRUE(left->getSkeleton()->isFlipX());
    EXPECT_FALSE(right->getSkeleton()->isFlipX());
    right->setAnimation("idle", true);
    right->pause();
    engine::TrackEntry* entry = right->getSkeleton()->getCurrent(0);
    const float before = entry->getTime();
    h.stepFrames(10);
    EXPECT_FLOAT_EQ(entry->getTime(), before);
    right->resume();
    h.stepFrames(10);
    EXPECT_GT(entry->getTime(), before);
}

TEST_F(HeroAnimationTest, AMissingAvatarLeavesAnEmptyAnimationWithAWarning) {
    kqHero* hero = fighter(ForceType::Left, 1);
    config->edit<kqHeroTable>().records[kFighter].avatarId = 424242;
    kqHeroAnimation empty(hero);
    config->edit<kqHeroTable>().records[kFighter].avatarId = kFighter;
    EXPECT_EQ(countLogs("warning: hero avatar not exist: 424242"), 1);
    EXPECT_EQ(empty.getSkeleton(), nullptr);
    EXPECT_EQ(empty.getAnimDuration("phyattack"), 0);
    empty.setAnimation("phyattack", false, kBound);
    EXPECT_DOUBLE_EQ(empty.getInstantEffectBindTime(), 0);
}

using gametest::RecordingAudio;

TEST_F(HeroAnimationTest, EachSequencePlaysTheAvatarsSoundButTheRunLoopsItsOwn) {
    RecordingAudio audio;
    kqAudioSystem* saved = g_Audio;
    g_Audio = &audio;
    config->put<kqAvatarSoundTable>();
    config->edit<kqAvatarSoundTable>().subRecords[kFighter]["phyattack"] = {"sound/attack.mp3", ""};
    config->edit<kqAvatarSoundTable>().subRecords[kFighter]["run"] = {"sound/run.mp3", ""};
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    anim->setAnimation("phyattack", false);
    anim->setAnimation("run", true);
    anim->playAnimationOnce("phyattack", "idle", 0.125f);
    anim->setAnimation("idle", true);
    anim->setAnimationStartTime("phyattack", 0.2f, 1);
    g_Audio = saved;
    EXPECT_EQ(audio.played, (std::vector<std::string>{"sound/attack.mp3", "sound/attack.mp3"}));
}

TEST_F(HeroAnimationTest, TheBattleKeepsItsSkeletonsUntilTheyAreReleased) {
    clearFightSkeletonAnimation();
    kqHero* hero = fighter(ForceType::Left, 1);
    ASSERT_EQ(g_FightAnimTable.size(), 1u);
    EXPECT_EQ(g_FightAnimTable[0].get(), animOf(hero)->getSkeleton());
    EXPECT_TRUE(createSkeletonAnimation("animation/fighter/fighter.json", "animation/fighter/fighter.atlas"));
    EXPECT_EQ(g_FightAnimTable.size(), 1u) << "a skeleton outside the battle is not kept";
    EXPECT_FALSE(createFightSkeletonAnimation("animation/none.json", "animation/none.atlas"));
    EXPECT_EQ(g_FightAnimTable.size(), 1u);
    clearFightSkeletonAnimation();
    EXPECT_TRUE(g_FightAnimTable.empty());
    EXPECT_TRUE(animOf(hero)->getSkeleton()) << "the hero keeps its own";
}

TEST_F(HeroAnimationTest, AMissingSkeletonFileOrAFailedCreationGivesNoneWithItsLine) {
    const int missing = countLogs("createSkeletonAnimation failed, file is not exist: animation/none.json");
    EXPECT_FALSE(createSkeletonAnimation("animation/none.json", "animation/fighter/fighter.atlas"));
    EXPECT_EQ(countLogs("createSkeletonAnimation failed, file is not exist: animation/none.json"), missing + 1);

    // The data file is there but its atlas is not: the cache cannot make the node.
    const std::string failed =
        "failed to create skeleton animation(animation/fighter/fighter.json, animation/none.atlas)";
    const int before = countLogs(failed);
    EXPECT_FALSE(createFightSkeletonAnimation("animation/fighter/fighter.json", "animation/none.atlas"));
    EXPECT_EQ(countLogs(failed), before + 1);
    EXPECT_EQ(countLogs("file is not exist: animation/fighter/fighter.json"), 0);
}

}  // namespace
