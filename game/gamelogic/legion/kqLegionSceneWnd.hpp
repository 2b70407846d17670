#pragma once
#include <utility>
// The legion scene (the main scene's wndLegionScene), a member's legion home: a landscape wider
// than the screen, dragged sideways, with the ten legion buildings on two layers that move at
// their own rates; the head panel (emblem, name, level, experience and its bar), the notice
// button and line, the shop button, a money bar of gold, diamonds and legion money whose close
// button hides the scene, and the chat button. Each building shows its name, its lock and the
// legion level that opens it, and a red dot; a tap opens its feature. Made on first use and
// kept; every answer that gives the player a legion opens and refreshes it, a donation
// refreshes it, leaving or losing the legion hides it.
//
// Layout legion: the landscape (1) holding the front layer (2) and the back layer (3), whose
// buildings are nodes tagged 100 + the building's id; the drag area (10); the head panel (20)
// with the emblem (1), name (2), level (3), experience (4) and the bar's place (5); the notice
// button (30), the notice line (31, its first child the notice's label) and the shop button
// (32). A building: the name plate (1), the name (2), the lock (3), the opening label (4), the
// picture button (5) and the touch button (6).
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqLegion_LegionInfo_Item;
class kqMoneyPanel;

// The scene's buildings, E_LegionBuilding 1 to 10.
inline constexpr int kLegionBuildingCount = 10;

// One building of the scene, on its layout node.
class kqLegionScene_Item : public engine::Node {
public:
    static constexpr int kTagPlate = 1, kTagName = 2, kTagLock = 3, kTagOpen = 4, kTagPicture = 5, kTagTouch = 6;
    // The watchtower opens at this legion level whatever the tables say.
    static constexpr int kWatchtowerLevel = 2;

    const char* kindName() const override { return "kqLegionScene_Item"; }
    // Nothing without the node.
    static engine::RefPtr<kqLegionScene_Item> create(engine::Node* node, int buildingId);
    void refresh();
    void onFrame();
    void onBuildingTouch();
    // The legion level from which the building opens; none for those always open (and the
    // inactive mine).
    std::optional<int> openLevel() const;

    int index() const { return m_index; }
    engine::Sprite* lock() const { return m_lock; }
    engine::Label* openLabel() const { return m_open; }
    engine::Label* name() const { return m_name; }
    engine::Sprite* notifyRed() const { return m_notifyRed.get(); }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::ControlButton* btnPicture() const { return m_btnPicture; }

private:
    bool init(engine::Node* node);
    bool redDot() const;

    int m_index = 0;
    int m_maxCount = 0;
    engine::Sprite* m_plate = nullptr;
    engine::Label* m_name = nullptr;
    engine::Sprite* m_lock = nullptr;
    engine::Label* m_open = nullptr;
    engine::ControlButton* m_btnPicture = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::RefPtr<engine::Sprite> m_notifyRed;
    engine::RefPtr<engine::Node> m_animation;
};

class kqLegionSceneWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legion";
    static constexpr int kTagLandscape = 1, kTagFront = 2, kTagBack = 3, kTagDrag = 10, kTagHead = 20,
                         kTagEmblem = 1, kTagName = 2, kTagLevel = 3, kTagExp = 4, kTagBar = 5, kTagNotice = 30,
                         kTagNoticeLine = 31, kTagShop = 32, kBuildingTag = 100;
    static constexpr const char* kBarImage = "image/main/bg_power_2.png";
    // The parallax container's start, its layers' rates and the back layer's offset.
    static constexpr float kStartX = -5, kContainerY = 220, kFrontRatio = 3, kBackRatio = 1, kBackOffsetX = 100;
    static constexpr float kDragRate = 0.3f, kNoticeFade = 3;

    static engine::RefPtr<kqLegionSceneWnd> create();
    ~kqLegionSceneWnd() override;
    const char* kindName() const override { return "kqLegionSceneWnd"; }

    void refresh();
    void onFrameUpdate(double dt) override;
    void onTouchDown(engine::Vec2 at);
    void onTouchMove(engine::Vec2 at);
    void onTouchEnd() {}
    void moveScene(float dx);
    void onNoticeTouch();
    void onShopWnd();
    void doDestroy() override;
    // The bounds of the container's x that let a frame `frameWidth` wide show the whole front
    // layer, whose content spans [left, right] in its own space: at the lower bound its right
    // edge meets the frame's, at the upper its left edge; 0 on the side the layer fits.
    static std::pair<float, float> dragBounds(float frameWidth, float left, float right);
    std::pair<float, float> dragBounds() const { return m_dragBounds; }

    kqLegionScene_Item* building(int id) const;
    float containerX() const { return m_paraX; }
    // Where a layer stands on the screen (its x) while the container is at containerX().
    float frontX() const;
    float backX() const;
    engine::Label* legionName() const { return m_name; }
    engine::LabelAtlas* level() const { return m_level; }
    engine::Label* exp() const { return m_exp; }
    float barPercent() const { return m_bar ? m_bar->getPercentage() : -1; }
    kqLegion_LegionInfo_Item* emblem() const { return m_emblem.get(); }
    engine::Node* noticeLine() const { return m_noticeLine; }
    engine::Label* noticeLabel() const;
    engine::ControlButton* btnNotice() const { return m_btnNotice; }
    engine::ControlButton* btnShop() const { return m_btnShop; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    engine::ControlButton* dragArea() const { return m_drag; }

private:
    bool init();
    void doShow();
    void placeLayers();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_landscape = nullptr;
    engine::RefPtr<engine::Node> m_paraNode;
    engine::Node* m_front = nullptr;
    engine::Node* m_back = nullptr;
    float m_paraX = kStartX;
    std::pair<float, float> m_dragBounds{0, 0};
    engine::Vec2 m_lastDownTouch{0, 0};
    engine::Vec2 m_lastMoveTouch{0, 0};
    engine::ControlButton* m_drag = nullptr;
    engine::RefPtr<kqLegion_LegionInfo_Item> m_emblem;
    engine::Label* m_name = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::Label* m_exp = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::ControlButton* m_btnNotice = nullptr;
    engine::Node* m_noticeLine = nullptr;
    engine::ControlButton* m_btnShop = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    std::array<engine::RefPtr<kqLegionScene_Item>, kLegionBuildingCount> m_buildings;
};
