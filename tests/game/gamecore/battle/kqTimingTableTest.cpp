// The timing table decides how long a fight waits for a sequence, and the drawing follows it:
// the same fixture fighter and effect drawn from art whose sequences last twice as long keep the
// table's lengths, and their sequences play twice as fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqEffectView.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqSpineInstantEffect.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// Rewrites the fixture art on disk and puts it in front of the originals, so a test can change the
// drawn lengths and bone places while the timing table stays put. A test calls useStretchedArt
// before it asks for a fighter or effect, since the swap is meant for skeletons loaded after it.
class TimingTableTest : public effecttest::EffectTest {
protected:
    // A root before the fixtures holding the fixture skeletons with every sequence, key and
    // event `factor` times as long and every bone's offset but the root's `factor` times as
    // far; the timing table stays the fixtures'.
    void useStretchedArt(double factor) {
        const fs::path fixtures = KQ_TEST_FIXTURES "/game/battle";
        const fs::path root = h.writableFolder() + "/stretched";
        // Just these two folders are rewritten; a path outside them is not under the new root and
        // has to come from the roots listed after it.
        for (const char* folder : {"animation/fighter", "effect/spine/fx_test"}) {
            fs::create_directories(root / folder);
            for (const auto& file : fs::directory_iterator(fixtures / folder)) {
                const fs::path to = root / folder / file.path().filename();
                // Files other than JSON go over unchanged. A test may call this several times into
                // the same folder, so an existing copy must be overwritten, or copy_file would
                // fail on the second factor.
                if (file.path().extension() != ".json") {
                    fs::copy_file(file.path(), to, fs::copy_options::overwrite_existing);
                    continue;
                }
                nlohmann::json data = nlohmann::json::parse(std::ifstream(file.path()));
                // A bone without a parent is the root and keeps its offset. An axis the JSON
                // leaves out counts as 0 and is written back as 0, whatever the factor.
                if (data.contains("bones"))
                    for (auto& bone : data["bones"])
                        if (bone.contains("parent"))
                            for (const char* axis : {"x", "y"})
                                bone[axis] = bone.value(axis, 0.0) * factor;
                // Duration, key times and event times must all scale together, so that an event
                // halfway through a sequence stays halfway through it.
                for (auto& [name, sequence] : data["sequences"].items()) {
                    sequence["duration"] = sequence["duration"].get<double>() * factor;
                    if (sequence.contains("bones"))
                        for (auto& [bone, keys] : sequence["bones"].items())
                            for (auto& key : keys) key["time"] = key["time"].get<double>() * factor;
                    if (sequence.contains("events"))
                        for (auto& event : sequence["events"]) event["time"] = event["time"].get<double>() * factor;
                }
                // The unnamed stream closes at the end of this statement, so the file is complete
                // before anything loads it.
                std::ofstream(to) << data.dump();
            }
        }
        // The stretched root comes first so that its skeletons win over the fixtures' files of the
        // same relative path.
        director()->getFileUtils()->setResourceRoots({root.string(), fixtures.string(), KQ_SOURCE_ROOT});
        clearDataModuleCache();
    }
};

TEST_F(TimingTableTest, TheFightWaitsTheTablesLengthsWhateverTheArt) {
    struct Case {
        const char* sequence;
        double wait;  // the table's length less the lead
    };
    // The phyattack entry is 1.2 s in the table and the wait is 0.8, so its lead is 0.4. skill2
    // has no length in the table and waits 0.
    const Case cases[] = {{"phyattack", 0.8}, {"show", 0.5}, {"die", 0.1}, {"skill1", 0}, {"skill2", 0}};
    addEffect(40, effecttest::kSkeletonFx);
    int cell = 0;
    for (double factor : {1.0, 2.0, 0.5}) {
        useStretchedArt(factor);
        // Each factor uses a cell of its own, 1 to 3, so no round asks for a fighter at a cell
        // already used with other art.
        ++cell;
        kqHeroAnimation* anim = fighter(ForceType::Left, cell)->anim.get();
        ASSERT_TRUE(anim && fighterSkeleton(anim));
        for (const Case& c : cases)
            EXPECT_NEAR(anim->getAnimDuration(c.sequence), c.wait, 1e-6) << c.sequence << " art x" << factor;
        auto* effect =
            static_cast<kqSpineInstantEffect*>(g_EffectSystem->createInstantEffect(fighter(ForceType::Right, cell), 40));
        ASSERT_TRUE(effect && effectTrack(effect));
        EXPECT_NEAR(effect->getDurationTime(), 0.8, 1e-6) << "the effect lives the table's length, art x" << factor;
        // End time is in the art's seconds, and dividing by the time scale gives seconds on
        // screen. Art twice as long must therefore run at twice the scale for the quotient to stay
        // 0.8.
        EXPECT_NEAR(effectTrack(effect)->getEndTime() / effectTrack(effect)->getTimeScale(), 0.8, 1e-5)
            << "and its picture is drawn in that time, art x" << factor;
        g_EffectSystem->clear();
    }
}

TEST_F(TimingTableTest, TheDrawnSequenceTakesTheTablesLength) {
    useStretchedArt(2);
    kqHeroAnimation* anim = fighter(ForceType::Left, 1)->anim.get();
    engine::SkeletonAnimation* skeleton = fighterSkeleton(anim);
    ASSERT_TRUE(skeleton);
    anim->setAnimation("phyattack", false);
    ASSERT_TRUE(skeleton->getCurrent(0));
    EXPECT_FLOAT_EQ(skeleton->getCurrent(0)->getEndTime(), 2.4f) << "the art's own length";
    // 2.4 s of art squeezed into 1.2 s gives 2.4 / 1.2 = 2.
    EXPECT_FLOAT_EQ(skeleton->getCurrent(0)->getTimeScale(), 2.0f) << "played in the table's 1.2 s";
    anim->playAnimationOnce("show", "idle", 0.1f, 0);
    EXPECT_FLOAT_EQ(skeleton->getCurrent(0)->getTimeScale(), 2.0f);
    anim->setAnimationStartTime("phyattack", 0.3f, 1.5f);
    // The two speeds multiply: 1.5 asked for times 2.0 for the stretched art is 3.0.
    EXPECT_FLOAT_EQ(skeleton->getCurrent(0)->getTimeScale(), 3.0f) << "on top of the speed asked for";
    EXPECT_EQ(kqTimingTable::sequenceLength("animation/fighter/fighter.json", "phyattack"), 1.2f);
    // A sequence missing from a known skeleton and a skeleton missing altogether both give an
    // empty answer, not an error.
    EXPECT_FALSE(kqTimingTable::sequenceLength("animation/fighter/fighter.json", "skill2"));
    EXPECT_FALSE(kqTimingTable::sequenceLength("animation/none/none.json", "idle"));
}

// A missile leaves from and flies to the table's bones: art whose bones stand elsewhere moves
// neither its start nor its end, so neither its flight time.
TEST_F(TimingTableTest, TheBonesAMissileFliesBetweenAreTheTablesWhateverTheArt) {
    EXPECT_EQ(kqTimingTable::bonePosition("animation/fighter/fighter.json", "bone19"), (kqVec2{30, 50}));
    EXPECT_FALSE(kqTimingTable::bonePosition("animation/fighter/fighter.json", "nope"));
    EXPECT_FALSE(kqTimingTable::bonePosition("animation/none/none.json", "bone19"));
    int cell = 0;
    for (double factor : {2.0, 0.5}) {
        useStretchedArt(factor);
        ++cell;
        kqHero* left = fighter(ForceType::Left, cell);
        kqHero* right = fighter(ForceType::Right, cell);
        ASSERT_TRUE(fighterSkeleton(fighterOf(left)->animationPart()) && fighterSkeleton(fighterOf(right)->animationPart()));
        const engine::Vec2 drawn = *fighterSkeleton(fighterOf(left)->animationPart())->getBonePosition("bone19");
        // Guards the checks below: if the stretched art still drew the bone at 30, 50, they could
        // not tell the table's place from the art's.
        EXPECT_NE(drawn, (engine::Vec2{30, 50})) << "the art's bone moved, art x" << factor;
        EXPECT_EQ(findBonePosition(left, "bone19"), (kqVec2{30, 50})) << "art x" << factor;
        // The two sides mirror each other in x, -12 for the left and 12 for the right, while the
        // height stays 90.
        EXPECT_EQ(findBonePosition(left, "fxdummy_behit", ForceType::Left), (kqVec2{-12, 90})) << "art x" << factor;
        EXPECT_EQ(findBonePosition(right, "fxdummy_behit", ForceType::Right), (kqVec2{12, 90})) << "art x" << factor;
    }
}

}  // namespace
