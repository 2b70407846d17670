#pragma once
// Equipment decomposition: five material cells of whole pieces, equipment fragments, god parts
// and their fragments, filled from the two-tab picker or by the auto add, broken down into
// equipment money and gold once the decomposition preview confirms. A tap on a filled cell
// takes its pick out (the cell stays a gap until the next full lay-out), a press held 0.3 s
// shows the piece's tip instead. The answer flies the filled cells to one point, plays the
// success effect on the last one and then shows what was gained. Every show starts empty;
// freed before a battle.
//
// Layout equip_decompose: the main layer (tag 1) with the material layer (2) holding the five
// cells (11 to 15: background 1, add button 2, the slot's hidden placeholder 3) and the effect
// node (17); the clean (6), decompose (7), auto add (8), rule (9) and shop (10) buttons and the
// description (16). A cell's slot is a copy of layout tb_hero_equipslot (frame button 1, icon
// 2, hint 3, lock 4, level 5, count 6; kqDecomposeSlot).
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/growth/kqDecomposeSlot.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMoneyPanel;
class kqEquipDecomposeWnd;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// One thing chosen to decompose: a bag record of a whole piece (ItemId, TemplateId, Count,
// Level) or a fragment record (TemplateId, Count), and how many. Cards, the picker, the window
// and the request share it.
struct kqEquipDecomposePick {
    nlohmann::ordered_json equip;
    bool isFrag = false;
    int count = 1;

    int templateId() const;
    // Both fragments of one template, or both whole pieces of one ItemId.
    bool sameThing(const kqEquipDecomposePick& other) const;
};
using kqEquipDecomposePickList = std::vector<std::shared_ptr<kqEquipDecomposePick>>;

// What decomposing the picks returns: the equipment money and the gold, each summed and floored
// as the preview shows them.
struct kqEquipDecomposeReturn {
    long long equipMoney = 0;
    long long gold = 0;
};
kqEquipDecomposeReturn equipDecomposeReturn(const kqEquipDecomposePickList& picks);

// The icon of one pick, in a material cell (index 1 to 5) or in the picker's bottom row (0).
class kqEquipDecomposeSlot {
public:
    // Makes the slot from its layout; `onTap` runs on a short tap (no tip shown meanwhile).
    static std::unique_ptr<kqEquipDecomposeSlot> create(int index, std::function<void()> onTap);
    void refresh(const std::shared_ptr<kqEquipDecomposePick>& pick);
    void onShowTips(engine::Vec2 at);

    engine::Node* node() const { return m_base->node(); }
    engine::ControlButton* frame() const { return m_base->frame(); }
    engine::Label* countLabel() const { return m_base->countLabel(); }
    engine::Label* levelLabel() const { return m_base->levelLabel(); }
    const std::shared_ptr<kqEquipDecomposePick>& pick() const { return m_pick; }
    bool tipShown() const { return m_base->tipShown(); }

private:
    int m_index = 0;
    std::unique_ptr<kqDecomposeSlot> m_base;
    std::shared_ptr<kqEquipDecomposePick> m_pick;
};

// One material cell: its background, its add button and its slot.
class kqEquipDecomposeItem {
public:
    static std::unique_ptr<kqEquipDecomposeItem> create(engine::Node* node, int index, kqEquipDecomposeWnd* owner);
    // A pick on an empty cell pops in after 0.2 s × (order − 1); none empties the cell.
    void refresh(const std::shared_ptr<kqEquipDecomposePick>& pick, int order);
    void showItem();
    void btnMatCallback();

    engine::Node* node() const { return m_node; }
    engine::ControlButton* addButton() const { return m_btnAdd; }
    kqEquipDecomposeSlot* slot() const { return m_slot.get(); }
    const std::shared_ptr<kqEquipDecomposePick>& pick() const { return m_pick; }

private:
    int m_index = 0;
    kqEquipDecomposeWnd* m_owner = nullptr;
    engine::Node* m_node = nullptr;
    engine::Node* m_bg = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    std::unique_ptr<kqEquipDecomposeSlot> m_slot;
    std::shared_ptr<kqEquipDecomposePick> m_pick;
};

class kqEquipDecomposeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "equip_decompose";
    static constexpr const char* kEffect = "ui_chouren_huali";
    static constexpr int kTagMain = 1, kTagMaterials = 2, kTagClean = 6, kTagDecompose = 7, kTagAuto = 8, kTagRule = 9,
                         kTagShop = 10, kTagCell1 = 11, kTagDesc = 16, kTagEffect = 17;
    // In a cell.
    static constexpr int kTagCellBg = 1, kTagCellAdd = 2, kTagCellSlot = 3;
    static constexpr int kCells = 5;
    static constexpr float kFlightTime = 0.8f, kEffectTime = 0.8f;

    static engine::RefPtr<kqEquipDecomposeWnd> create();
    ~kqEquipDecomposeWnd() override;
    const char* kindName() const override { return "kqEquipDecomposeWnd"; }

    void doShow();
    void reset();
    // The material list becomes a copy of `list`, laid out from cell 1.
    void refreshCanExchangeItemList(const kqEquipDecomposePickList& list);
    void removeItem(const std::shared_ptr<kqEquipDecomposePick>& pick, int cellIndex);
    void btnAutoAddMatCallback();
    void autoAddEquip(const nlohmann::ordered_json& bagRecord);
    void btnDecomposeCallback();
    void playerEffect();
    void decomposeSuccess();
    void btnRuleCallback();
    void btnShopCallback();
    // The picker of the cell's add button; the window steps aside until it closes.
    void openPicker(int cellIndex);
    void doDestroy() override;

    const kqEquipDecomposePickList& selectedList() const { return m_selectedList; }
    kqEquipDecomposeItem* cell(int k) const { return k >= 1 && k <= kCells ? m_materialNode[k - 1].get() : nullptr; }
    engine::Vec2 cellPos(int k) const { return k >= 1 && k <= kCells ? m_materialNodePos[k - 1] : engine::Vec2{}; }
    engine::ControlButton* cleanButton() const { return m_btnClean; }
    engine::ControlButton* decomposeButton() const { return m_btnDecompose; }
    engine::ControlButton* autoButton() const { return m_btnAuto; }
    engine::ControlButton* shopButton() const { return m_btnShop; }
    engine::Node* effect() const { return m_effect.root.get(); }

private:
    bool init();
    void setCleanEnabled(bool on);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    UIEffectLayout m_effect;
    kqEquipDecomposePickList m_selectedList;
    std::unique_ptr<kqEquipDecomposeItem> m_materialNode[kCells];
    engine::Vec2 m_materialNodePos[kCells];
    engine::Node* m_materialLayer = nullptr;
    engine::ControlButton* m_btnClean = nullptr;
    engine::ControlButton* m_btnDecompose = nullptr;
    engine::ControlButton* m_btnAuto = nullptr;
    engine::ControlButton* m_btnShop = nullptr;
    engine::Node* m_timer = nullptr;
};
