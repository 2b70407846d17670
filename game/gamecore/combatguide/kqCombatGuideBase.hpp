#pragma once
// The base of every scripted battle: the hooks the dispatcher (kqCombatGuide) forwards, each
// doing nothing and answering the neutral default, so that a script overrides only what it
// tunes. A script keeps its own one-time state in fields that its start sets anew, because a
// script object is made once and started again for every battle in which it is due.
//
// Hooks, in the order a battle reaches them:
//   start                the fight begins (the fight state's first update; the prologue's
//                        launcher also starts it)
//   levelStartTalkOver   the opening talk is over (or the battle has none)
//   newRound             a round begins, before the buffs' update
//   newRoundNeedPause    true holds the coming round for this frame
//   heroAllWait          true lets no hero be picked this frame
//   heroRoundBegin       right after the picked hero begins its turn
//   checkHeroMpFull      a portrait's full-MP glow comes on
//   heroDiedShowBall     the battle screen drops a treasure energy ball
//   heroDied, heroRevived
//   canTouchBigSkill     false keeps every portrait from being tapped
//   update               every battle tick, also while paused
//   stop                 the fight state ends
#include <string>
#include <vector>

#include "game/gamecore/battle/kqVec2.hpp"

class kqHero;

class kqCombatGuideBase {
public:
    virtual ~kqCombatGuideBase() = default;

    void initBase() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void update(double dt) { (void)dt; }
    virtual bool newRoundNeedPause(int section, int round) {
        (void)section, (void)round;
        return false;
    }
    virtual void checkHeroMpFull(kqHero* hero) { (void)hero; }
    virtual void levelStartTalkOver() {}
    virtual void heroDied(kqHero* hero) { (void)hero; }
    virtual void heroRevived(kqHero* hero) { (void)hero; }
    virtual void heroRoundBegin(int round, kqHero* hero) { (void)round, (void)hero; }
    virtual void heroDiedShowBall(kqVec2 position) { (void)position; }
    virtual bool heroAllWait() { return false; }
    virtual bool newRound(int round) {
        (void)round;
        return false;
    }
    virtual bool canTouchBigSkill() { return true; }

protected:
    // --- what the scripts share ----------------------------------------------------------------
    // The side's heroes in cell order: with livingOnly those whose HP is above 0.
    static std::vector<kqHero*> heroesOf(int side, bool livingOnly);
    // Pauses the battle and has the tutorial's adviser say the texts in turn; closing the talk
    // resumes the battle.
    static void talk(const std::vector<std::string>& texts);
    // The numbered tutorial text.
    static std::string text(int id);
};
