#pragma once
// The fragment lessons of the hero windows, built beside the others; nothing makes them.
//
// kqGuideHeroCompose (1015) would recruit hero 1009 from its fragments: the menu's hero button,
// the roster's first card, the recruit window's button pressed in the player's place; the
// reveal's end closes it. Its start test never holds, and the manager ignores its id, so the
// sequential run stops after the task lesson.
//
// kqGuideHeroStarUp (10007) would raise hero 2007 a star: the menu's hero button, the hero's
// detail window, its star tab and the star button (which asks for confirmation). The manager
// neither makes it nor offers it.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideHeroCompose : public kqGuideBase {
public:
    static constexpr int kHero = 1009;

    bool isCanExec() override { return false; }
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepSummonHero();
    void showGuideHeroList();
    void showGuideHeroCompose();
    void touchGuideHeroCompose();

    int firstHeroId() const { return m_firstHeroId; }

protected:
    void initMy() override;

private:
    int m_firstHeroId = kHero;
    bool m_bshowHerolist = false;
    bool m_bshowHerocompose = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideHeroStarUp : public kqGuideBase {
public:
    static constexpr int kHero = 2007;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepSummonHero();
    void showGuideHeroDetail();
    void showGuideHeroDetail_StarUp();
    void touchGuideHeroCompose();

    int firstHeroId() const { return m_firstHeroId; }

protected:
    void initMy() override;

private:
    int m_firstHeroId = kHero;
    bool m_bshowHerodetail = false;
    bool m_bshowHeroStarUp = false;
    kqGuideCallbacks m_callbacks;
};
