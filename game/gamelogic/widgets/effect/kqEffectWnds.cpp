/*
 * Connects four popups to the window stack in three layers: table rows that say how each window is
 * made, openers that fetch a window by its id and then start it, and handlers that pass model
 * requests on to the openers. The openers start a window only if openWnd returned one. The
 * welcome-back toast has an opener but no request handler among those registered here.
 */
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"

#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/effect/kqFightPowerUpWnd.hpp"
#include "game/gamelogic/widgets/effect/kqTipEventCompleteWnd.hpp"
#include "game/gamelogic/widgets/effect/kqWelcomebackWnd.hpp"

namespace kqWnd {

void registerEffectWnds(kqWndTable& table) {
    // The openers below name these same classes for the same ids, so a class changed in a row has
    // to change there too.
    table.add({
        {EffectUIPlay, "kqEffectUIPlayWnd", kqMadeBy<kqEffectUIPlayWnd>, {.modal = false, .showsItself = true}},
        {FightPower, "kqFightPowerUpWnd", kqMadeBy<kqFightPowerUpWnd>, {.update = 13, .modal = false}},
        {TipEventComplete, "kqTipEventCompleteWnd", kqMadeBy<kqTipEventCompleteWnd>, {.modal = false}},
        {Welcomeback, "kqWelcomebackWnd", kqMadeBy<kqWelcomebackWnd>, {.modal = false, .showsItself = true}},
    });
}

void showEffectUIPlay(kqWndStack& stack, int effectId, std::optional<double> critValue) {
    if (auto* overlay = stack.openWnd<kqEffectUIPlayWnd>(EffectUIPlay)) overlay->playEffect(effectId, critValue);
}

void showFightPower(kqWndStack& stack) {
    // The window is opened before its refresh, and refresh may hide it again at once when the
    // fight power has not risen above the shown value.
    if (auto* wnd = stack.openWnd<kqFightPowerUpWnd>(FightPower)) wnd->refresh();
}

void popupEventComplete(kqWndStack& stack, const std::string& text) {
    // Keeps the stack's holder alive until this function returns, whatever opening the window and
    // popping it up set off; the inner reference does the same for the banner.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqTipEventCompleteWnd>(TipEventComplete)) {
        engine::RefPtr<kqTipEventCompleteWnd> keep(wnd);
        keep->popup(text);
    }
}

void popupWelcomeback(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Opened without a class because either the toast or a placeholder can come back; the casts
    // below choose the right popup call, and a null or other window gets none.
    engine::RefPtr<kqBaseWnd> wnd(stack.openWnd(Welcomeback));
    // A toast already shown greets again only through popup; the placeholder that stands in
    // when the layout is missing pops up the same way.
    if (auto* toast = dynamic_cast<kqWelcomebackWnd*>(wnd.get()))
        toast->popup(&stack.stackNode());
    else if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd.get()))
        stand->popup(&stack.stackNode());
}

void registerEffectScreens() {
    openOnWndStack<kqShowEffectUIPlay>([](kqWndStack& stack, const kqShowEffectUIPlay& request) {
        showEffectUIPlay(stack, request.effectId, request.critValue);
    });
    openOnWndStack<kqShowFightPower>([](kqWndStack& stack, auto&) { showFightPower(stack); });
    openOnWndStack<kqPopupEventComplete>(
        [](kqWndStack& stack, const kqPopupEventComplete& request) { popupEventComplete(stack, request.text); });
}

}  // namespace kqWnd
