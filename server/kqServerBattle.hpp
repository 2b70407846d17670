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
//   its best stars and a win is paid from the shipped tables (payWin): the answer carries
//   Result, the level and its LevelInfo, BaseInfo, the DataChange of the awards and of the
//   fighters' new records, and RewardData.
// - SaoDang_Req, ForceStarAwardObtain_Req, ResetEliteLevel_Req: from the campaign progress
//   of the fixture's "Campaign" (a level is swept once won with three stars; elite and
//   nightmare sweeps use its attempts; a sweep costs stamina and pays each round as a win's
//   awards and role experience; a star award once per threshold the force's stars reach).
// - The tower (Pata*_Req, TopPataScoreList_Req) from the fixture's "Pata": its record, the
//   floors' two levels (each door fights the shipped lineup its page shows), score awards,
//   cards and ranking; a tower result is checked as a campaign result is, with the level index
//   as the ticket's level id.
// - The hero trials (HeroTrial*_Req) from the fixture's "HeroTrials": the record and the daily
//   count; each difficulty fights the shipped table's lineup that its EnemyIndex names (the one
//   the lineup window shows) for the shipped level's pay; a result's ticket is over the trial
//   level and player 0.
// - The expedition (YuanZheng*_Req, BgzEventInfo_Req, TopBgzScoreList_Req) from the fixture's
//   "YuanZheng": eight floors of eight gates, one of them right, each gate a rival's lineup; the
//   fight carries both sides' hero states, the result's ticket is over the gate and the rival's
//   id, and its states (in percent, held to 0 to 100) carry to the next fight; a win at the right
//   gate passes the floor and waits for its chest, a win at a wrong one closes that gate.
// - The world and legion battles (answerWorldBattle): each result, once its ticket holds, is
//   re-run as a campaign result is, with its kind's combat type.
// - The arena (ArenaInfo_Req and its kin, FightReportList_Req, FightReportInfo_Req) from the
//   fixture's "Arena": the player's arena record, the opponents offered (a refresh offers the
//   next of the pool), a duel fought against the opponent's waves as a campaign level is,
//   its result's ticket over level 0 and the opponent's id; a won duel against a better rank
//   trades the ranks, and every duel leaves a fight report that replays its battle; a report of
//   an attack on the player's defence replays the attacker's waves against that defence.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/kqServerHoldings.hpp"

namespace kqserver {

// What the battle program makes of one battle: its stdout as JSON, or a reason it gave none.
struct BattleRun {
    std::optional<Json> outcome;
    std::string error;
};
using BattleRunner = std::function<BattleRun(const Json& input)>;

// Thrown by a desk that defers its checks (BattleDesk::deferChecks) when a result needs the
// battle program's run of `input` and none was given: nothing has changed yet, and the same
// request asked again with that run given (BattleDesk::giveRun) goes on from there.
struct BattleCheckNeeded {
    Json input;
};

// Runs `program /dev/stdin --outcome-only` (no shell) with the input on its standard input, from
// a temporary file unlinked before the program starts, and reads its JSON output (the outcome
// without the per-round log, which no check reads); the program inherits no other descriptor of
// the server. A program that cannot start, fails or prints no JSON object
// gives an error.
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
// The waves of fighters of a fixture's waves (lists of TemplateId, Level, FormationIndex and the
// HP, Attack, Defend and IsBoss the level gives them); nothing for a malformed one.
std::optional<Json> waveFighters(const Json& waves);
// An enemy of a shipped lineup as a fixture's wave holds it: the stand-in's own numbers for its
// level, times the lineup's weight.
Json standInEnemy(long long templateId, long long level, long long cell, double weight = 1, bool boss = false);
// A side of a BattleInfo, {FightSideListLen, FightSideList}, of waves of fighters.
Json battleSide(const Json& waves);
// The fighters of three teams (LayOut1 to LayOut3 of `teams`), one wave a team that holds a
// hero; nothing when a team names a hero `heroes` lacks or no team holds one.
std::optional<Json> teamWaves(const Json& heroes, const Json& teams);
// The BattleInfo of a one-wave fight of two lineups' fighters (lineupFighters) with their
// formation ids: the seed given (a fresh one without), 30 rounds, and the start ticket for the
// login ticket.
Json lineupBattleInfo(const Json& own, const Json& enemy, long long ownFormation, long long enemyFormation,
                      const std::string& loginTicket, std::optional<long long> seed = std::nullopt);

// Whether the client fights a battle of the combat type on automatic from its start to its
// end (the expedition and its tasks, the arena, a friend's duel, an arena record, a legion
// boss): only such a battle's result can be re-run and compared.
bool fightsOnAutomatic(int combatType);

class BattleDesk;
// The world map's and the legion's battles (kqServerWorldLegion.cpp): the ready and result
// requests of the resource nodes, rob points, cities, the expedition event's tasks, the legion
// bosses and the legion battle, each result confirmed by the desk's run; nothing for another
// message.
std::optional<FeatureAnswer> answerWorldBattle(Json& fixture, int msgId, const Json& msg, BattleDesk& desk);
// The legion battle (kqServerLegionBattle.cpp): its state, sign-up, matched legions, the
// matched member's battle and its result, the log and the two rankings; nothing for another
// message.
std::optional<FeatureAnswer> answerLegionBattle(Json& fixture, int msgId, const Json& msg, BattleDesk& desk);
// The legion battle's state for the whole run: "" (the fixture's), "sign-up", "signed",
// "fights" or "over".
void setLegionBattlePhase(const std::string& phase);
std::string legionBattlePhase();
bool isLegionBattlePhase(const std::string& phase);

class BattleDesk {
public:
    using Seeds = std::function<long long()>;
    BattleDesk();

    void useRunner(BattleRunner runner) { m_runner = std::move(runner); }
    void useSeeds(Seeds seeds) { m_seeds = std::move(seeds); }
    // The seed of the next battle the stand-in issues: a fresh one, or the one a test gave.
    long long nextSeed() { return m_seeds(); }
    // The login ticket the client signs with (the enter-game request's).
    void useLoginTicket(std::string ticket) { m_loginTicket = std::move(ticket); }
    // A server that must not wait for the battle program under its lock defers the checks:
    // a result whose run was not given throws BattleCheckNeeded instead of running it.
    void deferChecks(bool on) { m_deferChecks = on; }
    const BattleRunner& runner() const { return m_runner; }
    // The run of `input`, made elsewhere, for the next answers to use; forgetRun drops it.
    void giveRun(Json input, BattleRun run) { m_given.emplace(std::move(input), std::move(run)); }
    void forgetRun() { m_given.reset(); }

    // The answer to a battle request, or nothing for another message. The result request the
    // desk took last (the same message with the same BattleResult ticket: the same battle,
    // result and energy), asked again before any other battle request, gets the answer it
    // got the first time and changes nothing: a client whose first answer came late or
    // unreadable sends it again, and must see its win without being paid twice.
    std::optional<FeatureAnswer> answer(Json& fixture, int msgId, const Json& msg);
    // What a won stage or trial level pays, as the shipped tables write it and its window shows
    // it before the fight: its award cells (gold and role experience among them), the role
    // experience of its label, and each fighting hero's experience and skill points.
    struct WinPay {
        Json awards = Json::array();
        long long roleExp = 0, heroExp = 0, skillPoints = 0;
    };
    // A campaign stage's in a mode: its award list and gold (stageAwards), its force's
    // win<Mode>LevelRoleExp and win<Mode>LevelSkillPoint (config/force/force.csv) and its own
    // awardExp<Mode> (config/force/force_set.csv).
    static WinPay stagePay(long long levelId, long long levelMode);
    // A hero trial level's: its awardInfo, and its type's winRoleExp, winHeroExp and
    // winSkillPoint (config/heroTrial.json).
    static WinPay trialPay(long long type, long long number);
    // Pays a win, or one round of a sweep (no fighters): each award cell (a role-experience cell
    // lifts the role), the role experience, then each hero of the lineup's fighting cells
    // (`layOut`: template ids, cells 1 to 9) its experience and skill points, its new record in
    // `change`. The awards paid as records, the role experience of the label last.
    static Json payWin(Json& game, const WinPay& pay, const Json& layOut, DataChange& change);
    // A campaign level's enemies in a mode: the fixture's "Levels" entry, else the shipped
    // stage's lineup of the mode as one wave; null when neither has it. What it pays is
    // stagePay's, never the fixture's.
    static Json campaignLevel(const Json& fixture, long long levelId, long long levelMode);
    // Whether the reported BattleResult can be the battle's (its ready answer's BattleInfo, of
    // the client's combat type): a Result of 0 to 3 stars that the own lineup can reach, an
    // Energy of 0 to 100, and, for a kind that fights on automatic (fightsOnAutomatic), the
    // battle program's own run of it (with the `extra` members of the program's input) giving
    // that Result. Nothing when it holds, else the refusal (the caller keeps the battle then,
    // so that its true result may still come). A kind fought by hand is not re-run: the
    // request does not say when the player tapped, so no run can tell its outcome.
    // Deferred without the run given: BattleCheckNeeded.
    // `run`, when given, receives the program's outcome of a confirmed result (left as it is
    // for a kind fought by hand).
    std::optional<FeatureAnswer> confirmRun(const Json& battleInfo, int combatType, const Json& battleResult,
                                            const Json& extra = Json::object(), Json* run = nullptr);

private:
    std::optional<FeatureAnswer> answerOnce(Json& fixture, int msgId, const Json& msg);
    FeatureAnswer ready(Json& fixture, const Json& msg);
    FeatureAnswer result(Json& fixture, const Json& msg);
    // The campaign's other requests and the tower (kqServerBattleModes.cpp).
    FeatureAnswer sweep(Json& fixture, const Json& msg);
    FeatureAnswer starAward(Json& fixture, const Json& msg);
    FeatureAnswer resetElite(Json& fixture, const Json& msg);
    FeatureAnswer pataFight(Json& fixture, const Json& msg);
    FeatureAnswer pataResult(Json& fixture, const Json& msg);
    FeatureAnswer pataSweep(Json& fixture, const Json& msg);
    FeatureAnswer pataScoreAward(Json& fixture, const Json& msg);
    FeatureAnswer pataCard(Json& fixture, const Json& msg);
    void dealPataCards();
    FeatureAnswer pataRank(Json& fixture);
    static Json& pataInfo(Json& fixture);
    FeatureAnswer trialFight(Json& fixture, const Json& msg);
    FeatureAnswer trialResult(Json& fixture, const Json& msg);
    FeatureAnswer trialSweep(Json& fixture, const Json& msg);
    static Json& trialInfo(Json& fixture);
    FeatureAnswer expeditionRival(Json& fixture, const Json& msg);
    FeatureAnswer expeditionFight(Json& fixture, const Json& msg);
    FeatureAnswer expeditionResult(Json& fixture, const Json& msg);
    FeatureAnswer expeditionBox(Json& fixture, const Json& msg);
    FeatureAnswer expeditionScoreAward(Json& fixture, const Json& msg);
    FeatureAnswer expeditionReset(Json& fixture);
    FeatureAnswer expeditionRank(Json& fixture);
    static Json& expeditionInfo(Json& fixture);
    // The expedition record as its info answer sends it, the chest of the floor climbed in it.
    static Json expeditionView(Json& fixture);
    // The arena (kqServerArena.cpp).
    FeatureAnswer arenaRecord(Json& fixture);
    FeatureAnswer arenaClearCd(Json& fixture);
    FeatureAnswer arenaResetCount(Json& fixture);
    FeatureAnswer arenaRefresh(Json& fixture);
    FeatureAnswer arenaSaveDefence(Json& fixture, const Json& msg);
    FeatureAnswer arenaFight(Json& fixture, const Json& msg);
    FeatureAnswer arenaResult(Json& fixture, const Json& msg);
    FeatureAnswer arenaReportList(Json& fixture, const Json& msg);
    FeatureAnswer arenaReport(Json& fixture, const Json& msg);
    static Json& arenaInfo(Json& fixture);
    // Today's trial entry of the request's HeroTrialType, and its Level as it is fought
    // (`level`: the shipped difficulty's lineup); nothing when the type is not open today or
    // the table lacks the level.
    static Json* trialOf(Json& fixture, const Json& msg, Json& level);
    // A won trial level's pay (to the heroes of `layOut`), and the answer's parts.
    static FeatureAnswer trialGain(Json& fixture, Json& trial, const WinPay& pay, const Json& layOut, long long stars,
                                   FeatureAnswer a);
    // "Campaign"."Progress" of a mode: level records by level id.
    static Json& levelProgress(Json& fixture, long long levelMode);
    // A shipped stage's awards in a mode, as the stage dialog shows them: the entries of its
    // award list (config/force/force_award.csv), then its gold.
    static Json stageAwards(long long levelId, long long levelMode);
    // The stamina a stage's force asks in a mode, on entering it or on winning it.
    static long long stageStamina(long long levelId, long long levelMode, bool win);

    // A BattleInfo with its start ticket: the enemy waves in the fixture's form against the
    // request's lineup (LayOut, FormationId); nothing for a bad wave or lineup.
    std::optional<Json> battleInfo(Json& fixture, const Json& waves, const Json& msg);
    // Checks a reported result against the battle it belongs to: the seed, the lineup it was
    // started with (`layOut`, when not null: a LayOut the result names must be it), the ticket over
    // levelId and playerId, and confirmRun. Nothing when it holds (stars then has the result),
    // else the refusal.
    std::optional<FeatureAnswer> checkReport(const Json& battleInfo, int combatType, const Json& msg,
                                             const Json& levelId, const Json& playerId, long long& stars,
                                             const Json& layOut, const Json& extra = Json::object());

    struct Started {
        Json battleInfo;
        long long levelMode = 1, forceMapId = 0;
        Json layOut;  // the ready request's lineup
    };
    struct PataStarted {
        Json battleInfo;
        long long floor = 0, levelIndex = 0;
        Json layOut;  // the fight request's lineup, where its result names it (null: not checked)
    };
    std::map<long long, Started> m_started;  // by level id
    std::optional<PataStarted> m_pata;
    std::optional<PataStarted> m_trial;       // floor: the trial type, levelIndex: its level
    std::optional<PataStarted> m_expedition;  // floor: the gate, levelIndex: the rival's id
    long long m_expeditionFloor = 0;          // the floor the kept expedition battle is fought on
    std::optional<PataStarted> m_arena;       // floor: the opponent's id
    Json m_expeditionStates;                  // the hero states the kept expedition battle starts with
    // The latest result taken, by message id and result ticket, with its answer.
    std::optional<std::pair<std::pair<int, std::string>, FeatureAnswer>> m_taken;
    // The cards of the latest won or swept floor: open until all three are turned, with the
    // ones turned so far.
    bool m_pataCardDue = false;
    std::vector<long long> m_pataCardsTaken;
    long long m_pataDeals = 0;
    BattleRunner m_runner;
    bool m_deferChecks = false;
    std::optional<std::pair<Json, BattleRun>> m_given;
    Seeds m_seeds;
    std::string m_loginTicket;
};

}  // namespace kqserver
