#pragma once
// The new-hero award lesson (1023), built beside the others; it is made already over and the
// manager has no guide for its id. It would level hero 1004 once from its detail window, then,
// from the roster, lead into the campaign lineup and drag the player's heroes one by one onto
// its empty cells until five work there, and end on the editor's close button.
//
// The roster has no formation tab, so the tap after the level-up logs and ends the lesson; the
// lineup drag is reached only by showGuideHeroFormation itself.
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqBaseFormation;

class kqGuideHeroNewAward : public kqGuideBase {
public:
    static constexpr int kHero = 1004;

    bool isCanExec() override { return false; }
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepSummonHero();
    void showGuideHeroList();
    void showGuideHeroDetail();
    void touchGuideHeroExp();
    void showGuideHeroListAfterLevel();
    void touchGuideHeroFormation();
    void showGuideHeroFormation();
    // The lineup drag.
    void startingFormation();
    void startFormationHero();
    void insertHero();
    void closeGuideFormation();

    // A lineup cell's point (cells 1 to 9) in the design space: cells 1 to 3 the front column.
    static engine::Vec2 cellPoint(int cell);
    int firstHeroId() const { return m_firstHeroId; }
    const std::vector<int>& herolist() const { return m_herolist; }
    int heroIndex() const { return m_heroIndex; }
    int heroPosIndex() const { return m_heroPosIndex; }

protected:
    void initMy() override;

private:
    kqBaseFormation* lineup() const;
    void showCloseFinger();
    void onDragDown();
    void onDragMove();

    int m_firstHeroId = kHero;
    bool m_bshowHerolist = false;
    bool m_bshowHerodetail = false;
    bool m_bshowHeroListAfterLevel = false;
    std::vector<int> m_herolist;
    int m_heroIndex = 1;
    int m_heroPosIndex = 1;
    kqGuideCallbacks m_callbacks;
};
