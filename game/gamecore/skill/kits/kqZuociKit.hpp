#pragma once
// Zuoci's kit. His damage diversion (off until his passive turns it on): damage gathered while
// it is on is shared out over the targets of his next skill.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqZuociKit : public kqKit {
public:
    void enableDiversion(double share);
    bool hasDiversion() const { return m_diversion; }
    void gather(double damage) { m_gathered += damage; }
    double gathered() const { return m_gathered; }

    double shareGatheredDamage(size_t targets) override;

private:
    bool m_diversion = false;
    double m_share = 0;
    double m_gathered = 0;
};
