#pragma once
// One line of a where-to-obtain list: a source of the template shown (a campaign level with
// its difficulty, a shop, the tavern, the expedition, hero trials, the tower, the world map,
// VIP gifts). A tap checks that the player may go there and jumps to it.
//
// Jumps: a *hiding* jump makes every open window invisible (the main scene remembers them),
// opens the source and, when the source window is on screen, shows the remembered windows
// again when it closes; a source that refused or deferred (nothing on screen) gets them back
// at once, so the player is never left over an empty city. A *closing* jump hides every open
// window before the source opens.
#include <memory>
#include <string>

#include "engine/Node.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class kqGetWay_Sub;

// How a line reaches each source. By default every source opens through its feature's opener
// (kqWnd::show...); a feature whose opening may refuse (closed hours) or wait for the server
// (info first) replaces it with its handler's opener.
class kqGetWaySources {
public:
    virtual ~kqGetWaySources() = default;
    virtual void openWarForce(int levelMode, int forceId);
    virtual void openShop(int shopType);
    virtual void openPub();
    virtual void openYuanzheng();
    virtual void openHeroTrial();
    virtual void openPata();
    virtual void openWorld();
    virtual void openVipSpecial();

    static kqGetWaySources& current();
    // Null puts the feature openers back.
    static void setCurrent(std::unique_ptr<kqGetWaySources> sources);
};

class kqGetWayItem : public engine::Node {
public:
    static constexpr float GetWayItem_Width = 448, GetWayItem_Height = 70;
    // Layout tb_fraggetway: the content node (tag 1) holds the name label (1), the level name
    // (2), the difficulty tag (3) and the touch button over the line (4).
    static constexpr const char* kLayoutName = "tb_fraggetway";

    // Null without a layout node.
    static engine::RefPtr<kqGetWayItem> create(engine::Node* layoutNode, kqGetWay_Sub* panel);
    const char* kindName() const override { return "kqGetWayItem"; }

    void refresh(const kqItemWay& way);
    // The tap on the line.
    void onTouch();

    kqItemWay way;
    // A campaign line whose level the player has reached.
    bool passed = false;
    // Whether the line is drawn grey (a campaign level not reached yet).
    bool grey = false;
    kqGetWay_Sub* parentWnd = nullptr;
    engine::Node* layerContent = nullptr;
    engine::Label* bmForceName = nullptr;
    engine::Label* lbLevelName = nullptr;
    engine::Label* lbTagJing = nullptr;
    engine::ControlButton* btnTouch = nullptr;

private:
    void setGrey(bool on);
};
