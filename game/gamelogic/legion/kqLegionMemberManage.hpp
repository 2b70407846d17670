#pragma once
// The leader's management of one member (the main scene's wndLegionMemberManage), opened from
// the member's details over them: put him out of the legion, or, by the marked choice, take his
// office away (1), make him strategist (2) or hand him the leadership (3). Made on first use and
// kept; it remembers its member between openings, and every refresh marks choice 1 again.
//
// Layout legion_member_manage: the backdrop button (0) and the panel (1) holding the title (2),
// kick out (3), confirm (4), the three choices' marks (11..13) and select buttons (21..23), and
// close (31).
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class kqLegionMemberManage : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_member_manage";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagKickOut = 3, kTagConfirm = 4, kTagMarkFirst = 11,
                         kTagSelFirst = 21, kTagClose = 31;
    // The choices, numbered as the layout's rows.
    static constexpr int kChoiceNone = 1, kChoiceStrategist = 2, kChoiceHandOver = 3, kChoices = 3;

    static engine::RefPtr<kqLegionMemberManage> create();
    const char* kindName() const override { return "kqLegionMemberManage"; }

    // Marks choice 1 and keeps the member when one is given (without one, the last stays).
    void refresh(const Json* member);
    void onSel(int choice);
    void onKickOut();
    void onConfirm();

    int choice() const { return m_choice; }
    const Json& member() const { return m_member; }
    engine::Sprite* mark(int choice) const { return choice >= 1 && choice <= kChoices ? m_marks[choice - 1] : nullptr; }
    engine::ControlButton* btnSel(int choice) const { return choice >= 1 && choice <= kChoices ? m_sels[choice - 1] : nullptr; }
    engine::ControlButton* btnKickOut() const { return m_btnKickOut; }
    engine::ControlButton* btnConfirm() const { return m_btnConfirm; }

private:
    bool init();
    // Sets the office change and hides the window; a change the member already holds is
    // refused with its bubble and nothing is sent.
    void setOffice(int office, int op, int refusedText);

    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_member;
    int m_choice = kChoiceNone;
    std::array<engine::Sprite*, kChoices> m_marks{};
    std::array<engine::ControlButton*, kChoices> m_sels{};
    engine::ControlButton* m_btnKickOut = nullptr;
    engine::ControlButton* m_btnConfirm = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
