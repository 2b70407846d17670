/*
 * Replaces the shared base's start condition, start and force-map step, so that this guide
 * finishes on the map and never leads on to a battle.
 */
#include "game/gamelogic/guide/kqGuideWarPath_10.hpp"

#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

kqGuideWarPath_10::Values kqGuideWarPath_10::stageValues() {
    Values v;
    v.levelId = 10010;
    v.section = "war10";
    v.openingTalk = 400154;
    v.preStepId = GUIDE_STEP_HERO_NEWAWARD;
    return v;
}

namespace {
constexpr int kNoStage = 0;
}  // namespace

kqGuideWarPath_10::kqGuideWarPath_10() : kqGuideWarPathBase(stageValues()) {}

bool kqGuideWarPath_10::isCanExec() {
    const kqWndStack* s = kqWndStack::running();
    setCanExec(s && s->isShowMain());
    return canExec();
}

void kqGuideWarPath_10::start() {
    if (!startKeepingProgress()) return;
    stepActive();
}

void kqGuideWarPath_10::showGuideWarforce() {
    kqWndStack* s = kqWndStack::running();
    if (s) {
        engine::RefPtr<engine::Ref> hold(&s->stackHolder());
        // No stage is guided: every arrow of the map stays.
        openForceMap(*s, kNoStage);
    }
    // Reached with or without a running window stack, so the lesson is stored and ended even when
    // no map could be opened.
    saveDone();
    markOver();
}
