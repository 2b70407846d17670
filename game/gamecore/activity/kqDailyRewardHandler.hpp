#pragma once
// The bounty-task handler of the player object (g_Self->kDailyRewardHandler): the bounty
// tasks of g_GameData.TaskInfo.RewardTask, the mark of new bounty data (set by init and by
// the server's notice), the moment of the last plain reload of the list, from which it tells
// whether one of the day's refresh times of config/rewardTask ("dailyRefreshTime") has come
// since, and the texts and quick links of the twelve bounty kinds.
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqDailyRewardHandler : public kqHandler {
public:
    void init() override;
    // Recomputes the bounty red dot from the enter-game data.
    void onAfterEnterGame() override;

    // Replaces TaskInfo.RewardTask, raises Event_Task_RewardTask and recomputes the red dot;
    // a plain reload (not a paid re-roll, accept, give-up or claim) also records the server
    // time as the last reload.
    void updateRewardTaskData(const nlohmann::ordered_json& rewardTask, bool isReload = false);
    // Marks new data; while the bounty window shows, reloads the list at once.
    void newDailyRewardNotify();
    // Shows the bounty window, then reloads the list when marked or a refresh time passed.
    void openDailyRewardWnd();
    // A configured refresh time has come since the last plain reload (always, before the
    // first); false without the configuration.
    bool isNeedRefresh() const;
    // The next configured refresh time after the server clock's time of day, the day's first
    // when all have passed; "" without the configuration.
    std::string getNextRefreshTime() const;
    // The bounty red dot: some held task is done with its award waiting.
    bool hasFinishTask() const;
    // The title and the description (its count filled in) of a bounty kind; "" and "" for
    // a number that is no kind.
    std::pair<std::string, std::string> getRewardTaskDetail(int taskType, long long count) const;
    // The quick-link name that leads to where a bounty kind is done; "" for no kind.
    std::string getRewardTaskLink(int taskType) const;

    // The server time of day ("HH:MM:SS") of the last plain reload; "" before the first.
    const std::string& lastRefreshTime() const { return m_lastRefreshTime; }
    bool hasNewDailyNotify() const { return m_newData; }

private:
    bool m_newData = true;
    std::string m_lastRefreshTime;
    // The server time of the last plain reload, which the refresh test compares.
    std::optional<double> m_lastRefreshMoment;
};
