#pragma once
// The popup after a god equipment's quality rose: the battle skill the new quality opened,
// with its icon, name and description by the new record's values; a press on the skill shows
// its tip, the release hides it. Made once and kept, over battles too.
//
// Layout godequip_upgrade: the dark veil, the panel (1) with the title band (1), the new-skill
// picture (2), the quality-up text picture (3), the halo (4), the skill icon (5), its name (6)
// and description (7), the touch area over the skill (8) and the close button (31).
#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
}  // namespace engine

class kqGodEquipUpgradeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequip_upgrade";
    static constexpr int kTagPanel = 1, kTagTitleBand = 1, kTagNewSkill = 2, kTagText = 3, kTagHalo = 4,
                         kTagSkillIcon = 5, kTagSkillName = 6, kTagSkillDesc = 7, kTagSkillTouch = 8, kTagClose = 31;
    // The halo turns once in this many seconds.
    static constexpr float kHaloTurnSeconds = 5;

    static engine::RefPtr<kqGodEquipUpgradeWnd> create();
    const char* kindName() const override { return "kqGodEquipUpgradeWnd"; }
    bool init();

    // The skill the record's quality opened; no record, or one the table lacks, changes nothing.
    void refresh(const nlohmann::ordered_json& godEquip);
    void onSkillTouchDown();
    void onSkillTouchEnd();

    int skillId() const { return m_skillId; }
    engine::Label* lbSkillName() const { return m_lbSkillName; }
    engine::Label* lbSkillDesc() const { return m_lbSkillDesc; }
    engine::Sprite* skillIcon() const { return m_skillIcon; }
    engine::ControlButton* skillTouch() const { return m_skillTouch; }
    engine::ControlButton* closeButton() const { return m_btnClose; }
    engine::Sprite* halo() const { return m_halo; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_godEquip;
    int m_skillId = -1;
    engine::Vec2 m_pressPoint;
    engine::Sprite* m_halo = nullptr;
    engine::Sprite* m_skillIcon = nullptr;
    engine::Label* m_lbSkillName = nullptr;
    engine::Label* m_lbSkillDesc = nullptr;
    engine::ControlButton* m_skillTouch = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
