#pragma once
// The scene every scene of the client is: it reacts to its own node events, cleans the
// sprite frames of the images it was told about when it exits, tests points against nodes
// and adds the black letterbox bars on narrow screens.
//
// Node events, as the scene hears them (the engine's order, see engine/Node.hpp):
//   enter                    -> onSceneEnter()
//   enterTransitionFinish    -> onEnterTransitionFinish()
//   exitTransitionStart      -> onExitTransitionStart()
//   exit                     -> the auto-clean images' frames are removed, then onSceneExit()
//   cleanup                  -> onCleanup()
// The hooks are empty; a scene overrides those it needs.
#include <climits>
#include <optional>
#include <set>
#include <string>

#include "engine/Scene.hpp"

class SceneExtend : public engine::Scene {
public:
    // The letterbox bars lie above everything the scene will ever hold and take every touch
    // that begins on them.
    static constexpr int kBorderZOrder = INT_MAX;
    static constexpr int kBorderTouchPriority = -10000000;
    static constexpr int kTopBorderTag = 0x7FFF0001;
    static constexpr int kBottomBorderTag = 0x7FFF0002;

    SceneExtend();
    const char* kindName() const override { return "SceneExtend"; }

    // Registers the scene's node-event handler (the constructor does it).
    void extend();
    // When the scene exits, the sprite frames of this image (a sheet) leave the cache.
    void addAutoCleanImage(const std::string& imageName);
    // Whether the world point lies inside the node's rectangle on screen: its position in
    // world space, its size times the scales of it and all its ancestors, placed by its anchor.
    static bool checkHit(const engine::Node* node, float x, float y);
    // Two opaque black bars, above and below the content, on a narrow screen; nothing on a
    // wide one.
    void addUpDownBorder();

    const std::optional<std::set<std::string>>& autoCleanupImages() const { return AUTO_CLEANUP_IMAGES; }

protected:
    virtual void onSceneEnter() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onSceneExit() {}
    virtual void onCleanup() {}

private:
    void onNodeEvent(engine::NodeEvent e);
    std::optional<std::set<std::string>> AUTO_CLEANUP_IMAGES;
};
