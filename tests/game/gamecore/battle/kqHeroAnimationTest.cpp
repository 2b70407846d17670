// The fighter's skeleton: measured durations, mixes, the idle fallback, start offsets, and the
// effects bound to the attack frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/kqSkeletonAnimation.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace {

class HeroAnimationTest : public effecttest::EffectTest {
protected:
    // The effect id the tests hand to the animation calls; the constructor registers it as a
    // skeleton effect before any test body runs.
    static constexpr int kBound = 600;

    HeroAnimationTest() { addEffect(kBound, effecttest::kSkeletonFx); }
    // The hero owns its animation, so the pointer is good only as long as the hero is.
    kqHeroAnimation* animOf(kqHero* hero) { return hero->anim.get(); }
};

TEST_F(HeroAnimationTest, DurationsAreTheEndTimeLessALeadNeverBelowZero) {
    kqHero* hero = fighter(ForceType::Left, 1);
    kqHeroAnimation* anim = animOf(hero);
    ASSERT_TRUE(fighterSkeleton(anim));
    struct Case {
        const char* sequence;
        double duration;
    };
    const Case cases[] = {{"phyattack", 0.8}, {"show", 0.5}, {"die", 0.1}, {"skill1", 0}, {"skill2", 0}};
    for (const Case& c : cases) EXPECT_NEAR(anim->getAnimDuration(c.sequence), c.duration, 1e-6) << c.sequence;
    // No failure has been logged so far, so the 0 of skill1 and skill2 is a measured duration held
    // at 0. The 0 of idle below is the other kind: a failed lookup, which logs a line.
    EXPECT_EQ(countLogs("getAnimDuration failed"), 0);
    EXPECT_EQ(anim->getAnimDuration("idle"), 0);
    EXPECT_EQ(anim->getAnimDuration("idle"), 0);
    EXPECT_EQ(countLogs("getAnimDuration failed: idle"), 2) << "every time it is asked";
}

TEST_F(HeroAnimationTest, ADifferentSequenceMixesInOverAnEighthOfASecond) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    engine::SkeletonAnimation* skeleton = fighterSkeleton(anim);
    anim->setAnimation("idle", true);
    anim->setAnimation("idle", true);
    EXPECT_FLOAT_EQ(skeleton->getMix("idle", "idle"), 0) << "the same sequence sets no mix";
    anim->setAnimation("phyattack", false);
    anim->setAnimation("idle", true);
    // A mix belongs to an ordered pair, from the sequence that was current to the one being set,
    // and is put in place as part of the change.
    EXPECT_FLOAT_EQ(skeleton->getMix("phyattack", "idle"), 0.125f);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    // A sequence the skeleton lacks: a log line, and the name is still the current one.
    anim->setAnimation("skill3", false);
    EXPECT_EQ(countLogs("setAnimation skill3 failed"), 1);
    EXPECT_EQ(anim->getCurrentSequence(), "skill3");
}

TEST_F(HeroAnimationTest, PlayingOnceFallsBackToIdleAndThenLoopsTheFollower) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    engine::SkeletonAnimation* skeleton = fighterSkeleton(anim);
    // The skeleton has no skill4, so idle takes its place for one pass and the follower is queued
    // behind it. The mixes are still entered under the name that was asked for, in both
    // directions.
    anim->playAnimationOnce("skill4", "behit", 0.2f);
    EXPECT_EQ(countLogs("setAnimation skill4 failed"), 1);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    EXPECT_FALSE(skeleton->getCurrent(0)->getLoop());
    EXPECT_FLOAT_EQ(skeleton->getMix("skill4", "behit"), 0.2f);
    EXPECT_FLOAT_EQ(skeleton->getMix("behit", "skill4"), 0.2f);
    // Long enough for the single pass of idle to end, so the current entry is now the queued
    // follower, which loops.
    h.stepSeconds(1.1);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "behit");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    // A missing follower loops idle instead.
    anim->playAnimationOnce("phyattack", "weak", 0.125f);
    EXPECT_EQ(countLogs("addAnimation weak failed"), 1);
    // Time for phyattack to play out, after which the entry queued in place of the missing one is
    // current.
    h.stepSeconds(1.3);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
}

TEST_F(HeroAnimationTest, AStartOffsetPlaysOnceAtItsOwnSpeed) {
    kqHeroAnimation* anim = animOf(fighter(ForceType::Left, 1));
    // The offset is in seconds, frame 26 at 30 frames a second. The speed goes on this track
    // entry, and the entry stands at the offset before any frame has run.
    anim->setAnimationStartTime("phyattack", 26.0f / 30, 1.5f);
    engine::TrackEntry* entry = fighterSkeleton(anim)->getCurrent(0);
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
    // Both passes expect the same moments: the skeleton's time scale changes neither the bind time
    // nor the wait, which counts the seconds given to update.
    for (float timeScale : {1.0f, static_cast<float>(COMBAT_ANIMATION_TIMESCALE)}) {
        // Drops the effect of the previous pass, so that the counts below start from 0 again.
        g_EffectSystem->clear();
        anim->setTimeScale(timeScale);
        anim->setAnimation("phyattack", false, kBound);  // frame 15: 0.5 s
        EXPECT_NEAR(anim->getInstantEffectBindTime(), 0.5, 1e-9);
        for (int i = 0; i < 4; ++i) anim->update(0.1);
        h.stepFrames(20);  // the skeleton's own clock plays no part
        // Brings the polled time to 4 * 0.1 + 0.09 = 0.49 s, just short of the attack frame at 0.5
        // s; the update of 0.01 after it reaches the frame.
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
    // The attack has waited 0.1 s before the other two are bound. Counted from the attack's start,
    // the skill is therefore due at 0.1 + 0.2 = 0.3 s and the attack itself at 0.5 s.
    anim->update(0.1);
    anim->playAnimationOnce("skill1", "idle", 0.125f, kBound);  // frame 6: 0.2 s
    anim->setAnimation("idle", true, kBound);                    // no attack frame: next update
    // Starting another sequence does not cancel effects still waiting for an earlier one, so all
    // three are pending together.
    EXPECT_EQ(anim->pendingEffectCount(), 3u);
    anim->update(0.1);
    EXPECT_EQ(g_EffectSystem->effects().size(), 1u) << "the idle one";
    anim->update(0.1);
    EXPECT_EQ(g_EffectSystem->effects().size(), 2u) << "the skill after 0.2 s";
    // 0.45 s since the attack began: the skill's effect is out and the attack's is not yet due.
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
    // The left side is the mirrored one; a figure on the right is drawn as the skeleton has it.
    EXPECT_TRUE(fighterSkeleton(left)->isFlipX());
    EXPECT_FALSE(fighterSkeleton(right)->isFlipX());
    right->setAnimation("idle", true);
    right->pause();
    engine::TrackEntry* entry = fighterSkeleton(right)->getCurrent(0);
    // The time is copied because the entry itself goes on moving once the animation resumes.
    const float before = entry->getTime();
    h.stepFrames(10);
    EXPECT_FLOAT_EQ(entry->getTime(), before);
    right->resume();
    h.stepFrames(10);
    EXPECT_GT(entry->getTime(), before);
}

TEST_F(HeroAnimationTest, AMissingAvatarLeavesAnEmptyAnimationWithAWarning) {
    kqHero* hero = fighter(ForceType::Left, 1);
    // The record is changed just while the second animation is constructed and put back right
    // after, so the calls that follow show that the missing skeleton was settled in the
    // constructor. The hero's own animation was made earlier and is not affected.
    config->edit<kqHeroTable>().records[kFighter].avatarId = 424242;
    kqHeroAnimation empty(hero);
    config->edit<kqHeroTable>().records[kFighter].avatarId = kFighter;
    EXPECT_EQ(countLogs("warning: hero avatar not exist: 424242"), 1);
    EXPECT_EQ(fighterSkeleton(&empty), nullptr);
    EXPECT_EQ(empty.getAnimDuration("phyattack"), 0);
    // With no skeleton, the calls still have to be harmless: a duration of 0, and a bind time of 0
    // even though an effect id is given.
    empty.setAnimation("phyattack", false, kBound);
    EXPECT_DOUBLE_EQ(empty.getInstantEffectBindTime(), 0);
}

using gametest::RecordingAudio;

TEST_F(HeroAnimationTest, EachSequencePlaysTheAvatarsSoundButTheRunLoopsItsOwn) {
    RecordingAudio audio;
    kqAudioSystem* saved = g_Audio;
    // The recorder lives on this test's stack while g_Audio is global, so the old pointer has to
    // be back before the test ends.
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
    // Three of the five calls start phyattack, yet two plays are recorded. The sound of run is not
    // in the list although its table row has one, and idle has no row.
    EXPECT_EQ(audio.played, (std::vector<std::string>{"sound/attack.mp3", "sound/attack.mp3"}));
}

TEST_F(HeroAnimationTest, TheBattleKeepsItsSkeletonsUntilTheyAreReleased) {
    // Empties the global table first, so that the count of 1 below is this fighter's skeleton and
    // nothing left from before.
    clearFightSkeletonAnimation();
    kqHero* hero = fighter(ForceType::Left, 1);
    ASSERT_EQ(g_FightAnimTable.size(), 1u);
    EXPECT_EQ(g_FightAnimTable[0].get(), fighterSkeleton(animOf(hero)));
    EXPECT_TRUE(createSkeletonAnimation("animation/fighter/fighter.json", "animation/fighter/fighter.atlas"));
    EXPECT_EQ(g_FightAnimTable.size(), 1u) << "a skeleton outside the battle is not kept";
    EXPECT_FALSE(createFightSkeletonAnimation("animation/none.json", "animation/none.atlas"));
    EXPECT_EQ(g_FightAnimTable.size(), 1u);
    // The table shares its skeletons with their users, so emptying it lets go of its own
    // references and destroys none that a hero still holds.
    clearFightSkeletonAnimation();
    EXPECT_TRUE(g_FightAnimTable.empty());
    EXPECT_TRUE(fighterSkeleton(animOf(hero))) << "the hero keeps its own";
}

// Whether a fight skeleton plays, and what, as the rules know it: with a screen its own
// skeleton decides (loaded or not, its own sequences), with none the timing table, which loads
// and keeps nothing. Art the table lacks, or a table entry whose art does not load, is known on
// one side only: a screen and the headless fight then time different things, as they would in
// the game.
TEST_F(HeroAnimationTest, ASkeletonIsKnownByItsLoadWithAScreenAndByTheTimingTableWithout) {
    const std::string fighter = "animation/fighter/fighter.json";
    const std::string caocao = "animation/hero/character_caocao/character_caocao.json";
    struct Case {
        std::string file, atlas, sequence;
        bool knownDrawn, playsDrawn;        // with a screen
        bool knownHeadless, playsHeadless;  // with none
    };
    // The two sides can differ either way. The caocao art loads and plays skill5 on a screen but
    // is unknown without one; the fighter with the missing atlas is the reverse. A fighter asked
    // for skill5 is known on both sides and plays on neither, so being known does not mean having
    // the sequence.
    const Case cases[] = {
        {fighter, "animation/fighter/fighter.atlas", "phyattack", true, true, true, true},
        {fighter, "animation/fighter/fighter.atlas", "skill5", true, false, true, false},
        // Shipped art the fixtures' table does not hold.
        {caocao, "animation/hero/character_caocao/character_caocao.atlas", "skill5", true, true, false, false},
        // The table holds it, but its atlas is missing: no skeleton loads.
        {fighter, "animation/none.atlas", "phyattack", false, false, true, true},
        {"animation/none.json", "animation/none.atlas", "phyattack", false, false, false, false},
    };
    for (const bool watched : {true, false}) {
        // This one flag decides which source answers: the loaded skeleton when true, the timing
        // table when false.
        g_CombatSystem->watched = watched;
        for (const Case& c : cases) {
            // Each case starts with an empty table, because the size checked below counts what
            // this case alone has added.
            clearFightSkeletonAnimation();
            const size_t made = engine::SkeletonAnimation::madeCount();
            // With a screen, this question loads a skeleton of its own and makeFightSkeleton loads
            // another, hence the 2 expected in the table. Without one, neither call may make any.
            const bool known = fightSkeletonKnown(c.file, c.atlas);
            const kqFightSkeleton shown = makeFightSkeleton(c.file, c.atlas);
            const bool expectKnown = watched ? c.knownDrawn : c.knownHeadless;
            const bool expectPlays = watched ? c.playsDrawn : c.playsHeadless;
            const std::string what = c.file + " " + c.atlas + " " + c.sequence + (watched ? " drawn" : " headless");
            EXPECT_EQ(known, expectKnown) << what;
            EXPECT_EQ(shown.known, expectKnown) << what;
            EXPECT_EQ(shown.plays(c.file, c.sequence), expectPlays) << what;
            EXPECT_EQ(shown.skeleton != nullptr, watched && expectKnown) << what;
            // The battle keeps what a screen loaded, the one the rules asked for and the drawing.
            EXPECT_EQ(g_FightAnimTable.size(), watched && expectKnown ? 2u : 0u) << what;
            if (!watched) {
                EXPECT_EQ(engine::SkeletonAnimation::madeCount(), made) << what;
                // The rules can ask by file and sequence alone, without the struct, and must get
                // the same answer as shown.plays.
                EXPECT_EQ(fightSkeletonPlays(known, c.file, c.sequence), expectPlays) << what;
            }
        }
    }
    // The combat system is a global, so the flag goes back to true for whatever uses it next.
    g_CombatSystem->watched = true;
    clearFightSkeletonAnimation();
}

TEST_F(HeroAnimationTest, AMissingSkeletonFileOrAFailedCreationGivesNoneWithItsLine) {
    const int missing = countLogs("createSkeletonAnimation failed, file is not exist: animation/none.json");
    // The atlas named here exists, so it is the missing data file that stops the creation, and the
    // line logged names that file.
    EXPECT_FALSE(createSkeletonAnimation("animation/none.json", "animation/fighter/fighter.atlas"));
    EXPECT_EQ(countLogs("createSkeletonAnimation failed, file is not exist: animation/none.json"), missing + 1);

    // The data file is there but its atlas is not: the cache cannot make the node.
    const std::string failed =
        "failed to create skeleton animation(animation/fighter/fighter.json, animation/none.atlas)";
    // Counting before and after ties the new line to this one call, whatever the log already
    // holds.
    const int before = countLogs(failed);
    EXPECT_FALSE(createFightSkeletonAnimation("animation/fighter/fighter.json", "animation/none.atlas"));
    EXPECT_EQ(countLogs(failed), before + 1);
    // The two failures log different lines: a missing atlas must not be reported as a missing data
    // file.
    EXPECT_EQ(countLogs("file is not exist: animation/fighter/fighter.json"), 0);
}

}  // namespace
