#include "game/gamecore/buff/kqBuffSystem.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"

kqBuffSystem* g_BuffSystem = nullptr;

namespace {
// Lvbu in the prologue cannot be stunned or dazed.
constexpr int kPrologueLvbuTemplate = 1013;
// Zhoutai's protection and undying buffs never stack.
bool isSingleOnly(int buffId) { return buffId == 203 || buffId == 204; }
}  // namespace

kqBuffSystem::~kqBuffSystem() { clear(); }

template <class Pred>
void kqBuffSystem::removeWhere(Pred pred) {
    // A buff's free may change its target, so the ones to drop are taken out first.
    std::vector<std::unique_ptr<kqBaseBuff>> dropped;
    for (auto& buff : m_buffs)
        if (pred(*buff)) dropped.push_back(std::move(buff));
    std::erase(m_buffs, nullptr);
    for (auto& buff : dropped) buff->free();
}

kqBaseBuff* kqBuffSystem::createBuff(kqHero* caster, kqHero* target, int buffId, double bubbleDelay, int effectId) {
    (void)bubbleDelay;
    (void)effectId;
    if (!target || !g_DataConfig || !g_DataConfig->m_kBuffTable) return nullptr;
    const kqBuffRecord* record = std::as_const(*g_DataConfig->m_kBuffTable).getRecord(buffId);
    if (!record) return nullptr;
    if ((buffId == 1 || buffId == 2) && target->getTemplateId() == kPrologueLvbuTemplate &&
        kqCombatGlobal::isPrologueBattle())
        return nullptr;
    if (isSingleOnly(buffId) && heroHasBuff(target, buffId)) return nullptr;
    if (record->bossImmune && target->isBigBoss()) return nullptr;
    m_buffs.push_back(std::make_unique<kqBaseBuff>(caster, target, buffId, record));
    return m_buffs.back().get();
}

void kqBuffSystem::update(double dt) {
    std::vector<kqBaseBuff*> ended;
    for (const auto& buff : m_buffs)
        if (buff->update(dt)) ended.push_back(buff.get());
    removeWhere([&](const kqBaseBuff& b) { return std::find(ended.begin(), ended.end(), &b) != ended.end(); });
}

void kqBuffSystem::newHeroRound(kqHero* hero) {
    std::vector<kqBaseBuff*> ended;
    for (const auto& buff : m_buffs)
        if (buff->target == hero && buff->newRound()) ended.push_back(buff.get());
    removeWhere([&](const kqBaseBuff& b) { return std::find(ended.begin(), ended.end(), &b) != ended.end(); });
}

bool kqBuffSystem::heroHasBuff(const kqHero* hero, int buffId) const {
    return std::any_of(m_buffs.begin(), m_buffs.end(),
                       [&](const auto& b) { return b->target == hero && b->buffId == buffId; });
}

void kqBuffSystem::removeHeroBuffById(kqHero* hero, int buffId) {
    removeWhere([&](const kqBaseBuff& b) { return b.target == hero && b.buffId == buffId; });
}

void kqBuffSystem::removeHeroAllBuff(kqHero* hero) {
    removeWhere([&](const kqBaseBuff& b) { return b.target == hero; });
}

void kqBuffSystem::removeHeroAllDebuff(kqHero* hero) {
    removeWhere([&](const kqBaseBuff& b) { return b.target == hero && b.buffRecord && b.buffRecord->canClear; });
}

void kqBuffSystem::clear() {
    removeWhere([](const kqBaseBuff&) { return true; });
}
