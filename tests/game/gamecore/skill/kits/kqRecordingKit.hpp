#pragma once
// The test's kit, made by the recipe alone: its header and source here, including only the kit
// base and the fighter as kits see it. It writes down the points it is called at, and changes
// nothing but its fighter's attack when its values are made.
#include <memory>
#include <string>
#include <vector>

#include "game/gamecore/skill/kits/kqKit.hpp"

class kqRecordingKit : public kqKit {
public:
    using Calls = std::vector<std::string>;
    explicit kqRecordingKit(std::shared_ptr<Calls> calls, bool addsAttack = false)
        : m_calls(std::move(calls)), m_addsAttack(addsAttack) {}

    void onRoundStart(kqFighter&) override { note("round start"); }
    void onFrame(kqFighter&, double) override { note("frame"); }
    void adjustFightValues(kqFighter& hero) override;
    void onRoundEnd(kqFighter&) override { note("round end"); }
    bool actsOutOfTurn(kqFighter&) override;
    void beforeTargets(kqFighter&, kqBaseSkill*) override { note("targets"); }
    void beforeStrike(kqFighter&, kqFighter&) override { note("strike"); }
    void adjustDealtDamage(kqFighter&, double&) override { note("dealt"); }
    void onKill(kqFighter&, kqFighter&) override { note("kill"); }
    bool hidesFromHits() const override;
    void onDodged(kqFighter&) override { note("dodged"); }
    void capTakenDamage(const kqFighter&, double&, bool) const override { m_calls->push_back("cap"); }
    void adjustTakenDamage(kqFighter&, kqFighter&, double&) override { note("taken"); }
    bool takesHpChange(kqFighter&, double&, int, kqFighter*) override;
    void onHitSurvived(kqFighter&) override { note("survived"); }
    void onDeath(kqFighter&) override { note("death"); }
    void onRevive(kqFighter&) override { note("revive"); }

    // What it adds to its fighter's physical attack when its values are made.
    static constexpr double kAttackAdded = 1000;

private:
    void note(const char* point) { m_calls->push_back(point); }
    std::shared_ptr<Calls> m_calls;
    bool m_addsAttack;
};
