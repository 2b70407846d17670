#pragma once
// Lusu's kit. His MP on damage (off until his passive turns it on): every damage aimed at him
// gives him MP, before anything can take the damage instead, with the name of the skill that
// gives it over him.
#include <string>

#include "game/gamecore/skill/kits/kqKit.hpp"

class kqLusuKit : public kqKit {
public:
    void enableMpOnDamage(double mp, std::string skillName);
    bool hasMpOnDamage() const { return m_mpOnDamage; }

    bool takesHpChange(kqFighter& hero, double& amount, int bubbleKind, kqFighter* curer) override;

private:
    bool m_mpOnDamage = false;
    double m_mp = 0;
    std::string m_skillName;
};
