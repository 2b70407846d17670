/*
 * Builds a fighter's log line from its side, its name and an action, and passes it to the normal
 * or the debug log; also plays skill sounds.
 */
#include "game/gamecore/skill/kqSkillClass.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqAudioSystem.hpp"

namespace {
std::string skillLineText(const kqHero* hero, const std::string& what) {
    // Every force type other than Left is written as "right ".
    return std::string(fighterOf(hero)->getForceType() == ForceType::Left ? "left " : "right ") + fighterOf(hero)->getHeroName() + " " + what;
}
}  // namespace

void kqSkillLine(const kqHero* hero, const std::string& what) { echo(skillLineText(hero, what)); }
void kqSkillTraceLine(const kqHero* hero, const std::string& what) { echoDebug(skillLineText(hero, what)); }

void kqSkillSound(const char* path) {
    if (g_Audio) g_Audio->playSound(path);
}
