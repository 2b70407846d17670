#pragma once
// The hero lessons, each on one hero of a fixed template: kqGuideHeroYiShi (1011) presents the
// newly won hero 2007 and feeds it one experience item; kqGuideHeroSkillUp (10013) raises the
// third skill of hero 1021; kqGuideHeroReset (1033) opens attribute refinement on hero 1021.
// Each points first at the hero's card in the roster, then opens the hero's detail window, one
// of its tabs, and presses a button of it in the player's place. Only the refine lesson keeps
// progress; the other two come again at a later entry while their conditions hold.
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideHeroYiShi : public kqGuideBase {
public:
    static constexpr int kExpItem = 4004000;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void showGuideNewHero();
    void showGuideHeroListAfterCompose();
    void showGuideHeroDetail();
    void touchShowGuideHeroExp();
    void touchGuideHeroExp();

    int firstHeroId() const { return m_firstHeroId; }

protected:
    void initMy() override;

private:
    int m_firstHeroId = 2007;
    // The hero's record, kept from the first start test that finds it.
    nlohmann::ordered_json m_hero;
    bool m_bshowHerolistCpmpose = false;
    bool m_bshowHerodetail = false;
    bool m_bshowHeroExpWnd = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideHeroSkillUp : public kqGuideBase {
public:
    static constexpr int kHero = 1021, kAimSkillId = 10210002;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void showGuideHeroDetail();
    void showGuideHeroDetail_Skill();
    void showGuideHeroDetail_SkillUp();

protected:
    void initMy() override;

private:
    bool m_bshowHerodetail = false;
    bool m_bshowHerodetail_Skill = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideHeroReset : public kqGuideBase {
public:
    static constexpr int kHero = 1021;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideHeroList();
    void showGuideHeroDetail();
    void showGuideHeroDetail_Reset();
    void showGuideHeroDetail_ResetBtn();

protected:
    void initMy() override;

private:
    void finish();

    bool m_bshowHerolist = false;
    bool m_bshowHerodetail = false;
    bool m_bshowHerodetail_Reset = false;
    kqGuideCallbacks m_callbacks;
};
