/*
 * Ties the award popups and toasts to the window stack. registerAwardWnds adds the table rows from
 * which the stack makes each window, the show functions open a window by its id and fill it
 * through refresh, and registerAwardScreens routes the model's requests to the toast openers. The
 * rows have to be in the table before an opener can find its window. When openWnd gives back no
 * window, an opener does nothing more.
 */
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardboxViewWnd.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/award/kqShowAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqUseItemResult.hpp"

namespace kqWnd {

namespace {
// Ids in the string table, looked up each time a window is shown and not kept as text.
constexpr int kUpgradeAwardText = 600394;
constexpr int kPataSweepTitle = 600395;
}  // namespace

// The class given to kqMadeBy in a row must match the class that the opener names in openWnd for
// the same id; change both together. The toasts switch the modal layer off, and the popups leave
// that option at its default.
void registerAwardWnds(kqWndTable& table) {
    table.add({
        {ShowAward, "kqShowAwardWnd", kqMadeBy<kqShowAwardWnd>, {}},
        {CommonAward, "kqItemAwardCommonWnd", kqMadeBy<kqItemAwardCommonWnd>, {}},
        {PataSweepAward, "kqPataSweepAwardWnd", kqMadeBy<kqPataSweepAwardWnd>, {}},
        {AwardboxView, "kqAwardboxViewWnd", kqMadeBy<kqAwardboxViewWnd>, {.update = 7, .heavy = 14}},
        {CommonAwardShow, "kqCommonAwardShowWnd", kqMadeBy<kqCommonAwardShowWnd>, {.modal = false}},
        {UpgradeAwardShow, "kqUpgradeAwardShowWnd", kqMadeBy<kqUpgradeAwardShowWnd>, {.modal = false}},
        {UsetItemResult, "kqUseItemResult", kqMadeBy<kqUseItemResult>, {.modal = false}},
    });
}

// The local reference keeps the stack's holder alive until the opener returns, even if opening or
// filling the window drops the other references to it. The other openers follow the same pattern.
void showShowAward(kqWndStack& stack, const kqAwardGetList& list) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqShowAwardWnd>(ShowAward)) wnd->refresh(list);
}

void showCommonItemAward(kqWndStack& stack, int kind, const nlohmann::ordered_json& list,
                         const nlohmann::ordered_json& info) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqItemAwardCommonWnd>(CommonAward)) wnd->refresh(kind, list, info);
}

// Gives refresh a title, which the inherited award list would otherwise leave out.
void showPataSweepAward(kqWndStack& stack, const nlohmann::ordered_json& list) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqPataSweepAwardWnd>(PataSweepAward))
        wnd->refresh(list, getStringTable(kPataSweepTitle));
}

void showAwardboxView(kqWndStack& stack, int nodeId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqAwardboxViewWnd>(AwardboxView)) {
        engine::RefPtr<kqAwardboxViewWnd> keep(wnd);
        keep->refresh(nodeId);
    }
}

void showCommonAwardShow(kqWndStack& stack, const kqAwardGetList& list, double extra) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqCommonAwardShowWnd>(CommonAwardShow)) {
        // An empty list makes this window hide itself inside refresh, so a reference is held until
        // that call has returned.
        engine::RefPtr<kqCommonAwardShowWnd> keep(wnd);
        wnd->refresh(list, extra);
    }
}

void showUpgradeAwardShow(kqWndStack& stack, const kqAwardGetList& list, const std::string& text) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqUpgradeAwardShowWnd>(UpgradeAwardShow)) {
        engine::RefPtr<kqUpgradeAwardShowWnd> keep(wnd);
        wnd->refresh(list, text);
    }
}

// A numeric last argument selects this overload. It passes on a text instead, which selects the
// string overload, so the call does not come back here.
void showUpgradeAwardShow(kqWndStack& stack, const kqAwardGetList& list, double extra) {
    (void)extra;
    showUpgradeAwardShow(stack, list, getStringTable(kUpgradeAwardText));
}

// The window is opened at once; the delay is only handed on to its refresh.
void showUseItemResult(kqWndStack& stack, int kind, int itemId, double count, double delay) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqUseItemResult>(UsetItemResult)) {
        engine::RefPtr<kqUseItemResult> keep(wnd);
        wnd->refresh(kind, itemId, count, delay);
    }
}

// The handlers capture nothing and get the stack with each request, so no particular stack is tied
// to them at registration.
void registerAwardScreens() {
    openOnWndStack<kqShowCommonAwardShow>([](kqWndStack& stack, const kqShowCommonAwardShow& request) {
        showCommonAwardShow(stack, request.list, request.extra);
    });
    openOnWndStack<kqShowUpgradeAwardShow>([](kqWndStack& stack, const kqShowUpgradeAwardShow& request) {
        showUpgradeAwardShow(stack, request.list, request.extra);
    });
    openOnWndStack<kqShowUseItemResult>([](kqWndStack& stack, const kqShowUseItemResult& request) {
        showUseItemResult(stack, request.kind, request.templateId, request.count, request.delay);
    });
}

}  // namespace kqWnd
