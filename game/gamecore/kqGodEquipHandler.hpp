#pragma once
// The god-equipment handler of the player object (g_Self->kGodEquipHandler). The god
// equipment's own flow fills it in; until then it answers the player object's lifecycle, a
// current god equipment worth nothing and a red dot that stays off.
class kqGodEquipHandler {
public:
    virtual ~kqGodEquipHandler() = default;
    virtual void init() { godEquipCanUpgrade = false; }
    virtual void free() {}
    // The player object runs no per-frame update of this handler.
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}

    // FightValue of the current god equipment; 0 when none.
    virtual double getCurGodEqiupFightValue() const { return 0; }
    // Recomputes godEquipCanUpgrade; every bag merge asks for it.
    virtual void updateNotify() {}

    // The red dot of the god-equipment building.
    bool godEquipCanUpgrade = false;
};
