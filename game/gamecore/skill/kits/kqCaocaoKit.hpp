#pragma once
// Caocao's kit: while he has his third skill, every hit of an enemy's skill that takes his HP
// and leaves him alive gives him a YiTian point, toward his fight-back.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqCaocaoKit : public kqKit {
public:
    void onHitSurvived(kqFighter& hero) override;
};
