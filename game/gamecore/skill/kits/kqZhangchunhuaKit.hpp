#pragma once
// Zhangchunhua's kit. Her hidden state (her skills enter and end it): every hit misses her and
// she idles in her hidden sequence. Her short full immunity (off until her skill turns it on):
// both immunities on for 2 s, then back as they were.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqZhangchunhuaKit : public kqKit {
public:
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isHidden() const { return m_hidden; }

    void enableShortImmunity() { m_shortImmunityOwned = true; }
    void enterShortImmunity(kqFighter& hero);
    void exitShortImmunity(kqFighter& hero);
    bool inShortImmunity() const { return m_shortImmunity; }

    void onFrame(kqFighter& hero, double dt) override;
    bool hidesFromHits() const override { return m_hidden; }
    const char* idleSequence() const override;

private:
    bool m_hidden = false;
    bool m_shortImmunityOwned = false, m_shortImmunity = false;
    double m_shortImmunityTime = 0;
    bool m_oldPhysicImmune = false, m_oldMagicImmune = false;
};
