/*
 * Keeps the bounty record in g_GameData current and decides when its list must be asked for again.
 * A server notice or the opening of the window leads to kqNetMsgTask::RefreshRewardTaskDataList;
 * the answer comes back through updateRewardTaskData, which stores the record, then tells the
 * screens and the red dot. The mark of new data is dropped when the request goes out, while the
 * reload moment is set by the answer. The lookups at the end turn a bounty kind into texts and a
 * link through one table.
 */
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"

#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"

using kqRecord::Json;

namespace {

constexpr long long kSecondsADay = 86400;

// The day's refresh times of the configuration, as written.
std::vector<std::string> dailyTaskRefreshTimes() {
    // Without the configuration the list is empty, which leaves both refresh queries below with no
    // time to work on.
    if (!g_DataConfig || !kqTables::json<kqRewardTaskCfg>()) return {};
    return kqRecord::textList(kqRecord::at(*kqTables::json<kqRewardTaskCfg>(), "dailyRefreshTime"));
}

void refreshDailyTaskDot() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshDailyTask();
}

// Per bounty kind (1 to 12): the title's string, the description's (the next number), and
// where the player goes to do it.
struct BountyKind {
    int titleString;
    const char* link;
};
constexpr BountyKind kBountyKinds[] = {
    {400077, "Smithy"}, {400079, "Recharge"}, {400081, "GoldExchange"}, {400083, "FoodExchange"},
    {400085, "Shop"},   {400087, "Bar"},      {400089, "Arena"},        {400091, "WarPath"},
    {400093, "HeroList"}, {400095, "GodEquip"}, {400097, "HeroList"},   {400099, "School"},
};
// Ties the row count to the enum's last kind, so a kind added without its row stops the build
// instead of letting bountyKind index past the table.
static_assert(std::size(kBountyKinds) == ERewardTaskType::ERewardTaskType_UpFormation);

const BountyKind* bountyKind(int taskType) {
    if (taskType < ERewardTaskType::ERewardTaskType_EquipStrong || taskType > ERewardTaskType::ERewardTaskType_UpFormation)
        return nullptr;
    // The rows follow the enum's order: kind 3 is row 2, so its title is string 400081, its
    // description 400082 and its link "GoldExchange".
    return &kBountyKinds[taskType - ERewardTaskType::ERewardTaskType_EquipStrong];
}

}  // namespace

void kqDailyRewardHandler::init() {
    m_newData = true;
    m_lastRefreshTime.clear();
    m_lastRefreshMoment.reset();
}

void kqDailyRewardHandler::onAfterEnterGame() { refreshDailyTaskDot(); }

void kqDailyRewardHandler::updateRewardTaskData(const Json& rewardTask, bool isReload) {
    // An answer without a usable record changes nothing: no event goes out and the reload moment
    // stays, so a due refresh remains due.
    if (!g_GameData || !rewardTask.is_object()) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& taskInfo = (*g_GameData)["TaskInfo"];
    if (!taskInfo.is_object()) taskInfo = Json::object();
    taskInfo["RewardTask"] = rewardTask;
    // Both forms of the reload time come from one clock reading, so the text shown and the moment
    // compared cannot differ.
    if (isReload) {
        const double now = currentServerTime();
        m_lastRefreshMoment = now;
        m_lastRefreshTime = kqUtil::SprintfHHMMSS(now);
    }
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Task_RewardTask);
    refreshDailyTaskDot();
}

void kqDailyRewardHandler::newDailyRewardNotify() {
    // Set before the window is asked, so that with the window closed the mark survives until
    // openDailyRewardWnd spends it.
    m_newData = true;
    if (!kqScreens::show(kqIsDailyRewardShowing{})) return;
    m_newData = false;
    kqNetMsgTask::RefreshRewardTaskDataList();
}

void kqDailyRewardHandler::openDailyRewardWnd() {
    kqScreens::show(kqShowDailyReward{});
    if (!m_newData && !isNeedRefresh()) return;
    m_newData = false;
    kqNetMsgTask::RefreshRewardTaskDataList();
}

bool kqDailyRewardHandler::isNeedRefresh() const {
    // "24:00:00" ends the day: the count-down runs to it, but no time of day reaches it, so it
    // makes no reload due; after the evening's last reload the next is the morning's first time.
    std::vector<std::string> times = dailyTaskRefreshTimes();
    // "24:00:00" gives 86400 and is dropped, "23:59:59" gives 86399 and stays; a text that yields
    // no time is left in the list.
    std::erase_if(times, [](const std::string& t) {
        const std::optional<long long> at = kqUtil::secondsOfDayOf(t);
        return at && *at >= kSecondsADay;
    });
    return kqUtil::isRefreshDue(times, m_lastRefreshMoment, currentServerTime());
}

std::string kqDailyRewardHandler::getNextRefreshTime() const {
    // Uses the full list, "24:00:00" included, unlike isNeedRefresh.
    const std::optional<kqUtil::NextRefresh> next = kqUtil::getNextRefreshTime(dailyTaskRefreshTimes(), currentServerTime());
    return next ? next->time : std::string();
}

bool kqDailyRewardHandler::hasFinishTask() const {
    if (!g_GameData) return false;
    // A task without a numeric TaskState reads as -1.
    return kqRecord::anyEntry(kqRecord::at(*g_GameData, {"TaskInfo", "RewardTask", "RewardTaskList"}), [](const Json& t) {
        return kqRecord::number(t, "TaskState", -1) == ERewardTaskStateType::ERewardTask_UnGetAward;
    });
}

std::pair<std::string, std::string> kqDailyRewardHandler::getRewardTaskDetail(int taskType, long long count) const {
    const BountyKind* kind = bountyKind(taskType);
    if (!kind) return {"", ""};
    return {getStringTable(kind->titleString), kqUtil::formatString(getStringTable(kind->titleString + 1), {count})};
}

std::string kqDailyRewardHandler::getRewardTaskLink(int taskType) const {
    const BountyKind* kind = bountyKind(taskType);
    return kind ? kind->link : "";
}
