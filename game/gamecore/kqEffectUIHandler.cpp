#include "game/gamecore/kqEffectUIHandler.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqEffectUIHandler::playUIEffect(int effectId, std::optional<double> extra) {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    scene->showEffectUIPlay(effectId, extra);
}
