#pragma once
// Three campaign controls explained once, the first time the player meets them in a level range:
// the sweep button of a stage dialog (10006, levels 5 to 20), the elite mode of the chapter list
// (10008, levels 10 to 25) and the treasure choice of the lineup before chapter 3's first stage
// (10016, levels 15 to 30). Each tests its own window; below its range it waits, past it the
// guide is over without showing anything. Each stores 1 once the player has read it, and a
// stored value ends it at its start (storing 1 again).
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

// The sweep: three lines of the adviser over the stage dialog, no finger; once they are read a
// tap anywhere ends it. It never presses the sweep button: the dialog tests tickets and stamina
// when the player does.
class kqGuideWarPath_Saodang : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;

    void stepActive();

protected:
    void initMy() override;

private:
    kqGuideCallbacks m_callbacks;
};

// The elite mode, once stage 15 of chapter 2 has stars: the finger on the list's elite button,
// whose tap switches the list to elite; the next tap anywhere ends it. A list already in elite
// mode has shown it: that counts as read.
class kqGuideWarPath_Jingying : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;

    void stepActive();
    void touchJingying();

protected:
    void initMy() override;

private:
    kqGuideCallbacks m_callbacks;
};

// The treasure choice of the lineup while chapter 3's first stage is the current one: the
// finger on the treasure button, whose tap does what that button does (the choice, or the
// bubble of a player without god equipment) and ends the guide, read either way. Once that
// stage is behind the player the guide is over unseen.
class kqGuideWarPath_ChangeGod : public kqGuideBase {
public:
    static constexpr int forceId = 3, curLevelId = 30001;

    bool isCanExec() override;
    void start() override;

    void stepActive();

protected:
    void initMy() override;

private:
    kqGuideCallbacks m_callbacks;
};
