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
#include <utility>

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

    struct Layer {
        engine::Node* node = nullptr;
        engine::ControlButton* button = nullptr;
        engine::Sprite* plain = nullptr;
        engine::Sprite* arrow = nullptr;
        engine::Vec2 arrowRest;
    };
    int levelId() const { return m_levelId; }
    const Layer& soldier() const { return m_soldier; }
    const Layer& general() const { return m_general; }
    engine::Sprite* boss() const { return m_boss; }
    engine::Sprite* nightmare() const { return m_nightmare; }
    const std::array<engine::Sprite*, 3>& stars() const { return m_stars; }

private:
    void showArrows(bool shown, bool nightmarePlace);
    void setLocked();

    int m_levelMode = 0;
    int m_forceId = 0;
    int m_levelId = -1;
    int m_stageIndex = 0;
    Layer m_soldier, m_general;
    engine::Sprite* m_boss = nullptr;
    engine::Sprite* m_nightmare = nullptr;
    std::array<engine::Sprite*, 3> m_stars{};
    engine::Vec2 m_nightmarePos;
    // The layout's own places: a tag shown again keeps them, whatever its stars showed before.
    float m_middleStarX = 0, m_starStep = 0;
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

    // By place, 1 to 15; null outside.
    kqWarLevelTag* stage(int place) const { return place >= 1 && place <= 15 ? m_stages[place].get() : nullptr; }
    engine::Node* panelNode() const { return m_panelNode; }
    engine::Node* title() const { return m_title; }

private:
    int m_levelMode = 0;
    int m_curForceId = 0;
    // By place, 1 to 15 (index 0 unused).
    std::array<engine::RefPtr<kqWarLevelTag>, 16> m_stages;
    engine::Node* m_panelNode = nullptr;
    engine::RefPtr<engine::Node> m_content;
    engine::Node* m_titleNightmare = nullptr;
    engine::Node* m_title = nullptr;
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
    int boxNumber() const { return m_starCount / 5; }
    // The count the box waits for: the nominal one, or its half less one in nightmare mode.
    int threshold() const;
    // 1 not reached, 2 ready, 3 claimed.
    int boxStatus() const { return m_boxStatus; }
    engine::ControlButton* btnBox() const { return m_btnBox; }
    engine::Label* label() const { return m_label; }
    engine::Sprite* glow() const { return m_glow; }

private:
    int m_levelMode = 0;
    int m_forceId = 0;
    int m_starCount = 5;
    int m_boxStatus = 1;
    engine::ControlButton* m_btnBox = nullptr;
    engine::Label* m_label = nullptr;
    engine::Sprite* m_glow = nullptr;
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
    // The left and right arrows of a force's map: shown where the force table goes on that side.
    static std::pair<bool, bool> neighbourArrows(int forceId);
    void hideTagFinger(int place);
    engine::Sprite* getTagFinger(int place) const;
    void setBackGroundUI(bool visible);
    void onBattleEnd();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int levelMode() const { return m_levelMode; }
    int forceId() const { return m_forceId; }
    // The force whose opening story was last shown.
    int configWarForceId() const { return m_configWarForceId; }
    kqWarForceLevelPanel* pnlForce() const { return m_pnlForce.get(); }
    // The box of the nominal count 5, 10 or 15; null for any other.
    kqWarForceStarItem* starBox(int starCount) const;
    engine::Sprite* background() const { return m_background; }
    engine::Node* starLayer() const { return m_starLayer; }
    engine::Label* title() const { return m_title; }
    engine::Sprite* modeTag() const { return m_modeTag; }
    engine::ControlButton* btnLeft() const { return m_btnLeft; }
    engine::ControlButton* btnRight() const { return m_btnRight; }
    engine::Sprite* arrowLeft() const { return m_arrowLeft; }

private:
    bool init();
    // The opening story of a newly opened force, once (normal mode).
    void playOpeningStory(int forceId);

    int m_levelMode = -1;
    int m_forceId = -1;
    int m_enterWay = 1;
    int m_configWarForceId = 0;
    engine::RefPtr<kqWarForceLevelPanel> m_pnlForce;
    engine::RefPtr<kqWarForceStarItem> m_forceStarAward5, m_forceStarAward10, m_forceStarAward15;
    engine::Sprite* m_background = nullptr;
    engine::Node* m_starLayer = nullptr;
    engine::Label* m_title = nullptr;
    engine::Sprite* m_modeTag = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
    engine::Sprite* m_arrowLeft = nullptr;
    engine::Sprite* m_arrowRight = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
void registerWarForceWnds(kqWndTable& table);
}  // namespace kqWnd
