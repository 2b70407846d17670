#pragma once
// Gem composition: three places of gems of one level, filled one gem at a time from the picker
// or all at once by the auto fill, composed into one gem of the next level. Three of one kind
// preview that kind's next gem (its tip on a press); a mix of lines previews the next level's
// candidates in turn. The answer flies the places to one point, plays the success effect and
// then shows the gem gained. Every show starts empty; freed before a battle.
//
// Layout gems_decompose: the main layer (tag 1) with the preview (3: frame button 1, icon 2),
// the material layer (2) holding the three places (11 to 13: background 1, plus button 2, the
// slot's hidden placeholder 3) and the effect node (17); the clear (6), compose (7), auto fill
// (8) and rule (9) buttons and the description (16). A place's slot is a copy of layout
// tb_hero_equipslot (kqDecomposeSlot).
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamelogic/growth/kqDecomposeSlot.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMoneyPanel;
class kqGemsDecomposeWnd;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

using kqGemList = std::vector<nlohmann::ordered_json>;

// The gem shown in a place.
class kqGemsDecomposeSlot {
public:
    static std::unique_ptr<kqGemsDecomposeSlot> create(int index, std::function<void()> onTap);
    void refresh(const nlohmann::ordered_json* gem);
    void onShowTips(engine::Vec2 at);

    engine::Node* node() const { return m_base->node(); }
    engine::ControlButton* frame() const { return m_base->frame(); }
    bool tipShown() const { return m_base->tipShown(); }

private:
    int m_index = 0;
    std::unique_ptr<kqDecomposeSlot> m_base;
    nlohmann::ordered_json m_equip;
};

// One material place: its background, plus button and slot.
class kqGemsDecomposeItem {
public:
    static std::unique_ptr<kqGemsDecomposeItem> create(engine::Node* node, int index, kqGemsDecomposeWnd* owner);
    // A gem on an empty place pops in after 0.2 s × (order − 1); none empties the place.
    void refresh(const nlohmann::ordered_json* gem, int order);
    void showItem();
    void btnMatCallback();

    engine::Node* node() const { return m_ccNode; }
    engine::ControlButton* plusButton() const { return m_btnPlus; }
    kqGemsDecomposeSlot* slot() const { return m_slot.get(); }
    bool holds() const { return !m_data.is_null(); }

private:
    int m_index = 0;
    kqGemsDecomposeWnd* m_owner = nullptr;
    engine::Node* m_ccNode = nullptr;
    engine::Node* m_bg = nullptr;
    engine::ControlButton* m_btnPlus = nullptr;
    std::unique_ptr<kqGemsDecomposeSlot> m_slot;
    nlohmann::ordered_json m_data;
};

class kqGemsDecomposeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "gems_decompose";
    static constexpr const char* kEffect = "ui_chouren_huali";
    static constexpr int kTagMain = 1, kTagMaterials = 2, kTagAward = 3, kTagClean = 6, kTagCompose = 7, kTagAuto = 8,
                         kTagRule = 9, kTagPlace1 = 11, kTagDesc = 16, kTagEffect = 17;
    // In the preview and in a place.
    static constexpr int kTagAwardFrame = 1, kTagAwardIcon = 2, kTagPlaceBg = 1, kTagPlacePlus = 2, kTagPlaceSlot = 3;
    static constexpr int kPlaces = 3;
    static constexpr float kFlightTime = 0.8f, kEffectTime = 0.8f, kCycleTime = 0.2f;
    static constexpr int kStrEmpty = 400426, kStrResult = 400424, kStrRandom = 400425;

    static engine::RefPtr<kqGemsDecomposeWnd> create();
    ~kqGemsDecomposeWnd() override;
    const char* kindName() const override { return "kqGemsDecomposeWnd"; }

    void doShow();
    // The selection becomes a copy of `list`, laid out from place 1.
    void refreshCanExchangeItemList(const kqGemList& list);
    void removeItem(const nlohmann::ordered_json& gem, int placeIndex);
    size_t getselectedListCount() const { return m_selectedList.size(); }
    void showAwardItem();
    void btnAutoAddMatCallback();
    void btnDecomposeCallback();
    void playerEffect();
    void decomposeSuccess();
    void cleanGems();
    void btnRuleCallback();
    void onawardTouchDown();
    void onawardTouchEnd();
    // The picker of a place's plus button; the window steps aside until it closes.
    void openPicker(int placeIndex);
    void doDestroy() override;

    bool addGemsByTemplateId(const kqGemList& gems, int templateId);
    bool addGemsBysubClass(const kqGemList& gems, int level);
    int getSelgemsCountByTemplateId(int templateId) const;
    bool isSameGems() const;

    const kqGemList& selectedList() const { return m_selectedList; }
    kqGemsDecomposeItem* place(int k) const { return k >= 1 && k <= kPlaces ? m_materialNode[k - 1].get() : nullptr; }
    engine::Vec2 placePos(int k) const { return k >= 1 && k <= kPlaces ? m_materialNodePos[k - 1] : engine::Vec2{}; }
    engine::Node* awardNode() const { return m_awardNode; }
    engine::ControlButton* awardFrame() const { return m_awardFrame; }
    // The template the preview's icon shows now, and the previewed gem (-1 but for three of one kind).
    int awardIconTemplate() const { return m_iconTemplate; }
    int awardId() const { return m_awardId; }
    engine::Label* descLabel() const { return m_desc; }
    engine::ControlButton* cleanButton() const { return m_btnClean; }
    engine::ControlButton* composeButton() const { return m_btnCompose; }
    engine::ControlButton* autoButton() const { return m_btnAuto; }
    engine::Node* effect() const { return m_effect.root.get(); }

private:
    bool init();
    void setCleanEnabled(bool on);
    void stopAwardCycle();
    void showIcon(int templateId);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    UIEffectLayout m_effect;
    kqGemList m_selectedList;
    std::unique_ptr<kqGemsDecomposeItem> m_materialNode[kPlaces];
    engine::Vec2 m_materialNodePos[kPlaces];
    int m_awardId = -1;
    int m_iconTemplate = -1;
    engine::Node* m_materialLayer = nullptr;
    engine::Node* m_awardNode = nullptr;
    engine::ControlButton* m_awardFrame = nullptr;
    engine::Sprite* m_awardIcon = nullptr;
    engine::Label* m_desc = nullptr;
    engine::ControlButton* m_btnClean = nullptr;
    engine::ControlButton* m_btnCompose = nullptr;
    engine::ControlButton* m_btnAuto = nullptr;
    engine::Node* m_timer = nullptr;
    engine::Node* m_cycler = nullptr;
};
