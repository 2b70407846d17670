#include "game/gamecore/skill/kqSkillClass.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"

void kqSkillLine(const kqHero* hero, const std::string& what) {
    echo(std::string(hero->getForceType() == ForceType::Left ? "left " : "right ") + hero->getHeroName() + " " + what);
}
