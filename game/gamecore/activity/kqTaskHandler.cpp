/*
 * Keeps the main tasks inside g_GameData and decides when the task window asks the server for them
 * again. Incoming data goes through updateAchiveTaskData, which stores it, refreshes the red dot
 * and then raises the event. The lookups and hasFinishTask read that same stored list, so there is
 * no second copy to keep in step. Opening the window sends a request only while m_changed is set.
 */
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"

void kqTaskHandler::init() {
    m_awardHeroes = nlohmann::ordered_json::array();
    m_changed = true;
}

void kqTaskHandler::updateAchiveTaskData(const nlohmann::ordered_json& mainTask) {
    if (!g_GameData || !mainTask.is_object()) return;
    if (!g_GameData->is_object()) *g_GameData = nlohmann::ordered_json::object();
    // An absent key is created as null by operator[], so the is_object test below covers both a
    // first arrival and a value of the wrong kind.
    nlohmann::ordered_json& taskInfo = (*g_GameData)["TaskInfo"];
    if (!taskInfo.is_object()) taskInfo = nlohmann::ordered_json::object();
    taskInfo["MainTask"] = mainTask;
    // The menu's red dot: a finished task waits for its claim.
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshTask();
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Task_MainTask);
}

void kqTaskHandler::openTaskWnd() {
    kqScreens::show(kqShowTask{});
    if (!m_changed) return;
    // Cleared before the request goes out, so a state notice that arrives later marks the data
    // again and the next opening asks once more.
    m_changed = false;
    kqNetMsgTask::MainTaskData_Req();
}

namespace {

// Below this level the main tasks show no red dot.
constexpr int kTaskRedDotLevel = 5;

const nlohmann::ordered_json& mainTaskList() {
    // Static because the function returns a reference, which must outlive the call when there is
    // no game data.
    static const nlohmann::ordered_json none;
    if (!g_GameData) return none;
    return kqRecord::at(*g_GameData, {"TaskInfo", "MainTask", "MainTaskList"});
}

}  // namespace

void kqTaskHandler::onAfterEnterGame() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshTask();
}

const nlohmann::ordered_json* kqTaskHandler::getAchiveTask(int taskId) const {
    return kqRecord::entryWith(mainTaskList(), "TaskId", taskId);
}

bool kqTaskHandler::hasFinishTask() const {
    if (!g_Self || g_Self->getLevel() < kTaskRedDotLevel) return false;
    return kqRecord::anyEntry(mainTaskList(), [](const nlohmann::ordered_json& t) {
        return kqRecord::number(t, "TaskState", -1) == ETaskStateType::ETaskStateType_Complete;
    });
}

const kqCsvRecord* kqTaskHandler::getAchiveTaskRecord(int taskId) const {
    if (!g_DataConfig) return nullptr;
    for (const kqCsvRecord& row : kqTables::records<kqMainTaskTable>())
        if (row.number("id") == taskId) return &row;
    return nullptr;
}
