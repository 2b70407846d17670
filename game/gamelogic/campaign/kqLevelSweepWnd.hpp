#pragma once
// The sweep result window: one row of awards per round of a sweep answer and a last row of the
// sweep's extra awards, revealed one after another, then the offer to sweep once more or to
// buy tries. Closing it returns to the stage dialog on the same stage, or sends the event it
// was given instead (after the level-up window came first). The main scene makes it once and
// keeps it; each sweep answer refreshes it, in place when it shows.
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
    Layer award, extra;

private:
    static void hideCells(Layer& layer);
};

class kqLevelSweepWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "level_sweep";
    // The reveal's step, and how far the list scrolls after each row.
    static constexpr float kStep = 0.15f;
    static constexpr float kRowScroll = 173;
    static engine::RefPtr<kqLevelSweepWnd> create();
    const char* kindName() const override { return "kqLevelSweepWnd"; }

    void refresh(int levelMode, int forceId, int levelId, const nlohmann::ordered_json& rewardData,
                 std::optional<double> roleExp, std::optional<std::string> eventId);
    void onContinueSweep();
    void onResetEliteLevel();
    void updateSweep();
    void onHideCallback();
    void doDestroy() override;
    // The reveal has ended (the window can be closed).
    bool revealed() const { return m_revealed; }

    int levelMode = -1;
    int forceId = -1;
    int levelId = -1;
    nlohmann::ordered_json rewardData;
    std::optional<std::string> eventId;
    int sweepCount = 0;
    // The rows made so far; they stay and are reused, the pool only grows.
    std::vector<engine::RefPtr<kqLevelSweepAward>> items;

    engine::Node* listArea = nullptr;
    engine::Sprite* expSprite = nullptr;
    engine::Label* lbExp = nullptr;
    engine::Node* buttonRow = nullptr;
    engine::ControlButton* btnSweedContinue = nullptr;
    engine::ControlButton* btnReset = nullptr;
    engine::ControlButton* btnClose = nullptr;
    engine::ControlButton* touchCatcher = nullptr;

private:
    bool init();
    void reveal(int rows);
    void revealRow(int index);
    void scrollOneRow();
    void finishReveal();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::RefPtr<engine::Node> m_animNode;
    bool m_revealed = false;
};

namespace kqWnd {
inline constexpr kqWndId LevelSweep{"wndLevelSweep"};
void registerLevelSweepWnds(kqWndTable& table);
// The sweep result window of a sweep answer's RewardData, with the role experience it gave and
// the event its closing sends instead of reopening the stage dialog.
void showLevelSweep(kqWndStack& stack, int levelMode, int forceId, int levelId, const nlohmann::ordered_json& rewardData,
                    std::optional<double> roleExp, std::optional<std::string> eventId);
}  // namespace kqWnd
