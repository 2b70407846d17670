/*
 * Presents a hero and then plays a timed turn of the city with a line of talk. Unless the stored
 * progress says the lesson is done, start goes to the reveal, whose callback leads to the turn; a
 * player without the hero goes to the turn directly. The turn's last action calls touchMainCity,
 * which saves the progress and marks the lesson over. No tap handler is set for the turn: it moves
 * on by its own delays.
 */
#include "game/gamelogic/guide/kqGuideBuildingMainCity1.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

void kqGuideBuildingMainCity1::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("main");
}

bool kqGuideBuildingMainCity1::isCanExec() {
    setCanExec(kqGuideHelper::isCityShownAtLevel(1));
    return canExec();
}

void kqGuideBuildingMainCity1::start() {
    setGuiding(true);
    load();
    if (isSubStepDone()) {
        markOver();
        return;
    }
    newShowHero();
}

void kqGuideBuildingMainCity1::newShowHero() {
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    if (!heroes || !heroes->getHeroByTemplateId(kHeroId)) {
        stepUpgradeTo2();
        return;
    }
    const rvHeroRecord* record = kqModelTables::hero(kHeroId);
    // The star count falls back to 1 when the hero has no table row or the row leaves startNum
    // empty.
    const int star = record && record->startNum ? static_cast<int>(*record->startNum) : 1;
    // array() makes the outer braces a list, and the inner pairs become its one object:
    // [{"TemplateId": 2015, "Star": 1, "IsFrag": false}] for a hero that starts with one star.
    const nlohmann::ordered_json list =
        nlohmann::ordered_json::array({{{"TemplateId", kHeroId}, {"Star", star}, {"IsFrag", false}}});
    onWndStack([&](kqWndStack& stack) {
        // The guide is looked up when the callback runs, so a reveal that outlasts the lesson does
        // not start the turn.
        kqWnd::showHeroNewShowWnd(stack, list, [] {
            if (kqGuideBuildingMainCity1* guide = heldGuideOf<kqGuideBuildingMainCity1>(GUIDE_STEP_MAINCITY1); guide && guide->isGuiding() && !guide->isOver())
                guide->stepUpgradeTo2();
        });
    });
}

void kqGuideBuildingMainCity1::stepUpgradeTo2() {
    const kqBuildingHandler* buildings = g_Self ? g_Self->kBuildingHandler.get() : nullptr;
    if (buildings) buildings->rotateToBuilding(EBuildingType_Smithy, false);
    kqWndStack* stack = kqWndStack::running();
    // With no window stack there is nothing to talk or turn over, so the lesson is stored as done
    // at once.
    if (!stack) {
        touchMainCity();
        return;
    }
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    if (kqBaseWnd* shown = stack->getWnd(kqWnd::Guide)) shown->hide();
    kqGuideWnd* overlay = kqWnd::showGuide(*stack);
    if (!overlay) {
        touchMainCity();
        return;
    }
    overlay->setFingerVisible(false);
    engine::Node* fingerLayer = overlay->layerFinger();
    // Actions already running on the finger layer would play alongside the sequence below.
    fingerLayer->stopAllActions();
    using namespace engine;
    // The guide is asked for anew at each step: the sequence outlives neither the overlay nor
    // the manager, but a guide may be gone before the overlay is.
    fingerLayer->runAction(Sequence::create({
                                                CallFunc::create([overlay] { overlay->setDialogContent(getStringTable(kTalkText)); }),
                                                DelayTime::create(static_cast<float>(kTurnDelay)),
                                                CallFunc::create([] {
                                                    // Counted from the start of the sequence, the text
                                                    // comes at 0 s, this turn at 0.3 s and the end at
                                                    // 2.3 s. The second delay equals the turn's own
                                                    // time, so changing one without the other would end
                                                    // the lesson early or late. The handler is tested
                                                    // again because time has passed.
                                                    if (g_Self && g_Self->kBuildingHandler)
                                                        g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Pub, true, kTurnTime);
                                                }),
                                                DelayTime::create(static_cast<float>(kTurnTime)),
                                                CallFunc::create([] {
                                                    if (kqGuideBuildingMainCity1* guide = heldGuideOf<kqGuideBuildingMainCity1>(GUIDE_STEP_MAINCITY1); guide && guide->isGuiding())
                                                        guide->touchMainCity();
                                                }),
                                            })
                               .get());
}

void kqGuideBuildingMainCity1::touchMainCity() {
    // Saved only here, and before markOver, so an interrupted turn leaves no stored progress.
    setSubStep(1);
    save();
    markOver();
}
