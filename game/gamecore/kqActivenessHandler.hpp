#pragma once
// The daily-activeness handler of the player object (g_Self->kActivenessHandler): the active
// tasks and award boxes of g_GameData.ActiveTask, the mark of new activeness data (set by
// init and by the server's notice) that makes the next opening ask for it, and the award of
// the active task being collected, remembered by the activeness item for the answer to show.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqActivenessHandler : public kqHandler {
public:
    void init() override;

    // Stores the list as ActiveTask.ActiveTaskListInfo with its tasks sorted: not collected
    // (HasObtain 0) first, and within each group fewer remaining times (MaxTimes - CurTimes)
    // first; recomputes the red dot.
    void updatePercent(const nlohmann::ordered_json& listInfo);
    void updateAward(const nlohmann::ordered_json& awardInfo);
    // Marks new data; while the activeness window shows, asks for it at once.
    void newAwardNotify();
    // Asks for the data when marked, then shows the window.
    void openActiveness();
    bool hasNewData() const { return m_newData; }
    // A finished task not collected, or a box whose activeness is reached and not opened.
    bool hasAwardToTake() const;

    // The role experience and diamonds of the task being collected; 0 after init and after
    // the collect answer.
    double getExpNum = 0;
    double getDiamond = 0;

private:
    bool m_newData = true;
};
