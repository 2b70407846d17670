#include "game/gamecore/kqLevelMode.hpp"

std::shared_ptr<kqLevelMode> kqLevelMode::create(int mode) {
    auto m = std::make_shared<kqLevelMode>();
    m->levelMode = mode;
    m->curForceId = 1;
    // The first stage of each mode's stage list: 1 in normal, 3 in elite, 9 in nightmare.
    switch (mode) {
        case ELevelMode::ELevelMode_Elite:
            m->curLevelId = 10003;
            break;
        case ELevelMode::ELevelMode_Nightmare:
            m->curLevelId = 10009;
            break;
        default:
            m->curLevelId = 10001;
            break;
    }
    return m;
}
