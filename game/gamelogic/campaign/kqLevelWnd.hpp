#pragma once
// The stage dialog: one stage of a force in one level mode, with its kind mark, name and two
// lines of text, the stars won, the stamina one attack costs, the tries left today, up to five
// awards and the gold, and the buttons to attack, sweep once, sweep in a batch and buy tries.
// The main scene makes it once and keeps it; every opening refreshes it on the stage given.
// The refusals come in the dialog's own order: stamina, then sweep tokens, then tries.
//
// Layout level: the full-screen touch catcher (tag 1), the panel (2) with the kind mark (3),
// the stars (4 to 6), the name (7), the two text lines (8, 9), the stamina cost (10), the tries
// (11), the award area (12: placeholders 1 to 6), the role experience (13), hero experience
// (14) and skill points (15), the buttons attack (20), sweep (21), batch sweep (22), buy tries
// (23) and close (24), the VIP tip (25) and the purchases left (26).
#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqTbItem;

class kqLevelWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "level";
    // The role level and the VIP level from which a batch sweep is allowed.
    static constexpr int kBatchSweepRoleLevel = 18, kBatchSweepVipLevel = 4;
    // Rounds of a normal batch sweep.
    static constexpr int kNormalBatchRounds = 10;
    static engine::RefPtr<kqLevelWnd> create();
    const char* kindName() const override { return "kqLevelWnd"; }

    // Stamina of one attack or one sweep: fixed by the dialog, 6 in normal mode and 12 else.
    static int getNeedTili(int levelMode);

    void refresh(int levelMode, int forceId, int levelId);
    void updateSweep();
    void onAttack();
    void onSweep();
    void onBatchSweep();
    void onResetEliteLevel();
    void onResetEliteLevelAck() { updateSweep(); }
    void doDestroy() override;

    int levelMode() const { return m_levelMode; }
    int forceId() const { return m_forceId; }
    int levelId() const { return m_levelId; }
    bool isGeneral() const { return m_isGeneral; }
    const std::vector<kqTbItem*>& awardItems() const { return m_awardItems; }
    engine::Sprite* kindMark() const { return m_kindMark; }
    const std::array<engine::Sprite*, 3>& stars() const { return m_stars; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbTili() const { return m_lbTili; }
    engine::Label* lbTries() const { return m_lbTries; }
    engine::Label* lbRoleExp() const { return m_lbRoleExp; }
    engine::Label* lbHeroExp() const { return m_lbHeroExp; }
    engine::Label* lbSkillPoint() const { return m_lbSkillPoint; }
    engine::Label* lbVipTip() const { return m_lbVipTip; }
    engine::Label* lbResetLeft() const { return m_lbResetLeft; }
    engine::ControlButton* btnAttack() const { return m_btnAttack; }
    engine::ControlButton* btnSweep() const { return m_btnSweep; }
    engine::ControlButton* btnBatchSweep() const { return m_btnBatchSweep; }
    engine::ControlButton* btnReset() const { return m_btnReset; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    // Whether the batch sweep is greyed (role or VIP level too low).
    bool batchSweepGreyed() const { return m_batchGreyed; }

private:
    bool init();
    // The day's tries of the mode (0 in normal mode), those used and bought today, whether the
    // player has a record of the stage, the purchases the VIP level allows (absent without a
    // VIP record).
    int maxTries() const;
    int triesUsed() const;
    int refreshCount() const;
    bool hasRecord() const;
    std::optional<int> resetAllowance() const;

    int m_levelMode = -1;
    int m_forceId = -1;
    int m_levelId = -1;
    bool m_isGeneral = false;
    std::vector<kqTbItem*> m_awardItems;
    engine::Sprite* m_kindMark = nullptr;
    std::array<engine::Sprite*, 3> m_stars{};
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbDesc1 = nullptr;
    engine::Label* m_lbDesc2 = nullptr;
    engine::Label* m_lbTili = nullptr;
    engine::Label* m_lbTries = nullptr;
    engine::Label* m_lbRoleExp = nullptr;
    engine::Label* m_lbHeroExp = nullptr;
    engine::Label* m_lbSkillPoint = nullptr;
    engine::Label* m_lbVipTip = nullptr;
    engine::Label* m_lbResetLeft = nullptr;
    engine::ControlButton* m_btnAttack = nullptr;
    engine::ControlButton* m_btnSweep = nullptr;
    engine::ControlButton* m_btnBatchSweep = nullptr;
    engine::ControlButton* m_btnReset = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    void fitBatchTitle();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Vec2 m_attackPlace, m_batchPlace;
    float m_batchTitleSize = 0;
    float m_middleStarX = 0, m_starStep = 0;
    bool m_batchGreyed = false;
};

// The rules the stage dialog, the sweep result window and the hero trials share.
namespace kqLevelRules {
// The player's stamina and sweep tokens.
int stamina();
double sweepTokens();
// Stamina short: the stamina purchase popup and its bubble.
void refuseStamina();
// The day's tries of a stage in the mode (the force record's; 0 in normal mode).
int maxTries(int levelMode, int forceId);
// The player's record of the stage in the mode, or nullptr.
const nlohmann::ordered_json* levelRecord(int levelMode, int forceId, int levelId);
// The day's tries are used up (elite and nightmare mode with a record only).
bool triesUsedUp(int levelMode, int forceId, int levelId);
// The checks of a single sweep in their order (stamina, a token, tries); true when one failed,
// after its bubble (and the stamina popup).
bool refuseSingleSweep(int levelMode, int forceId, int levelId);
// Buying tries: the VIP-limit popup when the day's purchases are spent, else the yes/no box
// with the price, whose yes sends the request. A price list that is missing or empty asks
// nothing and sends nothing.
void askBuyTries(int levelMode, int forceId, int levelId);
}  // namespace kqLevelRules

namespace kqWnd {
void registerLevelWnds(kqWndTable& table);
// Registers what the campaign's windows do when the model asks (kqScreens), at start-up.
void registerCampaignScreens();
}  // namespace kqWnd
