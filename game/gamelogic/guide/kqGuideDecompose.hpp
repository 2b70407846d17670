#pragma once
// The decomposition lessons of the smithy's menu: equipment decomposition (1030, at level 21),
// gem composition (1031, at 22) and the hero soul exchange (1032, at 23). Each presents its new
// function: it starts only once the function has opened (the manager's flag 1), shows the
// function's banner itself, turns the city to the smithy, opens the decomposition menu with the
// finger on its entry, then the entry's window, where the adviser's closing line waits for a tap
// anywhere and the player stays in the window. The lesson counts as learnt, stored 1, as soon as
// the window opens. The material conversion lesson follows the same flow, but nothing makes it,
// its start test never holds and no window of the game converts materials.
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqWndStack;

class kqGuideDecompose : public kqGuideBase {
public:
    // What tells one decomposition lesson from another.
    struct Values {
        int level = 0;          // the opening level, the only one at which it starts
        int newFunction = 0;    // the openfunc row the banner shows
        int firstText = 0;      // the adviser over the banner
        float entryX = 0;       // the menu entry's x while the hero reset period runs
        void (*openWnd)(kqWndStack&) = nullptr;  // none: nothing opens the window
        const char* wndName = "";  // what opens the window, for the log
        int closingText = 0;
        const char* section = "";
    };
    // The menu entries' height, and how far right they stand while the hero reset period is over
    // (the menu then hides its rebirth entry and closes the others up).
    static constexpr float kEntryY = 372, kClosedShift = 70;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideDecomposeList();
    void showGuideDecomposeWnd();

    const Values& values() const { return m_values; }
    // Where the finger stands on the menu: the entry's place as the menu lays it out now.
    engine::Vec2 entryPoint() const;

protected:
    explicit kqGuideDecompose(Values values) : m_values(std::move(values)) {}
    void initMy() override;

private:
    Values m_values;
    bool m_bshowBuilding = false, m_bshowDecomposeList = false, m_bshowWnd = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideDecomposeEquip : public kqGuideDecompose {
public:
    kqGuideDecomposeEquip();
};

class kqGuideDecomposeBaoshi : public kqGuideDecompose {
public:
    kqGuideDecomposeBaoshi();
};

class kqGuideDecomposeSoal : public kqGuideDecompose {
public:
    kqGuideDecomposeSoal();
};

// Material conversion: never started (see the head of this file).
class kqGuideDecomposeJingshi : public kqGuideDecompose {
public:
    kqGuideDecomposeJingshi();
    // Whether the player stands at the function's level is kept, but the answer is always no.
    bool isCanExec() override;
    bool atOpeningLevel() const { return canExec(); }
};
