/*
 * Stores the reward task list and decides when to request it again. A request goes out when the
 * window opens with m_newData set or a refresh time passed, or at once when a notice arrives while
 * the window shows. The list comes in through updateRewardTaskData, whose reload flag moves
 * m_lastReload, the lower bound that isNeedRefresh checks against.
 */
#include "game/gamecore/kqDailyRewardHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgTask.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using kqRecord::Json;

namespace {

std::string timeOfDayNow() {
    return kqUtil::SprintfHHMMSS(g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0);
}

}  // namespace

void kqDailyRewardHandler::init() {
    m_newData = true;
    m_lastReload.clear();
}

void kqDailyRewardHandler::updateRewardTaskData(const Json& rewardTask, bool isReload) {
    if (!g_GameData || !rewardTask.is_object()) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& taskInfo = (*g_GameData)["TaskInfo"];
    if (!taskInfo.is_object()) taskInfo = Json::object();
    taskInfo["RewardTask"] = rewardTask;
    if (isReload) m_lastReload = timeOfDayNow();
    // Sent after the list is stored, so a listener that reads TaskInfo.RewardTask gets the new
    // one.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Task_RewardTask);
}

void kqDailyRewardHandler::newDailyRewardNotify() {
    m_newData = true;
    // With the window hidden the mark stays set, and the next openDailyRewardWnd requests the
    // list.
    if (!kqUi().isFeatureWndShowing(kqFeatureWnd::DailyReward)) return;
    m_newData = false;
    kqNetMsgTask::RefreshRewardTaskDataList();
}

void kqDailyRewardHandler::openDailyRewardWnd() {
    kqUi().showFeatureWnd(kqFeatureWnd::DailyReward);
    if (!m_newData && !isNeedRefresh()) return;
    m_newData = false;
    kqNetMsgTask::RefreshRewardTaskDataList();
}

bool kqDailyRewardHandler::isNeedRefresh() const {
    if (!g_DataConfig || !g_DataConfig->m_kRewardTaskCfg) return false;
    const std::string now = timeOfDayNow();
    bool due = false;
    kqRecord::forEach(kqRecord::at(*g_DataConfig->m_kRewardTaskCfg, "refreshTime"), [&](const Json& t) {
        if (!t.is_string()) return;
        const std::string at = t.get<std::string>();
        // Compares text, which follows time order only while both sides share one zero-padded
        // format. With a last reload of 04:00:00, a refresh time of 05:00:00 is due at 05:30:00
        // but not at 04:30:00.
        if (at > m_lastReload && at <= now) due = true;
    });
    return due;
}
