#pragma once
// Lessons built beside the others that nothing makes.
//
// kqGuideHeroBack (1036) would lead to hero rebirth at level 30: the new function's banner, the
// city turned to the smithy, the decomposition menu's rebirth entry, then the rebirth window
// with the adviser's word, stored as done under "heroback". The manager queues its id at login
// from level 29 and when function 38 opens, but has no guide for it.
//
// kqGuideMail and kqGuideMailGiftUse end as soon as they start and show nothing.
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideHeroBack : public kqGuideBase {
public:
    static constexpr int kNewFunc = 38;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideDecomposeList();
    void showGuideDecomposeWnd();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false;
    bool m_bshowDecomposeList = false;
    bool m_bshowWnd = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideMail : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;

protected:
    void initMy() override;
};

class kqGuideMailGiftUse : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;

protected:
    void initMy() override;
};
