#pragma once
// Zhugeliang's kit: while he has his third skill, every hit of an enemy's skill that takes his
// HP and leaves him alive gives him a LeiJie point with a 50 % chance (one battle draw), toward
// his fight-back.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqZhugeliangKit : public kqKit {
public:
    void onHitSurvived(kqFighter& hero) override;
};
