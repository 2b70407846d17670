/*
 * Collects the skeleton effects that both sides' skills may show in a battle and loads their
 * textures ahead of use, a little at a time. A start clears the former run and builds the task
 * list from the skill and effect tables; each update after that loads at most one texture. Loaded
 * textures are held at their task's index and handed to the screen's sprite to be drawn.
 */
#include "game/gamecore/battleview/kqCombatPreLoadView.hpp"

#include <set>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

kqCombatPreLoad* g_CombatPreload = nullptr;

kqCombatPreLoad::kqCombatPreLoad() : m_held(std::make_unique<Held>()) {}

// Defaulted here, not in the class, because the unique_ptr needs the full Held type to delete it.
kqCombatPreLoad::~kqCombatPreLoad() = default;

void setPreloadSprite(kqCombatPreLoad& preload, engine::Sprite* sprite) { preload.held().preloadSprite = sprite; }

engine::Texture* preloadedTexture(const kqCombatPreLoad& preload, std::size_t task) {
    const auto& textures = preload.held().textures;
    return task < textures.size() ? textures[task].get() : nullptr;
}

// Drops the tasks and the textures together, since a texture is found by its task's index. The
// screen's sprite is kept, so a new start can go on using it.
void kqCombatPreLoad::free() {
    taskList.clear();
    m_held->textures.clear();
    working = false;
    startTime = 0;
    lastTaskTime = 0;
}

void kqCombatPreLoad::addAnimTask(std::string json, std::string atlas, std::string tex) {
    Task task;
    task.json = std::move(json);
    task.atlas = std::move(atlas);
    task.tex = std::move(tex);
    taskList.push_back(std::move(task));
}

void kqCombatPreLoad::start() {
    free();
    std::set<int> effectIds;  // ordered, so the tasks come in the same order every run
    if (g_CombatSystem && kqTables::find<kqSkillTable>()) {
        for (int side : {ForceType::Left, ForceType::Right}) {
            for (kqHero* hero : g_CombatSystem->getHeros(side)) {
                for (const auto& skill : fighterOf(hero)->getSkills()) {
                    const kqSkillRecord& r = kqTables::get<kqSkillTable>().getRecord(skill->skillId);
                    for (const auto& id :
                         {r.riseEffectId, r.riseAttackEffectId, r.flyEffectId, r.hitEffectId, r.targetEffectId})
                        if (id) effectIds.insert(static_cast<int>(*id));
                }
            }
        }
    }
    const kqEffectTable* effects = kqTables::find<kqEffectTable>();
    // An effect shared by several skills gives one task, as the set holds its id once. Ids without
    // a record, with an empty path or of another kind than a skeleton are passed over.
    for (int id : effectIds) {
        const kqEffectRecord* record = effects ? effects->getRecord(id) : nullptr;
        if (!record || record->ccbi.empty()) continue;
        if (effectPathKind(record->ccbi) != kqEffectPathKind::Skeleton) continue;
        addAnimTask(record->ccbi + ".json", record->ccbi + ".atlas", record->ccbi + ".png");
    }
    working = true;
    startTime = lastTaskTime = os_timenow();
}

void kqCombatPreLoad::update(double) {
    if (!powerOn || !working) return;
    const double now = os_timenow();
    // Measured on the clock, not by the step passed in, so frequent frames don't load more often.
    if (!(now - lastTaskTime > kTaskInterval)) return;
    if (now - startTime > kMaxSeconds) {
        working = false;
        return;
    }
    lastTaskTime = now;
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (std::size_t i = 0; i < taskList.size(); ++i) {
        Task& task = taskList[i];
        if (task.loaded || task.json.empty()) continue;
        // A texture that does not load is tried again at a later interval.
        engine::RefPtr<engine::Texture> texture = cache->addImage(task.tex);
        if (!texture) continue;
        // Tasks may load out of order: if task 0 fails and task 2 loads, the list grows to three
        // and slots 0 and 1 stay empty.
        if (m_held->textures.size() <= i) m_held->textures.resize(i + 1);
        m_held->textures[i] = texture;
        if (m_held->preloadSprite) m_held->preloadSprite->setTexture(texture.get());
        task.loaded = true;
        // Taken again after the load, so the time the load itself took doesn't count towards the
        // next interval.
        lastTaskTime = os_timenow();
        echo("preload task ok: " + task.tex);
        break;
    }
}
