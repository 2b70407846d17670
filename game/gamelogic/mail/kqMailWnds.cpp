/*
 * Enters the two mail windows in the window table and opens them on a window stack, either for the
 * model's request or for a tapped row.
 */
#include "game/gamelogic/mail/kqMailWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/mail/kqMailContentWnd.hpp"
#include "game/gamelogic/mail/kqMailWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerMailWnds(kqWndTable& table) {
    table.add({
        {Mail, "kqMailWnd", kqMadeBy<kqMailWnd>, {.update = 39}},
        {MailContent, "kqMailContentWnd", kqMadeBy<kqMailContentWnd>, {}},
    });
}

void registerMailScreens() {
    openOnWndStack<kqShowMail>([](kqWndStack& stack, auto&) { showMail(stack); });
}

void showMail(kqWndStack& stack) {
    // The reference keeps the stack's holder alive until the opening has finished.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Mail);
}

kqBaseWnd* showMailContent(kqWndStack& stack, const nlohmann::ordered_json& mail) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    auto* wnd = stack.openWnd<kqMailContentWnd>(MailContent);
    // The window is reused, so it is filled after each opening; otherwise it would still show the
    // previous mail.
    if (wnd) wnd->refresh(mail);
    return wnd;
}

}  // namespace kqWnd
