/*
 * Gives battle scripts their shared reads and talks; without a battle system the hero list is
 * empty.
 */
#include "game/gamecore/combatguide/kqCombatGuideBase.hpp"

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"

std::vector<kqHero*> kqCombatGuideBase::heroesOf(int side, bool livingOnly) {
    return g_CombatSystem ? g_CombatSystem->getHeros(side, livingOnly) : std::vector<kqHero*>{};
}

// The pause must precede the show: where no talk can appear, the closing callback runs at once and
// has to undo it.
void kqCombatGuideBase::talk(const std::vector<std::string>& texts) {
    if (g_CombatSystem) g_CombatSystem->pause();
    kqScreens::show(kqShowCombatTalk{texts, [] {
        if (g_CombatSystem) g_CombatSystem->resume();
    }});
}

std::string kqCombatGuideBase::text(int id) { return getStringTable(id); }
