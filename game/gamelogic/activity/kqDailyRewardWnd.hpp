#pragma once
// The bounty tasks window: up to three offered tasks (kqDailyRewardItem, layout
// "tb_dailyReward"), the bounties left today, the next reload time of the offer and the paid
// refresh. It shows the player's TaskInfo.RewardTask and never writes it: a row accepts, gives
// up or claims its task, and the window re-rolls the offer, through the bounty requests; every
// bounty answer's event redraws it, shown or hidden.
//
// Layout dailyReward: the panel (tag 1) holds the bounties left (2), the next reload time (3),
// the refresh's price (4), the rule button (5), the refresh button (6), the close button (7)
// and the three row places 11 to 13.
// Layout tb_dailyReward: the content (1) holds the green, blue and red frames (1 to 3), the
// task picture (4), five stars (5 to 9), the title (10), the description (11), the progress
// (12), three award places (13 to 15), the finished mark (16) and the accept (17), give-up
// (18), go (19) and claim (20) buttons.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMoneyPanel;
class kqRewardSingleItem;

class kqDailyRewardItem : public engine::Node {
public:
    static constexpr float DailyRewardItem_Width = 264, DailyRewardItem_Height = 366;
    static constexpr const char* kLayout = "tb_dailyReward";
    static constexpr int kStarCount = 5, kAwardCount = 3;

    static engine::RefPtr<kqDailyRewardItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqDailyRewardItem"; }

    // Draws a task entry of RewardTaskList.
    void refresh(const nlohmann::ordered_json& task, int position = 0);
    void onAccept();
    void onGiveUp();
    void onLink();
    void onGetReward();

    const nlohmann::ordered_json& taskInfo() const { return m_task; }
    const std::vector<engine::Sprite*>& spriteStars() const { return m_spriteStars; }
    float centerPositionX() const { return m_centerPositionX; }
    const std::vector<engine::RefPtr<kqRewardSingleItem>>& items() const { return m_items; }
    engine::Sprite* spritebg() const { return m_spritebg; }
    engine::Sprite* spritebgBackGre() const { return m_frames[0]; }
    engine::Sprite* spritebgBackBlue() const { return m_frames[1]; }
    engine::Sprite* spritebgBackRed() const { return m_frames[2]; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbiDesc() const { return m_lbiDesc; }
    engine::LabelAtlas* lbFinishProgress() const { return m_lbFinishProgress; }
    engine::Sprite* spriteFinished() const { return m_spriteFinished; }
    engine::ControlButton* btnAccept() const { return m_btnAccept; }
    engine::ControlButton* btnGiveUp() const { return m_btnGiveUp; }
    engine::ControlButton* btnGoto() const { return m_btnGoto; }
    engine::ControlButton* btnGetAward() const { return m_btnGetAward; }

private:
    nlohmann::ordered_json m_task;
    std::vector<engine::Sprite*> m_spriteStars;
    float m_centerPositionX = 0;
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_items;
    engine::Sprite* m_spritebg = nullptr;
    engine::Sprite* m_frames[3] = {nullptr, nullptr, nullptr};
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbiDesc = nullptr;
    engine::LabelAtlas* m_lbFinishProgress = nullptr;
    engine::Sprite* m_spriteFinished = nullptr;
    engine::ControlButton* m_btnAccept = nullptr;
    engine::ControlButton* m_btnGiveUp = nullptr;
    engine::ControlButton* m_btnGoto = nullptr;
    engine::ControlButton* m_btnGetAward = nullptr;
};

class kqDailyRewardWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "dailyReward";
    static constexpr int kRowCount = 3, kRefreshCost = 20;

    static engine::RefPtr<kqDailyRewardWnd> create();
    const char* kindName() const override { return "kqDailyRewardWnd"; }

    // Shows the first three offered tasks in list order, then the counters.
    void onRefreshTaskItem();
    void refreshDailyTimes();
    void onOpenRule();
    // The paid re-roll of the offer, confirmed the first time in the window's life.
    void onRefresh();
    void doDestroy() override;

    const std::vector<engine::RefPtr<kqDailyRewardItem>>& TaskItems() const { return m_taskItems; }
    bool refreshFirst() const { return m_refreshFirst; }
    engine::LabelAtlas* lbFinishedCount() const { return m_lbFinishedCount; }
    engine::Label* lbRefreshTime() const { return m_lbRefreshTime; }
    engine::Label* lbRefreshCost() const { return m_lbRefreshCost; }
    engine::ControlButton* btnRefresh() const { return m_btnRefresh; }
    engine::ControlButton* btnRuleDesc() const { return m_btnRuleDesc; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqDailyRewardItem>> m_taskItems;
    bool m_refreshFirst = true;
    engine::LabelAtlas* m_lbFinishedCount = nullptr;
    engine::Label* m_lbRefreshTime = nullptr;
    engine::Label* m_lbRefreshCost = nullptr;
    engine::ControlButton* m_btnRuleDesc = nullptr;
    engine::ControlButton* m_btnRefresh = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
