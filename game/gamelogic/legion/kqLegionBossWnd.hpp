#pragma once
// The legion boss window (the main scene's wndLegionBoss): the legion's bosses in a horizontal
// row of cells, each with its state (open with the damage the legion has done, killed with its
// stamp and clear ranking, its clear award waiting, or closed), and for the selected boss its
// clear award, the member's fights left today and the buttons to fight it, to collect its clear
// award and to open its damage ranking. Made on the first opening and kept: a fight's result
// comes to it while it is hidden behind the battle, so its events last until it is destroyed.
//
// Layout legion_boss: the list area (tag 2), the left and right arrows (3, 4), the centre of
// the award cells (5), the fight panel (6: damage ranking 1, fight 2, fights left 3), the award
// panel (7: damage ranking 1, collect 2) and the rule button (8). Layout tb_legiondboss_sel:
// the portrait (1), the selection frame (2), the clear ranking button (3), the touch button
// (4), the damage bar (5), the damage label (6), the killed stamp (7) and the red dot (8).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqMoneyPanel;
class kqRewardSingleItem;
class kqTableViewHelper;
class kqWndStack;

// One boss of the row: its portrait (the empty one while the legion's level is below the
// boss's), its selection frame and, by the state of its list entry, the damage bar and
// percent (open), the killed stamp and clear ranking button (killed) and the red dot (its
// clear award waiting).
class kqLegionBossItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_legiondboss_sel";
    static constexpr float kWidth = 255, kHeight = 300;
    static constexpr int kTagPortrait = 1, kTagSel = 2, kTagPassRank = 3, kTagTouch = 4, kTagBar = 5, kTagDamage = 6,
                         kTagKilled = 7, kTagNotify = 8;

    static engine::RefPtr<kqLegionBossItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqLegionBossItem"; }

    // The boss's record and whether it is the selected one; its list entry comes from the
    // boss handler.
    void refresh(const kqCsvRecord& record, bool selected);
    void setNotifyState(bool shown);
    void setSelSpriteVisible(bool shown);
    // What a tap on the cell does (the window's selection).
    void setOnTouch(std::function<void(const kqCsvRecord&)> onTouch) { m_onTouch = std::move(onTouch); }

    int bossId() const;
    const Json& entry() const { return m_entry; }
    engine::Sprite* portrait() const { return m_portrait; }
    engine::Sprite* selSprite() const { return m_sel; }
    engine::ControlButton* btnPassRank() const { return m_btnPassRank; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Sprite* damageBar() const { return m_bar; }
    engine::Label* damageLabel() const { return m_damage; }
    engine::Sprite* killedStamp() const { return m_killed; }
    engine::Sprite* notifyTag() const { return m_notify; }

private:
    void onTouch();
    void onPassRank();

    std::optional<kqCsvRecord> m_record;
    Json m_entry;
    std::function<void(const kqCsvRecord&)> m_onTouch;
    engine::Sprite* m_portrait = nullptr;
    engine::Sprite* m_sel = nullptr;
    engine::ControlButton* m_btnPassRank = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Sprite* m_bar = nullptr;
    engine::Label* m_damage = nullptr;
    engine::Sprite* m_killed = nullptr;
    engine::Sprite* m_notify = nullptr;
};

class kqLegionBoss : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_boss";
    static constexpr int kTagList = 2, kTagLeft = 3, kTagRight = 4, kTagAwardCentre = 5, kTagFightPanel = 6,
                         kTagAwardPanel = 7, kTagRule = 8;
    static constexpr int kTagRank = 1, kTagAction = 2, kTagLeftCount = 3;
    static constexpr int kAwardCells = 3;

    static engine::RefPtr<kqLegionBoss> create();
    const char* kindName() const override { return "kqLegionBoss"; }

    // Chooses the selected boss, rebuilds the row, shows the selected boss and the fights left.
    void refresh();
    // Moves the selection frame to the selected boss's cell.
    void refreshSelInfo();
    // The selected boss's clear award and panels.
    void refreshAward();
    // A tap on a boss's cell: selects it, or bubbles the legion level it needs.
    void selectBoss(const kqCsvRecord& record);
    void onFight();
    void onCollect();
    void onDamageRank();
    void onRule();
    void doDestroy() override;

    // The selected boss's record; none before the first refresh.
    const std::optional<kqCsvRecord>& selInfo() const { return m_selInfo; }
    int selectedBossId() const;
    const std::vector<engine::RefPtr<kqLegionBossItem>>& items() const { return m_items; }
    kqLegionBossItem* itemOf(int bossId) const;
    kqTableViewHelper* list() const { return m_list.get(); }
    const std::array<kqRewardSingleItem*, kAwardCells>& rewardCells() const { return m_rewards; }
    engine::Node* fightPanel() const { return m_fightPanel; }
    engine::Node* awardPanel() const { return m_awardPanel; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnCollect() const { return m_btnCollect; }
    engine::ControlButton* btnFightRank() const { return m_btnFightRank; }
    engine::ControlButton* btnAwardRank() const { return m_btnAwardRank; }
    engine::ControlButton* btnRule() const { return m_btnRule; }
    engine::Label* leftCountLabel() const { return m_lbLeftCount; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }

private:
    bool init();
    void refreshBossList();
    void onPassAwardGot();
    void onBattleEnd();
    // The selected boss's list entry, or nullptr.
    const Json* selEntry() const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::optional<kqCsvRecord> m_selInfo;
    std::vector<engine::RefPtr<kqLegionBossItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_list;
    std::array<kqRewardSingleItem*, kAwardCells> m_rewards{};
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_rewardHold;
    float m_rewardCentreX = 0;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Node* m_listArea = nullptr;
    engine::Sprite* m_arrowLeft = nullptr;
    engine::Sprite* m_arrowRight = nullptr;
    engine::Node* m_fightPanel = nullptr;
    engine::Node* m_awardPanel = nullptr;
    engine::ControlButton* m_btnFightRank = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::Label* m_lbLeftCount = nullptr;
    engine::ControlButton* m_btnAwardRank = nullptr;
    engine::ControlButton* m_btnCollect = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
};

namespace kqWnd {
inline constexpr kqWndId LegionBoss{"wndLegionBoss"};
// The boss window, made once and refreshed at every opening (the boss list answer's).
void showLegionBossWnd(kqWndStack& stack);
}  // namespace kqWnd
