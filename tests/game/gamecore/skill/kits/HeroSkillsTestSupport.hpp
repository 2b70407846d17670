#pragma once
// The fixture of the heroes' skill classes: fighters of a hero's template whose six skills the
// registry makes at one level, on the effects' fixture (its battle system, buffs and effects).
#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace herokittest {

class HeroSkillsTest : public effecttest::EffectTest {
protected:
    // The templates of the heroes whose skills the tests make.
    explicit HeroSkillsTest(std::initializer_list<int> heroes) {
        config->put<kqBuffTable>();
        for (int id : heroes) {
            addTemplate(id);
            rvHeroRecord& record = config->edit<kqHeroTable>().records[id];
            for (int slot = 0; slot < 6; ++slot) record.skillId[static_cast<size_t>(slot)] = kqSkillIdOf(id, slot);
        }
        registry.reset(kqSkillSystem::create());
        g_SkillSystem = registry.get();
        formula.reset(kqCombatFormula::create());
        g_CombatFormula = formula.get();
    }
    ~HeroSkillsTest() override {
        g_CombatFormula = nullptr;
        g_SkillSystem = nullptr;
    }

    // A fighter of the template with `hp` and its six skills at `level`, made by the registry.
    kqHero* fighter(int side, int cell, int templateId, int level, double hp = 100000) {
        combattest::Values v;
        v.hp = hp;
        kqHero* hero = addHero(side, cell, v, templateId);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t slot = 0; slot < 6; ++slot) {
            main.SkillId[slot] = kqSkillIdOf(templateId, static_cast<int>(slot));
            main.SkillLevel[slot] = level;
        }
        hero->loadSkill();
        return hero;
    }
    kqHero* plain(int side, int cell, double hp, int templateId = kPlainTemplate) {
        combattest::Values v;
        v.hp = hp;
        return addHero(side, cell, v, templateId);
    }
    static kqBaseSkill* slot(kqHero* hero, int n) { return hero->getSkillById(kqSkillIdOf(hero->getTemplateId(), n)); }
    // The first buff of that id on the hero, or nothing.
    std::shared_ptr<kqBaseBuff> buffOn(const kqHero* hero, int id) const {
        for (const auto& b : g_BuffSystem->buffs())
            if (b->hero.get() == hero && b->buffId == id) return b;
        return nullptr;
    }
    // Frees the heroes and takes them off the field, for a table's next case.
    void clearField() {
        for (const auto& hero : system->heroes) hero->free();
        system->heroes.clear();
    }

    std::unique_ptr<kqSkillSystem> registry;
    std::unique_ptr<kqCombatFormula> formula;
};

}  // namespace herokittest
