/*
 * Routes campaign calls to the progress object of the requested mode and tells the notify handler
 * when the red dot may have changed. init must run first to create the three objects, and
 * onAfterEnterGame then fills them from the loaded records. An unknown mode is no error: queries
 * give an empty answer and changes do nothing to the progress.
 */
#include "game/gamecore/campaign/kqWarPathHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using Json = kqWarPathHandler::Json;

void kqWarPathHandler::init() {
    m_normalLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Normal);
    m_eliteLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Elite);
    m_hardLevelMode = kqLevelMode::create(ELevelMode::ELevelMode_Nightmare);
    // The map shares ownership with the three named members, so both must be replaced together;
    // otherwise queries by mode and the loops over all modes would work on different objects.
    m_levelModes = {{ELevelMode::ELevelMode_Normal, m_normalLevelMode},
                  {ELevelMode::ELevelMode_Elite, m_eliteLevelMode},
                  {ELevelMode::ELevelMode_Nightmare, m_hardLevelMode}};
    m_curEditFormation.reset();
}

void kqWarPathHandler::onAfterEnterGame() {
    // The null test covers a call before init. Filling one mode reads only that mode's records, so
    // no mode depends on another being filled first.
    for (const auto& m : {m_normalLevelMode, m_eliteLevelMode, m_hardLevelMode})
        if (m) m->onAfterEnterGame();
    refreshRedDot();
    m_curEditFormation = kqDefaultFormation::create();
}

// Does the same recomputation as onAfterEnterGame but leaves m_curEditFormation alone, so a lineup
// being edited survives the refresh.
void kqWarPathHandler::onGameLevelInfoReplaced() {
    for (const auto& m : {m_normalLevelMode, m_eliteLevelMode, m_hardLevelMode})
        if (m) m->onAfterEnterGame();
    refreshRedDot();
}

// Uses find rather than the index operator, which would insert a null entry for an unknown mode.
// The returned pointer is owned by this handler and is no longer valid once init has replaced the
// objects.
kqLevelMode* kqWarPathHandler::mode(int levelMode) const {
    auto it = m_levelModes.find(levelMode);
    return it == m_levelModes.end() ? nullptr : it->second.get();
}

void kqWarPathHandler::refreshRedDot() const {
    // Does nothing while the player object or its notify handler does not exist yet.
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshForce();
}

// ---- queries ---------------------------------------------------------------------------------------

const Json* kqWarPathHandler::getForceRecordInfo(int levelMode, int forceId) const {
    const kqLevelMode* m = mode(levelMode);
    return m ? m->getForceRecordInfo(forceId) : nullptr;
}

const Json* kqWarPathHandler::getLevelInfo(int levelMode, int forceId, int levelId) const {
    const kqLevelMode* m = mode(levelMode);
    return m ? m->getLevelInfo(forceId, levelId) : nullptr;
}

int kqWarPathHandler::getLevelStar(int levelMode, int forceId, int levelId) const {
    const kqLevelMode* m = mode(levelMode);
    return m ? m->getLevelStar(forceId, levelId) : 0;
}

std::pair<int, int> kqWarPathHandler::getForceStarCount(int levelMode, int forceId) const {
    const kqLevelMode* m = mode(levelMode);
    // An unknown mode reports 0 of 15, the same as a normal force without stars.
    return m ? m->getForceStarCount(forceId) : std::pair{0, 15};
}

bool kqWarPathHandler::isGetForceAward(int levelMode, int forceId, int starCount) const {
    const kqLevelMode* m = mode(levelMode);
    return m && m->isGetForceAward(forceId, starCount);
}

bool kqWarPathHandler::isVisibleForce(int levelMode, int forceId) const {
    const kqLevelMode* m = mode(levelMode);
    // For elite and nightmare this leads back into getLevelStar of this handler with a lower mode.
    // That call only reads records, so it cannot loop.
    return m && m->isVisibleForce(forceId);
}

bool kqWarPathHandler::isVisibleLevel(int levelMode, int forceId, int levelId) const {
    const kqLevelMode* m = mode(levelMode);
    return m && m->isVisibleLevel(forceId, levelId);
}

bool kqWarPathHandler::hasAvailableForceAward(int levelMode, int forceId) const {
    const kqLevelMode* m = mode(levelMode);
    return m && m->hasAvailableForceAward(forceId);
}

bool kqWarPathHandler::hasAvailableAward() const {
    for (const auto& m : {m_normalLevelMode, m_eliteLevelMode, m_hardLevelMode})
        if (m && m->hasAvailableAward()) return true;
    return false;
}

// ---- changes ---------------------------------------------------------------------------------------

void kqWarPathHandler::updateLevelStar(int levelMode, int forceId, int levelId, int stars) {
    // The change comes before the refresh, so that the red dot is worked out from the new stars.
    if (kqLevelMode* m = mode(levelMode)) m->updateLevelStar(forceId, levelId, stars);
    refreshRedDot();
}

void kqWarPathHandler::setForceAwardObtained(int levelMode, int forceId, int starCount) {
    if (kqLevelMode* m = mode(levelMode)) m->setForceAwardObtained(forceId, starCount);
    refreshRedDot();
}

void kqWarPathHandler::ResetEliteLevel(int forceId, const Json& levelRecord, int levelMode) {
    if (kqLevelMode* m = mode(levelMode)) m->ResetEliteLevel(forceId, levelRecord);
}
