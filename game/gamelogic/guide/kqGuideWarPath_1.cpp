/*
 * Runs the shared stage flow for level 10001, with a story plot put between the opening of the
 * force map and the finger on the stage's arrow. The plot's end calls endPlotGuideWarPath, which
 * brings the overlay up.
 */
#include "game/gamelogic/guide/kqGuideWarPath_1.hpp"

#include <functional>

#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

constexpr int kStage = 1;

// The plot of the story window, then `then` once it is over.
void playPlot(kqWndStack& stack, int plotId, std::function<void()> then) {
    kqWnd::showGuidePlotWnd(stack, plotId, std::move(then));
}

}  // namespace

// One hero is enough for this stage, where the default asks for two.
kqGuideWarPath_1::Values kqGuideWarPath_1::stageValues() {
    Values v;
    v.levelId = 10001;
    v.section = "war1";
    v.openingTalk = 400134;
    v.oneKeyEmbattle = true;
    v.minHeroes = 1;
    v.overAtBattleEnd = true;
    v.needsHero = true;
    return v;
}

kqGuideWarPath_1::kqGuideWarPath_1() : kqGuideWarPathBase(stageValues()) {}

void kqGuideWarPath_1::showGuideWarforce() {
    kqWndStack* s = kqWndStack::running();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    openForceMap(*s, kStage);
    playPlot(*s, kPlotId, [this] { endPlotGuideWarPath(); });
}

// The guide may have been stopped or ended while the plot played, hence the first test.
void kqGuideWarPath_1::endPlotGuideWarPath() {
    if (!isGuiding() || isOver()) return;
    kqWndStack* s = kqWndStack::running();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    kqGuideWnd* o = reopenOverlay(*s);
    if (!o) return;
    // Without an arrow there is nothing to tap, so the guide ends instead of waiting.
    if (!pointAtStage(*o, kStage)) {
        markOver();
        return;
    }
    o->setNpcDlgVisible(false);
}
