#pragma once
// The legion welfare window (the main scene's wndLegionWelfare), opened by the watchtower: the
// daily award of the legion's level for each office (the leader, the strategist, a member), and
// the one get button of the player's own office while the day's award is not taken; once taken,
// the mark stands on the row of the office it was taken under, which may not be the office held
// now. Made on first use and kept; the award's answer refreshes it.
//
// Layout legion_welfare: the touch button (tag 0), the panel (1) with the hint (2), the three
// office rows (11 to 13: the office picture 1, the award places 2 to 4, the get button 5 and
// the taken mark 6) and the close button (31).
#include <array>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqTbItem;
class kqWndStack;

class kqLegionWelfareWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legion_welfare";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagHint = 2, kTagRow = 10, kTagClose = 31;
    // In a row.
    static constexpr int kTagOffice = 1, kTagAward = 2, kTagGet = 5, kTagGot = 6;
    static constexpr int kRows = 3, kAwardsPerRow = 3;
    static constexpr float kAwardScale = 0.65f;

    static engine::RefPtr<kqLegionWelfareWnd> create();
    ~kqLegionWelfareWnd() override;
    const char* kindName() const override { return "kqLegionWelfareWnd"; }

    void refresh();
    void onGet();
    void doDestroy() override;

    // The row of an office: 1 the leader, 2 the strategist, 3 a member; 0 for no office value.
    static int rowOfOffice(int office);

    // Rows from 1, cells of a row from 1.
    engine::ControlButton* btnGet(int row) const { return row >= 1 && row <= kRows ? m_btnGet[row - 1] : nullptr; }
    engine::Node* spriteGet(int row) const { return row >= 1 && row <= kRows ? m_spriteGet[row - 1] : nullptr; }
    kqTbItem* awardItem(int row, int k) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::Sprite*, kRows> m_spriteOffice{};
    std::array<engine::ControlButton*, kRows> m_btnGet{};
    std::array<engine::Node*, kRows> m_spriteGet{};
    std::array<engine::RefPtr<kqTbItem>, kRows * kAwardsPerRow> m_awardItems;
    engine::ControlButton* m_btnClose = nullptr;
};

namespace kqWnd {

inline constexpr kqWndId LegionWelfare{"wndLegionWelfare"};

// Made once and kept, modal, shown and refreshed.
void showLegionWelfareWnd(kqWndStack& stack);

}  // namespace kqWnd
