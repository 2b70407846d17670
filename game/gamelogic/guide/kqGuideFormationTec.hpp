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
// once. Its class keeps the entries of the lesson it would give (through the tavern, or through
// the hero window's formation tab, which the hero window does not have) and the science
// upgrade's last word.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"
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

    int aimTechId() const { return m_aimTechId; }

protected:
    void initMy() override;

private:
    int m_aimTechId = kAimTechId;
    bool m_bshowHerolist = false;
    kqGuideCallbacks m_callbacks;
};
