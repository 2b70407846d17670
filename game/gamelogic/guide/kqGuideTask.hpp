#pragma once
// The task lessons. kqGuideTaskOpen (1014), at level 5, leads from the new-function window to
// the main menu's task button, into the task window and to the award of main task 1100001;
// kqGuideTaskDay (1021), at level 8, leads from the new-function window to the city's daily
// button, into the activeness window and to the claim of the first activeness entry. Built
// beside them, and queued by nothing: kqGuideTaskActivity (1022), the welfare sign-in lesson,
// which ends at its start, and kqGuideTaskGift, the palace's level-8 gift.
//
// While the overlay shows, the window under it takes no tap: the guide sends the request the
// target control would send.
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideWnd;

// The task window's close button in the design space: its x brought onto screens wider than
// 4:3 (with k = 240 + its width, and 10 more), its y raised by half its height and 10.
engine::Vec2 taskWndCloseGuidePoint(engine::Vec2 position, engine::Size size);

class kqGuideTaskOpen : public kqGuideBase {
public:
    static constexpr int kTaskId = 1100001;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepLevel5Gift();
    void showGuideMainTaskButton();
    void showGuideMainTask();
    void touchGetMainTaskAward();

protected:
    void initMy() override;

private:
    bool m_bshowTaskBtn = false;
    bool m_bshowMaintask = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideTaskDay : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showGuideDayTaskInfo();
    void showGuideInfo();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false;
    bool m_showInfo = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideTaskActivity : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showGuideInfo();
    void touchLianXu();
    void touchLianXuGetAward();

protected:
    void initMy() override;

private:
    bool m_showInfo = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideTaskGift : public kqGuideBase {
public:
    static constexpr int kTaskId = 100001;
    // What the adviser says of the palace's gift.
    static constexpr int kStrPalaceGift = 600850;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepLevel5Gift();
    void showGuideMainTask();
    void showMainTaskAward();
    void touchGetMainTaskAward();

protected:
    void initMy() override;

private:
    // A step that needs an operation nothing provides: a log line, and the lesson ends.
    void missing(const char* what);

    bool m_bshowMaintask = false;
    bool m_bshowTaskaward = false;
    kqGuideCallbacks m_callbacks;
};
