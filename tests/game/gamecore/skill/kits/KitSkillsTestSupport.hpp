#pragma once
// What the tests of the units' skill classes share: the fighter whose skills the registry makes
// at a level, its skill of a slot, and the engine's actions run for a while.
#include <memory>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace kittest {

class KitSkillsTest : public effecttest::EffectTest {
protected:
    ~KitSkillsTest() override {
        g_CombatFormula = nullptr;
        g_SkillSystem = nullptr;
    }
    // The registry and the formula, made once the test's tables stand.
    void makeRegistry() {
        registry.reset(kqSkillSystem::create());
        g_SkillSystem = registry.get();
        formula.reset(kqCombatFormula::create());
        g_CombatFormula = formula.get();
    }

    // A fighter of the template whose six skills stand at `level` (slots 2 to 5 missing at 0,
    // as the battle data gives them), made anew by the registry.
    kqHero* fighter(int side, int cell, int templateId, int level, combattest::Values v = {}) {
        kqHero* hero = addHero(side, cell, v, templateId);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t slot = 0; slot < 6; ++slot) {
            main.SkillId[slot] = kqSkillIdOf(templateId, static_cast<int>(slot));
            main.SkillLevel[slot] = level;
        }
        hero->loadSkill();
        return hero;
    }
    static kqBaseSkill* slot(kqHero* hero, int n) { return hero->getSkillById(kqSkillIdOf(hero->getTemplateId(), n)); }
    void runActions(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) director()->getActionManager()->update(0.01f);
    }

    std::unique_ptr<kqSkillSystem> registry;
    std::unique_ptr<kqCombatFormula> formula;
};

}  // namespace kittest
