#pragma once
// The campaign progress of one level mode (normal, elite, nightmare): its current force and
// current level. The campaign handler owns one per mode; the guides, the hero list's held-back
// hero and the battle-end screens read curForceId and curLevelId directly.
//
// A level id is force id * 10000 + stage (force 2, stage 15 -> 20015).
#include <memory>

namespace ELevelMode {
inline constexpr int ELevelMode_Normal = 1, ELevelMode_Elite = 2, ELevelMode_Nightmare = 3;
}

class kqLevelMode {
public:
    // The mode's object at the start of the campaign: force 1 and the mode's first level.
    static std::shared_ptr<kqLevelMode> create(int mode);

    int levelMode = ELevelMode::ELevelMode_Normal;
    // The highest open force.
    int curForceId = 1;
    // The first level of the current force without a star in this mode.
    int curLevelId = 10001;

    // The best stars won on the level in this mode (0 to 3), read from the enter-game data's
    // GameLevelInfo.ForceRecordList every time; 0 when the force, its record of this mode or
    // the level is missing.
    int getLevelStar(int forceId, int levelId) const;
};
