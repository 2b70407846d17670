#pragma once
// Zhoutai's skills: his answer to an enemy lead attack, which rallies his side with buff 203
// before the attack comes. His other slots are the registry's stand-ins; his undying state and
// his guard are his kit's (kits/kqZhoutaiKit).
#include "game/gamecore/skill/kqAttackTemplates.hpp"

class kqZhoutai_3 : public kqAttackTemplate {
public:
    static constexpr int kRallyBuff = 203;
    kqZhoutai_3(kqHero* hero, int skillId);
    // Not a turn of his own: it ends at once.
    void action() override;
    // He plays skill3 with the record's rise effect and gives every living hero of his side the
    // rally buff; the attacker is not used and the skill does not count as running.
    void leadAnswer(kqHero* attacker) override;
};
