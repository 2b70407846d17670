#pragma once
// The world map guides, each leading to one fixed node: the resource node (1026, at the world's
// opening level 15, from the city's world building), the city node (10014) and the task node
// (10015), both out of sequence while the map shows. The map's own finger marks the node (it
// moves with the map); the overlay's finger stays hidden there. The bandit-event guide has no
// id and nothing makes it.
//
// The shared flow: C focuses the node and talks, a tap anywhere goes on; C' does the same over
// the fog of the node's area, and its tap opens the area (the open answer leads to C); D hides
// the map's finger, opens the node's information, stores 1 and ends. A node or an area that
// the world tables lack, or an area the player may not open yet, ends the guide (with a log
// line) rather than keep the overlay over the map.
#include <cstdint>
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideWorldFlow : public kqGuideBase {
public:
    int nodeId() const { return m_nodeId; }
    int areaId() const { return m_areaId; }

    // C and C'.
    void showGuideWorld();
    void showGuideWorldFog();
    // The tap of C': the area selected; when it may be opened, the tap opens it.
    void showGuideWorldResWndFog();
    // D.
    void showGuideWorldResWnd();

protected:
    struct Texts {
        int focus = 0, fog = 0, won = 0;
    };
    void setWorldTarget(int nodeId, int areaId, Texts texts);
    // C when the area is open, else C'.
    void showGuideWorldOrFog();
    // The taps of C: the next step.
    virtual void afterFocus() = 0;
    // Step C again when the open answer opened the area.
    void onOpenAreaAck();
    // The text of a battle's outcome once its result window closed; the next tap ends the guide.
    void onBalanceClosed();
    bool storeIfDone();
    bool m_bGuideShowWorld = false, m_bshowResWnd = false;

private:
    // The node and its area have rows, else a log line and the guide over.
    bool targetKnown();
    int m_nodeId = 0, m_areaId = 0;
    Texts m_texts;
};

class kqGuideWorldResNode : public kqGuideWorldFlow {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showGuideBuilding();

    bool shownWnd() const { return m_bShowWnd; }

protected:
    void initMy() override;
    void afterFocus() override { m_bshowResWnd = true; }

private:
    bool m_bshowBuilding = false, m_bShowWnd = false;
    // The last world map request of step B: once answered without the map showing, a tap off
    // the world building ends the guide.
    std::uint64_t m_mapRequest = 0;
};

class kqGuideWorldPlayerNode : public kqGuideWorldFlow {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

protected:
    void initMy() override;
    void afterFocus() override { m_bshowResWnd = true; }

private:
    bool m_lastCanExec = true;
};

class kqGuideWorldTaskNode : public kqGuideWorldFlow {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void showGuideWorldTaskWnd();
    void showGuideWorldTaskDetailWnd();
    void showGuideWorldTaskHeroWnd();
    void touchStartWorldTask();
    void showGuideTaskEnd();

    int firstTask() const { return m_firstTask; }

protected:
    void initMy() override;
    void afterFocus() override { m_bshowTaskWnd = true; }

private:
    bool m_bshowTaskWnd = false, m_bshowTaskWndDetail = false, m_bshowTaskHero = false;
    int m_firstTask = 0;
};

// The bandit event of node 4001 at level 9, from the city's world building. The event's own
// window is built nowhere: where the guide would open it, it says so in the log and ends.
class kqGuideWorld_RandEvent1 : public kqGuideBase {
public:
    static constexpr int nideId = 4001;
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideWorld();
    void showGuideDaoFei();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false, m_bGuideShowWorld = false, m_bshowDaoFei = false;
};
