#pragma once
// The campaign handler of the player object (g_Self->kWarPathHandler): the progress of the
// three level modes. The campaign's own flow fills in the rest.
#include <map>
#include <memory>

#include "game/gamecore/kqLevelMode.hpp"

class kqWarPathHandler {
public:
    virtual ~kqWarPathHandler() = default;
    // Makes the three level-mode objects afresh.
    virtual void init();
    virtual void free() {}
    virtual void update(double dt) {}
    virtual void onAfterEnterGame() {}
    virtual void onBeforeExitGame() {}

    std::shared_ptr<kqLevelMode> normalLevelMode;
    std::shared_ptr<kqLevelMode> eliteLevelMode;
    std::shared_ptr<kqLevelMode> hardLevelMode;
    // By ELevelMode member.
    std::map<int, std::shared_ptr<kqLevelMode>> levelModes;
};
