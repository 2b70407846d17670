#pragma once
// The legion boss fight's result window (the main scene's wndLegionBossBalanceLose), whatever
// the battle's outcome: over the battle's background it shows the damage the member dealt and
// up to three of the gains the answer brought, which it applies; its return button leaves the
// battle through the lineup screen, whose way back asks for the boss list again. Made on first
// use and kept.
//
// Layout legionboss_fightResult: the panel (tag 1) with the title background (2), the damage
// label (3), the centre of the award cells (4) and the return button (5).
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqRewardSingleItem;
class kqWndStack;

class kqLegionBossBalanceWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionboss_fightResult";
    static constexpr int kTagPanel = 1, kTagTitleBg = 2, kTagDamage = 3, kTagAwardCentre = 4, kTagReturn = 5;
    static constexpr int kAwardCells = 3;

    static engine::RefPtr<kqLegionBossBalanceWnd> create();
    const char* kindName() const override { return "kqLegionBossBalanceWnd"; }

    // Applies the answer's wealth and data change while collecting the gains, shows its
    // HpValue and the first three gains; nothing for a missing answer.
    void refreshResultData(const Json& answer);
    void onReturn();

    engine::LabelAtlas* damageLabel() const { return m_damage; }
    const std::array<kqRewardSingleItem*, kAwardCells>& rewardCells() const { return m_rewards; }
    engine::ControlButton* btnReturn() const { return m_btnReturn; }
    bool won() const { return m_won; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::LabelAtlas* m_damage = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
    std::array<kqRewardSingleItem*, kAwardCells> m_rewards{};
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_rewardHold;
    float m_rewardCentreX = 0;
    bool m_won = false;
};

namespace kqWnd {
inline constexpr kqWndId LegionBossBalanceLose{"wndLegionBossBalanceLose"};
// The result window, made once, filled from the boss fight's result answer.
void showLegionBossBalance(kqWndStack& stack, const nlohmann::ordered_json& answer);
}  // namespace kqWnd
