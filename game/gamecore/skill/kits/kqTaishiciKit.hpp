#pragma once
// Taishici's kit (each rule off until his skill turns it on). His charge: critical points and
// +0.5 skill attack on his next strike (buff 58 as its look); when it ends the bonus goes and
// he is stunned. Acting again after a kill, with a share of his base maximum HP back. His
// archery bonus: skill attack for each kill.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqTaishiciKit : public kqKit {
public:
    // His charge skill: charging, with these critical points for his next strike.
    void startCharge(kqFighter& hero, double criticalPoints);
    // The charge ends (his attack or big skill is over): the bonus off, stunned.
    void endCharge(kqFighter& hero);
    bool isCharging() const { return m_charging; }

    void enableActAgain(double hpBackShare);
    void enableArcheryBonus(double attackAdd);
    // After a kill: he acts again with his normal attack and regains HP.
    void actAgain(kqFighter& hero);
    // After a kill: the archery bonus.
    void archeryBonus(kqFighter& hero);

    void beforeStrike(kqFighter& hero, kqFighter& target) override;

private:
    bool m_hasCharge = false, m_charging = false, m_chargeApplied = false;
    double m_chargeCritical = 0;
    bool m_actAgain = false;
    double m_actAgainHpBack = 0;
    bool m_archery = false;
    double m_archeryAttackAdd = 0;
};
