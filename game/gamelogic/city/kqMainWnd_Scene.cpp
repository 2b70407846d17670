/*
 * Builds the turning city map out of its layout and drives it by frames and touches. init moves
 * the container from the loaded layout to the map layer, adds the pictures, routes the container's
 * touches to the view, and makes the building set and the two dressers before the first
 * refreshTime. Each frame asks for the time of day again, and setTime runs the dressers only when
 * it has changed. A touch accepted by touchBegan sets m_touchMoveBegan, without which moves and
 * releases are ignored; accepted touches also reach every building.
 */
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace {

// Past this squared distance from its first point a touch is a drag of the map.
constexpr float kDragSquared = 64;
constexpr float kSkyScale = 4, kStarScale = 2, kCloudScale = 2, kMountainScale = 2;
constexpr float kStar1Seconds = 4.2f, kStar2Seconds = 6.5f;
constexpr engine::Color3B kNightBuilding{235, 235, 235};

// A picture centred on the view's centre, under everything else of its layer, its
// transparency from a mask picture.
engine::RefPtr<engine::Sprite> maskedPicture(engine::Node* layer, const char* image, const char* mask, int z,
                                             float scale = 1) {
    // A missing layer or picture gives nullptr, and init then adds nothing to the matching list. A
    // mask that cannot be loaded leaves the picture in place, only unmasked.
    if (!layer) return nullptr;
    engine::RefPtr<engine::Sprite> s = engine::Sprite::create(image);
    if (!s) return nullptr;
    if (mask)
        if (engine::RefPtr<engine::Texture> m = engine::Director::getInstance()->getTextureCache()->addImage(mask))
            s->setMaskTexture(m.get());
    s->setPosition(kqMainWnd_Scene::kCentre);
    s->setScale(scale);
    layer->addChild(s.get(), z);
    return s;
}

// A missing layer is logged but is no failure: the pointer stays null and the code that uses it
// skips that layer.
engine::Node* layerOf(engine::Node* container, const char* name) {
    engine::Node* n = container ? container->getChildByName(name) : nullptr;
    if (!n) engine::logLine(std::string("kqMainWnd_Scene: the layout has no ") + name);
    return n;
}

// Empties the sky layer and puts a sky into it, lower-left corner at its origin.
void putSky(engine::Node* skyLayer, const char* image) {
    if (!skyLayer) return;
    // This also removes the night's stars and moon, so a dresser has to call putSky before it adds
    // anything of its own to the sky.
    skyLayer->removeAllChildren();
    if (auto sky = engine::Sprite::create(image)) {
        sky->setAnchorPoint({0, 0});
        sky->setScale(kSkyScale);
        skyLayer->addChild(sky.get());
    }
}

void tint(const std::vector<engine::RefPtr<engine::Sprite>>& list, engine::Color3B c) {
    // The lists take a sprite only after it was made, so none of them needs a null test here.
    for (const auto& s : list) s->setColor(c);
}

}  // namespace

// ---- The building set ------------------------------------------------------------------------

engine::RefPtr<kqMainScene_Building> kqMainScene_Building::createMainSceneBuilding(engine::Node* container) {
    auto set = engine::RefPtr<kqMainScene_Building>(new kqMainScene_Building());
    engine::Node* buildingLayer = nullptr;
    if (container)
        if (engine::Node* earth = container->getChildByName("earthLayer")) buildingLayer = earth->getChildByName("buildingLayer");
    if (!buildingLayer) engine::logLine("kqMainScene_Building: the layout has no buildingLayer");
    // The set keeps the order of buildingConfig(), with one create call for each entry.
    for (const kqBuildingDefine::BuildingConfig& c : kqBuildingDefine::buildingConfig())
        set->m_buildings.push_back(kqBuilding::create(buildingLayer, c));
    return set;
}

void kqMainScene_Building::onFrameUpdate(double dt) {
    for (const auto& b : m_buildings) b->onFrameUpdate(dt);
}

void kqMainScene_Building::touchBegan(float x, float y) {
    // Kept only for the drag test in touchMoved; the view holds its own start point for turning.
    m_start = {x, y};
    for (const auto& b : m_buildings) b->touchBegan(x, y);
}

void kqMainScene_Building::touchMoved(float x, float y) {
    for (const auto& b : m_buildings) b->touchMoved(x, y);
    // Comparing squares saves the root: 64 means 8 points. A move of 5 and 6 gives 61 and leaves
    // the menu alone, while 6 and 6 gives 72 and hides it. The distance is taken from the first
    // point, not from the last move.
    const float dx = x - m_start.x, dy = y - m_start.y;
    if (dx * dx + dy * dy > kDragSquared && g_MainScene)
        if (kqMainWnd* wnd = g_MainScene->mainWnd()) wnd->hideMainMenu();
}

void kqMainScene_Building::touchEnded(float x, float y) {
    for (const auto& b : m_buildings) b->touchEnded(x, y);
}

void kqMainScene_Building::free() {
    for (const auto& b : m_buildings) b->free();
    // With the list empty, a second free does nothing, which matters because the view's destructor
    // calls free again.
    m_buildings.clear();
}

// ---- Day and night ---------------------------------------------------------------------------

engine::RefPtr<kqMainScene_Daytime> kqMainScene_Daytime::createMainSceneDaytime(engine::Node*) {
    return engine::RefPtr<kqMainScene_Daytime>(new kqMainScene_Daytime());
}

void kqMainScene_Daytime::enter(kqMainWnd_Scene& view) {
    putSky(view.skyLayer(), kSky);
    // Undoes the hiding done by the night's enter.
    if (view.cloudLayer()) view.cloudLayer()->setVisible(true);
}

engine::RefPtr<kqMainScene_Night> kqMainScene_Night::createMainSceneNight(engine::Node*) {
    return engine::RefPtr<kqMainScene_Night>(new kqMainScene_Night());
}

void kqMainScene_Night::enter(kqMainWnd_Scene& view) {
    putSky(view.skyLayer(), kSky);
    if (view.skyLayer()) {
        const std::pair<const char*, float> stars[] = {{kStar1, kStar1Seconds}, {kStar2, kStar2Seconds}};
        for (const auto& [image, seconds] : stars) {
            if (auto star = engine::Sprite::create(image)) {
                // The upper-left corner is the anchor, so the picture hangs down from y 640 of the
                // sky layer.
                star->setAnchorPoint({0, 1});
                star->setPosition({0, 640});
                star->setScale(kStarScale);
                // Each star picture fades out and back in without end. A full cycle is twice its
                // seconds, 8.4 for the first and 13 for the second, so the two twinkle out of
                // step.
                star->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::FadeTo::create(seconds, 0), engine::FadeTo::create(seconds, 255)})).get());
                view.skyLayer()->addChild(star.get());
            }
        }
        if (auto moon = engine::Sprite::create(kMoon)) {
            moon->setAnchorPoint({0, 1});
            moon->setPosition({305, 640});
            view.skyLayer()->addChild(moon.get());
        }
    }
    if (view.cloudLayer()) view.cloudLayer()->setVisible(false);
    onDark(view);
}

// Tints the land pictures and the buildings but leaves the sky alone, so it can run without
// rebuilding the sky. Buildings without an animation are skipped.
void kqMainScene_Night::onDark(kqMainWnd_Scene& view) {
    view.nightEffect();
    if (view.buildingHandler())
        for (const auto& b : view.buildingHandler()->buildings())
            if (b->anim()) b->anim()->setColor(kNightBuilding);
}

// Takes back the tints of onDark only. The night sky needs no removal here because the daytime
// enter, which setTime runs first, has already emptied the sky layer.
void kqMainScene_Night::exit(kqMainWnd_Scene& view) {
    view.dayEffect();
    if (view.buildingHandler())
        for (const auto& b : view.buildingHandler()->buildings())
            if (b->anim()) b->anim()->setColor(engine::Color3B::white());
}

// ---- The view --------------------------------------------------------------------------------

engine::RefPtr<kqMainWnd_Scene> kqMainWnd_Scene::createMainWndScene(engine::Node* mapLayer) {
    auto view = engine::RefPtr<kqMainWnd_Scene>(new kqMainWnd_Scene());
    // On failure the half-made view is dropped; its destructor calls free, which copes with a
    // building set that was never made.
    if (!view->init(mapLayer)) return nullptr;
    return view;
}

kqMainWnd_Scene::~kqMainWnd_Scene() { free(); }

bool kqMainWnd_Scene::init(engine::Node* mapLayer) {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "", true);
    if (!layout) return false;
    m_root = layout.root;
    // The container must be a Layer, since the touch calls below are made on it; a node of another
    // type fails like a missing one.
    m_container = dynamic_cast<engine::Layer*>(m_root->getChildByTag(0));
    if (!m_container) {
        engine::logLine("kqMainWnd_Scene: the layout main_scene has no container layer of tag 0");
        return false;
    }
    // These layer pointers do not own their nodes; they rely on m_container keeping the tree
    // alive.
    m_skyLayer = layerOf(m_container.get(), "skyLayer");
    m_cloudLayer = layerOf(m_container.get(), "cloudLayer");
    m_mountainLayer = layerOf(m_container.get(), "mountainLayer");
    m_fenceLayer = layerOf(m_container.get(), "fenceLayer");
    m_earthLayer = layerOf(m_container.get(), "earthLayer");
    if (m_earthLayer) m_buildingLayer = m_earthLayer->getChildByName("buildingLayer");

    // One full turn in 600 seconds is 0.6 degrees a second. rotateScene leaves this layer out, so
    // a drag does not stop the turning.
    if (m_cloudLayer)
        m_cloudLayer->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCloudTurnSeconds, 360)).get());
    // Four copies of one picture close the ring: each has its lower-right corner on the centre and
    // is turned by 0, 90, 180 or 270 degrees.
    for (int i = 0; i < 4 && m_cloudLayer; ++i) {
        if (auto cloud = engine::Sprite::create(kCloud)) {
            cloud->setAnchorPoint({1, 0});
            cloud->setPosition(kCentre);
            cloud->setScale(kCloudScale);
            cloud->setRotation(90.f * i);
            m_cloudLayer->addChild(cloud.get(), -997);
            m_cloudTex.push_back(cloud);
        }
    }
    if (auto m = maskedPicture(m_mountainLayer, kMountain, kMountainMask, -998, kMountainScale)) m_mountainTex.push_back(m);
    if (auto f = maskedPicture(m_fenceLayer, kFence, kFenceMask, -999)) m_fenceTex.push_back(f);
    if (auto e = maskedPicture(m_earthLayer, kEarth, kEarthMask, -1000)) m_earthTex.push_back(e);

    // The container has to leave its old parent before it gets a new one, and the counted
    // m_container keeps it alive in between. Without a map layer it is still held, but has no
    // parent.
    m_container->removeFromParent();
    if (mapLayer) mapLayer->addChild(m_container.get());
    m_container->setSwallowsTouches(false);
    // The last two callbacks both run touchEnded, so either way of finishing a touch clears
    // m_touchMoveBegan and tells the buildings.
    m_container->setTouchCallbacks({
        [this](engine::Touch& t) { return touchBegan(t.location.x, t.location.y); },
        [this](engine::Touch& t) { touchMoved(t.location.x, t.location.y); },
        [this](engine::Touch& t) { touchEnded(t.location.x, t.location.y); },
        [this](engine::Touch& t) { touchEnded(t.location.x, t.location.y); },
    });
    m_container->setTouchEnabled(true);

    // The building set and the picture lists have to exist before refreshTime, because entering
    // the night at once tints both.
    m_buildingHandler = kqMainScene_Building::createMainSceneBuilding(m_container.get());
    m_daytimeHandler = kqMainScene_Daytime::createMainSceneDaytime(m_container.get());
    m_nightHandler = kqMainScene_Night::createMainSceneNight(m_container.get());
    refreshTime();
    return true;
}

void kqMainWnd_Scene::onFrameUpdate(double dt) {
    // Cheap enough for every frame: setTime returns at once while the time of day stays the same.
    refreshTime();
    if (m_buildingHandler) m_buildingHandler->onFrameUpdate(dt);
}

float kqMainWnd_Scene::landAngle() const { return m_earthLayer ? m_earthLayer->getRotation() : 0; }

void kqMainWnd_Scene::rotateScene(float angle, bool animated, std::optional<float> duration) {
    // The smaller share makes the mountains lag behind the land: an angle of 50 turns them to 30,
    // and the fence and land to 50.
    const std::pair<engine::Node*, float> turns[] = {
        {m_mountainLayer, angle * kMountainShare}, {m_fenceLayer, angle}, {m_earthLayer, angle}};
    for (const auto& [layer, to] : turns) {
        if (!layer) continue;
        // Ends a turn or fling still running, which would otherwise go on changing the angle
        // against the new one. It stops every other action on these layers too.
        layer->stopAllActions();
        if (animated)
            layer->runAction(engine::RotateTo::create(duration.value_or(kDefaultTurnSeconds), to).get());
        else
            layer->setRotation(to);
    }
}

void kqMainWnd_Scene::setTime(int t) {
    // m_curTime is empty until the first call, and an empty optional equals no number, so the
    // first call always dresses the scene.
    if (m_curTime == t) return;
    // The new dresser enters before the old one exits, so an exit must not undo what the enter has
    // just done. On a first call for daytime the night's exit runs without an enter before it and
    // merely sets the colours to white. Any value other than Daytime is taken as night.
    if (t == ESceneTime::Daytime) {
        if (m_daytimeHandler) m_daytimeHandler->enter(*this);
        if (m_nightHandler) m_nightHandler->exit(*this);
    } else {
        if (m_nightHandler) m_nightHandler->enter(*this);
        if (m_daytimeHandler) m_daytimeHandler->exit(*this);
    }
    m_curTime = t;
}

void kqMainWnd_Scene::refreshTime() {
    // Without a player or a season handler it counts as day.
    const bool night = g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->isNight();
    setTime(night ? ESceneTime::Night : ESceneTime::Daytime);
}

void kqMainWnd_Scene::nightEffect() {
    // The mountains are darkened most and the land least: 120, 150 and 220 of 255 are about 47, 59
    // and 86 percent.
    tint(m_mountainTex, {120, 120, 120});
    tint(m_fenceTex, {150, 150, 150});
    tint(m_earthTex, {220, 220, 220});
}

void kqMainWnd_Scene::dayEffect() {
    tint(m_mountainTex, engine::Color3B::white());
    tint(m_fenceTex, engine::Color3B::white());
    tint(m_earthTex, engine::Color3B::white());
}

void kqMainWnd_Scene::free() {
    // The set is emptied but kept, so later frames and touches simply run over no buildings.
    if (m_buildingHandler) m_buildingHandler->free();
}

bool kqMainWnd_Scene::touchBegan(float x, float y) {
    // Cleared before the test, so a touch refused for lying on the window's controls cannot go on
    // with the state of an earlier one.
    m_touchMoveBegan = false;
    if (g_MainScene)
        if (kqMainWnd* wnd = g_MainScene->mainWnd(); wnd && wnd->isTouchOnUI(x, y)) return false;
    m_touchMoveBegan = true;
    m_startPos = {x, y};
    m_startRotate = landAngle();
    m_startTime = os_timenow();
    if (m_buildingHandler) m_buildingHandler->touchBegan(x, y);
    return true;
}

void kqMainWnd_Scene::touchMoved(float x, float y) {
    if (!m_touchMoveBegan) return;
    // Measured from the start of the touch, not from the last move, so clamping loses nothing.
    // From 20 degrees, a drag of 150 points to the right gives 35; one of 1000 points would give
    // 120 and stops at 100.
    const float angle = std::clamp(m_startRotate + (x - m_startPos.x) / kPointsPerDegree, kMinAngle, kMaxAngle);
    rotateScene(angle, false);
    if (m_buildingHandler) m_buildingHandler->touchMoved(x, y);
}

void kqMainWnd_Scene::touchEnded(float x, float y) {
    if (!m_touchMoveBegan) return;
    // Cleared first, so a second end of the same touch is ignored.
    m_touchMoveBegan = false;
    if (m_buildingHandler) m_buildingHandler->touchEnded(x, y);
    // Counting at least one second keeps the divisor above zero and limits quick flicks. A drag of
    // 300 points in half a second counts as 300 a second and turns the land 3 degrees further;
    // over two seconds it is 150 and 1.5 degrees.
    const double duration = std::max(os_timenow() - m_startTime, kLeastFlingSeconds);
    const double speed = (x - m_startPos.x) / duration;
    // Starts from the land's angle after the last move, so the fling adds to the drag, and the
    // result is held to the same limits.
    const float target = std::clamp(static_cast<float>(landAngle() + speed / kFlingDivisor), kMinAngle, kMaxAngle);
    rotateScene(target, true);
}
