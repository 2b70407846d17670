// Where the tutorial's finger points at the task window's close button (wnd/kqCityOpeners.hpp).
#include "engine/ControlButton.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

std::optional<engine::Rect> taskWndCloseButton(kqWndStack& stack) {
    const kqTaskWnd* wnd = stack.getWnd<kqTaskWnd>(Task);
    if (!wnd || !wnd->btnClose()) return std::nullopt;
    return engine::Rect(wnd->btnClose()->getPosition(), wnd->btnClose()->getContentSize());
}

}  // namespace kqWnd
