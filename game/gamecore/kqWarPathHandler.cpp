#include "game/gamecore/kqWarPathHandler.hpp"

void kqWarPathHandler::init() {
    normalLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Normal);
    eliteLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Elite);
    hardLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Nightmare);
    levelModes = {{ELevelMode::ELevelMode_Normal, normalLevelMode},
                  {ELevelMode::ELevelMode_Elite, eliteLevelMode},
                  {ELevelMode::ELevelMode_Nightmare, hardLevelMode}};
}
