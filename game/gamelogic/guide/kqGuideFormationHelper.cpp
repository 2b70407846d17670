/*
 * Answers whether a lineup still has room for owned heroes, and sets up the one-key step over the
 * lineup editor. Both functions read the player's roster afresh, and the step works on the overlay
 * and editor found in the running window stack. The tap handler looks the editor up again because
 * it runs later, when that window may be gone.
 */
#include "game/gamelogic/guide/kqGuideFormationHelper.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;

constexpr float kOneKeyTapSize = 100;

// Without a player or hero handler the list is empty, so callers count zero owned heroes and need
// no null check.
std::vector<Json> ownedHeroes() {
    if (!g_Self || !g_Self->kHeroHandler) return {};
    return g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All);
}

}  // namespace

namespace kqGuideFormationHelper {

bool isNeedFormation(const kqBaseFormation* lineup) {
    if (!lineup) return false;
    const int working = lineup->getWorkingHeroCount();
    // Both limits are strict: with three heroes owned and three working the answer is false, even
    // if a lineup takes more.
    return working < kqGuideHelper::getMaxHeroFormation() && working < static_cast<int>(ownedHeroes().size());
}

bool startFormationGuide(kqBaseFormation* lineup, CloseFunc closeCallback) {
    kqWndStack* stack = kqWndStack::running();
    kqGuideWnd* found = stack ? stack->getWnd<kqGuideWnd>(kqWnd::Guide) : nullptr;
    if (!lineup || !found || !found->isShow()) return false;
    engine::RefPtr<kqGuideWnd> overlay(found);
    engine::RefPtr<kqFormationWnd> editor(stack->getWnd<kqFormationWnd>(kqWnd::Formation));

    const std::vector<Json> owned = ownedHeroes();
    int placed = 0;
    for (const Json& hero : owned)
        if (lineup->isInFormation(kqRecord::intNumber(hero, "TemplateId"))) ++placed;

    // With no heroes owned, placed and the size would both be 0 and pass for a full lineup, hence
    // the empty check.
    if (!owned.empty() && placed == static_cast<int>(owned.size())) {
        // Nothing to fill: the player only closes the editor.
        overlay->startFingerAnimation(std::nullopt);
        if (editor) editor->setCloaseFunc(std::move(closeCallback));
        overlay->hide();
        return true;
    }
    overlay->setFingerPosition(kqGuideHelper::getWarPathFormationOneKeyPos(editor ? editor->btnAutoFormation() : nullptr),
                               kOneKeyTapSize, kOneKeyTapSize);
    // The overlay stores this handler, so a counted pointer in the capture would make the overlay
    // keep itself alive. The reference taken inside holds it only until hide returns.
    kqGuideWnd* raw = overlay.get();
    overlay->setTouchFunction([raw] {
        engine::RefPtr<kqGuideWnd> keep(raw);
        if (kqFormationWnd* shown = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation)) shown->onAutoFormation();
        keep->hide();
    });
    overlay->setNpcDlgVisible(false);
    if (editor) editor->setCloaseFunc(std::move(closeCallback));
    return true;
}

}  // namespace kqGuideFormationHelper
