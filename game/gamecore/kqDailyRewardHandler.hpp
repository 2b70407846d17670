#pragma once
// The bounty-task handler of the player object (g_Self->kDailyRewardHandler): the bounty
// tasks of g_GameData.TaskInfo.RewardTask, the mark of new bounty data (set by init and by
// the server's notice), and the server time of day of the last free reload, from which it
// tells whether a daily refresh time of config/rewardTask ("refreshTime") has passed since.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqDailyRewardHandler : public kqHandler {
public:
    void init() override;

    // Replaces TaskInfo.RewardTask and raises Event_Task_RewardTask; a reload also records
    // the server time of day as the last reload.
    void updateRewardTaskData(const nlohmann::ordered_json& rewardTask, bool isReload = false);
    // Marks new data; while the bounty window shows, reloads the list at once.
    void newDailyRewardNotify();
    // Shows the bounty window, then reloads the list when marked or a refresh time passed.
    void openDailyRewardWnd();
    // A configured refresh time lies after the last reload and not after now.
    bool isNeedRefresh() const;

    const std::string& lastReloadTime() const { return m_lastReload; }
    bool hasNewData() const { return m_newData; }

private:
    bool m_newData = true;
    std::string m_lastReload;
};
