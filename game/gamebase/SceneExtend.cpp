/*
 * Routes a scene's node events to its own hooks and gives scenes image clean-up, hit testing and
 * border bars. The constructor installs the event handler; images registered while the scene is in
 * use are dropped from the frame cache when it exits.
 */
#include "game/gamebase/SceneExtend.hpp"

#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/GlobalVars.hpp"

SceneExtend::SceneExtend() { extend(); }

void SceneExtend::extend() {
    // The handler captures this without holding a reference, so it must not outlive the scene.
    setEventHandler([this](engine::NodeEvent e) { onNodeEvent(e); });
}

void SceneExtend::onNodeEvent(engine::NodeEvent e) {
    switch (e) {
        case engine::NodeEvent::Enter: onSceneEnter(); break;
        case engine::NodeEvent::EnterTransitionFinish: onEnterTransitionFinish(); break;
        case engine::NodeEvent::ExitTransitionStart: onExitTransitionStart(); break;
        case engine::NodeEvent::Exit:
            if (AUTO_CLEANUP_IMAGES) {
                engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
                // Frames go before onSceneExit runs, so that hook must not count on them. Clearing
                // the set means a scene entered again has to register its images anew.
                for (const std::string& image : *AUTO_CLEANUP_IMAGES) frames->removeSpriteFramesFromFile(image);
                AUTO_CLEANUP_IMAGES->clear();
            }
            onSceneExit();
            break;
        case engine::NodeEvent::Cleanup: onCleanup(); break;
    }
}

void SceneExtend::addAutoCleanImage(const std::string& imageName) {
    if (!AUTO_CLEANUP_IMAGES) AUTO_CLEANUP_IMAGES.emplace();
    AUTO_CLEANUP_IMAGES->insert(imageName);
}

// Builds an upright world rectangle from the anchor's world position and the product of all scales
// up to the root. A null node is never hit.
bool SceneExtend::checkHit(const engine::Node* node, float x, float y) {
    if (!node) return false;
    engine::Vec2 pos = node->getPosition();
    if (const engine::Node* parent = node->getParent()) pos = parent->convertToWorldSpace(pos);
    float sx = 1, sy = 1;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    engine::Size size = node->getContentSize();
    float w = size.width * sx, h = size.height * sy;
    engine::Vec2 anchor = node->getAnchorPoint();
    engine::Rect r(pos.x - anchor.x * w, pos.y - anchor.y * h, w, h);
    // A mirrored node (negative scale) still covers its rectangle.
    if (r.size.width < 0) {
        // With the anchor in the middle at x 100 and a width of -40, the origin starts at 120;
        // moving it to 80 with width 40 covers 80 to 120.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r.containsPoint({x, y});
}

void SceneExtend::addUpDownBorder() {
    // Bars are added only for the 4:3 layout; each call adds a new pair.
    if (!g_Layout || !g_Layout->isWHRatio4_3()) return;
    const float width = static_cast<float>(g_Layout->FRAME_WIDTH);
    const float height = static_cast<float>(g_Layout->fullScreenWndOffsetY());
    const float frameHeight = static_cast<float>(g_Layout->FRAME_HEIGHT);
    auto makeBar = [&](float y, int tag) {
        auto bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), width, height);
        bar->setPosition(0, y);
        bar->setTag(tag);
        // A plain pointer, because a counted one held by the bar's own callback would keep the bar
        // alive in a cycle.
        engine::LayerColor* self = bar.get();
        engine::TouchCallbacks cb;
        cb.began = [self](engine::Touch& t) {
            // Claims touches on the visible bar, which are then swallowed; others pass on.
            return self->isVisibleInTree() && self->getWorldBoundingBox().containsPoint(t.getLocation());
        };
        bar->setTouchCallbacks(std::move(cb));
        bar->setTouchPriority(kBorderTouchPriority);
        bar->setSwallowsTouches(true);
        bar->setTouchEnabled(true);
        addChild(bar.get(), kBorderZOrder);
    };
    makeBar(frameHeight - height, kTopBorderTag);
    makeBar(0, kBottomBorderTag);
}
