#pragma once
// Huangzhong's kit: his arrows break the full-immunity buff of the hero they strike, and say so.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqHuangzhongKit : public kqKit {
public:
    void beforeStrike(kqFighter& hero, kqFighter& target) override;
};
