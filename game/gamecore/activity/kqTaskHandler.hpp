#pragma once
// The main-task handler of the player object (g_Self->kTaskHandler): the main tasks of
// g_GameData.TaskInfo.MainTask, the mark of changed task states (set by init and by the
// server's notice) that makes the next opening of the task window ask for them, and the
// heroes of the task award about to be requested, for the answer to reveal.
#include <nlohmann/json.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqTaskHandler : public kqHandler {
public:
    void init() override;
    // Recomputes the task red dot from the enter-game data.
    void onAfterEnterGame() override;

    // Replaces TaskInfo.MainTask, sets the red dot of a finished task waiting for its claim,
    // raises Event_Task_MainTask.
    void updateAchiveTaskData(const nlohmann::ordered_json& mainTask);
    void newTaskStateNotify() { m_changed = true; }
    // Shows the task window; when marked, clears the mark and asks for the main tasks.
    void openTaskWnd();
    bool hasChanged() const { return m_changed; }
    // The maintask row of that id, or nullptr.
    const kqCsvRecord* getAchiveTaskRecord(int taskId) const;
    // The player's entry of a task id in MainTask.MainTaskList; nullptr when none is held.
    const nlohmann::ordered_json* getAchiveTask(int taskId) const;
    // The task red dot: from level 5 on, some held task is done with its award waiting.
    bool hasFinishTask() const;
    // The daily tasks have no red dot of their own.
    bool hasFinishDailyTask() const { return false; }

    // [{TemplateId, Star}] of the award about to be requested; the main task item holds it
    // before it asks for the award, the award's popup closes with it.
    void holdAwardHeroes(nlohmann::ordered_json heroes) { m_awardHeroes = std::move(heroes); }
    const nlohmann::ordered_json& lastReqAwardHeroList() const { return m_awardHeroes; }

private:
    nlohmann::ordered_json m_awardHeroes = nlohmann::ordered_json::array();
    bool m_changed = true;
};
