#pragma once
// The soul exchange: up to five material slots of hero fragment kinds, filled from the fragment
// picker, exchanged for soul after the decomposition preview confirms. A tap on a filled slot
// takes its kind out (the slot stays a gap until the next fill), a press held 0.3 s shows the
// fragment's tip instead. The answer sweeps the slots into the middle, plays the success effect
// and then shows the soul gained. Every show starts with empty slots; freed before a battle.
//
// Layout hero_decompose: the main layer (tag 1) with the slot layer (2) holding the five slots
// (11 to 15: frame button 1, icon 2, count 3, level badge 4, stars 5) and the five add buttons
// (21 to 25), the clean (6), exchange (7), auto-fill (8), rule (9) and shop (10) buttons, the
// description (16) and the effect node (17).
#include <memory>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamelogic/growth/kqHeroDecomposeHeroSelectWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMoneyPanel;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroDecomposeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "hero_decompose";
    static constexpr const char* kEffect = "ui_chouren_huali";
    static constexpr int kTagMain = 1, kTagSlots = 2, kTagClean = 6, kTagExchange = 7, kTagAuto = 8, kTagRule = 9,
                         kTagShop = 10, kTagSlot1 = 11, kTagAdd1 = 21, kTagEffect = 17;
    // In a slot.
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagCount = 3, kTagLevel = 4, kTagStars = 5;
    static constexpr int kSlots = 5;
    static constexpr float kTipDelay = 0.3f, kSweepTime = 0.8f, kEffectTime = 0.8f;
    static constexpr const char* kEmptyFrame = "image/frame/frame_01_white.png";
    static constexpr const char* kEmptyIcon = "image/equipforge/hole_state_2.png";

    static engine::RefPtr<kqHeroDecomposeWnd> create();
    ~kqHeroDecomposeWnd() override;
    const char* kindName() const override { return "kqHeroDecomposeWnd"; }

    void doShow();
    void btnAddCallback(int slot);
    void heroSelectBack(const kqDecomposePickList& list);
    void refreshMatSlot(int slot, const kqDecomposePick& pick);
    void cleanupMatSlot(int slot);
    void onTouchDown(int slot);
    void onShowTips(int slot);
    void onTouchEnd(int slot);
    void btnMatCallback(int slot);
    void removeItem(int templateId);
    void btnDecomposeCallback();
    void fillMaterialSlots(const kqDecomposePickList& list);
    void playerEffect();
    void onUpdateHero();
    void showResult();
    void btnShopCallback();
    void btnRuleCallback();
    void cleanAllMat();
    // The auto-fill (its button stays hidden): one fragment of each of the first five kinds of
    // heroes of blue quality or lower, in the fragment list's order, or a bubble when none.
    void btnAutoAddMatCallback();
    kqDecomposePickList getDefaultMaterials() const;
    void doDestroy() override;

    const kqDecomposePickList& picks() const { return m_heroDescList; }
    engine::Node* slot(int k) const { return k >= 1 && k <= kSlots ? m_matRoot[k - 1] : nullptr; }
    engine::ControlButton* slotButton(int k) const;
    engine::Label* slotCount(int k) const;
    engine::ControlButton* addButton(int k) const { return k >= 1 && k <= kSlots ? m_heroRoot[k - 1] : nullptr; }
    engine::Vec2 slotPos(int k) const { return k >= 1 && k <= kSlots ? m_matRootPos[k - 1] : engine::Vec2{}; }
    engine::ControlButton* cleanButton() const { return m_btnClean; }
    engine::ControlButton* exchangeButton() const { return m_btnExchange; }
    engine::ControlButton* shopButton() const { return m_btnShop; }
    engine::ControlButton* autoButton() const { return m_btnAuto; }
    engine::Node* effect() const { return m_effect.root.get(); }
    bool tipShown() const { return m_showTips; }

private:
    bool init();
    void setCleanEnabled(bool on);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    UIEffectLayout m_effect;
    kqDecomposePickList m_heroDescList;
    int m_tempList[kSlots] = {};
    bool m_showTips = false;
    engine::Vec2 m_lastDownTouch;
    engine::Node* m_matRoot[kSlots] = {};
    engine::Vec2 m_matRootPos[kSlots];
    engine::ControlButton* m_heroRoot[kSlots] = {};
    engine::Node* m_slotLayer = nullptr;
    engine::ControlButton* m_btnClean = nullptr;
    engine::ControlButton* m_btnExchange = nullptr;
    engine::ControlButton* m_btnShop = nullptr;
    engine::ControlButton* m_btnAuto = nullptr;
    engine::Node* m_timer = nullptr;
};
