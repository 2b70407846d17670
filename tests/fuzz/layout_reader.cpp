// A designer layout file (ui/NAME.json): read into its node tree and animation managers, put
// on the running scene so that its auto-play timelines run a few frames, then taken off.
// fuzz-read-seed: herotagTip.json
// fuzz-links: engine
#include "engine/LayoutReader.hpp"
#include "engine/Scene.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqfuzz::Engine engine;
    engine.putFile(engine::LayoutReader::layoutFileFor("kq-fuzz-layout"), kqfuzz::textOf(data, size));
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
    if (engine::RefPtr<engine::Node> root = reader->readNodeGraphFromFile("kq-fuzz-layout")) {
        kqfuzz::readCount() += 1 + root->getChildrenCount();
        scene->addChild(root.get());
        engine.harness().stepFrames(3);
        for (auto& manager : reader->getAnimationManagers())
            for (const std::string& name : manager->getSequenceNames()) manager->runAnimationsForSequenceNamed(name);
        engine.harness().stepFrames(3);
        root->removeFromParentAndCleanup(true);
    }
    return 0;
}
