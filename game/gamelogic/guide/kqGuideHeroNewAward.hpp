#pragma once
// The new-hero award lesson (1023), built beside the others; it is made already over and the
// manager has no guide for its id. It would level hero 1004 once from its detail window, then,
// from the roster, lead into the campaign lineup and drag the player's heroes one by one onto
// its empty cells until five work there, and end on the editor's close button.
//
// The roster has no formation tab, so the tap after the level-up logs and ends the lesson; the
// lineup drag is reached only by showGuideHeroFormation itself.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideLineupDrag.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideHeroNewAward : public kqGuideBase {
public:
    static constexpr int kHero = 1004;

    kqGuideHeroNewAward();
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
    // The lineup drag, on the campaign lineup.
    void startingFormation() { m_drag.startingFormation(); }
    void startFormationHero() { m_drag.startFormationHero(); }
    void insertHero() { m_drag.insertHero(); }
    void closeGuideFormation();

    int firstHeroId() const { return m_firstHeroId; }
    const kqGuideLineupDrag& drag() const { return m_drag; }

protected:
    void initMy() override;

private:
    int m_firstHeroId = kHero;
    bool m_bshowHerolist = false;
    bool m_bshowHerodetail = false;
    bool m_bshowHeroListAfterLevel = false;
    kqGuideCallbacks m_callbacks;
    kqGuideLineupDrag m_drag;
};
