#pragma once
// The prologue, fought by a role without a name: Zhaoyun (1021) fills his MP quickly and is the
// first whose big skill may be tapped, once his MP is full at a pick of the next actor (the
// battle pauses and the finger shows on his portrait); at round 2 the two archers (11) lose
// their protection and drop to 50 HP; when Diaochan (1005) has died, Lvbu (1013) strikes out of
// turn with full MP and the talk of round 29 shows. The energy-ball pointer of the guide panel
// shows at the first ball dropped, and from then on no portrait can be tapped.
#include "game/gamecore/combatguide/kqCombatGuideBase.hpp"

#include <memory>

class kqCombatGuideLevel0 : public kqCombatGuideBase {
public:
    static constexpr int kZhaoyun = 1021, kDiaochan = 1005, kLvbu = 1013, kArcher = 11;
    // Lvbu's strike: his skill sequence at its second entry, +60 physical damage dealt.
    static constexpr int kLvbuSequenceIndex = 2;
    static constexpr double kLvbuAttackAdd = 60;
    // The battle talk shown with Lvbu's strike.
    static constexpr int kStrikeTalkSection = 1, kStrikeTalkRound = 29;
    // The buffs the archers lose at round 2, and the HP they keep.
    static constexpr int kGuardBuffs[] = {49, 50};
    static constexpr double kArcherHp = 50;

    static std::unique_ptr<kqCombatGuideLevel0> create();
    void initMy() {}

    void start() override;
    bool heroAllWait() override;
    bool newRound(int round) override;
    void heroDiedShowBall(kqVec2 position) override;
    bool canTouchBigSkill() override;

    bool zyTriggered = false;
    bool dcDiedTrigger = false;
};
