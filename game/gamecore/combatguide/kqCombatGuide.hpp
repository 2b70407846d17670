#pragma once
// The scripted-battle dispatcher (g_CombatGuide), made and freed with the battle system. The
// battle calls its hooks at fixed moments of every battle; it forwards each to the script that
// belongs to the battle, chosen when the fight begins (start), and answers the neutral default
// when there is none, so that a battle without a script runs unchanged.
//
// Choice of the script: a role without a name fights the prologue; a campaign level battle
// gets its level's script while the tutorial is on, the level is not played in the elite mode
// and has no star yet in the mode being played. A level's script is made the first time it is
// due and then kept, with its state, for the dispatcher's life; its start sets that state anew.
// The chosen script stays chosen after stop, until the next start, so that hooks arriving after
// the fight state has ended still reach it.
#include <functional>
#include <map>
#include <memory>

#include "game/gamecore/combatguide/kqCombatGuideBase.hpp"

class kqCombatGuideLevel0;

// The prologue's guide panel over the battle screen: the tutorial's first-battle guide makes it
// and puts it in firstGuidePanel for that battle; the prologue script, the treasure and the
// energy balls use it through that field.
class kqFirstGuidePanel {
public:
    virtual ~kqFirstGuidePanel() = default;
    // The first call only: pauses the battle and points at the energy ball dropped there.
    virtual void showGodEquipBallGuide(kqVec2 position) = 0;
    // The first call only (the ball touched): the player's treasure gets full energy and the
    // treasure-skill pointer shows, the battle still paused.
    virtual void hideGodEquipBallGuide() = 0;
    // After the treasure's cast, when the pointer shows: the battle resumes and it hides.
    virtual void hideGodEquipGuide() = 0;
    // The falling stones, at the battle talk's stones line: true when they start now (the talk
    // stays shown but unseen until they end and bring it back one line on); false once they
    // have started before, and the line then shows as any other.
    virtual bool showFallStone() = 0;
    // As the battle talk hides once the stones have started: the talk's own dark layer comes
    // back; the talk then lets the panel go.
    virtual void free() = 0;
    // The energy-ball pointer has been shown (it stays true).
    bool hasShownBall() const { return bshowBall; }
    // The falling stones have started (it stays true).
    bool hasStonesStarted() const { return bOverShow; }

protected:
    bool bshowBall = false;
    bool bOverShow = false;
};

class kqCombatGuide {
public:
    // The level ids that have a script.
    static constexpr int kLevelIds[] = {10001, 10002, 10003, 10004, 10005, 10006,
                                        10007, 10008, 10009, 10012, 20001, 20003};

    static kqCombatGuide* create();
    ~kqCombatGuide();
    // No panel, no running script, the prologue script made, no level script yet.
    void init();
    void free() {}

    // The script of a campaign level, made on first need; nothing when the tutorial is off,
    // in the elite mode, on a level with a star in that mode, or for a level without a script.
    kqCombatGuideBase* getGuideLevel(int levelMode, int forceMapId, int forceLevelId);
    // Chooses and starts the script of the battle just begun.
    void start();
    // The running script's stop; it stays chosen.
    void stop();

    // --- the hooks (see kqCombatGuideBase) ----------------------------------------------------
    void update(double dt);
    bool newRoundNeedPause(int section, int round);
    void checkHeroMpFull(kqHero* hero);
    void heroDiedShowBall(kqVec2 position);
    void levelStartTalkOver();
    void heroRoundBegin(int round, kqHero* hero);
    void heroDied(kqHero* hero);
    void heroRevived(kqHero* hero);
    bool heroAllWait();
    bool newRound(int round);
    bool canTouchBigSkill();

    kqCombatGuideBase* getCurLevelGuide() const { return curLevelGuide; }
    kqCombatGuideLevel0* getFirstCombatGuide() const { return firstCombatGuide.get(); }

    std::shared_ptr<kqFirstGuidePanel> firstGuidePanel;

private:
    kqCombatGuide() = default;

    kqCombatGuideBase* curLevelGuide = nullptr;
    std::unique_ptr<kqCombatGuideLevel0> firstCombatGuide;
    std::map<int, std::unique_ptr<kqCombatGuideBase>> guideCombat;
    std::map<int, std::function<std::unique_ptr<kqCombatGuideBase>()>> funcCreateGuide;
};

// Made by the battle system; nothing before.
extern kqCombatGuide* g_CombatGuide;

// Raised by the scripts of the first campaign levels for the kits that read them: while
// g_FirstCaocaoGuide holds, Caocao's big skill deals three times its damage; while
// g_FirstYiShiGuide holds, the Yishi troop's big skill heals one and a half times.
extern bool g_FirstCaocaoGuide;
extern bool g_FirstYiShiGuide;
