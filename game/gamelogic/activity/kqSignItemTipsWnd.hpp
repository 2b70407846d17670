#pragma once
// The daily sign-in's last award as a small popup: the award of the entry at the place of the
// signed-day count in the sign-in record, what the player received, and how many times more a
// VIP level gets of it. Opened by nothing; a tap outside its panel hides it.
//
// Layout everyDaySignTip: the full-screen button (0), the panel (1) with its title (2), the
// award (3: frame button 1, icon 2, hero and equipment fragment marks 3 and 4), the line of
// what was received (4) and the VIP reminder (5).
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqSignItemTipsWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "everyDaySignTip";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagAward = 3, kTagFrame = 1, kTagIcon = 2,
                         kTagHeroFrag = 3, kTagEquipFrag = 4, kTagReceived = 4, kTagVip = 5;
    static constexpr int kStrTitle = 600723, kStrReceived = 600720, kStrFragment = 600721, kStrVip = 600722;

    static engine::RefPtr<kqSignItemTipsWnd> create();
    const char* kindName() const override { return "kqSignItemTipsWnd"; }

    // Draws the entry at place SignDayCount (from 1) of SignDaysAwardList; without one the award
    // is hidden and both lines are empty.
    void refreshSignInfo();

    engine::Node* panel() const { return m_panel; }
    engine::Node* award() const { return m_award; }
    engine::Label* lbReceived() const { return m_lbReceived; }
    engine::Label* lbVip() const { return m_lbVip; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_panel = nullptr;
    engine::Node* m_award = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_heroFrag = nullptr;
    engine::Node* m_equipFrag = nullptr;
    engine::Label* m_lbReceived = nullptr;
    engine::Label* m_lbVip = nullptr;
};
