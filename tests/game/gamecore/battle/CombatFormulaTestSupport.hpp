#pragma once
// A small battle for the formula and bubble tests: a battle scene showing the bubble layer, a
// battle system that answers with the heroes a test stands in their cells, the bubble object,
// and a data configuration holding only hand-made hero, avatar and skill records.
//
// The battle generator is steered by its seed: seedFor finds a seed whose next draws meet the
// test's conditions, so a test says which draws it needs instead of trusting what some seed
// happens to give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "native/BattleRandom.hpp"
#include "native/kqGlobalUtil.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace combattest {

// The skill a fighter is using, as its turn would set it before the skill acts.
inline void setCurrentSkill(kqHero* hero, kqBaseSkill* skill) { hero->curSkill = skill; }

// A battle system whose heroes are the ones the test placed.
class TestCombatSystem : public kqCombatSystem {
public:
    std::vector<kqHero*> getHeros(int side, bool livingOnly) const override {
        std::vector<kqHero*> out;
        for (const auto& hero : heroes) {
            if (hero->getForceType() == side && (!livingOnly || !hero->isDie())) out.push_back(hero.get());
        }
        return out;
    }
    bool isFightState() const override { return fighting; }

    std::vector<engine::RefPtr<kqHero>> heroes;
    bool fighting = true;
};

// A skill of a given damage type and element, with a fixed damage ratio.
class TestSkill : public kqBaseSkill {
public:
    TestSkill(kqHero* owner, int id, double ratio = 1) : kqBaseSkill(owner, id), m_ratio(ratio) {}
    double getDamageRatio(const kqHero*) const override { return m_ratio; }

private:
    double m_ratio;
};

// A passive skill of a trigger: counts its runs and runs the test's rule; one of
// DeathAttack_NahunCheck cancels every lethal hit on a friend.
class TestPassiveSkill : public kqBaseSkill {
public:
    TestPassiveSkill(kqHero* owner, int id, int trigger, std::function<void(kqHero*)> rule = nullptr)
        : kqBaseSkill(owner, id), m_rule(std::move(rule)) {
        isPassiveSkill = true;
        passiveTriggerType = trigger;
    }
    void execPassiveSkill() override {
        ++runs;
        if (m_rule) m_rule(hero);
    }
    bool doDiDang(kqHero*) override { return passiveTriggerType == EPassiveTriggerType::DeathAttack_NahunCheck; }

    int runs = 0;

private:
    std::function<void(kqHero*)> m_rule;
};

// The fighting values a test gives a hero; the rest stay 0.
struct Values {
    double physicAttack = 0, physicDefend = 0, magicAttack = 0, magicDefend = 0;
    double hit = 1000, dodge = 0, violent = 0, tough = 1000, resist = 0, magicResist = 0;
    double courage = 0, knowledge = 0, violentPercent = 1.5, hp = 100000;
    double resistPercent = 0, energyBack = 0, pierceDamage = 0, block = 0;
    double force = 0, intelligence = 0;  // the main attributes
};

class CombatFormulaTest : public gametest::GameTest {
protected:
    // Template ids the hero table knows: each has the avatar of the same id.
    static constexpr int kPlainTemplate = 9001;
    static constexpr int kPhysicSkill = 900100, kMagicSkill = 900101, kAllSkill = 900102;

    CombatFormulaTest() {
        loadStringTable();
        config = new kqDataConfig();
        config->put<kqHeroTable>();
        config->put<kqAvatarTable>();
        config->put<kqSkillTable>();
        g_DataConfig = config;
        for (int id : {kPlainTemplate, 1003, 1016, 1027, 1032, 1038, 1044, 1005}) addTemplate(id);
        addSkillRecord(kPhysicSkill, ESkillDamageType::Physic);
        addSkillRecord(kMagicSkill, ESkillDamageType::Magic);
        addSkillRecord(kAllSkill, ESkillDamageType::All);

        system = new TestCombatSystem();
        system->combatType = COMBAT_TYPE_LEVEL;
        g_CombatSystem = system;
        g_CombatBubble = kqCombatBubble::create();
        g_BuffSystem = kqBuffSystem::create();
        scene = engine::Scene::create();
        scene->addChild(combatBubbleLayer());
        director()->runWithScene(scene.get());
        g_ShowBubble = true;
    }
    ~CombatFormulaTest() override {
        for (auto& hero : system->heroes) hero->free();
        system->heroes.clear();
        delete g_BuffSystem;
        g_BuffSystem = nullptr;
        delete g_CombatBubble;
        g_CombatBubble = nullptr;
        delete g_CombatSystem;
        g_CombatSystem = nullptr;
        g_ShowBubble = true;
    }

    void addTemplate(int id, int armsType = EArmsType::EArmsType_Infantry) {
        rvHeroRecord hero;
        hero.id = id;
        hero.name = "hero" + std::to_string(id);
        hero.avatarId = id;
        hero.armsType = armsType;
        hero.violentPercentBase = 1.5;
        config->edit<kqHeroTable>().records[id] = hero;
        kqAvatarRecord avatar;
        avatar.templateID = id;
        avatar.hudOffset = {0, 130};
        config->edit<kqAvatarTable>().records[id] = avatar;
    }
    void addSkillRecord(int id, int damageType, int skillType = ESkillType::ESkillType_None) {
        kqSkillRecord record;
        record.id = id;
        record.name = "skill" + std::to_string(id);
        record.damageType = damageType;
        record.skillType = skillType;
        config->edit<kqSkillTable>().records[id] = record;
    }

    // A hero standing in its cell, with the values given.
    kqHero* addHero(int side, int cell, const Values& v = {}, int templateId = kPlainTemplate) {
        auto data = std::make_shared<kqHeroBattleData>();
        data->HeroBaseInfo.TemplateId = templateId;
        data->HeroBaseInfo.FormationIndex = cell;
        data->HeroBaseInfo.Level = 1;
        data->HeroMainAttrInfo = kqHeroMainAttrInfo{};
        data->HeroMainAttrInfo->Force = v.force;
        data->HeroMainAttrInfo->Intelligence = v.intelligence;
        kqHeroExtraAttrInfo& x = data->HeroExtraAttrInfo;
        x.PhysicAttack = v.physicAttack;
        x.PhysicDefend = v.physicDefend;
        x.MagicAttack = v.magicAttack;
        x.MagicDefend = v.magicDefend;
        x.Hit = v.hit;
        x.Dodge = v.dodge;
        x.Violent = v.violent;
        x.Tough = v.tough;
        x.Resist = v.resist;
        x.MagicResist = v.magicResist;
        x.Courage = v.courage;
        x.Knowledge = v.knowledge;
        x.ViolentPercent = v.violentPercent;
        x.ResistPercent = v.resistPercent;
        x.EnergyBack = v.energyBack;
        x.PierceDamage = v.pierceDamage;
        x.Block = v.block;
        x.HP = v.hp;
        engine::RefPtr<kqHero> hero = kqHero::create(side, data);
        EXPECT_TRUE(hero) << "template " << templateId;
        if (!hero) return nullptr;
        hero->setPosition(kqCombatDefine::getCombatHeroPos(side, cell));
        hero->setCurrState(HeroState_Fight);
        putOnField(hero, scene.get(), 0);
        system->heroes.push_back(hero);
        return hero.get();
    }

    // A skill object of the attacker that the hero does not own; the test keeps it.
    kqBaseSkill* skillOf(kqHero* owner, int skillId, double ratio = 1) {
        skills.push_back(std::make_unique<TestSkill>(owner, skillId, ratio));
        return skills.back().get();
    }

    // The first seed from 1 whose next draws, one per condition, meet the conditions in order.
    static int64_t seedFor(const std::vector<std::function<bool(int)>>& conditions) {
        for (int64_t seed = 1; seed < 50000000; ++seed) {
            BattleRandom generator(seed);
            bool all = true;
            for (const auto& condition : conditions) {
                if (!condition(generator.next())) {
                    all = false;
                    break;
                }
            }
            if (all) return seed;
        }
        ADD_FAILURE() << "no seed gives those draws";
        return 0;
    }
    static std::function<bool(int)> is(int value) {
        return [value](int r) { return r == value; };
    }
    static std::function<bool(int)> atMost(int value) {
        return [value](int r) { return r <= value; };
    }
    static std::function<bool(int)> atLeast(int value) {
        return [value](int r) { return r >= value; };
    }
    // Seeds the battle generator so that its next draws meet the conditions.
    static void drawNext(const std::vector<std::function<bool(int)>>& conditions) {
        kqCombatFormula::setRandomSeed(seedFor(conditions));
    }
    // How many draws were made since `seed` was set: the next four live draws are found in the
    // seed's own sequence (four in a row do not repeat by chance within the few dozen looked at).
    static int drawsSince(int64_t seed) {
        std::vector<int> live;
        for (int i = 0; i < 4; ++i) live.push_back(kqGlobalUtil::Instance().RandomRange());
        std::vector<int> replay;
        BattleRandom generator(seed);
        for (int i = 0; i < 68; ++i) replay.push_back(generator.next());
        for (size_t n = 0; n + live.size() <= replay.size(); ++n) {
            if (std::equal(live.begin(), live.end(), replay.begin() + static_cast<long>(n))) return static_cast<int>(n);
        }
        return -1;
    }

    // How many buffs of that id the hero carries.
    int buffCount(const kqHero* hero, int buffId) const {
        int n = 0;
        for (const auto& b : g_BuffSystem->buffs()) n += b->hero.get() == hero && b->buffId == buffId;
        return n;
    }
    // Runs the nodes' actions for that long, in steps of 10 ms.
    void runActions(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) director()->getActionManager()->update(0.01f);
    }

    // Bubbles of the layer of a kind of the engine ("LabelAtlas", "Sprite", "Node").
    std::vector<engine::Node*> bubbles(const std::string& kind) const {
        std::vector<engine::Node*> out;
        for (const auto& child : combatBubbleLayer()->getChildren()) {
            bool heroOwn = false;  // each hero keeps its passive-skill bubble in the layer
            for (const auto& hero : system->heroes)
                if (const kqHeroView* view = kqHeroView::of(hero)) heroOwn |= view->spriteSkillBubble.get() == child.get();
            if (!heroOwn && kind == child->kindName()) out.push_back(child.get());
        }
        return out;
    }

    // The number bubbles of the layer, in the order shown.
    std::vector<engine::LabelAtlas*> numberLabels() const {
        std::vector<engine::LabelAtlas*> out;
        for (engine::Node* node : bubbles("LabelAtlas")) out.push_back(static_cast<engine::LabelAtlas*>(node));
        return out;
    }

    kqDataConfig* config = nullptr;
    TestCombatSystem* system = nullptr;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::unique_ptr<kqBaseSkill>> skills;
};

}  // namespace combattest
