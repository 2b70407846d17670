/*
 * Answers star, unlock and award questions for one campaign mode by walking g_GameData from force
 * record to mode record to level record, and writes won battles back into the same tree. Three
 * update methods turn those records into the open forces, the current level and the taken boxes.
 * Their order matters, because the current level is searched for in the force that
 * updateVisibleForces picks. The elite and nightmare entry tests also need the stars of another
 * mode, which they reach through the campaign handler of g_Self.
 */
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"

using Json = kqLevelMode::Json;

namespace {

// Compares as double, so an id stored as 3 or 3.0 matches 3 while 3.5 does not. A record whose key
// is absent or not a number matches no id.
bool idIs(const Json& record, const char* key, int id) {
    const Json* v = kqRecord::find(&record, key);
    return v && v->is_number() && v->get<double>() == id;
}

// Each force record holds one sub-record per mode under these keys. Normal has no case of its own
// and shares the default with unknown modes.
const char* recordKeyOf(int mode) {
    switch (mode) {
        case ELevelMode::ELevelMode_Elite: return "EliteForceRecord";
        case ELevelMode::ELevelMode_Nightmare: return "NightmareForceRecord";
        default: return "ForceRecord";
    }
}

// The force list of the game data, for changing: made a list in place when missing.
Json* forceListForChange() {
    if (!g_GameData) return nullptr;
    // Game data that holds anything but an object is replaced by an empty one, which drops its
    // former value.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    return &kqRecord::listIn(*g_GameData, {"GameLevelInfo", "ForceRecordList"});
}

const Json* forceList() {
    const Json* forces = kqRecord::find(kqRecord::find(g_GameData.get(), "GameLevelInfo"), "ForceRecordList");
    return forces && kqRecord::isTable(*forces) ? forces : nullptr;
}

// A new level record of a first win; elite and nightmare count the fight.
Json newLevelRecord(int mode, int levelId, int stars) {
    Json r = {{"LevelId", levelId}, {"ObtainStar", stars}};
    if (mode == ELevelMode::ELevelMode_Elite || mode == ELevelMode::ELevelMode_Nightmare) {
        r["Count"] = 1;
        r["MaxCount"] = mode == ELevelMode::ELevelMode_Elite ? 3 : 1;
        r["RefreshCount"] = 0;
    }
    return r;
}

// Asks the player's handler because the mode wanted here is usually not the one of the calling
// object. Without a player or handler the answer is 0, which keeps the elite and nightmare tests
// closed.
int starsOf(int mode, int forceId, int levelId) {
    if (!g_Self || !g_Self->kWarPathHandler) return 0;
    return g_Self->kWarPathHandler->getLevelStar(mode, forceId, levelId);
}

}  // namespace

// m_testIds must be filled before the current level is set from its first stage: normal starts at
// 10001, elite at 10003 and nightmare at 10009.
std::shared_ptr<kqLevelMode> kqLevelMode::create(int mode) {
    auto m = std::make_shared<kqLevelMode>();
    m->m_levelMode = mode;
    m->m_curForceId = 1;
    switch (mode) {
        case ELevelMode::ELevelMode_Elite: m->m_testIds = {3, 6, 9, 12, 15}; break;
        case ELevelMode::ELevelMode_Nightmare: m->m_testIds = {9, 15}; break;
        default:
            for (int s = 1; s <= kStagesPerForce; ++s) m->m_testIds.push_back(s);
            break;
    }
    m->m_curLevelId = levelIdOf(1, m->m_testIds.front());
    return m;
}

// With at most 3 stars a level, nightmare's two stages give 6 and elite's five give 15, so the
// last threshold equals the maximum that getForceStarCount reports and needs full stars.
std::array<int, 3> kqLevelMode::thresholds() const {
    if (m_levelMode == ELevelMode::ELevelMode_Nightmare) return {1, 4, 6};
    return {5, 10, 15};
}

// The boxes have to be cleared here because updateForceAward only sets flags and never takes one
// back. updateCurrEnemyId must follow updateVisibleForces, since it reads the m_curForceId chosen
// there.
void kqLevelMode::onAfterEnterGame() {
    m_visibleForces.clear();
    m_forceStarAwards.clear();
    updateVisibleForces();
    updateCurrEnemyId();
    updateForceAward();
}

// ---- the records ---------------------------------------------------------------------------------

const Json* kqLevelMode::getForceInfo(int forceId) const {
    const Json* forces = forceList();
    if (!forces) return nullptr;
    // The result points into the list itself, so adding a force record or replacing the list can
    // leave it dangling. Use it before the next change and do not store it.
    for (const Json& force : *forces)
        if (idIs(force, "ForceId", forceId)) return &force;
    return nullptr;
}

const Json* kqLevelMode::getForceRecordInfo(int forceId) const {
    const Json* record = kqRecord::find(getForceInfo(forceId), recordKeyOf(m_levelMode));
    return record && record->is_object() ? record : nullptr;
}

const Json* kqLevelMode::getLevelInfo(int forceId, int levelId) const {
    const Json* levels = kqRecord::find(getForceRecordInfo(forceId), "ForceLevelList");
    if (!levels || !kqRecord::isTable(*levels)) return nullptr;
    for (const Json& level : *levels)
        if (idIs(level, "LevelId", levelId)) return &level;
    return nullptr;
}

// A level never won and a level with a stored 0 look the same to callers, and both count as not
// yet beaten.
int kqLevelMode::getLevelStar(int forceId, int levelId) const {
    const Json* level = getLevelInfo(forceId, levelId);
    return level ? kqUtil::wholeNumber<int>(kqRecord::number(*level, "ObtainStar")) : 0;
}

std::pair<int, int> kqLevelMode::getForceStarCount(int forceId) const {
    int stars = 0;
    // Normal mode plays all 15 stages, but only these five count towards the boxes. In nightmare,
    // stages 3, 6 and 12 are not played and add 0 while they have no record.
    for (int stage : {3, 6, 9, 12, 15}) stars += getLevelStar(forceId, levelIdOf(forceId, stage));
    return {stars, m_levelMode == ELevelMode::ELevelMode_Nightmare ? 6 : 15};
}

// ---- changes ---------------------------------------------------------------------------------------

void kqLevelMode::updateLevelStar(int forceId, int levelId, int stars) {
    Json* forces = forceListForChange();
    if (!forces) return;
    Json* force = nullptr;
    for (Json& f : *forces)
        if (idIs(f, "ForceId", forceId)) {
            force = &f;
            break;
        }
    if (!force) {
        Json record = {{"ForceId", forceId}};
        // All three modes get an empty list, not just the one being won, so that a later first win
        // in another mode finds a mode record to append to.
        for (int mode : {ELevelMode::ELevelMode_Normal, ELevelMode::ELevelMode_Elite, ELevelMode::ELevelMode_Nightmare})
            record[recordKeyOf(mode)] = Json{{"ForceLevelList", Json::array()}};
        record[recordKeyOf(m_levelMode)]["ForceLevelList"].push_back(newLevelRecord(m_levelMode, levelId, stars));
        forces->push_back(std::move(record));
    } else if (Json* modeRecord = kqRecord::find(*force, recordKeyOf(m_levelMode)); modeRecord && modeRecord->is_object()) {
        Json& levels = kqRecord::listIn(*modeRecord, "ForceLevelList");
        for (Json& level : levels)
            if (idIs(level, "LevelId", levelId)) {
                // A better count only: nothing derived can change.
                kqRecord::setNumber(level, "ObtainStar",
                                    std::max(kqUtil::wholeNumber<int>(kqRecord::number(level, "ObtainStar")), stars));
                return;
            }
        levels.push_back(newLevelRecord(m_levelMode, levelId, stars));
    }
    // Reached only when the level had no record before, as the loop above returns for a known one.
    // The order is the same as on entering the game.
    updateVisibleForces();
    updateCurrEnemyId();
    updateForceAward();
}

// Unlike updateLevelStar, this overwrites, so ObtainStar can also go down. The open forces, the
// current level and the boxes are not recomputed here.
void kqLevelMode::ResetEliteLevel(int forceId, const Json& levelRecord) {
    if (!levelRecord.is_object() || !kqRecord::hasNumber(levelRecord, "LevelId")) return;
    const Json* held = getLevelInfo(forceId, kqUtil::wholeNumber<int>(kqRecord::number(levelRecord, "LevelId")));
    if (!held) return;
    // The record lives in g_GameData, which this object only reads through const lookups.
    Json& level = const_cast<Json&>(*held);
    for (const char* key : {"ObtainStar", "Count", "MaxCount", "RefreshCount"})
        if (kqRecord::hasNumber(levelRecord, key)) level[key] = levelRecord[key];
}

// ---- star-award boxes ------------------------------------------------------------------------------

void kqLevelMode::setForceAwardObtained(int forceId, int starCount) {
    auto it = m_forceStarAwards.find(forceId);
    if (it == m_forceStarAwards.end()) {
        // The table entry only decides whether the force has boxes at all; their thresholds come
        // from the mode. Creating them on first use means a force with nothing taken may have no
        // entry in m_forceStarAwards.
        const kqForceStarAwardTable* stars = kqTables::find<kqForceStarAwardTable>();
        const bool hasTable = stars && stars->forceStarAwards.count(forceId) > 0 && stars->forceStarAwards.at(forceId) != nullptr;
        if (!hasTable) return;
        std::array<StarAward, 3> boxes;
        const std::array<int, 3> t = thresholds();
        for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = {t[i], 0};
        it = m_forceStarAwards.emplace(forceId, boxes).first;
    }
    for (StarAward& box : it->second)
        if (box.StarCount == starCount) box.ObtainFlag = 1;
}

// A force without boxes answers false, which hasAvailableForceAward reads as not yet taken. A
// reached threshold therefore counts as waiting even before the boxes exist.
bool kqLevelMode::isGetForceAward(int forceId, int starCount) const {
    auto it = m_forceStarAwards.find(forceId);
    if (it == m_forceStarAwards.end()) return false;
    for (const StarAward& box : it->second)
        if (box.StarCount == starCount) return box.ObtainFlag == 1;
    return false;
}

// Example in elite: with 11 stars and only the box of 5 taken, the box of 10 is reached and still
// open, so the answer is true; once 10 is taken too, 15 is out of reach and it is false.
bool kqLevelMode::hasAvailableForceAward(int forceId) const {
    const int stars = getForceStarCount(forceId).first;
    for (int t : thresholds())
        if (stars >= t && !isGetForceAward(forceId, t)) return true;
    return false;
}

// Goes by m_visibleForces alone, so the player level and the other-mode conditions of
// isVisibleForce play no part here.
bool kqLevelMode::hasAvailableAward() const {
    for (const auto& [forceId, open] : m_visibleForces)
        if (open && hasAvailableForceAward(forceId)) return true;
    return false;
}

// ---- derived values --------------------------------------------------------------------------------

void kqLevelMode::updateVisibleForces() {
    // Starts over with force 1, which is open without any star, so forces opened by
    // setForceVisible are forgotten unless the records support them.
    m_visibleForces = {{1, true}};
    m_curForceId = 1;
    const int firstStage = m_testIds.empty() ? 1 : m_testIds.front();
    // A force counts as entered once the mode's first stage has a star, for example 20001 in
    // normal or 20003 in elite. The maximum makes the result independent of the order of the
    // table.
    if (kqTables::find<kqForceTable>())
        for (const auto& [forceId, record] : kqTables::get<kqForceTable>().records)
            if (getLevelStar(forceId, levelIdOf(forceId, firstStage)) > 0) {
                m_visibleForces[forceId] = true;
                m_curForceId = std::max(m_curForceId, forceId);
            }
    const kqForceStarAwardTable* stars = kqTables::find<kqForceStarAwardTable>();
    const int maxForceId = stars ? stars->maxForceId : 1;
    // Beating stage 15 of the highest entered force opens the next one. With a star on 20015 and a
    // maxForceId of 3, force 3 opens; without the award table the limit is 1 and no force is added
    // here.
    if (m_curForceId < maxForceId && getLevelStar(m_curForceId, levelIdOf(m_curForceId, kStagesPerForce)) > 0) {
        ++m_curForceId;
        m_visibleForces[m_curForceId] = true;
    }
}

void kqLevelMode::updateCurrEnemyId() {
    // Stage 15 is the fallback when every stage has a star. Otherwise the loop picks the first
    // gap: elite force 2 with stars on 20003 and 20006 gives 20009.
    m_curLevelId = levelIdOf(m_curForceId, kStagesPerForce);
    for (int stage : m_testIds)
        if (getLevelStar(m_curForceId, levelIdOf(m_curForceId, stage)) == 0) {
            m_curLevelId = levelIdOf(m_curForceId, stage);
            return;
        }
}

void kqLevelMode::updateForceAward() {
    const Json* forces = forceList();
    if (!forces) return;
    for (const Json& force : *forces) {
        const Json* modeRecord = kqRecord::find(&force, recordKeyOf(m_levelMode));
        const int forceId = kqUtil::wholeNumber<int>(kqRecord::number(force, "ForceId"));
        // The conditional makes a temporary copy of the mode record, which lives until this whole
        // statement ends, so the walk over its boxes must stay inside the same expression.
        kqRecord::forEach(kqRecord::at(modeRecord ? *modeRecord : Json(), "StarAwardList"), [&](const Json& box) {
            if (kqRecord::number(box, "ObtainFlag") == 1)
                setForceAwardObtained(forceId, kqUtil::wholeNumber<int>(kqRecord::number(box, "StarCount")));
        });
    }
}

// ---- entry tests -----------------------------------------------------------------------------------

bool kqLevelMode::isVisibleForce(int forceId) const {
    // Force 1 is exempt from the player level check, and a force record without a loginLevel asks
    // for level 0.
    if (forceId > 1 && kqTables::find<kqForceTable>())
        if (const rvForceRecord* record = kqTables::get<kqForceTable>().getRecord(forceId))
            if (g_Self && g_Self->getLevel() < record->loginLevel.value_or(0)) return false;
    const int last = levelIdOf(forceId, kStagesPerForce);
    // Elite needs two normal wins: 20015, which unlocks the mode as a whole, and the last stage of
    // the same force. Elite force 5 thus needs stars on 20015 and 50015.
    if (m_levelMode == ELevelMode::ELevelMode_Elite &&
        (starsOf(ELevelMode::ELevelMode_Normal, 2, 20015) <= 0 || starsOf(ELevelMode::ELevelMode_Normal, forceId, last) <= 0))
        return false;
    // Nightmare follows the same pattern one mode up: force 1 needs elite stars on 30015 and
    // 10015.
    if (m_levelMode == ELevelMode::ELevelMode_Nightmare &&
        (starsOf(ELevelMode::ELevelMode_Elite, 3, 30015) <= 0 || starsOf(ELevelMode::ELevelMode_Elite, forceId, last) <= 0))
        return false;
    auto it = m_visibleForces.find(forceId);
    return it != m_visibleForces.end() && it->second;
}

bool kqLevelMode::isVisibleLevel(int forceId, int levelId) const {
    // Ids grow with the force first and the stage second, so one comparison covers both: at a
    // current level of 20006, 10015 and 20003 pass while 20009 does not.
    return isVisibleForce(forceId) && levelId <= m_curLevelId;
}
