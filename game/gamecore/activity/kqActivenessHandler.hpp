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
    // The activeness red dot: a box of the award table whose threshold is reached and which
    // is held unopened, or a task done (once at least, its target reached or passed) whose
    // points are not taken.
    bool hasAvailableAward() const;
    // Today's points are still below the last box's 100.
    bool hasUnFinishAward() const;
    // The held task of an ActiveTaskType; nullptr when none (or no list) is held.
    const nlohmann::ordered_json* getActivenessItem(int activeTaskType) const;
    // The held box of a threshold (ActiveCount); nullptr when none is held.
    const nlohmann::ordered_json* getActivenessAwardInfo(int activeCount) const;

    // The role experience and diamonds of the task being collected, which the activeness item
    // remembers before it sends the collect; 0 after init and after the collect answer.
    void rememberCollect(double exp, double diamonds) {
        m_getExpNum = exp;
        m_getDiamond = diamonds;
    }
    void clearCollect() { rememberCollect(0, 0); }
    double getExpNum() const { return m_getExpNum; }
    double getDiamond() const { return m_getDiamond; }

private:
    bool m_newData = true;
    double m_getExpNum = 0;
    double m_getDiamond = 0;
};
