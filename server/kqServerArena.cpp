// The stand-in's arena, from the fixture's "Arena": the player's arena record ("Info": the
// role's rank record, challenge counts, stored defence lineup), a pool of opponents
// ("Opponents": each an arena record, its defence as the client shows it, and the waves it is
// fought as, in the campaign's form) of which "Shown" are offered at a time, the awards of a won
// and a lost duel, and the fight reports ("Reports", newest last: the player's duels, and the
// fixture's own, such as an attack on the player's defence, whose battle is made from its seed).
// The prices of the cool-down clear and of each new round of
// challenges are the game's (`arenaBattle` of config/game_common.json), and the rounds a day
// its VIP levels allow (`arenaResetNum` of config/vip.csv).
#include <algorithm>
#include <ctime>
#include <map>
#include <vector>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerData.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

constexpr int kCombatTypeArena = 2;        // COMBAT_TYPE_ARENA
constexpr long long kFightTypeArena = 1;   // EFightType_Arena
constexpr size_t kLayoutPlaces = 12;       // a lineup's places: nine cells, three supports
constexpr long long kArenaRounds = 30;     // as every duel's
long long serverTime() { return ServerClock::shared().utcNow(); }

long long playerIdOf(const Json& opponent) {
    return opponent.is_object() ? intField(opponent.value("ArenaBaseInfo", Json::object()), "PlayerId").value_or(0) : 0;
}

// The twelve places of a stored lineup's hero entries (FormationIndex 1 to 12).
Json layOutOf(const Json& heroList) {
    Json layOut = Json::array();
    for (size_t i = 0; i < kLayoutPlaces; ++i) layOut.push_back(0);
    if (heroList.is_array())
        for (const Json& h : heroList) {
            const std::optional<long long> place = intField(h, "FormationIndex"), id = intField(h, "TemplateId");
            if (place && id && *place >= 1 && *place <= static_cast<long long>(kLayoutPlaces))
                layOut[static_cast<size_t>(*place - 1)] = *id;
        }
    return layOut;
}

// A report of an attack on the player's defence comes in the fixture with its seed alone
// ("Battle": {"RandomSeed"}). Its battle is made the first time the arena is walked: the
// attacker's waves (SelfRoleId, one of the opponents) against the defence stored then, so that
// every replay plays the one fight the report tells of, whatever the defence becomes.
void makeDefenceBattles(Json& fixture, Json& a) {
    for (Json& report : a["Reports"]) {
        if (!report.is_object() || !report.contains("Battle") || !report["Battle"].is_object() ||
            report["Battle"].contains("BattleInfo"))
            continue;
        const Json seed = report["Battle"].value("RandomSeed", Json());
        const long long attackerId = intField(report, "SelfRoleId").value_or(0);
        const Json* attacker = nullptr;
        for (const Json& o : a["Opponents"])
            if (playerIdOf(o) == attackerId) attacker = &o;
        const Json& defence = a["Info"]["FormationInfo"];
        const std::optional<Json> waves = attacker ? waveFighters(attacker->value("Waves", Json())) : std::nullopt;
        const std::optional<Json> own = lineupFighters(
            heroList(part(fixture, "EnterGame")),
            layOutOf(defence.value("FormationHeroInfo", Json::object()).value("HeroList", Json::array())));
        // A report the fixture cannot make a battle of stays without one: its replay is refused.
        if (!seed.is_number_integer() || !waves || !own) {
            report.erase("Battle");
            continue;
        }
        Json info = Json::object();
        info["RandomSeed"] = seed;
        info["MaxRoundNum"] = kArenaRounds;
        info["SelfHeroList"] = battleSide(*waves);
        info["EnemyHeroList"] = battleSide(Json::array({*own}));
        info["SelfFormation"] = {
            {"FormationId", intField(attacker->value("FormationInfo", Json::object()), "FormationId").value_or(0)},
            {"FormationLevel", 0}};
        info["EnemyFormation"] = {{"FormationId", intField(defence, "FormationId").value_or(0)}, {"FormationLevel", 0}};
        info["EnemyRoleId"] = report.value("EnemyRoleId", Json(0));
        report["Battle"] = {{"BattleInfo", std::move(info)},
                            {"SelfRoleId", report.value("SelfRoleId", Json(0))},
                            {"EnemyRoleId", report.value("EnemyRoleId", Json(0))}};
    }
}

// The defence as the role holds its heroes now: each at the role's level, stars, quality and
// fight value, and a hero the role no longer has (a stage's role holds other heroes than the
// fixture's first one) leaves it.
void settleDefence(Json& fixture, Json& a) {
    Json& list = part(part(a["Info"], "FormationInfo"), "FormationHeroInfo")["HeroList"];
    if (!list.is_array()) return;
    Json kept = Json::array();
    for (Json hero : list) {
        const Json* held = heroOf(part(fixture, "EnterGame"), intField(hero, "TemplateId").value_or(0));
        if (!held) continue;
        for (const char* key : {"Level", "Star", "Quality", "FightValue"})
            if (held->contains(key)) hero[key] = (*held)[key];
        kept.push_back(std::move(hero));
    }
    list = std::move(kept);
}

// A ladder offers a player rivals a win can carry him past. Where every player of the pool
// stands below the player's rank (a stage's role high on the ladder, or one who has beaten them
// all), the pool is the players ranked just around him: in their order, on the ranks nearest his
// own, above him first where the ladder holds any.
void seatRivals(Json& a) {
    const long long own = intField(a["Info"]["ArenaBaseInfo"], "Rank").value_or(0);
    Json& pool = a["Opponents"];
    if (own <= 0 || pool.empty()) return;
    std::vector<Json*> rivals;
    for (Json& o : pool) {
        if (!o.is_object()) continue;
        const long long rank = intField(o.value("ArenaBaseInfo", Json::object()), "Rank").value_or(0);
        if (rank > 0 && rank < own) return;
        rivals.push_back(&o);
    }
    std::stable_sort(rivals.begin(), rivals.end(), [](const Json* x, const Json* y) {
        return intField(x->value("ArenaBaseInfo", Json::object()), "Rank").value_or(0) <
               intField(y->value("ArenaBaseInfo", Json::object()), "Rank").value_or(0);
    });
    std::vector<long long> ranks;
    for (long long d = 1; ranks.size() < rivals.size(); ++d) {
        if (own - d >= 1) ranks.push_back(own - d);
        if (ranks.size() < rivals.size()) ranks.push_back(own + d);
    }
    std::sort(ranks.begin(), ranks.end());
    for (size_t i = 0; i < rivals.size(); ++i) part(*rivals[i], "ArenaBaseInfo")["Rank"] = ranks[i];
}

// The fixture's arena part with every member the answers walk made first: a member added
// later would move the others from under the references held.
Json& arena(Json& fixture) {
    part(fixture, "EnterGame");
    Json& a = part(fixture, "Arena");
    Json& info = part(a, "Info");
    for (const char* key : {"ArenaBaseInfo", "CombatInfo", "FormationInfo"}) part(info, key);
    listPart(a, "Opponents");
    listPart(a, "Reports");
    settleDefence(fixture, a);
    makeDefenceBattles(fixture, a);
    seatRivals(a);
    return a;
}

// An opponent's arena record with the figures his player record holds where the fixture keeps
// one ("Players"): his level, power and VIP level read as his details, the rank list and his
// legion show them.
Json rivalBaseOf(const Json& fixture, const Json& opponent) {
    Json base = opponent.value("ArenaBaseInfo", Json::object());
    const auto players = fixture.find("Players");
    if (players == fixture.end() || !players->is_object()) return base;
    const auto profile = players->find(std::to_string(playerIdOf(opponent)));
    if (profile == players->end() || !profile->is_object()) return base;
    for (const char* key : {"Level", "FightValue", "VipLevel"})
        if (profile->contains(key)) base[key] = (*profile)[key];
    return base;
}

// An opponent as the client sees any player with a team: the arena record and the defence's
// heroes (FormationHeroInfo.HeroList), not the waves it is fought as.
Json shownOpponent(const Json& fixture, const Json& opponent) {
    Json shown = Json::object();
    shown["ArenaBaseInfo"] = rivalBaseOf(fixture, opponent);
    const Json formation = opponent.value("FormationInfo", Json::object());
    shown["FormationHeroInfo"] = formation.value("FormationHeroInfo", Json{{"HeroList", Json::array()}});
    return shown;
}

// The game's arena prices: the cool-down clear, and the n-th round of challenges (from 0),
// whose price past the list's end is its last.
struct ArenaPrices {
    long long clearCd = 0;
    std::vector<long long> rounds;
    long long round(long long n) const {
        if (rounds.empty()) return 0;
        return rounds[static_cast<size_t>(std::min<long long>(std::max<long long>(n, 0), static_cast<long long>(rounds.size()) - 1))];
    }
};

long long numberOf(const Json& v) {
    if (v.is_number()) return v.get<long long>();
    if (v.is_string()) try {
            return std::stoll(v.get<std::string>());
        } catch (...) {
        }
    return 0;
}

const ArenaPrices& arenaPrices() {
    static const ArenaPrices prices = [] {
        ArenaPrices p;
        const Json battle = gameCommon().value("arenaBattle", Json::object());
        p.clearCd = numberOf(battle.value("clearCdNeedDiamond", Json(0)));
        for (const Json& v : battle.value("refreshNeedDiamond", Json::array())) p.rounds.push_back(numberOf(v));
        return p;
    }();
    return prices;
}

// The rounds of challenges a VIP level may buy a day, from the VIP table; 0 for a level it lacks.
long long resetsAllowed(long long vipLevel) {
    static const std::map<long long, long long> allowed = [] {
        std::map<long long, long long> read;
        forEachCsvRow(readSourceFile("config/vip.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          size_t levelAt = names.size(), resetAt = names.size();
                          for (size_t i = 0; i < names.size(); ++i) {
                              if (names[i] == "vipLevel") levelAt = i;
                              if (names[i] == "arenaResetNum") resetAt = i;
                          }
                          if (levelAt >= cells.size() || resetAt >= cells.size()) return;
                          try {
                              read[std::stoll(cells[levelAt])] = std::stoll(cells[resetAt]);
                          } catch (...) {
                          }
                      });
        return read;
    }();
    const auto it = allowed.find(vipLevel);
    return it == allowed.end() ? 0 : it->second;
}

// The diamonds a new best rank pays, config/arenaBestRankAward's: each place gained beyond the
// best rank so far pays its band's, a band running from its row's place to the next row's.
long long bestRankAward(long long best, long long rank) {
    static const TableRows bands = readTable("config/arenaBestRankAward.csv");
    long long sum = 0;
    for (auto band = bands.begin(); band != bands.end(); ++band) {
        const auto next = std::next(band);
        if (next == bands.end()) break;
        const long long from = std::max(rank, band->first), to = std::min(best - 1, next->first - 1);
        if (to >= from) sum += (to - from + 1) * static_cast<long long>(cell(bands, band->first, "awardDiamond"));
    }
    return sum;
}

// The opponents offered now: "Shown" of the pool from the refreshes made, best rank first.
Json offered(Json& fixture) {
    Json& a = arena(fixture);
    const Json pool = listPart(a, "Opponents");
    Json list = Json::array();
    const long long size = static_cast<long long>(pool.size());
    const long long shown = std::min(intField(a, "Shown").value_or(size), size);
    const long long first = size > 0 ? intField(a, "Refreshes").value_or(0) % size : 0;
    for (long long i = 0; i < shown; ++i) list.push_back(shownOpponent(fixture, pool[static_cast<size_t>((first + i) % size)]));
    std::stable_sort(list.begin(), list.end(), [](const Json& x, const Json& y) {
        return intField(x.value("ArenaBaseInfo", Json::object()), "Rank").value_or(0) <
               intField(y.value("ArenaBaseInfo", Json::object()), "Rank").value_or(0);
    });
    return {{"RankList", list}};
}

Json* opponentOf(Json& fixture, long long playerId) {
    for (Json& o : listPart(arena(fixture), "Opponents"))
        if (playerIdOf(o) == playerId) return &o;
    return nullptr;
}

bool isOffered(Json& fixture, long long playerId) {
    const Json players = offered(fixture);
    for (const Json& o : players["RankList"])
        if (playerIdOf(o) == playerId) return true;
    return false;
}

// The stored defence lineup's hero entries for a twelve-slot lineup of held heroes.
Json defenceHeroes(Json& game, const Json& layOut) {
    Json list = Json::array();
    for (size_t i = 0; i < layOut.size(); ++i) {
        const std::optional<long long> id = layOut[i].is_number_integer() ? std::optional(layOut[i].get<long long>()) : std::nullopt;
        if (!id || *id == 0) continue;
        const Json* hero = heroOf(game, *id);
        if (!hero) continue;
        Json entry = {{"FormationIndex", static_cast<long long>(i) + 1}, {"TemplateId", *id}};
        for (const char* key : {"Level", "FightValue", "Star", "Quality"}) entry[key] = hero->value(key, Json(0));
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

Json& BattleDesk::arenaInfo(Json& fixture) { return part(arena(fixture), "Info"); }

FeatureAnswer BattleDesk::arenaRecord(Json& fixture) {
    FeatureAnswer a;
    Json players = offered(fixture);
    Json& info = arenaInfo(fixture);
    for (const char* key : {"ArenaBaseInfo", "CombatInfo", "FormationInfo"}) a.retData[key] = part(info, key);
    a.retData["PlayersInfo"] = std::move(players);
    return a;
}

FeatureAnswer BattleDesk::arenaClearCd(Json& fixture) {
    const long long price = arenaPrices().clearCd;
    Json& combat = part(arenaInfo(fixture), "CombatInfo");
    // Nothing to clear before a duel, or after a clear.
    if (intField(combat, "LastCombatTm").value_or(0) == 0) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    if (!spend(game, "MoneyDiamond", price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    combat["LastCombatTm"] = 0;
    FeatureAnswer a;
    a.retData["CombatInfo"] = combat;
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

FeatureAnswer BattleDesk::arenaResetCount(Json& fixture) {
    Json& combat = part(arenaInfo(fixture), "CombatInfo");
    // A new round only when this one is used up, and only as many a day as the VIP level allows.
    if (intField(combat, "CombatCount").value_or(0) < intField(combat, "MaxCombatCount").value_or(0))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    const long long resets = intField(combat, "ResetCount").value_or(0);
    if (resets >= resetsAllowed(intField(part(game, "BaseInfo"), "VipLevel").value_or(0)))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    if (!spend(game, "MoneyDiamond", arenaPrices().round(resets))) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    combat["CombatCount"] = 0;
    combat["ResetCount"] = intField(combat, "ResetCount").value_or(0) + 1;
    FeatureAnswer a;
    a.retData["CombatInfo"] = combat;
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

FeatureAnswer BattleDesk::arenaRefresh(Json& fixture) {
    Json& a = arena(fixture);
    a["Refreshes"] = intField(a, "Refreshes").value_or(0) + 1;
    FeatureAnswer answer;
    answer.retData = offered(fixture);
    return answer;
}

FeatureAnswer BattleDesk::arenaSaveDefence(Json& fixture, const Json& msg) {
    Json& game = fixture["EnterGame"];
    const auto formationId = intField(msg, "FormationId");
    const Json layOut = msg.is_object() ? msg.value("LayOut", Json()) : Json();
    // A lineup the player can field: twelve places of held heroes, one to five of them in cells
    // 1 to 9.
    if (!formationId || !savedLayoutHeroes(game, msg) || !lineupFighters(heroList(game), layOut))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json heroes = defenceHeroes(game, layOut);
    Json& info = arenaInfo(fixture);
    Json& formation = part(info, "FormationInfo");
    formation["FormationId"] = *formationId;
    formation["FormationHeroInfo"] = {{"HeroList", std::move(heroes)}};
    if (const auto godEquip = intField(msg, "GodEquipId")) part(info, "ArenaBaseInfo")["GodEquipId"] = *godEquip;
    FeatureAnswer a;
    a.retData["FormationInfo"] = arenaInfo(fixture)["FormationInfo"];
    return a;
}

FeatureAnswer BattleDesk::arenaFight(Json& fixture, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto playerId = intField(msg, "PlayerId");
    if (!playerId || !isOffered(fixture, *playerId)) return bad;
    const Json& combat = part(arenaInfo(fixture), "CombatInfo");
    if (intField(combat, "CombatCount").value_or(0) >= intField(combat, "MaxCombatCount").value_or(0))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    const Json opponent = *opponentOf(fixture, *playerId);
    std::optional<Json> battle = battleInfo(fixture, opponent.value("Waves", Json()), msg);
    if (!battle) return bad;
    (*battle)["EnemyRoleId"] = *playerId;
    (*battle)["EnemyFormation"]["FormationId"] =
        intField(opponent.value("FormationInfo", Json::object()), "FormationId").value_or(0);
    (*battle)["Ticket"] = startTicket(*battle, m_loginTicket);
    m_arena = PataStarted{*battle, *playerId, 0};
    FeatureAnswer a;
    a.retData["BattleInfo"] = *battle;
    return a;
}

FeatureAnswer BattleDesk::arenaResult(Json& fixture, const Json& msg) {
    if (!m_arena || intField(msg, "PlayerId") != m_arena->floor) return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    const long long rival = m_arena->floor;
    long long stars = 0;
    // The ticket of a duel: level 0 and the opponent's id.
    if (std::optional<FeatureAnswer> refused = checkReport(m_arena->battleInfo, kCombatTypeArena, msg, 0, rival, stars, Json()))
        return *refused;
    const Json battle = m_arena->battleInfo;
    m_arena.reset();

    Json& a = arena(fixture);
    Json& game = fixture["EnterGame"];
    Json& base = a["Info"]["ArenaBaseInfo"];
    Json& combat = a["Info"]["CombatInfo"];
    combat["CombatCount"] = intField(combat, "CombatCount").value_or(0) + 1;
    combat["LastCombatTm"] = serverTime();
    const long long ownRank = intField(base, "Rank").value_or(0);
    long long isBest = 0, bestAward = 0;
    Json* opponent = opponentOf(fixture, rival);
    const Json rivalBase = opponent ? rivalBaseOf(fixture, *opponent) : Json::object();
    if (opponent && stars > 0) {
        // A won duel against a better rank trades the two ranks.
        const long long theirRank = intField(rivalBase, "Rank").value_or(0);
        if (theirRank > 0 && (ownRank == 0 || theirRank < ownRank)) {
            part(*opponent, "ArenaBaseInfo")["Rank"] = ownRank;
            base["Rank"] = theirRank;
            const long long best = intField(base, "BestRank").value_or(0);
            if (best == 0 || theirRank < best) {
                base["BestRank"] = theirRank;
                isBest = 1;
                bestAward = bestRankAward(best, theirRank);
            }
        }
    }
    // The awards are currencies, which the answer's Wealth carries; a new best rank's diamonds
    // come first, as its popup shows them.
    Json rewards = Json::array();
    if (bestAward > 0) rewards.push_back({{"AwardType", 2}, {"AwardId", -1}, {"AwardCount", bestAward}});
    for (const Json& award : a.value(stars > 0 ? "WinAwards" : "LoseAwards", Json::array())) rewards.push_back(award);
    DataChange unused;
    grantAwards(game, rewards, unused);

    const Json ownId = base.value("PlayerId", Json(0));
    const Json rank = base.value("Rank", Json(0));
    Json& reports = a["Reports"];
    // The report as the record window lists it: the outcome for the player, the places his rank
    // rose (above 0) or fell, and the other player.
    const long long newRank = intField(base, "Rank").value_or(0);
    reports.push_back({{"Id", static_cast<long long>(reports.size()) + 1},
                       {"SelfRoleId", ownId},
                       {"EnemyRoleId", rival},
                       {"BattleResult", stars > 0 ? 1 : 0},
                       {"ChangeRank", ownRank > 0 && newRank > 0 ? ownRank - newRank : 0},
                       {"HeadIconId", rivalBase.value("HeadIconId", Json(0))},
                       {"PlayerName", rivalBase.value("RoleName", Json(""))},
                       {"PlayerLevel", rivalBase.value("Level", Json(0))},
                       {"RecordTm", serverTime()},
                       {"Battle", {{"BattleInfo", battle}, {"SelfRoleId", ownId}, {"EnemyRoleId", rival}}}});

    FeatureAnswer answer;
    answer.retData["IsBestRank"] = isBest;
    answer.retData["Rank"] = rank;
    answer.retData["CombatInfo"] = combat;
    answer.retData["PlayersInfo"] = offered(fixture);
    answer.retData["Wealth"] = wealthOf(game);
    answer.retData["RewardData"] = {{"ItemList", rewards}};
    answer.retData["Result"] = stars;
    return answer;
}

FeatureAnswer BattleDesk::arenaReportList(Json& fixture, const Json& msg) {
    if (intField(msg, "FightType") != kFightTypeArena) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json list = Json::array();
    const Json& reports = listPart(arena(fixture), "Reports");
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        Json entry = *it;
        entry.erase("Battle");
        list.push_back(std::move(entry));
    }
    FeatureAnswer a;
    a.retData["FightReportListLen"] = list.size();
    a.retData["FightReportList"] = std::move(list);
    return a;
}

FeatureAnswer BattleDesk::arenaReport(Json& fixture, const Json& msg) {
    const auto id = intField(msg, "Id");
    for (const Json& r : listPart(arena(fixture), "Reports"))
        if (id && intField(r, "Id") == *id && r.contains("Battle")) {
            FeatureAnswer a;
            a.retData = r["Battle"];
            return a;
        }
    return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
}

}  // namespace kqserver
