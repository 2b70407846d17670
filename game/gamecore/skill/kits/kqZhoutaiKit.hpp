#pragma once
// Zhoutai's kit. His undying state (off until his skill turns it on): a hit that would kill him
// leaves him at a share of his base HP instead, undying (he neither acts nor plays his hit)
// until the undying buff ends, and the next change of his HP after that waits for his exit
// animation. His guard, while he has his third skill: a hit an ally under his guard takes comes
// to him, scaled by his guard factor.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqZhoutaiKit : public kqKit {
public:
    // His undying state, entered at that share of his base HP.
    void enableUndying(double hpEnterRatio);
    // The undying buff ended: the state ends, and the exit animation is due.
    void exitBuqu();
    bool isBuqu() const { return m_buqu; }
    bool isNeedExecBuquAnim() const { return m_buquEnable && m_buquAnimExec && !m_buquAnimTriggered; }
    // His exit animation from the undying state (once).
    void execExecBuquAnim(kqFighter& hero);

    void setGuardDamageFactor(double factor) { m_guardDamageFactor = factor; }
    bool guards(const kqFighter& hero) const override;
    double guardShare() const override { return m_guardDamageFactor; }

    bool takesHpChange(kqFighter& hero, double& amount, int bubbleKind, kqFighter* curer) override;
    bool holdsStill() const override { return m_buqu; }
    const char* idleSequence() const override;

private:
    bool m_buquEnable = false, m_buquTriggered = false, m_buqu = false;
    bool m_buquAnimExec = false, m_buquAnimTriggered = false;
    double m_buquHpEnterRatio = 0;
    double m_guardDamageFactor = 1;
};
