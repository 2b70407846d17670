#pragma once
// The wish wheel page: eight award cells on a wheel with a pointer in its middle, a one-turn and
// a ten-turn button with their diamond prices, the event's dates and a rank list of ten
// players; after a ten-turn a board of the ten awards takes the rank list's place. The wheel's
// awards, prices and dates are the enter-game answer's; each run answer names the slots won,
// and its last one decides where the pointer stops.
//
// The pointer's rotation is in degrees in the direction it spins, the cells follow each other
// in that direction, and slot S (1 to 8) covers 45(S-1) up to but excluding 45S.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"

class kqTbItem;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace engine

class kqActivityWnd_Desire : public kqActivityPage {
public:
    // In the page layer: the wheel panel (1) with its background (1), pointer (2) and the slot
    // places (11 to 18); the rank panel (2) with the date (1) and the rows (11 to 20), each with
    // its rank (1), name (2) and value (3); the result board (3) with its return button (1) and
    // the places of the ten awards (11 to 20); the one-turn group (4) and the ten-turn group
    // (5), each with its price (1) and button (2).
    static constexpr int kTagWheel = 1, kTagWheelBg = 1, kTagPointer = 2, kTagSlotFirst = 11;
    static constexpr int kTagRank = 2, kTagDate = 1, kTagRowFirst = 11, kTagRowName = 2, kTagRowValue = 3;
    static constexpr int kTagBoard = 3, kTagReturn = 1, kTagResultFirst = 11;
    static constexpr int kTagOne = 4, kTagTen = 5, kTagPrice = 1, kTagButton = 2;
    static constexpr int kSlots = 8, kRows = 10, kResults = 10;
    static constexpr const char* kCellLayout = "tb_itemScale";
    static constexpr const char* kEffect = "effect/spine/ui_zhuanpan/ui_zhuanpan";
    // The full turns of a spin before it comes to its stop.
    static constexpr float kOneTurnDegrees = 2880, kTenTurnDegrees = 10800, kSpinSeconds = 5;
    static constexpr float kTenRevealFirst = 0.2f, kTenRevealStep = 0.54f;
    static constexpr uint8_t kIconDim = 240, kIconLit = 255;

    // Draws a whole number from low to high, both included.
    using Draw = std::function<int(int low, int high)>;

    kqActivityWnd_Desire();
    ~kqActivityWnd_Desire() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;
    void onFrame() override;

    // The wheel's run window (StartTime to EndTime) holds the activity moment.
    static bool getTime(const std::string& start, const std::string& end);
    void refreshRank();
    void toBeginOne();
    void toBeginTen();
    void toTurn();
    void toReturn();
    // Where the pointer stops for a slot: 3 degrees or more inside its sector.
    int drawStopAngle(int slot) const;
    // The stop angle's random source (kqUtil::random unless a test gives another).
    void setAngleSource(Draw draw) { m_draw = std::move(draw); }

    // --- what tests read ----------------------------------------------------------------------
    int runType() const { return m_runType; }
    int preAngle() const { return m_preAngle; }
    bool spinning() const { return m_touchFlag; }
    engine::Sprite* pointer() const { return m_pointer; }
    // Slot, row or result k from 1.
    kqTbItem* slotCell(int k) const;
    kqTbItem* resultCell(int k) const;
    engine::Node* rankRow(int k) const;
    engine::Label* rowName(int k) const;
    engine::Label* rowValue(int k) const;
    engine::Label* lbDate() const { return m_lbDate; }
    engine::Label* lbPrice(bool ten) const { return ten ? m_lbTenPrice : m_lbOnePrice; }
    engine::ControlButton* btnTurn(bool ten) const { return ten ? m_btnTen : m_btnOne; }
    engine::ControlButton* btnReturn() const { return m_btnReturn; }
    engine::Node* rankPanel() const { return m_rankPanel; }
    engine::Node* board() const { return m_board; }
    engine::Node* turnGroup(bool ten) const { return ten ? m_tenGroup : m_oneGroup; }
    kqUIAnimation2* effect() const { return m_effect.get(); }

private:
    // The one-turn (1) or ten-turn (10) button.
    void begin(int runType);
    void toTurnOne();
    void toTurnTen();
    void revealResult(int k);
    void endTen();
    void spin(float fullTurns, int slot, bool eased);
    void setTurnsEnabled(bool on);

    engine::Node* m_layer = nullptr;
    engine::Node* m_wheel = nullptr;
    engine::Sprite* m_pointer = nullptr;
    engine::Node* m_rankPanel = nullptr;
    engine::Node* m_board = nullptr;
    engine::Node* m_oneGroup = nullptr;
    engine::Node* m_tenGroup = nullptr;
    engine::Label* m_lbDate = nullptr;
    engine::Label* m_lbOnePrice = nullptr;
    engine::Label* m_lbTenPrice = nullptr;
    engine::ControlButton* m_btnOne = nullptr;
    engine::ControlButton* m_btnTen = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
    std::array<engine::RefPtr<kqTbItem>, kSlots> m_slots;
    std::array<engine::RefPtr<kqTbItem>, kResults> m_results;
    std::array<engine::Node*, kRows> m_rows{};
    engine::RefPtr<kqUIAnimation2> m_effect;
    Draw m_draw;
    int m_runType = 1;
    int m_preAngle = 0;
    bool m_touchFlag = false;
    // The run answers stored when the last spin started, so a result already shown (or one
    // that came before the page) never spins again.
    int m_shownRuns = 0;
};
