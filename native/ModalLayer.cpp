/*
 * Keeps one list of the modal layers now shown and works out from it where the next one goes.
 * doModel() enters a layer in the list, exitModel() takes it out, and so does the destructor,
 * because the list holds bare pointers.
 */
#include "native/ModalLayer.hpp"

#include <algorithm>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace {
// The modal layers now on a scene, oldest first.
std::vector<ModalLayer*>& activeLayers() {
    static std::vector<ModalLayer*> list;
    return list;
}
}  // namespace

engine::RefPtr<ModalLayer> ModalLayer::create() { return engine::make<ModalLayer>(); }

ModalLayer::ModalLayer() {
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

ModalLayer::~ModalLayer() {
    auto& list = activeLayers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ModalLayer::bindChild(engine::Node* node) {
    if (!node) return;
    // The old parent may hold the last reference, so this one carries the node across the move.
    engine::RefPtr<engine::Node> hold(node);
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node);
}

void ModalLayer::doModel(engine::Node* scene) {
    if (!scene) scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::logLine("ModalLayer: no scene to show on");
        return;
    }
    engine::RefPtr<ModalLayer> hold(this);
    exitModel();
    auto& list = activeLayers();
    int z = kFirstZOrder, priority = kFirstPriority;
    // With one layer shown at z 100000 and priority -1000, the next gets 100001 and -1004. This
    // layer has already left the list, so showing it again does not count itself.
    for (ModalLayer* other : list) {
        z = std::max(z, other->getLocalZOrder() + 1);
        priority = std::min(priority, other->getTouchPriority() - kPriorityStep);
    }
    z = std::min(z, kTopZOrder);
    setTouchPriority(priority);
    setTouchGroupPriority(priority);
    scene->addChild(this, z);
    list.push_back(this);
    m_active = true;
}

void ModalLayer::exitModel() {
    auto& list = activeLayers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_active = false;
    if (getParent()) {
        engine::RefPtr<ModalLayer> hold(this);
        removeFromParentAndCleanup(false);
    }
}
