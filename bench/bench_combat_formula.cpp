// The damage formula over a million hits: one physical skill of an attacker on a target with
// every common defence in play (resist, block, shield share, focus), drawing from the seeded
// battle generator as a battle does. With bubbles the HP numbers go into a bubble layer on a
// running scene, emptied every 64 hits as their animations would; without, the
// display switch is lowered and the formula runs alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

namespace {

constexpr int kHits = 1000000;
constexpr int kTemplate = 9001, kSkill = 900100;
// About as many bubbles as a battle has on screen at once.
constexpr int kClearEvery = 64;

void addRecords(kqDataConfig& config) {
    rvHeroRecord hero;
    hero.id = kTemplate;
    hero.name = "bench";
    hero.avatarId = kTemplate;
    hero.armsType = EArmsType::EArmsType_Infantry;
    config.edit<kqHeroTable>().records[kTemplate] = hero;
    kqAvatarRecord avatar;
    avatar.templateID = kTemplate;
    avatar.hudOffset = {0, 130};
    config.edit<kqAvatarTable>().records[kTemplate] = avatar;
    kqSkillRecord skill;
    skill.id = kSkill;
    skill.damageType = ESkillDamageType::Physic;
    config.edit<kqSkillTable>().records[kSkill] = skill;
}

engine::RefPtr<kqHero> makeHero(int side, double attack, double defend) {
    auto data = std::make_shared<kqHeroBattleData>();
    data->HeroBaseInfo.TemplateId = kTemplate;
    data->HeroBaseInfo.FormationIndex = 1;
    data->HeroMainAttrInfo = kqHeroMainAttrInfo{};
    kqHeroExtraAttrInfo& x = data->HeroExtraAttrInfo;
    x.PhysicAttack = attack;
    x.PhysicDefend = defend;
    x.Hit = 1000;
    x.Violent = 150;
    x.ViolentPercent = 1.5;
    x.Resist = 100;
    x.ResistPercent = 0.3;
    x.Block = 5;
    x.PierceDamage = 10;
    x.HP = 1e12;  // never dies within the run
    return kqHero::create(side, data);
}

void BM_CalcDamage(benchmark::State& state) {
    const bool withBubbles = state.range(0) != 0;
    engine::setLogOutput(false);
    v_PutoutLog = false;
    engine::testing::Harness h;
    loadStringTable();
    auto* config = new kqDataConfig();
    config->put<kqHeroTable>();
    config->put<kqAvatarTable>();
    config->put<kqSkillTable>();
    addRecords(*config);
    g_DataConfig = config;
    g_CombatSystem = kqCombatSystem::create();
    g_CombatSystem->combatType = COMBAT_TYPE_LEVEL;
    auto scene = engine::Scene::create();
    scene->addChild(combatBubbleLayer());
    engine::Director::getInstance()->runWithScene(scene.get());

    {
        engine::RefPtr<kqHero> attacker = makeHero(ForceType::Left, 3000, 800);
        engine::RefPtr<kqHero> target = makeHero(ForceType::Right, 2500, 1200);
        target->addBuffPhysicDefend(0.2);
        target->addFocusDamageRatio(0.1);
        kqBaseSkill skill(attacker.get(), kSkill);
        // After the heroes are made: making a hero raises the switch again.
        g_ShowBubble = withBubbles;
        std::unique_ptr<kqCombatFormula> formula(kqCombatFormula::create());
        kqCombatFormula::setRandomSeed(4096);

        int hits = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(formula->calcDamage(attacker.get(), target.get(), &skill));
            if (++hits % kClearEvery == 0) g_CombatBubble->clear();
        }
        state.SetItemsProcessed(state.iterations());
        attacker->free();
        target->free();
    }

    // The battle system frees its bubbles.
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    delete g_DataConfig;
    g_DataConfig = nullptr;
    g_ShowBubble = true;
    v_PutoutLog.reset();
}
BENCHMARK(BM_CalcDamage)->ArgName("bubbles")->Arg(0)->Arg(1)->Iterations(kHits);

}  // namespace

BENCHMARK_MAIN();
