#include "game/gamecore/battle/kqCombatSystem.hpp"

#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "native/kqAnimCacheUtil.hpp"

kqCombatSystem* g_CombatSystem = nullptr;

std::vector<engine::RefPtr<engine::SkeletonAnimation>> g_FightAnimTable;

engine::RefPtr<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& jsonFile,
                                                                  const std::string& atlasFile) {
    return kqAnimCacheUtil::SharedAnimCache()->CreateAnimation(jsonFile, atlasFile);
}

engine::RefPtr<engine::SkeletonAnimation> createFightSkeletonAnimation(const std::string& jsonFile,
                                                                       const std::string& atlasFile) {
    auto animation = createSkeletonAnimation(jsonFile, atlasFile);
    if (animation) g_FightAnimTable.push_back(animation);
    return animation;
}

void clearFightSkeletonAnimation() { g_FightAnimTable.clear(); }

bool kqCombatSystem::isPvPCombatType() const {
    switch (combatType) {
        case COMBAT_TYPE_OCCUPY_PLAYER:
        case COMBAT_TYPE_OCCUPY_CITY:
        case COMBAT_TYPE_ARENA:
        case COMBAT_TYPE_ARENARECORD:
        case COMBAT_TYPE_FRIEND:
        case COMBAT_TYPE_LEGIONBATTLE:
        case COMBAT_TYPE_RANDROB: return true;
        default: return false;
    }
}

std::vector<kqHero*> kqCombatSystem::getHeros(int, bool) const { return {}; }

void kqCombatSystem::finish() {
    if (g_SkillSystem) g_SkillSystem->onBattleEnd();
}
