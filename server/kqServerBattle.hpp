#pragma once
// The stand-in server's campaign battles. The server decides what is fought and checks what
// the client reports, but holds no battle rules: it re-runs a reported battle with the separate
// headless battle program (kq-battle) and compares.
//
// - LevelBattleReady_Req: the level's waves from the fixture ("Levels", by level id), the
//   player's heroes from the request's lineup (LayOut: twelve template ids, cells 1 to 9
//   fight), a fresh seed and the start ticket: the MD5 digest (upper-case hexadecimal) of the
//   login ticket, the enemy side's hero values, the own side's and the seed, as the client
//   checks it. The battle is kept until its result arrives.
// - LevelBattleResultSyn_Req: refused (EErrorCode_BattleTicketWrong) unless it names the kept
//   battle's level and seed and its ticket is the MD5 digest of "Result:..;Energy:..;
//   RandomSeed:..;LevelId:..;PlayerId:0;Ticket:" and the login ticket; refused
//   (EErrorCode_BattleResultRefused) when its Energy is outside 0 to 100 or the battle
//   program's run of the same record, type and seed gives another Result (the battle stays
//   kept, so its true result may still come). Else the level keeps
//   its best stars and the answer carries Result, the level and its LevelInfo, BaseInfo, an
//   empty DataChange and RewardData (gold by stars, written into the wealth).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "server/kqServerHoldings.hpp"

namespace kqserver {

// What the battle program makes of one battle: its stdout as JSON, or a reason it gave none.
struct BattleRun {
    std::optional<Json> outcome;
    std::string error;
};
using BattleRunner = std::function<BattleRun(const Json& input)>;

// Runs `program FILE` (no shell) on the input written to a temporary file and reads its JSON
// output; a program that cannot start, fails or prints no JSON object gives an error.
BattleRun runBattleProgram(const std::string& program, const Json& input);
// The battle program next to the running executable ("kq-battle").
std::string defaultBattleProgram();

// A number in a ticket or sign text: a whole number as it is, another with at most 14
// significant digits (4096, never 4096.0); a text stays as it is.
std::string ticketNumber(const Json& value);
// The start ticket of a BattleInfo for the login ticket.
std::string startTicket(const Json& battleInfo, const std::string& loginTicket);
// The result ticket of a result request.
std::string resultTicket(const Json& result, const Json& energy, const Json& seed, const Json& levelId,
                         const Json& playerId, const std::string& loginTicket);

// The fighters of a lineup (LayOut: twelve template ids, cells 1 to 9 fight) from the hero
// records `heroes` (a HeroDataList), their values growing with each hero's level; nothing
// when a cell names a hero the records lack, or for an empty lineup or one of over five.
std::optional<Json> lineupFighters(const Json& heroes, const Json& layOut);
// A side of a BattleInfo, {FightSideListLen, FightSideList}, of waves of fighters.
Json battleSide(const Json& waves);
// The BattleInfo of a one-wave fight of two lineups' fighters (lineupFighters) with their
// formation ids: a fresh seed, 30 rounds, and the start ticket for the login ticket.
Json lineupBattleInfo(const Json& own, const Json& enemy, long long ownFormation, long long enemyFormation,
                      const std::string& loginTicket);

class BattleDesk {
public:
    using Seeds = std::function<long long()>;
    BattleDesk();

    void useRunner(BattleRunner runner) { m_runner = std::move(runner); }
    void useSeeds(Seeds seeds) { m_seeds = std::move(seeds); }
    // The login ticket the client signs with (the enter-game request's).
    void useLoginTicket(std::string ticket) { m_loginTicket = std::move(ticket); }

    // The answer to a battle request, or nothing for another message.
    std::optional<FeatureAnswer> answer(Json& fixture, int msgId, const Json& msg);

private:
    FeatureAnswer ready(Json& fixture, const Json& msg);
    FeatureAnswer result(Json& fixture, const Json& msg);

    struct Started {
        Json battleInfo;
        long long levelMode = 1, forceMapId = 0;
    };
    std::map<long long, Started> m_started;  // by level id
    std::map<long long, long long> m_stars;  // best stars by level id
    BattleRunner m_runner;
    Seeds m_seeds;
    std::string m_loginTicket;
};

}  // namespace kqserver
