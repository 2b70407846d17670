#pragma once
// The Hubenjun troop's kit. Its stance: on attack at half its HP or more, on defence below.
#include "game/gamecore/skill/kits/kqStanceKit.hpp"

class kqHubenjunKit : public kqStanceKit {
protected:
    bool attacks(const kqFighter& hero) const override;
};
