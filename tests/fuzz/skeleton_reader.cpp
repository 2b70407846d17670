// A skeleton file of our format: read, made into a node on the running scene, its sequences
// played (set, queued and mixed), its bones asked for and the node drawn, then taken off. The
// atlas beside it is fixed; the cache that shares parsed skeletons is emptied afterwards.
// fuzz-read-seed: character_caocao.json
// fuzz-links: engine
#include <algorithm>

#include "engine/Scene.hpp"
#include "engine/Skeleton.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"

namespace {
// Each sequence played costs a few frames; a handful shows how playback takes the data.
constexpr size_t kPlayedSequences = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        kqfuzz::Engine engine;
        const std::string skeleton = engine.putFile("kq-fuzz/skeleton.json", kqfuzz::textOf(data, size));
        const std::string atlas = engine.putFile("kq-fuzz/skeleton.atlas", "skeleton.png\nsize: 100,150\n");
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        if (engine::RefPtr<engine::SkeletonAnimation> node = engine::SkeletonAnimation::create(skeleton, atlas)) {
            scene->addChild(node.get());
            const engine::SkeletonData& parsed = node->getSkeletonData();
            kqfuzz::readCount() += parsed.bones.size();
            const size_t played = std::min(parsed.sequences.size(), kPlayedSequences);
            for (size_t i = 0; i < played; ++i) {
                const std::string& name = parsed.sequences[i].name;
                const std::string& next = parsed.sequences[(i + 1) % parsed.sequences.size()].name;
                node->setMix(name, next, 0.2f);
                node->setAnimation(0, name, i % 2 == 0);
                node->addAnimation(0, next, false, 0);
                engine.harness().stepFrames(4);
                for (const engine::SkeletonBone& bone : parsed.bones) (void)node->getBoneWorldPosition(bone.name);
            }
            node->setFlipX(true);
            (void)engine.harness().draw();
            node->removeFromParentAndCleanup(true);
        }
    }
    engine::SkeletonDataCache::shared().removeAll();
    return 0;
}
