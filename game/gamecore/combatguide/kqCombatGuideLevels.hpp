#pragma once
// The scripts of the first campaign levels, one class per level id (the dispatcher makes them
// by id). Each tunes its level for the tutorial: MP gains and the finger on chosen heroes, stat
// changes, a talk or a pointer at a control. Heroes are found by template id and side; one
// that is not there is passed over.
//
// Levels 10004 and 10006 to 10009 have scripts that change nothing: they keep their place so
// that their levels run through the same dispatcher road as the others.
#include <memory>

#include "game/gamecore/combatguide/kqCombatGuideBase.hpp"

// Zhaoyun (1021) triples his MP gain with the finger on him; the enemies gain 30% of their
// maximum HP, silently; Caocao's big skill deals three times its damage until the fight ends.
class kqCombatGuideLevel_10001 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_10001> create();
    void initMy() {}
    void start() override;
    void stop() override;
};

// Zhaoyun gains MP slowly (the finger on him), the army doctor (2017) quickly; the Yishi
// troop's big skill heals one and a half times for the fight.
class kqCombatGuideLevel_10002 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_10002> create();
    void initMy() {}
    void start() override;
    // Ends the raised heal with the fight, so that it does not last into later battles.
    void stop() override;
};

// A tutorial talk once the opening talk is over.
class kqCombatGuideLevel_10003 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_10003> create();
    void initMy() {}
    void levelStartTalkOver() override;
};

// The white-horse rider (2007) gains MP quickly with the finger on him, 2017 and Caocao (1016)
// slowly; every player hero takes half as much again from physical skill hits; the Yishi heal
// is raised for the fight.
class kqCombatGuideLevel_10005 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_10005> create();
    void initMy() {}
    void start() override;
    void stop() override;
};

// The Yellow Turban Daoshi (104) always succeeds in reviving; its first revival in the battle
// brings a tutorial talk.
class kqCombatGuideLevel_10012 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_10012> create();
    void initMy() {}
    void start() override;
    void heroRevived(kqHero* hero) override;
    bool triggered = false;
};

// At the first turn of the battle, unless the battle already fights by itself, the battle
// pauses and the tutorial points at the automatic-battle button.
class kqCombatGuideLevel_20001 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_20001> create();
    void initMy() {}
    void start() override;
    void heroRoundBegin(int round, kqHero* hero) override;
    bool triggered = false;
};

// The Yellow Turban chief (105) casts his big skill as soon as the opening talk is over; the
// first turn brings a tutorial talk of two lines.
class kqCombatGuideLevel_20003 : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevel_20003> create();
    void initMy() {}
    void start() override;
    void levelStartTalkOver() override;
    void heroRoundBegin(int round, kqHero* hero) override;
    bool triggered = false;
};

// The levels whose scripts change nothing.
template <int LevelId>
class kqCombatGuideLevelPlain : public kqCombatGuideBase {
public:
    static std::unique_ptr<kqCombatGuideLevelPlain> create() {
        auto guide = std::make_unique<kqCombatGuideLevelPlain>();
        guide->initBase();
        return guide;
    }
};
using kqCombatGuideLevel_10004 = kqCombatGuideLevelPlain<10004>;
using kqCombatGuideLevel_10006 = kqCombatGuideLevelPlain<10006>;
using kqCombatGuideLevel_10007 = kqCombatGuideLevelPlain<10007>;
using kqCombatGuideLevel_10008 = kqCombatGuideLevelPlain<10008>;
using kqCombatGuideLevel_10009 = kqCombatGuideLevelPlain<10009>;
