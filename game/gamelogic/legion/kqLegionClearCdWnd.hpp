#pragma once
// The legion quit-cooldown window (the main scene's wndLegionClearCd): while the cooldown after
// leaving a legion runs, a join attempt opens it instead of asking to join; it shows the time
// left and erases the cooldown for its diamonds, which the server checks. Made on first use
// and kept; its count-down runs every frame while it exists, and the erase's answer hides it.
//
// Layout legion_clearcd: the touch button (tag 0), the panel (1) with the title (2), the quit
// caption (3), the price caption (4), the time left (5), the price (6), the confirm button (7)
// and the close button (31).
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqWndStack;

class kqLegionClearCdWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legion_clearcd";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTime = 5, kTagPrice = 6, kTagConfirm = 7, kTagClose = 31;

    static engine::RefPtr<kqLegionClearCdWnd> create();
    const char* kindName() const override { return "kqLegionClearCdWnd"; }

    void refresh();
    void onFrameUpdate(double dt) override;
    void doConfirmClearCd();
    void doDestroy() override;

    // The seconds of cooldown left by the server clock, at least 0.
    static double secondsLeft();

    engine::Label* time() const { return m_time; }
    engine::Label* price() const { return m_price; }
    engine::ControlButton* btnConfirm() const { return m_btnConfirm; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Label* m_time = nullptr;
    engine::Label* m_price = nullptr;
    engine::ControlButton* m_btnConfirm = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

namespace kqWnd {

inline constexpr kqWndId LegionClearCd{"wndLegionClearCd"};

void showLegionClearCdWnd(kqWndStack& stack);

}  // namespace kqWnd
