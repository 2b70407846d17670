// The skeleton views of the windows: a skeleton rebuilt only when what it shows changes, the
// plays on an empty view doing nothing, the sequence refused falling back on idle.
#include <gtest/gtest.h>

#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class UIAnimationTest : public BattleSystemTest {};

// Template ids. kNoHero has no hero record, so it drives the paths that leave a view empty.
constexpr int kGuanyu = 1001, kHuatuo = 1003, kNoHero = 1999;

TEST_F(UIAnimationTest, AHeroFigureIsRebuiltOnlyWhenTheHeroChanges) {
    auto view = createUIAnimation();
    view->refresh(kGuanyu);
    ASSERT_TRUE(view->skeleton);
    // Held, so that a new skeleton cannot take the old one's address.
    const engine::RefPtr<engine::SkeletonAnimation> first = view->skeleton;
    view->refresh(kGuanyu);
    EXPECT_EQ(view->skeleton, first);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->refresh(kHuatuo);
    ASSERT_TRUE(view->skeleton);
    EXPECT_NE(view->skeleton, first);
    // The replaced skeleton has to leave the view's children, or two figures would be drawn on top
    // of each other. The reference held in first keeps it alive, so its parent can still be asked
    // for here.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->heroTemplateId, kHuatuo);
    // A template without a hero record leaves the view empty, and asking again changes nothing.
    view->refresh(kNoHero);
    EXPECT_FALSE(view->skeleton);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    view->refresh(kNoHero);
    EXPECT_FALSE(view->skeleton);
    // With no skeleton in the view, both plays have to return without touching it, and a duration
    // is 0.
    view->setAnimation("idle", true);
    view->playAnimationOnce("skill1", "idle", 0.2);
    EXPECT_EQ(view->getAnimDuration("show"), 0);
}

TEST_F(UIAnimationTest, TheDurationIsTheWholeSequenceAndItThenPlaysOnce) {
    auto view = createUIAnimation();
    view->refresh(kGuanyu);
    view->setAnimation("idle", true);
    // Asking for the duration is not a pure query: it also starts the sequence on track 0. The
    // looping idle set just before is replaced, so the current entry becomes "show", unlooped. A
    // caller that only wants the length still changes what is playing.
    EXPECT_DOUBLE_EQ(view->getAnimDuration("show"), 1.5);
    engine::TrackEntry* entry = view->skeleton->getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getAnimationName(), "show");
    EXPECT_FALSE(entry->getLoop());
    // A sequence the skeleton lacks has a duration of 0, so callers that wait for the result do
    // not wait at all.
    EXPECT_EQ(view->getAnimDuration("no-such-sequence"), 0);
}

TEST_F(UIAnimationTest, ARefusedSequencePlaysIdleOnceThenLoopingWithOneLogLine) {
    auto view = createUIAnimation();
    view->refresh(kGuanyu);
    // Counted beforehand so that the difference covers this one play. Exactly one new "failed: "
    // line means that the refused skill9 is logged and the fallback to idle is not refused in its
    // turn.
    const int before = countLogs("failed: ");
    view->playAnimationOnce("skill9", "idle", 0.2);
    EXPECT_EQ(countLogs("setAnimation failed: skill9"), 1);
    EXPECT_EQ(countLogs("failed: ") - before, 1);
    engine::TrackEntry* entry = view->skeleton->getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getAnimationName(), "idle");
    EXPECT_FALSE(entry->getLoop());
    // The blend time is set for the pair skill9 to idle even though skill9 itself was refused.
    EXPECT_FLOAT_EQ(view->skeleton->getMix("skill9", "idle"), 0.2f);
}

TEST_F(UIAnimationTest, AFilePairViewIsRebuiltOnlyWhenAFileChanges) {
    auto view = createUIAnimation2();
    const std::string json = "animation/hero/character_guanyu/character_guanyu.json";
    const std::string atlas = "animation/hero/character_guanyu/character_guanyu.atlas";
    view->refresh(json, atlas);
    ASSERT_TRUE(view->skeleton);
    const engine::RefPtr<engine::SkeletonAnimation> first = view->skeleton;
    view->refresh(json, atlas);
    EXPECT_EQ(view->skeleton, first);
    // Only the atlas name differs here, which is enough to drop the old skeleton. The new name is
    // stored although nothing could be built from it.
    view->refresh(json, "animation/missing.atlas");
    EXPECT_EQ(view->textureFile, "animation/missing.atlas");
    EXPECT_FALSE(view->skeleton) << "a new atlas rebuilds; a missing one leaves the view empty";
    view->free();
    EXPECT_TRUE(view->skeletonFile.empty() && view->textureFile.empty());
}

TEST_F(UIAnimationTest, AnUnknownAvatarIsRefusedWithItsWarningAndAHeroFindsItsAvatar) {
    auto view = createUIAnimation2();
    view->refreshAvatarId(987654);
    EXPECT_EQ(countLogs("warning: can not find avatarId: 987654"), 1);
    EXPECT_FALSE(view->skeleton);
    view->refreshHeroTemplateId(kNoHero);
    EXPECT_FALSE(view->skeleton);
    // The earlier refusals leave the view usable: a known hero is resolved to its avatar, whose
    // skeleton file is then loaded.
    view->refreshHeroTemplateId(kGuanyu);
    ASSERT_TRUE(view->skeleton);
    EXPECT_NE(view->skeletonFile.find("guanyu"), std::string::npos);
    view->setTimeScale(2);
    EXPECT_FLOAT_EQ(view->skeleton->getTimeScale(), 2.f);
}

}  // namespace
