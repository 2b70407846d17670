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

    const kqItemWay& way() const { return m_way; }
    bool passed() const { return m_passed; }
    bool grey() const { return m_grey; }
    kqGetWay_Sub* parentWnd() const { return m_parentWnd; }
    engine::Label* bmForceName() const { return m_bmForceName; }
    engine::Label* lbTagJing() const { return m_lbTagJing; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    void setGrey(bool on);
    kqItemWay m_way;
    // A campaign line whose level the player has reached.
    bool m_passed = false;
    // Whether the line is drawn grey (a campaign level not reached yet).
    bool m_grey = false;
    kqGetWay_Sub* m_parentWnd = nullptr;
    engine::Node* m_layerContent = nullptr;
    engine::Label* m_bmForceName = nullptr;
    engine::Label* m_lbLevelName = nullptr;
    engine::Label* m_lbTagJing = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};
