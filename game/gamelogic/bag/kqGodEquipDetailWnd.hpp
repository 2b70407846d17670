#pragma once
// One owned god equipment in full: picture, name, type, quality, the level with its exp bar,
// the three attributes, the four skills (skill i opens at quality i) and the part slots the
// current quality needs, with arrows through the owned ones. From it the player opens the
// level-up window, the part window (a slot) and the quality-up confirmation. Opened by the
// carousel's tap; made once and kept, freed before the campaign.
#include <array>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
struct rvGodEquipRecord;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// One part slot of the detail window.
class kqGodEquipSlot : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_hero_equipslot";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHint = 3, kTagLock = 4, kTagLevel = 5;
    // A press held this long shows the part's tip instead of opening the part window.
    static constexpr float kTipDelay = 0.3f;

    static engine::RefPtr<kqGodEquipSlot> create(engine::Node* layoutNode, int index);
    const char* kindName() const override { return "kqGodEquipSlot"; }
    // No part: visible exactly when `flag`. A part: fitted (flag) or not, held or composable.
    void refresh(std::optional<int> partTemplateId, bool flag, int godTemplateId);
    void onTouchDown();
    void onShowTips();
    void onTouch();
    void onTouchEnd();

    int index() const { return m_index; }
    std::optional<int> itemTemplateId() const { return m_itemTemplateId; }
    bool equiped() const { return m_bEquiped; }
    engine::Sprite* hint() const { return m_hint; }
    engine::Label* lbCount() const { return m_lbCount.get(); }
    engine::Sprite* icon() const { return m_icon; }
    // The frame a press on the slot is held on.
    engine::ControlButton* frameButton() const { return m_frame; }

private:
    int m_index = 0;
    std::optional<int> m_itemTemplateId;
    int m_godEquipTemplateId = 0;
    bool m_bEquiped = false;
    bool m_showTips = false;
    engine::Vec2 m_pressPoint;
    engine::ControlButton* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Sprite* m_hint = nullptr;
    engine::RefPtr<engine::Label> m_lbCount;
};

class kqGodEquipDetailWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequip_detail";
    static constexpr int kSlots = 8, kSkills = 4;
    // Root children.
    static constexpr int kTagIcon = 1, kTagName = 2, kTagType = 3, kTagQuality = 4, kTagLevel = 5, kTagBar = 6,
                         kTagExp = 7, kTagForce = 8, kTagIntelligence = 9, kTagTili = 10, kTagSkill = 10,
                         kTagSlots = 20, kTagUpgrade = 30, kTagLevelup = 32, kTagInfo = 33, kTagInfoPanel = 34,
                         kTagSkillTip = 35, kTagLeft = 36, kTagRight = 37, kTagAttrCaption = 40,
                         kTagLevelCaption = 43;
    // In a skill cell (tags 11 to 14) and in the skill tip: icon, name, class, description,
    // lock note, touch area.
    static constexpr int kTagSkillIcon = 1, kTagSkillName = 2, kTagSkillClass = 3, kTagSkillDesc = 4,
                         kTagSkillLock = 5, kTagSkillTouch = 6;
    // The skill's kind after its name: the gap between them, the cell's right margin, and the
    // smallest size a long name takes to leave it room.
    static constexpr float kSkillClassGap = 6, kSkillClassMargin = 8, kSkillNameSmallest = 14;
    // In the slot area: the places of slots 1 and 2 (the columns).
    static constexpr int kTagSlotPlace1 = 1, kTagSlotPlace2 = 2;
    static constexpr int kStrLockBefore = 400459, kStrLockAfter = 400460, kStrPartsMissing = 500169,
                         kStrTypeNames = 600429, kStrLevel = 600442, kStrLevelUp = 600604, kStrQualityUp = 600605;

    static engine::RefPtr<kqGodEquipDetailWnd> create();
    const char* kindName() const override { return "kqGodEquipDetailWnd"; }
    bool init();
    void doDestroy() override;

    void refresh(int templateId);
    void refreshDetail();
    void refreshPart();
    bool isCanUpgrade() const;
    void onPartChanged();
    void refreshGodequip() { refresh(m_godTemplateId); }
    void onLeft();
    void onRight();
    void onUpgrade();
    void showAddexpWnd();
    void onTouchDown();
    void onTouchEnd();
    void onSkillTouchDown(int i);
    void refreshSkillTips(int skillId);
    void onSkillTouchEnd();

    // --- what the level-up window previews into, and tests read ----------------------------------
    engine::ProgressTimer* progressPre() const { return m_progressPre.get(); }
    engine::Label* lblexp() const { return m_lblexp; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::LabelAtlas* lblwuli() const { return m_lblwuli; }
    engine::LabelAtlas* lblzhili() const { return m_lblzhili; }
    engine::LabelAtlas* lbltili() const { return m_lbltili; }
    const nlohmann::ordered_json& godEquip() const { return m_godEquip; }

    // --- for tests ----------------------------------------------------------------------------
    int godTemplateId() const { return m_godTemplateId; }
    int curIndex() const { return m_curIndex; }
    engine::ControlButton* leftArrow() const { return m_btnLeft; }
    engine::ControlButton* rightArrow() const { return m_btnRight; }
    engine::ControlButton* btnUpgrade() const { return m_btnUpgrade; }
    engine::Node* notifyTag() const { return m_notifyTag.get(); }
    engine::Node* skillCell(int i) const { return m_skillCells[static_cast<size_t>(i - 1)]; }
    const std::vector<engine::RefPtr<kqGodEquipSlot>>& slots() const { return m_slots; }
    const std::vector<int>& needParts() const { return m_needParts; }
    engine::Node* infoPanel() const { return m_infoPanel; }
    engine::Node* skillTip() const { return m_skillTip; }

private:
    const rvGodEquipRecord* record() const;
    int fittedCount() const;
    void fillSkill(engine::Node* cell, int skillId);
    void placeSkillClass(engine::Label* name, engine::Label* kind);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::map<const engine::Label*, float> m_skillNameSizes;  // as the designer set each, before a fit
    int m_godTemplateId = 0;
    std::vector<int> m_godEquipIds;
    int m_curIndex = 0;
    nlohmann::ordered_json m_godEquip;
    std::vector<int> m_needParts;
    int m_curLevel = 0;
    double m_curExp = 0;

    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_type = nullptr;
    engine::Sprite* m_quality = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_progressPre;
    engine::Label* m_lblexp = nullptr;
    engine::LabelAtlas* m_lblwuli = nullptr;
    engine::LabelAtlas* m_lblzhili = nullptr;
    engine::LabelAtlas* m_lbltili = nullptr;
    std::array<engine::Node*, kSkills> m_skillCells{};
    engine::Node* m_slotArea = nullptr;
    engine::Vec2 m_slotColumn[2];
    std::vector<engine::RefPtr<kqGodEquipSlot>> m_slots;
    engine::ControlButton* m_btnUpgrade = nullptr;
    engine::RefPtr<engine::Sprite> m_notifyTag;
    engine::Node* m_infoPanel = nullptr;
    engine::Node* m_skillTip = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
};
