#pragma once
// Told of what a battle does, blow by blow, for a battle log (the headless runner keeps one).
// The battle system holds at most one (none by default); the battle calls it at the points
// below and never lets it change the fight: a watch draws nothing and changes no fighter.
class kqHero;
class kqBaseSkill;
struct kqDamageOutcome;

class kqBattleWatch {
public:
    virtual ~kqBattleWatch() = default;
    // One hit of a skill resolved: ratio is the skill's damage ratio on that target as the hit
    // began (percent damage applies none), the outcome what the hit did.
    virtual void onBlow(const kqHero& attacker, const kqHero& target, double ratio, const kqDamageOutcome& outcome) {}
    // A buff was really made on its carrier.
    virtual void onBuff(int buffId, const kqHero& carrier) {}
    // A fighter lost HP outside any hit (a price paid, a buff's harm over time).
    virtual void onHpCost(const kqHero& hero, double amount) {}
    // A fighter was granted another action.
    virtual void onExtraAction(const kqHero& hero) {}
    // A fighter's turn is about to begin, before its turn-start regeneration and harm (also a
    // turn it cannot act in).
    virtual void onTurnBegin(const kqHero& hero) {}
    // A dead fighter stands up again.
    virtual void onRevive(const kqHero& hero) {}
    // A per-mille chance was rolled: its rate, the draw (0..99) and whether it passed.
    virtual void onChance(double perMille, int draw, bool passed) {}
};
