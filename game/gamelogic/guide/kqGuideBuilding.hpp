#pragma once
// The city building guides: the academy and its first science (1019, at level 6), the drill
// ground and its tower (1029, at level 18), the palace's first upgrade (10009, levels 5 to 15)
// and then the farm's (10010, levels 5 to 20), each harvest before its upgrade. The
// god-equipment hall's guide has no id and nothing makes it.
//
// The academy and drill-ground guides present a new function: they start only once it has opened
// (the manager's flag 1), open its banner themselves, then close every window. The palace and
// farm guides keep no progress: a building above level 1 or upgrading ends them.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideBuildingSchool : public kqGuideBase {
public:
    static constexpr int aimTechId = 1001;
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showBuilding();
    void showGuideInfo();
    void showGuideTech();
    void stepTechUpgrade();

protected:
    void initMy() override;

private:
    // Science 1001 learnt and still at level 1 or below.
    static bool aimTechToLearn();
    bool m_bshowBuilding = false, m_showInfo = false, m_bshowTech = false;
};

class kqGuideBuildingBattleDrill : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideYanwuchang();
    void showGuidePata();

protected:
    void initMy() override;

private:
    bool m_bShowBuilding = false, m_bYanwuchangwnd = false, m_bShowPata = false;
};

// The palace's harvest and upgrade; the farm's guide below follows it.
class kqGuideBuildingMainCityUp : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showBuildingHeavest();
    void showBuilding();
    void showGuideInfo();
    void touchMainCityUpgrade();

protected:
    void initMy() override;

private:
    bool m_bshowBuildingHeavest = false, m_bshowBuilding = false, m_showInfo = false;
};

class kqGuideBuildingFarm : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showBuilding();
    void showGuideInfo();
    void touchMainCityUpgrade();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false, m_showInfo = false;
};

// The god-equipment hall, once the palace stands at level 10: where the parts of a god weapon
// come from. The hall's look is brought up to date before the finger points at it, and the
// lesson counts as learnt as soon as it is shown.
class kqGuideBuildingGodEquip : public kqGuideBase {
public:
    static constexpr int kTextParts = 600870;

    bool isCanExec() override;
    void start() override;

    void stepActive();
    void touchEnd();

protected:
    void initMy() override;
};
