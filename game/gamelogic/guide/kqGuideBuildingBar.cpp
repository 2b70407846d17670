/*
 * Leads the player from the city to a draw in the tavern, one overlay tap at a time. The city tap
 * sets m_bShowBarWnd, which the next update turns into the tavern step; the tap there calls
 * BuyFree2, which asks for the draw and sets m_bwaitAck2. From then on performEventNotify expects
 * the draw's answer first and the end of the hero's reveal second, while update watches for a
 * request that is no longer pending.
 */
#include "game/gamelogic/guide/kqGuideBuildingBar.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;

namespace {

// The overlay opened afresh over the scene, so that its reset runs.
kqGuideWnd* reopenOverlay(kqWndStack& stack) {
    if (kqBaseWnd* shown = stack.getWnd(kqWnd::Guide)) shown->hide();
    return kqWnd::showGuide(stack);
}

// The first advanced draw is still to be taken.
bool firstAdvancedDrawLeft() {
    const Json& bar = g_GameData ? kqRecord::at(*g_GameData, "BarInfo") : kqRecord::none();
    return kqRecord::number(kqRecord::at(bar, "Advance"), "IsFirstGame") == 1;
}

// The last draw brought a hero the tables know, whose reveal follows.
bool lastDrawBroughtAHero() {
    if (!g_Self || !g_Self->kPubHandler) return false;
    // Awards of other kinds and hero ids without a table row are passed over; one match among
    // several awards is enough.
    for (const auto& award : g_Self->kPubHandler->lastDraw().awards)
        if (award.awardType == EAwardType_Hero && kqModelTables::hero(static_cast<int>(award.awardId))) return true;
    return false;
}

}  // namespace

void kqGuideBuildingBar::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("bar");
    // A tap or a wait left from an earlier run must not carry over into a new one.
    m_bShowBarWnd = false;
    m_bwaitAck2 = false;
    m_drawAnswered = false;
}

bool kqGuideBuildingBar::isCanExec() {
    setCanExec(kqGuideHelper::isCityShownAtLevel(1));
    return canExec();
}

void kqGuideBuildingBar::start() {
    setGuiding(true);
    if (!firstAdvancedDrawLeft()) {
        setSubStep(kNothingToDo);
        markOver();
        return;
    }
    setSubStep(kRuns);
    stepActive();
}

// Runs the step a tap has asked for, then looks for a draw that ended without its event. Once a
// hero's answer is in, m_drawAnswered keeps that check quiet while the reveal plays, although no
// request is pending any more.
void kqGuideBuildingBar::update(double) {
    if (!isGuiding()) return;
    if (m_bShowBarWnd) {
        m_bShowBarWnd = false;
        stepFreeBuy2();
        return;
    }
    // The draw was asked for, and every answer has come without the draw's (a refusal, a
    // time-out): nothing will reveal a hero.
    if (m_bwaitAck2 && !m_drawAnswered && !(g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers())) endWithoutDraw();
}

void kqGuideBuildingBar::stepActive() {
    kqWndStack* stack = kqWndStack::running();
    kqGuideWnd* overlay = stack ? reopenOverlay(*stack) : nullptr;
    if (!overlay) {
        endWithoutDraw();
        return;
    }
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    overlay->setNpcDlgVisible(false);
    overlay->setFingerPosition(kTavernPoint, kTavernWidth, kTapHeight);
    // Shown again by the tavern's introduction, once the city has turned.
    overlay->setFingerVisible(false);
    // The callback captures nothing and looks the guide up at tap time: if it is gone, the tap
    // does nothing.
    overlay->setTouchFunction([] {
        if (kqGuideBuildingBar* guide = heldGuideOf<kqGuideBuildingBar>(GUIDE_STEP_BUILDING_BAR)) guide->m_bShowBarWnd = true;
    });
    overlay->playBuildingEffect(EBuildingType_Pub, {getStringTable(kTavernText)}, true, 0.6, true);
}

void kqGuideBuildingBar::stepFreeBuy2() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    // The overlay is hidden first and opened again after the tavern, so that it is the later of
    // the two windows.
    if (kqBaseWnd* shown = stack->getWnd(kqWnd::Guide)) shown->hide();
    kqWnd::showPub(*stack);
    kqGuideWnd* overlay = kqWnd::showGuide(*stack);
    if (!overlay) {
        endWithoutDraw();
        return;
    }
    // The tavern's introduction shows the finger with its text and again 0.3 s later: a quick
    // tap comes before that, which would show the finger again while the draw is awaited.
    overlay->layerFinger()->stopAllActions();
    overlay->setFingerPosition(kDrawPoint, kDrawWidth, kTapHeight);
    overlay->setDialogContent(getStringTable(kDrawText));
    // Unlike the city tap, this one acts at once, since BuyFree2 keeps the same overlay and
    // rebuilds nothing. A lesson that has stopped guiding ignores it.
    overlay->setTouchFunction([] {
        if (kqGuideBuildingBar* guide = heldGuideOf<kqGuideBuildingBar>(GUIDE_STEP_BUILDING_BAR); guide && guide->isGuiding()) guide->BuyFree2();
    });
}

void kqGuideBuildingBar::BuyFree2() {
    kqWndStack* stack = kqWndStack::running();
    kqGuideWnd* overlay = stack ? stack->getWnd<kqGuideWnd>(kqWnd::Guide) : nullptr;
    if (!overlay) return;
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    engine::RefPtr<kqGuideWnd> keep(overlay);
    // Both flags are set before the press, so that an answer arriving during it is already
    // recognised by performEventNotify.
    m_bwaitAck2 = true;
    m_drawAnswered = false;
    kqWnd::pressPubAdvanceDrawOnce(*stack);
    // The finger is moved to the close button now but stays hidden; performEventNotify shows it
    // when the reveal ends.
    if (const engine::Node* close = kqWnd::pubCloseButton(*stack))
        overlay->setFingerPosition(closeButtonPoint(close->getPosition(), close->getContentSize()), kCloseWidth, kTapHeight);
    overlay->setFingerVisible(false);
    overlay->setNpcDlgVisible(false);
    // The tavern sent nothing (a draw neither free nor affordable opens the diamond prompt).
    if (!(g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers())) endWithoutDraw();
}

void kqGuideBuildingBar::performEventNotify(const std::string& eventName) {
    if (!isGuiding() || !m_bwaitAck2) return;
    // Only an answer with a known hero leads on to a reveal; without one, Event_Update_NewHeroEnd
    // would be awaited in vain.
    if (eventName == kqGameEvent::Event_BarGameAck && !m_drawAnswered) {
        if (!lastDrawBroughtAHero()) {
            endWithoutDraw();
            return;
        }
        m_drawAnswered = true;
        return;
    }
    if (eventName != kqGameEvent::Event_Update_NewHeroEnd) return;
    kqGuideWnd* overlay = kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide);
    if (!overlay) return;
    // Ends the wait, so that update's check leaves the closing tap alone.
    m_bwaitAck2 = false;
    overlay->setTouchFunction([] {
        kqGuideBuildingBar* guide = heldGuideOf<kqGuideBuildingBar>(GUIDE_STEP_BUILDING_BAR);
        if (!guide || !guide->isGuiding()) return;
        onWndStack([](kqWndStack& stack) {
            if (kqBaseWnd* pub = stack.getWnd(kqWnd::Pub)) pub->hide();
        });
        guide->markOver();
    });
    overlay->setDialogContentList({getStringTable(kCloseText)});
    overlay->setFingerVisible(true);
}

// Half the button's height plus 15 is added to y: position.y 560 with height 40 gives 560 + 20 +
// 15 = 595. On a 4:3 layout, or with no layout, x stays as given; otherwise it is converted with
// 240 plus the button's width and then moved right by 15.
engine::Vec2 kqGuideBuildingBar::closeButtonPoint(engine::Vec2 position, engine::Size size) {
    double x = position.x;
    if (g_Layout && !g_Layout->isWHRatio4_3()) x = kqGuideHelper::toDesignX(x, 240 + size.width) + 15;
    return {static_cast<float>(x), position.y + size.height / 2 + 15};
}

void kqGuideBuildingBar::endWithoutDraw() {
    // With the wait cleared, update does not end the lesson a second time.
    m_bwaitAck2 = false;
    m_drawAnswered = false;
    stopGuide();
}
