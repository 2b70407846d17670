/*
 * Keeps campaign progress per level mode and answers questions about stars, visible forces and
 * star awards. Records of single levels live in m_levels, by mode and then level id; getLevelStar
 * asks the level mode object only when no such record exists. updateLevelStar creates records,
 * while ResetEliteLevel edits existing ones. hasAvailableForceAward weighs the summed stars
 * against the awards noted in m_awardsTaken. Until init has filled levelModes, no force is
 * visible.
 */
#include "game/gamecore/kqWarPathHandler.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using Json = nlohmann::ordered_json;

void kqWarPathHandler::init() {
    normalLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Normal);
    eliteLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Elite);
    hardLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Nightmare);
    levelModes = {{ELevelMode::ELevelMode_Normal, normalLevelMode},
                  {ELevelMode::ELevelMode_Elite, eliteLevelMode},
                  {ELevelMode::ELevelMode_Nightmare, hardLevelMode}};
    m_levels.clear();
    m_awardsTaken.clear();
}

void kqWarPathHandler::updateLevelStar(int levelMode, int forceId, int levelId, int stars) {
    auto& levels = m_levels[levelMode];
    auto it = levels.find(levelId);
    if (it == levels.end()) {
        // A new Elite record starts with Count 1 of MaxCount 3 and a Nightmare one with 1 of 1;
        // other modes get 0 for both.
        const int maxCount = levelMode == ELevelMode::ELevelMode_Elite       ? 3
                             : levelMode == ELevelMode::ELevelMode_Nightmare ? 1
                                                                             : 0;
        Json r = {{"LevelId", levelId}, {"ObtainStar", stars}, {"Count", maxCount > 0 ? 1 : 0},
                  {"MaxCount", maxCount}, {"RefreshCount", 0}};
        levels.emplace(levelId, std::move(r));
        return;
    }
    // Stars never drop here: a record at 2 stays at 2 after a result of 1 and becomes 3 after a
    // result of 3.
    it->second["ObtainStar"] = std::max(static_cast<int>(kqRecord::number(it->second, "ObtainStar")), stars);
}

void kqWarPathHandler::ResetEliteLevel(int, const Json& levelInfo, int levelMode) {
    if (!levelInfo.is_object() || !kqRecord::hasNumber(levelInfo, "LevelId")) return;
    auto mode = m_levels.find(levelMode);
    if (mode == m_levels.end()) return;
    auto it = mode->second.find(static_cast<int>(kqRecord::number(levelInfo, "LevelId")));
    if (it == mode->second.end()) return;
    // Values are copied as given, without the maximum used in updateLevelStar, so stars can also
    // go down. A key that is absent or not a number keeps its old value.
    for (const char* key : {"ObtainStar", "Count", "MaxCount", "RefreshCount"})
        if (kqRecord::hasNumber(levelInfo, key)) it->second[key] = levelInfo[key];
}

// starCount identifies the award and must equal its "starcount", since hasAvailableForceAward
// looks it up by that number.
void kqWarPathHandler::setForceAwardObtained(int levelMode, int forceId, int starCount) {
    m_awardsTaken.insert({{levelMode, forceId}, starCount});
}

bool kqWarPathHandler::isForceAwardObtained(int levelMode, int forceId, int starCount) const {
    return m_awardsTaken.count({{levelMode, forceId}, starCount}) > 0;
}

// The pointer refers into m_levels, so do not keep it across init, which clears the map.
const Json* kqWarPathHandler::levelRecord(int levelMode, int levelId) const {
    auto mode = m_levels.find(levelMode);
    if (mode == m_levels.end()) return nullptr;
    auto it = mode->second.find(levelId);
    return it == mode->second.end() ? nullptr : &it->second;
}

int kqWarPathHandler::getLevelStar(int levelMode, int forceId, int levelId) const {
    if (const Json* record = levelRecord(levelMode, levelId))
        return static_cast<int>(kqRecord::number(*record, "ObtainStar"));
    auto it = levelModes.find(levelMode);
    return it != levelModes.end() && it->second ? it->second->getLevelStar(forceId, levelId) : 0;
}

bool kqWarPathHandler::isVisibleForce(int levelMode, int forceId) const {
    if (!g_DataConfig || !g_DataConfig->m_kForceRecords) return false;
    const rvForceRecord* force = g_DataConfig->m_kForceRecords->getRecord(forceId);
    if (!force) return false;
    auto mode = levelModes.find(levelMode);
    if (mode == levelModes.end() || !mode->second) return false;
    // The role level matters in Normal mode alone; a force without a loginLevel counts as 0, and
    // the check is skipped while g_Self is null.
    if (levelMode == ELevelMode::ELevelMode_Normal && g_Self && force->loginLevel.value_or(0) > g_Self->getLevel())
        return false;
    return forceId <= mode->second->curForceId;
}

bool kqWarPathHandler::hasAvailableForceAward(int levelMode, int forceId) const {
    if (!g_DataConfig) return false;
    int stars = 0;
    if (const kqForceLevelDataTable* levels = g_DataConfig->m_kForceLevelDataRecords.get()) {
        // A force owns the level ids from forceId * 10000 up to the next force's first: force 3
        // covers 30000 to 39999.
        for (auto it = levels->records.lower_bound(forceId * 10000); it != levels->records.end() && it->first < (forceId + 1) * 10000; ++it)
            stars += getLevelStar(levelMode, forceId, it->first);
    }
    // Awards are read from index 1 to the first missing one, so their indexes must have no gaps.
    // With 7 stars and awards at 5 and 10, the answer is true until the one at 5 is noted as
    // taken, then false.
    for (int index = 1;; ++index) {
        const Json* award = g_DataConfig->getForceStarAward(levelMode, forceId, index);
        if (!award) return false;
        const int need = static_cast<int>(kqRecord::number(*award, "starcount"));
        if (stars >= need && !isForceAwardObtained(levelMode, forceId, need)) return true;
    }
}
