/*
 * Describes each kind of battle as one constant row: how it starts, whether both sides are
 * players, which event carries its result and how it ends. A second table, built at compile time,
 * maps a type number to its row, so find costs one range check and two array reads. Nothing here
 * changes at run time, so the pointers and span handed out stay valid for the whole program.
 */
#include "game/gamecore/battle/kqCombatKinds.hpp"

#include <array>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/kqGameEvent.hpp"

namespace {

using E = kqCombatEnd;
namespace ev = kqGameEvent;

// The names of the players' battles in their bubbles.
constexpr int kStrOccupyPlayer = 600343, kStrOccupyCity = 600344, kStrArena = 600345, kStrFriend = 600346,
              kStrRandRob = 600347;

// A field a row leaves out keeps kqCombatKind's default, and the named fields must follow their
// order in that struct. Rows ending with E::Event also name an endEvent; rows without a
// resultEvent name no end either. LEGIONBATTLE shows that bothPlayers may stand without a
// bothPlayersText.
constexpr kqCombatKind kKinds[] = {
    {.type = COMBAT_TYPE_LEVEL,
     .resultEvent = ev::Event_LevelBattleResultSyn_Ack, .end = E::Event, .endEvent = ev::Event_LevelBattleEnd,
     .standInReruns = true},
    {.type = COMBAT_TYPE_YUANZHENG, .autoStart = 1, .enemyBigSkillsInTurn = false,
     .resultEvent = ev::Event_YuanZhengFightResultSyn_Ack, .end = E::Event, .endEvent = ev::Event_YuanZhengBattleEnd,
     .readsHeroStates = true, .standInReruns = true},
    {.type = COMBAT_TYPE_ARENA, .autoStart = 1, .bothPlayers = true, .bothPlayersText = kStrArena,
     .enemyBigSkillsInTurn = false,
     .resultEvent = ev::Event_ArenaFightResultSyn_Ack, .end = E::Event, .endEvent = ev::Event_ArenaBattleEnd,
     .standInReruns = true},
    {.type = COMBAT_TYPE_FRIEND, .autoStart = 1, .bothPlayers = true, .bothPlayersText = kStrFriend,
     .resultEvent = ev::Event_FriendFightResultSyn_Ack, .end = E::Balance},
    {.type = COMBAT_TYPE_LEGIONBOSS, .autoStart = 1,
     .resultEvent = ev::Event_LegionBossFightResultSyn_Ack, .end = E::Event, .endEvent = ev::Event_LegionBossBattleEnd,
     .standInReruns = true},
    {.type = COMBAT_TYPE_OCCUPY_RES, .autoStart = 0, .standInReruns = true},
    {.type = COMBAT_TYPE_OCCUPY_PLAYER, .autoStart = 0, .bothPlayers = true, .bothPlayersText = kStrOccupyPlayer,
     .enemyBigSkillsInTurn = false, .standInReruns = true},
    {.type = COMBAT_TYPE_RANDROB, .autoStart = 0, .bothPlayers = true, .bothPlayersText = kStrRandRob,
     .standInReruns = true},
    {.type = COMBAT_TYPE_OCCUPY_CITY, .autoStart = 0, .bothPlayers = true, .bothPlayersText = kStrOccupyCity,
     .sceneByFormation = true, .standInReruns = true},
    {.type = COMBAT_TYPE_YUANZHENG_TASK, .autoStart = 1, .standInReruns = true},
    {.type = COMBAT_TYPE_LEGIONBATTLE, .autoStart = 0, .bothPlayers = true, .scene = COMBAT_SCENE_HEROTRIAL,
     .standInReruns = true},
    {.type = COMBAT_TYPE_ARENARECORD, .autoStart = 1, .bothPlayers = true, .bothPlayersText = kStrArena,
     .enemyBigSkillsInTurn = false,
     .resultEvent = ev::Event_ArenaFightRecordEnd_Ack, .end = E::EveryAnswer, .endEvent = ev::Event_ArenaBattleRecordEnd},
    {.type = COMBAT_TYPE_PATA,
     .resultEvent = ev::Event_PataFightResult_Ack, .end = E::Event, .endEvent = ev::Event_PataBattleEnd,
     .standInReruns = true},
    {.type = COMBAT_TYPE_HERO_TRIAL,
     .resultEvent = ev::Event_HeroTrialResult_Ack, .end = E::Event, .endEvent = ev::Event_HeroTrialBattleEnd,
     .standInReruns = true},
    {.type = COMBAT_TYPE_LOCALTEST, .local = true},
};

// Each type's row by the type itself: the fight asks for the running kind's row on every hit
// and every frame of every hero.
constexpr int kTypeLimit = 32;
// Types without a row stay at -1, which find turns into null. COMBAT_TYPE_FRIEND, the fourth row,
// is stored as 3. A new type must lie below kTypeLimit, or this constant expression does not
// compile, and must be unique, since a later row would silently replace an earlier one.
constexpr auto kRowOfType = [] {
    std::array<int, kTypeLimit> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < std::size(kKinds); ++i) rows[static_cast<size_t>(kKinds[i].type)] = static_cast<int>(i);
    return rows;
}();

}  // namespace

namespace kqCombatKinds {

// Rows come in the order written above, not by type number.
std::span<const kqCombatKind> all() { return kKinds; }

const kqCombatKind* find(int type) {
    // The range is checked before the cast, because a negative type would become a huge index.
    if (type < 0 || type >= kTypeLimit) return nullptr;
    const int row = kRowOfType[static_cast<size_t>(type)];
    // Null means the type has no row, so a caller with an unchecked type must test for it.
    return row < 0 ? nullptr : &kKinds[row];
}

}  // namespace kqCombatKinds
