#pragma once
// A kit whose stance (off until its skill turns it on) puts one share either on skill attack or
// on both skill defences, by a test of the battle it makes every frame.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqStanceKit : public kqKit {
public:
    void enableStance(double share) {
        m_stance = true;
        m_share = share;
    }
    bool hasStance() const { return m_stance; }

    void onFrame(kqFighter& hero, double) override {
        if (!m_stance) return;
        const bool attack = attacks(hero);
        m_attack = attack ? m_share : 0;
        m_defend = attack ? 0 : m_share;
    }
    double stanceShare(Share share) const override { return share == Share::PhysicAttack ? m_attack : m_defend; }

protected:
    // The stance is on attack this frame.
    virtual bool attacks(const kqFighter& hero) const = 0;

private:
    bool m_stance = false;
    double m_share = 0;
    double m_attack = 0, m_defend = 0;
};
