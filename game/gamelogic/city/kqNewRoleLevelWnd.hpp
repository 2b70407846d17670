#pragma once
// The level-up card: the player's new level with the avatar on its pedestal, on the layout and
// base of the new-function card (kqNewFuncOpenWnd.hpp).
#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"

class kqNewRoleLevelWnd : public kqNewFuncBanner {
public:
    static engine::RefPtr<kqNewRoleLevelWnd> create();
    const char* kindName() const override { return "kqNewRoleLevelWnd"; }

    // Kind 1 after a won battle (closing opens the battle-won window of wonBattle, which
    // acknowledges the level), 2 after a sweep, 3 after the activeness experience; kinds 2 and
    // 3 close into their follow-up.
    void refresh(int id, int kind, nlohmann::ordered_json data = nullptr, std::function<void()> followUp = nullptr);
    // The close button's step before the card hides: the kind's next window, while Id is 0.
    void closeHide();
    void playEffect();

    int wndType() const { return m_wndType; }
    // The battle whose won window follows the level-up popup.
    void setWonBattle(const kqBattleOutcome& outcome) { m_wonBattle = outcome; }

private:
    void onClose() override;
    void doHide();
    int m_Id = -1;
    int m_wndType = 0;
    nlohmann::ordered_json m_wndData;
    // The battle a card of kind 1 follows (kqWnd::showNewRoleLevelAfterWin).
    kqBattleOutcome m_wonBattle;
    engine::RefPtr<engine::SkeletonAnimation> m_pedestal;
    engine::RefPtr<engine::SkeletonAnimation> m_avatar;
};
