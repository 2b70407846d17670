/*
 * Wraps the effect id and the optional extra in one kqShowEffectUIPlay for kqScreens::show.
 */
#include "game/gamecore/kqEffectUIHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"

void kqEffectUIHandler::playUIEffect(int effectId, std::optional<double> extra) {
    kqScreens::show(kqShowEffectUIPlay{effectId, extra});
}
