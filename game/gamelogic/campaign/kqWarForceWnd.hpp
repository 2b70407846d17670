#pragma once
// The force map: one force of the campaign in one level mode. Its background, name and mode
// tag, the fifteen stage tags laid out on the force's own layout, the three star boxes of the
// force's star awards, the arrows to the neighbouring forces and the money bar. The main scene
// makes it once and keeps it; only the force's layout is rebuilt when the force changes.
//
// Layout warforce: the background (tag 1), the stage panel (4), the star-box layer (5: box
// places 1 to 3, the name 10, the mode tag 11), the left button (6) and its arrow (7), the
// right button (8) and its arrow (9). Layout warforce_N: its first child holds the stage
// places, buttons tagged 1 to 15 whose titles name the stage icons, and the two title sprites
// (0 shown in nightmare mode, 100 greyed there). Layout tb_levelstage: the soldier layer (tag
// 1: button 1, plain sprite 2, arrow 3) and the general layer (tag 2: button 1, plain sprite
// 2, arrow 3, boss badge 4, stars 5 to 7, nightmare badge 8). Layout tb_forcestar: the box
// button (1), the star count (2) and the glow (3).
#include <array>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMoneyPanel;

// One stage of the map, bound to a place of the shown force.
class kqWarLevelTag : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_levelstage";
    static engine::RefPtr<kqWarLevelTag> create(engine::Node* layoutNode, int place);
    const char* kindName() const override { return "kqWarLevelTag"; }

    void bind(int levelMode, int forceId, int place, const std::string& iconPath, const std::string& maskPath);
    void refresh(int enterWay);
    void onTouch();
    // The tag's look: greyed locked, or shown open.
    bool greyed() const { return m_greyed; }

    int levelMode = 0;
    int forceId = 0;
    int levelId = -1;
    int stageIndex = 0;
    struct Layer {
        engine::Node* node = nullptr;
        engine::ControlButton* button = nullptr;
        engine::Sprite* plain = nullptr;
        engine::Sprite* arrow = nullptr;
        engine::Vec2 arrowRest;
    };
    Layer soldier, general;
    engine::Sprite* boss = nullptr;
    engine::Sprite* nightmare = nullptr;
    std::array<engine::Sprite*, 3> stars{};
    engine::Vec2 nightmarePos;
    float middleStarX = 0;

private:
    void showArrows(bool shown, bool nightmarePlace);
    void setLocked();
    bool m_greyed = false;
};

class kqWarForceLevelPanel : public engine::Node {
public:
    static engine::RefPtr<kqWarForceLevelPanel> create(engine::Node* panelNode);
    const char* kindName() const override { return "kqWarForceLevelPanel"; }

    void gotoForce(int levelMode, int forceId, int enterWay);
    void refreshStages(int enterWay);
    void hideTagFinger(int place);
    engine::Sprite* getTagFinger(int place) const;
    // The places in the order their tags are laid on a force's layout.
    static std::array<int, 15> orderOf(int forceId);

    int levelMode = 0;
    int curForceId = 0;
    // By place, 1 to 15 (index 0 unused).
    std::array<engine::RefPtr<kqWarLevelTag>, 16> stages{};
    engine::Node* panelNode = nullptr;
    engine::RefPtr<engine::Node> content;
    engine::Node* titleNightmare = nullptr;
    engine::Node* title = nullptr;
};

// One of a force's three star boxes.
class kqWarForceStarItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_forcestar";
    static engine::RefPtr<kqWarForceStarItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqWarForceStarItem"; }

    // starCount: the nominal 5, 10 or 15.
    void refresh(int levelMode, int forceId, int starCount);
    void onTouchBox();
    void setAnimAction(bool) {}
    // 1, 2, 3 from the nominal count.
    int boxNumber() const { return starCount / 5; }
    // The count the box waits for: the nominal one, or its half less one in nightmare mode.
    int threshold() const;

    int levelMode = 0;
    int forceId = 0;
    int starCount = 5;
    int boxStatus = 1;  // 1 not reached, 2 ready, 3 claimed
    engine::ControlButton* btnBox = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* glow = nullptr;
};

class kqWarForceWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "warforce";
    static engine::RefPtr<kqWarForceWnd> create();
    const char* kindName() const override { return "kqWarForceWnd"; }

    void gotoForce(int levelMode, int forceId, int enterWay);
    void onLeft();
    void onRight();
    void onCustomHide();
    void updateStarPanel();
    void updateArrowVisible();
    void hideTagFinger(int place);
    engine::Sprite* getTagFinger(int place) const;
    void setBackGroundUI(bool visible);
    void onBattleEnd();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int levelMode = -1;
    int forceId = -1;
    int enterWay = 1;
    // The force whose opening story was last shown.
    int configWarForceId = 0;
    engine::RefPtr<kqWarForceLevelPanel> pnlForce;
    engine::RefPtr<kqWarForceStarItem> forceStarAward5, forceStarAward10, forceStarAward15;
    engine::Sprite* background = nullptr;
    engine::Node* starLayer = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* modeTag = nullptr;
    engine::ControlButton* btnLeft = nullptr;
    engine::ControlButton* btnRight = nullptr;
    engine::Sprite* arrowLeft = nullptr;
    engine::Sprite* arrowRight = nullptr;
    engine::RefPtr<kqMoneyPanel> moneyPanel;

private:
    bool init();
    // The opening story of a newly opened force, once (normal mode).
    void playOpeningStory(int forceId);
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
void registerWarForceWnds(kqWndTable& table);
}  // namespace kqWnd
