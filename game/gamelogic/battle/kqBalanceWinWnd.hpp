#pragma once
// The battle-won window (the main scene's wndBalanceWin): the grade as stars, the awards of the
// result answer (RewardData), and the way back. Its return and next buttons close it, end the
// battle and hide the battle screen; unless the battle was a replay the embattle window goes
// back and Event_BalanceOver_Win is sent. The event the window was given goes out once: from
// next always, from return except after a replay. Event_BalanceOver_WndClose and
// Event_Update_Bag follow. Next then opens the stage dialog of the level just won, unless a
// function opened at the player's level. Hiding the window leaves the fight state.
#include <optional>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
}
class kqBalanceItem;
struct kqBattleOutcome;

class kqBalanceWinWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/balance_win.ccbi";
    static constexpr int kStarCount = 3, kAwardCount = 4;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqBalanceWinWnd> create();
    const char* kindName() const override { return "kqBalanceWinWnd"; }

    // Fills the window for a battle's outcome (its grade as 1 to 3 stars, its awards) and keeps
    // the event.
    void refreshResultData(const kqBattleOutcome& outcome, std::optional<std::string> event = std::nullopt);
    void onReturn();
    void onNext();
    void onDamageStat();

    int shownStars() const;
    // The award cells shown, in order.
    int shownAwards() const;

    engine::ControlButton* btnReturn() const { return m_btnReturn; }
    engine::ControlButton* btnDamage() const { return m_btnDamage; }
    engine::ControlButton* btnNext() const { return m_btnNext; }

private:
    bool init();
    // Closes the window and the battle; true unless the battle was a replay.
    bool leave();

    std::optional<std::string> m_event;
    std::optional<kqCombatCalls::LevelOfBattle> m_level;
    bool m_left = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::Node*> m_spriteStars;
    std::vector<kqBalanceItem*> m_awardCells;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnNext = nullptr;
    engine::ControlButton* m_btnDamage = nullptr;
};
