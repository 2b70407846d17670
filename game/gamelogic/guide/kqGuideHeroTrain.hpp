#pragma once
// The lessons of two building functions, each started once its function has opened (the
// manager's flag 1): kqGuideHeroTrain (1028, from level 16) leads from the academy to the
// training rooms, opens room 1 through the server and leaves the player in the room's hero
// picker with hero 1021 chosen; kqGuideHeroTrial (1034, at level 27 only) leads from the
// function's banner to the drill ground and its hero trials.
//
// The training lesson keeps no progress: a room 1 already open ends it at its start. The trial
// lesson stores 1 as its last step shows, so quitting before the last tap does not bring it back.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideHeroTrain : public kqGuideBase {
public:
    static constexpr int HeroTemplateId = 1021;
    static constexpr int kRoom = 1;

    bool isCanExec() override;
    void start() override;
    void stop() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void stepActiveMain();
    void showGuideInfo();
    void showGuideHeroTrainInfo();
    void showGuideHeroTrainActive();
    void showGuideHeroTrainSel();
    void touchSelectHeroWnd();

protected:
    void initMy() override;

private:
    bool m_bshowMainGuide = false, m_showInfo = false, m_bshowHeroTrain = false, m_bshowHeroTrainSel = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideHeroTrial : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void stop() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideYanwuchang();
    void showGuidePata();

protected:
    void initMy() override;

private:
    bool m_bShowBuilding = false, m_bYanwuchangwnd = false, m_bShowPata = false;
    kqGuideCallbacks m_callbacks;
};
