#include "game/gamelogic/bag/kqBagWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/bag/kqBagPreShowWnd.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerBagWnds(kqWndTable& table) {
    table.add({
        {Bag, "kqBagWnd", kqMadeBy<kqBagWnd>, {.fullScreen = true}},
        {BagPreShow, "kqBagPreShowWnd", kqMadeBy<kqBagPreShowWnd>, {.update = 47}},
    });
}

void registerBagScreens() {
    openOnWndStack<kqShowBag>([](kqWndStack& stack, auto&) { showBag(stack); });
    kqScreens::handle<kqBagUseExpOnHero>([](const kqBagUseExpOnHero& request) {
        kqBagWnd* bag = kqWndStack::runningWnd<kqBagWnd>(Bag);
        if (kqBagDetail* detail = bag ? bag->panelDetail() : nullptr) detail->SendMsgReqUseExp(request.heroTemplateId);
    });
}

void showBag(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Bag);
}

void showBagPreShow(kqWndStack& stack, const kqAwardList& contains) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqBagPreShowWnd>(BagPreShow)) wnd->refresh(contains);
}

void showItemCountSelcetWnd(kqWndStack& stack, int, std::optional<int>, int) {
    openPlaceholder(stack, ItemCountSelect, {"refresh"});
}

}  // namespace kqWnd
