#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"

#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/effect/kqFightPowerUpWnd.hpp"
#include "game/gamelogic/widgets/effect/kqTipEventCompleteWnd.hpp"
#include "game/gamelogic/widgets/effect/kqWelcomebackWnd.hpp"

namespace kqWnd {

void registerEffectWnds(kqWndTable& table) {
    table.add({
        {EffectUIPlay, "kqEffectUIPlayWnd", kqMadeBy<kqEffectUIPlayWnd>, {.modal = false, .showsItself = true}},
        {FightPower, "kqFightPowerUpWnd", kqMadeBy<kqFightPowerUpWnd>, {.update = 13, .modal = false}},
        {TipEventComplete, "kqTipEventCompleteWnd", kqMadeBy<kqTipEventCompleteWnd>, {.modal = false}},
        {Welcomeback, "kqWelcomebackWnd", kqMadeBy<kqWelcomebackWnd>, {.modal = false, .showsItself = true}},
    });
}

void showEffectUIPlay(kqMainScene& scene, int effectId, std::optional<double> critValue) {
    if (auto* overlay = scene.openWnd<kqEffectUIPlayWnd>(EffectUIPlay)) overlay->playEffect(effectId, critValue);
}

void showFightPower(kqMainScene& scene) {
    if (auto* wnd = scene.openWnd<kqFightPowerUpWnd>(FightPower)) wnd->refresh();
}

void popupEventComplete(kqMainScene& scene, const std::string& text) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqTipEventCompleteWnd>(TipEventComplete)) {
        engine::RefPtr<kqTipEventCompleteWnd> keep(wnd);
        keep->popup(text);
    }
}

void popupWelcomeback(kqMainScene& scene) {
    engine::RefPtr<kqMainScene> hold(&scene);
    engine::RefPtr<kqBaseWnd> wnd(scene.openWnd(Welcomeback));
    // A toast already shown greets again only through popup; the placeholder that stands in
    // when the layout is missing pops up the same way.
    if (auto* toast = dynamic_cast<kqWelcomebackWnd*>(wnd.get()))
        toast->popup(&scene);
    else if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd.get()))
        stand->popup(&scene);
}

void registerEffectScreens() {
    openOnMainScene<kqShowEffectUIPlay>([](kqMainScene& scene, const kqShowEffectUIPlay& request) {
        showEffectUIPlay(scene, request.effectId, request.critValue);
    });
    openOnMainScene<kqShowFightPower>([](kqMainScene& scene, auto&) { showFightPower(scene); });
    openOnMainScene<kqPopupEventComplete>(
        [](kqMainScene& scene, const kqPopupEventComplete& request) { popupEventComplete(scene, request.text); });
}

}  // namespace kqWnd
