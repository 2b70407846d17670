#pragma once
// The god-equipment handler of the player object (g_Self->kGodEquipHandler): the player's god
// equipment in the game data, GodEquipsInfo {GodEquipListLen, GodEquipList: [{TemplateId,
// Level, Exp, Quality, EquipPartsInfo, ...}]}. Until the god equipment's own flow fills in the
// rest, the current god equipment is worth nothing and the red dot stays off. The player
// object runs no per-frame update of it.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqGodEquipHandler : public kqHandler {
public:
    void init() override {
        godEquipCanUpgrade = false;
        composeReq = false;
    }

    // FightValue of the current god equipment; 0 when none.
    virtual double getCurGodEqiupFightValue() const { return 0; }
    // Recomputes godEquipCanUpgrade; every bag merge asks for it.
    virtual void updateNotify() {}
    // Replaces the record of the same TemplateId in GodEquipsInfo.GodEquipList, or appends it
    // and counts it in GodEquipListLen. Nothing when the player has no god-equipment data or
    // the value is no record with a TemplateId; no event.
    void updateGodEquipInfo(const nlohmann::ordered_json& godEquipInfo);

    // The red dot of the god-equipment building.
    bool godEquipCanUpgrade = false;
    // The stove set it before opening the fragment compose; the compose answer reads and
    // clears it.
    bool composeReq = false;
};
