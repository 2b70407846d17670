#pragma once
// The sweep result windows of the campaign and of the hero trials: one row of awards per round of
// a sweep answer and a last row of the sweep's extra awards, revealed one after another, then the
// offer to sweep once more (or, in the campaign, to buy tries). The main scene makes each once
// and keeps it; each sweep answer refreshes it, in place when it shows.
//
// Layout level_sweep: the full-screen touch catcher (tag 1), the panel (2) with the list area
// (3), the experience sprite (4) and label (5), the button-row background (6), the continue
// button (7), the buy-tries button (8) and the close button (9).
// Layout tb_levelsweep: the award layer (tag 1: title 1, cell places 2 holding placeholders 1
// to 5) and the extra-award layer (tag 2, the same parts).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBalanceItem;
class kqTableViewHelper;
class kqWndStack;

// One row of a sweep's results: a round's awards, or the sweep's extra awards.
class kqLevelSweepAward : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_levelsweep";
    static constexpr int kCells = 5;
    // Null without the layout.
    static engine::RefPtr<kqLevelSweepAward> create();
    const char* kindName() const override { return "kqLevelSweepAward"; }

    // A round (`single`: the only round of the sweep): its items, then its gold in the next cell.
    void refresh(const nlohmann::ordered_json& entry, int index, bool single);
    void refreshExtra(const nlohmann::ordered_json& list);
    // The layer shown, its title and its shown cells, in order.
    engine::Node* shownLayer() const;
    engine::Label* shownTitle() const;
    std::vector<kqBalanceItem*> shownCells() const;

    struct Layer {
        engine::Node* node = nullptr;
        engine::Label* title = nullptr;
        std::vector<kqBalanceItem*> cells;
    };
    const Layer& award() const { return m_award; }
    const Layer& extra() const { return m_extra; }

private:
    static void hideCells(Layer& layer);
    Layer m_award, m_extra;
};

// What the sweep result windows share: the layout, one row of awards a round and the row of the
// sweep's extra awards, revealed one after another while nothing can be pressed; the rows stay
// and are reused, the pool only grows.
class kqSweepResultWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "level_sweep";
    // The reveal's step.
    static constexpr float kStep = 0.15f;

    // Sweeping once more (the continue or end button).
    virtual void onContinueSweep() = 0;
    void doDestroy() override;
    // The reveal has ended (the window can be closed).
    bool revealed() const { return m_revealed; }

    int sweepCount() const { return m_sweepCount; }
    const std::vector<engine::RefPtr<kqLevelSweepAward>>& items() const { return m_items; }
    engine::Label* lbExp() const { return m_lbExp; }
    engine::Node* buttonRow() const { return m_buttonRow; }
    engine::ControlButton* btnSweedContinue() const { return m_btnSweedContinue; }
    engine::ControlButton* btnReset() const { return m_btnReset; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    bool initSweepLayout();
    // The list made anew with a row per round of rewardData's RewardList (titled with its
    // number, or with the single text for a lone round unless `numberAlways`) and the row of
    // its ExtraRewardList, then revealed, scrolling `rowScroll` points a row; the experience
    // shown only when given.
    void showRewards(const nlohmann::ordered_json& rewardData, bool numberAlways, std::optional<double> roleExp,
                     float rowScroll);
    // The buttons the end of the reveal offers.
    virtual void finishButtons() = 0;
    void stopReveal();

    int m_sweepCount = 0;
    engine::Node* m_buttonRow = nullptr;
    engine::ControlButton* m_btnSweedContinue = nullptr;
    engine::ControlButton* m_btnReset = nullptr;
    engine::ControlButton* m_btnClose = nullptr;

private:
    void reveal(int rows);
    void revealRow(int index);
    void scrollOneRow();
    void finishReveal();

    std::vector<engine::RefPtr<kqLevelSweepAward>> m_items;
    engine::Node* m_listArea = nullptr;
    engine::Sprite* m_expSprite = nullptr;
    engine::Label* m_lbExp = nullptr;
    engine::ControlButton* m_touchCatcher = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::RefPtr<engine::Node> m_animNode;
    float m_rowScroll = 0;
    bool m_revealed = false;
};

// The campaign's sweep result window. Closing it returns to the stage dialog on the same stage,
// or sends the event it was given instead (after the level-up window came first).
class kqLevelSweepWnd : public kqSweepResultWnd {
public:
    // How far the list scrolls after each row.
    static constexpr float kRowScroll = 173;
    static engine::RefPtr<kqLevelSweepWnd> create();
    const char* kindName() const override { return "kqLevelSweepWnd"; }

    void refresh(int levelMode, int forceId, int levelId, const nlohmann::ordered_json& rewardData,
                 std::optional<double> roleExp, std::optional<std::string> eventId);
    void onContinueSweep() override;
    void onResetEliteLevel();
    void updateSweep();
    void onHideCallback();
    void doDestroy() override;

    int levelMode() const { return m_levelMode; }
    int forceId() const { return m_forceId; }
    int levelId() const { return m_levelId; }

private:
    bool init();
    void finishButtons() override;

    int m_levelMode = -1;
    int m_forceId = -1;
    int m_levelId = -1;
    std::optional<std::string> m_eventId;
};

namespace kqWnd {
inline constexpr kqWndId LevelSweep{"wndLevelSweep"};
void registerLevelSweepWnds(kqWndTable& table);
// The sweep result window of a sweep answer's RewardData, with the role experience it gave and
// the event its closing sends instead of reopening the stage dialog.
void showLevelSweep(kqWndStack& stack, int levelMode, int forceId, int levelId, const nlohmann::ordered_json& rewardData,
                    std::optional<double> roleExp, std::optional<std::string> eventId);
}  // namespace kqWnd
