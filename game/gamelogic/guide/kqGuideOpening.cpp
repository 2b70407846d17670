#include "game/gamelogic/guide/kqGuideOpening.hpp"

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"

namespace {

bool roleHasNoName() { return g_Self && g_Self->name().empty(); }

// The running manager's guide of the id, when it is of class T: a story window's callback may
// come after the manager that started it is gone.
template <class T>
T* liveGuide(int guideId) {
    return g_Guide ? dynamic_cast<T*>(g_Guide->getGuideStep(guideId)) : nullptr;
}

}  // namespace

bool kqGuideInitCartoon::isCanExec() {
    setCanExec(roleHasNoName());
    return canExec();
}

void kqGuideInitCartoon::start() {
    setGuiding(true);
    stepActive();
}

void kqGuideInitCartoon::stepActive() {
    // Over when the narration ends, at its last screen or at once without its record.
    auto over = [] {
        if (auto* guide = liveGuide<kqGuideInitCartoon>(GUIDE_STEP_001_1_INITCARTOON)) guide->narrationOver();
    };
    kqWndStack* stack = kqWndStack::running();
    if (!stack) {
        over();
        return;
    }
    kqWnd::showSubtitle(*stack, kSubtitleId, over);
}

bool kqGuideRoleCreate::isCanExec() {
    setCanExec(roleHasNoName());
    return canExec();
}

void kqGuideRoleCreate::start() {
    setGuiding(true);
    stepActive();
}

void kqGuideRoleCreate::stepActive() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    kqWnd::showSubtitle(*stack, kSubtitleId, [] { onWndStack([](kqWndStack& s) { kqWnd::showRoleCreate(s); }); });
}

void kqGuideRoleCreate::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_PlayerNameChange_Ack || isOver()) return;
    markOver();
    // The windows play on by themselves: story 1, then the world intro, which opens the city.
    onWndStack([](kqWndStack& stack) {
        kqWnd::showGuidePlotDialogWnd(stack, kPlotId, [] { onWndStack([](kqWndStack& s) { kqWnd::showGuideWorldWnd(s); }); });
    });
}
