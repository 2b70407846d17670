/*
 * Builds battles, gives them to the client with a ticket, and later accepts or refuses the result
 * the client reports. A request enters at BattleDesk::answer, which replays the last accepted
 * answer for a resent ticket and otherwise passes it to answerOnce, where the message id picks the
 * handler. A campaign battle is kept in m_started under its level id from ready until result,
 * which first has checkReport compare seed, lineup and ticket, and only then erases the battle,
 * moves the progress and pays. For fights that run on automatic, confirmRun also has a separate
 * program fight the same battle, and both results must agree. Lineups, enemy waves and tickets
 * come from free functions, and both tickets depend on the login ticket.
 */
#include "server/kqServerBattle.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"
#include "server/kqServerHoldings.hpp"

// Passed to posix_spawn, so the battle program runs with the server's own environment.
extern char** environ;

namespace kqserver {

namespace {

// The stand-in's own numbers for the player's heroes in battle, by hero level.
constexpr long long kHpBase = 400, kHpPerLevel = 80;
// A level 10 hero therefore gets 400 + 80 * 10 = 1200 HP, 40 + 8 * 10 = 120 attack and 20 + 4 * 10
// = 60 defence.
constexpr long long kAttackBase = 40, kAttackPerLevel = 8;
constexpr long long kDefendBase = 20, kDefendPerLevel = 4;
// The round limit of a battle unless its campaign level carries a MaxRoundNum of its own.
constexpr long long kMaxRounds = 30;
// kMaxFighters also bounds the numbered columns that campaignLevel reads from an enemy lineup row.
constexpr long long kMaxFighters = 5, kLastCell = 9;
constexpr int kCombatTypeLevel = 1;  // COMBAT_TYPE_LEVEL
// Counted from the moment the server begins to read the program's output; past it the program is
// killed and the run gives an error instead of an outcome.
constexpr std::chrono::seconds kRunLimit{20};

// The order of the names here and below is the order in which sideText joins the values. The
// values have no separator or name in the text, so moving, adding or dropping an entry changes the
// start ticket of every battle with a fighter in it.
const char* const kTicketMainValues[] = {"Skill0Level", "Skill1Level", "Skill2Level",
                                         "Skill3Level", "Skill4Level", "Skill5Level"};
// Values of HeroExtraAttrInfo that are not named here, such as Block or ViolentPercent, do not
// enter the ticket.
const char* const kTicketExtraValues[] = {"HP",    "PhysicAttack", "PhysicDefend",  "MagicAttack",
                                          "MagicDefend", "Violent",  "Tough",       "Hit",
                                          "Dodge", "Resist",       "ResistPercent", "MagicResistPercent"};

// The lambda takes an unsigned char because std::toupper is undefined for negative char values.
// Reported tickets go through here so that hex digits of either case compare equal to the
// upper-case ones made by md5HexUpper.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// One fighter of a BattleInfo.
Json fighter(long long templateId, long long level, long long cell, long long hp, long long attack, long long defend,
             const Json& held = Json::object(), bool boss = false) {
    // Star and Quality come from the hero the player holds and fall back to 1 for an enemy, which
    // is built with an empty held. held must be a JSON object, since value() throws on anything
    // else.
    Json base = {{"TemplateId", templateId}, {"Level", level},          {"Star", held.value("Star", 1)},
                 {"Quality", held.value("Quality", 1)}, {"FormationIndex", cell}, {"IsBoss", boss ? 1 : 0},
                 {"Soldier", 0}, {"MaxSoldier", 0}, {"numScale", 1}};
    Json main = {{"Force", 0}, {"Intelligence", 0}, {"Tili", 0}};
    putHeroSkills(main, templateId, level, held, 0);
    // One attack and one defence number serve both the physical and the magic side. The first
    // twelve entries are the ones sideText reads; changing a later one alters the record but not
    // its ticket.
    Json extra = {{"HP", hp},
                  {"PhysicAttack", attack},
                  {"PhysicDefend", defend},
                  {"MagicAttack", attack},
                  {"MagicDefend", defend},
                  {"Violent", 0},
                  {"Tough", 1000},
                  {"Hit", 1000},
                  {"Dodge", 0},
                  {"Resist", 0},
                  {"ResistPercent", 0},
                  {"MagicResistPercent", 0},
                  {"ExceptResist", 0},
                  {"Reback", 0},
                  {"RebackHurt", 0},
                  {"EnergyBack", 0},
                  {"PierceDamage", 0},
                  {"Block", 0},
                  {"ViolentPercent", 1.5},
                  {"Courage", 0},
                  {"Knowledge", 0},
                  {"MagicResist", 0}};
    return {{"HeroBaseInfo", base}, {"HeroMainAttrInfo", main}, {"HeroExtraAttrInfo", extra}};
}

// Wraps an array of waves, each an array of fighters, in the record a BattleInfo holds for one
// side. The lengths are written out because sideText counts by them: waves of 3 and 5 fighters
// give FightSideListLen 2 and BattleHeroListLen 3 and 5.
Json side(const Json& waves) {
    Json list = Json::array();
    for (const Json& heroes : waves)
        list.push_back({{"BattleHeroListLen", heroes.size()},
                        {"BattleHeroList", heroes},
                        {"FormationInfo", {{"FormationId", 0}, {"FormationLevel", 0}}}});
    return {{"FightSideListLen", list.size()}, {"FightSideList", list}};
}

// The side text of the start ticket: the waves and heroes the counts name, each hero's values.
std::string sideText(const Json& sideRecord) {
    std::string text;
    if (!sideRecord.is_object()) return text;
    const Json waves = sideRecord.value("FightSideList", Json::array());
    const long long waveCount = intField(sideRecord, "FightSideListLen").value_or(0);
    // The loop stops at the stated count or at the real end of the array, whichever comes first,
    // so a count that is too large reads nothing beyond the array and a smaller one leaves the
    // later waves out of the text. The heroes below follow the same rule.
    for (long long w = 0; w < waveCount && waves.is_array() && w < static_cast<long long>(waves.size()); ++w) {
        const Json& wave = waves[w];
        if (!wave.is_object()) continue;
        const Json heroes = wave.value("BattleHeroList", Json::array());
        const long long heroCount = intField(wave, "BattleHeroListLen").value_or(0);
        for (long long i = 0; i < heroCount && heroes.is_array() && i < static_cast<long long>(heroes.size()); ++i) {
            const Json& hero = heroes[i];
            if (!hero.is_object()) continue;
            const Json main = hero.value("HeroMainAttrInfo", Json::object());
            const Json extra = hero.value("HeroExtraAttrInfo", Json::object());
            // A missing value enters as 0 and still adds a digit. A level 10 fighter adds its six
            // skill levels and then 1200, 120, 60, 120, 60, 0, 1000, 1000, 0, 0, 0, 0, all run
            // together.
            for (const char* key : kTicketMainValues) text += ticketNumber(main.value(key, Json(0)));
            for (const char* key : kTicketExtraValues) text += ticketNumber(extra.value(key, Json(0)));
        }
    }
    return text;
}

// The chapter whose last stage (its highest level of the shipped stage table) `levelId` is; 0
// for any other level.
long long chapterEndedBy(long long levelId) {
    static const TableRows stages = readTable("config/force/force_set.csv");
    const long long force = static_cast<long long>(cell(stages, levelId, "forceID"));
    if (force <= 0) return 0;
    // Walks the levels from the highest id down, so the first one of the same chapter is that
    // chapter's last stage. If chapter 3 had the stages 30001 to 30010, then 30010 would give 3
    // and 30009 would give 0.
    for (auto it = stages.rbegin(); it != stages.rend(); ++it)
        if (static_cast<long long>(cell(stages, it->first, "forceID")) == force) return it->first == levelId ? force : 0;
    return 0;
}

// The remainder lies between 0 and 2147483645, so the seed lies between 1 and 2147483646: it is
// never 0 and fits a signed 32-bit number.
long long freshSeed() {
    static std::mt19937_64 generator{std::random_device{}()};
    return static_cast<long long>(generator() % 2147483646) + 1;
}

}  // namespace

// Turns a JSON value into the text used inside tickets. A string passes unchanged, so 77 and "77"
// give the same text, and null, booleans, arrays and objects all count as 0.
std::string ticketNumber(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Integers are printed whole, because the format below would write one of 15 or more digits
    // with an exponent.
    if (value.is_number_integer()) return value.dump();
    if (!value.is_number()) return "0";
    char text[64];
    // Fourteen significant digits drop the noise of binary fractions and a needless decimal point:
    // 5.0 becomes 5, and 0.1 + 0.2 becomes 0.3.
    std::snprintf(text, sizeof text, "%.14g", value.get<double>());
    return text;
}

// Hashes the login ticket, the enemy side, the own side and the seed, in that order. Both sides
// and the seed must be set before the call; the round limit, the formations and the treasure are
// not part of the text.
std::string startTicket(const Json& battleInfo, const std::string& loginTicket) {
    return md5HexUpper(loginTicket + sideText(battleInfo.value("EnemyHeroList", Json())) +
                        sideText(battleInfo.value("SelfHeroList", Json())) +
                        ticketNumber(battleInfo.value("RandomSeed", Json(0))));
}

// For a campaign win with energy 40 and seed 77 on level 10001 the hashed text is
// "Result:3;Energy:40;RandomSeed:77;LevelId:10001;PlayerId:0;Ticket:" followed by the login
// ticket. Names, order and punctuation all count, as a single changed character gives another
// hash.
std::string resultTicket(const Json& result, const Json& energy, const Json& seed, const Json& levelId,
                         const Json& playerId, const std::string& loginTicket) {
    return md5HexUpper("Result:" + ticketNumber(result) + ";Energy:" + ticketNumber(energy) + ";RandomSeed:" +
                        ticketNumber(seed) + ";LevelId:" + ticketNumber(levelId) + ";PlayerId:" +
                        ticketNumber(playerId) + ";Ticket:" + loginTicket);
}

// Looks for the program in the folder of the running server. If the link cannot be read, the bare
// name remains, and since posix_spawn does not search PATH it is then looked up in the current
// directory.
std::string defaultBattleProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("kq-battle") : (self.parent_path() / "kq-battle").string();
}

// Runs the program on one battle record and blocks until it has ended. On success outcome holds a
// JSON object; in every other case outcome stays empty and error says why.
BattleRun runBattleProgram(const std::string& program, const Json& input) {
    BattleRun run;
    // The record has no name from the start: whatever happens to the server or the program,
    // nothing is left in the temporary folder. The program reads it from its standard input.
    std::string path = (std::filesystem::temp_directory_path() / "kq-server-battle-XXXXXX").string();
    // mkostemp writes the name it chose over the X characters, so path has to be a writable
    // string.
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        run.error = "cannot make a temporary file";
        return run;
    }
    std::remove(path.c_str());
    // Closes the record's descriptor on each of the returns below. The started program keeps its
    // own copy, so this does not cut it off.
    struct Closing {
        int fd;
        ~Closing() { close(fd); }
    } closing{fd};
    const std::string text = input.dump();
    // A short write counts as a failure, because half a record must not be fought. The descriptor
    // is rewound because the program's copy shares its position and would otherwise begin at the
    // end of the text.
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || lseek(fd, 0, SEEK_SET) != 0) {
        run.error = "cannot write the battle record";
        return run;
    }

    int out[2];
    // Both ends are close-on-exec, so a process started elsewhere in the server cannot inherit the
    // write end and hold the pipe open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.error = "cannot make a pipe";
        return run;
    }
    // The actions run in the child in the order they are added. The copies made by dup2 lose the
    // close-on-exec flag and survive as descriptors 0 and 1, and closing the rest has to come
    // last, since it also closes the originals they are copied from. Standard error stays the
    // server's own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The program gets its three standard descriptors and nothing else of the server's: no
    // listening socket, no connection, so a program outliving a killed server holds no port.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // argv wants writable char pointers, so the arguments live in named strings that last until
    // the program has been started.
    std::string stdinPath = "/dev/stdin", outcomeOnly = "--outcome-only";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), stdinPath.data(), outcomeOnly.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number and does not report through errno, hence the comparison
    // with 0.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The server must give up its own write end. While it held one, read would never see the end
    // of the output and every run would last until the deadline.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = "cannot start " + program;
        return run;
    }

    std::string output;
    // One deadline covers the whole output, so a program that keeps printing a little at a time
    // cannot extend it. The steady clock is unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A remainder below one millisecond is cut to 0 and ends the wait here. A negative number
        // must not reach poll, which would take it as a wait without limit.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        // A closed pipe wakes poll even though only POLLIN is asked for, so a program that ends
        // without printing does not use up the time limit.
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Zero from poll means the time ran out. A negative value is some other error, which is
        // not counted as a timeout and leaves the verdict to the exit status below.
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    // Closed before waiting, so a program that is still writing gets an error or SIGPIPE and does
    // not block on a full pipe that nobody reads.
    close(out[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    // The child is collected in every case, also after being killed, so that it does not stay
    // behind as a zombie. The loop only repeats a wait that a signal interrupted.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        run.error = program + " took too long";
        return run;
    }
    // Output is used only from a program that ended by itself with status 0; death by a signal
    // counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = program + " failed";
        return run;
    }
    // The outcome is the JSON object the program prints first.
    const size_t start = output.find('{');
    std::optional<Json> outcome = start == std::string::npos ? std::nullopt : kqParseJson(output.substr(start));
    if (!outcome || !outcome->is_object()) {
        run.error = program + " printed no outcome";
        return run;
    }
    run.outcome = std::move(outcome);
    return run;
}

// Turns a layout into fighters. Index 0 is cell 1, and a 0 or a non-integer is an empty cell: [0,
// 1001, 0] puts hero 1001 in cell 2. The result is empty when the layout is not an array or is too
// long, names a hero the player does not hold, or yields no fighter or more than five.
std::optional<Json> lineupFighters(const Json& heroes, const Json& layOut) {
    if (!layOut.is_array() || layOut.size() > kLayoutSlots || !heroes.is_array()) return std::nullopt;
    Json own = Json::array();
    for (long long cell = 1; cell <= kLastCell && cell <= static_cast<long long>(layOut.size()); ++cell) {
        const Json& slot = layOut[cell - 1];
        if (!slot.is_number_integer() || slot.get<long long>() == 0) continue;
        // Points into heroes, which is not changed while the loop runs.
        const Json* held = nullptr;
        for (const Json& h : heroes)
            if (h.is_object() && intField(h, "TemplateId") == slot.get<long long>()) held = &h;
        if (!held) return std::nullopt;
        const long long lv = intField(*held, "Level").value_or(1);
        own.push_back(fighter(slot.get<long long>(), lv, cell, kHpBase + kHpPerLevel * lv,
                              kAttackBase + kAttackPerLevel * lv, kDefendBase + kDefendPerLevel * lv, *held));
    }
    if (own.empty() || static_cast<long long>(own.size()) > kMaxFighters) return std::nullopt;
    return own;
}

// Makes the file-local side() available to callers outside this file.
Json battleSide(const Json& waves) { return side(waves); }

// Builds one wave from each filled layout LayOut1 to LayOut3, in that order. Empty teams are left
// out and later ones move up, so teams 1 and 3 alone give two waves. One invalid team refuses them
// all, as does having no filled team.
std::optional<Json> teamWaves(const Json& heroes, const Json& teams) {
    Json waves = Json::array();
    for (int t = 1; t <= 3; ++t) {
        const Json layOut = teams.is_object() ? teams.value("LayOut" + std::to_string(t), Json()) : Json();
        if (!layOut.is_array()) continue;
        // An empty team has to be noticed before lineupFighters is called, because that function
        // reports a lineup without fighters as invalid.
        bool empty = true;
        for (size_t cell = 0; cell < layOut.size() && cell < 9; ++cell)
            empty = empty && !(layOut[cell].is_number_integer() && layOut[cell].get<long long>() != 0);
        if (empty) continue;
        std::optional<Json> fighters = lineupFighters(heroes, layOut);
        if (!fighters) return std::nullopt;
        waves.push_back(std::move(*fighters));
    }
    if (waves.empty()) return std::nullopt;
    return waves;
}

// Makes a battle of one wave against one wave from fighters that are already built, as
// lineupFighters returns them. A given seed is used as it is, so the same fight can be set up
// again; otherwise a new one is drawn.
Json lineupBattleInfo(const Json& own, const Json& enemy, long long ownFormation, long long enemyFormation,
                      const std::string& loginTicket, std::optional<long long> seed) {
    Json info = Json::object();
    info["RandomSeed"] = seed ? *seed : freshSeed();
    info["MaxRoundNum"] = 30;
    info["SelfHeroList"] = battleSide(Json::array({own}));
    info["EnemyHeroList"] = battleSide(Json::array({enemy}));
    info["SelfFormation"] = {{"FormationId", ownFormation}, {"FormationLevel", 0}};
    info["EnemyFormation"] = {{"FormationId", enemyFormation}, {"FormationLevel", 0}};
    // Set last, because the ticket is made from the sides and the seed stored above.
    info["Ticket"] = startTicket(info, loginTicket);
    return info;
}

namespace {

// Whether the own side can end a battle with `stars`: three stars are a win with none of its
// heroes fallen, two with one, one with more (or, in the expedition, both sides fallen), so a
// wave of one hero wins with three stars or loses, and one of two cannot win with one star.
bool reachable(const Json& battleInfo, int combatType, long long stars) {
    // A loss and a win without losses are possible for a lineup of any size.
    if (stars == 0 || stars == 3) return true;
    // The largest wave decides. With one hero 1 and 2 stars are ruled out, with two heroes only 1
    // star, and with three or more nothing is.
    size_t largest = 0;
    const Json own = battleInfo.is_object() ? battleInfo.value("SelfHeroList", Json()) : Json();
    const Json waves = own.is_object() ? own.value("FightSideList", Json()) : Json();
    if (waves.is_array())
        for (const Json& wave : waves) {
            const Json heroes = wave.is_object() ? wave.value("BattleHeroList", Json()) : Json();
            if (heroes.is_array()) largest = std::max(largest, heroes.size());
        }
    if (stars == 2) return largest >= 2;
    // COMBAT_TYPE_YUANZHENG
    return largest >= 3 || combatType == 3;
}

}  // namespace

// Decides whether confirmRun has the battle fought again. The campaign's type 1 is not in the
// list, so its results end with the checks that come before the run.
bool fightsOnAutomatic(int combatType) {
    // COMBAT_TYPE_ARENA, _YUANZHENG, _ARENARECORD, _YUANZHENG_TASK, _FRIEND and _LEGIONBOSS.
    static constexpr int kAutomatic[] = {2, 3, 6, 10, 14, 17};
    return std::find(std::begin(kAutomatic), std::end(kAutomatic), combatType) != std::end(kAutomatic);
}

// Seeds and runs go through replaceable function members: battleInfo draws from m_seeds and
// confirmRun calls m_runner.
BattleDesk::BattleDesk() : m_seeds(freshSeed) {
    m_runner = [](const Json& input) { return runBattleProgram(defaultBattleProgram(), input); };
}

// Keeps a resent result from being booked twice. The last successful answer is remembered under
// its message id and ticket, and the same pair gets that answer back without reaching a handler.
std::optional<FeatureAnswer> BattleDesk::answer(Json& fixture, int msgId, const Json& msg) {
    const Json battleResult = msg.is_object() ? msg.value("BattleResult", Json()) : Json();
    const Json ticket = battleResult.is_object() ? battleResult.value("Ticket", Json()) : Json();
    std::optional<std::pair<int, std::string>> key;
    if (ticket.is_string()) key.emplace(msgId, upper(ticket.get<std::string>()));
    // Compared before anything is handled, because the battle of an accepted result is already
    // erased and a second pass would refuse it.
    if (key && m_taken && m_taken->first == *key) return m_taken->second;
    std::optional<FeatureAnswer> answer = answerOnce(fixture, msgId, msg);
    // A resend comes before the client does anything else of battles: any other battle
    // request ends the time a result may be asked again.
    if (answer) m_taken.reset();
    // Only answers without an error are kept, so a refused result is examined anew when it is sent
    // again. When answerOnce throws BattleCheckNeeded, neither this line nor the reset is reached
    // and m_taken stays as it was.
    if (answer && key && !answer->error) m_taken.emplace(*key, *answer);
    return answer;
}

// Picks the handler by message id. Ids without a case go first to the legion battles and, if those
// do not take them, to the world battles, whose answer is returned even when it is empty.
std::optional<FeatureAnswer> BattleDesk::answerOnce(Json& fixture, int msgId, const Json& msg) {
    switch (msgId) {
        case MSG_ID::LevelBattleReady_Req:
            return ready(fixture, msg);
        case MSG_ID::LevelBattleResultSyn_Req:
            return result(fixture, msg);
        case MSG_ID::SaoDang_Req:
            return sweep(fixture, msg);
        case MSG_ID::ForceStarAwardObtain_Req:
            return starAward(fixture, msg);
        case MSG_ID::ResetEliteLevel_Req:
            return resetElite(fixture, msg);
        case MSG_ID::PataInfo_Req: {
            FeatureAnswer a;
            a.retData = pataInfo(fixture);
            return a;
        }
        case MSG_ID::PataFight_Req:
            return pataFight(fixture, msg);
        case MSG_ID::PataFightResult_Req:
            return pataResult(fixture, msg);
        case MSG_ID::PataSaoDang_Req:
            return pataSweep(fixture, msg);
        case MSG_ID::PataScoreAward_Req:
            return pataScoreAward(fixture, msg);
        case MSG_ID::PataRandAward_Req:
            return pataCard(fixture, msg);
        case MSG_ID::TopPataScoreList_Req:
            return pataRank(fixture);
        case MSG_ID::HeroTrialInfo_Req: {
            // Today's trials: issued now, so the client does not take them for yesterday's.
            Json& info = trialInfo(fixture);
            info["LastUpdateTm"] = secondsNow() - kTimeDelt;
            FeatureAnswer a;
            a.retData = info;
            return a;
        }
        case MSG_ID::HeroTrialFight_Req:
            return trialFight(fixture, msg);
        case MSG_ID::HeroTrialFightResult_Req:
            return trialResult(fixture, msg);
        case MSG_ID::HeroTrialSaoDang_Req:
            return trialSweep(fixture, msg);
        case MSG_ID::YuanZhengInfo_Req: {
            FeatureAnswer a;
            a.retData = expeditionView(fixture);
            return a;
        }
        case MSG_ID::YuanZhengLevelRival_Req:
            return expeditionRival(fixture, msg);
        case MSG_ID::YuanZhengLevelFight_Req:
            return expeditionFight(fixture, msg);
        case MSG_ID::YuanZhengFightResultSyn_Req:
            return expeditionResult(fixture, msg);
        case MSG_ID::YuanZhengLevelBoxAward_Req:
            return expeditionBox(fixture, msg);
        case MSG_ID::YuanZhengScoreAward_Req:
            return expeditionScoreAward(fixture, msg);
        case MSG_ID::YuanZhengReset_Req:
            return expeditionReset(fixture);
        case MSG_ID::BgzEventInfo_Req: {
            FeatureAnswer a;
            a.retData = fixture.value("YuanZheng", Json::object()).value("Event", Json::object());
            return a;
        }
        case MSG_ID::TopBgzScoreList_Req:
            return expeditionRank(fixture);
        case MSG_ID::ArenaInfo_Req:
            return arenaRecord(fixture);
        case MSG_ID::ClearArenaCombatCD_Req:
            return arenaClearCd(fixture);
        case MSG_ID::ResetArenaCombatCount_Req:
            return arenaResetCount(fixture);
        case MSG_ID::ReFreshArenaPlayers_Req:
            return arenaRefresh(fixture);
        case MSG_ID::SaveArenaFormation_Req:
            return arenaSaveDefence(fixture, msg);
        case MSG_ID::ArenaFight_Req:
            return arenaFight(fixture, msg);
        case MSG_ID::ArenaFightResultSyn_Req:
            return arenaResult(fixture, msg);
        case MSG_ID::FightReportList_Req:
            return arenaReportList(fixture, msg);
        case MSG_ID::FightReportInfo_Req:
            return arenaReport(fixture, msg);
        default:
            if (std::optional<FeatureAnswer> a = answerLegionBattle(fixture, msgId, msg, *this)) return a;
            return answerWorldBattle(fixture, msgId, msg, *this);
    }
}

// Expands the short enemy records, such as those of standInEnemy, into full fighters. Only
// TemplateId and FormationIndex are required; the others fall back to level 1, 400 HP, 40 attack
// and 20 defence. One unusable wave or hero makes the whole result empty, so no battle starts with
// part of its enemies.
std::optional<Json> waveFighters(const Json& waves) {
    if (!waves.is_array()) return std::nullopt;
    Json fighters = Json::array();
    for (const Json& wave : waves) {
        if (!wave.is_array()) return std::nullopt;
        Json heroes = Json::array();
        for (const Json& h : wave) {
            const std::optional<long long> t = intField(h, "TemplateId"), cell = intField(h, "FormationIndex");
            if (!t || !cell) return std::nullopt;
            heroes.push_back(fighter(*t, intField(h, "Level").value_or(1), *cell, intField(h, "HP").value_or(kHpBase),
                                     intField(h, "Attack").value_or(kAttackBase),
                                     intField(h, "Defend").value_or(kDefendBase), Json::object(),
                                     intField(h, "IsBoss").value_or(0) != 0));
        }
        fighters.push_back(std::move(heroes));
    }
    return fighters;
}

// Makes a short enemy record from the same formulas as the player's heroes, scaled by weight:
// level 10 at weight 0.5 has 600 HP, 60 attack and 30 defence. Results are rounded to the nearest
// whole number, so 48 attack at weight 0.3 is 14.4 and becomes 14.
Json standInEnemy(long long templateId, long long level, long long cell, double weight, bool boss) {
    const auto weighed = [&](long long value) { return std::llround(static_cast<double>(value) * weight); };
    return {{"TemplateId", templateId},
            {"Level", level},
            {"FormationIndex", cell},
            {"HP", weighed(kHpBase + kHpPerLevel * level)},
            {"Attack", weighed(kAttackBase + kAttackPerLevel * level)},
            {"Defend", weighed(kDefendBase + kDefendPerLevel * level)},
            {"IsBoss", boss ? 1 : 0}};
}

// Builds the battle for the lineup in msg against the given waves, or returns nothing if either is
// unusable. It neither stores the battle nor takes any cost; both are left to the caller.
std::optional<Json> BattleDesk::battleInfo(Json& fixture, const Json& waves, const Json& msg) {
    if (!waves.is_array() || !msg.is_object() || !msg.contains("LayOut")) return std::nullopt;
    // The player's lineup: owned heroes in cells 1 to 9, five at most.
    const std::optional<Json> own = lineupFighters(heroList(fixture["EnterGame"]), msg["LayOut"]);
    if (!own) return std::nullopt;
    const std::optional<Json> enemyWaves = waveFighters(waves);
    if (!enemyWaves) return std::nullopt;
    Json info = Json::object();
    // Drawn only after both sides have proved usable, so a refused request uses up no seed.
    info["RandomSeed"] = m_seeds();
    info["MaxRoundNum"] = kMaxRounds;
    info["SelfHeroList"] = side(Json::array({*own}));
    info["EnemyHeroList"] = side(*enemyWaves);
    info["SelfFormation"] = {{"FormationId", intField(msg, "FormationId").value_or(0)}, {"FormationLevel", 0}};
    info["EnemyFormation"] = {{"FormationId", 0}, {"FormationLevel", 0}};
    // The treasure the lineup took, when the player holds it.
    if (std::optional<Json> treasure = treasureBattleRecord(fixture["EnterGame"], intField(msg, "GodEquipId").value_or(0)))
        info["SelfGodEquip"] = std::move(*treasure);
    info["Ticket"] = startTicket(info, m_loginTicket);
    return info;
}

// Checks a reported result against the battle that was kept. Nothing returned means accepted, and
// only then is stars written; otherwise the refusal to send is returned. The caller must not erase
// the battle or pay before this call has succeeded.
std::optional<FeatureAnswer> BattleDesk::checkReport(const Json& battleInfo, int combatType, const Json& msg,
                                                     const Json& levelId, const Json& playerId, long long& stars,
                                                     const Json& layOut, const Json& extra) {
    const auto wrong = FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    const Json battleResult = msg.value("BattleResult", Json::object());
    if (!battleResult.is_object()) return wrong;
    const Json seed = msg.value("RandomSeed", Json());
    // Compared as ticket text, so it does not matter whether the client sends the seed as a number
    // or as a string.
    if (ticketNumber(seed) != ticketNumber(battleInfo["RandomSeed"])) return wrong;
    // The lineup is compared only when the caller passes the kept one and the message brings one.
    if (!layOut.is_null() && msg.contains("LayOut") && msg["LayOut"] != layOut) return wrong;
    const Json result = battleResult.value("Result", Json()), energy = battleResult.value("Energy", Json());
    const Json ticket = battleResult.value("Ticket", Json());
    // The ticket is computed again from the reported result and energy, but with the caller's
    // level and player ids and the server's login ticket. A result altered after its ticket was
    // made no longer matches.
    if (!ticket.is_string() || !sameBytes(upper(ticket.get<std::string>()),
                                          resultTicket(result, energy, seed, levelId, playerId, m_loginTicket)))
        return wrong;
    // A refused result leaves the battle kept: the true one may still be reported.
    if (std::optional<FeatureAnswer> refused = confirmRun(battleInfo, combatType, battleResult, extra)) return refused;
    // Can be read without a check, because confirmRun has already refused a report without a
    // whole-number Result.
    stars = *intField(battleResult, "Result");
    return std::nullopt;
}

// Applies the limits that hold for every battle and then, for the automatic types, compares the
// report with a run of the battle program. outcome, if given, is filled only when such a run
// agrees.
std::optional<FeatureAnswer> BattleDesk::confirmRun(const Json& battleInfo, int combatType, const Json& battleResult,
                                                    const Json& extra, Json* outcome) {
    const std::optional<long long> reported = intField(battleResult, "Result");
    const Json energy = battleResult.is_object() ? battleResult.value("Energy", Json()) : Json();
    // Stars must lie between 0 and 3, energy between 0 and 100, and the stars must be possible for
    // the size of the lineup.
    if (!reported || *reported < 0 || *reported > 3 || !energy.is_number() || energy.get<double>() < 0 ||
        energy.get<double>() > 100 || !reachable(battleInfo, combatType, *reported))
        return FeatureAnswer::refuse(EErrorCode_BattleResultRefused);
    if (!fightsOnAutomatic(combatType)) return std::nullopt;
    Json input = {{"BattleInfo", battleInfo}, {"combatType", combatType}, {"auto", true}};
    // A member of extra with the same name replaces the one set above.
    for (const auto& [key, value] : extra.items()) input[key] = value;
    BattleRun run;
    // An outcome already at hand is used only if it belongs to exactly this input. Otherwise, with
    // checks deferred, the exception carries the input out to the caller and the program is not
    // run here. Callers must therefore have changed nothing before this point, or a repeated
    // request would start from a half-changed state.
    if (m_given && m_given->first == input) run = m_given->second;
    else if (m_deferChecks) throw BattleCheckNeeded{std::move(input)};
    else run = m_runner(input);
    if (!run.outcome) {
        // Nothing confirms the result: the battle is kept for the client's next try.
        std::fprintf(stderr, "stand-in server: cannot check a battle result: %s\n", run.error.c_str());
        return FeatureAnswer::refuse(EErrorCode_UnknownError);
    }
    // An outcome without a result number differs from the reported one and is refused as well.
    if (intField(*run.outcome, "result") != reported) return FeatureAnswer::refuse(EErrorCode_BattleResultRefused);
    if (outcome) *outcome = *run.outcome;
    return std::nullopt;
}

namespace {

// Indexed by LevelMode - 1, so the mode must be checked to be 1 to 3 first. The names are also
// parts of column names: mode 2 turns awardGold into awardGoldElite.
const char* const kLevelModes[] = {"Normal", "Elite", "Nightmare"};

const TableRows& shippedStages() {
    static const TableRows stages = readTable("config/force/force_set.csv");
    return stages;
}

}  // namespace

// Lists what a win of the stage pays. An unknown stage or a mode outside 1 to 3 gives an empty
// array, not an error.
Json BattleDesk::stageAwards(long long levelId, long long levelMode) {
    static const TableRows lists = readTable("config/force/force_award.csv");
    const TableRows& stages = shippedStages();
    Json awards = Json::array();
    if (levelMode < 1 || levelMode > 3 || !stages.count(levelId)) return awards;
    const std::string mode = kLevelModes[levelMode - 1];
    // The stage's award list first, in its order, then its gold: as the stage dialog lists them.
    const long long list = static_cast<long long>(cell(stages, levelId, ("awardItemList" + mode).c_str()));
    // An award list row has up to five numbered sets of columns, awardType1 to awardType5 with
    // their ids and counts. A set without a positive type and count is skipped, and the later ones
    // are still read.
    for (int k = 1; k <= 5 && lists.count(list); ++k) {
        const auto at = [&](const char* column) {
            return static_cast<long long>(cell(lists, list, (column + std::to_string(k)).c_str()));
        };
        if (at("awardType") > 0 && at("awardCount") > 0) awards.push_back(awardRecord({at("awardType"), at("awardId"), at("awardCount")}));
    }
    const long long gold = static_cast<long long>(cell(stages, levelId, ("awardGold" + mode).c_str()));
    // Gold has no item id, so -1 stands in its place.
    if (gold > 0) awards.push_back(awardRecord({kAwardGold, -1, gold}));
    return awards;
}

// Returns the cost in stamina points; callers multiply it by kStaminaSeconds. For mode 2 the
// column is loginEliteLevelUseJunLing on entry and winEliteLevelUseJunLing after a win.
long long BattleDesk::stageStamina(long long levelId, long long levelMode, bool win) {
    static const TableRows forces = readTable("config/force/force.csv");
    if (levelMode < 1 || levelMode > 3) return 0;
    const long long force = static_cast<long long>(cell(shippedStages(), levelId, "forceID"));
    const std::string column = std::string(win ? "win" : "login") + kLevelModes[levelMode - 1] + "LevelUseJunLing";
    // A level without a listed chapter takes it from its id: 30005 / 10000 gives 3.
    return static_cast<long long>(cell(forces, force > 0 ? force : levelId / 10000, column.c_str()));
}

// Collects all that a win pays. Role experience and skill points come from the chapter's row, hero
// experience and awards from the stage's own. An unknown stage or mode leaves the WinPay as it was
// constructed.
BattleDesk::WinPay BattleDesk::stagePay(long long levelId, long long levelMode) {
    static const TableRows forces = readTable("config/force/force.csv");
    const TableRows& stages = shippedStages();
    WinPay pay;
    if (levelMode < 1 || levelMode > 3 || !stages.count(levelId)) return pay;
    const std::string mode = kLevelModes[levelMode - 1];
    const long long listed = static_cast<long long>(cell(stages, levelId, "forceID"));
    const long long force = listed > 0 ? listed : levelId / 10000;
    pay.awards = stageAwards(levelId, levelMode);
    pay.roleExp = static_cast<long long>(cell(forces, force, ("win" + mode + "LevelRoleExp").c_str()));
    pay.skillPoints = static_cast<long long>(cell(forces, force, ("win" + mode + "LevelSkillPoint").c_str()));
    pay.heroExp = static_cast<long long>(cell(stages, levelId, ("awardExp" + mode).c_str()));
    return pay;
}

// Books the pay into the game and returns records of the awards and role experience booked, for
// the client to show. Hero experience and skill points are not among those records; the changed
// heroes are reported through change.
Json BattleDesk::payWin(Json& game, const WinPay& pay, const Json& layOut, DataChange& change) {
    Json paid = Json::array();
    for (const Json& record : pay.awards) {
        const std::optional<Award> award = awardOf(record);
        if (!award || award->count <= 0) continue;
        // Role experience belongs to the player's BaseInfo and is added there, not through
        // grantAward.
        if (award->type == kAwardRoleExp)
            addRoleExp(game["BaseInfo"], award->count);
        else
            grantAward(game, award->type, award->id, award->count, change);
        paid.push_back(awardRecord(*award));
    }
    if (pay.roleExp > 0) {
        addRoleExp(game["BaseInfo"], pay.roleExp);
        paid.push_back(awardRecord({kAwardRoleExp, -1, pay.roleExp}));
    }
    // The heroes after the role, whose new level may let them rise further.
    if (!layOut.is_array() || (pay.heroExp <= 0 && pay.skillPoints <= 0)) return paid;
    // Each template id is taken once, so a hero is paid once however many cells name it.
    std::vector<long long> fighters;
    for (size_t at = 0; at < layOut.size() && at < static_cast<size_t>(kLastCell); ++at)
        if (layOut[at].is_number_integer() && layOut[at].get<long long>() > 0 &&
            std::find(fighters.begin(), fighters.end(), layOut[at].get<long long>()) == fighters.end())
            fighters.push_back(layOut[at].get<long long>());
    // Every hero gets the full amount, it is not shared out: 50 experience for three heroes means
    // 50 each. Ids the player holds no hero for are passed over.
    for (long long id : fighters) {
        Json* hero = heroOf(game, id);
        if (!hero) continue;
        (*hero)["SkillPoint"] = intField(*hero, "SkillPoint").value_or(0) + std::max(0LL, pay.skillPoints);
        addHeroExp(game, *hero, std::max(0LL, pay.heroExp));
        change.heroChanged(*hero);
    }
    return paid;
}

// Finds the enemies of a campaign level. An entry under Levels in the fixture goes before the
// shipped tables and is used for every mode; its key is the id as a string. A null result means
// there is no such battle.
Json BattleDesk::campaignLevel(const Json& fixture, long long levelId, long long levelMode) {
    const Json levels = fixture.value("Levels", Json::object());
    if (levels.is_object() && levels.contains(std::to_string(levelId))) return levels[std::to_string(levelId)];
    // The shipped stage: its lineup of the mode is a row of five enemies, each at the stand-in's
    // own numbers for its level, weakened by its difficulty.
    const TableRows& stages = shippedStages();
    static const TableRows lineups = readTable("config/force/force_hero.csv");
    if (levelMode < 1 || levelMode > 3 || !stages.count(levelId)) return Json();
    const std::string mode = kLevelModes[levelMode - 1];
    const long long npc = static_cast<long long>(cell(stages, levelId, ("heroList" + mode).c_str()));
    if (npc <= 0 || !lineups.count(npc)) return Json();
    Json wave = Json::array();
    // Reads the numbered columns templateId1 to templateId5 and their companions; a place without
    // a positive template id is empty.
    for (int k = 1; k <= kMaxFighters; ++k) {
        const auto at = [&](const char* column) { return cell(lineups, npc, (column + std::to_string(k)).c_str()); };
        const long long templateId = static_cast<long long>(at("templateId")), lv = static_cast<long long>(at("level"));
        if (templateId <= 0) continue;
        // The difficult column is the weight that scales HP, attack and defence. A value that is
        // missing or not positive counts as 1, since a weight of 0 would make an enemy without any
        // HP.
        wave.push_back(standInEnemy(templateId, lv, static_cast<long long>(at("formationIndex")),
                                    at("difficult") > 0 ? at("difficult") : 1, at("boss") > 0));
    }
    if (wave.empty()) return Json();
    return {{"Waves", Json::array({wave})}};
}

// Starts a campaign battle. All checks come before the stamina is taken and the battle is stored,
// so a refused request costs nothing and leaves an earlier battle in place.
FeatureAnswer BattleDesk::ready(Json& fixture, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const std::optional<long long> levelId = intField(msg, "ForceLevelId");
    const std::optional<long long> levelMode = intField(msg, "LevelMode");
    const std::optional<long long> forceMapId = intField(msg, "ForceMapId");
    if (!levelId || !levelMode || !forceMapId) return bad;
    const Json level = campaignLevel(fixture, *levelId, *levelMode);
    if (!level.is_object()) return bad;
    // Entering a stage takes its stamina (held in seconds of regrowth); its win takes the rest.
    Json& game = fixture["EnterGame"];
    const long long entry = stageStamina(*levelId, *levelMode, false) * kStaminaSeconds;
    if (currency(game, "Junling") < entry) return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
    std::optional<Json> info = battleInfo(fixture, level.value("Waves", Json()), msg);
    if (!info) return bad;
    // Cannot fall short, because the balance was compared with the same amount above.
    spend(game, "Junling", entry);
    (*info)["MaxRoundNum"] = intField(level, "MaxRoundNum").value_or(kMaxRounds);
    (*info)["Ticket"] = startTicket(*info, m_loginTicket);
    // Kept under the level id alone, so starting the same level again, even in another mode,
    // replaces the earlier battle, and a report carrying the earlier seed is then refused.
    m_started[*levelId] = Started{*info, *levelMode, *forceMapId, msg["LayOut"]};

    FeatureAnswer a;
    a.retData["BattleInfo"] = *info;
    a.retData["LevelMode"] = *levelMode;
    a.retData["ForceMapId"] = *forceMapId;
    a.retData["ForceLevelId"] = *levelId;
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

// Books the result of a campaign battle: check the report, forget the battle, raise the progress,
// pay, answer. Nothing is changed until checkReport has accepted the report.
FeatureAnswer BattleDesk::result(Json& fixture, const Json& msg) {
    const std::optional<long long> levelId = intField(msg, "ForceLevelId");
    auto it = levelId ? m_started.find(*levelId) : m_started.end();
    if (it == m_started.end()) return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    long long stars = 0;
    // Campaign tickets carry 0 as the player id.
    if (std::optional<FeatureAnswer> refused = checkReport(it->second.battleInfo, kCombatTypeLevel, msg, *levelId, 0, stars,
                                                                   it->second.layOut))
        return *refused;
    // Copied out first, because erasing the entry makes the iterator invalid.
    const long long levelMode = it->second.levelMode, forceMapId = it->second.forceMapId;
    const Json layOut = it->second.layOut;
    // A battle pays once: a later report finds no entry, and a resend of the accepted one is
    // answered from m_taken before it gets here.
    m_started.erase(it);

    // The progress first: making it in a fixture without one moves the fixture's other members.
    Json& info = levelProgress(fixture, levelMode)[std::to_string(*levelId)];
    Json& game = fixture["EnterGame"];
    if (!info.is_object())
        info = {{"LevelId", *levelId}, {"ObtainStar", 0}, {"Count", 0}, {"MaxCount", levelMode == 2 ? 3 : levelMode == 3 ? 1 : 0},
                {"RefreshCount", 0}};
    // Worked out before ObtainStar is raised below, which would hide that the level had not been
    // won yet.
    const bool firstWin = stars > 0 && intField(info, "ObtainStar").value_or(0) == 0;
    // The best result stays: 1 star after an earlier 3 leaves 3, and a loss changes nothing.
    info["ObtainStar"] = std::max(intField(info, "ObtainStar").value_or(0), stars);
    // Wins are counted only for the modes with a daily-style limit in MaxCount, 3 for mode 2 and 1
    // for mode 3; mode 1 has 0 there and is not counted.
    if (levelMode != 1 && stars > 0) info["Count"] = intField(info, "Count").value_or(0) + 1;
    // The first win of a chapter's last stage opens the next chapter and brings its god equipment.
    if (levelMode == 1 && firstWin) grantChapterGodEquip(game, chapterEndedBy(*levelId));
    Json reward = Json::array();
    DataChange change;
    if (stars > 0) {
        // A win pays what the stage dialog showed, and takes the rest of its stamina. The win
        // window reads the awards as [type, id, count].
        for (const Json& paid : payWin(game, stagePay(*levelId, levelMode), layOut, change))
            reward.push_back(Json::array({paid["AwardType"], paid["AwardId"], paid["AwardCount"]}));
        // Takes at most what is left, so a player who has less than the rest of the cost ends at
        // zero and still keeps the win.
        spend(game, "Junling", std::min(currency(game, "Junling"), stageStamina(*levelId, levelMode, true) * kStaminaSeconds));
    }
    FeatureAnswer a;
    a.retData["Result"] = stars;
    a.retData["LevelMode"] = levelMode;
    a.retData["ForceMapId"] = forceMapId;
    a.retData["ForceLevelId"] = *levelId;
    a.retData["BaseInfo"] = game["BaseInfo"];
    a.retData["DataChange"] = change.json();
    a.retData["LevelInfo"] = info;
    a.retData["RewardData"] = reward;
    // The client takes the god equipment of every campaign result whole.
    if (game.contains("GodEquipsInfo") && game["GodEquipsInfo"].is_object()) a.retData["GodEquipsInfo"] = game["GodEquipsInfo"];
    return a;
}

}  // namespace kqserver
