#pragma once
// Dianwei's kit. His break-out stance: on attack while 3 or more enemies live, on defence after.
#include "game/gamecore/skill/kits/kqStanceKit.hpp"

class kqDianweiKit : public kqStanceKit {
protected:
    bool attacks(const kqFighter& hero) const override;
};
