#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace kqLevelBattleEntry {

namespace {
std::optional<int> s_level;
bool s_autoPlay = false;
// The owner of the entry's listener.
const int s_listener = 0;
// The cells a lineup of the entry fills, in order.
constexpr int kCells[] = {2, 1, 3, 5, 4};
}  // namespace

void requestOnCity(std::optional<int> levelId) { s_level = levelId; }

std::array<int, 12> standInLayOut() {
    std::array<int, 12> slots{};
    if (!g_Self || !g_Self->kHeroHandler || !kqTables::find<kqHeroTable>()) return slots;
    size_t next = 0;
    for (const auto& hero : g_Self->kHeroHandler->getSortedHerosByFight(EHeroType::EHeroType_All)) {
        if (next == std::size(kCells)) break;
        const int id = kqRecord::intNumber(hero, "TemplateId", 0);
        if (!kqTables::get<kqHeroTable>().getRecord(id)) continue;
        slots[kCells[next++] - 1] = id;
    }
    return slots;
}

void update() {
    if (!s_level) return;
    kqWndStack* stack = kqWndStack::running();
    const kqBaseWnd* city = stack ? stack->getWnd(kqWnd::Main) : nullptr;
    // The city with nothing over it: the picture page a named role enters with is closed
    // first, or it would wait under the battle and greet the player again when it ends. A
    // lesson due at the role's level (the drill ground's at 18 opens over any window) starts
    // and ends first, or it would open over the battle.
    if (!city || !city->isShow() || !stack->isShowMain() || !kqTutorial::isSettled()) return;
    const int level = *s_level;
    s_level.reset();
    const std::array<int, 12> layOut = standInLayOut();
    echoInfo("level battle " + std::to_string(level) + ": the ready request goes out");
    // The campaign's first scene; the talk of a level bears the level's id.
    kqCombatCalls::setSceneAndTalk(1, level);
    s_autoPlay = true;
    // The campaign's chapter window opens the result window at the battle's end; until it
    // exists the entry does, once.
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(&s_listener, kqGameEvent::Event_LevelBattleEnd);
        g_GameEventMgr->registerEvent(&s_listener, [] {
            if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(&s_listener, kqGameEvent::Event_LevelBattleEnd);
            kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
        }, kqGameEvent::Event_LevelBattleEnd);
    }
    kqCombatCalls::sendLevelBattleReady(ELevelMode::ELevelMode_Normal, forceOfLevel(level), level, 0,
                                        std::vector<int>(layOut.begin(), layOut.end()));
}

bool takeAutoPlay() { return std::exchange(s_autoPlay, false); }

}  // namespace kqLevelBattleEntry
