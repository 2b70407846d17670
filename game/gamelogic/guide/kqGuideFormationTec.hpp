#pragma once
// The formation-technology guides (formation 2001 of the science table, unlocked at school level
// 15). Both are switched off in their start and never show the overlay.
//
// kqGuideFormationTec (10005) is registered and offered out of sequence: at levels 5 to 20, with
// the city clear and five heroes owned, it becomes the running guide, stores 1 under
// "formationtec" and ends at once; the manager stops it at its next tick. It reads nothing
// first, so it does the same at every entry into the city. Its stop leaves everything as it is,
// guiding included, since it never touched the overlay.
//
// kqGuideFormationTecLevel (1027) is built beside it and nothing makes it: its start ends it at
// once. Its class keeps the lesson it would give: the entry through the tavern, or through the
// hero window's formation tab, which the hero window does not have (so that entry ends there);
// then, reached only through its own operations, the campaign lineup emptied in the editor and
// filled by the drag onto formation 2001's cells, the school, the science menu and window, and
// the upgrade of formation 2001 with its last word.
#include <optional>
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideLineupDrag.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideFormationTec : public kqGuideBase {
public:
    static constexpr int kAimTechId = 2001;
    static constexpr int kMinHeroes = 5;

    bool isCanExec() override;
    void start() override;
    void stop() override {}
    void update(double) override {}
    // The science upgrade answer: nothing to do.
    void performEventNotify(const std::string&) override {}

    int aimTechId() const { return m_aimTechId; }

protected:
    void initMy() override;

private:
    int m_aimTechId = kAimTechId;
};

class kqGuideFormationTecLevel : public kqGuideBase {
public:
    static constexpr int kAimTechId = 2001;
    // The cells of formation 2001 (cells 1 to 9), where the drag places heroes.
    static constexpr std::array<int, 9> kPattern = {0, 1, 0, 1, 1, 1, 0, 1, 0};

    kqGuideFormationTecLevel();

    bool isCanExec() override;
    void start() override;
    void stop() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    // The entry through the tavern: the city turned to it, a tap on the finger opens it.
    void stepActive();
    // The entry through the hero window: the menu's hero button, then the roster.
    void stepActiveFormation();
    void showGuideHeroList();
    // The roster's formation tab, which the roster does not have: the lesson ends there.
    void touchGuideHeroFormation();
    // The campaign lineup emptied, the editor opened on it with formation 2001's tips, and the
    // drag begun.
    void showGuideHeroFormation();
    void startingFormation() { m_drag.startingFormation(); }
    void startFormationHero() { m_drag.startFormationHero(); }
    void insertHero() { m_drag.insertHero(); }
    // The editor's close button as the finger's point: the close node's place, brought onto
    // wide screens, 30 left and half its height and 10 up; none without the editor.
    static std::optional<engine::Vec2> closeFormation();
    // The editor closed; a tap anywhere then leads to the school.
    void closeGuideFormation();
    void showBuilding();
    void showGuideInfo();
    void showGuideTech();
    void stepTechFormationPanel();
    void stepTechUpgrade();
    const kqGuideLineupDrag& drag() const { return m_drag; }

    int aimTechId() const { return m_aimTechId; }

protected:
    void initMy() override;

private:
    int m_aimTechId = kAimTechId;
    bool m_bshowHerolist = false;
    bool m_bshowBuilding = false;
    bool m_showInfo = false;
    bool m_bshowTech = false;
    kqGuideCallbacks m_callbacks;
    kqGuideLineupDrag m_drag;
};
