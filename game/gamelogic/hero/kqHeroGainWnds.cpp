// The hero windows through which heroes and equipment come to the player: their rows, their
// openers (wnd/kqHeroOpeners.hpp) and what opens them when the model asks.
#include <nlohmann/json.hpp>

#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/hero/kqHeroPreviewWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

// The class made for an id here is the one the openers below name in openWnd<...> for the same id,
// so the two must change together. Only the reveal window carries the fullScreen option.
void registerHeroGainWnds(kqWndTable& table) {
    table.add({
        {HeroNewShow, "kqHeroNewShowWnd", kqMadeBy<kqHeroNewShowWnd>, {.fullScreen = true}},
        {FragCompose, "kqFragComposeWnd", kqMadeBy<kqFragComposeWnd>, {}},
        {FragHeroCompose, "kqFragHeroComposeWnd", kqMadeBy<kqFragHeroComposeWnd>, {}},
        {HeroPreview, "kqHeroPreviewWnd", kqMadeBy<kqHeroPreviewWnd>, {}},
    });
}

void registerHeroGainScreens() {
    kqScreens::handle<kqShowHeroNewShowWnd>([](const kqShowHeroNewShowWnd& request) {
        // Without a city nothing is revealed, and what was to follow goes on at once.
        if (!kqWndStack::running()) {
            // The request itself goes to unshown, as it still carries the onClose that nobody has
            // called yet.
            kqScreens::unshown(request);
            return;
        }
        onWndStack([&](kqWndStack& stack) { showHeroNewShowWnd(stack, request.heroList, request.onClose); });
    });
}

void showHeroNewShowWnd(kqWndStack& stack, const nlohmann::ordered_json& list, std::function<void()> onEnd) {
    // Opening and filling a window can set off other code, so the stack's holder is kept
    // referenced until this function returns.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroNewShowWnd>(HeroNewShow)) {
        // A second reference keeps the window itself alive through refreshList, even if it is
        // closed in the meantime.
        engine::RefPtr<kqHeroNewShowWnd> keep(wnd);
        keep->refreshList(list, std::move(onEnd));
    } else if (onEnd) {
        // No window came up to take onEnd over, so it runs here and whatever waits on it still
        // goes on. An empty function is skipped.
        onEnd();
    }
}

void showFragCompose(kqWndStack& stack, const nlohmann::ordered_json& fragEntry) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFragComposeWnd>(FragCompose)) {
        engine::RefPtr<kqFragComposeWnd> keep(wnd);
        keep->refresh(fragEntry);
    }
}

void showFragHeroCompose(kqWndStack& stack, int heroTemplateId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFragHeroComposeWnd>(FragHeroCompose)) {
        engine::RefPtr<kqFragHeroComposeWnd> keep(wnd);
        keep->refresh(heroTemplateId);
    }
}

void showHeroPreview(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // Nothing is filled in after opening, so the result is not kept.
    stack.openWnd(HeroPreview);
}

}  // namespace kqWnd
