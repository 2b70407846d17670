#pragma once
// The stand-in's new player as the lesson runs meet him: named, at a level, with force 1's first
// stages won, written as the fixture of a server of the run's own.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "server/kqServerAnswers.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace e2etest {

// At `level` with `exp` toward the next, force 1's first `won` stages won with three stars; the
// fixture is written into `dir`.
inline kqserver::GameServer::Options namedNewPlayer(int level, int exp, int won, const std::filesystem::path& dir) {
    kqserver::Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new", level);
    fixture["EnterGame"]["BaseInfo"]["RoleName"] = "Triệu Vân";
    fixture["EnterGame"]["BaseInfo"]["Exp"] = exp;
    kqserver::Json stages = kqserver::Json::object();
    for (int stage = 10001; stage <= 10000 + won; ++stage)
        stages[std::to_string(stage)] = {{"LevelId", stage}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    fixture["Campaign"]["Progress"] = {{"1", stages}};
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "player.json") << fixture.dump();
    kqserver::GameServer::Options options = ClientServerTest::defaultOptions();
    options.fixturePath = (dir / "player.json").string();
    return options;
}

}  // namespace e2etest
