#pragma once
// The city map view of the city window: the layout "main_scene", whose container (the node of
// tag 0 of its root) holds five layers turning about one centre: the sky, a ring of clouds
// turning on its own, a ring of mountains turning by 0.6 of the land's angle, the fence and
// the land carrying the twelve buildings. A horizontal drag turns the land (10 points a
// degree, between -60 and 100 degrees) and a release flings it on; day and night follow the
// server clock (night from 19:00:00 to 06:00:00).
//
// Companions: the building set (kqMainScene_Building), which makes the building objects and
// hands them every frame and touch, and the day and night dressers, which dress the sky and
// tint the land.
#include <optional>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"

class kqMainWnd_Scene;

class kqMainScene_Building : public engine::Ref {
public:
    static engine::RefPtr<kqMainScene_Building> createMainSceneBuilding(engine::Node* container);
    void onFrameUpdate(double dt);
    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);
    void free();

    const std::vector<engine::RefPtr<kqBuilding>>& buildings() const { return m_buildings; }

private:
    engine::Vec2 m_start;
    std::vector<engine::RefPtr<kqBuilding>> m_buildings;
};

class kqMainScene_Daytime : public engine::Ref {
public:
    static constexpr const char* kSky = "image/main/scene/main_scene_bg.jpg";
    static engine::RefPtr<kqMainScene_Daytime> createMainSceneDaytime(engine::Node* container);
    void enter(kqMainWnd_Scene& view);
    void exit(kqMainWnd_Scene& view) {}
};

class kqMainScene_Night : public engine::Ref {
public:
    static constexpr const char* kSky = "image/main/scene/night_sky.jpg";
    static constexpr const char* kStar1 = "image/main/scene/night_star_1.png";
    static constexpr const char* kStar2 = "image/main/scene/night_star_2.png";
    static constexpr const char* kMoon = "image/main/scene/moon.png";
    static engine::RefPtr<kqMainScene_Night> createMainSceneNight(engine::Node* container);
    void enter(kqMainWnd_Scene& view);
    void exit(kqMainWnd_Scene& view);
    // The night's tints: the view's nightEffect and every building's animation.
    void onDark(kqMainWnd_Scene& view);
};

class kqMainWnd_Scene : public engine::Ref {
public:
    static constexpr float kMaxAngle = 100;
    static constexpr float kMinAngle = -60;
    static constexpr float kDefaultTurnSeconds = 0.15f;
    static constexpr float kMountainShare = 0.6f;
    static constexpr float kCloudTurnSeconds = 600;
    static constexpr float kPointsPerDegree = 10;
    static constexpr float kFlingDivisor = 100;
    static constexpr double kLeastFlingSeconds = 1;
    static constexpr const char* kLayoutName = "main_scene";
    static constexpr const char* kCloud = "image/main/scene/layer_ios/cloud.png";
    static constexpr const char* kMountain = "image/main/scene/layer_ios/mountain.jpg";
    static constexpr const char* kMountainMask = "image/main/scene/layer_ios/mountain_mask.jpg";
    static constexpr const char* kFence = "image/main/scene/layer_ios/fence.jpg";
    static constexpr const char* kFenceMask = "image/main/scene/layer_ios/fence_mask.jpg";
    static constexpr const char* kEarth = "image/main/scene/layer_ios/earth.jpg";
    static constexpr const char* kEarthMask = "image/main/scene/layer_ios/earth_mask.jpg";
    // The point every turning picture is centred on, in the container's space.
    static constexpr engine::Vec2 kCentre{1050, 1043};

    // Makes and initialises the view on the city window's map layer; nullptr (logged) without
    // the layout or its container.
    static engine::RefPtr<kqMainWnd_Scene> createMainWndScene(engine::Node* mapLayer);
    ~kqMainWnd_Scene() override;

    // refreshTime, then the building set's frame.
    void onFrameUpdate(double dt);
    // Turns the mountains to angle x 0.6 and the fence and the land to the angle: at once, or
    // over `duration` seconds (0.15 when absent). The angle is not clamped.
    void rotateScene(float angle, bool animated, std::optional<float> duration = std::nullopt);
    // The land's angle now.
    float landAngle() const;

    // --- day and night (ESceneTime) -----------------------------------------------------------
    void setTime(int t);
    void refreshTime();
    void nightEffect();
    void dayEffect();

    // Frees the building set.
    void free();

    // --- touches of the map (world points) ----------------------------------------------------
    // False (the touch is left to the control under it) on a control of the city window.
    bool touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);

    engine::Node* skyLayer() const { return m_skyLayer; }
    engine::Node* cloudLayer() const { return m_cloudLayer; }
    engine::Node* mountainLayer() const { return m_mountainLayer; }
    const std::vector<engine::RefPtr<engine::Sprite>>& earthTex() const { return m_earthTex; }
    const std::optional<int>& curTime() const { return m_curTime; }
    const engine::RefPtr<kqMainScene_Building>& buildingHandler() const { return m_buildingHandler; }



private:
    bool init(engine::Node* mapLayer);
    engine::RefPtr<engine::Node> m_root;
    engine::RefPtr<engine::Layer> m_container;
    engine::Node* m_skyLayer = nullptr;
    engine::Node* m_cloudLayer = nullptr;
    engine::Node* m_mountainLayer = nullptr;
    engine::Node* m_fenceLayer = nullptr;
    engine::Node* m_earthLayer = nullptr;
    engine::Node* m_buildingLayer = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> m_cloudTex;
    std::vector<engine::RefPtr<engine::Sprite>> m_mountainTex;
    std::vector<engine::RefPtr<engine::Sprite>> m_fenceTex;
    std::vector<engine::RefPtr<engine::Sprite>> m_earthTex;
    bool m_touchMoveBegan = false;
    engine::Vec2 m_startPos;
    float m_startRotate = 0;
    double m_startTime = 0;
    std::optional<int> m_curTime;
    engine::RefPtr<kqMainScene_Building> m_buildingHandler;
    engine::RefPtr<kqMainScene_Daytime> m_daytimeHandler;
    engine::RefPtr<kqMainScene_Night> m_nightHandler;
};
