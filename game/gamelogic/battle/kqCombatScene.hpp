#pragma once
// The stage a battle is drawn on, and the decorated backdrop of the login screen: the scene
// of an id from the scene table (a background picture, an optional foreground, looping
// skeletal layers or pictures in their z-orders), laid out on the 1136 x 640 design area and
// fitted to the frame. Empty after create and after free; load first empties it.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"

class kqCombatScene : public engine::Node {
public:
    // Design area, and where a layer or background without its own place goes.
    static constexpr float kDesignWidth = 1136, kDesignHeight = 640;
    static constexpr float kCentreX = 568, kCentreY = 320;
    // A background that is not exactly 640 high has its top edge here.
    static constexpr float kTopEdgeY = 670;

    // Made empty and held for the caller, who gives the hold up after free.
    static engine::RefPtr<kqCombatScene> create();
    const char* kindName() const override { return "kqCombatScene"; }

    void init();
    // Builds the stage of the id; an id the scene table lacks logs
    // "warning: invalid sceneId: <id>" and leaves the scene empty.
    void load(int sceneId);
    // Removes the skeletal layers and every other child (their animations stopped) and
    // forgets the scene record.
    void free();
    // Fits the scene to the frame as a layout is fitted.
    void adapter();
    // The first entry of the scene table with that id, or nullptr.
    static const nlohmann::ordered_json* getConfig(int sceneId);

    // The record in use; nullptr before load and after free.
    const nlohmann::ordered_json* config = nullptr;
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> skeletonList;
};
