#pragma once
// The hero trial's sweep result window: the campaign's sweep results with every round numbered,
// the end button that sweeps the same difficulty again and no purchase of tries. Closing it
// reopens the difficulties of the trial being swept.
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

class kqHeroTrialSweepWnd : public kqSweepResultWnd {
public:
    // How far the list scrolls after each row.
    static constexpr float kRowScroll = 225;
    static engine::RefPtr<kqHeroTrialSweepWnd> create();
    const char* kindName() const override { return "kqHeroTrialSweepWnd"; }

    // sweepAnswer: the whole sweep answer (HeroTrialType, Level, RewardData).
    void refresh(const nlohmann::ordered_json& sweepAnswer, std::optional<double> roleExp);
    // The end button: the entries left, stamina and a token checked, then the same sweep again.
    void onContinueSweep() override;
    engine::ControlButton* btnSweedEnd() const { return m_btnSweedContinue; }

private:
    bool init();
    void finishButtons() override;
    void onHideCallback();

    nlohmann::ordered_json m_heroTrialSaoDang;
};

namespace kqWnd {
inline constexpr kqWndId TrialSweep{"wndTrialSweep"};
void registerHeroTrialSweepWnds(kqWndTable& table);
// The trial sweep window of a sweep answer, with the role experience it gave.
void showTrialSweep(kqWndStack& stack, const nlohmann::ordered_json& sweepAnswer, std::optional<double> roleExp);
}  // namespace kqWnd
