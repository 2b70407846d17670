#pragma once
// The stage a battle is drawn on, and the decorated backdrop of the login screen: the scene
// of an id from the scene table (a background picture, an optional foreground, looping
// skeletal layers or pictures in their z-orders), laid out on the 1136 x 640 design area and
// fitted to the frame. Empty after create and after free; load first empties it.
//
// In a battle it is the stage (kqCombatStage): the battle screen loads the battle's scene,
// adds the bubble layer, then each side adds its heroes in cell order. The heroes are the
// sides'; the scene only lists them.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"
#include "game/gamecore/kqEnums.hpp"

class kqHero;

class kqCombatScene : public engine::Node, public kqCombatStage {
public:
    // Design area, and where a layer or background without its own place goes.
    static constexpr float kDesignWidth = 1136, kDesignHeight = 640;
    static constexpr float kCentreX = 568, kCentreY = 320;
    // A background that is not exactly 640 high has its top edge here.
    static constexpr float kTopEdgeY = 670;
    // Above everything else of the stage, the heroes of a big skill included.
    static constexpr int kBubbleLayerZOrder = ZORDER_TOP + 10000000;
    // A right-side hero is drawn this far above the order its side gives.
    static constexpr int kRightSideZOrder = 100;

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
    // Fits the scene to the frame: the design area spans the frame (between bars on a 4:3 or
    // narrower one), and on a wider frame every child now on it keeps its proportions.
    void adapter();
    // Fits a hero not yet on any parent as adapter fits the children (nothing for one that
    // has a parent: it was fitted when first added).
    void adapterHero(kqHero* hero) const;
    // What adapter fits by, for the current frame: its size, the horizontal and vertical
    // factors over the scene's content size, and whether the frame is 4:3 or narrower (then
    // both factors are the horizontal one).
    struct Factors {
        double frameWidth = kDesignWidth, frameHeight = kDesignHeight;
        double horizontal = 1, vertical = 1;
        bool narrow = false;
    };
    Factors factors() const;

    // --- the stage -----------------------------------------------------------------------
    // adapterHero, the drawing order (the right side's kRightSideZOrder above `zorder`,
    // remembered as the hero's initial one), then the hero goes on the scene and into
    // heroList.
    void addHero(kqHero* hero, int zorder) override;
    // Takes the hero off heroList (its side takes it off the scene).
    void removeHero(kqHero* hero) override;
    // Moves the node (the battle's bubble layer) here from wherever it is, its running
    // animations kept, above everything else.
    void addBubbleLayer(engine::Node* node);
    // Every listed hero visible or not; bubbles and energy balls stay as they are.
    void showHeros();
    void hideHeros();
    // Does nothing: the stage moves with its heroes and layers.
    void update(double dt) {}
    // The first entry of the scene table with that id, or nullptr.
    static const nlohmann::ordered_json* getConfig(int sceneId);

    const nlohmann::ordered_json* config() const { return m_config; }
    const std::vector<engine::RefPtr<engine::SkeletonAnimation>>& skeletonList() const { return m_skeletonList; }
    const std::vector<engine::RefPtr<kqHero>>& heroList() const { return m_heroList; }

private:
    // The record in use; nullptr before load and after free.
    const nlohmann::ordered_json* m_config = nullptr;
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> m_skeletonList;
    // The heroes added, in the order added. Held here only so that a listed hero is never a
    // dangling one; the sides own them and take them off (removeHero, or free).
    std::vector<engine::RefPtr<kqHero>> m_heroList;
};
