#pragma once
// The battle-lost window (the main scene's wndBalanceLose). Its return button closes it, ends
// the battle and hides the battle screen; unless the battle was a replay the embattle window
// goes back and Event_BalanceOver_Lose is sent; Event_BalanceOver_WndClose follows. Its retry
// button (campaign battles only) does the same and then reopens the stage dialog of the lost
// level. Its shortcuts (recruit, heroes, equipment forge, science) return the same way, close
// the force map, the arena, the expedition and the world windows where they are open, and
// open their window. Hiding the window leaves the fight state.
#include <optional>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
}
struct kqBattleOutcome;

class kqBalanceLoseWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/balance_lose.ccbi";
    enum class Shortcut { Recruit, Heroes, EquipForge, Science };

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqBalanceLoseWnd> create();
    const char* kindName() const override { return "kqBalanceLoseWnd"; }

    void refreshResultData(const kqBattleOutcome& outcome);
    void onReturn();
    void onRetry();
    void onShortcut(Shortcut to);
    void onDamageStat();

    engine::ControlButton* btnReturn() const { return m_btnReturn; }
    engine::ControlButton* btnDamage() const { return m_btnDamage; }
    engine::ControlButton* btnRetry() const { return m_btnRetry; }
    engine::ControlButton* btnHeroes() const { return m_btnHeroes; }

private:
    bool init();
    // Closes the window and the battle, and sends the close events; false when it had already.
    bool leave();

    std::optional<kqCombatCalls::LevelOfBattle> m_level;
    bool m_left = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnRetry = nullptr;
    engine::ControlButton* m_btnRecruit = nullptr;
    engine::ControlButton* m_btnHeroes = nullptr;
    engine::ControlButton* m_btnForge = nullptr;
    engine::ControlButton* m_btnScience = nullptr;
    engine::ControlButton* m_btnDamage = nullptr;
};
