#pragma once
// The grid half of the formation editor: the slot panel with its twelve slots (cells 1 to 9,
// partner slots 10 to 12), the current formation's small badge and level, the combat power and
// the treasure control; the drag and drop of placed heroes between slots and onto the removal
// areas. Every part reads the lineup through the window's getCurFormation() and changes it only
// through the lineup's operations, each followed by its save; the change event then makes the
// window refresh the grid.
#include <map>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Geometry.hpp"

class kqFormationWnd;
class kqBaseFormation;
class kqUIAnimation;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqFormationSlot : public engine::Node {
public:
    static engine::RefPtr<kqFormationSlot> create(engine::Node* node, int slotIndex,
                                                  std::vector<engine::Node*> removalAreas, kqFormationWnd* window);
    const char* kindName() const override { return "kqFormationSlot"; }

    void refresh();
    // A partner slot whose partner science is not learnt.
    bool isLock() const;
    bool isEmpty() const;
    void showSlotFormationTip(int formationId);
    void hideSlotFormationTip();

    void onTouchDown();
    void onTouchMove();
    void onTouchEnd();

    int slotIndex() const { return m_slotIndex; }
    bool isPartSlot() const { return m_isPartSlot; }
    engine::Sprite* spriteHeroOn() const { return m_spriteHeroOn; }
    engine::Sprite* spriteFormatinTip() const { return m_spriteFormatinTip; }

    kqUIAnimation* animation() const { return m_animation.get(); }

    static constexpr const char* kLayout = "tb_formation_slot";
    static constexpr int kTagEmpty = 1, kTagHeroOn = 2, kTagTip = 3, kTagLock = 4, kTagLockTip = 5, kTagStage = 6,
                         kTagHero = 7;
    static constexpr const char* kPartnerStage = "image/formation/slog_part.png";
    // A drag starts beyond 20 points.
    static constexpr float kDragSquared = 400;

private:
    int heldHero() const;
    kqFormationWnd* m_wnd = nullptr;
    std::vector<engine::Node*> m_garbages;
    engine::RefPtr<kqUIAnimation> m_animation;
    int m_slotIndex = 0;
    bool m_isPartSlot = false;
    bool m_animationDraging = false;
    engine::Vec2 m_lastDownTouch;
    engine::Vec2 m_lastMoveTouch;
    engine::Sprite* m_spriteEmpty = nullptr;
    engine::Sprite* m_spriteHeroOn = nullptr;
    engine::Sprite* m_spriteFormatinTip = nullptr;
    engine::Sprite* m_spritePartLock = nullptr;
    engine::ControlButton* m_btnStageTouch = nullptr;
    engine::ControlButton* m_btnHeroTouch = nullptr;
};

class kqFormationSlotPanel {
public:
    kqFormationSlotPanel(engine::Node* gridHost, engine::Node* treasureNode, engine::Node* currentFormationNode,
                         engine::Node* powerNode, std::vector<engine::Node*> removalAreas, kqFormationWnd* window);

    void refresh(bool staggered = false);
    void refreshSlots(bool staggered);
    void refreshHeroCount();
    void refreshGodEquip();
    void showSlotFormationTip(int formationId);
    void hideSlotFormationTip();
    void onTouchDown();
    void onTouchEnd();
    void onSelectGodEquip();

    kqFormationSlot* slot(int index) const;
    const std::map<int, kqFormationSlot*>& slots() const { return m_slots; }

    engine::Sprite* spriteCurrFormation = nullptr;
    engine::LabelAtlas* lbLevel = nullptr;
    engine::ControlButton* btnCurrFormation = nullptr;
    engine::Node* currentFormationNode = nullptr;
    engine::LabelAtlas* lbCombatPower = nullptr;
    engine::ControlButton* btnGodEquip = nullptr;
    engine::Node* layerCurGod = nullptr;
    engine::ControlButton* btnGodFrame = nullptr;
    engine::Sprite* spriteGodIcon = nullptr;
    engine::LabelAtlas* lbGodLevel = nullptr;

    // Tags of the treasure, current-formation and power nodes.
    static constexpr int kTagGodButton = 1, kTagCurGod = 2, kTagGodFrame = 1, kTagGodIcon = 2, kTagGodLevel = 3,
                         kTagQiHeZhe = 4;
    static constexpr int kTagCurImage = 1, kTagCurLevel = 2, kTagCurButton = 3, kTagPowerLabel = 1;
    // The staggered refresh: the first occupied slot after 0.1 s, each next 0.15 s later.
    static constexpr float kFirstDelay = 0.1f, kNextDelay = 0.15f;

private:
    kqFormationWnd* m_wnd = nullptr;
    std::map<int, kqFormationSlot*> m_slots;
    std::vector<engine::RefPtr<kqFormationSlot>> m_held;
};

// A digit label of the atlas "font/rank_num.png" put in the place of a layout text label (which
// is removed); nullptr without a label.
engine::LabelAtlas* replaceWithDigits(engine::Label* label, float scale);
