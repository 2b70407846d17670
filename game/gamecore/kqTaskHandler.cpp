/*
 * Keeps the main task in the global game data and opens the task window. init raises m_changed, so
 * the first openTaskWnd after it also sends the data request, while later ones just show the
 * window.
 */
#include "game/gamecore/kqTaskHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgTask.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

void kqTaskHandler::init() {
    lastReqAwardHeroList = nlohmann::ordered_json::array();
    m_changed = true;
}

void kqTaskHandler::updateAchiveTaskData(const nlohmann::ordered_json& mainTask) {
    if (!g_GameData || !mainTask.is_object()) return;
    if (!g_GameData->is_object()) *g_GameData = nlohmann::ordered_json::object();
    nlohmann::ordered_json& taskInfo = (*g_GameData)["TaskInfo"];
    // operator[] adds a missing TaskInfo as null, which this turns into an object before MainTask
    // is written.
    if (!taskInfo.is_object()) taskInfo = nlohmann::ordered_json::object();
    taskInfo["MainTask"] = mainTask;
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Task_MainTask);
}

void kqTaskHandler::openTaskWnd() {
    kqUi().showFeatureWnd(kqFeatureWnd::Task);
    if (!m_changed) return;
    m_changed = false;
    kqNetMsgTask::MainTaskData_Req();
}
