#include "game/gamecore/kqEffectUIHandler.hpp"

#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqEffectUIHandler::playUIEffect(int effectId, std::optional<double> extra) {
    kqUi().showEffectUIPlay(effectId, extra);
}
