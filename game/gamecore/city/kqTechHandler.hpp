#pragma once
// The science handler of the player object (g_Self->kTechHandler): the science state of the
// game data, ScienceInfo {FightValue, ScienceInfoList: [{ScienceId, Level}]}, and the rules
// over it: whether a science can be raised at the player's level, the science red dot, and
// the formation and partner sciences the lineup windows ask about. Without ScienceInfo no
// science is learnt. A science the tech table lacks is never raisable and counts for nothing.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

struct kqTechRecord;

class kqTechHandler : public kqHandler {
public:
    // --- merges -----------------------------------------------------------------------------
    // Sets ScienceInfo.FightValue (the fight value the sciences add); nothing unless a number.
    void upgradeFightValue(const nlohmann::ordered_json& value);
    // Replaces the entry of the same ScienceId, or appends it; Event_Science_Upgrade, then the
    // science red dot anew. Nothing for a value that is no record with a ScienceId.
    void upgradeScience(const nlohmann::ordered_json& scienceInfo);
    // The same for each record of a list, with one Event_Science_Upgrade for a list that held
    // any.
    void addTechList(const nlohmann::ordered_json& records);

    // --- questions ----------------------------------------------------------------------------
    bool isVisible(int scienceId) const { return getStudyedTech(scienceId) != nullptr; }
    // The learnt record; nullptr when the science is not learnt.
    const nlohmann::ordered_json* getStudyedTech(int scienceId) const;
    // The upgrade test at the player level L: learnt, known to the table, science 2001 only
    // from L 15, L at least comeOutLevel and Level below maxLevel; then with an interval above
    // 1 Level x interval + comeOutLevel is not above L, else Level + 1 is not above L. The
    // price is not part of it.
    bool canUpgrade(int scienceId) const;
    // The science red dot: from L 6, some learnt science other than a formation one passes
    // canUpgrade.
    bool hasTechCanUpgrade() const;
    // The sciences of a type: the learnt ones that can be raised, the other learnt ones (both
    // in learnt order), then the table's unlearnt ones.
    std::vector<int> getTechList(int techType) const;
    // {ScienceId, Level 1} for every table science that comes out at this level.
    nlohmann::ordered_json getNewTechList(int playerLevel) const;
    // The learnt formation sciences' records, by learnt Level descending, then id ascending.
    std::vector<const kqTechRecord*> sortFormationList() const;

    // --- partner sciences (positions 1..3: attack, defence, HP) -------------------------------
    // The learnt level; 0 when not learnt or unknown to the table.
    int getParterTechLevelByTechId(int scienceId) const;
    // 0 for a position that is none of the three.
    int getParterTechLevelByPos(int position) const;
    bool parterEnableByTechId(int scienceId) const { return getParterTechLevelByTechId(scienceId) > 0; }
    bool parterEnableByPos(int position) const { return getParterTechLevelByPos(position) > 0; }
    // comeOutLevel of the position's science; 0 when none.
    int getParterTechOpenLevel(int position) const;
};
