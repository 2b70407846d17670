#pragma once
// Daqiao's kit. Her calm mind (off until her skill turns it on) grows as her MP falls: it adds
// a share of her base defences, up to the given share at no MP.
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqDaqiaoKit : public kqKit {
public:
    // Her calm mind, with the share of her base defences it adds at no MP.
    void enableCalmMind(double defendShare);
    bool hasCalmMind() const { return m_calmMind; }

    void onFrame(kqFighter& hero, double dt) override;
    void adjustFightValues(kqFighter& hero) override;

private:
    bool m_calmMind = false;
    double m_calmMindDefend = 0;
};
