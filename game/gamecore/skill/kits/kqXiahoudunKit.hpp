#pragma once
// Xiahoudun's kit. His shared healing (off until his passive turns it on): a heal another
// living hero gives him is scaled by a share, and the healer gets the same heal back.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqXiahoudunKit : public kqKit {
public:
    void enableSharedHealing(double share);
    bool hasSharedHealing() const { return m_sharedHealing; }

    bool takesHpChange(kqFighter& hero, double& amount, int bubbleKind, kqFighter* curer) override;

private:
    bool m_sharedHealing = false;
    double m_share = 0;
};
