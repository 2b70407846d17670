#pragma once
// The campaign handler of the player object (g_Self->kWarPathHandler): the progress of the
// three level modes. The campaign's own flow fills in the rest.
#include <map>
#include <memory>

#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/kqLevelMode.hpp"

class kqWarPathHandler : public kqHandler {
public:
    // Makes the three level-mode objects afresh.
    void init() override;

    std::shared_ptr<kqLevelMode> normalLevelMode;
    std::shared_ptr<kqLevelMode> eliteLevelMode;
    std::shared_ptr<kqLevelMode> hardLevelMode;
    // By ELevelMode member.
    std::map<int, std::shared_ptr<kqLevelMode>> levelModes;

    // The stars of a level in a mode; 0 for a mode without its object.
    int getLevelStar(int levelMode, int forceId, int levelId) const;
};
