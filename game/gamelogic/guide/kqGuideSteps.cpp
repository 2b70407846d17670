/*
 * Small helpers that guides call between their steps to move the shared overlay, open or hide
 * windows and read the player's level. They keep no state: each looks up the running window stack
 * anew and does nothing, or returns null or 0, when what it needs is absent. Whatever shows the
 * overlay goes through reshowOverlay, so finger and texts have to be set after that call.
 */
#include "game/gamelogic/guide/kqGuideSteps.hpp"

#include <optional>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqGuideSteps {

kqGuideWnd* overlay() { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); }

void clearOverlay() {
    // Unlike hideOverlay this does not ask whether the overlay shows, so the tap function is
    // dropped from a hidden one too.
    if (kqGuideWnd* held = overlay()) {
        engine::RefPtr<kqGuideWnd> hold(held);
        held->setTouchFunction(nullptr);
        held->hide();
    }
}

void hideOverlay() {
    if (kqGuideWnd* held = overlay(); held && held->isShow()) {
        engine::RefPtr<kqGuideWnd> hold(held);
        held->hide();
    }
}

kqGuideWnd* reshowOverlay() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return nullptr;
    hideOverlay();
    return kqWnd::showGuide(*stack);
}

kqGuideWnd* pointAt(float x, float y, float width, float height, const std::vector<std::string>& said) {
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return nullptr;
    shown->setFingerPosition({x, y}, width, height);
    // A single text and a list go to different setters; an empty list calls neither.
    if (said.size() == 1) {
        shown->setDialogContent(said.front());
    } else if (!said.empty()) {
        shown->setDialogContentList(said);
    }
    return shown;
}

kqGuideWnd* pointAtMenuHeroButton(const char* guideName, int text) {
    kqWndStack* stack = kqWndStack::running();
    // A missing stack and a missing menu both end up as an empty point, so one test covers them.
    const std::optional<engine::Vec2> menu = stack ? kqWnd::guideMainMenuPoint(*stack, 6) : std::nullopt;
    if (!menu) {
        echo(std::string(guideName) + ": no city menu to point at; the lesson ends");
        return nullptr;
    }
    return pointAt(menu->x, menu->y, 100, 100, {getStringTable(text)});
}

void endAtNextTap(kqGuideWnd& shown, std::function<void()> end) {
    shown.setFingerVisible(false);
    kqGuideWnd* overlay = &shown;
    // The action first runs at a later action update, so the tap being handled now cannot trigger
    // `end`. The finger is hidden at once, but tap-to-hide and the background function are set
    // only then.
    shown.runAction(engine::CallFunc::create([overlay, end = std::move(end)] {
                        overlay->setTouchCanHide(true);
                        overlay->setTouchBgFunction(end);
                    }).get());
}

kqGuideWnd* showNewFunction(int rowId, engine::Vec2 finger) {
    // The order matters: the overlay is hidden, the window opens, and the overlay is shown last so
    // that it lies on top.
    hideOverlay();
    onWndStack([rowId](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, rowId); });
    kqGuideWnd* shown = reshowOverlay();
    if (shown) shown->setFingerPosition(finger, 300, 300);
    return shown;
}

bool touchedTarget(const kqGuideWnd& overlay) {
    const engine::Vec2 at = overlay.lastDownTouch();
    return kqUtil::PointInCtrlEx(overlay.btnTouchFunc(), at.x, at.y);
}

std::vector<std::string> texts(std::initializer_list<int> ids) {
    std::vector<std::string> out;
    for (int id : ids) out.push_back(getStringTable(id));
    return out;
}

void hideAll() {
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
}

void hideWnd(kqWndId id) {
    // The window is held through hide, in case hiding it lets go of the last reference.
    if (kqBaseWnd* wnd = kqWndStack::runningWnd(id); wnd && wnd->isShow()) {
        engine::RefPtr<kqBaseWnd> hold(wnd);
        wnd->hide();
    }
}

int level() { return g_Self ? g_Self->getLevel() : 0; }

}  // namespace kqGuideSteps
