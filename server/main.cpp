// kq-server: the stand-in login, area and game server for the demo and for trying the
// client by hand, all on one port of 127.0.0.1 (and nowhere else). Accounts live in memory
// until it stops, or in the file of --accounts. Its first line says where it listens, for
// scripts/run to read.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "server/kqGameServer.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerRole.hpp"
#include "server/kqServerStage.hpp"

namespace {

// The handler and main's waiting loop share this flag. sig_atomic_t is the type the standard lets
// a signal handler write, and volatile makes the loop read it again on each turn. It goes from 0
// to 1 once and is not reset.
volatile std::sig_atomic_t g_stopRequested = 0;

// The demo's role, without a stage or a fixture of its own: the early stage's at the level where
// the arena (13), the friends (15) and the rank list (18) are open.
constexpr int kDemoRoleLevel = 18;

// Does no more than set the flag, because very little is allowed inside a signal handler. The real
// shutdown is done by main, once its loop sees the flag, up to 100 ms later.
void onSignal(int) { g_stopRequested = 1; }

// Takes the stream because the text has two uses: --help sends it to standard output and ends with
// 0, an unknown option sends it to standard error and ends with 2. The text is kept by hand, so an
// option added to main's loop has to be added here too.
void usage(std::ostream& out) {
    out << "usage: kq-server [--port N] [--fixture FILE] [--stage NAME] [--role-level N] [--new-role]\n"
           "                 [--role-name NAME]\n"
           "                 [--clock \"YYYY-MM-DD HH:MM:SS\"] [--open-day N] [--accounts FILE] [--fresh]\n"
           "                 [--legion-battle PHASE]\n"
           "                 [--lifetime SECONDS] [--battle-program FILE]\n"
           "The login server, the area server and the game server of the demo, on one port\n"
           "of 127.0.0.1. Point the client at it with kq-client --server http://127.0.0.1:PORT.\n"
           "  --port N            port on 127.0.0.1 (default 0: any free port)\n"
           "  --fixture FILE      the player's state (default: server/fixtures/player.json)\n"
           "  --stage NAME        the role at a stage of the game: new (level 1, no name yet:\n"
           "                      entering plays the opening and role creation; four heroes, the\n"
           "                      first advanced draw free), early (level 12;\n"
           "                      the default, played at level 18 without --stage, --role-level\n"
           "                      or --fixture), mid (level 30, in a legion), late (level 60,\n"
           "                      chapters 1 to 10 won, its next stage the first of chapter 11),\n"
           "                      nolegion (level 25, 500 diamonds, in no legion, 41 legions),\n"
           "                      chapter2 (early's role before the last stage of chapter 2,\n"
           "                      whose win brings god equipment 2; god equipment 1's four\n"
           "                      parts of its next quality in the bag), force2 (early's role\n"
           "                      with chapter 1 won, its next stage the first of chapter 2),\n"
           "                      chapter3 (early's role with chapters 1 and 2 won with three\n"
           "                      stars, no star box taken, its next stage the first of chapter 3)\n"
           "  --role-level N      the stage's role at level N, with what opens by then\n"
           "  --new-role          the same as --stage new\n"
           "  --role-name NAME    the stage's role under that name: with --stage new, a new\n"
           "                      player who has made the role and enters the city at level 1\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  the game's clock (its own time zone) at the start;\n"
           "                      it runs on from there (default: the machine's clock)\n"
           "  --open-day N        the day of the new server at the start (default 3)\n"
           "  --legion-battle PHASE  the legion battle's state for the run: sign-up, signed\n"
           "                      (fights in two hours), fights (open ten more hours) or over\n"
           "  --accounts FILE     keep the accounts in FILE across runs (names, salted password\n"
           "                      digests and roles; default: in memory until the server stops);\n"
           "                      what each account's role becomes is kept beside it, per stage,\n"
           "                      and the publisher's accounts in publisher-accounts.json\n"
           "  --fresh             every account starts from the stage again\n"
           "  --lifetime SECONDS  stop by itself after this long (default 0: run until stopped)\n"
           "  --battle-program FILE  the headless battle program that checks battle results\n"
           "                      (default: kq-battle next to kq-server)\n"
           "The publisher's account service (/OAuth1/User/), statistics endpoint (/index.php)\n"
           "and payment service (/sdk/pay/order.aspx) check every signature with the secret of\n"
           "KQ_PUBLISHER_SECRET; without it they refuse every post. The verification codes they\n"
           "would send are written here instead.\n";
}

// Accepts a decimal number from 0 to max that fills the whole text, and writes *out only on
// success, so a caller's value survives a failure. "80" gives 80; "80x" fails because strtol stops
// at the x.
bool readNumber(const char* text, long max, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // The empty text needs its own test: strtol would return 0 with end at the terminator, which
    // looks like a good number. A number too big for long comes back as LONG_MAX and fails against
    // max.
    if (!text[0] || *end || v < 0 || v > max) return false;
    *out = v;
    return true;
}

}  // namespace

// Reads the options, fills in the demo's level, installs the signal handling, starts the server
// and waits. The exit code is 0 after --help or an ordinary stop, 2 for a bad option or a refused
// stage, and 1 for another failure to start.
int main(int argc, char** argv) {
    kqserver::GameServer::Options options;
    options.lifetime = std::chrono::seconds(0);
    // Set by --fixture, --stage and --new-role, the options that choose a role. --role-name and
    // --role-level leave it alone, so a name given alone still gets the demo's level.
    bool ownRole = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long n = 0;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else if (arg == "--port" && i + 1 < argc && readNumber(argv[i + 1], 65535, &n)) {
            // The cast loses nothing, since readNumber has already held the value to 65535.
            options.port = static_cast<uint16_t>(n);
            ++i;
        } else if (arg == "--fixture" && i + 1 < argc) {
            // The value is taken by moving i onto it. The test of i + 1 keeps that inside argv,
            // and an option that comes last without its value falls through to the bad-option
            // branch.
            options.fixturePath = argv[++i];
            ownRole = true;
        } else if (arg == "--accounts" && i + 1 < argc) {
            options.accountsPath = argv[++i];
        } else if (arg == "--battle-program" && i + 1 < argc) {
            options.battleProgram = argv[++i];
        } else if (arg == "--new-role") {
            // Writes the same field as --stage, so when both are given the later one on the
            // command line wins.
            options.stage = "new";
            ownRole = true;
        } else if (arg == "--stage" && i + 1 < argc) {
            options.stage = argv[++i];
            ownRole = true;
        } else if (arg == "--role-name" && i + 1 < argc) {
            // Checked before i moves on, so the message can quote the refused text.
            if (!kqserver::acceptableName(argv[i + 1])) {
                std::cerr << "kq-server: --role-name takes a name of 1 to 12 characters, not \"" << argv[i + 1] << "\"\n";
                return 2;
            }
            options.roleName = argv[++i];
        } else if (arg == "--role-level" && i + 1 < argc) {
            const long top = kqserver::maxRoleLevel();
            // readNumber lets 0 through, so the lower bound is tested here. The upper bound comes
            // from maxRoleLevel, and the message prints the same value.
            if (!readNumber(argv[i + 1], top, &n) || n < 1) {
                std::cerr << "kq-server: --role-level takes a role level from 1 to " << top << ", not \"" << argv[i + 1]
                          << "\"\n";
                return 2;
            }
            options.roleLevel = static_cast<int>(n);
            ++i;
        } else if (arg == "--clock" && i + 1 < argc) {
            // Unreadable text leaves clockAt empty, which the next test turns into a refusal; i
            // moves on only after that, with the text still there to quote.
            options.clockAt = kqserver::ServerClock::parseGameTime(argv[i + 1]);
            if (!options.clockAt) {
                std::cerr << "kq-server: --clock takes \"YYYY-MM-DD HH:MM:SS\", not \"" << argv[i + 1] << "\"\n";
                return 2;
            }
            ++i;
        } else if (arg == "--open-day" && i + 1 < argc) {
            if (!readNumber(argv[i + 1], 100000, &n) || n < 1) {
                std::cerr << "kq-server: --open-day takes a day from 1, not \"" << argv[i + 1] << "\"\n";
                return 2;
            }
            options.openDay = static_cast<int>(n);
            ++i;
        } else if (arg == "--legion-battle" && i + 1 < argc) {
            // The empty text is refused by a test of its own, whatever isLegionBattlePhase answers
            // for it.
            if (!kqserver::isLegionBattlePhase(argv[i + 1]) || !argv[i + 1][0]) {
                std::cerr << "kq-server: --legion-battle takes sign-up, signed, fights or over, not \"" << argv[i + 1]
                          << "\"\n";
                return 2;
            }
            // This setting goes straight to a function of the server's code and not into options,
            // so it is in force before the GameServer is built.
            kqserver::setLegionBattlePhase(argv[++i]);
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--lifetime" && i + 1 < argc && readNumber(argv[i + 1], 86400L * 365, &n)) {
            // The limit in the condition is 86400 x 365 = 31536000 seconds, or 365 days; a longer
            // time ends in the bad-option branch.
            options.lifetime = std::chrono::seconds(n);
            ++i;
        } else {
            // Known options land here too when their value is absent or fails a check made in the
            // condition: --port 70000 is reported as bad option --port.
            std::cerr << "kq-server: bad option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // Decided after the loop so that the order of the options does not matter. No options give
    // level 18, --role-level 30 stays 30, and --stage early leaves the level unset for the stage
    // to decide.
    if (!ownRole && !options.roleLevel) options.roleLevel = kDemoRoleLevel;
    // From the environment, so that the secret shows in no process list.
    if (const char* secret = std::getenv("KQ_PUBLISHER_SECRET")) options.publisherSecret = secret;
    // A write past the file-size limit fails (EFBIG) rather than killing the server: the
    // request that made it is refused and the files keep what they held.
    std::signal(SIGXFSZ, SIG_IGN);
    // Installed before the server starts, so that a Ctrl-C during a slow start is remembered and
    // the waiting loop ends at its first test.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    kqserver::GameServer server(options);
    try {
        // Handlers are tried in order, so StageRefusal stands before the general one: a refused
        // stage ends with 2 like a bad option, any other standard exception with 1.
        server.start();
    } catch (const kqserver::StageRefusal& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // Printed only after start, because with port 0 the number is not known earlier. std::endl
    // flushes the text, so a script reading it through a pipe gets it at once and not when the
    // server ends.
    std::cout << "kq-server listening on 127.0.0.1:" << server.port() << "\n"
              << "  stage:           " << options.stage << ", game clock "
              << kqserver::ServerClock::formatGameTime(kqserver::ServerClock::shared().gameNow()) << ", day "
              << kqserver::ServerClock::shared().openServDay() << "\n"
              << "  client option:   --server http://127.0.0.1:" << server.port() << "\n"
              << "  game server URL: " << server.httpUrl() << "\n"
              << "  channel URL:     " << server.wsUrl() << std::endl;
    while (!g_stopRequested && server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached after a signal and also when the server has stopped running by itself, so stop has
    // to accept a server that is already down.
    server.stop();
    return 0;
}
