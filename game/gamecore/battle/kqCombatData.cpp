/*
 * Keeps the answers that started battles, keyed by battle kind, and turns them into the two sides
 * that fight. A start goes through setReadyAckData, which clears the last battle, stores a copy of
 * the answer and hands each hero list to its side; setHeroStates may follow, once those heroes
 * exist. The level questions are then worked out from the ids in the stored answer, some of them
 * also from the battle system's current kind.
 */
#include "game/gamecore/battle/kqCombatData.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"

using Json = nlohmann::ordered_json;

namespace {

// The last level of each force and its boss: (level id, boss template id, boss big skill).
struct BossRow {
    int levelId, templateId, skillId;
};
constexpr BossRow kBossTable[] = {
    {10015, 115, SKILLID_ZHANGJIAO_1},  {20015, 116, SKILLID_DONGZHUO_1},         {30015, 114, SKILLID_GONGSUNZAN_1},
    {40015, 122, SKILLID_HUATUO_1},     {50015, 127, SKILLID_DAOSHI_1},           {60015, 132, SKILLID_YUANSHU_1},
    {70015, 137, SKILLID_JUDUNZHONGJIABING_1}, {80015, 142, SKILLID_LIUBIAO_1},   {90015, 147, SKILLID_CHANSHI_1},
    {100015, 152, SKILLID_MATENG_1},    {110015, 157, SKILLID_MENGHUO_1},         {120015, 162, SKILLID_YUANSHAO_1},
    {130015, 167, SKILLID_LVBU_1},      {140015, 188, SKILLID_SIMAYI_1},
};

// A force's levels are its id times 10000 plus the level's index.
constexpr int kLevelsPerForceFactor = 10000;
// For force 3 these are levels 30003, 30006, 30009, 30012 and 30015; the last is also the boss
// level, so a boss level counts as elite too.
constexpr int kEliteLevelIndices[] = {3, 6, 9, 12, 15};
constexpr int kBossLevelIndex = 15;

// A missing member reads as 0. A record lacking both ids therefore matches no level: 0 is compared
// with 0 * 10000 + 3 and so on.
long long wholeMember(const Json* record, const char* key) {
    const Json* v = kqRecord::find(record, key);
    return v ? kqRecord::whole<long long>(*v) : 0;
}

}  // namespace

kqCombatData::kqCombatData()
    : leftPlayer(std::make_unique<kqCombatPlayer>(ForceType::Left)),
      rightPlayer(std::make_unique<kqCombatPlayer>(ForceType::Right)) {}

// Defined here because the header only forward-declares the JSON type, and destroying the stored
// records needs it complete.
kqCombatData::~kqCombatData() = default;

void kqCombatData::free() {
    leftPlayer->free();
    rightPlayer->free();
}

void kqCombatData::update(double dt) {
    leftPlayer->update(dt);
    rightPlayer->update(dt);
}

void kqCombatData::clearData() {
    free();
    // erase returns the following entry, which keeps the walk valid while entries are removed.
    for (auto it = m_records.begin(); it != m_records.end();)
        it = it->first == COMBAT_TYPE_LOCALTEST ? std::next(it) : m_records.erase(it);
    // Both values are set anew on each call: without a role or a numeric Exp they become 0 instead
    // of keeping the last battle's.
    backupRoleLevel = g_Self ? g_Self->getLevel() : 0;
    backupRoleExp = 0;
    if (g_GameData && g_GameData->is_object()) {
        const Json* base = kqRecord::find(g_GameData.get(), "BaseInfo");
        const Json* exp = kqRecord::find(base, "Exp");
        if (exp && exp->is_number()) backupRoleExp = exp->get<double>();
    }
}

// The caller's record must live outside m_records: clearData erases entries before the copy is
// made, and the lookups below still read the caller's object.
void kqCombatData::setReadyAckData(int combatType, const Json& record) {
    clearData();
    m_records[combatType] = std::make_unique<Json>(record);
    const Json* info = kqRecord::find(&record, "BattleInfo");
    const Json* self = kqRecord::find(info, "SelfHeroList");
    const Json* enemy = kqRecord::find(info, "EnemyHeroList");
    leftPlayer->initForceLevel(self ? *self : Json::object());
    rightPlayer->initForceLevel(enemy ? *enemy : Json::object());
}

// The sides are handled separately: one whose list is absent keeps the state it was built with.
void kqCombatData::setHeroStates(const Json& r) {
    const auto states = [&](const char* key) { return kqRecord::find(kqRecord::find(&r, key), "HeroStateList"); };
    if (const Json* own = states("HeroStateListInfo")) leftPlayer->setFightHeroHpMpList(*own);
    if (const Json* other = states("PlayerHeroStateListInfo")) rightPlayer->setFightHeroHpMpList(*other);
}

const Json* kqCombatData::getRecord(int combatType) const {
    auto it = m_records.find(combatType);
    return it == m_records.end() ? nullptr : it->second.get();
}

const Json* kqCombatData::getBattleInfo(int combatType) const {
    const Json* info = kqRecord::find(getRecord(combatType), "BattleInfo");
    return info && info->is_object() ? info : nullptr;
}

int kqCombatData::getAttackerForce() const { return ForceType::Left; }

kqCombatPlayer* kqCombatData::getSide(int side) const {
    if (side == ForceType::Left) return leftPlayer.get();
    if (side == ForceType::Right) return rightPlayer.get();
    return nullptr;
}

// The campaign record goes first because a test record survives clearData and may still lie beside
// it.
const Json* kqCombatData::levelRecord() const {
    if (const Json* level = getRecord(COMBAT_TYPE_LEVEL)) return level;
    return getRecord(COMBAT_TYPE_LOCALTEST);
}

bool kqCombatData::isEliteLevel() const {
    if (combatSceneId == COMBAT_SCENE_ARENA && combatTalkId == kPrologueTalkId) return true;
    const Json* level = levelRecord();
    if (!level) return false;
    const long long levelId = wholeMember(level, "ForceLevelId");
    const long long forceId = wholeMember(level, "ForceMapId");
    for (int index : kEliteLevelIndices)
        if (levelId == forceId * kLevelsPerForceFactor + index) return true;
    return false;
}

// The running kind is checked first, so a test battle on level 30015 is no boss level, while a
// campaign battle there is (3 * 10000 + 15).
bool kqCombatData::isBossLevel() const {
    if (!g_CombatSystem || g_CombatSystem->combatType != COMBAT_TYPE_LEVEL) return false;
    const Json* level = getRecord(COMBAT_TYPE_LEVEL);
    return level && wholeMember(level, "ForceLevelId") == wholeMember(level, "ForceMapId") * kLevelsPerForceFactor + kBossLevelIndex;
}

// Later matches override earlier ones: an unnamed role gives the Lvbu pair, then a campaign level
// found in the table replaces it. Level 30015 gives template 114 with its skill; a level outside
// the table leaves the pair as it was.
std::pair<int, int> kqCombatData::getBossIdSkillId() const {
    std::pair<int, int> pair{-1, -1};
    if (g_Self && g_Self->name().empty()) pair = {kqLvbuBossTemplate, SKILLID_LVBU_1};
    if (g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_LEVEL) {
        const long long levelId = wholeMember(getRecord(COMBAT_TYPE_LEVEL), "ForceLevelId");
        for (const BossRow& row : kBossTable)
            if (row.levelId == levelId) pair = {row.templateId, row.skillId};
    }
    return pair;
}

// Returns the first match on the right side, which keeps ownership, so the pointer must not be
// used after that side is freed.
kqHero* kqCombatData::getBossHero(int templateId) const {
    for (const auto& hero : rightPlayer->heros)
        if (fighterOf(hero.get())->getTemplateId() == templateId) return hero.get();
    return nullptr;
}
