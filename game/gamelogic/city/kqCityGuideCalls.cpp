// Where the tutorial's finger points at the task window's close button (wnd/kqCityOpeners.hpp).
#include "engine/ControlButton.hpp"
#include "game/gamelogic/city/kqTaskWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

std::optional<engine::Rect> taskWndCloseButton(kqWndStack& stack) {
    const kqTaskWnd* wnd = stack.getWnd<kqTaskWnd>(Task);
    const engine::ControlButton* close = wnd ? wnd->btnClose() : nullptr;
    if (!close) return std::nullopt;
    // Its place in the layout's own space, as if the button stood in the layout's root: it
    // stands on the window's panel, which is not at the root's corner.
    const engine::Node* panel = close->getParent();
    const engine::Node* root = panel ? panel->getParent() : nullptr;
    if (!root) return engine::Rect(close->getPosition(), close->getContentSize());
    return engine::Rect(root->convertToNodeSpace(panel->convertToWorldSpace(close->getPosition())), close->getContentSize());
}

}  // namespace kqWnd
