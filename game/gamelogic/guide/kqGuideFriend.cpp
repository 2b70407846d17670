/*
 * Shows a single line of advice over the open chat window and ends at the next tap. The chat
 * window has to be showing already, since the guide only checks for it and never opens it.
 */
#include "game/gamelogic/guide/kqGuideFriend.hpp"

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

void kqGuideFriend::initMy() {
    setCanExec(true);
    setPreStepId(GUIDE_STEP_BUILDING_FARM);
    setGuideSection("friend");
}

// Asked while chat is closed, this is false at any level; the window must be both in the stack and
// shown.
bool kqGuideFriend::isCanExec() {
    const kqBaseWnd* chat = kqWndStack::runningWnd(kqWnd::Chat);
    return chat && chat->isShow() && level() >= OPEN_FRIENDS_LEVEL;
}

void kqGuideFriend::start() {
    if (startKeepingProgress()) showGuideChat();
}

void kqGuideFriend::showGuideChat() {
    clearOverlay();
    // The point only puts the adviser on its side; there is nothing to tap.
    kqGuideWnd* shown = pointAt(120, 85, 100, 100, texts({kText}));
    // Stored before the overlay is checked, so the lesson counts as learnt even when pointAt
    // returns nothing.
    saveDone();
    if (!shown) return markOver();
    shown->setFingerVisible(false);
    shown->setTouchCanHide(true);
    // With the finger hidden there is no target, so the background takes the tap that ends the
    // lesson.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { markOver(); }));
}
