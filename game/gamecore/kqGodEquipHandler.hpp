#pragma once
// The god-equipment handler of the player object (g_Self->kGodEquipHandler). The god
// equipment's own flow fills it in; until then it answers the player object's lifecycle, a
// current god equipment worth nothing and a red dot that stays off. The player object runs
// no per-frame update of it.
#include "game/gamecore/kqHandler.hpp"

class kqGodEquipHandler : public kqHandler {
public:
    void init() override { godEquipCanUpgrade = false; }

    // FightValue of the current god equipment; 0 when none.
    virtual double getCurGodEqiupFightValue() const { return 0; }
    // Recomputes godEquipCanUpgrade; every bag merge asks for it.
    virtual void updateNotify() {}

    // The red dot of the god-equipment building.
    bool godEquipCanUpgrade = false;
};
