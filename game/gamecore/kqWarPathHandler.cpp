#include "game/gamecore/kqWarPathHandler.hpp"

void kqWarPathHandler::init() {
    normalLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Normal);
    eliteLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Elite);
    hardLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Nightmare);
    levelModes = {{ELevelMode::ELevelMode_Normal, normalLevelMode},
                  {ELevelMode::ELevelMode_Elite, eliteLevelMode},
                  {ELevelMode::ELevelMode_Nightmare, hardLevelMode}};
}

int kqWarPathHandler::getLevelStar(int levelMode, int forceId, int levelId) const {
    auto it = levelModes.find(levelMode);
    return it != levelModes.end() && it->second ? it->second->getLevelStar(forceId, levelId) : 0;
}
