/*
 * Gates, shows and finishes a lesson built around one tap on the battle's speed button. isCanExec
 * separates "not yet" (plain false, so a later test can still pass) from "no longer" (markOver).
 * start hands over to stepActive, which pauses the battle and puts touchSpeed on the overlay. From
 * then on the battle stays paused until touchSpeed resumes it.
 */
#include "game/gamelogic/guide/kqGuideFightSpeed.hpp"

#include <sstream>

#include "engine/Node.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using namespace kqGuideSteps;

// Without a combat system the speed counts as 1, so the "faster than 1" tests don't end the
// lesson.
double battleSpeed() { return g_CombatSystem ? g_CombatSystem->getSpeed() : 1; }

kqCombatWnd* battleScreen() { return kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat); }

}  // namespace

void kqGuideFightSpeed::initMy() {
    setCanExec(false);
    setPreStepId(0);
    setGuideSection("fightspeed");
}

bool kqGuideFightSpeed::isCanExec() {
    const int playerLevel = level();
    if (playerLevel < kMinLevel) return false;
    if (playerLevel > kMaxLevel || battleSpeed() > 1) {
        markOver();
        return false;
    }
    const kqCombatWnd* screen = battleScreen();
    // With no usable screen the answer is the stored flag: false from initMy, true once the
    // campaign test below has passed.
    if (!screen || !screen->isShow() || !screen->popPanelOver()) return canExec();
    const engine::Node* speedLayer = screen->layerMuilt();
    if (!speedLayer) {
        if (!m_missingLogged) echo("kqGuideFightSpeed: the battle screen has no speed layer; the lesson waits");
        m_missingLogged = true;
        return false;
    }
    if (!speedLayer->isVisible()) return canExec();
    if (kqCombatCalls::combatStateId() != CombatState_Fight) return false;
    const kqLevelMode* normal =
        g_Self && g_Self->kWarPathHandler ? g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal) : nullptr;
    // The campaign not yet known: nothing to gate on, so the lesson waits.
    if (!normal) return false;
    // Force 1 at level 10014 passes; force 1 at 10015, or any other force, falls through to
    // markOver.
    if (normal->curForceId() == kForceId && normal->curLevelId() <= kLastLevelId) {
        setCanExec(true);
        return true;
    }
    markOver();
    return false;
}

void kqGuideFightSpeed::start() {
    if (!startKeepingProgress()) {
        saveDone();
        return;
    }
    stepActive();
}

void kqGuideFightSpeed::stepActive() {
    kqCombatWnd* screen = battleScreen();
    // Tested again because isCanExec can answer from its stored flag without a screen; the layer
    // is dereferenced below.
    if (battleSpeed() > 1 || !screen || !screen->layerMuilt()) {
        markOver();
        return;
    }
    kqCombatCalls::pause();
    kqGuideWnd* shown = reshowOverlay();
    // The pause is already in effect, so this exit must undo it or the battle would stand still
    // with nothing to tap.
    if (!shown) {
        kqCombatCalls::resume();
        markOver();
        return;
    }
    shown->setFingerPosition(kqGuideHelper::getCombatButtonPos(*screen->layerMuilt()), kTapWidth, kTapHeight);
    shown->setDialogContent(getStringTable(kTalkText));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchSpeed(); }));
}

void kqGuideFightSpeed::touchSpeed() {
    kqCombatCalls::resume();
    saveDone();
    markOver();
    if (kqCombatWnd* screen = battleScreen()) {
        // The reference keeps the screen alive until onSpeed returns, even if the press closes it.
        engine::RefPtr<kqCombatWnd> hold(screen);
        screen->onSpeed();
    }
    std::ostringstream line;
    line << "kqGuideFightSpeed: the battle goes on at speed " << battleSpeed();
    echo(line.str());
    hideOverlay();
}
