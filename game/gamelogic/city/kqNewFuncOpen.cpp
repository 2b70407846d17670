/*
 * Decides what to announce after a level rise or a won battle by comparing the game state with the
 * selfLevel and forceId the tracker last stored. Level rows go from performNewFunc through
 * refreshEventChange to openNewfuncWnd. Force rows go from takeWinResult through
 * performNewForceOpen, whose windows carry the battle outcome in closures until endChain opens the
 * last one. initMember has to run first: powerOn starts false, and until it is set performNewFunc
 * and kqNewFuncs::takeWinResult do nothing.
 */
#include "game/gamelogic/city/kqNewFuncOpen.hpp"

#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqCityGates.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"

using ELevelMode::ELevelMode_Normal;

namespace {

// The values of a row's type. For kForce the requireLevel column holds a force number instead of a
// player level, which is why opensByLevel leaves that type out.
constexpr int kBuilding = 1, kForce = 2, kFunction = 3, kActivity = 4;

const std::map<int, rvnewFuncRecord>* rows() {
    if (!g_DataConfig || !kqTables::find<kqNewFuncOpenTable>()) return nullptr;
    return &kqTables::get<kqNewFuncOpenTable>().records;
}

int typeOf(const rvnewFuncRecord& row) { return static_cast<int>(row.type.value_or(0)); }
int levelOf(const rvnewFuncRecord& row) { return static_cast<int>(row.requireLevel.value_or(-1)); }
bool opensByLevel(const rvnewFuncRecord& row) {
    const int t = typeOf(row);
    return t == kBuilding || t == kFunction || t == kActivity;
}

using kqCityGates::playerLevel;

kqWarPathHandler* warPath() { return g_Self ? g_Self->kWarPathHandler.get() : nullptr; }

// Null when the player, the war path handler or the mode is absent; callers take that as an
// unknown campaign state.
const kqLevelMode* normalMode() {
    kqWarPathHandler* w = warPath();
    return w ? w->mode(ELevelMode_Normal) : nullptr;
}

const rvForceRecord* forceRecord(int force) {
    return kqTables::find<kqForceTable>() ? kqTables::get<kqForceTable>().getRecord(force) : nullptr;
}

// The treasure whose card comes before the banner of a force.
std::optional<int> godEquipOfForce(int force) {
    // Force number to card id: reaching force 5 shows card 3, while force 6 has no entry and
    // starts with the banner.
    static const std::map<int, int> cards = {{3, 2}, {5, 3}, {7, 4}, {9, 5}, {12, 6}};
    auto it = cards.find(force);
    if (it == cards.end()) return std::nullopt;
    return it->second;
}

bool shown(const kqWndStack& stack, kqWndId id) {
    const kqBaseWnd* wnd = stack.getWnd(id);
    return wnd && wnd->isShow();
}

// The event is handed on to the window: endChain passes the level acknowledgement, a window that
// follows an already open card gets none.
void openBalanceWin(const kqBattleOutcome& outcome, std::optional<std::string> event) {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showBalanceWin(*scene, outcome, std::move(event));
}

}  // namespace

// The stored force is the last one counted as announced. Example: current force 5 with loginLevel
// 30 and a player of level 28 stores 4, so force 5 still passes as new in performNewForceOpen; at
// level 30 it stores 5 and force 5 stays silent.
void kqNewFuncOpen::initMember() {
    selfLevel = playerLevel();
    const kqLevelMode* normal = normalMode();
    if (!normal || normal->curForceId() > kLastForce) {
        forceId = kLastForce;
        powerOn = false;
        return;
    }
    forceId = normal->curForceId();
    // A current force the player's level has not reached is announced when it is.
    if (const rvForceRecord* force = forceRecord(forceId); force && force->loginLevel.value_or(0) > selfLevel)
        forceId -= 1;
    powerOn = true;
}

void kqNewFuncOpen::performNewFunc(const std::string& name) {
    if (!powerOn || name != kqGameEvent::Event_Update_BaseLevelOpenAck) return;
    const int level = playerLevel();
    // The level is stored before anything opens, so the same event arriving again at an unchanged
    // level stops here.
    if (level <= selfLevel) return;
    selfLevel = level;
    refreshEventChange(level);
}

void kqNewFuncOpen::refreshEventChange(int level) {
    const auto* all = rows();
    if (!all) return;
    // Only the exact level: levels skipped by a jump are not announced, and of two rows of one
    // level only the lower id is.
    for (const auto& [id, row] : *all)
        if (opensByLevel(row) && levelOf(row) == level) {
            openNewfuncWnd(id);
            return;
        }
}

void kqNewFuncOpen::openNewfuncWnd(int rowId) {
    if (g_Guide && g_Guide->isPowerOn()) {
        const std::optional<int> guide = kqGuideHelper::getGuideIdByNewFuncId(rowId);
        if (!guide || *guide < 0) return;
        if (*guide > 0) {
            g_Guide->performGuideById(*guide, 1);
            return;
        }
    }
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    // Opened without a follow-up, unlike the banners of a battle's chain, so takeWinResult can
    // later attach the battle-won window to it.
    kqWnd::showNewFuncOpen(*scene, rowId);
}

void kqNewFuncOpen::hideBattleScreen() {
    if (!g_MainScene) return;
    if (auto* screen = g_MainScene->getWnd<kqCombatWnd>(kqWnd::Combat)) {
        // Keeps the combat window alive until both its UI and the heroes of its scene layer are
        // hidden.
        engine::RefPtr<kqCombatWnd> hold(screen);
        screen->hideUI();
        if (screen->layerScene()) screen->layerScene()->hideHeros();
    }
}

void kqNewFuncOpen::endChain(const kqBattleOutcome& outcome) {
    if (g_Self && g_Self->levelChange() && g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        kqWnd::showNewRoleLevelAfterWin(*scene, outcome);
        hideBattleScreen();
        // Uses the flag up, so that a later endChain or takeWinResult does not show the same level
        // gain again.
        g_Self->setLevelChange(false);
        return;
    }
    openBalanceWin(outcome, std::string(kqGameEvent::Event_Update_BaseLevelOpenAck));
}

bool kqNewFuncOpen::performNewForceOpen(const kqBattleOutcome& outcome) {
    const auto* all = rows();
    kqWarPathHandler* w = warPath();
    if (!all || !w || !g_MainScene) return false;
    for (const auto& [id, row] : *all) {
        if (typeOf(row) != kForce) continue;
        const int force = levelOf(row);
        // With forceId 4, the rows of forces 1 to 4 are passed over as announced; the row of force
        // 5 is taken once that force is visible and has a record. Rows are tried in id order and
        // one chain at most opens per call.
        if (!w->isVisibleForce(ELevelMode_Normal, force) || forceId >= force || !forceRecord(force)) continue;
        // Stored before any window opens, so a second call cannot start the chain of this force
        // again.
        forceId = force;
        // The closures run after this function has returned, so they hold the row id and the
        // outcome by copy.
        const int rowId = id;
        // Each step looks for the tracker of the moment: a new visit makes a new one.
        auto followUp = [outcome] {
            if (g_NewFuncOpen) g_NewFuncOpen->endChain(outcome);
        };
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        if (const std::optional<int> godEquip = godEquipOfForce(force)) {
            // Force 5 runs card 3, then its banner, then endChain. The banner step fetches the
            // scene again, because the one of today may be gone when the card closes.
            kqWnd::showGodEquipNewGet(*scene, *godEquip, [rowId, followUp] {
                if (!g_MainScene) return;
                engine::RefPtr<kqMainScene> s = g_MainScene;
                kqWnd::showNewFuncOpen(*s, rowId, followUp);
            });
        } else {
            kqWnd::showNewFuncOpen(*scene, rowId, followUp);
        }
        hideBattleScreen();
        return true;
    }
    return false;
}

bool kqNewFuncOpen::takeWinResult(const kqBattleOutcome& outcome) {
    if (!g_MainScene) return false;
    // A new force goes first because its chain ends in endChain, which shows a pending level gain
    // itself. Testing levelChange earlier would use up the flag and return before the force was
    // announced.
    if (performNewForceOpen(outcome)) return true;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    // A card already up: a battle's chain opens the battle-won window itself; a card opened
    // by a guide or after a tap has no chain, so the window follows that card instead.
    auto afterCard = [outcome] { openBalanceWin(outcome, std::nullopt); };
    if (shown(*scene, kqWnd::NewFuncOpen)) {
        auto* card = scene->getWnd<kqNewFuncOpenWnd>(kqWnd::NewFuncOpen);
        // A card that already has a follow-up gets no second one, or the battle-won window could
        // open twice.
        if (card && !card->hasFollowUp()) card->addFollowUp(afterCard);
        return true;
    }
    if (shown(*scene, kqWnd::NewRoleLevel)) {
        auto* card = scene->getWnd<kqNewRoleLevelWnd>(kqWnd::NewRoleLevel);
        if (card && card->wndType() != 1) card->addFollowUp(afterCard);
        return true;
    }
    // Nothing is attached here: as performNewForceOpen opens it, this card already leads to the
    // banner and on to endChain.
    if (shown(*scene, kqWnd::GodEquipNewGet)) return true;
    if (g_Self && g_Self->levelChange()) {
        kqWnd::showNewRoleLevelAfterWin(*scene, outcome);
        hideBattleScreen();
        g_Self->setLevelChange(false);
        return true;
    }
    return false;
}

// True only while the guide is on and the row has a positive guide id whose step exists and is not
// over; with the guide off no row counts as waiting.
bool kqNewFuncOpen::haveOpenNewfunc(int rowId) const {
    if (!g_Guide || !g_Guide->isPowerOn()) return false;
    const std::optional<int> guide = kqGuideHelper::getGuideIdByNewFuncId(rowId);
    if (!guide || *guide <= 0) return false;
    const kqGuideBase* step = g_Guide->getGuideStep(*guide);
    return step && !step->isOver();
}

bool kqNewFuncOpen::isHaveNewFuncOpen() const {
    const int level = playerLevel();
    if (const auto* all = rows())
        for (const auto& [id, row] : *all)
            if (opensByLevel(row) && levelOf(row) == level && haveOpenNewfunc(id)) return true;
    const kqLevelMode* normal = normalMode();
    // This half does not depend on the guide being on, but it ends as soon as the current force is
    // no longer 1.
    if (!normal || normal->curForceId() != 1) return false;
    kqWarPathHandler* w = warPath();
    return (w && w->hasAvailableForceAward(ELevelMode_Normal, 1)) || normal->curLevelId() == 10004;
}

bool kqNewFuncs::takeWinResult(const kqBattleOutcome& outcome) {
    return g_NewFuncOpen && g_NewFuncOpen->powerOn && g_NewFuncOpen->takeWinResult(outcome);
}

// powerOn is not consulted, so a tracker that is switched off still answers here.
bool kqNewFuncs::keepsPlayerInCity() { return g_NewFuncOpen && g_NewFuncOpen->isHaveNewFuncOpen(); }
