// kq-battle FILE: plays the battle a JSON file describes, headless on the fixed-step clock, and
// prints its outcome and per-round log as JSON. It sends nothing and keeps nothing.
//
//   input:  {"BattleInfo": <the battle-ready answer's form>, "combatType": <int, the local test
//           battle by default>, "auto": <bool>, "roleName": <text, a name by default; "" plays
//           the first battle's rules, fought before the player has a role>, "LegionBossLeftHP":
//           <number, 0 to 100: the share of its health a legion boss comes back with>}
//   output: {"result", "winSide", "rounds", "seed", "energy", "log": [{"round", "actions":
//           [{"side", "cell", "skill", "targets", "damage", "kills"}], "draws"}], and for a
//           legion boss battle "legionBoss": {"HpValue", "HpPercent"}}
//
// --outcome-only leaves the per-round log out: one who checks a result (the stand-in server)
// reads the outcome alone, and the log is most of what would be written and read.
//
// Bad input gets one line naming the field on stderr and exit code 2, and nothing runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ResourceRoot.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqBattleHost.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kq-battle [--root DIR] [--log] [--outcome-only] FILE\n"
    "  plays the battle FILE describes headless and prints its outcome as JSON\n"
    "  --log           the game's log lines on stderr\n"
    "  --outcome-only  the outcome without its per-round log\n";

// Once the outcome is out the program has nothing left to do: taking the fight's heroes,
// skeletons, effects and tables apart one by one costs about a tenth of the fight again, and the
// system takes the whole process back at once. The sanitizer build still frees everything, so that
// its leak check sees what a fight keeps.
void leaveAtOnce(int code) {
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
#else
    (void)code;
#endif
}

int fail(const std::string& text) {
    std::fprintf(stderr, "kq-battle: %s\n", text.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = app::defaultResourceRoot(app::runningProgram(argv[0]));
    std::string file;
    bool log = false;
    bool outcomeOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "--outcome-only") {
            outcomeOnly = true;
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (file.empty() && !arg.empty() && arg[0] != '-') {
            file = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    // Read under the project's nesting limit: the runner copies and walks the record
    // recursively, so a record nested deeper would exhaust the stack before any check.
    kqJsonError why = kqJsonError::None;
    const auto input = kqParseJson(text.str(), &why);
    if (!input) return fail(file + ": " + kqJsonErrorText(why));
    std::string error;
    auto battle = kqCombatRunner::parseInput(*input, error);
    if (!battle) return fail(error);
    battle->log = !outcomeOnly;
    if (!std::filesystem::is_directory(root)) return fail("the resource root " + root + " is not a folder");

    engine::setLogOutput(log);
    engine::Director::getInstance()->getFileUtils()->setResourceRoots({root});
    int code = 0;
    try {
        kqBattleHost host;
        kqCombatRunner runner;
        const nlohmann::ordered_json outcome = runner.play(*battle);
        // A table the fight looked up and could not load: the fight went on without it, so its
        // outcome is no outcome of the data.
        if (std::exception_ptr failed = g_DataConfig->failedLoad()) std::rethrow_exception(failed);
        if (outcome.contains("error")) {
            std::fprintf(stderr, "kq-battle: %s\n", outcome["error"].get<std::string>().c_str());
            code = 1;
        }
        std::printf("%s\n", outcome.dump().c_str());
        leaveAtOnce(code);
    } catch (const kqMissingDataModule& e) {
        code = fail("the resource root " + root + " holds no game data: " + e.what());
    }
    engine::Director::destroyInstance();
    return code;
}
