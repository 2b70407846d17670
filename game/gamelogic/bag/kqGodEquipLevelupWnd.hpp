#pragma once
// The popup that feeds experience stones to the god equipment of the detail window. Its four
// cells hold the four god-equipment stones; a tap feeds one, a hold feeds more and more at a
// growing rate while this window and the detail preview the level, the exp and (in the
// detail) the attributes. The release sends one level-up request for the stones counted; the
// window stays open to go on feeding. A god equipment never rises above the player's level.
//
// Layout godequip_levelup: the dark veil, the full-screen back button (0), the panel (1) with
// the current and next level (2, 3), the bar's place (4), the light over the bar (5), the exp
// text (6), the title (7), the stone cells (11 to 14: the touch button 1, the frame 2, the
// icon 3, the count held 4, the name 5, the exp of one stone 6) and the close button (31).
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

struct rvItemRecord;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqGodEquipLevelupWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequip_levelup";
    static constexpr int kCells = 4;
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagLevel = 2, kTagNextLevel = 3, kTagBar = 4, kTagLight = 5,
                         kTagExp = 6, kTagTitle = 7, kTagCell = 10, kTagClose = 31;
    static constexpr int kTagCellTouch = 1, kTagCellFrame = 2, kTagCellIcon = 3, kTagCellCount = 4, kTagCellName = 5,
                         kTagCellExp = 6;
    // The god-equipment stones of cells 1 to 4.
    static constexpr std::array<int, kCells> kStones = {9000007, 9000008, 9000009, 9000010};
    static constexpr int kStrNoEntry = 500170, kStrPlayerLevel = 500171, kStrTooFew = 500172, kStrTitle = 600642;
    // The hold: ticks start this long after the press, then come every kTickSeconds.
    static constexpr float kHoldDelay = 0.5f, kTickSeconds = 0.2f;
    // The step grows past 10 stones only once this many are counted in one hold, and never to
    // stones worth this much exp or more.
    static constexpr int kStepCount = 10, kStepAfter = 200;
    static constexpr double kStepExp = 500;

    static engine::RefPtr<kqGodEquipLevelupWnd> create();
    const char* kindName() const override { return "kqGodEquipLevelupWnd"; }
    bool init();

    void refresh(const nlohmann::ordered_json& godEquip);
    void refreshDetail();
    // The level-up answer: the new record, the light over the bar flashes, the display redraws.
    void GodEquipLevelupAck(const nlohmann::ordered_json& godEquip);

    // Stone cell i, 1 to 4: press, hold tick, end of press, tap (inside or out), request.
    void onTouchDown(int i);
    void onAddExp(int i);
    void onTouchEnd(int i);
    void onTouch(int i);
    void onLevelUp(int i);

    // --- for tests ----------------------------------------------------------------------------
    int selItemCount() const { return m_selItemCount; }
    int currLevel() const { return m_currLevel; }
    double currExp() const { return m_currExp; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::LabelAtlas* lbNextLevel() const { return m_lbNextLevel; }
    engine::Label* lbExp() const { return m_lbExp; }
    engine::ProgressTimer* bar() const { return m_bar.get(); }
    engine::Sprite* light() const { return m_light; }
    engine::Node* cell(int i) const { return m_cells[static_cast<size_t>(i - 1)].node; }
    engine::Label* cellCount(int i) const { return m_cells[static_cast<size_t>(i - 1)].count; }
    engine::Sprite* cellIcon(int i) const { return m_cells[static_cast<size_t>(i - 1)].icon; }
    engine::ControlButton* closeButton() const { return m_btnClose; }

private:
    struct Cell {
        engine::Node* node = nullptr;
        engine::ControlButton* touch = nullptr;
        engine::Sprite* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* count = nullptr;
        engine::Label* name = nullptr;
        engine::Label* exp = nullptr;
        int held = 0;
    };
    // The record whose level a press starts from: the detail window's, else this window's.
    const nlohmann::ordered_json& pressedRecord() const;
    void stopTicks(int i);
    void showPreview(int need);

    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_godEquip;
    int m_curLevel = 0;
    double m_curExp = 0;
    int m_currLevel = 0;
    double m_currExp = 0;
    int m_selItemCount = 0;
    bool m_touchFlag = false;
    // Stones fed per tick of the hold, and those counted so far in it.
    int m_step = 0;
    int m_fed = 0;
    const rvItemRecord* m_stone = nullptr;
    double m_attrPercent = 0;

    std::array<Cell, kCells> m_cells{};
    engine::Node* m_panel = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::LabelAtlas* m_lbNextLevel = nullptr;
    engine::Label* m_lbExp = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::Sprite* m_light = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
