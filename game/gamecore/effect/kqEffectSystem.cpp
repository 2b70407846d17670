#include "game/gamecore/effect/kqEffectSystem.hpp"

#include <utility>

#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"

kqEffectSystem* g_EffectSystem = nullptr;

void kqEffectSystem::createInstantEffect(kqHero* hero, int effectId) {
    if (!hero || effectId == 0 || !g_DataConfig || !g_DataConfig->m_kEffectTable) return;
    if (!g_DataConfig->m_kEffectTable->getRecord(effectId)) return;
    m_effects.push_back({hero, effectId});
}

void kqEffectSystem::removeByHero(const kqHero* hero) {
    std::erase_if(m_effects, [&](const Effect& e) { return e.hero == hero; });
}
