#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"

#include <utility>

#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"

namespace kqWnd {

void registerStoryWnds(kqWndTable& table) {
    table.add({
        {Subtitle, "kqSubtitleWnd", kqMadeBy<kqSubtitleWnd>, {.update = 11}},
        {SpecialSubject, "kqSpecialSubjectWnd", kqMadeBy<kqSpecialSubjectWnd>, {}},
    });
}

void showSubtitle(kqWndStack& stack, int subtitleId, std::function<void()> onEnd) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    kqBaseWnd* opened = stack.openWnd(Subtitle);
    if (auto* wnd = dynamic_cast<kqSubtitleWnd*>(opened)) {
        engine::RefPtr<kqSubtitleWnd> keep(wnd);
        keep->start(subtitleId, std::move(onEnd));
        return;
    }
    // No story can be shown (its layout is missing): the caller's road goes on at once
    // rather than stopping behind a window that never ends.
    if (opened) opened->hide();
    if (onEnd) onEnd();
}

void showSpecialSubjectWnd(kqWndStack& stack) { stack.openWnd(SpecialSubject); }

}  // namespace kqWnd
