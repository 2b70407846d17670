#pragma once
// One building of the city map, bound to its node in the layout "main_scene" (the child of the
// land's building layer tagged with the building's type). It plays the building's idle
// animation, shows its name on the banner, and for the palace and the farm their level, the
// count-down of a running upgrade, the levy badge and the level-up arrow; it shows a red dot,
// the training ground's double-drop badge, lights up under a finger and opens the building's
// feature on a tap (a window, a levy, or a bubble saying from which level it opens).
//
// The building set of the city map makes one per entry of kqBuildingDefine::buildingConfig and
// hands it every frame and every touch of the map. A part missing from the layout is left out
// (with a log line); a building without a state entry shows no level or count-down but still
// answers a tap.
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/city/kqBuildingDefine.hpp"

class kqUIAnimation2;

class kqBuilding : public engine::Ref {
public:
    static constexpr const char* kHammerSkeleton = "effect/spine/ui_chuizi/chuzi.json";
    static constexpr const char* kHammerAtlas = "effect/spine/ui_chuizi/chuzi.atlas";
    static constexpr const char* kLevelBg = "image/main/scene/banner/level_bg.png";
    static constexpr const char* kLevelUpTag = "image/main/levelUp_tag.png";
    static constexpr const char* kDoubleBadge = "image/shared/double.png";
    static constexpr const char* kUpgradeSound = "sound/ui_building_upgrade.mp3";
    static constexpr const char* kLevySound = "sound/ui_resource_gain.mp3";
    static constexpr const char* kLevyEffect = "ui_fengshou02";
    static constexpr const char* kHarvestEffect = "ui_fengshou";
    // The hammer plays this long before the building bounces.
    static constexpr float kHammerSeconds = 11.0f / 12.0f;

    // Makes the object on the building layer of the city layout and runs init.
    static engine::RefPtr<kqBuilding> create(engine::Node* buildingLayer, const kqBuildingDefine::BuildingConfig& config);
    ~kqBuilding() override;

    // --- lifecycle --------------------------------------------------------------------------
    void init(engine::Node* buildingLayer, const kqBuildingDefine::BuildingConfig& config);
    // Unregisters the two events of the palace and the farm.
    void free();
    // The double-drop badge at most once a minute, then updateBuilding and updateNotify.
    void onFrameUpdate(double dt);

    // --- touches of the map (world points) ----------------------------------------------------
    // The highlight shows while the point lies on the touch button; lifting the finger hides it.
    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);

    // --- actions ------------------------------------------------------------------------------
    // A tap on the building: the legion hall's own rule, the opening level, the palace's and
    // the farm's levy or window, else the building's feature.
    void onTouch();
    // A tap on the levy badge: the palace levies gold, the farm food.
    void onLevy();
    // On Event_BuildingLevelUpAnim: the hammer and the bounce, on the building last asked to rise.
    void onLevelUpAnimAck();
    // On Event_WealthIncome_Ack: the levy effect of the building whose money was levied.
    void onLevyAck();

    // --- set-up and frame steps ---------------------------------------------------------------
    void createBuildingLevelUpTag();
    void createLevyEffects();
    // The training ground's double-drop badge shows while a double drop runs for the tower,
    // hero trials or the expedition.
    void refreshDoubleTitle();
    // The count-down, the levy badge, the level-up arrow and the level plate.
    void updateBuilding();
    void updateNotify();

    bool hasLevels() const;
    // The levy badge shows (the palace's or the farm's).
    bool levyShows() const;

    int buildingType() const { return m_buildingType; }
    const engine::RefPtr<engine::Node>& node() const { return m_node; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    const engine::RefPtr<engine::Node>& dummyAnimNode() const { return m_dummyAnimNode; }
    const engine::RefPtr<engine::SkeletonAnimation>& anim() const { return m_anim; }
    engine::Node* spriteBanner() const { return m_spriteBanner; }
    engine::Node* spriteHighlight() const { return m_spriteHighlight; }
    const engine::RefPtr<engine::Sprite>& spriteNotify() const { return m_spriteNotify; }
    engine::Node* levelup() const { return m_levelup; }
    engine::Label* levelup_time() const { return m_levelup_time; }
    engine::Node* levy() const { return m_levy; }
    const engine::RefPtr<kqUIAnimation2>& fxChuizhi() const { return m_fxChuizhi; }
    const engine::RefPtr<engine::Node>& levyFxNode() const { return m_levyFxNode; }
    const engine::RefPtr<engine::Node>& harvestFxNode() const { return m_harvestFxNode; }
    const engine::RefPtr<engine::Sprite>& bgDouble() const { return m_bgDouble; }

private:
    bool m_registered = false;
    // --- parts ---------------------------------------------------------------------------------
    kqBuildingDefine::BuildingConfig m_config;
    int m_buildingType = 0;
    engine::RefPtr<engine::Node> m_node;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::RefPtr<engine::Node> m_dummyAnimNode;
    engine::RefPtr<engine::SkeletonAnimation> m_anim;
    engine::Node* m_spriteBanner = nullptr;
    engine::Node* m_spriteHighlight = nullptr;
    engine::RefPtr<engine::Sprite> m_spriteNotify;
    engine::RefPtr<engine::Sprite> m_spriteLevelBg;
    engine::RefPtr<engine::Label> m_lbLevel;
    engine::RefPtr<engine::Sprite> m_levelup_tag;
    engine::Node* m_levelup = nullptr;
    engine::Node* m_levelup_fg = nullptr;
    engine::Label* m_levelup_time = nullptr;
    engine::Node* m_levy = nullptr;
    engine::ControlButton* m_levy_btn = nullptr;
    engine::Sprite* m_levy_bj = nullptr;
    engine::RefPtr<kqUIAnimation2> m_fxChuizhi;
    engine::RefPtr<engine::Node> m_levyFxNode;
    engine::RefPtr<engine::ParticleSystem> m_particalLevy;
    engine::RefPtr<engine::Node> m_harvestFxNode;
    engine::RefPtr<engine::ParticleSystem> m_particalHarvest;
    engine::RefPtr<engine::Sprite> m_bgDouble;
    double m_lastDoubleRefreshAccumTime = 0;
    std::string m_levySilverPic;
    std::string m_levyFoodPic;
};
