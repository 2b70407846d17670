#pragma once
// The legion battle's result window (the main scene's wndLegionBattleBalanceLose, for wins and
// losses alike), over the battlefield: the win or lose title, the score the member gained (a
// loss shows 0) and up to five currencies the battle brought, which it applies. Its return is
// the only way out: the battle ends and the fight window opens again with the new count and
// score.
#include <array>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqRewardSingleItem;

class kqLegionBattleBalanceWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legionbattle_result";
    static constexpr const char* kCellLayout = "tb_rewardItem";
    static constexpr const char* kWinTitle = "image/balance/win.png";
    static constexpr const char* kLoseTitle = "image/balance/lose.png";
    static constexpr const char* kTitleMask = "image/balance/title_mask.jpg";
    static constexpr int kCells = 5;
    static constexpr int kTagPanel = 10, kTagTitleBack = 1, kTagTitle = 2, kTagScore = 3, kTagReturn = 4,
                         kTagFirstCell = 11;
    static constexpr float kScoreScale = 0.8f, kCellScale = 0.8f;
    // On a 960 by 640 frame the return button stands this much further left.
    static constexpr float kNarrowShift = 80;

    static engine::RefPtr<kqLegionBattleBalanceWnd> create();
    const char* kindName() const override { return "kqLegionBattleBalanceWnd"; }

    // The result answer (Result, Wealth) and the change of the member's score: the title, the
    // score, and the answer's wealth applied with what grew shown in the cells.
    void refreshResultData(const nlohmann::ordered_json& answer, double scoreChange);
    void onReturn();

    // --- what the window shows -----------------------------------------------------------
    engine::Sprite* title() const { return m_title; }
    engine::LabelAtlas* score() const { return m_score; }
    kqRewardSingleItem* cell(int n) const;
    engine::ControlButton* btnReturn() const { return m_btnReturn; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqRewardSingleItem>, kCells> m_cells;
    engine::Sprite* m_title = nullptr;
    engine::LabelAtlas* m_score = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
};
