// The client program as a person runs it against the stand-in server: kq-client (built beside
// this test) headless, pointed at the server with --server, playing the taps and typing of an
// input script through the login windows into the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/Texture.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerStage.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/StandInLacks.hpp"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using kqserver::Json;

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Pixels of the 1136x640 frame, from the top left, where the login windows put their controls.
// Each server step is given 400 frames: a headless scripted frame lasts 2 ms of real time at
// least, so that is 0.8 s at least for the server's answer, and still below the 450
// frames of the request time-out.
const char* const kQuickPlay =
    "wait 200\n"
    "# the account window: quick play\n"
    "tap 748 400\n"
    "wait 400\n"
    "# the server notice: OK\n"
    "tap 568 492\n"
    "wait 10\n"
    "# the login window: enter\n"
    "tap 568 530\n"
    "wait 400\n";

// The tower closes from 03:00 to 06:00 of the game's day: its runs play at noon.
const long long kTowerOpen = *kqserver::ServerClock::parseGameTime("2027-01-05 12:00:00");

class ClientRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = fs::read_symlink("/proc/self/exe").parent_path() / "kq-client";
        if (!fs::exists(client)) GTEST_SKIP() << "kq-client is not built beside the test at " << client;
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kq-run-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (server) server->stop();
        const std::string unexpected = kqtest::unexpectedLacks(lacked);
        EXPECT_TRUE(unexpected.empty()) << "the stand-in's answers lack what the client reads (message, member):\n"
                                        << unexpected;
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    void startServer(bool newRole, const std::string& accounts = "", const std::string& fixture = "",
                     const std::string& stage = "early", std::optional<std::string> roleName = std::nullopt) {
        if (server) server->stop();
        kqserver::GameServer::Options options;
        options.fixturePath = fixture;
        options.stage = stage;
        options.lifetime = runLimit;
        options.newRole = newRole;
        options.roleName = std::move(roleName);
        options.clockAt = clockAt;
        options.battleSeed = battleSeed;
        options.accountsPath = accounts;
        options.publisherSecret = kPublisherSecret;
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
    }
    // The new player with the role made (Triệu Vân) at `level`, the first `stagesWon` stages of
    // force 1 won with three stars.
    static Json namedNewPlayer(int level, int stagesWon) {
        Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new", level);
        fixture["EnterGame"]["BaseInfo"]["RoleName"] = "Triệu Vân";
        Json won = Json::object();
        for (int stage = 10001; stage <= 10000 + stagesWon; ++stage)
            won[std::to_string(stage)] = {{"LevelId", stage}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
        fixture["Campaign"]["Progress"] = {{"1", won}};
        return fixture;
    }
    // The named new player past stage 2 at level 3, with the 10 experience its two wins of 15
    // left past levels 2 and 3, and no sword to put on, so that the equipment lesson ends at once.
    static Json pastStageTwo() {
        Json fixture = namedNewPlayer(3, 2);
        fixture["EnterGame"]["BaseInfo"]["Exp"] = 10;
        Json& bagInfo = fixture["EnterGame"]["BagInfo"]["BagItemInfo"];
        Json kept = Json::array();
        for (const Json& item : bagInfo["BagEquipList"])
            if (item["TemplateId"] != 1001001) kept.push_back(item);
        bagInfo["BagEquipList"] = kept;
        bagInfo["BagEquipListLen"] = kept.size();
        return fixture;
    }
    // The early role whose consumables are its small experience pills alone, in two stacks (20,
    // then 3): the bag sorts its consumables by kind, slot kind and quality, and puts the pills,
    // white resources, after every other.
    static Json pillsAsTheOnlyConsumables() {
        Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early", std::nullopt);
        Json& bag = fixture["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"];
        const std::vector<long long> others = {4004001, 4009001, 9000001, 9000006, 4002001, 4003001, 9100001, 9100002,
                                               9000007, 9000008, 9000010};
        Json kept = Json::array();
        for (const Json& e : bag)
            if (std::find(others.begin(), others.end(), e.value("TemplateId", 0LL)) == others.end()) kept.push_back(e);
        kept.push_back({{"ItemId", 5015}, {"TemplateId", 4004000}, {"Count", 3}, {"Level", 1}});
        bag = std::move(kept);
        fixture["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipListLen"] = bag.size();
        return fixture;
    }
    // The stand-in serving `fixture` from a file of the run, for runLimit.
    void serveFixture(const Json& fixture) {
        const fs::path fixturePath = dir / "player.json";
        std::ofstream(fixturePath) << fixture.dump();
        kqserver::GameServer::Options options;
        options.fixturePath = fixturePath.string();
        options.lifetime = runLimit;
        options.battleSeed = battleSeed;
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
    }
    // The stand-in's clock at the start (nothing: the machine's), for a run whose feature
    // closes at some hours of the day.
    std::optional<long long> clockAt;
    // Every battle's seed (nothing: a fresh one each), for a run whose taps meet a battle's talks
    // at the rounds they come at.
    std::optional<long long> battleSeed;
    // `options` go to the client after the others. A windowed run draws into SDL's offscreen
    // window, so its script can take screenshots; its frames run back to back (a bound on their
    // number makes them so), not at the wall clock's rate, and it still ends with the script.
    kqtest::ProgramRun play(const std::string& script, const std::string& options = "", bool windowed = false) {
        const fs::path file = dir / "input.txt";
        std::ofstream(file) << script << "quit\n";
        // Every member the client read relying on it and an answer lacked fails the test.
        const fs::path report = dir / "missing-members.txt";
        struct Collect {
            const fs::path& report;
            std::string& lacked;
            ~Collect() {
                std::ifstream in(report);
                for (std::string line; std::getline(in, line);)
                    if (lacked.find(line + "\n") == std::string::npos) lacked += line + "\n";
            }
        } collect{report, lacked};
        // A windowed run loads the offscreen GL driver, which is unloaded before the leak check
        // runs, so its own process-wide allocations cannot be named in the suppression list; the
        // headless runs check the client's leaks.
        return kqtest::runShell(shellPrefix + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                                (windowed ? "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " : "") + "KQ_PUBLISHER_APP_ID=a1b2c3d4e5f6 "
                                "KQ_PUBLISHER_SECRET=" + std::string(kPublisherSecret) + " KQ_REPORT_MISSING_MEMBERS=" + quoted(report.string()) +
                                " timeout " + std::to_string(runLimit.count()) + " " +
                                quoted(client.string()) + (windowed ? " --frames 100000" : " --headless") + " --data-dir " + quoted((dir / "data").string()) +
                                " --server http://127.0.0.1:" + std::to_string(server->port()) + " --input " +
                                quoted(file.string()) + options);
    }
    // A member of the mid stage's legion (of level 3), the legion battle in `phase`, logs in
    // and opens the battle, then plays `script` in a window (the script opens the battle as
    // the legion scene's battle building would).
    kqtest::ProgramRun playLegionBattle(const std::string& phase, const std::string& script) {
        kqserver::setLegionBattlePhase(phase);
        startServer(false, "", "", "mid");
        kqtest::ProgramRun r = play(std::string(kQuickPlay) + "tap 1000 570\nwait 60\nrun openLegionBattle\n" + script, "", true);
        kqserver::setLegionBattlePhase("");
        return r;
    }
    // The chapter3 stage's role at a level, for a run of up to three minutes.
    void startChapter3(int level) {
        kqserver::GameServer::Options options;
        options.lifetime = runLimit = 180s;
        options.stage = "chapter3";
        options.roleLevel = level;
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
    }
    static constexpr const char* kPublisherSecret = "0123456789abcd";
    size_t requestsOf(int msgId) const {
        size_t n = 0;
        for (const auto& r : server->requests())
            if (r.msgId == msgId) ++n;
        return n;
    }
    // The bodies of the requests of one message the server received, in order.
    std::vector<Json> bodiesOf(int msgId) const {
        std::vector<Json> bodies;
        for (const auto& r : server->requests())
            if (r.msgId == msgId) bodies.push_back(r.envelope["Msg"]);
        return bodies;
    }
    static bool says(const kqtest::ProgramRun& r, const std::string& text) {
        return r.output.find(text) != std::string::npos;
    }
    // A colour test: within 24 of the colour, the three channels' differences added up.
    static auto near(int red, int green, int blue) {
        return [=](int r, int g, int b) { return std::abs(r - red) + std::abs(g - green) + std::abs(b - blue) < 24; };
    }
    // The pixels of a 1136-wide frame in [x0, x1) x [y0, y1), from the top left, whose colour passes.
    template <class Is>
    static int countPixels(const engine::Texture& image, int x0, int y0, int x1, int y1, Is&& is) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &image.getPixels()[(static_cast<size_t>(y) * 1136 + x) * 4];
                if (is(p[0], p[1], p[2])) ++n;
            }
        return n;
    }
    // The guide overlay's finger placeholder, a light skin-coloured disc drawn a little right of and
    // below its point, and the adviser's words, light text in its dark bubble: their pixels.
    static int fingerPixels(const engine::Texture& image, int x0, int y0, int x1, int y1) {
        return countPixels(image, x0, y0, x1, y1, [](int r, int g, int b) {
            return std::abs(r - 250) < 12 && std::abs(g - 220) < 12 && std::abs(b - 170) < 12;
        });
    }
    // The progress the client stored for a lesson's section, when it stored one.
    std::optional<std::string> storedLesson(const std::string& section) const {
        std::optional<std::string> stored;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "data")) {
            if (entry.path().filename() != "config.sqlite") continue;
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return stored;
            sqlite3_stmt* query = nullptr;
            const std::string sql = "SELECT value FROM config WHERE key LIKE '%\\_guide9\\_" + section + "' ESCAPE '\\'";
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
                stored = std::string(static_cast<const char*>(sqlite3_column_blob(query, 0)), sqlite3_column_bytes(query, 0));
            sqlite3_finalize(query);
            sqlite3_close(db);
        }
        return stored;
    }
    // A copy of a run's screenshot kept beside the test program (lesson-shots/), for a person to
    // look at after the run.
    void keepShot(const fs::path& shot) const {
        const fs::path kept = client.parent_path() / "lesson-shots";
        std::error_code ec;
        fs::create_directories(kept, ec);
        fs::copy_file(shot, kept / shot.filename(), fs::copy_options::overwrite_existing, ec);
    }
    // The early stage's role (or the new player's, named) at `level` plays `script` (after the
    // quick play) in a window; the screenshots it takes are loaded and kept, or none when the run
    // or a picture failed.
    std::vector<engine::RefPtr<engine::Texture>> playLesson(int level, const std::string& script,
                                                            const std::vector<fs::path>& shots, bool newPlayer = false) {
        kqserver::GameServer::Options options;
        options.lifetime = runLimit = 150s;
        options.roleLevel = level;
        options.clockAt = clockAt;
        if (newPlayer) {
            options.stage = "new";
            options.roleName = "Tào Tháo";
        }
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        kqtest::ProgramRun r = play(std::string(kQuickPlay) + script, "", true);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_FALSE(says(r, "Script error")) << r.output;
        std::vector<engine::RefPtr<engine::Texture>> images;
        for (const fs::path& shot : shots) {
            auto image = engine::Texture::loadFromFile(shot.string(), shot.filename().string());
            if (!image) {
                ADD_FAILURE() << "no picture " << shot << "\n" << r.output;
                return {};
            }
            keepShot(shot);
            images.push_back(image);
        }
        return images;
    }
    static int adviserWords(const engine::Texture& image, int x0, int y0, int x1, int y1) {
        return countPixels(image, x0, y0, x1, y1, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    }
    // The most pixels of a kind in the adviser's bubble of the column x0..x1, wherever the bubble
    // stands: beside his head, or at the top or the foot of the screen where it would hide the
    // finger or its control.
    template <class Is>
    static int inBubble(const engine::Texture& image, int x0, int x1, Is&& is) {
        int most = 0;
        for (const auto& [y0, y1] : {std::pair{365, 485}, std::pair{25, 145}, std::pair{495, 615}})
            most = std::max(most, countPixels(image, x0, y0, x1, y1, is));
        return most;
    }
    static int adviserWordsInBubble(const engine::Texture& image, int x0, int x1) {
        return inBubble(image, x0, x1, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    }

    fs::path client, dir;
    std::unique_ptr<kqserver::GameServer> server;
    // Shell commands run before the client's, in its shell (limits).
    std::string shellPrefix;
    // How long the client and the server started by startServer may run.
    std::chrono::seconds runLimit = 120s;
    // What the client's runs found the answers lacking, one "<message> <member>" a line.
    std::string lacked;
};

TEST_F(ClientRunTest, QuickPlayEntersTheCityAndLogsInOnTheChannel) {
    startServer(false);
    kqtest::ProgramRun r = play(kQuickPlay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(says(r, "kq-client: login and area server http://127.0.0.1:")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 1u) << r.output;
    EXPECT_GE(requestsOf(MSG_ID::AS_AreaList_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "kqMainState.onEnter")) << r.output;
    // A named role goes straight to the city, whose head-up display opens the channel.
    EXPECT_EQ(server->wsConnectionsAccepted(), 1u) << r.output;
    EXPECT_TRUE(says(r, "Login websocket succeed!")) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
}

// The README's own login script, read from the README as it stands, does what the README says
// it does: it logs in by quick play, enters the city and takes the online award (the early role
// at its own level, as the README runs it). Its tap once stood where the online button stood
// before it moved, and opened the campaign's chapter list.
TEST_F(ClientRunTest, TheReadmesLoginScriptTakesTheOnlineAward) {
    std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/README.md");
    std::string line, script;
    bool inBlock = false;
    for (bool seen = false; std::getline(in, line);) {
        if (!seen) {
            seen = line.find("This script logs in by quick play") != std::string::npos;
            continue;
        }
        if (line.rfind("    ", 0) == 0) {
            inBlock = true;
            script += line.substr(4) + "\n";
        } else if (inBlock || !line.empty()) {
            break;
        }
    }
    ASSERT_NE(script.find("quit"), std::string::npos) << "the README's block:\n" << script;
    startServer(false, "", "", "early");
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "Login websocket succeed!")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::OnlineAward_Req), 1u) << "the script's tap missed the online award:\n" << script << r.output;
    EXPECT_TRUE(says(r, "OnlineAward_Ack")) << r.output;
}

// Under a file-size limit of 8 blocks the store cannot grow: its writes are refused, logged,
// and the client plays on into the city instead of dying of the limit's signal.
TEST_F(ClientRunTest, AWriteTheSystemRefusesUnderAFileSizeLimitIsALogLineNotADeadClient) {
    startServer(false);
    shellPrefix = "ulimit -f 8; ";
    kqtest::ProgramRun r = play(kQuickPlay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(says(r, "kqMainState.onEnter")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "the changes are kept and saved later")) << "the limit was never reached: " << r.output;
}

// With KQ_REPORT_MISSING_MEMBERS the client writes each member it read relying on it and an
// answer lacked, by message and path: a role whose treasures name no current one.
TEST_F(ClientRunTest, TheClientReportsAMemberItReadsThatTheEntryLacksByMessageAndPath) {
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early", std::nullopt);
    fixture["EnterGame"]["GodEquipsInfo"].erase("TemplateId");
    serveFixture(fixture);
    kqtest::ProgramRun r = play(kQuickPlay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string line = "Enter_Game_Ack RetData.GodEquipsInfo.TemplateId\n";
    EXPECT_NE(lacked.find(line), std::string::npos) << lacked;
    lacked.clear();
}

TEST_F(ClientRunTest, TheNextRunsQuickPlayLogsIntoTheSameAccountAfterTheServerRestarted) {
    const std::string accounts = (dir / "accounts.json").string();
    startServer(false, accounts);
    ASSERT_EQ(play(kQuickPlay).exitCode, 0);
    ASSERT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u);

    startServer(false, accounts);
    kqtest::ProgramRun r = play(kQuickPlay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 0u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LS_Login_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_EQ(server->wsConnectionsAccepted(), 1u) << r.output;
}

TEST_F(ClientRunTest, TheDevicesGuestOnThePublishersChannelEntersTheCity) {
    startServer(false);
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port());
    const std::string guest =
        "wait 200\n"
        "# the publisher's account window: the guest button\n"
        "tap 758 390\n"
        "wait 400\n"
        "tap 568 492\n"
        "wait 10\n"
        "tap 568 530\n"
        "wait 400\n";
    kqtest::ProgramRun r = play(guest, " --channel Android100000 --publisher " + url);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(server->accountService().accountCount(), 1u) << r.output;
    const std::vector<Json> logins = bodiesOf(MSG_ID::LS_Login_Req);
    ASSERT_EQ(logins.size(), 1u) << r.output;
    EXPECT_EQ(logins[0]["TokenType"], 100000);
    // The install's own device id, then the token, which the record keeps blanked.
    const std::string token = logins[0]["Token"].get<std::string>();
    ASSERT_EQ(token.size(), 15 + 4) << token;
    EXPECT_EQ(token.find_first_not_of("0123456789"), 15u) << token;
    EXPECT_EQ(token.substr(15), ";***");
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_EQ(server->wsConnectionsAccepted(), 1u) << r.output;
    // The first start's report and the first entry's, each signed with the run's secret; the
    // second names the area and the server entered.
    const std::vector<Json> reports = server->accountService().reports();
    ASSERT_EQ(reports.size(), 2u) << r.output;
    EXPECT_EQ(reports[0]["dtype"], "2");
    EXPECT_EQ(reports[0]["area"], "0");
    EXPECT_EQ(reports[1]["dtype"], "3");
    EXPECT_EQ(reports[1]["area"], "10001");
    EXPECT_EQ(reports[1]["appid"], "a1b2c3d4e5f6");

    // Another install is another device, with a guest of its own.
    fs::remove_all(dir / "data");
    kqtest::ProgramRun other = play(guest, " --channel Android100000 --publisher " + url);
    ASSERT_EQ(other.exitCode, 0) << other.output;
    const std::vector<Json> both = bodiesOf(MSG_ID::LS_Login_Req);
    ASSERT_EQ(both.size(), 2u) << other.output;
    EXPECT_NE(both[1]["Token"], both[0]["Token"]);
    EXPECT_EQ(server->accountService().accountCount(), 2u) << other.output;
}

// On the publisher's channel the VIP window's goods are bought through the publisher's payment
// service: the order's signed form pays it there, the payment notice comes over the channel,
// and the confirmation's diamonds and VIP growth show in the window (60 diamonds and the first
// purchase's 60 for 6 of growth: the bar at 6/10).
TEST_F(ClientRunTest, APackBoughtOnThePublishersChannelLandsInTheVipWindow) {
    startServer(false);
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port());
    const fs::path before = dir / "before.png", after = dir / "after.png";
    kqtest::ProgramRun r = play(
        "wait 200\n"
        "# the publisher's account window: the guest button; the notice, enter\n"
        "tap 758 390\n"
        "wait 400\n"
        "tap 568 492\n"
        "wait 10\n"
        "tap 568 530\n"
        "wait 400\n"
        "# \"Đã hiểu\" over the city, then the money bar's diamond \"+\"\n"
        "tap 1000 570\n"
        "wait 60\n"
        "tap 980 24\n"
        "wait 60\n"
        "shot " + before.string() + "\n"
        "# the pack of 60 diamonds\n"
        "tap 912 525\n"
        "wait 200\n"
        "shot " + after.string() + "\n",
        " --channel Android100000 --publisher " + url, true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(says(r, "publisher payment: the order is paid")) << r.output;
    EXPECT_FALSE(says(r, kPublisherSecret)) << "the secret reaches no log";
    EXPECT_EQ(requestsOf(MSG_ID::CreateOrder_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::PaySuccess_Req), 1u) << r.output;
    const Json role = server->player();
    EXPECT_EQ(role["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"], 500 + 120);
    EXPECT_EQ(role["Vip"]["VipInfo"]["VipBaseInfo"]["BuyTotalValue"], 6);
    ASSERT_EQ(role["Vip"]["PublisherOrders"].size(), 1u);
    EXPECT_EQ(role["Vip"]["PublisherOrders"].begin()->value("Paid", false), true);
    // The head's growth bar (its fill colour), empty before and six tenths full after.
    const auto bar = [](const engine::Texture& shot) { return countPixels(shot, 352, 82, 770, 108, near(240, 190, 60)); };
    auto shown = engine::Texture::loadFromFile(before.string(), "before");
    auto paid = engine::Texture::loadFromFile(after.string(), "after");
    ASSERT_TRUE(shown && paid) << r.output;
    EXPECT_LT(bar(*shown), 100);
    EXPECT_GT(bar(*paid), 4000);
    EXPECT_LT(bar(*paid), 6500);
}

TEST_F(ClientRunTest, ARegisteredAccountTypedIntoTheWindowsEntersTheCity) {
    startServer(false);
    kqtest::ProgramRun r = play(
        "wait 200\n"
        "# the account window: to registration\n"
        "tap 568 400\n"
        "wait 10\n"
        "tap 568 210\n"
        "type zhaoyun_01\n"
        "tap 568 275\n"
        "type Thuong Son 1\n"
        "tap 568 340\n"
        "type Thuong Son 1\n"
        "# confirm: the account window comes back filled in\n"
        "tap 568 450\n"
        "wait 400\n"
        "# log in\n"
        "tap 388 400\n"
        "wait 400\n"
        "tap 568 492\n"
        "wait 10\n"
        "tap 568 530\n"
        "wait 400\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastRegUser_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LS_Login_Req), 1u) << r.output;
    for (const auto& q : server->requests()) {
        if (q.msgId != MSG_ID::LS_Login_Req) continue;
        EXPECT_EQ(q.envelope["Msg"]["Token"], "zhaoyun_01;***");
    }
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "Login websocket succeed!")) << r.output;
    // The password reaches no log line of the client.
    EXPECT_FALSE(says(r, "Thuong Son")) << r.output;
}

TEST_F(ClientRunTest, ARoleWithoutANameEntersTheGameButNotYetTheCity) {
    startServer(true);
    kqtest::ProgramRun r = play(kQuickPlay);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "kqMainState.onEnter")) << r.output;
    // The story and role creation come first; the channel opens with the city.
    EXPECT_EQ(server->wsConnectionsAccepted(), 0u) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
}

// A new player's opening, as a person plays it: the narration, the first battle (its talks,
// then Zhaoyun's portrait, the energy balls where the enemies fall and the treasure button, as
// its pointers ask, until the stones end it), the story before role creation, role creation
// with the name it draws, story 1 with its gift, the world intro and the city.
TEST_F(ClientRunTest, ANewPlayerGoesFromTheNarrationThroughTheFirstBattleAndRoleCreationIntoTheCity) {
    runLimit = 240s;
    startServer(false, "", "", "new");
    const fs::path world = dir / "world.png", city = dir / "city.png";
    std::string script = kQuickPlay;
    // The talks and screens at the middle; Zhaoyun's portrait; the balls of the two archers and
    // of Diaochan; the treasure button. A tap where nothing waits for one does nothing.
    for (int i = 0; i < 45; ++i)
        script += "tap 568 320\nwait 8\ntap 345 570\nwait 8\ntap 948 222\nwait 4\ntap 1001 404\nwait 4\n"
                  "tap 853 313\nwait 4\ntap 85 545\nwait 8\n";
    // Role creation: create, yes; story 1 tapped on, the card of its gift confirmed; the intro,
    // and the city after it.
    script += "tap 900 580\nwait 30\ntap 437 428\nwait 60\n";
    for (int i = 0; i < 16; ++i) script += "tap 568 380\nwait 15\ntap 568 510\nwait 15\n";
    script += "wait 30\nshot " + world.string() + "\nwait 400\nshot " + city.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_TRUE(says(r, "nextround: 2")) << "the first battle was fought: " << r.output;
    EXPECT_FALSE(says(r, "LevelBattleReady_Req")) << "it is fought on the client alone";
    ASSERT_EQ(requestsOf(MSG_ID::FirstRoleInfoSet_Req), 1u) << r.output;
    const std::string name = server->player()["EnterGame"]["BaseInfo"]["RoleName"].get<std::string>();
    EXPECT_FALSE(name.empty());
    // The intro: the world picture, the fog about the party; then the city, whose channel opens.
    auto intro = engine::Texture::loadFromFile(world.string(), "world");
    ASSERT_TRUE(intro) << r.output;
    EXPECT_GT(countPixels(*intro, 0, 0, 1136, 640, [](int r, int g, int b) { return r == 70 && g == 110 && b == 70; }), 300000)
        << "the world picture";
    EXPECT_GT(countPixels(*intro, 300, 200, 700, 500, [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; }), 5000)
        << "the fog about the party";
    auto shown = engine::Texture::loadFromFile(city.string(), "city");
    ASSERT_TRUE(shown) << r.output;
    EXPECT_LT(countPixels(*shown, 0, 0, 1136, 640, [](int r, int g, int b) { return r == 70 && g == 110 && b == 70; }), 1000)
        << "the intro is over";
    EXPECT_GE(server->wsConnectionsAccepted(), 1u) << r.output;
}

// A new player who has made the role enters the city: its first hero's reveal, then the city
// turned to the tavern with the finger and its halo on it and the adviser on the right saying
// where to go; the tavern, its free advanced draw, Trương Phi's reveal and the close button.
TEST_F(ClientRunTest, ANewPlayersCityTurnsToTheTavernUnderTheAdvisersFingerAndTheFirstDrawIsTakenThere) {
    runLimit = 240s;
    startServer(true, "", "", "early", "Triệu Vân");
    const fs::path tavern = dir / "guide_tavern.png", draw = dir / "guide_draw.png", done = dir / "guide_done.png";
    // The picture window closed; the reveal of hero 2015 dismissed; the turns and the tavern's
    // introduction. Then the finger's targets, each tapped inside its area: the tavern, the draw,
    // the reveal of the drawn hero, the close button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 90\ntap 568 320\nwait 200\nshot " + tavern.string() +
              "\ntap 600 270\nwait 30\nshot " + draw.string() + "\ntap 540 480\nwait 150\ntap 568 320\nwait 60\n"
              "tap 1105 50\nwait 30\nshot " + done.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto first = engine::Texture::loadFromFile(tavern.string(), "guide tavern");
    auto second = engine::Texture::loadFromFile(draw.string(), "guide draw");
    auto last = engine::Texture::loadFromFile(done.string(), "guide done");
    ASSERT_TRUE(first && second && last) << r.output;
    auto finger = [](int r, int g, int b) { return r == 250 && g == 220 && b == 170; };
    auto halo = [](int r, int g, int b) { return r > 200 && g > 180 && b < 150; };
    // The finger taps down and to the right of (575, 395) of the design space, 245 from the top;
    // the halo rings the point 50 lower.
    const int fingerAt = countPixels(*first, 560, 230, 690, 345, finger);
    EXPECT_GT(fingerAt, 800) << "the finger at the tavern";
    EXPECT_EQ(fingerAt, countPixels(*first, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*first, 520, 255, 630, 335, halo), 700) << "the halo, over the tavern";
    // The adviser on the right, his bubble with its text beside him.
    EXPECT_GT(countPixels(*first, 920, 390, 1100, 630, [](int r, int g, int b) { return r == 124 && g == 55 && b == 72; }), 10000);
    EXPECT_GT(countPixels(*first, 450, 365, 870, 485, [](int r, int g, int b) { return r < 45 && g < 45 && b > 45 && b < 60; }), 20000);
    EXPECT_GT(countPixels(*first, 460, 375, 860, 475, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 500);
    // In the tavern the finger is on the advanced single draw.
    const int fingerAtDraw = countPixels(*second, 500, 450, 620, 565, finger);
    EXPECT_GT(fingerAtDraw, 300) << "the finger at the draw";
    EXPECT_EQ(fingerAtDraw, countPixels(*second, 0, 0, 1136, 640, finger)) << "and nowhere else";
    // The draw taken for free, the tavern closed: its brown is gone, and no finger is left at its
    // close button.
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), 1u) << r.output;
    const Json bar = server->player()["EnterGame"]["BarInfo"]["Advance"];
    EXPECT_EQ(bar["IsFirstGame"], 0);
    auto tavernBrown = [](int r, int g, int b) { return r == 70 && g == 45 && b == 30; };
    EXPECT_GT(countPixels(*second, 0, 0, 1136, 640, tavernBrown), 100000) << "the tavern";
    EXPECT_LT(countPixels(*last, 0, 0, 1136, 640, tavernBrown), 1000) << "closed";
    EXPECT_EQ(countPixels(*last, 980, 0, 1136, 140, finger), 0) << "no finger at the close button";
}

TEST_F(ClientRunTest, ALevelBattleFromTheCommandLineIsFoughtCheckedByTheServerAndEndsInItsResultWindow) {
    startServer(false);
    // The battle waits for the picture page of the entry to close; then taps on the talk
    // window move its lines on, and the battle plays itself.
    std::string script = kQuickPlay;
    script += "wait 200\ntap 1000 570\nwait 30\n";
    for (int i = 0; i < 12; ++i) script += "tap 568 320\nwait 150\n";
    script += "wait 3000\n";
    kqtest::ProgramRun r = play(script, " --level-battle 10001");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LevelBattleReady_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    // The server's own run of the battle agreed: its answer, not a refusal, opened the window.
    EXPECT_TRUE(says(r, "recv msg: LevelBattleResultSyn_Ack")) << r.output;
    EXPECT_TRUE(says(r, "refreshResultData(")) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
}

TEST_F(ClientRunTest, ALevelBattleFromTheCommandLineWaitsForThePicturePageOfTheEntryToClose) {
    startServer(false);
    kqtest::ProgramRun r = play(std::string(kQuickPlay) + "wait 300\n", " --level-battle 10001");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(says(r, "kqMainState.onEnter")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LevelBattleReady_Req), 0u) << r.output;
}

TEST_F(ClientRunTest, AtLevel18ALevelBattleFromTheCommandLineWaitsForTheDrillGroundLessonTappedAtItsFingertip) {
    // The early role at 18, where the drill ground's lesson opens over any window: the battle
    // asked for waits while the lesson leads, every tap at the finger's tip, to the tower; once
    // the tower is closed the city is free and the battle goes out.
    clockAt = kTowerOpen;
    kqserver::GameServer::Options options;
    options.lifetime = runLimit = 150s;
    options.roleLevel = 18;
    options.clockAt = clockAt;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    std::string script = kQuickPlay;
    script += "# the picture page of the entry; the lesson's banner, its finger at (535, 315)\n"
              "tap 1000 570\nwait 90\ntap 535 325\nwait 40\n"
              "# the drill ground the city turned to, at (570, 470)\ntap 570 170\nwait 60\n"
              "# the drill ground's window: its first line, then the finger on the tower at (250, 380)\n"
              "tap 250 260\nwait 30\ntap 250 260\nwait 120\n"
              "# the tower, closed\nkey escape\nwait 300\n";
    kqtest::ProgramRun r = play(script, " --level-battle 10001");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(storedLesson("battledrill"), "1") << "the lesson reached the tower";
    // The tower's request before the battle's: the battle waited for the lesson.
    std::optional<size_t> tower, battle;
    const auto& requests = server->requests();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].msgId == MSG_ID::PataInfo_Req && !tower) tower = i;
        if (requests[i].msgId == MSG_ID::LevelBattleReady_Req && !battle) battle = i;
    }
    ASSERT_TRUE(tower) << "the lesson's last tap opened the tower\n" << r.output;
    ASSERT_TRUE(battle) << "the battle once the city was free\n" << r.output;
    EXPECT_LT(*tower, *battle);
}

TEST_F(ClientRunTest, AFirstBattleOfStageThreeHoldsForTheAdvisersTalkOnTheGuideOverlayUntilATap) {
    // Stage 10003 not yet won: its battle's tutorial talk comes once the opening lines are over.
    nlohmann::ordered_json fixture;
    std::ifstream(std::string(KQ_SOURCE_ROOT) + "/server/fixtures/player.json") >> fixture;
    fixture["Campaign"]["Progress"]["1"].erase("10003");
    const fs::path fixturePath = dir / "player.json";
    std::ofstream(fixturePath) << fixture.dump();
    startServer(false, "", fixturePath.string());
    std::string script = kQuickPlay;
    script += "wait 200\ntap 1000 570\nwait 30\n";
    constexpr int kTaps = 7;
    for (int i = 0; i < kTaps; ++i) script += "tap 568 320\nwait 100\nshot " + (dir / ("tap" + std::to_string(i) + ".png")).string() + "\n";
    kqtest::ProgramRun r = play(script, " --level-battle 10003", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    // The adviser's bubble, low in the middle: its dark fill and the light text in it.
    auto bubbleIn = [&](const engine::Texture& image) {
        const int fill = countPixels(image, 600, 370, 670, 480, [](int r, int g, int b) { return r < 45 && g < 45 && b > 45 && b < 60; });
        const int text = countPixels(image, 270, 395, 670, 450, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
        return fill > 3000 && text > 100;
    };
    int talkAt = -1;
    for (int i = 0; i < kTaps; ++i) {
        auto image = engine::Texture::loadFromFile((dir / ("tap" + std::to_string(i) + ".png")).string(), "tap" + std::to_string(i));
        ASSERT_TRUE(image) << r.output;
        const bool talking = bubbleIn(*image);
        if (talkAt < 0 && talking) {
            talkAt = i;
            // The adviser stands on the left, at the bottom.
            EXPECT_GT(countPixels(*image, 50, 400, 210, 620, [](int r, int g, int b) { return r > 110 && g < 140 && b < 110; }), 2000);
        } else if (talkAt >= 0) {
            EXPECT_FALSE(talking) << "a tap ended the talk (shot " << i << ")";
        }
    }
    EXPECT_GE(talkAt, 0) << "the adviser talked over the battle: " << r.output;
    EXPECT_LT(talkAt, kTaps - 1) << "and a tap ended it";
}

TEST_F(ClientRunTest, AtLevelSevenABattlePausesOnceOnTheSpeedButtonWhoseFingerResumesItAt1Point3) {
    // The early role at level 7 fights stage 10001 on automatic; the lesson waits for the fight.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit = 240s;
    options.stage = "early";
    options.roleLevel = 7;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const std::string paused = (dir / "paused.png").string(), resumed = (dir / "resumed.png").string();
    std::string script = kQuickPlay;
    script += "# the picture page of the entry: the tutorial switches on\n"
              "wait 200\ntap 1000 570\nwait 30\n"
              "# the stage's opening talk, line by line; the lesson's finger comes once the fight does\n";
    for (int i = 0; i < 12; ++i) script += "tap 568 320\nwait 150\n";
    script += "shot " + paused + "\n"
              "# the finger's tip, on the speed button\n"
              "tap 911 566\nwait 30\nshot " + resumed + "\n"
              "# the later talks of the battle, line by line\n";
    for (int i = 0; i < 10; ++i) script += "tap 568 320\nwait 150\n";
    script += "wait 1500\n";
    kqtest::ProgramRun r = play(script, " --level-battle 10001", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_TRUE(says(r, "kqGuideFightSpeed: the battle goes on at speed 1.3")) << r.output;
    // The adviser's bubble over the paused battle, gone once the battle resumes.
    auto bubble = [&](const std::string& file) {
        auto image = engine::Texture::loadFromFile(file, file);
        EXPECT_TRUE(image) << r.output;
        return image ? countPixels(*image, 280, 400, 640, 440, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }) : 0;
    };
    EXPECT_GT(bubble(paused), 300) << "the adviser's text";
    EXPECT_LT(bubble(resumed), 50);
    // The battle went on to its end at the faster speed, and the server's own run agreed.
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "recv msg: LevelBattleResultSyn_Ack")) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
}

TEST_F(ClientRunTest, ATapOnThePalaceOpensItsBuildingWindow) {
    startServer(false);
    const fs::path shot = dir / "palace.png";
    // The picture page of the first entry closes; then the palace, at the top of the city.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 567 185\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqBuildingWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "palace");
    ASSERT_TRUE(image) << r.output;
    ASSERT_EQ(image->getPixelsWide(), 1136);
    // Light text in each part of the window: the stand-in's palace is rising, so the count-down
    // (with its diamond price), the yield line and the store "stored / size".
    auto brightIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &image->getPixels()[(static_cast<size_t>(y) * 1136 + x) * 4];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
            }
        return n;
    };
    EXPECT_GT(brightIn(490, 245, 650, 285), 50) << "the count-down";
    EXPECT_GT(brightIn(340, 335, 660, 365), 50) << "the yield line";
    EXPECT_GT(brightIn(340, 390, 520, 415), 50) << "the store";
    EXPECT_GT(brightIn(400, 522, 440, 552), 10) << "the diamond price";
}

TEST_F(ClientRunTest, EscapeClosesThePalacesWindowThenAsksToLeaveAndYesEndsTheClient) {
    startServer(false);
    // The picture page, the palace; Escape closes its window, the next asks over the bare city,
    // and the question's yes (at the left of its panel) ends the run before its next line.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 567 185\nwait 60\nkey escape\nwait 30\nkey escape\nwait 30\n"
              "tap 438 428\nwait 30\nrun stillRunning\nwait 30\n";
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "run stillRunning")) << r.output;
}

TEST_F(ClientRunTest, TheMenusTaskButtonOpensTheMainTasksFinishedFirstWithTheirGold) {
    startServer(false);
    const fs::path shot = dir / "tasks.png";
    // The picture page of the first entry closes; then the task button, last of the menu's row.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 968 573\nwait 90\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqTaskWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::MainTaskData_Req), 1u) << "the first opening asks for the tasks";
    auto image = engine::Texture::loadFromFile(shot.string(), "tasks");
    ASSERT_TRUE(image) << r.output;
    ASSERT_EQ(image->getPixelsWide(), 1136);
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    // The two finished tasks (palace 5 and 10) lead with their claim buttons, the third row
    // (palace 15) shows its go button; each row's one award, 8000 gold for the first.
    EXPECT_GT(count(790, 170, 930, 215, green), 2000) << "row 1: claim";
    EXPECT_GT(count(790, 312, 930, 358, green), 2000) << "row 2: claim";
    EXPECT_LT(count(790, 455, 930, 530, green), 100) << "row 3: not finished";
    EXPECT_GT(count(790, 485, 930, 530, gold), 2000) << "row 3: go";
    EXPECT_GT(count(325, 218, 390, 238, bright), 30) << "row 1: its gold, beside its icon";
    EXPECT_GT(count(280, 140, 480, 165, [](int r, int g, int b) { return r > 200 && g > 170 && b < 150; }), 100)
        << "row 1: its title";
}

TEST_F(ClientRunTest, TheCampaignButtonOpensTheChapterListWhoseFirstForceCardOpensItsMap) {
    startServer(false);
    const fs::path shot = dir / "chapters.png";
    // The picture page of the first entry closes; the campaign button heads the menu's column;
    // force 2's card first (not reached: a bubble), then force 1's.
    std::string script = kQuickPlay;
    const fs::path mapShot = dir / "force1.png";
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\nshot " + shot.string() +
              "\ntap 360 330\nwait 10\ntap 150 330\nwait 30\nshot " + mapShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqWarPathWnd is not built yet")) << r.output;
    EXPECT_FALSE(says(r, "kqWarForceWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "chapters");
    ASSERT_TRUE(image) << r.output;
    ASSERT_EQ(image->getPixelsWide(), 1136);
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto brown = [](int r, int g, int b) { return r > 100 && r < 140 && g > 70 && g < 105 && b > 35 && b < 70; };
    auto grey = [](int r, int g, int b) { return r > 60 && std::abs(r - g) < 8 && std::abs(g - b) < 8; };
    auto lockGreen = [](int r, int g, int b) { return g > 120 && r < 110 && b < 110; };
    // Force 1's card in colour, force 2's greyed under its lock, the normal mode button lit.
    EXPECT_GT(count(55, 350, 240, 490, brown), 10000) << "force 1: open";
    EXPECT_LT(count(265, 350, 450, 490, brown), 100) << "force 2: greyed";
    EXPECT_GT(count(265, 350, 450, 490, grey), 10000) << "force 2: greyed";
    EXPECT_GT(count(330, 372, 385, 442, lockGreen), 300) << "force 2: its lock, below its picture";
    EXPECT_GT(count(285, 525, 450, 580, [](int r, int g, int b) { return r > 200 && g > 130 && g < 190 && b < 80; }), 3000)
        << "the normal mode shown";
    // Force 1's map: the current stage's arrow over place 1, no left arrow, the right one, the
    // three star boxes.
    auto map = engine::Texture::loadFromFile(mapShot.string(), "force1");
    ASSERT_TRUE(map) << r.output;
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 200 && g < 240 && b < 90; };
    EXPECT_GT(countPixels(*map, 140, 85, 200, 175, yellow), 300) << "the current stage's arrow";
    EXPECT_LT(countPixels(*map, 15, 270, 75, 370, yellow), 50) << "no left arrow on force 1";
    EXPECT_GT(countPixels(*map, 1065, 270, 1117, 370, [](int r, int g, int b) { return r > 100 && g > 80 && b < 120; }), 1000)
        << "the right arrow";
    EXPECT_GT(countPixels(*map, 810, 520, 1100, 600, [](int r, int g, int b) { return r + g + b > 150; }), 10000)
        << "the star boxes";
}

TEST_F(ClientRunTest, ForceOnesCurrentStageOpensItsDialogWhoseAttackOpensTheLineup) {
    startServer(false);
    const fs::path dialogShot = dir / "stage.png", lineupShot = dir / "lineup.png";
    // Campaign button, force 1's card, its current stage (place 1, a soldier stage), then the
    // dialog's attack button (in the batch-sweep button's place on a soldier stage).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 30\ntap 170 185\nwait 20\nshot " +
              dialogShot.string() + "\ntap 570 500\nwait 40\nshot " + lineupShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLevelWnd is not built yet")) << r.output;
    auto dialog = engine::Texture::loadFromFile(dialogShot.string(), "stage");
    auto lineup = engine::Texture::loadFromFile(lineupShot.string(), "lineup");
    ASSERT_TRUE(dialog && lineup) << r.output;
    // The dialog's brown panel in the middle, its yellow attack button at the bottom; no sweep
    // button (green) beside it on a soldier stage.
    auto panel = [](int r, int g, int b) { return r > 60 && r < 80 && g > 40 && g < 60 && b > 25 && b < 45; };
    EXPECT_GT(countPixels(*dialog, 300, 200, 840, 420, panel), 50000) << "the stage dialog";
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_LT(countPixels(*dialog, 350, 475, 480, 535, green), 200) << "no sweep on a soldier stage";
    EXPECT_LT(countPixels(*lineup, 300, 200, 840, 420, panel), 50000) << "the dialog closed for the lineup";
}

// A battle fought on this seed plays the same rounds at every run, so its talks come at the
// same frames.
constexpr long long kTalkSeed = 20260104;

// The battle's talks read as a player reads them: for each talk, the frames the battle runs
// before it shows (counted from the last tap), then each of its lines tapped on.
struct TalkAhead {
    int framesBefore;
    int lines;
};
std::string tapTheTalks(std::initializer_list<TalkAhead> talks) {
    std::string s;
    for (const TalkAhead& talk : talks) {
        s += "wait " + std::to_string(talk.framesBefore) + "\n";
        for (int line = 0; line < talk.lines; ++line) s += "tap 568 320\nwait 40\n";
    }
    return s;
}

// The talk of a battle moved on by taps, the battle playing itself, then time for its result.
std::string playTheBattle(int talkLines, int frames) {
    std::string s;
    for (int i = 0; i < talkLines; ++i) s += "tap 568 320\nwait 150\n";
    return s + "wait " + std::to_string(frames) + "\n";
}

TEST_F(ClientRunTest, ForceOnesFirstStageIsWonFromItsMapThroughTheLineupAndTheWinLeadsBackToTheMap) {
    // A whole battle in a window: slow on a busy machine. Its talks are tapped on at set frames,
    // so it is fought on a seed that plays the same rounds every run: on another seed the fight
    // may last a round longer and its last talk wait, untapped, over the win window.
    runLimit = 240s;
    battleSeed = kTalkSeed;
    startServer(false);
    const fs::path winShot = dir / "won.png", mapShot = dir / "map_after.png";
    // Campaign button, force 1's card, its current stage (10001), the dialog's attack, the
    // lineup's quick lineup and fight; the battle; the win window's return.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 30\ntap 170 185\nwait 20\ntap 570 500\n"
              "wait 40\ntap 300 550\nwait 30\ntap 570 470\nwait 200\n" +
              playTheBattle(8, 1500) + "shot " + winShot.string() + "\ntap 363 481\nwait 60\nshot " + mapShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LevelBattleReady_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    // The server's own run of the battle agreed, and its answer opened the win window.
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_TRUE(says(r, "kqBalanceWinWnd.refreshResultData(")) << r.output;
    auto won = engine::Texture::loadFromFile(winShot.string(), "won");
    auto map = engine::Texture::loadFromFile(mapShot.string(), "map after");
    ASSERT_TRUE(won && map) << r.output;
    // The win window's title and stars in yellow over the battle.
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 190 && b < 110; };
    EXPECT_GT(countPixels(*won, 400, 110, 740, 250, yellow), 5000) << "the win window's title and stars";
    // Back on force 1's map: stage 1 passed (green), the window gone.
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_GT(countPixels(*map, 140, 165, 200, 225, green), 1500) << "stage 1 passed";
    EXPECT_LT(countPixels(*map, 400, 110, 740, 250, yellow), 3000) << "the win window closed";
}

TEST_F(ClientRunTest, TheSecondAndThirdStagesLessonsLeadIntoTheirBattlesWithEveryTapAtTheFingertip) {
    // The new player past stage 1 at level 2, and past stage 2 at level 3 (with no sword, so the
    // equipment lesson ends at once): the stage's lesson starts in the city. Every tap lands where
    // the finger's tip stands (the design point of the step, 640 less from the top), never on the
    // ring below it; the lineup editor the lesson fills is closed with its own button.
    struct Case {
        const char* what;
        Json fixture;
        const char* node;  // the stage's node, where its finger's tip stands
        int stage;
    };
    const Case cases[] = {
        {"stage 2", namedNewPlayer(2, 1), "361 187", 10002},
        {"stage 3", pastStageTwo(), "551 174", 10003},
    };
    runLimit = 150s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveFixture(c.fixture);
        std::string script = kQuickPlay;
        script += std::string("# the picture page of the entry; the menu's campaign item at (1073, 433)\n"
                              "tap 1000 570\nwait 60\ntap 1073 207\nwait 60\n"
                              "# the first chapter's card at (185, 400); the stage's node\n"
                              "tap 185 240\nwait 60\ntap ") + c.node + "\nwait 40\n"
                  "# the dialog's attack at (570, 165); the lineup button at (111, 96)\n"
                  "tap 570 475\nwait 60\ntap 111 544\nwait 60\n"
                  "# the editor's quick lineup at (100, 220); its own close; the fight button at (570, 190)\n"
                  "tap 100 420\nwait 30\ntap 1090 50\nwait 60\ntap 570 450\nwait 200\n";
        kqtest::ProgramRun r = play(script, "", true);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_FALSE(says(r, "Script error")) << r.output;
        const std::vector<Json> ready = bodiesOf(MSG_ID::LevelBattleReady_Req);
        ASSERT_EQ(ready.size(), 1u) << r.output;
        EXPECT_EQ(ready[0].value("ForceLevelId", 0), c.stage) << ready[0].dump();
        server->stop();
        fs::remove_all(dir / "data");
    }
}

TEST_F(ClientRunTest, TheLateRoleAtLevel85EntersTheLastOpenForceThroughItsStoryAndWinsItsFirstStageWhileTheLaterForcesStayClosed) {
    // A whole battle in a window: slow on a busy machine.
    runLimit = 240s;
    // The late role at force 14's level, with forces 11 to 13 won as well: force 14 is current.
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "late", 85);
    for (int stage = 110001; stage <= 130015; stage += stage % 10000 == 15 ? 10000 - 14 : 1)
        fixture["Campaign"]["Progress"]["1"][std::to_string(stage)] = {
            {"LevelId", stage}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    serveFixture(fixture);
    const fs::path listShot = dir / "chapters.png", refusedShot = dir / "refused.png", lastShot = dir / "last.png",
                   storyShot = dir / "story.png", mapShot = dir / "force14.png", winShot = dir / "won.png",
                   afterShot = dir / "after.png";
    // The campaign button: the list scrolled so that force 14 is the third card; force 15's card
    // (refused, the list stays); the strip dragged to its end, force 18's card (refused too);
    // force 14's, now the first: its opening story paged away, its map; stage 1, the dialog's
    // attack, the lineup's quick lineup and fight; the battle; the win window's return.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\nshot " + listShot.string() + "\ntap 780 330\nwait 10\nshot " +
              refusedShot.string() + "\ndrag 900 330 300 330\nwait 60\ntap 988 330\nwait 10\nshot " + lastShot.string() +
              "\ntap 148 330\nwait 60\nshot " + storyShot.string() + "\n";
    for (int i = 0; i < 5; ++i) script += "tap 568 320\nwait 20\n";
    script += "wait 20\nshot " + mapShot.string() + "\ntap 170 185\nwait 20\ntap 570 500\nwait 40\ntap 300 550\nwait 30\n"
              "tap 570 470\nwait 200\n" + playTheBattle(0, 1500) + "shot " + winShot.string() +
              "\ntap 363 481\nwait 60\nshot " + afterShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> readies = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_EQ(readies.size(), 1u) << r.output;
    EXPECT_EQ(readies[0]["ForceLevelId"], 140001);
    EXPECT_EQ(readies[0]["ForceMapId"], 14);
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    // The server's own run of the battle agreed, and its answer opened the win window.
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_TRUE(says(r, "kqBalanceWinWnd.refreshResultData(")) << r.output;
    EXPECT_EQ(server->player()["Campaign"]["Progress"]["1"]["140001"]["ObtainStar"].get<int>() > 0, true);
    auto list = engine::Texture::loadFromFile(listShot.string(), "chapters");
    auto refused = engine::Texture::loadFromFile(refusedShot.string(), "refused");
    auto last = engine::Texture::loadFromFile(lastShot.string(), "last");
    auto story = engine::Texture::loadFromFile(storyShot.string(), "story");
    auto map = engine::Texture::loadFromFile(mapShot.string(), "force14");
    auto won = engine::Texture::loadFromFile(winShot.string(), "won");
    auto after = engine::Texture::loadFromFile(afterShot.string(), "after");
    ASSERT_TRUE(list && refused && last && story && map && won && after) << r.output;
    auto brown = [](int r, int g, int b) { return r > 100 && r < 140 && g > 70 && g < 105 && b > 35 && b < 70; };
    auto grey = [](int r, int g, int b) { return r > 60 && std::abs(r - g) < 8 && std::abs(g - b) < 8; };
    auto normalMode = [](int r, int g, int b) { return r > 200 && g > 130 && g < 190 && b < 80; };
    // Force 14's card open in the third place, force 15's closed under its lock beside it.
    EXPECT_GT(countPixels(*list, 475, 350, 660, 490, brown), 10000) << "force 14: open";
    EXPECT_GT(countPixels(*list, 685, 350, 870, 490, grey), 10000) << "force 15: greyed";
    // The refused card leaves the list as it was: no map over it.
    EXPECT_GT(countPixels(*refused, 285, 525, 450, 580, normalMode), 3000) << "still the chapter list";
    EXPECT_GT(countPixels(*refused, 685, 350, 870, 490, grey), 10000) << "still the chapter list";
    // The last force's card at the strip's right end, closed, and its tap refused: the list stays.
    EXPECT_GT(countPixels(*last, 895, 350, 1080, 490, grey), 10000) << "force 18: greyed";
    EXPECT_GT(countPixels(*last, 285, 525, 450, 580, normalMode), 3000) << "still the chapter list";
    // The story's words over the map, then the map with the current stage's arrow over place 1.
    EXPECT_GT(countPixels(*story, 0, 400, 1136, 640, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 300)
        << "the opening story's words";
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 200 && g < 240 && b < 90; };
    EXPECT_GT(countPixels(*map, 140, 85, 200, 175, yellow), 300) << "the current stage's arrow";
    EXPECT_GT(countPixels(*map, 810, 520, 1100, 600, [](int r, int g, int b) { return r + g + b > 150; }), 10000)
        << "the star boxes";
    auto winYellow = [](int r, int g, int b) { return r > 230 && g > 190 && b < 110; };
    EXPECT_GT(countPixels(*won, 400, 110, 740, 250, winYellow), 5000) << "the win window's title and stars";
    // Back on force 14's map: stage 1 passed (green).
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_GT(countPixels(*after, 140, 165, 200, 225, green), 1500) << "stage 1 passed";
}

TEST_F(ClientRunTest, WithChapter3WonForceFoursMapShowsItsStagesAndItsFirstOpensItsDialog) {
    // Force 4 opens at level 15; at 19 the city's lessons of the levels between are over, so
    // nothing leads the player elsewhere.
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "chapter3", 19);
    for (int stage = 30001; stage <= 30015; ++stage)
        fixture["Campaign"]["Progress"]["1"][std::to_string(stage)] = {
            {"LevelId", stage}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    serveFixture(fixture);
    const fs::path mapShot = dir / "force4.png", dialogShot = dir / "stage.png";
    // The campaign button; the elite lesson's finger on the elite button (tapped at its tip,
    // design (600, 115)), its words read, back to the normal mode; force 4's card (the fourth); its opening story paged away; its map;
    // stage 1, its dialog.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 600 525\nwait 30\ntap 568 320\nwait 30\ntap 368 550\n"
              "wait 30\ntap 780 330\nwait 60\n";
    for (int i = 0; i < 5; ++i) script += "tap 568 320\nwait 20\n";
    script += "wait 20\nshot " + mapShot.string() + "\ntap 170 195\nwait 20\nshot " + dialogShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto map = engine::Texture::loadFromFile(mapShot.string(), "force4");
    auto dialog = engine::Texture::loadFromFile(dialogShot.string(), "stage");
    ASSERT_TRUE(map && dialog) << r.output;
    // Its current stage, place 1, under the arrow; the general places' icons in their places
    // (greyed: not reached yet), the boss badge over place 15.
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 200 && g < 240 && b < 90; };
    EXPECT_GT(countPixels(*map, 140, 95, 200, 185, yellow), 300) << "the current stage's arrow";
    auto grey = [](int r, int g, int b) { return r > 60 && std::abs(r - g) < 8 && std::abs(g - b) < 8; };
    for (auto [x, y] : {std::pair{550, 198}, std::pair{930, 339}, std::pair{822, 490}})
        EXPECT_GT(countPixels(*map, x - 40, y - 40, x + 40, y + 40, grey), 1500) << "the icon at " << x << "," << y;
    // The stage dialog's brown panel, and the stage's gold, award list and experience in their
    // framed cells.
    auto panel = [](int r, int g, int b) { return r > 60 && r < 80 && g > 40 && g < 60 && b > 25 && b < 45; };
    EXPECT_GT(countPixels(*dialog, 300, 200, 840, 420, panel), 50000) << "the stage dialog";
    auto frame = [](int r, int g, int b) { return r > 220 && g > 140 && g < 200 && b < 60; };
    EXPECT_GT(countPixels(*dialog, 270, 270, 670, 370, frame), 1500) << "the stage's awards";
}

TEST_F(ClientRunTest, AThreeStarStageIsSweptFromItsDialogAndTheResultsReturnToIt) {
    // The player of the fixture with force 1's first three stages won and ten sweep tokens; the
    // sweep's 15 experience (34 of level 12's 50 held) brings no new level, whose window would
    // come first.
    nlohmann::ordered_json fixture;
    std::ifstream(std::string(KQ_SOURCE_ROOT) + "/server/fixtures/player.json") >> fixture;
    fixture["Campaign"]["Progress"]["1"]["10001"] = {{"LevelId", 10001}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    fixture["EnterGame"]["BagInfo"]["BagItemInfo"] = {
        {"BagEquipListLen", 1}, {"BagEquipList", {{{"ItemId", 1}, {"TemplateId", 9000001}, {"Count", 10}, {"Level", 1}}}}};
    const fs::path fixturePath = dir / "player.json";
    std::ofstream(fixturePath) << fixture.dump();
    startServer(false, "", fixturePath.string());
    const fs::path mapShot = dir / "map.png", sweepShot = dir / "sweep.png", backShot = dir / "back.png";
    // Campaign button, force 1's card, stage 3 (won with three stars): the sweep lesson's three
    // lines over its dialog, read with a tap each and one more; its single sweep; once the rows
    // are revealed, the close button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 30\nshot " + mapShot.string() +
              "\ntap 550 189\nwait 30\ntap 568 320\nwait 20\ntap 568 320\nwait 20\ntap 568 320\nwait 20\ntap 568 320\nwait 30"
              "\ntap 415 504\nwait 150\nshot " + sweepShot.string() +
              "\ntap 884 64\nwait 20\nshot " + backShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLevelSweepWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::SaoDang_Req), 1u) << r.output;
    auto map = engine::Texture::loadFromFile(mapShot.string(), "map");
    auto sweep = engine::Texture::loadFromFile(sweepShot.string(), "sweep");
    auto back = engine::Texture::loadFromFile(backShot.string(), "back");
    ASSERT_TRUE(map && sweep && back) << r.output;
    // The map: stages 1 to 3 passed, the current stage's arrow over stage 4, none over stage 1.
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 200 && g < 240 && b < 90; };
    EXPECT_GT(countPixels(*map, 710, 76, 770, 166, yellow), 300) << "the current stage's arrow";
    EXPECT_LT(countPixels(*map, 140, 85, 200, 175, yellow), 50) << "no arrow over a passed stage";
    // The results: the round's row and the extra row under it; the round's title popped back.
    auto roundRow = [](int r, int g, int b) { return r > 85 && r < 105 && g > 60 && g < 80 && b > 35 && b < 55; };
    auto extraRow = [](int r, int g, int b) { return r > 50 && r < 70 && g > 70 && g < 90 && b > 85 && b < 105; };
    EXPECT_GT(countPixels(*sweep, 260, 150, 880, 320, roundRow), 30000) << "the round's row";
    EXPECT_GT(countPixels(*sweep, 260, 320, 880, 490, extraRow), 30000) << "the extra row";
    // Closed: the stage dialog again, with its sweep buttons (green).
    auto panel = [](int r, int g, int b) { return r > 60 && r < 80 && g > 40 && g < 60 && b > 25 && b < 45; };
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_GT(countPixels(*back, 300, 200, 840, 420, panel), 50000) << "the stage dialog";
    EXPECT_GT(countPixels(*back, 350, 475, 480, 535, green), 2000) << "its single sweep";
}

TEST_F(ClientRunTest, TheTrialButtonOpensTheTrainingGroundWhoseTrialCardOpensTheTrials) {
    // A level-30 role: all three challenge modes are open.
    startServer(false, "", "", "mid");
    const fs::path hubShot = dir / "hub.png", trialsShot = dir / "trials.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\nshot " + hubShot.string() + "\ntap 568 330\nwait 40\nshot " +
              trialsShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqYanwuchangWnd is not built yet")) << r.output;
    EXPECT_FALSE(says(r, "kqHeroTrialWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrialInfo_Req), 1u) << r.output;
    auto hub = engine::Texture::loadFromFile(hubShot.string(), "hub");
    ASSERT_TRUE(hub) << r.output;
    // Three open cards in their frames' brown, none greyed.
    auto frame = [](int r, int g, int b) { return r > 70 && r < 90 && g > 50 && g < 70 && b > 30 && b < 50; };
    auto grey = [](int r, int g, int b) { return r > 50 && std::abs(r - g) < 6 && std::abs(g - b) < 6 && r < 200; };
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        const int x0 = 140 + card * 290;
        EXPECT_GT(countPixels(*hub, x0, 170, x0 + 280, 510, frame), 3000) << "the card's frame";
        EXPECT_LT(countPixels(*hub, x0, 170, x0 + 280, 510, grey), 20000) << "not greyed";
    }
    // The trials: the stand-in opens type 1 today, in its colour; type 2 is greyed.
    auto trials = engine::Texture::loadFromFile(trialsShot.string(), "trials");
    ASSERT_TRUE(trials) << r.output;
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 40; };
    EXPECT_GT(countPixels(*trials, 75, 170, 270, 430, colour), 20000) << "type 1 open";
    EXPECT_LT(countPixels(*trials, 340, 170, 535, 430, colour), 500) << "type 2 closed, greyed";
}

TEST_F(ClientRunTest, AThreeStarTrialDifficultyIsSweptAndTheResultsReturnToTheDifficulties) {
    // A level-30 role at VIP 4 with sweep tokens; today's trial of women holds difficulty 1 won
    // with three stars.
    startServer(false, "", "", "mid");
    const fs::path detailShot = dir / "trial_detail.png", sweepShot = dir / "trial_sweep.png", backShot = dir / "trial_back.png";
    // The trial button, the hub's trial card, trial type 1, difficulty 1's sweep; once the rows
    // are revealed, the close button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\ntap 568 330\nwait 40\ntap 172 320\nwait 30\nshot " +
              detailShot.string() + "\ntap 138 525\nwait 150\nshot " + sweepShot.string() + "\ntap 884 64\nwait 20\nshot " +
              backShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqHeroTrialDetailWnd is not built yet")) << r.output;
    EXPECT_FALSE(says(r, "kqHeroTrialSweepWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrialSaoDang_Req), 1u) << r.output;
    auto detail = engine::Texture::loadFromFile(detailShot.string(), "detail");
    auto sweep = engine::Texture::loadFromFile(sweepShot.string(), "sweep");
    auto back = engine::Texture::loadFromFile(backShot.string(), "back");
    ASSERT_TRUE(detail && sweep && back) << r.output;
    // The difficulties: difficulty 1 in colour with its sweep and fight buttons, difficulty 2
    // (level 35) greyed.
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 40; };
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_GT(countPixels(*detail, 100, 265, 290, 395, colour), 15000) << "difficulty 1's picture";
    EXPECT_LT(countPixels(*detail, 350, 265, 540, 395, colour), 500) << "difficulty 2 greyed";
    EXPECT_GT(countPixels(*detail, 200, 510, 295, 545, green), 1500) << "difficulty 1's fight button";
    // The results: the round's row and the extra row under it.
    auto roundRow = [](int r, int g, int b) { return r > 85 && r < 105 && g > 60 && g < 80 && b > 35 && b < 55; };
    auto extraRow = [](int r, int g, int b) { return r > 50 && r < 70 && g > 70 && g < 90 && b > 85 && b < 105; };
    EXPECT_GT(countPixels(*sweep, 270, 150, 870, 280, roundRow), 30000) << "the round's row";
    EXPECT_GT(countPixels(*sweep, 270, 320, 870, 450, extraRow), 30000) << "the extra row";
    EXPECT_GT(countPixels(*sweep, 380, 530, 540, 575, green), 3000) << "the end button";
    // Closed: the difficulties again, the result window gone.
    EXPECT_LT(countPixels(*back, 270, 150, 870, 280, roundRow), 500);
    EXPECT_GT(countPixels(*back, 200, 510, 295, 545, green), 1500) << "difficulty 1's fight button";
}

TEST_F(ClientRunTest, ATrialDifficultyIsWonAgainstItsShownEnemiesAndTheWinLeadsBackToTheDifficulties) {
    // A level-30 role; today's trial of women is open, difficulty 1 won with three stars. The
    // fight lasts some thirteen rounds, so the run is headless.
    startServer(false, "", "", "mid");
    // The trial button, the hub's trial card, trial type 1, difficulty 1's fight; the lineup's
    // quick lineup and fight; the battle; the win window's return, then difficulty 1's sweep on
    // the difficulties shown again.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\ntap 568 330\nwait 40\ntap 172 320\nwait 30\ntap 247 527\n"
              "wait 40\ntap 300 550\nwait 30\ntap 570 470\nwait 200\n" +
              playTheBattle(3, 5000) + "tap 363 481\nwait 60\ntap 138 525\nwait 400\n";
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrialFight_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::HeroTrialFightResult_Req), 1u) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    // The enemies fought are the two the lineup shows (the difficulty's shipped lineup).
    EXPECT_TRUE(says(r, "Quân địchĐại Kiều")) << r.output;
    EXPECT_TRUE(says(r, "Quân địchChân Cơ")) << r.output;
    EXPECT_FALSE(says(r, "Quân địchHoàng Cân")) << r.output;
    // The result answer's record opened the win window, not the lose one.
    EXPECT_TRUE(says(r, "kqBalanceWinWnd.refreshResultData(")) << r.output;
    EXPECT_FALSE(says(r, "kqBalanceLoseWnd.refreshResultData(")) << r.output;
    // The win window's return showed the difficulties again, whose sweep answers a tap.
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrialSaoDang_Req), 1u) << r.output;
}

TEST_F(ClientRunTest, TheTowerCardOpensTheDaysFloorWithItsTwoDoorsTheirAwardsAndTheMoneyBar) {
    // The level-30 role's tower day: floor 5 of 60, sweepable to 3, two failures of three, the
    // best floor 8, a gold door (gold and a sweep token) and a food door; 1000 points unclaimed.
    clockAt = kTowerOpen;
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "tower.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\ntap 280 330\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqPataWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::PataInfo_Req), 1u) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "tower");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    // The door titles: the gold door's blue-striped placeholder, the food door's green one.
    auto titleGreen = [](int r, int g, int b) { return g > 140 && r < 120 && b < 140 && g - r > 40; };
    EXPECT_GT(count(700, 125, 910, 175, titleGreen), 2000) << "the food door's title";
    // The gold door's two award cells side by side about its centre (330), the food door's one
    // at its centre (806): their quality frames' orange and green.
    auto frame = [](int r, int g, int b) { return (r > 230 && g > 150 && g < 200 && b < 80) || (g > 180 && r < 120 && b < 100); };
    EXPECT_GT(count(245, 295, 325, 375, frame), 150) << "the first gold-door cell, left of the centre";
    EXPECT_GT(count(335, 295, 415, 375, frame), 150) << "the second, right of it";
    EXPECT_GT(count(766, 295, 846, 375, frame), 150) << "the food door's cell at its centre";
    // One fight button a door (floor 5 above the sweepable 3), no sweep button.
    auto button = [](int r, int g, int b) { return r > 135 && r < 165 && g > 75 && g < 105 && b < 45; };
    EXPECT_GT(count(250, 435, 410, 485, button), 3000) << "the gold door's fight button";
    EXPECT_GT(count(726, 435, 886, 485, button), 3000) << "the food door's fight button";
    EXPECT_LT(count(190, 440, 245, 480, button), 100) << "no sweep button left of the fight button";
    // The money bar along the top, over which no label stands: the floor and failure labels
    // below it, the floor record in the digit font's yellow between the doors.
    auto light = [](int r, int g, int b) { return r > 200 && g > 180 && b > 100; };
    EXPECT_GT(count(10, 75, 390, 100, light), 300) << "the best floor and the sweepable floor";
    EXPECT_GT(count(870, 75, 1000, 100, light), 150) << "the failures";
    EXPECT_GT(count(530, 125, 605, 155, [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; }), 150)
        << "the floor record";
    EXPECT_GT(count(190, 10, 710, 50, light), 300) << "the money bar's counts";
    // The award button's red dot: 1000 points with 300, 500 and 1000 unclaimed.
    EXPECT_GT(count(1100, 528, 1132, 560, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 200)
        << "the award button's dot";
}

TEST_F(ClientRunTest, ATowerDoorIsFoughtAgainstItsShippedLineupItsCardsTurnedAndTheWayBackLeadsToTheTower) {
    // The mid role's floor 5: the gold door's fight, the lineup's quick lineup and fight, the
    // battle on automatic (the server re-runs it so); the result's free middle card, then the
    // left one for 10 diamonds; its return, and the tower's rank button answers.
    clockAt = kTowerOpen;
    startServer(false, "", "", "mid");
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\ntap 280 330\nwait 60\ntap 330 460\nwait 40\n"
              "tap 300 550\nwait 30\ntap 570 470\nwait 120\ntap 1060 590\nwait 6000\n"
              "tap 568 390\nwait 150\ntap 328 390\nwait 150\ntap 668 590\nwait 100\ntap 568 580\nwait 200\n";
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::PataFight_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::PataFightResult_Req), 1u) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    // The gold door's second lineup of the tower table, as the lineup window showed it.
    EXPECT_TRUE(says(r, "Quân địch")) << r.output;
    EXPECT_FALSE(says(r, "Quân địchHoàng Cân")) << r.output;
    EXPECT_TRUE(says(r, "recv msg: PataFightResult_Ack")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::PataRandAward_Req), 2u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::TopPataScoreList_Req), 1u) << r.output;
}

// The mid role's door of the day's floor fought by hand: nothing taps the automatic button,
// which the stored choice leaves off. The result request cannot say when the player tapped, so
// the stand-in keeps what the ticket signs, won or lost, and its answer opens the result window.
TEST_F(ClientRunTest, ATowerDoorFoughtByHandIsKeptAsReportedAndItsAnswerOpensTheResultWindow) {
    clockAt = kTowerOpen;
    startServer(false, "", "", "mid");
    const Json before = server->player()["Pata"]["Info"];
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 360\nwait 40\ntap 280 330\nwait 60\ntap 330 460\nwait 40\n"
              "tap 300 550\nwait 30\ntap 570 470\nwait 9000\ntap 568 390\nwait 150\n";
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> results = bodiesOf(MSG_ID::PataFightResult_Req);
    ASSERT_EQ(results.size(), 1u) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_TRUE(says(r, "recv msg: PataFightResult_Ack")) << r.output;
    const Json after = server->player()["Pata"]["Info"];
    if (results[0]["BattleResult"]["Result"].get<int>() > 0) {
        // Won: the next floor, and the win window's free card is turned.
        EXPECT_EQ(after["CurLevel"], before["CurLevel"].get<int>() + 1);
        EXPECT_EQ(requestsOf(MSG_ID::PataRandAward_Req), 1u) << r.output;
    } else {
        EXPECT_EQ(after["FailedCount"], before["FailedCount"].get<int>() + 1);
        EXPECT_TRUE(says(r, "kqBalanceLoseWnd.refreshResultData(0)")) << r.output;
    }
}

TEST_F(ClientRunTest, TheLineupEditorShowsTheCampaignLineupAfterOneAutoFormation) {
    startServer(false);
    const fs::path before = dir / "editor_before.png", after = dir / "editor_after.png";
    // The picture page closes; the editor opens on the (empty) campaign lineup; one press of the
    // auto formation button, and the slots have appeared (0.7 s) before the badge pops (1 s).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun showFormation\nwait 30\nshot " + before.string() +
              "\ntap 100 445\nwait 27\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "no such operation")) << r.output;
    EXPECT_FALSE(says(r, "kqFormationWnd is not built yet")) << r.output;
    auto a = engine::Texture::loadFromFile(before.string(), "before");
    auto b = engine::Texture::loadFromFile(after.string(), "after");
    ASSERT_TRUE(a && b) << r.output;
    ASSERT_EQ(b->getPixelsWide(), 1136);
    // Pixels that changed in a rectangle given in the engine's points (y up).
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = 640 - y1; y < 640 - y0; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t at = (static_cast<size_t>(y) * 1136 + x) * 4;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(a->getPixels()[at + c] - b->getPixels()[at + c]) > 16) {
                        ++n;
                        break;
                    }
            }
        return n;
    };
    // The cells by the editor's layout: 1 to 3 from (855, 470) down and left by (75, 90), each
    // column of three 150 left of the one before. The first learnt formation is 2001 (the
    // highest level).
    const std::array<int, 9> pattern2001 = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    for (int cell = 1; cell <= 9; ++cell) {
        const int x = 855 - (cell - 1) / 3 * 150 - (cell - 1) % 3 * 75, y = 470 - (cell - 1) % 3 * 90;
        // Just above the cell's feet; for a front-row cell, above and right of where the figures
        // of the row below reach (150 points tall, from 75 left).
        const bool topRow = (cell - 1) % 3 == 0;
        if (pattern2001[cell - 1])
            EXPECT_GT(changed(x - 30, y + 12, x + 40, y + 45), 1000) << "a figure on cell " << cell;
        else
            EXPECT_LT(changed(x + (topRow ? 0 : -30), y + (topRow ? 60 : 12), x + 40, y + (topRow ? 100 : 45)), 50)
                << "nothing on cell " << cell;
    }
    EXPECT_GT(changed(45, 525, 115, 595), 1000) << "the formation's small image";
    EXPECT_GT(changed(710, 570, 800, 592), 40) << "the combat power";
}

// A server of another version, or a faulty one, sends heroes of the wrong shape: the client
// enters the city and opens the lineup editor on them, reports each wrong member by its type,
// and goes on to the script's end.
TEST_F(ClientRunTest, AnEntryWhoseHeroesHaveTheWrongTypesOpensTheLineupEditorAndTheClientGoesOn) {
    struct Case {
        const char* what;
        std::function<void(Json& heroList)> spoil;
        const char* reported;  // a line of the missing-members report
    };
    const Case cases[] = {
        {"a template id as text", [](Json& l) { l["HeroDataList"][0]["TemplateId"] = "abc"; },
         "Enter_Game_Ack RetData.HeroList.HeroDataList[].TemplateId (string)"},
        {"a hero as a number", [](Json& l) { l["HeroDataList"][0] = 5; }, nullptr},
        {"the list as one hero's object", [](Json& l) { l["HeroDataList"] = l["HeroDataList"][0]; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early", std::nullopt);
        c.spoil(fixture["EnterGame"]["HeroList"]);
        serveFixture(fixture);
        fs::remove_all(dir / "data");
        kqtest::ProgramRun r = play(std::string(kQuickPlay) + "tap 1000 570\nwait 60\nrun showFormation\nwait 60\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(says(r, "kqMainState.onEnter")) << r.output;
        // Each read of the wrong member found it missing: no fault reached the error trap.
        EXPECT_FALSE(says(r, "Script error")) << r.output;
        EXPECT_FALSE(says(r, "run showFormation")) << r.output;
        if (c.reported) EXPECT_NE(lacked.find(std::string(c.reported) + "\n"), std::string::npos) << lacked;
        server->stop();
        server.reset();
        lacked.clear();
    }
}

TEST_F(ClientRunTest, TheArenaBuildingOpensTheArenaWithItsDefenceAndFourChallengers) {
    // A role of level 19, for whom the arena (13) and the rank list (18) are open, past the drill
    // ground's lesson of level 18.
    kqserver::GameServer::Options options;
    options.lifetime = 120s;
    options.roleLevel = 19;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path shot = dir / "arena.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, then the arena building in the middle of the city.
    script += "tap 1000 570\nwait 60\ntap 570 375\nwait 90\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqArenaWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::ArenaInfo_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "arena");
    ASSERT_TRUE(image) << r.output;
    ASSERT_EQ(image->getPixelsWide(), 1136);
    // The background is one plain colour; what stands on it differs from it.
    auto drawn = [&](int x0, int y0, int x1, int y1) {
        return countPixels(*image, x0, y0, x1, y1, [](uint8_t r, uint8_t g, uint8_t b) {
            return std::abs(r - 70) + std::abs(g - 52) + std::abs(b - 38) > 60;
        });
    };
    auto light = [&](int x0, int y0, int x1, int y1) {
        return countPixels(*image, x0, y0, x1, y1, [](uint8_t r, uint8_t g, uint8_t b) { return r > 200 && g > 170 && b > 60; });
    };
    EXPECT_GT(light(170, 130, 250, 170), 30) << "the rank";
    EXPECT_GT(light(20, 255, 220, 280), 30) << "the daily award";
    EXPECT_GT(light(130, 330, 210, 355), 30) << "the challenges left";
    // The defence lineup under the arena's buttons, the four challengers along the foot, the
    // challenge counts and the change-all button at the right.
    for (int card = 0; card < 5; ++card)
        EXPECT_GT(drawn(375 + card * 90, 210, 435 + card * 90, 280), 1500) << "defence card " << card + 1;
    EXPECT_GT(light(680, 158, 760, 182), 30) << "the defence's power";
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(drawn(170 + cell * 240, 400, 240 + cell * 240, 500), 3000) << "the figure of challenger " << cell + 1;
    EXPECT_GT(drawn(955, 275, 1105, 310), 2000) << "the change-all button";
}

TEST_F(ClientRunTest, ARoleOfLevel13MeetsTheArenasBannerUnderTheGuideAndItsTapsLeadIntoTheArena) {
    // The early role one level on: the arena opens at 13, and its guide starts in the city.
    kqserver::GameServer::Options options;
    options.lifetime = 120s;
    options.roleLevel = 13;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path bannerShot = dir / "banner.png", buildingShot = dir / "building.png", arenaShot = dir / "arena.png";
    // The picture page of the entry; the guide's banner, then a tap on its finger, then one on
    // the arena building the city turned to, which opens the arena.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nshot " + bannerShot.string() + "\ntap 545 340\nwait 30\nshot " + buildingShot.string() +
              "\ntap 570 350\nwait 120\nshot " + arenaShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto banner = engine::Texture::loadFromFile(bannerShot.string(), "banner");
    auto building = engine::Texture::loadFromFile(buildingShot.string(), "building");
    auto arena = engine::Texture::loadFromFile(arenaShot.string(), "arena");
    ASSERT_TRUE(banner && building && arena) << r.output;
    EXPECT_GT(adviserWordsInBubble(*banner, 450, 875), 300) << "the adviser speaks over the arena's banner";
    EXPECT_GT(fingerPixels(*building, 540, 330, 700, 470), 300) << "the finger at (570, 290)";
    EXPECT_GT(adviserWords(*arena, 255, 370, 675, 480), 300) << "the adviser over the arena window";
    EXPECT_GT(fingerPixels(*arena, 950, 110, 1100, 240), 300) << "the finger on the defence button at (975, 515)";
    EXPECT_EQ(requestsOf(MSG_ID::ArenaInfo_Req), 1u) << "the building's tap opened the arena";
}

TEST_F(ClientRunTest, AtLevel13TheArenaLessonLeadsToItsChallengeWithEveryTapAtTheFingertip) {
    // The early role one level on, as the arena opens; every tap lands where the finger's tip
    // stands (the design point of the step, 640 less from the top), never on the ring below it.
    const fs::path buildingShot = dir / "arena_building.png", defenceShot = dir / "arena_defence.png",
                   challengerShot = dir / "arena_challenger.png";
    const auto shots = playLesson(13,
                                  "# the picture page of the entry; the banner's finger at (545, 300)\n"
                                  "tap 1000 570\nwait 60\ntap 545 340\nwait 40\nshot " + buildingShot.string() +
                                  "\n# the arena building the city turned to, at (570, 290)\ntap 570 350\nwait 120\nshot " + defenceShot.string() +
                                  "\n# the defence button at (975, 515); the editor's quick lineup at (100, 220); its own close\n"
                                  "tap 975 125\nwait 60\ntap 100 420\nwait 30\ntap 1090 50\nwait 60\nshot " + challengerShot.string() +
                                  "\n# the last of the four challengers at (930, 170)\ntap 930 470\nwait 60\n",
                                  {buildingShot, defenceShot, challengerShot});
    ASSERT_EQ(shots.size(), 3u);
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*shots[0], 560, 350, 640, 445), 300) << "the finger on the arena building";
    EXPECT_GT(fingerPixels(*shots[1], 965, 125, 1045, 220), 300) << "the finger on the defence button";
    EXPECT_GT(fingerPixels(*shots[2], 920, 470, 1000, 565), 300) << "the finger on the last challenger";
    EXPECT_EQ(requestsOf(MSG_ID::ArenaInfo_Req), 1u) << "the building's tap opened the arena";
    EXPECT_GE(requestsOf(MSG_ID::SaveArenaFormation_Req), 1u) << "the defence stored as it closed";
    EXPECT_EQ(storedLesson("arena"), "1") << "the challenger's tap ended the lesson";
}

TEST_F(ClientRunTest, AtLevel20TheWorldTaskLessonPutsTheFirstHeroOnTheTaskWithEveryTapAtTheFingertip) {
    // The early role at 20 that has sent no hero on a world task yet, the tutorial on; the world
    // map opened from the menu, the lesson leads from task node 5001 to its first offered task,
    // with every tap where the finger's tip stands (the design point of the step, 640 less from
    // the top); then the player starts the task with the detail window's own button.
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early", 20);
    fixture["World"]["Map"]["TaskStateInfo"] = {{"TaskStateList", Json::array()}, {"TaskStateListLen", 0}};
    serveFixture(fixture);
    const fs::path listShot = dir / "worldtask_list.png", detailShot = dir / "worldtask_detail.png",
                   pickerShot = dir / "worldtask_picker.png", pickedShot = dir / "worldtask_picked.png";
    std::string script = kQuickPlay;
    script += "# the picture page of the entry; the world button, lowest of the menu's column\n"
              "tap 1000 570\nwait 60\ntap 1073 465\nwait 200\n"
              "# the adviser's words over the task node: a tap anywhere\ntap 300 300\nwait 40\nshot " + listShot.string() +
              "\n# the task list's first offered task at (870, 480)\ntap 870 160\nwait 40\nshot " + detailShot.string() +
              "\n# the detail's first hero place at (250, 245)\ntap 250 395\nwait 40\nshot " + pickerShot.string() +
              "\n# the picker's first hero at (400, 485)\ntap 400 155\nwait 40\nshot " + pickedShot.string() +
              "\n# the closing tap, then the detail's own start button\ntap 300 300\nwait 30\ntap 878 555\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    std::vector<engine::RefPtr<engine::Texture>> shots;
    for (const fs::path& shot : {listShot, detailShot, pickerShot}) {
        shots.push_back(engine::Texture::loadFromFile(shot.string(), shot.filename().string()));
        ASSERT_TRUE(shots.back()) << "no picture " << shot << "\n" << r.output;
        keepShot(shot);
    }
    keepShot(pickedShot);
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*shots[0], 860, 160, 940, 255), 300) << "the finger on the first offered task's detail button";
    EXPECT_GT(fingerPixels(*shots[1], 240, 395, 320, 490), 300) << "the finger on the first hero place";
    EXPECT_GT(fingerPixels(*shots[2], 390, 155, 470, 250), 300) << "the finger on the picker's first hero";
    EXPECT_EQ(storedLesson("worldtask"), "1") << "the lesson reached its end";
    // The picker's first card (the highest in quality, then in level) went out on the task the
    // lesson opened, once.
    EXPECT_EQ(bodiesOf(MSG_ID::AcceptTask_Req), (std::vector<Json>{{{"NodeId", 5001}, {"TaskId", 101}, {"HeroTidList", {1005}}}}))
        << r.output;
}

TEST_F(ClientRunTest, AtLevel21TheEquipmentDecompositionLessonReachesItsWindowWithEveryTapAtTheFingertip) {
    // The early role at 21, where equipment decomposition opens: the lesson's banner, the smithy
    // the city turned to, the menu's equipment entry, then the window and its closing line,
    // every tap where the finger's tip stands.
    const fs::path smithyShot = dir / "decompose_smithy.png", entryShot = dir / "decompose_entry.png",
                   windowShot = dir / "decompose_window.png";
    const auto shots = playLesson(21,
                                  "# the picture page of the entry; the banner's finger at (570, 355)\n"
                                  "tap 1000 570\nwait 90\ntap 570 285\nwait 40\nshot " + smithyShot.string() +
                                  "\n# the smithy the city turned to, at (545, 350)\ntap 545 290\nwait 60\nshot " + entryShot.string() +
                                  "\n# the menu's equipment entry at (350, 372)\ntap 350 268\nwait 60\nshot " + windowShot.string() +
                                  "\n# the closing line: a tap anywhere\ntap 568 600\nwait 30\n",
                                  {smithyShot, entryShot, windowShot});
    ASSERT_EQ(shots.size(), 3u);
    // The finger hangs down and right of its tip; the window's line has none.
    EXPECT_GT(fingerPixels(*shots[0], 535, 290, 615, 385), 300) << "the finger on the smithy";
    EXPECT_GT(fingerPixels(*shots[1], 340, 268, 420, 363), 300) << "the finger on the equipment entry";
    EXPECT_LT(fingerPixels(*shots[2], 340, 268, 420, 363), 30) << "the finger gone from the entry's place";
    EXPECT_EQ(storedLesson("equipdecompose"), "1") << "the window opened under the lesson";
}

TEST_F(ClientRunTest, AtLevel6TheAcademyLessonUpgradesTheFirstScienceWithEveryTapAtTheFingertip) {
    // The new player at 6, where the academy opens: the banner, the academy the city turned to,
    // the menu's science entry, then the first science's upgrade in the science window, every
    // tap where the finger's tip stands (the design point of the step, 640 less from the top).
    const fs::path menuShot = dir / "academy_menu.png", scienceShot = dir / "academy_science.png";
    const auto shots = playLesson(6,
                                  "# the picture page of the entry; the banner's finger at (570, 300)\n"
                                  "tap 1000 570\nwait 90\ntap 570 340\nwait 40\n"
                                  "# the academy the city turned to, at (530, 245)\ntap 530 395\nwait 60\nshot " + menuShot.string() +
                                  "\n# the menu's science entry at (465, 370)\ntap 465 270\nwait 60\nshot " + scienceShot.string() +
                                  "\n# the first science's upgrade at (327, 202)\ntap 327 438\nwait 60\n",
                                  {menuShot, scienceShot}, true);
    ASSERT_EQ(shots.size(), 2u);
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*shots[0], 455, 270, 535, 365), 300) << "the finger on the science entry";
    EXPECT_GT(fingerPixels(*shots[1], 317, 438, 397, 533), 300) << "the finger on the upgrade";
    const std::vector<Json> upgrades = bodiesOf(MSG_ID::UpgradeScience_Req);
    ASSERT_EQ(upgrades.size(), 1u) << "the upgrade's tap asked once";
    EXPECT_EQ(upgrades[0].value("ScienceType", 0), 1001) << upgrades[0].dump();
}

// A city lesson met by the early role at its level: the taps, every one where the finger's tip
// stands (the design point of the step, 640 less from the top), and the section its end stores.
struct CityLessonRun {
    const char* name;
    int level;
    const char* taps;
    const char* section;
    // Met by the new player (the early role has the world's first area open already).
    bool newPlayer = false;
    // The request the lesson's target sends as it opens, asked exactly once (none: 0).
    int asks = 0;
    // The middles of the add buttons the lesson's target window shows at the end, each a white
    // cross in its circle (none: the target is shown by its request or its stored end alone).
    std::vector<std::pair<int, int>> adds = {};
};

const CityLessonRun kCityLessonRuns[] = {
    {"daily_tasks", 8,
     "# the banner at (570, 355), the city's daily button at (55, 355), the first card's claim at (450, 140)\n"
     "tap 570 285\nwait 40\ntap 55 285\nwait 60\ntap 450 500\nwait 60\n",
     "taskday"},
    {"world_resource_node", 15,
     "# the adviser's first words, the world building at (515, 520), then his words over the fog, the area's\n"
     "# opening and the node\n"
     "tap 300 300\nwait 30\ntap 515 120\nwait 200\ntap 300 300\nwait 30\ntap 300 300\nwait 100\ntap 300 300\nwait 60\n",
     "resnode", true},
    {"gem_composition", 22,
     "# the banner at (570, 355), the smithy at (545, 350), the menu's gem entry at (500, 372), the closing line\n"
     "tap 570 285\nwait 40\ntap 545 290\nwait 60\ntap 500 268\nwait 60\ntap 568 600\nwait 30\n",
     "baoshi", false, 0, {{368, 370}, {568, 370}, {768, 370}}},
    {"soul_exchange", 23,
     "# the banner at (570, 355), the smithy at (545, 350), the menu's hero entry at (660, 372), the closing line\n"
     "tap 570 285\nwait 40\ntap 545 290\nwait 60\ntap 660 268\nwait 60\ntap 568 600\nwait 30\n",
     "soaldecompose", false, 0, {{248, 280}, {408, 280}, {568, 280}, {728, 280}, {888, 280}}},
    {"trials", 27,
     "# the banner at (575, 315), the drill ground at (570, 470), its trials card at (550, 380)\n"
     "tap 575 325\nwait 40\ntap 570 170\nwait 60\ntap 550 260\nwait 90\n",
     "herotrial", false, MSG_ID::HeroTrialInfo_Req},
    {"expedition", 28,
     "# the banner at (570, 300), the drill ground's expedition card at (900, 410), the closing line\n"
     "tap 570 340\nwait 40\ntap 900 230\nwait 90\ntap 300 300\nwait 30\n",
     "yuanzheng", false, MSG_ID::YuanZhengInfo_Req},
};

class CityLessonRunTest : public ClientRunTest, public testing::WithParamInterface<CityLessonRun> {};

TEST_P(CityLessonRunTest, TheLessonReachesItsEndWithEveryTapAtTheFingertip) {
    const CityLessonRun& c = GetParam();
    // At noon, when everything a lesson leads into is open (the expedition shuts from 03:00 to 06:00).
    clockAt = kTowerOpen;
    // The picture page of the entry first.
    const fs::path endShot = dir / (std::string("lesson_") + c.name + ".png");
    const auto shots = playLesson(c.level, std::string("tap 1000 570\nwait 90\n") + c.taps + "shot " + endShot.string() + "\n",
                                  {endShot}, c.newPlayer);
    EXPECT_EQ(storedLesson(c.section), "1") << "the lesson reached its end";
    if (c.asks) EXPECT_EQ(requestsOf(c.asks), 1u) << "the lesson's target opened and asked for what it shows";
    ASSERT_EQ(shots.size(), 1u);
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    for (const auto& [x, y] : c.adds)
        EXPECT_GT(countPixels(*shots[0], x - 20, y - 20, x + 20, y + 20, white), 60) << "the target's add button at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(CityLessons, CityLessonRunTest, testing::ValuesIn(kCityLessonRuns),
                         [](const testing::TestParamInfo<CityLessonRun>& info) { return std::string(info.param.name); });

TEST_F(ClientRunTest, AtLevelTwelveWithElevenHeroesTheFormationTechnologyGuideRecordsItselfAsGivenOnEnteringTheCity) {
    // The early role (level 12, eleven heroes) with the tutorial on: once the entry's picture
    // page closes, the guide runs for one tick with the city clear and stores its key.
    startServer(false);
    kqtest::ProgramRun r = play(std::string(kQuickPlay) + "tap 1000 570\nwait 60\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(storedLesson("formationtec"), "1") << r.output;
}

TEST_F(ClientRunTest, ANewPlayerOfLevel15IsLedFromTheWorldBuildingThroughTheFogOfArea16ToItsJadeMine) {
    // The new player with its role made, at the world's opening level: area 16 under fog.
    kqserver::GameServer::Options options;
    options.lifetime = 120s;
    options.stage = "new";
    options.roleName = "Tào Tháo";
    options.roleLevel = 15;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path fogShot = dir / "fog.png", openShot = dir / "open.png";
    // The picture page; a tap anywhere on the adviser's first words, the world building, then
    // taps anywhere: the fog's area selected, opened, and the node shown.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 300 300\nwait 30\ntap 515 130\nwait 200\nshot " + fogShot.string() +
              "\ntap 300 300\nwait 30\ntap 300 300\nwait 100\nshot " + openShot.string() + "\ntap 300 300\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::WorldMap_Req), 1u) << r.output;
    const std::vector<Json> opened = bodiesOf(MSG_ID::OpenArea_Req);
    ASSERT_EQ(opened.size(), 1u) << r.output;
    EXPECT_EQ(opened[0]["AreaId"], 16);
    Json player = server->player();
    const Json& areas = player["World"]["Map"]["OpenAreaInfo"];
    EXPECT_NE(std::find(areas.begin(), areas.end(), Json(16)), areas.end()) << "the area opened";
    // The jade mine, held by another lord in the fixture, is asked about as the guide shows it.
    EXPECT_EQ(requestsOf(MSG_ID::PlayerResource_Req), 1u) << r.output;
    auto fog = engine::Texture::loadFromFile(fogShot.string(), "fog");
    auto open = engine::Texture::loadFromFile(openShot.string(), "open");
    ASSERT_TRUE(fog && open) << r.output;
    EXPECT_GT(adviserWordsInBubble(*fog, 255, 675), 300) << "the adviser on the fog";
    EXPECT_GT(adviserWordsInBubble(*open, 255, 675), 300) << "the adviser on the opened area";
}

TEST_F(ClientRunTest, AChallengeFromTheArenaIsFoughtAndItsNewBestRankShowsOnTheWayBack) {
    // A whole battle in a window: slow on a busy machine.
    runLimit = 240s;
    kqserver::GameServer::Options options;
    options.lifetime = runLimit;
    // Past the drill ground's lesson of level 18.
    options.roleLevel = 19;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path shot = dir / "best-rank.png";
    std::string script = kQuickPlay;
    // The arena; the first challenger's button; the lineup window's quick lineup and fight; the
    // battle plays itself, the server checks it; the result window's way back.
    script += "tap 1000 570\nwait 60\ntap 570 375\nwait 200\ntap 210 598\nwait 200\ntap 300 550\nwait 30\n"
              "tap 570 470\nwait 2600\nwait 700\ntap 363 481\nwait 40\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::ArenaFight_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::ArenaFightResultSyn_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "kqBalanceWinWnd.refreshResultData")) << r.output;
    EXPECT_FALSE(says(r, "is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "best rank");
    ASSERT_TRUE(image) << r.output;
    auto light = [&](int x0, int y0, int x1, int y1) {
        return countPixels(*image, x0, y0, x1, y1, [](uint8_t r, uint8_t g, uint8_t b) { return r > 200 && g > 170 && b > 60; });
    };
    // The popup over the arena: the old rank 120 and the new 98, and the reward the best rank brought.
    EXPECT_GT(light(395, 255, 465, 295), 40) << "the old rank";
    EXPECT_GT(light(680, 255, 740, 295), 40) << "the new rank";
    EXPECT_GT(light(510, 440, 580, 470), 30) << "the first reward";
}

TEST_F(ClientRunTest, AMistakeInTheScriptIsNamedWithItsLine) {
    startServer(false);
    kqtest::ProgramRun r = play("wait 5\ntap 2000 10\n");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(says(r, "line 2: tap 2000 10 lies outside the 1136x640 frame")) << r.output;
    EXPECT_EQ(server->requestCount(), 0u);
}

}  // namespace

TEST_F(ClientRunTest, TheMenusFriendButtonOpensTheFriendsWithTheFixturesFriendAndTheRequestDot) {
    // A role of level 19, for whom friends (15) are open, past the drill ground's lesson of 18.
    kqserver::GameServer::Options options;
    options.lifetime = 120s;
    options.roleLevel = 19;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path shot = dir / "friends.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, then the friend button, fourth from the right of the menu's row.
    script += "tap 1000 570\nwait 60\ntap 662 573\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqFriendWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::FriendsInfo_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "friends");
    ASSERT_TRUE(image) << r.output;
    ASSERT_EQ(image->getPixelsWide(), 1136);
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto gold = [](int r, int g, int b) { return r > 200 && g > 170 && b < 120; };
    auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    EXPECT_GT(count(385, 108, 440, 132, bright), 30) << "the count 1/30";
    EXPECT_GT(count(330, 170, 430, 268, gold), 300) << "the friend's head in its frame";
    EXPECT_GT(count(455, 170, 570, 198, bright), 60) << "the friend's name";
    EXPECT_GT(count(500, 212, 530, 236, bright), 15) << "the level";
    EXPECT_GT(count(665, 208, 690, 238, gold), 20) << "the VIP level";
    EXPECT_GT(count(835, 170, 905, 198, gold), 60) << "the fight power";
    EXPECT_GT(count(460, 250, 575, 272, [](int r, int g, int b) { return r > 150 && g > 150 && b > 140; }), 30)
        << "the time since the friend was last seen";
    EXPECT_GT(count(222, 296, 252, 324, red), 150) << "the request tab's dot";
    EXPECT_LT(count(222, 216, 252, 244, red), 10) << "no dot on the interaction log";
}

TEST_F(ClientRunTest, TheChatButtonOpensTheChatWithOthersLinesAndAWorldMessageGoesToTheServer) {
    startServer(false);
    const fs::path shot = dir / "chat.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, the city's chat button, then the input, a message and Send.
    script += "tap 1000 570\nwait 60\ntap 55 455\nwait 30\ntap 553 555\nwait 5\ntype Chào cả thành\nwait 5\n"
              "tap 858 555\nwait 30\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqChatWnd is not built yet")) << r.output;
    bool sent = false;
    for (const std::string& frame : server->wsFrames()) {
        const Json envelope = Json::parse(frame, nullptr, false);
        if (envelope.is_object() && envelope["Header"].value("MsgID", 0) == MSG_ID::WS_Chat_Req)
            sent = envelope["Msg"].value("ChatMsg", "") == "Chào cả thành" && envelope["Msg"].value("ChatType", 0) == 1;
    }
    EXPECT_TRUE(sent) << "the world message reached the server";
    auto image = engine::Texture::loadFromFile(shot.string(), "chat");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto nameGold = [](int r, int g, int b) { return r > 200 && g > 170 && b < 150; };
    // Three world lines, 110 high from the page's top (y 120 from the frame's top): the two of
    // the fixture and the player's own.
    for (int row = 0; row < 3; ++row) {
        const int top = 120 + row * 110;
        EXPECT_GT(count(438, top + 10, 700, top + 35, nameGold), 40) << "the sender's name on line " << row;
        EXPECT_GT(count(438, top + 50, 900, top + 90, bright), 40) << "the message on line " << row;
    }
    EXPECT_EQ(count(438, 480, 900, 500, bright), 0) << "no fourth line: the legion's line is on its own page";
}

TEST_F(ClientRunTest, TheLegionBattleOpensOnTheFightWindowWhileTheFightsAreOpen) {
    // The fights open.
    const fs::path shot = dir / "legion_fight.png";
    kqtest::ProgramRun r = playLegionBattle("fights", "wait 400\nshot " + shot.string() + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionBattle_Fight is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightStateInfo_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightMatchingLegion_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_fight");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto panel = [](int r, int g, int b) { return std::abs(r - 69) < 6 && std::abs(g - 52) < 6 && std::abs(b - 36) < 6; };
    auto gold = [](int r, int g, int b) { return r > 230 && g > 200 && b > 120 && b < 180; };
    auto button = [](int r, int g, int b) { return std::abs(r - 196) < 12 && std::abs(g - 142) < 12 && std::abs(b - 52) < 12; };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = 88 + 335 * i;
        EXPECT_GT(count(x, 190, x + 310, 520, panel), 40000) << "the matched legion's panel";
        EXPECT_GT(count(x + 110, 215, x + 200, 303, [&](int r, int g, int b) { return !panel(r, g, b); }), 5000)
            << "its emblem";
        EXPECT_GT(count(x + 80, 470, x + 230, 514, button), 3000) << "its fight button, lit";
        EXPECT_GT(count(x + 150, 440, x + 230, 465, [](int r, int g, int b) { return r > 200 && g > 170 && b < 140; }), 50)
            << "its score";
    }
    EXPECT_GT(count(878, 105, 975, 130, gold), 100) << "the time left";
    EXPECT_GT(count(246, 148, 285, 172, gold), 30) << "the free fights, 3/3";
    EXPECT_GT(count(262, 105, 285, 130, gold), 20) << "the legion's rank";
}

namespace {

// The player's heroes on a lineup's battle cells (the first nine of its twelve slots).
int battleCellHeroes(const Json& layOut) {
    int n = 0;
    for (size_t cell = 0; cell < 9 && layOut.is_array() && cell < layOut.size(); ++cell)
        if (layOut[cell].is_number_integer() && layOut[cell].get<int>() != 0) ++n;
    return n;
}

const Json* lastRequestOf(const std::vector<kqserver::ReceivedRequest>& requests, int msgId) {
    const Json* last = nullptr;
    for (const auto& r : requests)
        if (r.msgId == msgId) last = &r.envelope;
    return last;
}

}  // namespace

TEST_F(ClientRunTest, SigningUpForTheLegionBattleHandsInATeamFromTheEditorAndCountsDownToTheFights) {
    // Sign-up open, not signed up, a device without teams: the sign-up window; its sign button
    // opens the set-team window, whose first set button opens the lineup editor on team 1; the
    // editor's quick lineup and close; the set-team window's fight button hands the teams in,
    // and the sign-up window shows again in its signed part, counting down.
    const fs::path signUp = dir / "sign_up.png", teams = dir / "teams.png", signed1 = dir / "signed1.png",
                   signed2 = dir / "signed2.png";
    const std::string script = "wait 200\nshot " + signUp.string() +
              "\n# the sign button\ntap 868 540\nwait 60\n# team 1's set button, quick lineup, close\n"
              "tap 948 153\nwait 60\ntap 100 445\nwait 60\ntap 1090 50\nwait 60\nshot " + teams.string() +
              "\n# the fight button\ntap 828 545\nwait 200\nshot " + signed1.string() + "\nwait 60\nshot " +
              signed2.string() + "\n";
    kqtest::ProgramRun r = playLegionBattle("sign-up", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightStateInfo_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightMatchingLegion_Req), 0u) << "no fight window before the fights";
    ASSERT_EQ(requestsOf(MSG_ID::LegionFightApply_Req), 1u) << r.output;
    const auto requests = server->requests();
    const Json& apply = lastRequestOf(requests, MSG_ID::LegionFightApply_Req)->at("Msg");
    EXPECT_EQ(battleCellHeroes(apply.value("LayOut1", Json())), 5) << apply.dump();
    EXPECT_EQ(battleCellHeroes(apply.value("LayOut2", Json())), 0) << apply.dump();
    EXPECT_EQ(battleCellHeroes(apply.value("LayOut3", Json())), 0) << apply.dump();
    EXPECT_EQ(server->player()["Legion"]["FightState"]["LegionFightSelf"].value("SelfApplyState", 0), 1);

    auto a = engine::Texture::loadFromFile(signUp.string(), "sign up");
    auto t = engine::Texture::loadFromFile(teams.string(), "teams");
    auto s1 = engine::Texture::loadFromFile(signed1.string(), "signed");
    auto s2 = engine::Texture::loadFromFile(signed2.string(), "signed later");
    ASSERT_TRUE(a && t && s1 && s2) << r.output;
    auto onPanel = [](int r, int g, int b) { return std::abs(r - 52) + std::abs(g - 38) + std::abs(b - 26) < 20; };
    auto drawn = [&](const engine::Texture& image, int x0, int y0, int x1, int y1) {
        return countPixels(image, x0, y0, x1, y1, [&](int r, int g, int b) { return !onPanel(r, g, b); });
    };
    auto gold = [](int r, int g, int b) { return r > 230 && g > 200 && b > 120 && b < 180; };
    // Last week's three best legions, each slot's emblem 300 apart.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_GT(drawn(*a, 232 + 300 * slot, 222, 305 + 300 * slot, 296), 4000) << "last week's legion " << slot + 1;
    // Team 1 holds the five heroes of the quick lineup, each in its card; teams 2 and 3 none.
    auto teamPanel = [](int r, int g, int b) { return std::abs(r - 69) + std::abs(g - 52) + std::abs(b - 36) < 20; };
    for (int card = 0; card < 5; ++card)
        EXPECT_GT(countPixels(*t, 288 + 100 * card, 120, 348 + 100 * card, 180, [&](int r, int g, int b) { return !teamPanel(r, g, b); }), 2500)
            << "team 1's card " << card + 1;
    for (int team = 2; team <= 3; ++team) {
        const int top = 255 + (team - 2) * 135;
        EXPECT_LT(countPixels(*t, 288, top, 348, top + 60, [&](int r, int g, int b) { return !teamPanel(r, g, b); }), 50)
            << "no card in team " << team;
    }
    // The signed part: no slot, the count-down to the fights, a second less two seconds later.
    EXPECT_LT(drawn(*s1, 232, 222, 305, 296), 50) << "no slot once signed up";
    EXPECT_GT(countPixels(*s1, 485, 295, 655, 337, gold), 300) << "the count-down";
    int moved = 0;
    for (int y = 295; y < 337; ++y)
        for (int x = 485; x < 655; ++x) {
            const size_t at = (static_cast<size_t>(y) * 1136 + x) * 4;
            if (s1->getPixels()[at] != s2->getPixels()[at]) ++moved;
        }
    EXPECT_GT(moved, 20) << "the count-down moves on";
}

TEST_F(ClientRunTest, ALegionBattleFightIsFoughtThroughToItsResultAndReturnsToTheFightWindow) {
    // The fights open, a device without teams: the fight window's set-team button asks for the
    // teams held, whose answer opens the set-team window; team 1 from the editor's quick lineup,
    // handed in; back on the fight window, the first matched legion's fight button. The battle
    // plays itself, the stand-in checks it, the result window shows the score and the awards,
    // and its return asks for the matched legions again, one free fight fewer.
    // Some five thousand frames in a window: slow on a busy machine.
    runLimit = 240s;
    const fs::path before = dir / "fight_before.png", result = dir / "result.png", after = dir / "fight_after.png";
    const std::string script = "wait 300\nshot " + before.string() +
              "\n# the set-team button; team 1's set button, quick lineup, close; the fight button\n"
              "tap 933 565\nwait 100\ntap 948 153\nwait 60\ntap 100 445\nwait 60\ntap 1090 50\nwait 60\n"
              "tap 828 545\nwait 200\n# the first matched legion's fight button\ntap 243 492\nwait 2600\nshot " +
              result.string() + "\n# the result window's return\ntap 568 505\nwait 300\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = playLegionBattle("fights", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightMemberState_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightApply_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionFightMatchingMember_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionFightMatchingMemberFightSys_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionFightMatchingLegion_Req), 2u) << "the return asks for the matched legions again";
    const auto requests = server->requests();
    const Json& fight = lastRequestOf(requests, MSG_ID::LegionFightMatchingMember_Req)->at("Msg");
    EXPECT_EQ(fight.value("LegionId", 0), 8) << fight.dump();
    EXPECT_EQ(battleCellHeroes(fight.value("LayOut1", Json())), 5) << fight.dump();
    // The stand-in took the result (it re-ran the battle): the fight counted, the score moved.
    const Json self = server->player()["Legion"]["FightState"]["LegionFightSelf"];
    EXPECT_EQ(self.value("SelfCount", 0), 1);
    EXPECT_EQ(self.value("SelfGrade", 0), 15) << "the fixture's battle is won, for the 15 its card promised";

    auto b = engine::Texture::loadFromFile(before.string(), "before");
    auto res = engine::Texture::loadFromFile(result.string(), "result");
    auto a = engine::Texture::loadFromFile(after.string(), "after");
    ASSERT_TRUE(b && res && a) << r.output;
    auto gold = [](int r, int g, int b) { return r > 230 && g > 200 && b > 120 && b < 180; };
    auto frame = [](int r, int g, int b) { return r > 230 && g > 160 && g < 200 && b < 60; };
    // The result: the score 10, the two awards that grew (nightmare money and gold), no third.
    EXPECT_GT(countPixels(*res, 488, 245, 540, 277, [](int r, int g, int b) { return r > 200 && g > 170 && b < 170; }), 80)
        << "the score gained";
    EXPECT_GT(countPixels(*res, 288, 360, 368, 440, frame), 300) << "the first award's cell";
    EXPECT_GT(countPixels(*res, 408, 360, 488, 440, frame), 300) << "the second award's cell";
    EXPECT_EQ(countPixels(*res, 528, 360, 608, 440, frame), 0) << "no third award";
    // Back on the fight window: the free fights read 2/3 where they read 3/3.
    int changed = 0;
    for (int y = 148; y < 172; ++y)
        for (int x = 246; x < 285; ++x) {
            const size_t at = (static_cast<size_t>(y) * 1136 + x) * 4;
            if (std::abs(a->getPixels()[at] - b->getPixels()[at]) > 40) ++changed;
        }
    EXPECT_GT(changed, 10) << "one free fight fewer";
    EXPECT_GT(countPixels(*a, 262, 148, 285, 172, gold), 20) << "the free fights' count";
}

TEST_F(ClientRunTest, TheWorldButtonOpensTheMapOnItsTilesMainCityFoggedAreasAndNodeMarkers) {
    // A lord of level 30 (the world opens at 15) with the scouting science at 3.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit;
    options.roleLevel = 30;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path shot = dir / "world.png";
    std::string script = kQuickPlay;
    // The picture page of the entry; the world button, lowest of the menu's column; the leftovers
    // of robberies that pop up over the map, collected.
    script += "tap 1000 570\nwait 60\ntap 1073 465\nwait 200\ntap 568 440\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::WorldMap_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::GainRobLeftResource_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "world");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto near = [](int r, int g, int b, int r0, int g0, int b0) { return std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0) < 16; };
    // The map opens on the main city: its tiles, the city itself above the fog, the money bar.
    EXPECT_GT(count(660, 190, 790, 215, [&](int r, int g, int b) { return near(r, g, b, 70, 130, 92); }), 2500) << "an open area's tile";
    EXPECT_GT(count(205, 295, 335, 395, [&](int r, int g, int b) { return near(r, g, b, 104, 190, 131) || near(r, g, b, 66, 105, 34); }), 8000)
        << "the main city";
    EXPECT_GT(count(230, 15, 320, 45, [](int r, int g, int b) { return r > 230 && g > 220 && b > 180; }), 50) << "the food in the money bar";
    // Locked areas under fog, with what opens them: the food of one the scouting science reaches,
    // the scouting level another asks for.
    EXPECT_GT(count(800, 190, 1050, 250, [&](int r, int g, int b) { return near(r, g, b, 171, 184, 191); }), 10000) << "the fog";
    EXPECT_GT(count(165, 90, 215, 108, [](int r, int g, int b) { return g > 200 && r < 130 && b < 130; }), 15) << "an area's food";
    EXPECT_GT(count(815, 90, 975, 108, [](int r, int g, int b) { return r < 200 && g > 215 && b > 215; }), 30) << "the scouting level asked";
    // Node markers with their name plates (a held resource's, the guards' post's) and pops (the
    // guards' mark, another holder's level).
    EXPECT_GT(count(652, 140, 768, 162, [&](int r, int g, int b) { return near(r, g, b, 189, 165, 72); }), 1000) << "a held node's plate";
    EXPECT_GT(count(652, 308, 768, 332, [&](int r, int g, int b) { return near(r, g, b, 160, 67, 54); }), 1000) << "another node's plate";
    EXPECT_GT(count(180, 195, 212, 218, [&](int r, int g, int b) { return near(r, g, b, 152, 178, 98); }), 100) << "the guards' pop";
    EXPECT_GT(count(365, 48, 410, 72, [&](int r, int g, int b) { return near(r, g, b, 60, 90, 160); }), 600) << "a holder's level";
}

TEST_F(ClientRunTest, TheLordsCityShowsItsDueBoxAndADefenceTeamSetInTheEditor) {
    // A lord of level 30 holding Trần Lưu, its box due.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit;
    options.roleLevel = 30;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path shot = dir / "own_city.png";
    std::string script = kQuickPlay;
    // The world button and the leftovers collected, as in the map's run; the clue event's list
    // (not built yet) that the first tap on the map brings up, closed; the city's marker; the
    // first own team's set button, the editor's quick lineup and its close.
    script += "tap 1000 570\nwait 60\ntap 1073 465\nwait 200\ntap 568 440\nwait 60\n"
              "tap 155 435\nwait 30\ntap 568 380\nwait 30\ntap 155 435\nwait 60\n"
              "tap 817 335\nwait 60\ntap 100 445\nwait 30\ntap 1090 48\nwait 60\nshot " +
              shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqWorldSelfCityNodeInfoWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::GetOccupyCity_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::SetCityFormation_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "own_city");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto digits = [](int r, int g, int b) { return r > 220 && g > 180 && b < 100; };
    // The city's name, the due box's full bar, the team's fight value and its five cards; the
    // team left empty shows no fight value.
    EXPECT_GT(count(470, 60, 670, 85, [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; }), 150) << "the name";
    EXPECT_GT(count(540, 530, 675, 550, [](int r, int g, int b) { return r < 120 && g > 180 && b < 120; }), 2000) << "the full bar";
    EXPECT_GT(count(450, 270, 510, 290, digits), 150) << "the team's fight value";
    EXPECT_GT(count(245, 300, 690, 362, [](int r, int g, int b) { return r > 230 && g > 170 && b < 80; }), 1500) << "its cards";
    EXPECT_EQ(count(450, 375, 510, 395, digits), 0) << "the empty team's";
}

TEST_F(ClientRunTest, TheLegionButtonOfARoleInNoLegionListsTheLegionsAndTheFirstRowsJoinEntersIt) {
    // A role of level 25 in no legion, with 41 legions to page through, whose cool-down from the
    // last legion it left has run out.
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "nolegion");
    fixture["Legion"].erase("QuitCdLeft");
    const fs::path fixturePath = dir / "player.json";
    std::ofstream(fixturePath) << fixture.dump();
    startServer(false, "", fixturePath.string(), "early");  // the fixture as it is
    const fs::path shot = dir / "legion_no.png", sceneShot = dir / "legion_scene.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, the menu's legion button (third from the right), then the
    // join button of the first row.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\nshot " + shot.string() + "\ntap 1040 183\nwait 160\nshot " +
              sceneShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionNoWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionList_Req), 1u);
    ASSERT_EQ(requestsOf(MSG_ID::LegionJoin_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "recv msg: LegionJoin_Ack")) << r.output;
    EXPECT_EQ(server->player()["EnterGame"].value("LegionId", Json(0)), 101) << "in the first legion";
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_no");
    ASSERT_TRUE(image) << r.output;
    // Four rows in view, each on its background; the first three ranks' medals over it.
    const auto row = [](int r, int g, int b) { return std::abs(r - 70) < 8 && std::abs(g - 52) < 8 && std::abs(b - 36) < 8; };
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(countPixels(*image, 600, 140 + 106 * k, 640, 150 + 106 * k, row), 200) << "row " << k + 1;
        if (k < 3) EXPECT_LT(countPixels(*image, 285, 170 + 106 * k, 315, 195 + 106 * k, row), 100) << "medal " << k + 1;
    }
    EXPECT_GT(countPixels(*image, 285, 488, 315, 500, row), 200) << "rank 4 in digits, no medal";
    // The page of three.
    EXPECT_GT(countPixels(*image, 660, 540, 700, 570, [](int r, int g, int b) { return r > 230 && g > 220 && b > 180; }), 30);

    // The joined legion's scene: its emblem, name, level and half-full bar (300 of level 3's
    // 600), the buildings' plates, the gate's lock for level 4 and the science hall's dot.
    EXPECT_FALSE(says(r, "kqLegionSceneWnd is not built yet")) << r.output;
    auto scene = engine::Texture::loadFromFile(sceneShot.string(), "legion_scene");
    ASSERT_TRUE(scene) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*scene, x0, y0, x1, y1, is); };
    const auto barBlue = [](int r, int g, int b) { return std::abs(r - 90) < 12 && std::abs(g - 170) < 12 && std::abs(b - 230) < 12; };
    EXPECT_GT(count(165, 140, 230, 152, barBlue), 300) << "the first half of the bar";
    EXPECT_LT(count(235, 140, 330, 152, barBlue), 20) << "its second half empty";
    const auto emblemRed = [](int r, int g, int b) { return r > 110 && g < 90 && b < 100; };
    EXPECT_GT(count(30, 80, 110, 160, emblemRed), 300) << "emblem 1";
    EXPECT_GT(count(130, 80, 240, 100, [](int r, int g, int b) { return r > 220 && g > 210 && b > 180; }), 40) << "the name";
    const auto plate = [](int r, int g, int b) { return std::abs(r - 60) < 8 && std::abs(g - 40) < 8 && std::abs(b - 24) < 8; };
    for (auto [x, y] : {std::pair{124, 411}, {315, 541}, {465, 341}, {635, 476}, {835, 591}, {945, 351}})
        EXPECT_GT(count(x - 50, y - 8, x + 50, y + 8, plate), 150) << "the plate at " << x;
    const auto lockText = [](int r, int g, int b) { return r > 200 && g > 100 && g < 190 && b > 70 && b < 170; };
    EXPECT_GT(count(230, 498, 400, 516, lockText), 20) << "the gate's opening level";
    EXPECT_GT(count(1008, 326, 1032, 350, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 150)
        << "the science hall's dot: no donation yet";
}

TEST_F(ClientRunTest, ARoleInNoLegionCreatesOneWithAnEmblemAndATypedNameAndLeadsIt) {
    // The level-25 role in no legion, given the 1000 diamonds of the table's price (the stage
    // holds fewer), creating one.
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "nolegion");
    fixture["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    const fs::path fixturePath = dir / "player.json";
    std::ofstream(fixturePath) << fixture.dump();
    startServer(false, "", fixturePath.string(), "early");  // the fixture as it is
    const fs::path picker = dir / "emblems.png", filled = dir / "create.png", sceneShot = dir / "created.png";
    std::string script = kQuickPlay;
    // The legion button, the create tab, its emblem button, the picker's second emblem, the name
    // field typed into, then the create button.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 130 250\nwait 10\ntap 680 200\nwait 30\nshot " +
              picker.string() + "\ntap 503 260\nwait 20\ntap 730 300\nwait 5\ntype Hán Thất\nkey return\nwait 5\nshot " +
              filled.string() + "\ntap 680 485\nwait 160\nshot " + sceneShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionCreate_Req), 1u) << r.output;
    const auto requests = server->requests();
    const Json& create = lastRequestOf(requests, MSG_ID::LegionCreate_Req)->at("Msg");
    EXPECT_EQ(create.value("LegionName", ""), "Hán Thất");
    EXPECT_EQ(create.value("LegionIcon", 0), 2);
    EXPECT_TRUE(says(r, "recv msg: LegionCreate_Ack")) << r.output;
    Json player = server->player();
    EXPECT_EQ(player["Legion"]["Mine"]["LegionInfo"].value("LegionName", ""), "Hán Thất");
    EXPECT_EQ(player["Legion"]["Mine"]["MyMemberInfo"].value("LegionOffice", -1), 2) << "the creator leads it";
    EXPECT_EQ(player["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyDiamond", -1), 0) << "createprice 1000";
    EXPECT_FALSE(says(r, "kqLegionSceneWnd is not built yet")) << r.output;
    auto scene = engine::Texture::loadFromFile(sceneShot.string(), "created");
    ASSERT_TRUE(scene) << r.output;
    EXPECT_GT(countPixels(*scene, 130, 80, 240, 100, [](int r, int g, int b) { return r > 220 && g > 210 && b > 180; }), 40)
        << "the new legion's name on the scene";
}

TEST_F(ClientRunTest, AMembersLegionButtonOpensTheSceneWhoseCouncilHallShowsTheRoster) {
    // A member of the mid stage's legion (level 3, four members).
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion_roster.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, the menu's legion button, then the council hall.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 635 405\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionInfo_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::LegionJoinPlayerList_Req), 0u) << "a plain member asks for no applications";
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_roster");
    ASSERT_TRUE(image) << r.output;
    // Three rows in view of the four members, each on its background.
    const auto row = [](int r, int g, int b) { return std::abs(r - 70) < 8 && std::abs(g - 52) < 8 && std::abs(b - 36) < 8; };
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(countPixels(*image, 590, 216 + 106 * k, 620, 224 + 106 * k, row), 150) << "row " << k + 1;
}

TEST_F(ClientRunTest, TheLeaderOpensAMembersDetailsFromTheRosterAndMakesHimStrategist) {
    // The leader of a legion of level 7 (the leader stage): the roster sorted by office, then
    // contribution; the third row is Triệu Vân, a plain member away five hours.
    startServer(false, "", "", "leader");
    const fs::path roster = dir / "leader_roster.png", info = dir / "member_info.png", manage = dir / "member_manage.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, the menu's legion button, the council hall, the third row,
    // its manage button, the strategist choice and confirm.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 635 405\nwait 60\nshot " + roster.string() +
              "\ntap 700 480\nwait 60\nshot " + info.string() + "\ntap 388 500\nwait 30\nshot " + manage.string() +
              "\ntap 568 290\nwait 5\ntap 688 465\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionMemberInfoWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionJoinPlayerList_Req), 1u) << "the leader asks for the applications";
    ASSERT_EQ(requestsOf(MSG_ID::PlayerArenaInfo_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionOfficeSetting_Req), 1u) << r.output;
    const Json members = server->player()["Legion"]["Mine"]["MemberList"];
    const Json* zhao = nullptr;
    for (const Json& m : members)
        if (m.value("PlayerId", 0) == 100005) zhao = &m;
    ASSERT_NE(zhao, nullptr);
    EXPECT_EQ(zhao->value("LegionOffice", -1), 1) << "made strategist";
    EXPECT_TRUE(says(r, "recv msg: LegionOfficeSetting_Ack")) << r.output;
    auto image = engine::Texture::loadFromFile(info.string(), "member_info");
    ASSERT_TRUE(image) << r.output;
    // The details' panel with four hero cards of his battle cells.
    const auto panel = [](int r, int g, int b) { return std::abs(r - 52) < 6 && std::abs(g - 38) < 6 && std::abs(b - 26) < 6; };
    EXPECT_GT(countPixels(*image, 220, 110, 900, 140, panel), 10000) << "the panel";
    // Three cards: his fourth hero stands on a support slot.
    for (int k = 0; k < 5; ++k) {
        const int x = 328 + 120 * k, covered = 3600 - countPixels(*image, x - 30, 355, x + 30, 415, panel);
        if (k < 3)
            EXPECT_GT(covered, 2500) << "card " << k + 1;
        else
            EXPECT_LT(covered, 1500) << "no card " << k + 1;  // the roster shows faintly through the panel
    }
}

TEST_F(ClientRunTest, AMembersDetailsAskHisFriendshipAndStartADuelAgainstHisTeam) {
    startServer(false, "", "", "leader");
    std::string script = kQuickPlay;
    // The legion button, the council hall, the third row's details, add friend, fight, the
    // lineup's quick arrangement and its fight; the battle starts (its result the stand-in's
    // duel test takes).
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 635 405\nwait 60\ntap 700 480\nwait 60\n"
              "tap 746 500\nwait 30\ntap 568 500\nwait 60\ntap 300 550\nwait 20\ntap 570 470\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::FriendsApply_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "recv msg: FriendsApply_Ack")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::FriendPlayFight_Req), 1u) << r.output;
    const auto requests = server->requests();
    EXPECT_EQ(lastRequestOf(requests, MSG_ID::FriendPlayFight_Req)->at("Msg").value("PlayerId", 0), 100005);
    EXPECT_TRUE(says(r, "recv msg: FriendPlayFight_Ack")) << r.output;
}

TEST_F(ClientRunTest, TheLeadersCouncilHallListsTheApplicationsAndALogOfEveryKind) {
    startServer(false, "", "", "leader");
    const fs::path applications = dir / "leader_applications.png", log = dir / "leader_log.png";
    std::string script = kQuickPlay;
    // The legion button, the council hall, the applications tab, then the log tab.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 635 405\nwait 60\ntap 130 250\nwait 30\nshot " +
              applications.string() + "\ntap 130 330\nwait 30\nshot " + log.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_GE(requestsOf(MSG_ID::LegionJoinPlayerList_Req), 2u) << "asked at each tab change";
    auto rows = engine::Texture::loadFromFile(applications.string(), "leader_applications");
    ASSERT_TRUE(rows) << r.output;
    const auto row = [](int r, int g, int b) { return std::abs(r - 70) < 6 && std::abs(g - 52) < 6 && std::abs(b - 36) < 6; };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(countPixels(*rows, 600, 150 + 110 * k, 640, 158 + 110 * k, row) > 200, k < 2) << "application row " << k + 1;
    // Eight lines, the newest on top, each with its date and clock in yellow.
    auto lines = engine::Texture::loadFromFile(log.string(), "leader_log");
    ASSERT_TRUE(lines) << r.output;
    const auto stamp = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(countPixels(*lines, 252, 166 + 24 * k, 396, 182 + 24 * k, stamp) > 40, k < 8) << "log line " << k + 1;
}

TEST_F(ClientRunTest, TheLeaderRewritesTheNoticeFromTheScenesNoticeBoard) {
    startServer(false, "", "", "leader");
    const fs::path editor = dir / "notice_editor.png";
    std::string script = kQuickPlay;
    // The legion button, the notice board, the edit box emptied and typed into, then change.
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 60 225\nwait 20\ntap 568 300\nwait 2\n";
    for (int i = 0; i < 20; ++i) script += "key backspace\n";
    script += "type Mở rộng lãnh thổ\nkey return\nwait 2\nshot " + editor.string() + "\ntap 568 445\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionSignatureChangeWnd is not built yet")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionModifySignature_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "recv msg: LegionModifySignature_Ack")) << r.output;
    EXPECT_EQ(server->player()["Legion"]["Mine"]["LegionInfo"].value("LegionSignature", ""), "Mở rộng lãnh thổ");
    auto image = engine::Texture::loadFromFile(editor.string(), "notice_editor");
    ASSERT_TRUE(image) << r.output;
    EXPECT_GT(countPixels(*image, 320, 285, 560, 315, [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; }), 100)
        << "the typed notice in white";
}

TEST_F(ClientRunTest, TheLegionGateOpensTheTreasureGameWhoseStartRollsTheReelsIntoAGame) {
    // The leader of the late stage's legion (level 8): the legion button, the gate, start.
    startServer(false, "", "", "late");
    const fs::path before = dir / "treasure_start.png", after = dir / "treasure_game.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 330 470\nwait 60\nshot " + before.string() +
              "\ntap 568 460\nwait 250\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionLuckyCatWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionJumpTreasureState_Req), 1u);
    ASSERT_EQ(requestsOf(MSG_ID::LegionJumpTreasureStart_Req), 1u) << r.output;
    const Json treasure = server->player()["Legion"]["Treasure"];
    EXPECT_EQ(treasure.value("OpenCount", 0), 1);
    EXPECT_EQ(treasure.value("StartState", 0), 2) << "a game under way";
    auto start = engine::Texture::loadFromFile(before.string(), "treasure_start");
    auto game = engine::Texture::loadFromFile(after.string(), "treasure_game");
    ASSERT_TRUE(start && game) << r.output;
    const auto yellow = [](int r, int g, int b) { return std::abs(r - 196) < 10 && std::abs(g - 142) < 10 && std::abs(b - 52) < 10; };
    const auto reelsBack = [](int r, int g, int b) { return std::abs(r - 24) < 6 && std::abs(g - 16) < 6 && std::abs(b - 10) < 6; };
    // The start view: the reels on their dark band and the start button in the middle.
    EXPECT_GT(countPixels(*start, 310, 168, 330, 272, reelsBack), 1500) << "the band left of the first reel";
    EXPECT_GT(countPixels(*start, 540, 440, 600, 480, yellow), 1500) << "the start button";
    // The game after the roll: re-roll and end on either side, no start button between them.
    EXPECT_EQ(countPixels(*game, 540, 440, 600, 480, yellow), 0) << "no start button";
    EXPECT_GT(countPixels(*game, 380, 460, 520, 500, yellow), 3000) << "re-roll";
    EXPECT_GT(countPixels(*game, 620, 460, 760, 500, yellow), 3000) << "end";
}

TEST_F(ClientRunTest, TheWatchtowerOpensTheWelfareWhoseLeadersRowTakesTheDaysAward) {
    // The leader of the late stage's legion (level 8): the legion button, the watchtower, the
    // get button of the leader's row.
    startServer(false, "", "", "late");
    const double gold = server->player()["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyGold", 0.0);
    const fs::path before = dir / "welfare.png", after = dir / "welfare_taken.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 140 340\nwait 60\nshot " + before.string() +
              "\ntap 798 233\nwait 100\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionWelfareWnd is not built yet")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionDailyAward_Req), 1u) << r.output;
    const Json me = server->player()["Legion"]["Mine"]["MyMemberInfo"];
    EXPECT_EQ(me.value("DailyAwardState", -1), 2) << "taken as the leader";
    // Level 8's leader award: 110000 gold with its items.
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyGold", 0.0), gold + 110000);
    auto open = engine::Texture::loadFromFile(before.string(), "welfare");
    auto taken = engine::Texture::loadFromFile(after.string(), "welfare_taken");
    ASSERT_TRUE(open && taken) << r.output;
    const auto yellow = [](int r, int g, int b) { return std::abs(r - 196) < 10 && std::abs(g - 142) < 10 && std::abs(b - 52) < 10; };
    EXPECT_GT(countPixels(*open, 730, 212, 866, 254, yellow), 3000) << "the leader's get button";
    EXPECT_EQ(countPixels(*open, 730, 327, 866, 484, yellow), 0) << "no button on the other rows";
    EXPECT_EQ(countPixels(*taken, 730, 212, 866, 254, yellow), 0) << "the mark in its place";
}

TEST_F(ClientRunTest, TheHotSpringOpensThePartyWhichTheLeaderOpensAndJoins) {
    // The leader of the late stage's legion (level 8) at 11:30 of the game's clock: the legion
    // button, the landscape dragged to its right end, the hot spring, the normal party opened
    // (yes in its box) and joined.
    clockAt = kqserver::ServerClock::parseGameTime("2027-01-05 11:30:00");
    startServer(false, "", "", "late");
    const double diamonds = server->player()["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyDiamond", 0.0);
    const fs::path closed = dir / "party.png", joined = dir / "party_joined.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ndrag 900 600 300 600\nwait 30\ntap 1064 290\nwait 60\nshot " +
              closed.string() + "\ntap 438 490\nwait 20\ntap 438 428\nwait 60\ntap 568 490\nwait 60\nshot " + joined.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegion_Party is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionDinnerState_Req), 1u);
    ASSERT_EQ(requestsOf(MSG_ID::LegionDinnerStart_Req), 1u) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::LegionDinnerJoin_Req), 1u) << r.output;
    const Json party = server->player()["Legion"]["Dinner"];
    EXPECT_EQ(party.value("DinnerType", 0), 1);
    EXPECT_EQ(party.value("SelfJoinState", 0), 1);
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Wealth"].value("MoneyDiamond", 0.0), diamonds - 398);
    auto before = engine::Texture::loadFromFile(closed.string(), "party");
    auto after = engine::Texture::loadFromFile(joined.string(), "party_joined");
    ASSERT_TRUE(before && after) << r.output;
    const auto yellow = [](int r, int g, int b) { return std::abs(r - 196) < 10 && std::abs(g - 142) < 10 && std::abs(b - 52) < 10; };
    // Not opened: the two open buttons; joined: the finish button alone, in the middle.
    EXPECT_GT(countPixels(*before, 370, 470, 500, 510, yellow), 3000) << "the normal party's button";
    EXPECT_GT(countPixels(*before, 630, 470, 760, 510, yellow), 3000) << "the luxury party's button";
    EXPECT_EQ(countPixels(*before, 530, 470, 600, 510, yellow), 0);
    EXPECT_GT(countPixels(*after, 500, 470, 630, 510, yellow), 3000) << "the finish button";
    EXPECT_EQ(countPixels(*after, 370, 470, 470, 510, yellow), 0) << "no open buttons";
}

TEST_F(ClientRunTest, TheLegionBossWindowShowsTheBossesWithTheFirstOpenOneSelected) {
    // A member of a legion of level 3 (the legion scene is not built: the script opens the
    // bosses as its building would).
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion_boss.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun openLegionBoss\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqLegionBoss is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionBossList_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_boss");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto frameGold = [](int r, int g, int b) { return r > 235 && g > 195 && g < 235 && b < 90; };
    auto bar = [](int r, int g, int b) { return std::abs(r - 220) < 12 && std::abs(g - 60) < 12 && std::abs(b - 40) < 12; };
    auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
    auto gold = [](int r, int g, int b) { return r > 230 && g > 200 && b > 120 && b < 180; };
    // Boss 1, the first open one, selected, its portrait (the legion's level reaches it) with
    // the damage the legion has done: 36.5 % of the bar.
    EXPECT_GT(count(62, 86, 308, 96, frameGold), 1000) << "the selection frame on the first cell";
    EXPECT_EQ(count(318, 86, 560, 96, frameGold), 0) << "no frame on the second";
    EXPECT_GT(count(90, 180, 270, 290, white), 1500) << "boss 1's portrait";
    EXPECT_GT(count(87, 314, 165, 332, bar), 800) << "the damage bar";
    EXPECT_EQ(count(165, 314, 290, 332, bar), 0) << "the bar ends at 36.5 %";
    // Its clear award in three cells (the diamonds and the gold in the currencies' frame, the
    // legion token in its blue quality's), and the fights left, (3/3).
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(count(418 + 110 * i, 440, 498 + 110 * i, 446, [](int r, int g, int b) { return r > 220 && g > 140 && g < 200 && b < 60; }), 150)
            << "award cell " << i + 1;
    EXPECT_GT(count(638, 440, 718, 446, [](int r, int g, int b) { return r < 140 && g > 150 && b > 200; }), 150) << "award cell 3";
    EXPECT_GT(count(866, 510, 915, 534, gold), 40) << "(3/3)";
}

TEST_F(ClientRunTest, TheBossWindowsDamageRankingButtonOpensTheRankingOfTheLegionsMembers) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion_boss_rank.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun openLegionBoss\nwait 60\ntap 250 580\nwait 30\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqLegionBossRank is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionBossHurtRank_Req), 1u);
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_boss_rank");
    ASSERT_TRUE(image) << r.output;
    // Four rows of the stand-in's members, one under the other: each row's background.
    const auto row = [](int r, int g, int b) { return std::abs(r - 70) < 8 && std::abs(g - 52) < 8 && std::abs(b - 36) < 8; };
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(countPixels(*image, 700, 140 + 110 * k, 760, 146 + 110 * k, row), 200) << "row " << k + 1;
}

TEST_F(ClientRunTest, TheBlessingWindowBlessesTheFirstAttributeForItsDiamondsAndCountsItsDayDown) {
    startServer(false, "", "", "mid");
    const fs::path before = dir / "legion_bless.png", after = dir / "legion_bless_bought.png";
    std::string script = kQuickPlay;
    // The legion entered first (through its bosses), as its blessing building stands in it.
    script += "tap 1000 570\nwait 60\nrun openLegionBoss\nwait 60\nrun showLegionBlessWnd\nwait 30\nshot " + before.string() +
              "\ntap 158 480\nwait 30\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqLegionBless is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionBlessBuy_Req), 1u);
    EXPECT_TRUE(says(r, "recv msg: LegionBlessBuy_Ack")) << r.output;
    auto shotBefore = engine::Texture::loadFromFile(before.string(), "legion_bless");
    auto shotAfter = engine::Texture::loadFromFile(after.string(), "legion_bless_bought");
    ASSERT_TRUE(shotBefore && shotAfter) << r.output;
    // The first cell's bless button gives way to its day's count-down, in green.
    const auto button = [](int r, int g, int b) { return r > 185 && r < 205 && g > 132 && g < 152 && b < 70; };
    const auto green = [](int r, int g, int b) { return r < 140 && g > 200 && b < 140; };
    EXPECT_GT(countPixels(*shotBefore, 80, 460, 236, 500, button), 1500) << "the bless button";
    EXPECT_LT(countPixels(*shotAfter, 80, 460, 236, 500, button), 100) << "no bless button once blessed";
    EXPECT_GT(countPixels(*shotAfter, 100, 455, 220, 478, green), 60) << "the time left";
    // The growth of the legion's level 3.
    EXPECT_TRUE(says(r, "LegionInfo_Ack")) << r.output;
}

TEST_F(ClientRunTest, TheDonationWindowDonatesGoldOnceAndCountsTheDaysDonations) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion_contribution.png";
    std::string script = kQuickPlay;
    // The legion entered first (through its bosses), as its science hall stands in it.
    script += "tap 1000 570\nwait 60\nrun openLegionBoss\nwait 60\nrun showLegionContributeWnd\nwait 30\n"
              "tap 398 490\nwait 30\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqLegionContributeWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionDonation_Req), 1u);
    EXPECT_TRUE(says(r, "recv msg: LegionDonation_Ack")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_contribution");
    ASSERT_TRUE(image) << r.output;
    // The legion of level 3 gains the donation's two points: its bar holds 422 of the level's
    // 600, seven tenths of its width, in the placeholder's green.
    const auto green = [](int r, int g, int b) { return std::abs(r - 90) < 12 && std::abs(g - 200) < 12 && std::abs(b - 90) < 12; };
    EXPECT_GT(countPixels(*image, 392, 203, 585, 215, green), 1500) << "seven tenths of the bar";
    EXPECT_EQ(countPixels(*image, 610, 203, 688, 215, green), 0) << "the rest of the bar empty";
}

TEST_F(ClientRunTest, ABossFightThroughTheBossLineupEndsInItsResultWithTheLossTheStandInsReplayConfirms) {
    // A whole battle in a window: slow on a busy machine.
    runLimit = 240s;
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion_boss_result.png";
    std::string script = kQuickPlay;
    // The bosses, fight boss 1, the lineup's quick arrangement, fight, and the battle to its end.
    script += "tap 1000 570\nwait 60\nrun openLegionBoss\nwait 60\ntap 885 580\nwait 60\ntap 300 550\nwait 20\n"
              "tap 570 470\nwait 3000\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionBossFight_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::LegionBossFightResult_Req), 1u);
    EXPECT_TRUE(says(r, "recv msg: LegionBossFightResult_Ack")) << r.output;
    EXPECT_FALSE(says(r, "the battle result was refused")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "legion_boss_result");
    ASSERT_TRUE(image) << r.output;
    // The result window: its damage in the digit font, and the fight's combat award in two cells.
    EXPECT_GT(countPixels(*image, 565, 210, 700, 250, [](int r, int g, int b) { return r > 230 && g > 190 && b < 120; }), 200)
        << "the damage dealt";
    EXPECT_GT(countPixels(*image, 470, 325, 665, 330, [](int r, int g, int b) { return r > 220 && g > 140 && g < 200 && b < 60; }), 150)
        << "two award cells";
}

TEST_F(ClientRunTest, TheMenusMailButtonOpensTheBoxAndTheFiveAttachmentMailShowsThreeCellsAndIsTaken) {
    startServer(false);
    const fs::path mailShot = dir / "mail.png", takenShot = dir / "taken.png";
    std::string script = kQuickPlay;
    // The picture page of the entry, the menu's mail button (second from the right), the newest
    // row, then Take.
    script += "tap 1000 570\nwait 60\ntap 858 573\nwait 60\ntap 563 170\nwait 30\nshot " + mailShot.string() +
              "\ntap 568 540\nwait 8\nshot " + takenShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqMailWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::MailList_Req), 1u);
    ASSERT_EQ(requestsOf(MSG_ID::ObtainMailAward_Req), 1u);
    for (const auto& request : server->requests())
        if (request.msgId == MSG_ID::ObtainMailAward_Req) EXPECT_EQ(request.envelope["Msg"]["MailID"], "504");
    EXPECT_EQ(server->player()["Mails"]["MailList"].size(), 3u) << "the mail is gone from the stand-in";

    auto mail = engine::Texture::loadFromFile(mailShot.string(), "mail");
    ASSERT_TRUE(mail) << r.output;
    auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 80; };
    // Three reward cells in their gold frames, and no fourth beside them.
    for (int x : {383, 533, 683})
        EXPECT_GT(countPixels(*mail, x, 391, x + 68, 457, gold), 200) << "the cell at " << x;
    EXPECT_LT(countPixels(*mail, 760, 391, 840, 457, gold), 10);
    auto taken = engine::Texture::loadFromFile(takenShot.string(), "taken");
    ASSERT_TRUE(taken) << r.output;
    // The common award window over the box, with the five gains in a row.
    EXPECT_GT(countPixels(*taken, 245, 262, 895, 348, gold), 1000) << "the gains' frames";
}

TEST_F(ClientRunTest, TheBagButtonOpensTheBagWhoseFirstCellShowsInTheDetailPanel) {
    serveFixture(pillsAsTheOnlyConsumables());
    const fs::path shot = dir / "bag.png";
    // The picture page closes; then the bag button of the menu and the grid's first cell.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 443 573\nwait 30\ntap 115 190\nwait 10\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqBagWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "bag");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto light = [](int r, int g, int b) { return r > 230 && g > 220 && b < 150; };
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 180 && b > 100; };
    // The fixture's first consumable, 20 small experience pills: highlighted, with its count.
    EXPECT_GT(count(55, 130, 175, 250, light), 1000) << "the highlighted first cell";
    EXPECT_GT(count(140, 215, 165, 240, bright), 15) << "its count";
    EXPECT_GT(count(180, 130, 300, 250, [](int r, int g, int b) { return r + g + b > 200; }), 1000) << "a second cell";
    // The panel: owned count and price beside the icon, Use and Sell below.
    EXPECT_GT(count(776, 163, 900, 187, bright), 30) << "the owned count";
    EXPECT_GT(count(815, 218, 900, 242, bright), 15) << "the price";
    EXPECT_GT(count(666, 525, 806, 575, gold), 2000) << "Sell";
    EXPECT_GT(count(896, 525, 1036, 575, gold), 2000) << "Use";
}

TEST_F(ClientRunTest, TheTavernBuildingOpensTheTavernWhoseFreeCommonDrawShowsItsCardAndTheDrawAgainBar) {
    startServer(false);
    const fs::path pub = dir / "pub.png", result = dir / "pub_result.png";
    // The picture page closes; the tavern building, then the common panel's one-draw, free.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 300 350\nwait 40\nshot " + pub.string() + "\ntap 98 460\nwait 90\nshot " +
              result.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqPubWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), 1u);
    auto panels = engine::Texture::loadFromFile(pub.string(), "pub");
    auto shown = engine::Texture::loadFromFile(result.string(), "pub_result");
    ASSERT_TRUE(panels && shown) << r.output;
    auto near = [](int r0, int g0, int b0) {
        return [=](int r, int g, int b) { return std::abs(r - r0) + std::abs(g - g0) + std::abs(b - b0) < 30; };
    };
    auto red = [](int r, int g, int b) { return r > 200 && g < 80 && b < 80; };
    auto green = [](int r, int g, int b) { return r < 160 && g > 200 && b < 160; };
    // The three panels in their colours; the common and the advanced draws free, with their dots.
    EXPECT_GT(countPixels(*panels, 30, 120, 320, 500, near(110, 80, 50)), 40000) << "the common panel";
    EXPECT_GT(countPixels(*panels, 420, 120, 710, 500, near(90, 60, 110)), 40000) << "the advanced panel";
    EXPECT_GT(countPixels(*panels, 810, 120, 1100, 500, near(120, 40, 40)), 20000) << "the featured panel";
    EXPECT_GT(countPixels(*panels, 40, 372, 140, 398, green), 60) << "the free word";
    EXPECT_GT(countPixels(*panels, 140, 428, 166, 454, red), 100) << "the common draw's dot";
    // The result: the card in the middle, off the background, and the bar with both draws again.
    EXPECT_GT(countPixels(*shown, 520, 182, 616, 278, [](int r, int g, int b) {
                  return std::abs(r - 70) + std::abs(g - 45) + std::abs(b - 30) > 60;
              }),
              6000)
        << "the drawn card";
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    EXPECT_GT(countPixels(*shown, 262, 505, 398, 555, gold), 2000) << "draw once again";
    EXPECT_GT(countPixels(*shown, 738, 505, 874, 555, gold), 2000) << "draw ten times";
    EXPECT_LT(countPixels(*shown, 30, 120, 320, 500, near(110, 80, 50)), 1000) << "the panels gave way";
}

TEST_F(ClientRunTest, AHerosEmptyWeaponSlotOpensThePickerWhoseEquipPutsTheSwordOnAndGivesTheDetailBack) {
    startServer(false);
    const fs::path picker = dir / "picker.png", back = dir / "back.png";
    // The heroes button, Luu Bi, his empty weapon slot; the bag's white sword (after the golden and
    // the purple one, which he is too low for), its equip button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 338 573\nwait 40\ntap 265 335\nwait 40\ntap 155 175\nwait 30\n"
              "tap 895 172\nwait 10\nshot " + picker.string() + "\ntap 315 515\nwait 30\nshot " + back.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqEquipSelectWnd is not built yet")) << r.output;
    EXPECT_TRUE(says(r, "SwapEquip_Ack")) << r.output;
    auto shown = engine::Texture::loadFromFile(picker.string(), "picker");
    auto after = engine::Texture::loadFromFile(back.string(), "back");
    ASSERT_TRUE(shown && after) << r.output;
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    auto green = [](int r, int g, int b) { return r < 160 && g > 200 && b < 160; };
    // The picker: the chosen sword's mark, the panel's equip button; the detail's buttons hidden.
    EXPECT_GT(countPixels(*shown, 838, 115, 953, 230, green), 300) << "the selection mark";
    EXPECT_GT(countPixels(*shown, 240, 485, 390, 545, gold), 2000) << "the equip button";
    EXPECT_LT(countPixels(*shown, 60, 548, 210, 580, gold), 200) << "the detail's content is hidden";
    // After the answer: the picker is gone and the hero detail shows again.
    EXPECT_GT(countPixels(*after, 60, 548, 210, 580, gold), 2000) << "the detail's swap button";
    // (Left of the add-experience button, which stands beside where the equip button stood.)
    EXPECT_LT(countPixels(*after, 240, 485, 290, 545, gold), 200) << "no equip button";
}

TEST_F(ClientRunTest, AtLevelThreeTheEquipmentLessonLeadsANewPlayerFromTheCityToPutTheIronSwordOnHero1021) {
    // A new player who has made the role, at level 3, where the equipment function opens.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit = 180s;
    options.stage = "new";
    options.roleName = "Lưu Bị";
    options.roleLevel = 3;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    // Every tap lands where the finger's tip stands (the design point of the step, 640 less from
    // the top), never on the ring below it.
    std::string script = kQuickPlay;
    script += "# the picture page of the entry: the tutorial switches on and the lesson starts\n"
              "tap 1000 570\nwait 60\n"
              "# the adviser's words, a tap anywhere; then the menu's heroes button at (338, 118)\n"
              "tap 568 320\nwait 30\ntap 338 522\nwait 100\n"
              "# hero 1021's card at (555, 535) (second: the list withholds hero 2007), its weapon slot at\n"
              "# (155, 490), the sword at (605, 495)\n"
              "tap 555 105\nwait 400\ntap 155 150\nwait 30\ntap 605 145\nwait 10\n"
              "# the equip button of the sword's panel at (315, 150), then the upgrade-all button at (135, 180)\n"
              "tap 315 490\nwait 400\ntap 135 460\nwait 60\nshot " + (dir / "upgrade.png").string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "equipment lesson:")) << r.output;
    const std::vector<Json> swaps = bodiesOf(MSG_ID::SwapEquip_Req);
    ASSERT_EQ(swaps.size(), 1u) << r.output;
    EXPECT_EQ(swaps[0]["SrcSlot"], Json({{"BagType", 1}, {"BagParam", -1}, {"ItemId", 6001}}));
    EXPECT_EQ(swaps[0]["DstSlot"], Json({{"BagType", 2}, {"BagParam", 1021}, {"ItemId", -1}}));
    EXPECT_TRUE(says(r, "SwapEquip_Ack")) << r.output;
    // The lesson's last tap opened the upgrade-all window over the hero's detail: its confirm
    // button stands in the middle.
    auto image = engine::Texture::loadFromFile((dir / "upgrade.png").string(), "upgrade");
    ASSERT_TRUE(image) << r.output;
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    EXPECT_GT(countPixels(*image, 495, 375, 640, 415, gold), 2000) << "the upgrade-all window's confirm button";
}

TEST_F(ClientRunTest, AtLevel17TheSkillLessonLeadsFromHero1021sCardThroughTheSkillTabToTheUpgradeOfItsThirdSkill) {
    // The new player at 17 whose Trieu Van (1021) has reached 17 with the 100 skill points his third
    // skill's first level costs, not learnt yet; the farm's first harvest and upgrade still wait.
    Json fixture = namedNewPlayer(17, 6);
    for (Json& hero : fixture["EnterGame"]["HeroList"]["HeroDataList"])
        if (hero["TemplateId"] == 1021) hero.update({{"Level", 17}, {"SkillPoint", 100}});
    runLimit = 150s;
    serveFixture(fixture);
    const fs::path tabShot = dir / "skill_tab.png", upgradeShot = dir / "skill_upgrade.png", endShot = dir / "skill_end.png";
    // Every tap lands where the finger's tip stands (the design point of the step, 640 less from
    // the top), never on the ring below it.
    std::string script = kQuickPlay;
    script += "# the picture page of the entry; the farm's lesson: the farm at (550, 420), its harvest at (567, 330),\n"
              "# the building window's upgrade at (490, 185), the adviser's last words\n"
              "tap 1000 570\nwait 90\ntap 550 220\nwait 60\ntap 567 310\nwait 60\ntap 490 455\nwait 90\ntap 300 300\nwait 40\n"
              "# the menu's heroes button: the skill lesson starts over the hero list; hero 1021's card at (555, 535)\n"
              "tap 338 573\nwait 100\ntap 555 105\nwait 100\nshot " + tabShot.string() +
              "\n# the detail's skill tab at (415, 100), then the third skill's upgrade at (955, 352)\n"
              "tap 415 540\nwait 30\nshot " + upgradeShot.string() + "\ntap 955 288\nwait 60\n"
              "# the adviser's closing words, if the answer came before the lesson's end: a tap between the panels\n"
              "tap 575 300\nwait 30\nshot " + endShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    for (const fs::path& shot : {tabShot, upgradeShot, endShot}) keepShot(shot);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> upgrades = bodiesOf(MSG_ID::UpgradeSkill_Req);
    ASSERT_EQ(upgrades.size(), 1u) << "the upgrade's tap asked once\n" << r.output;
    EXPECT_EQ(upgrades[0], Json({{"Index", 2}, {"SkillId", 10210002}, {"TemplateId", 1021}}));
    EXPECT_TRUE(says(r, "UpgradeSkill_Ack")) << r.output;
    // The stand-in raised the skill: the third skill's level is 1.
    Json player = server->player();
    const Json& heroes = player["EnterGame"]["HeroList"]["HeroDataList"];
    const auto zhaoYun = std::find_if(heroes.begin(), heroes.end(), [](const Json& h) { return h["TemplateId"] == 1021; });
    ASSERT_NE(zhaoYun, heroes.end());
    EXPECT_EQ(zhaoYun->value("Skill2Level", 0), 1) << zhaoYun->dump();
    auto tab = engine::Texture::loadFromFile(tabShot.string(), "skill tab");
    auto upgrade = engine::Texture::loadFromFile(upgradeShot.string(), "skill upgrade");
    auto end = engine::Texture::loadFromFile(endShot.string(), "skill end");
    ASSERT_TRUE(tab && upgrade && end) << r.output;
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*tab, 405, 540, 485, 635), 300) << "the finger on the skill tab";
    EXPECT_GT(fingerPixels(*upgrade, 945, 288, 1025, 383), 300) << "the finger on the third skill's upgrade";
    // The lesson stores nothing: its end is the finger gone, the player free in the detail.
    EXPECT_LT(fingerPixels(*end, 945, 288, 1025, 383), 30) << "the finger gone from the upgrade";
}

TEST_F(ClientRunTest, AtLevel16TheTrainingLessonLeadsFromTheAcademyIntoTheTrainingRoomsOpensRoomOneAndChoosesHero1021) {
    // The new player at 16, where the training rooms open, room 1 still shut.
    runLimit = 150s;
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new", 16);
    fixture["EnterGame"]["BaseInfo"]["RoleName"] = "Triệu Vân";
    serveFixture(fixture);
    const fs::path entryShot = dir / "train_entry.png", roomShot = dir / "train_room.png", pickerShot = dir / "train_picker.png",
                   endShot = dir / "train_end.png";
    // Every tap lands where the finger's tip stands (the design point of the step, 640 less from
    // the top), never on the ring below it.
    std::string script = kQuickPlay;
    script += "# the picture page of the entry; the adviser's first words (no finger), the academy at (530, 245)\n"
              "tap 1000 570\nwait 90\ntap 570 340\nwait 40\ntap 530 395\nwait 60\nshot " + entryShot.string() +
              "\n# the menu's training entry at (635, 370), room 1 at (200, 145)\n"
              "tap 635 270\nwait 60\nshot " + roomShot.string() + "\ntap 200 495\nwait 60\n"
              "# room 1 open: its finger at (200, 170), then hero 1021's card, the picker's second, at (715, 500)\n"
              "tap 200 470\nwait 60\nshot " + pickerShot.string() + "\ntap 715 140\nwait 30\n"
              "# the adviser's last words: a tap anywhere\ntap 300 300\nwait 30\nshot " + endShot.string() + "\n"
              "# the player trains the chosen hero in the first mode, the picker's button at (287, 525)\n"
              "tap 287 525\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    for (const fs::path& shot : {entryShot, roomShot, pickerShot, endShot}) keepShot(shot);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGuideHeroTrain:")) << r.output;
    const std::vector<Json> opened = bodiesOf(MSG_ID::OpenTrainRoom_Req);
    ASSERT_EQ(opened.size(), 1u) << "room 1's tap asked once\n" << r.output;
    EXPECT_TRUE(says(r, "OpenTrainRoom_Ack")) << r.output;
    auto entry = engine::Texture::loadFromFile(entryShot.string(), "training entry");
    auto room = engine::Texture::loadFromFile(roomShot.string(), "training room");
    auto picker = engine::Texture::loadFromFile(pickerShot.string(), "training picker");
    auto end = engine::Texture::loadFromFile(endShot.string(), "training end");
    ASSERT_TRUE(entry && room && picker && end) << r.output;
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*entry, 625, 270, 705, 365), 300) << "the finger on the training entry";
    EXPECT_GT(fingerPixels(*room, 190, 495, 270, 590), 300) << "the finger on room 1";
    EXPECT_GT(fingerPixels(*picker, 705, 140, 785, 235), 300) << "the finger on hero 1021's card";
    // The lesson stores nothing: its end is the finger gone, the player free in the picker.
    EXPECT_LT(fingerPixels(*end, 705, 140, 785, 235), 30) << "the finger gone from the card";
    // The lesson left Trieu Van chosen in room 1's picker: its training asks for him there.
    const std::vector<Json> trained = bodiesOf(MSG_ID::HeroTrain_Req);
    ASSERT_EQ(trained.size(), 1u) << r.output;
    EXPECT_EQ(trained[0], Json({{"Index", 1}, {"TemplateId", 1021}, {"TrainMode", 1}}));
}

TEST_F(ClientRunTest, AtLevel26TheRefineLessonLeadsFromItsBannerThroughHero1021sRefineTabToOneRefinement) {
    // The new player at 26, where refinement opens.
    runLimit = 150s;
    serveFixture(namedNewPlayer(26, 6));
    const fs::path tabShot = dir / "refine_tab.png", buttonShot = dir / "refine_button.png", resultShot = dir / "refine_result.png";
    // Every tap lands where the finger's tip stands (the design point of the step, 640 less from
    // the top), never on the ring below it.
    std::string script = kQuickPlay;
    script += "# the picture page of the entry; the new function's banner at (570, 340), hero 1021's card at (555, 535)\n"
              "tap 1000 570\nwait 90\ntap 570 300\nwait 100\ntap 555 105\nwait 100\nshot " + tabShot.string() +
              "\n# the detail's refine tab at (760, 100), its refine button at (760, 175); the player agrees to the cost\n"
              "tap 760 540\nwait 30\nshot " + buttonShot.string() + "\ntap 760 465\nwait 30\ntap 438 428\nwait 60\nshot " +
              resultShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    for (const fs::path& shot : {tabShot, buttonShot, resultShot}) keepShot(shot);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> refinements = bodiesOf(MSG_ID::RefreshHeroAttr_Req);
    ASSERT_EQ(refinements.size(), 1u) << "the refine button's tap asked once\n" << r.output;
    EXPECT_EQ(refinements[0], Json({{"TemplateId", 1021}, {"RefreshHeroAttrType", 1}})) << "an ordinary refinement of hero 1021";
    EXPECT_TRUE(says(r, "RefreshHeroAttr_Ack")) << r.output;
    EXPECT_EQ(storedLesson("heroreset"), "1") << "the lesson reached its end";
    auto tab = engine::Texture::loadFromFile(tabShot.string(), "refine tab");
    auto button = engine::Texture::loadFromFile(buttonShot.string(), "refine button");
    auto result = engine::Texture::loadFromFile(resultShot.string(), "refine result");
    ASSERT_TRUE(tab && button && result) << r.output;
    // The finger hangs down and right of its tip.
    EXPECT_GT(fingerPixels(*tab, 750, 540, 830, 635), 300) << "the finger on the refine tab";
    EXPECT_GT(fingerPixels(*button, 750, 465, 830, 560), 300) << "the finger on the refine button";
    // The roll's result window over the detail, its use-new button in the middle.
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    EXPECT_GT(countPixels(*result, 500, 432, 636, 468, gold), 2000) << "the result's use-new button";
    EXPECT_LT(fingerPixels(*result, 750, 465, 830, 560), 30) << "the finger gone from the refine button";
}

TEST_F(ClientRunTest, AtLevelFiveTheMainTaskLessonLeadsThroughTheMenusTaskButtonToTheAwardOfTheFirstMainTask) {
    // A new player who has made the role, at level 5, where the main tasks open.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit = 180s;
    options.stage = "new";
    options.roleName = "Lưu Bị";
    options.roleLevel = 5;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    std::string script = kQuickPlay;
    // Every tap lands where the finger's tip stands (the design point of the step, 640 less from
    // the top), never on the ring below it.
    script += "# the picture page of the entry: the lesson opens the new function's window\n"
              "tap 1000 570\nwait 60\n"
              "# its middle at (570, 340), then the menu's tasks button at (968, 118), then the first task's row at (840, 480)\n"
              "tap 570 300\nwait 30\ntap 968 522\nwait 400\ntap 840 160\nwait 400\n";
    kqtest::ProgramRun r = play(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGuideTaskOpen:")) << r.output;
    const std::vector<Json> claims = bodiesOf(MSG_ID::MainTaskAward_Req);
    ASSERT_EQ(claims.size(), 1u) << r.output;
    EXPECT_EQ(claims[0]["TaskId"], 1100001);
    EXPECT_TRUE(says(r, "MainTaskAward_Ack")) << r.output;
}

TEST_F(ClientRunTest, ChapterOnesThreeStarBoxesAreClaimedInTurnUnderTheFingerFromTheCity) {
    // The role at chapter 3's first stage, chapter 1's fifteen stars won and no box taken, at a
    // level where the three star lessons run and nothing else leads in the city.
    startChapter3(9);
    const fs::path boxShot = dir / "box.png", claimShot = dir / "claim.png";
    // The picture page, the campaign button, chapter 1's card: its map, where the finger stands
    // on each box in turn (design (x, 100)) and then on the award window's claim button (design
    // (568, 255)), each tapped at the fingertip; each claim's answer and its award popup are
    // waited out.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 60\nshot " + boxShot.string() + "\n";
    for (int x : {919, 1006, 1093}) {
        script += "tap " + std::to_string(x) + " 540\nwait 30\n";
        if (x == 919) script += "shot " + claimShot.string() + "\n";
        script += "tap 568 385\nwait 400\n";
    }
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGuidePassLevelAward:")) << r.output;
    const std::vector<Json> claims = bodiesOf(MSG_ID::ForceStarAwardObtain_Req);
    ASSERT_EQ(claims.size(), 3u) << r.output;
    for (size_t i = 0; i < claims.size(); ++i) {
        EXPECT_EQ(claims[i]["StarCount"], 5 * static_cast<int>(i + 1));
        EXPECT_EQ(claims[i]["ForceMapId"], 1);
        EXPECT_EQ(claims[i]["LevelMode"], 1);
    }
    EXPECT_EQ(server->player()["Campaign"]["StarAwardsTaken"]["1:1"], Json::parse("[5, 10, 15]"));
    auto box = engine::Texture::loadFromFile(boxShot.string(), "box");
    auto claim = engine::Texture::loadFromFile(claimShot.string(), "claim");
    ASSERT_TRUE(box && claim) << r.output;
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    EXPECT_GT(countPixels(*box, 255, 370, 675, 480, bright), 300) << "the adviser's words on the map";
}

TEST_F(ClientRunTest, BeforeChapterThreesFirstStageTheLineupsTreasureButtonIsShownUnderTheFingerAndItsTapOpensTheChoice) {
    // The role at chapter 3's first stage, at a level past the star, sweep and elite lessons.
    startChapter3(29);
    const fs::path lessonShot = dir / "treasure_lesson.png", choiceShot = dir / "treasure_choice.png";
    // The picture page, the campaign button, chapter 3's card: its map's story paged away; stage 1,
    // the dialog's attack: the lineup, where the adviser points at the treasure button in its top
    // left corner; a tap at the fingertip opens the choice.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 566 330\nwait 60\n"
              "tap 568 320\nwait 20\ntap 568 320\nwait 20\ntap 568 320\nwait 20\ntap 568 320\nwait 20\n"
              "tap 170 210\nwait 30\ntap 570 500\nwait 60\nshot " + lessonShot.string() +
              "\ntap 70 60\nwait 30\nshot " + choiceShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto lesson = engine::Texture::loadFromFile(lessonShot.string(), "treasure_lesson");
    auto choice = engine::Texture::loadFromFile(choiceShot.string(), "treasure_choice");
    ASSERT_TRUE(lesson && choice) << r.output;
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // Over the lineup's top rows: beside the adviser they would hide the attack button's title.
    EXPECT_GT(countPixels(*lesson, 255, 30, 675, 140, bright), 300) << "the adviser's words over the lineup";
    // The choice's brown panel across the lineup's cells, which showed none before.
    EXPECT_LT(countPixels(*lesson, 160, 295, 980, 305, near(60, 44, 30)), 100);
    EXPECT_GT(countPixels(*choice, 160, 295, 980, 305, near(60, 44, 30)), 3000) << "the treasure choice";
}

TEST_F(ClientRunTest, AWornPiecesForgeButtonOpensTheForgeWhoseUpgradeRaisesItForTheTablesGold) {
    startServer(false);
    const fs::path forge = dir / "forge.png", gems = dir / "forge_gems.png";
    // The heroes button, Tu Ma Y, the tip of his staff, its forge button; upgrade once, the gem tab.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 338 573\nwait 40\ntap 878 190\nwait 40\ntap 155 175\nwait 20\n"
              "tap 343 585\nwait 30\ntap 720 530\nwait 30\nshot " + forge.string() + "\ntap 850 80\nwait 20\nshot " +
              gems.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqEquipForgeDetailWnd is not built yet")) << r.output;
    EXPECT_TRUE(says(r, "UpgradeEquip_Ack")) << r.output;
    auto shown = engine::Texture::loadFromFile(forge.string(), "forge");
    auto gemTab = engine::Texture::loadFromFile(gems.string(), "forge_gems");
    ASSERT_TRUE(shown && gemTab) << r.output;
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // The upgrade page: both buttons, the costs beside their gold icons.
    EXPECT_GT(countPixels(*shown, 640, 505, 800, 555, gold), 2000) << "upgrade once";
    EXPECT_GT(countPixels(*shown, 870, 505, 1030, 555, gold), 2000) << "upgrade ten times";
    EXPECT_GT(countPixels(*shown, 690, 425, 760, 455, bright), 30) << "the cost of a level";
    // The gem tab over a white staff: the notice instead of the holes.
    EXPECT_GT(countPixels(*gemTab, 650, 330, 1030, 390, bright), 300) << "the gem tab's notice";
    EXPECT_LT(countPixels(*gemTab, 640, 505, 800, 555, gold), 200) << "no upgrade button there";
}

TEST_F(ClientRunTest, TheForgesArrowReachesTheGoldenSwordWhoseGemTabShowsItsHolesTheReRollAndTheDot) {
    startServer(false);
    const fs::path shot = dir / "forge_holes.png";
    // Tu Ma Y's staff in the forge, the right arrow to the bag's golden sword, its gem tab.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 338 573\nwait 40\ntap 878 190\nwait 40\ntap 155 175\nwait 20\n"
              "tap 343 585\nwait 30\ntap 1116 340\nwait 20\ntap 850 80\nwait 20\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "forge_holes");
    ASSERT_TRUE(image) << r.output;
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && g < 190 && b < 90; };
    auto orange = [](int r, int g, int b) { return r > 200 && g > 120 && g < 200 && b < 60; };
    auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // The detail page's golden name, the four holes' row, the re-roll button and its cost.
    EXPECT_GT(countPixels(*image, 175, 80, 330, 110, orange), 100) << "the golden sword's name";
    EXPECT_GT(countPixels(*image, 620, 290, 1080, 410, bright), 400) << "the holes";
    EXPECT_GT(countPixels(*image, 640, 400, 1080, 430, bright), 100) << "the holes' states";
    EXPECT_GT(countPixels(*image, 760, 515, 920, 565, gold), 2000) << "the re-roll button";
    EXPECT_GT(countPixels(*image, 800, 465, 830, 495, bright), 15) << "its cost";
    EXPECT_GT(countPixels(*image, 890, 20, 930, 55, red), 150) << "the gem tab's dot";
}

TEST_F(ClientRunTest, TheEquipmentButtonListsTheWeaponsAndTheirFragmentsWhoseGoldenSwordOpensTheForgesGemTab) {
    startServer(false);
    const fs::path bag = dir / "equip_bag.png", forge = dir / "equip_bag_forge.png";
    // The menu's equipment button, the weapon tab's golden sword (second row, first), the gem tab.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 548 573\nwait 30\nshot " + bag.string() +
              "\ntap 254 377\nwait 40\ntap 850 80\nwait 20\nshot " + forge.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqEquipForgeBagWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(bag.string(), "equip_bag");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](const engine::Texture& i, int x0, int y0, int x1, int y1, auto&& is) {
        return countPixels(i, x0, y0, x1, y1, is);
    };
    auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    auto green = [](int r, int g, int b) { return g > 180 && r < 120 && b < 120; };
    auto orange = [](int r, int g, int b) { return r > 200 && g > 120 && g < 200 && b < 60; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // The fixture's purple spear fragments, 30 of 30, first with a full bar; the weapon tab's dot.
    EXPECT_GT(count(*image, 185, 50, 215, 78, red), 150) << "the weapon tab's dot";
    EXPECT_GT(count(*image, 216, 252, 320, 268, green), 800) << "the full bar";
    EXPECT_GT(count(*image, 250, 228, 300, 250, bright), 30) << "30/30";
    // The bag's golden sword with its gem strip, the separator, and the 5 of 30 below it.
    EXPECT_GT(count(*image, 106, 312, 404, 445, orange), 1500) << "the golden sword's card";
    EXPECT_GT(count(*image, 216, 395, 285, 425, bright), 60) << "its holes";
    EXPECT_GT(count(*image, 216, 566, 300, 584, green), 100) << "the short fragment's bar";
    EXPECT_LT(count(*image, 260, 566, 320, 584, green), 20) << "at 17 percent";
    auto shot = engine::Texture::loadFromFile(forge.string(), "equip_bag_forge");
    ASSERT_TRUE(shot) << r.output;
    EXPECT_GT(count(*shot, 175, 80, 330, 110, orange), 100) << "the forge on the golden sword";
    EXPECT_GT(count(*shot, 620, 290, 1080, 410, bright), 400) << "its holes on the gem tab";
}

TEST_F(ClientRunTest, TheEquipmentBagsCatalogueButtonListsTheWeaponsBestFirstAndATapShowsThePiecesTip) {
    startServer(false);
    const fs::path shot = dir / "equip_show.png";
    // The menu's equipment button, the bag's catalogue button, the first weapon.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 548 573\nwait 30\ntap 1000 105\nwait 30\ntap 268 210\nwait 20\nshot " +
              shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqEquipShowWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "equip_show");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto red = [](int r, int g, int b) { return r > 200 && g < 70 && b < 70; };
    auto green = [](int r, int g, int b) { return g > 120 && r < 100 && b < 100; };
    auto bright = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // A red piece first, in its red frame; its tip right of the touch and below it: the name in
    // red, the attribute lines and the way to where it is obtained.
    EXPECT_GT(count(220, 162, 316, 258, red), 800) << "the first cell's red frame";
    EXPECT_GT(count(460, 270, 715, 292, red), 300) << "the tip's name";
    EXPECT_GT(count(355, 365, 700, 410, bright), 400) << "its attribute lines";
    EXPECT_GT(count(652, 540, 754, 576, green), 2000) << "its get button";
}

TEST_F(ClientRunTest, TheBagsGodPartTabListsThePartThenItsFragmentsTheComposableOneWithItsArrowAndTheDot) {
    startServer(false);
    const fs::path shot = dir / "godparts.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 443 573\nwait 30\ntap 380 110\nwait 10\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "godparts");
    ASSERT_TRUE(image) << r.output;
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) { return countPixels(*image, x0, y0, x1, y1, is); };
    auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
    auto green = [](int r, int g, int b) { return g > 180 && r < 120 && b < 120; };
    // The fixture's two god parts, then their fragments: 10 of the 10 a piece needs and 3, then
    // god equipment 1's 20 of 20 and 19 of 20.
    EXPECT_GT(count(415, 128, 441, 154, red), 150) << "the god-part tab's dot";
    // The same corner of the next cell holds only its green frame's edge.
    EXPECT_GT(count(402, 170, 428, 204, green), count(532, 170, 558, 204, green) + 300)
        << "the composable fragment's arrow, none on 3 of 10";
    EXPECT_GT(count(142, 325, 168, 359, green), count(272, 325, 298, 359, green) + 300)
        << "the arrow on 20 of 20, none on 19 of 20";
    EXPECT_GT(count(200, 322, 290, 412, [](int r, int g, int b) { return r + g + b > 150; }), 3000) << "a sixth cell";
    EXPECT_LT(count(330, 322, 420, 412, [](int r, int g, int b) { return r + g + b > 150; }), 200) << "no seventh";
}

TEST_F(ClientRunTest, TheForgeBuildingOpensTheDecompositionMenuWithTheRebirthPeriodAndItsEntriesOpenTheirWindows) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "decompose_menu.png";
    // The forge ("Lò Luyện", right of the city's middle), the menu, then its equipment entry.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 745 355\nwait 30\nshot " + shot.string() + "\ntap 355 340\nwait 30\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqDecomposeListWnd is not built yet")) << r.output;
    // The equipment entry opens the built window (its own run follows it further).
    EXPECT_FALSE(says(r, "kqEquipDecomposeWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "menu");
    ASSERT_TRUE(image) << r.output;
    // The stand-in's reset period is open: rebirth's green entry stands on the right, the
    // period's light yellow text below it.
    EXPECT_GT(countPixels(*image, 740, 253, 815, 333, [](uint8_t red, uint8_t g, uint8_t b) { return g > 130 && red < 120 && b < 100; }), 1500)
        << "rebirth's entry";
    EXPECT_GT(countPixels(*image, 540, 375, 1015, 401, [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 190 && b > 100 && b < 190; }), 200)
        << "the period";
}

TEST_F(ClientRunTest, AtLevel21TheDecompositionLessonLeadsIntoEquipmentDecompositionWhereTheCloakIsBrokenDownAndTheChatThenExplainsFriends) {
    // A new player who has made the role, at the level that opens equipment decomposition; the
    // palace's and the farm's lessons are behind it there, so the chat's friends lesson follows.
    kqserver::GameServer::Options options;
    options.lifetime = runLimit = 180s;
    options.stage = "new";
    options.roleName = "Lưu Bị";
    options.roleLevel = 21;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path menuShot = dir / "menu.png", wndShot = dir / "decompose.png", chatShot = dir / "chat.png",
                   afterShot = dir / "after.png";
    std::string script = kQuickPlay;
    script += "# the picture page of the entry: the lesson opens the new function's window\n"
              "tap 1000 570\nwait 60\n"
              "# the banner's finger, the smithy, the menu's equipment entry\n"
              "tap 570 335\nwait 30\ntap 545 340\nwait 30\nshot " + menuShot.string() + "\ntap 350 318\nwait 30\n"
              "shot " + wndShot.string() + "\n"
              "# a tap ends the lesson; the window's own add, decompose and the preview's sure\n"
              "tap 300 300\nwait 30\ntap 756 390\nwait 20\ntap 568 470\nwait 20\ntap 568 450\nwait 120\n"
              "# back to the city, and its chat button\n"
              "tap 1085 30\nwait 30\ntap 55 455\nwait 60\nshot " + chatShot.string() + "\ntap 568 320\nwait 30\nshot " +
              afterShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGuideDecompose:")) << r.output;
    // The stand-in's green cloak, which the window adds by itself, broken down once.
    const std::vector<Json> broken = bodiesOf(MSG_ID::EquipDecompose_Req);
    ASSERT_EQ(broken.size(), 1u) << r.output;
    ASSERT_EQ(broken[0]["EquipList"].size(), 1u) << broken[0].dump();
    EXPECT_EQ(broken[0]["EquipList"][0][2], 1004002);
    EXPECT_TRUE(says(r, "EquipDecompose_Ack")) << r.output;
    auto menu = engine::Texture::loadFromFile(menuShot.string(), "menu");
    auto wnd = engine::Texture::loadFromFile(wndShot.string(), "decompose");
    auto chat = engine::Texture::loadFromFile(chatShot.string(), "chat");
    auto after = engine::Texture::loadFromFile(afterShot.string(), "after");
    ASSERT_TRUE(menu && wnd && chat && after) << r.output;
    EXPECT_GT(fingerPixels(*menu, 340, 260, 420, 350), 300) << "the finger on the equipment entry";
    EXPECT_GT(adviserWords(*wnd, 455, 370, 870, 480), 300) << "the closing words over the window";
    EXPECT_GT(adviserWords(*chat, 455, 370, 870, 480), 300) << "the friends line over the chat";
    EXPECT_LT(adviserWords(*after, 455, 370, 870, 480), 50) << "a tap took the line away";
    EXPECT_GT(adviserWords(*after, 430, 170, 720, 200), 100) << "the chat stays open with its lines";
}

TEST_F(ClientRunTest, TheForgesSoulExchangeTurnsAChosenCountOfFragmentsIntoSoulAfterThePreview) {
    startServer(false, "", "", "mid");
    const fs::path slots = dir / "soul_slots.png";
    const fs::path award = dir / "soul_award.png";
    // The forge, its soul entry, the first add button, the first card (the lowest quality,
    // thirty fragments: the count picker, two more, sure), OK, exchange, the preview's sure.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 745 355\nwait 30\ntap 638 340\nwait 30\ntap 248 280\nwait 30\n"
              "tap 268 170\nwait 20\ntap 638 410\nwait 5\ntap 638 410\nwait 5\ntap 568 470\nwait 20\ntap 568 560\nwait 40\n"
              "shot " + slots.string() + "\ntap 568 470\nwait 20\ntap 568 450\nwait 120\nshot " + award.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqHeroDecomposeWnd is not built yet")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::HeroExchangeSoal_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "HeroExchangeSoal_Ack")) << r.output;
    auto image = engine::Texture::loadFromFile(slots.string(), "slots");
    ASSERT_TRUE(image) << r.output;
    // Slot 1 holds the fragment in the gold frame of its quality; slot 2 is still empty.
    auto gold = [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 150 && b < 80; };
    EXPECT_GT(countPixels(*image, 198, 230, 298, 330, gold), 300) << "the first slot's frame";
    EXPECT_LT(countPixels(*image, 358, 230, 458, 330, gold), 50) << "no second slot";
}

TEST_F(ClientRunTest, TheForgesEquipmentDecompositionTakesAPickedPieceAndTheAutoAddedGreenOnesAndBreaksThemDown) {
    startServer(false, "", "", "mid");
    const fs::path picker = dir / "equip_decompose_picker.png";
    const fs::path cells = dir / "equip_decompose_cells.png";
    const fs::path after = dir / "equip_decompose_after.png";
    // The forge, its equipment entry, the first cell's add button, the picker's first card (the
    // blue sabre), OK; auto add (the four green pieces of the level-30 lord), decompose and the
    // preview's sure.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 745 355\nwait 30\ntap 355 340\nwait 30\ntap 248 280\nwait 30\n"
              "tap 308 235\nwait 10\nshot " + picker.string() + "\ntap 878 535\nwait 30\ntap 756 390\nwait 40\n"
              "shot " + cells.string() + "\ntap 568 470\nwait 20\ntap 568 450\nwait 120\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqEquipDecomposeWnd is not built yet")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::EquipDecompose_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "EquipDecompose_Ack")) << r.output;
    for (const auto& q : server->requests())
        if (q.msgId == MSG_ID::EquipDecompose_Req)
            EXPECT_EQ(q.envelope["Msg"]["EquipList"],
                      Json::parse("[[6, 1008, 1001009, 1], [6, 1021, 1110001, 1], [6, 1022, 1110002, 1], [6, 1027, 1001005, 1],"
                                  " [6, 1028, 1001006, 1]]"));
    auto image = engine::Texture::loadFromFile(cells.string(), "cells");
    ASSERT_TRUE(image) << r.output;
    auto blue = [](uint8_t red, uint8_t g, uint8_t b) { return b > 200 && g > 150 && red < 120; };
    auto green = [](uint8_t red, uint8_t g, uint8_t b) { return g > 180 && red < 140 && b < 100; };
    // The picked blue sabre in cell 1, the four green pieces after it.
    EXPECT_GT(countPixels(*image, 198, 230, 298, 330, blue), 300) << "cell 1's blue frame";
    for (int x : {358, 518, 678, 838}) EXPECT_GT(countPixels(*image, x, 230, x + 100, 330, green), 300) << x;
    auto emptied = engine::Texture::loadFromFile(after.string(), "after");
    ASSERT_TRUE(emptied) << r.output;
    EXPECT_LT(countPixels(*emptied, 198, 230, 938, 330, green), 100) << "the cells empty after the success";
}

TEST_F(ClientRunTest, TheForgesGemCompositionComposesThreeGemsOfMixedLinesIntoOneOfTheNextLevel) {
    startServer(false, "", "", "mid");
    const fs::path picked = dir / "gems_picked.png";
    const fs::path after = dir / "gems_after.png";
    // The forge, its gem entry, then each place's plus button and the picker's first, second
    // and third card (the level-1 red, blue and green gems), compose.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 745 355\nwait 30\ntap 498 340\nwait 30\n"
              "tap 368 370\nwait 20\ntap 248 200\nwait 20\ntap 568 370\nwait 20\ntap 388 200\nwait 20\n"
              "tap 768 370\nwait 20\ntap 528 200\nwait 60\nshot " + picked.string() + "\ntap 568 510\nwait 112\nshot " +
              after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqGemsDecomposeWnd is not built yet")) << r.output;
    ASSERT_EQ(requestsOf(MSG_ID::GemCompose_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "GemCompose_Ack")) << r.output;
    for (const auto& q : server->requests())
        if (q.msgId == MSG_ID::GemCompose_Req) EXPECT_EQ(q.envelope["Msg"]["GemList"], Json::parse("[3004001, 3005001, 3006001]"));
    auto image = engine::Texture::loadFromFile(picked.string(), "picked");
    ASSERT_TRUE(image) << r.output;
    // The preview of a random level-2 gem in the green frame of quality 2, above the three gems.
    auto green = [](uint8_t red, uint8_t g, uint8_t b) { return g > 180 && red < 140 && b < 100; };
    EXPECT_GT(countPixels(*image, 512, 114, 624, 226, green), 1000) << "the preview's frame";
    auto emptyPlace = [](uint8_t red, uint8_t g, uint8_t b) { return red > 120 && red < 200 && g < 110 && b < 120 && g > 40; };
    for (int x : {318, 518, 718}) EXPECT_LT(countPixels(*image, x, 322, x + 100, 418, emptyPlace), 400) << "filled: " << x;
    auto emptied = engine::Texture::loadFromFile(after.string(), "after");
    ASSERT_TRUE(emptied) << r.output;
    EXPECT_LT(countPixels(*emptied, 512, 114, 624, 226, green), 100) << "no preview after the success";
    for (int x : {318, 518, 718}) EXPECT_GT(countPixels(*emptied, x, 322, x + 100, 418, emptyPlace), 400) << "empty again: " << x;
}

TEST_F(ClientRunTest, TheAcademysTrainingEntryShowsTheRoomsAndAFinishedRoomIsCollected) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "train.png";
    // The city turned to the academy by a drag (41 degrees and the fling's 4), the academy, its
    // training entry, then the collect button of the focused room: room 1, whose training is over.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ndrag 300 300 710 300\nwait 40\ntap 530 415\nwait 30\ntap 668 320\nwait 40\nshot " + shot.string() +
              "\ntap 860 290\nwait 20\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqHeroTrainNewWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroCompleteTrain_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "HeroCompleteTrain_Ack")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "train");
    ASSERT_TRUE(image) << r.output;
    // The focused room's collect button (gold), room 2's count-down (light green text) and room
    // 4's open button (gold) along the strip.
    auto gold = [](uint8_t red, uint8_t g, uint8_t b) { return red > 130 && g > 90 && b < 60; };
    EXPECT_GT(countPixels(*image, 785, 267, 935, 313, gold), 3000) << "the collect button";
    EXPECT_GT(countPixels(*image, 290, 538, 380, 556, [](uint8_t red, uint8_t g, uint8_t b) { return g > 200 && red > 90 && b > 90 && red < 180; }), 20)
        << "the time left";
    EXPECT_GT(countPixels(*image, 600, 500, 700, 550, gold), 500)
        << "the open button";
    // The focused hero's figure on the stage (its placeholder's golden frame) and the rooms'
    // numbers in yellow digits, room 1's in the detail too.
    const auto frameGold = [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 150 && b < 80; };
    EXPECT_GT(countPixels(*image, 250, 110, 410, 345, frameGold), 2000) << "the stage's hero";
    const auto digit = [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 170 && b < 150; };
    EXPECT_GT(countPixels(*image, 137, 395, 154, 418, digit), 15) << "room 1's number";
    EXPECT_GT(countPixels(*image, 587, 395, 604, 418, digit), 15) << "room 4's number";
    EXPECT_GT(countPixels(*image, 670, 56, 692, 84, digit), 15) << "the detail's room number";
}

TEST_F(ClientRunTest, RebirthFromTheForgesMenuPreviewsTheReturnAndResetsTheHeroForAStone) {
    startServer(false, "", "", "mid");
    const fs::path preview = dir / "rebirth.png", after = dir / "rebirth-after.png";
    // The forge, its menu's rebirth entry (the reset period is open), the add button, the
    // picker's first hero (Quan Vũ, level 30), then rebirth and yes.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 745 355\nwait 30\ntap 777 340\nwait 30\ntap 300 310\nwait 30\n"
              "tap 388 210\nwait 20\nshot " + preview.string() + "\ntap 850 545\nwait 20\ntap 438 428\nwait 30\nshot " +
              after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqHeroBackWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroReset_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "HeroReset_Ack")) << r.output;
    auto before = engine::Texture::loadFromFile(preview.string(), "rebirth");
    auto done = engine::Texture::loadFromFile(after.string(), "rebirth-after");
    ASSERT_TRUE(before && done) << r.output;
    // The preview's first cell (the skill book's green frame) before; after the answer the
    // preview hides and the add area is back.
    const auto green = [](uint8_t red, uint8_t g, uint8_t b) { return g > 180 && red < 120 && b < 120; };
    EXPECT_GT(countPixels(*before, 625, 165, 725, 265, green), 1000) << "the skill books' cell";
    EXPECT_LT(countPixels(*done, 625, 165, 725, 265, green), 100) << "no preview after the rebirth";
    // The stand-in took Quan Vũ's four pieces off into the bag and gave him his starting values.
    const Json game = server->player()["EnterGame"];
    const Json* hero = nullptr;
    for (const Json& h : game["HeroList"]["HeroDataList"])
        if (h["TemplateId"] == 1001) hero = &h;
    ASSERT_TRUE(hero);
    EXPECT_EQ((*hero)["Level"], 1);
    EXPECT_TRUE((*hero)["EquipData"]["EquipDatas"].empty());
    EXPECT_LT((*hero)["FightValue"].get<long long>(), 4200);
    size_t back = 0;
    for (const Json& e : game["BagInfo"]["BagItemInfo"]["BagEquipList"])
        if (e["ItemId"] >= 1001 && e["ItemId"] <= 1004 && e["TemplateId"].get<long long>() / 1000000 == 1) ++back;
    EXPECT_EQ(back, 4u) << "the pieces he wore";
}

TEST_F(ClientRunTest, TheLegionsTrainingGroundTrainsAHeroInItsOpenRoomAndLocksTheOthersByLevel) {
    // A member of the mid stage's legion of level 3, whose room 1 alone is open (room n opens at
    // level 2n). The menu's legion button opens the legion's scene, whose training ground (open
    // from level 2) opens the rooms; then room 1's add button, the fourth hero of the All tab
    // (Triệu Vân, level 29: the first three stand at the lord's level 30) and the confirm on mode 1.
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "legion-train.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 760 573\nwait 60\ntap 835 460\nwait 30\n"
              "tap 118 525\nwait 30\ntap 555 305\nwait 10\ntap 287 525\nwait 30\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqLegionHeroTrainWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LegionTrainingStart_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "LegionTrainingStart_Ack")) << r.output;
    EXPECT_FALSE(says(r, "Yêu cầu không hợp lệ")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "legion-train");
    ASSERT_TRUE(image) << r.output;
    // Room 1's count-down (light green) under its hero, and room 2's lock text (light red).
    EXPECT_GT(countPixels(*image, 55, 588, 155, 606, [](uint8_t red, uint8_t g, uint8_t b) { return g > 200 && red > 90 && b > 90 && red < 180; }), 20)
        << "the time left";
    EXPECT_GT(countPixels(*image, 200, 565, 340, 605, [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 90 && g < 150 && b > 90 && b < 150; }), 50)
        << "room 2's lock";
    EXPECT_GT(countPixels(*image, 350, 565, 490, 605, [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 90 && g < 150 && b > 90 && b < 150; }), 50)
        << "room 3's lock (level 6)";
}

TEST_F(ClientRunTest, AnEmptyTrainingRoomTakesAHeroPickedInTheTrainingPicker) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "train-pick.png";
    // The city turned to the academy by a drag, the academy, its training entry, room 3's add
    // button, the first hero of the All tab, then the picker's confirm on mode 1 (2 hours for
    // 20000 gold).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ndrag 300 300 710 300\nwait 40\ntap 530 415\nwait 30\ntap 668 320\nwait 40\ntap 500 471\nwait 30\n"
              "tap 555 140\nwait 10\nshot " + shot.string() + "\ntap 287 525\nwait 30\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "kqHeroTrainSelectWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrain_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "HeroTrain_Ack")) << r.output;
    EXPECT_FALSE(says(r, "Yêu cầu không hợp lệ")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "train-pick");
    ASSERT_TRUE(image) << r.output;
    // The picked card's check mark (green) and the confirm button (gold) below the modes.
    EXPECT_GT(countPixels(*image, 588, 81, 618, 111, [](uint8_t red, uint8_t g, uint8_t b) { return g > 180 && red < 150 && b < 150; }), 200)
        << "the check mark";
    EXPECT_GT(countPixels(*image, 207, 505, 367, 545, [](uint8_t red, uint8_t g, uint8_t b) { return red > 130 && g > 90 && b < 60; }), 2000)
        << "the confirm button";
}

TEST_F(ClientRunTest, AnEmptyHoleOfTheForgeOpensTheGemPickerOnItsShapeWhoseGemGoesIn) {
    startServer(false);
    const fs::path shot = dir / "gem_picker.png";
    // Tu Ma Y's staff in the forge, the right arrow to the bag's golden sword, its gem tab, its
    // empty round hole; then the bag's one round gem.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 338 573\nwait 40\ntap 878 190\nwait 40\ntap 155 175\nwait 20\n"
              "tap 343 585\nwait 30\ntap 1116 340\nwait 20\ntap 850 80\nwait 20\ntap 800 350\nwait 10\nshot " +
              shot.string() + "\ntap 248 225\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGemsSelectWnd is not built yet")) << r.output;
    EXPECT_TRUE(says(r, "EquipGemInsert_Ack")) << r.output;
    const std::vector<Json> inserts = bodiesOf(MSG_ID::EquipGemInsert_Req);
    ASSERT_EQ(inserts.size(), 1u) << r.output;
    EXPECT_EQ(inserts[0]["GemSlot"], 5102);
    EXPECT_EQ(inserts[0]["HoleIndex"], 2);
    EXPECT_EQ(inserts[0]["EquipSlot"]["ItemId"], 5006);
    auto image = engine::Texture::loadFromFile(shot.string(), "gem_picker");
    ASSERT_TRUE(image) << r.output;
    auto green = [](int r, int g, int b) { return r < 120 && g > 130 && b < 120; };
    // The round tab chosen (its button green), the one round gem's card, nothing beside it.
    EXPECT_GT(countPixels(*image, 345, 112, 462, 158, green), 3000) << "the round tab";
    EXPECT_LT(countPixels(*image, 215, 112, 332, 158, green), 300) << "the square tab";
    EXPECT_GT(countPixels(*image, 195, 175, 300, 270, [](int r, int g, int b) { return r + g + b > 300; }), 1500)
        << "the round gem's card";
    EXPECT_LT(countPixels(*image, 335, 175, 440, 270, [](int r, int g, int b) { return r + g + b > 300; }), 50);
}

TEST_F(ClientRunTest, TheBagsSellButtonOnAStackOpensTheCountWindowWhosePlusAndConfirmSellThatMany) {
    serveFixture(pillsAsTheOnlyConsumables());
    const fs::path shot = dir / "count.png";
    // The bag's first cell, 20 small experience pills; Sell, plus twice, then the window's Sell.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 443 573\nwait 30\ntap 115 190\nwait 10\ntap 736 550\nwait 10\n"
              "tap 708 400\nwait 2\ntap 708 400\nwait 5\nshot " + shot.string() + "\ntap 568 485\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqItemCountSelectWnd is not built yet")) << r.output;
    EXPECT_TRUE(says(r, "SaleItem_Ack")) << r.output;
    const std::vector<Json> sales = bodiesOf(MSG_ID::SaleItem_Req);
    ASSERT_EQ(sales.size(), 1u) << r.output;
    EXPECT_EQ(sales[0]["SaleItemListInfo"], Json::parse("[[5010, 4004000, 3]]"));
    auto image = engine::Texture::loadFromFile(shot.string(), "count");
    ASSERT_TRUE(image) << r.output;
    auto bar = [](int r, int g, int b) { return r > 200 && g < 130 && b > 90 && b < 160; };
    // 3 of 20: the bar's left 15 %, and not beyond.
    EXPECT_GT(countPixels(*image, 466, 392, 496, 406, bar), 200) << "the bar's share";
    EXPECT_LT(countPixels(*image, 510, 392, 660, 406, bar), 20);
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 220 && b > 120 && b < 200; };
    EXPECT_GT(countPixels(*image, 645, 305, 700, 335, yellow), 60) << "the total price";
}

TEST_F(ClientRunTest, TheGodEquipmentBuildingOpensTheCarouselWhoseCentreOpensTheDetailWithSkillsAndSlots) {
    startServer(false);
    const fs::path view = dir / "godequip_view.png", shot = dir / "godequip_detail.png";
    // The picture page closes; the god-equipment building (lower left of the city), then a tap
    // on the carousel's centre, god equipment 1.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 150 490\nwait 30\nshot " + view.string() + "\ntap 568 333\nwait 30\nshot " +
              shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGodEquipViewWnd is not built yet")) << r.output;
    EXPECT_FALSE(says(r, "kqGodEquipDetailWnd is not built yet")) << r.output;
    auto carousel = engine::Texture::loadFromFile(view.string(), "godequip_view");
    auto detail = engine::Texture::loadFromFile(shot.string(), "godequip_detail");
    ASSERT_TRUE(carousel && detail) << r.output;
    auto bright = [](int r, int g, int b) { return r + g + b > 300; };
    EXPECT_GT(countPixels(*carousel, 490, 255, 650, 415, bright), 3000) << "the centre god equipment";
    auto red = [](int r, int g, int b) { return r > 200 && g < 110 && b < 110; };
    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    auto digits = [](int r, int g, int b) { return r > 200 && g > 170 && b < 120; };
    // The detail: the quality badge, the level and the exp text on its bar, the three
    // attributes, skills 1 and 2 open and the lock notes (red) of 3 and 4, four slots and no fifth.
    EXPECT_GT(countPixels(*detail, 297, 127, 353, 183, [](int r, int g, int b) { return b > 120 && g > 120; }), 800)
        << "the quality badge";
    EXPECT_GT(countPixels(*detail, 165, 343, 185, 368, digits), 40) << "the level";
    EXPECT_GT(countPixels(*detail, 175, 385, 225, 405, white), 20) << "the exp text";
    EXPECT_GT(countPixels(*detail, 165, 430, 200, 540, digits), 150) << "the three attributes";
    EXPECT_LT(countPixels(*detail, 500, 110, 750, 250, red), 30) << "skills 1 and 2 are open";
    EXPECT_GT(countPixels(*detail, 500, 338, 730, 360, red), 150) << "skill 3's lock note";
    EXPECT_GT(countPixels(*detail, 500, 443, 730, 465, red), 150) << "skill 4's lock note";
    // The slots' blue frames (parts of quality 3).
    auto framed = [](int r, int g, int b) { return r < 140 && g > 170 && b > 130; };
    EXPECT_GT(countPixels(*detail, 830, 115, 930, 215, framed), 800) << "slot 1";
    EXPECT_GT(countPixels(*detail, 970, 315, 1070, 415, framed), 800) << "slot 4";
    EXPECT_LT(countPixels(*detail, 830, 500, 1070, 615, framed), 50) << "no fifth slot";
}

TEST_F(ClientRunTest, TheDetailsLevelUpButtonOpensTheStonesAndATapOnTheSmallStoneFeedsOneWhoseAnswerShowsTheNewExp) {
    startServer(false);
    const fs::path shot = dir / "godequip_levelup.png";
    // The god-equipment building, the carousel's centre (god equipment 1, level 5, 6 exp of 9),
    // the detail's level-up button, then a tap on the first stone (10 exp, 30 held).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 150 490\nwait 30\ntap 568 333\nwait 30\ntap 115 585\nwait 20\n"
              "tap 343 385\nwait 150\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGodEquipLevelupWnd is not built yet")) << r.output;
    const std::vector<Json> feeds = bodiesOf(MSG_ID::UpGodEquipLevel_Req);
    ASSERT_EQ(feeds.size(), 1u) << r.output;
    EXPECT_EQ(feeds[0]["TemplateId"], 1);
    EXPECT_EQ(feeds[0]["ItemTemplateId"], 9000007);
    EXPECT_EQ(feeds[0]["ItemId"], 5141);
    EXPECT_EQ(feeds[0]["Count"], 1);
    EXPECT_TRUE(says(r, "recv msg: UpGodEquipLevel_Ack")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "godequip_levelup");
    ASSERT_TRUE(image) << r.output;
    // 6 + 10 exp: level 6 with 7 of its 10, the bar a good deal more than half full.
    auto bar = [](int r, int g, int b) { return r < 130 && g > 170 && b > 220; };
    EXPECT_GT(countPixels(*image, 370, 235, 640, 275, bar), 6000) << "the bar's left part";
    EXPECT_LT(countPixels(*image, 665, 235, 770, 275, bar), 100) << "the bar's right end is empty";
    // The four stone cells: the small stone held, in colour.
    auto bright = [](int r, int g, int b) { return r + g + b > 360; };
    EXPECT_GT(countPixels(*image, 300, 345, 390, 430, bright), 500) << "the small stone";
}

TEST_F(ClientRunTest, TheDetailsSlotOfAHeldPartOpensItsWindowWhoseEquipFitsItAndTheComposableSlotShowsItsFormula) {
    startServer(false);
    const fs::path part = dir / "godequip_part.png", compose = dir / "godequip_compose.png";
    // The detail of god equipment 1 (quality 2: parts 5005201 to 5005204): slot 2, whose part
    // the bag holds, then its equip button; then slot 3 (20 of 20 fragments) and its formula.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 150 490\nwait 30\ntap 568 333\nwait 30\ntap 1020 165\nwait 20\nshot " +
              part.string() + "\ntap 568 510\nwait 40\ntap 880 365\nwait 20\ntap 568 510\nwait 20\nshot " +
              compose.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGodEquipStoveWnd is not built yet")) << r.output;
    const std::vector<Json> fits = bodiesOf(MSG_ID::AddGodEquipParts_Req);
    ASSERT_EQ(fits.size(), 1u) << r.output;
    EXPECT_EQ(fits[0]["TemplateId"], 1);
    EXPECT_EQ(fits[0]["PartType"], 2);
    EXPECT_EQ(fits[0]["PartTid"], 5005202);
    EXPECT_EQ(fits[0]["ItemId"], 5144);
    EXPECT_TRUE(says(r, "recv msg: AddGodEquipParts_Ack")) << r.output;
    auto partShot = engine::Texture::loadFromFile(part.string(), "godequip_part");
    auto composeShot = engine::Texture::loadFromFile(compose.string(), "godequip_compose");
    ASSERT_TRUE(partShot && composeShot) << r.output;
    auto yellow = [](int r, int g, int b) { return r > 150 && g > 100 && b < 80; };
    auto green = [](int r, int g, int b) { return g > 200 && r < 130 && b < 100; };
    // The part alone in the middle with its equip button; its main attribute's green line.
    EXPECT_GT(countPixels(*partShot, 490, 485, 650, 535, yellow), 3000) << "the equip button";
    EXPECT_GT(countPixels(*partShot, 405, 270, 520, 300, green), 100) << "the main attribute";
    // The part moved left and the compose panel beside it: 20/20 in green.
    auto panel = [](int r, int g, int b) { return r == 60 && g == 44 && b == 30; };
    EXPECT_GT(countPixels(*composeShot, 600, 80, 950, 560, panel), 60000) << "the compose panel";
    EXPECT_GT(countPixels(*composeShot, 200, 80, 550, 560, panel), 60000) << "the part beside it";
    auto fragsGreen = [](int r, int g, int b) { return g > 150 && r < 110 && b < 80; };
    EXPECT_GT(countPixels(*composeShot, 635, 450, 700, 475, fragsGreen), 40) << "20/20";
}

TEST_F(ClientRunTest, TheLineupsGodEquipmentButtonOpensThePickerWhoseOwnedCellBecomesTheChoice) {
    startServer(false);
    const fs::path shot = dir / "godselect.png", chosen = dir / "godselect_after.png";
    // Campaign, force 1's current stage, its attack: the lineup; its god-equipment button in the
    // top left corner, then god equipment 1's cell.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 30\ntap 170 185\nwait 20\ntap 570 500\n"
              "wait 40\ntap 70 85\nwait 20\nshot " + shot.string() + "\ntap 218 380\nwait 20\nshot " + chosen.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqGodSelectWnd is not built yet")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "godselect");
    ASSERT_TRUE(image) << r.output;
    // The strip of six over the lineup: god equipment 1 owned with no mark, 2 owned and marked
    // as the choice, 3 to 6 marked as not owned.
    auto marked = [&](int i) {
        const int x = 218 + 140 * i;
        return countPixels(*image, x + 12, 303, x + 58, 318, [](int r, int g, int b) { return !(r == 60 && g == 44 && b == 30); }) > 300;
    };
    EXPECT_FALSE(marked(0));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(marked(i)) << i;
    // A tap on god equipment 1 makes it the lineup's: its picture in the lineup's frame.
    auto after = engine::Texture::loadFromFile(chosen.string(), "godselect_after");
    ASSERT_TRUE(after) << r.output;
    auto purple = [](int r, int g, int b) { return r > 80 && r < 110 && g > 70 && g < 100 && b > 140 && b < 170; };
    EXPECT_GT(countPixels(*image, 940, 380, 1060, 500, purple), 1000) << "god equipment 2 before";
    EXPECT_LT(countPixels(*after, 940, 380, 1060, 500, purple), 100) << "god equipment 1 after";
    EXPECT_LT(countPixels(*after, 150, 290, 990, 470, [](int r, int g, int b) { return r == 60 && g == 44 && b == 30; }), 100)
        << "the picker closed";
}

TEST_F(ClientRunTest, TheLastStageOfChapterTwoWonOnItsMapBringsTheNewGodEquipmentsCardAndTheCarouselShowsItOwned) {
    // A whole battle in a window: slow on a busy machine.
    runLimit = 240s;
    startServer(false, "", "", "chapter2");
    const fs::path card = dir / "godequip_new.png", view = dir / "godequip_view_after.png";
    // Campaign, force 2's card, its boss stage 20015, the dialog's attack, the lineup's quick
    // lineup and fight; the battle; the card of god equipment 2 and its confirm; the chapter's
    // banner closed, the win window's return, the map closed; on the chapter list, now that
    // 20015 has stars, the elite lesson: its finger on the elite button, then a tap anywhere; the
    // campaign closed; the god-equipment building.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 358 330\nwait 60\ntap 822 475\nwait 30\ntap 570 500\n"
              "wait 40\ntap 300 550\nwait 30\ntap 570 470\nwait 200\n" +
              playTheBattle(2, 1500) + "shot " + card.string() +
              "\ntap 568 510\nwait 60\ntap 858 130\nwait 90\ntap 363 481\nwait 60\ntap 1085 28\nwait 60\n"
              "tap 600 575\nwait 30\ntap 568 320\nwait 30\ntap 1085 28\n"
              "wait 60\ntap 150 490\nwait 30\nshot " + view.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    const std::vector<Json> results = bodiesOf(MSG_ID::LevelBattleResultSyn_Req);
    ASSERT_EQ(results.size(), 1u) << r.output;
    EXPECT_EQ(results[0]["ForceLevelId"], 20015);
    EXPECT_TRUE(says(r, "recv msg: LevelBattleResultSyn_Ack")) << r.output;
    auto cardShot = engine::Texture::loadFromFile(card.string(), "godequip_new");
    auto viewShot = engine::Texture::loadFromFile(view.string(), "godequip_view_after");
    ASSERT_TRUE(cardShot && viewShot) << r.output;
    // God equipment 2's purple picture on the card, then in colour beside the carousel's centre
    // (grey until the answer brought it).
    auto purple = [](int r, int g, int b) { return r > 80 && r < 110 && g > 70 && g < 100 && b > 140 && b < 170; };
    EXPECT_GT(countPixels(*cardShot, 515, 232, 620, 338, purple), 2000) << "the card's picture";
    auto title = [](int r, int g, int b) { return r > 200 && g > 170 && b < 150; };
    EXPECT_GT(countPixels(*cardShot, 330, 385, 800, 425, title), 300) << "the name";
    EXPECT_GT(countPixels(*viewShot, 780, 250, 880, 355, purple), 2000) << "god equipment 2 owned";
    EXPECT_LT(countPixels(*viewShot, 780, 250, 880, 355, [](int r, int g, int b) { return r == g && g == b && r < 200 && r > 60; }), 300);
}

TEST_F(ClientRunTest, TheFirstVisitOfANewlyReachedForcesMapPlaysItsStoryWhichTapsPageToItsEnd) {
    startServer(false, "", "", "force2");
    const fs::path first = dir / "force_story_1.png", second = dir / "force_story_2.png", after = dir / "force_story_after.png";
    // The campaign, force 2's card: its map opens with plot 3 in the talk window; two taps page its
    // two steps and the third closes it.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 358 330\nwait 60\nshot " + first.string() + "\ntap 568 320\nwait 20\nshot " +
              second.string() + "\ntap 568 320\nwait 20\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto one = engine::Texture::loadFromFile(first.string(), "force_story_1");
    auto two = engine::Texture::loadFromFile(second.string(), "force_story_2");
    auto gone = engine::Texture::loadFromFile(after.string(), "force_story_after");
    ASSERT_TRUE(one && two && gone) << r.output;
    // The right panel's name (the narrator) in its orange, then the left one's (the player) in
    // its gold, each above the panel; neither once the story is over.
    auto orange = [](int r, int g, int b) { return r > 235 && g > 140 && g < 180 && b > 100 && b < 140; };
    auto gold = [](int r, int g, int b) { return r > 235 && g > 200 && g < 235 && b > 100 && b < 140; };
    EXPECT_GT(countPixels(*one, 560, 425, 840, 465, orange), 40) << "the narrator speaks first";
    EXPECT_GT(countPixels(*two, 296, 425, 560, 465, gold), 40) << "then the player";
    EXPECT_LT(countPixels(*gone, 296, 425, 840, 465, orange) + countPixels(*gone, 296, 425, 840, 465, gold), 10);
}

TEST_F(ClientRunTest, FourPartsFittedFromTheDetailRaiseTheQualityForTheConfirmationsGoldAndThePopupShowsTheThirdSkill) {
    startServer(false, "", "", "chapter2");
    const fs::path confirm = dir / "godequip_confirm.png", popup = dir / "godequip_upgrade.png";
    // The detail of god equipment 1 (quality 2, its four parts of quality 3 in the bag): each
    // slot and its part window's equip; the quality-up button, the confirmation's button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 150 490\nwait 30\ntap 568 333\nwait 30\n";
    for (const char* slot : {"880 165", "1020 165", "880 365", "1020 365"})
        script += std::string("tap ") + slot + "\nwait 20\ntap 568 510\nwait 40\n";
    script += "tap 285 585\nwait 20\nshot " + confirm.string() + "\ntap 568 390\nwait 60\nshot " + popup.string() + "\n";
    kqtest::ProgramRun r = play(script, " --log-debug", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    const std::vector<Json> fits = bodiesOf(MSG_ID::AddGodEquipParts_Req), raises = bodiesOf(MSG_ID::UpGodEquipQuality_Req);
    ASSERT_EQ(fits.size(), 4u) << r.output;
    const long long bagIds[] = {5145, 5144, 5146, 5147};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(fits[i]["PartType"], i + 1);
        EXPECT_EQ(fits[i]["PartTid"], 5005201 + i);
        EXPECT_EQ(fits[i]["ItemId"], bagIds[i]);
    }
    ASSERT_EQ(raises.size(), 1u) << r.output;
    EXPECT_EQ(raises[0]["TemplateId"], 1);
    // Quality 3, and the 100000 gold of the table's step from quality 2 that the confirmation
    // asked for: 120000 held, 20000 left.
    const size_t answer = r.output.find("recv msg: {\"Header\":{\"MsgID\":" + std::to_string(MSG_ID::UpGodEquipQuality_Ack));
    ASSERT_NE(answer, std::string::npos) << r.output;
    const std::string line = r.output.substr(answer, r.output.find('\n', answer) - answer);
    EXPECT_NE(line.find("\"Quality\":3"), std::string::npos) << line;
    EXPECT_NE(line.find("\"MoneyGold\":20000,"), std::string::npos) << line;
    auto confirmShot = engine::Texture::loadFromFile(confirm.string(), "godequip_confirm");
    auto popupShot = engine::Texture::loadFromFile(popup.string(), "godequip_upgrade");
    ASSERT_TRUE(confirmShot && popupShot) << r.output;
    auto button = [](int r, int g, int b) { return r > 150 && g > 100 && b < 80; };
    EXPECT_GT(countPixels(*confirmShot, 505, 372, 630, 408, button), 1500) << "the confirmation's button";
    // The popup's new skill: skill 3 (131) and its green icon, its name in yellow.
    auto green = [](int r, int g, int b) { return g > r + 40 && g > b + 50; };
    EXPECT_GT(countPixels(*popupShot, 362, 314, 455, 406, green), 2000) << "skill 131's icon";
    auto yellow = [](int r, int g, int b) { return r > 220 && g > 190 && b < 150; };
    EXPECT_GT(countPixels(*popupShot, 500, 290, 700, 320, yellow), 300) << "its name";
}

TEST_F(ClientRunTest, TheArenasRankButtonOpensTheRankingsWithTheOwnLineTheLegionTabListsTheLegionsAndAHeroOpensItsDetail) {
    // Past the drill ground's lesson of level 18.
    kqserver::GameServer::Options options;
    options.lifetime = 120s;
    options.roleLevel = 19;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path arenaShot = dir / "rank-arena.png", legionShot = dir / "rank-legion.png";
    // The arena, its rank button; then the legion tab; then the hero tab and its first place,
    // whose hero opens in the detail.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 570 375\nwait 200\ntap 430 120\nwait 90\nshot " + arenaShot.string() +
              "\ntap 500 45\nwait 60\nshot " + legionShot.string() + "\ntap 670 45\nwait 60\ntap 290 350\nwait 60\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqRankListWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::TopArenaRankList_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::TopLegionFightValueList_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::HeroRankData_Req), 1u) << r.output;
    EXPECT_TRUE(says(r, "HeroRankData_Ack")) << r.output;
    EXPECT_FALSE(says(r, "kqRankSingleHeroDetail is not built yet")) << r.output;
    auto arena = engine::Texture::loadFromFile(arenaShot.string(), "rank arena");
    ASSERT_TRUE(arena) << r.output;
    // The own line's green background at the top of the list, the other rows' brown below, and
    // the podium's three badges.
    auto green = [](uint8_t red, uint8_t g, uint8_t b) { return g > 80 && g > red + 20 && g > b + 20; };
    EXPECT_GT(countPixels(*arena, 570, 105, 1090, 190, green), 20000) << "the own line";
    EXPECT_LT(countPixels(*arena, 570, 205, 1090, 285, green), 500) << "another's row";
    auto legion = engine::Texture::loadFromFile(legionShot.string(), "rank legion");
    ASSERT_TRUE(legion) << r.output;
    // The first legion's fight power in the ranking digits, and no own line any more.
    auto yellow = [](uint8_t red, uint8_t g, uint8_t b) { return red > 200 && g > 170 && b < 120; };
    EXPECT_GT(countPixels(*legion, 810, 145, 920, 185, yellow), 300) << "the fight power of the first legion";
    EXPECT_LT(countPixels(*legion, 570, 105, 1090, 190, green), 500);
}

TEST_F(ClientRunTest, TheWelfareButtonOpensTheWeeklyLoginWhoseThirdDayIsTakenThere) {
    startServer(false);
    const fs::path before = dir / "welfare.png", after = dir / "welfare-taken.png";
    // The fixture's week stands on its third day, its award not taken.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun onActivity\nwait 30\nshot " + before.string() +
              "\n# the claim button\ntap 448 552\nwait 60\nshot " + after.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_FALSE(says(r, "kqActivityWnd is not built yet")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::InviteData_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LoginWeekAward_Req), 1u) << r.output;
    auto first = engine::Texture::loadFromFile(before.string(), "welfare");
    auto second = engine::Texture::loadFromFile(after.string(), "welfare taken");
    ASSERT_TRUE(first && second) << r.output;
    ASSERT_EQ(first->getPixelsWide(), 1136);
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; };
    // Each day's picture above its taken mark, and its amount row below it.
    auto picture = [&](const engine::Texture& image, int day) {
        const int x = 111 + (day - 1) * 140;
        return countPixels(image, x, 324, x + 80, 344, colour);
    };
    auto amount = [&](const engine::Texture& image, int day) {
        const int x = 115 + (day - 1) * 140;
        return countPixels(image, x, 432, x + 75, 457, colour);
    };
    // Days 1 and 2 taken (grey, without their amounts), day 3 to take, days 4 to 7 as made.
    for (int day : {1, 2}) {
        EXPECT_LT(picture(*first, day), 50) << "day " << day << " grey";
        EXPECT_LT(amount(*first, day), 10) << "day " << day << " without its amount";
    }
    for (int day : {3, 7}) {
        EXPECT_GT(picture(*first, day), 400) << "day " << day << " in colour";
        EXPECT_GT(amount(*first, day), 50) << "day " << day << " with its amount";
    }
    EXPECT_GT(countPixels(*first, 370, 527, 525, 577, colour), 3000) << "the claim button";
    // The strip's seven tabs, from its left end.
    EXPECT_GT(countPixels(*first, 120, 85, 890, 175, colour), 30000) << "the tabs";
    // The claim was answered: day 3 is taken and the claim button grey.
    EXPECT_LT(picture(*second, 3), 50) << "day 3 grey";
    EXPECT_LT(amount(*second, 3), 10) << "day 3 without its amount";
    EXPECT_GT(picture(*second, 4), 400) << "day 4 as it was";
    EXPECT_LT(countPixels(*second, 370, 527, 525, 577, colour), 100) << "the claim button grey";
}

TEST_F(ClientRunTest, TheSignInTabShowsTheCalendarRingedOnTheNextDayAndTheFeaturedHero) {
    startServer(false);
    const fs::path shot = dir / "sign.png";
    // The fixture has signed no day yet: day 1 is the next.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun onActivity\nwait 30\n# the sign-in tab\ntap 283 130\nwait 30\nshot " +
              shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "sign");
    ASSERT_TRUE(image) << r.output;
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; };
    auto star = [](int r, int g, int b) { return r > 200 && g > 170 && b < 120; };
    EXPECT_GT(countPixels(*image, 120, 85, 890, 175, colour), 30000) << "the tabs";
    EXPECT_GT(countPixels(*image, 415, 185, 985, 615, colour), 100000) << "the calendar's cells";
    EXPECT_GT(countPixels(*image, 195, 217, 262, 232, star), 100) << "the featured hero's three stars";
    EXPECT_LT(countPixels(*image, 265, 217, 290, 232, star), 10) << "no fourth star";
    EXPECT_GT(countPixels(*image, 150, 185, 310, 210, colour), 100) << "the hero's name in its quality's colour";
}

TEST_F(ClientRunTest, TheWishWheelTurnsOnceWithItsPopupThenTenTimesOntoItsBoardAndRanksThePlayer) {
    // Within the stand-in's wheel event, which runs about its clock.
    clockAt = kqserver::ServerClock::parseGameTime("2027-01-05 15:00:00");
    startServer(false);
    const fs::path wheel = dir / "wheel.png", once = dir / "wheel-once.png", board = dir / "wheel-ten.png";
    // The wheel's tab, fourth of the strip; its one-turn button, shot just after the five
    // seconds of its spin while the gains' popup shows (it goes by itself a second on); then
    // its ten-turn button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun onActivity\nwait 30\ntap 503 130\nwait 30\nshot " + wheel.string() +
              "\ntap 628 372\nwait 160\nshot " + once.string() + "\nwait 170\ntap 628 512\nwait 220\nshot " +
              board.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::SlotMachineRank_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::SlotMachineRun_Req), 2u) << r.output;
    auto first = engine::Texture::loadFromFile(wheel.string(), "wheel");
    auto second = engine::Texture::loadFromFile(once.string(), "wheel once");
    auto third = engine::Texture::loadFromFile(board.string(), "wheel ten");
    ASSERT_TRUE(first && second && third) << r.output;
    auto is = [](int red, int green, int blue) { return [=](int r, int g, int b) { return r == red && g == green && b == blue; }; };
    auto rankValue = [](int r, int g, int b) { return r > 200 && g > 190 && b > 100 && b < 170; };
    const auto button = is(196, 142, 52);
    // The wheel with its cells, the one-turn button and the three players of the rank list.
    EXPECT_GT(countPixels(*first, 80, 190, 510, 620, is(120, 40, 30)), 50000) << "the wheel";
    EXPECT_GT(countPixels(*first, 545, 345, 710, 400, button), 5000) << "the one-turn button";
    EXPECT_GT(countPixels(*first, 990, 265, 1045, 360, rankValue), 30) << "the rank list's values";
    // Just after the spin: the gains' popup over the page, its golden title between the wheel
    // and the rank list.
    auto title = [](int r, int g, int b) { return r > 140 && g > 110 && b < 60; };
    EXPECT_LT(countPixels(*first, 540, 195, 720, 230, title), 20);
    EXPECT_GT(countPixels(*second, 540, 195, 720, 230, title), 150) << "the award popup";
    // After ten turns the board in place of the buttons and the rank list, its return button.
    EXPECT_LT(countPixels(*third, 545, 345, 710, 400, button), 100) << "no turn button";
    EXPECT_GT(countPixels(*third, 720, 545, 885, 600, button), 5000) << "the return button";
    EXPECT_LT(countPixels(*third, 990, 265, 1045, 360, rankValue), 10) << "no rank list";
}

TEST_F(ClientRunTest, AtLevelTwoTheFingerLeadsFromTheCityThroughTheMapTheDialogAndTheEditorIntoStageTwosBattle) {
    // Stage 10001 won, 10002 the current stage of a role of level 2: its guide starts once the
    // picture page of the entry closes.
    nlohmann::ordered_json fixture;
    std::ifstream(std::string(KQ_SOURCE_ROOT) + "/server/fixtures/player.json") >> fixture;
    fixture["Campaign"]["Progress"] = {{"1", {{"10001", {{"LevelId", 10001}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}}}}}};
    const fs::path fixturePath = dir / "player.json";
    std::ofstream(fixturePath) << fixture.dump();
    kqserver::GameServer::Options options;
    options.fixturePath = fixturePath.string();
    options.lifetime = runLimit;
    options.roleLevel = 2;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path talkShot = dir / "talk.png";
    // Every tap below lands on the overlay's target, under the finger: the menu's campaign
    // item, the first chapter, stage 2's arrow, the dialog's attack, the lineup button, the
    // editor's one-key button, the editor's own close, the fight.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 30\nshot " + talkShot.string() +
              "\ntap 1070 265\nwait 30\ntap 185 290\nwait 40\ntap 361 237\nwait 30\ntap 570 525\nwait 40\n"
              "tap 111 594\nwait 40\ntap 100 470\nwait 20\ntap 1090 50\nwait 20\ntap 570 500\nwait 300\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    // The adviser's bubble low in the middle, its light text, over the city.
    auto talk = engine::Texture::loadFromFile(talkShot.string(), "talk");
    ASSERT_TRUE(talk) << r.output;
    EXPECT_GT(countPixels(*talk, 600, 370, 670, 480, [](int r, int g, int b) { return r < 45 && g < 45 && b > 45 && b < 60; }), 3000)
        << "the adviser's bubble";
    EXPECT_GT(countPixels(*talk, 270, 395, 670, 450, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 100)
        << "its text";
    // The fight of stage 2 with the lineup the editor's one-key button filled.
    const std::vector<Json> fights = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_EQ(fights.size(), 1u) << r.output;
    EXPECT_EQ(fights[0]["ForceLevelId"], 10002);
    EXPECT_GE(battleCellHeroes(fights[0]["LayOut"]), 2) << fights[0].dump();
    EXPECT_TRUE(says(r, "LevelBattleReady_Ack")) << r.output;
}

// The new player, its role made, with the campaign's first four stages won, at level 4: the
// fifth stage's lesson leads from the city through the map and the dialog into the lineup
// editor, where the player drags each hero offered from its card to where the finger shows, one
// cell after another, until five stand in the battle cells; the editor's own close leads to the
// fight of stage 5.
TEST_F(ClientRunTest, AtStageFiveTheNewPlayerDragsEachHeroTheFingerOffersIntoTheLineupAndFightsWithThem) {
    runLimit = 240s;
    serveFixture(namedNewPlayer(4, 4));
    const fs::path editorShot = dir / "insert_editor.png", placedShot = dir / "insert_placed.png";
    // The finger's targets, each tapped at the fingertip: the campaign item, the first chapter,
    // stage 5's arrow, the dialog's attack, the lineup button.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 30\ntap 1073 207\nwait 30\ntap 185 240\nwait 40\ntap 931 178\nwait 30\n"
              "tap 570 475\nwait 40\ntap 111 544\nwait 40\nshot " + editorShot.string() + "\n";
    // The k-th hero's card (the k-th of the list: those before it stand in the lineup), pressed
    // at the fingertip (its card point, design (210 + 118 (k - 1), 130)) and dragged as the
    // second finger shows: to left of cell 4 + k, 5 to 9, of the lesson's cells, a little above
    // its point.
    const int cellX[] = {700, 625, 625, 550, 475}, cellY[] = {390, 300, 480, 390, 300};
    for (int k = 0; k < 5; ++k)
        script += "drag " + std::to_string(210 + k * 118) + " 510 " + std::to_string(cellX[k] - 50) + " " +
                  std::to_string(640 - (cellY[k] + 20)) + "\nwait 20\n";
    // The editor's own close, then the fight at the fingertip.
    script += "shot " + placedShot.string() + "\ntap 1090 50\nwait 30\ntap 570 450\nwait 300\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> fights = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_EQ(fights.size(), 1u) << r.output;
    EXPECT_EQ(fights[0]["ForceLevelId"], 10005);
    EXPECT_EQ(battleCellHeroes(fights[0]["LayOut"]), 5) << fights[0].dump();
    // Each hero in the cell the finger led to: 5 to 9.
    for (size_t cell = 4; cell < 9; ++cell) EXPECT_NE(fights[0]["LayOut"][cell], 0) << "cell " << cell + 1;
    EXPECT_TRUE(says(r, "LevelBattleReady_Ack")) << r.output;
    auto editor = engine::Texture::loadFromFile(editorShot.string(), "insert editor");
    auto placed = engine::Texture::loadFromFile(placedShot.string(), "insert placed");
    ASSERT_TRUE(editor && placed) << r.output;
    // The adviser's bubble over the editor until the first card is pressed, gone after.
    auto bubble = [](int r, int g, int b) { return r < 45 && g < 45 && b > 45 && b < 60; };
    EXPECT_GT(inBubble(*editor, 450, 870, bubble), 3000) << "the adviser's bubble";
    EXPECT_LT(inBubble(*placed, 450, 870, bubble), 100) << "no bubble once the drags began";
    // The heroes standing on the editor's cells 5 to 9 (the middle and left columns, right of
    // the partner slots) once placed.
    auto figure = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 60; };
    EXPECT_GT(countPixels(*placed, 360, 0, 700, 360, figure), 20000) << "the heroes on cells 5 to 9";
    // (Below the power panel along the top edge.)
    EXPECT_LT(countPixels(*editor, 360, 60, 700, 360, figure), 2000) << "none before";
}

// The seven-day window, reached as the city's hidden seven-day button would (run onSeven) for
// the mid stage's role, on its arena tab: the bands of the shipped table, the first three each
// with Xiahoudun's fragments (his picture, drawn from his hero record, under the fragment mark)
// beside their box and arena points.
TEST_F(ClientRunTest, TheSevenDayArenaTabShowsItsBandsWithXiahoudunsFragmentsForTheFirstThreeRanks) {
    startServer(false, "", "", "mid");
    const fs::path shot = dir / "seven-arena.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nrun onSeven\nwait 60\n# the arena tab, the strip's last\ntap 927 130\nwait 30\nshot " +
              shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::OpenServActiveData_Req), 1u) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "seven arena");
    ASSERT_TRUE(image) << r.output;
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; };
    // His placeholder picture's two pattern colours come from his name, the mark is the fragments'.
    const auto light = near(174, 189, 104), dark = near(102, 53, 29), mark = near(200, 120, 40);
    for (int band = 0; band < 3; ++band) {
        const int top = 265 + band * 138;
        EXPECT_GT(countPixels(*image, 410, top + 10, 500, top + 80, light), 1000) << "band " << band + 1 << ": his picture";
        EXPECT_GT(countPixels(*image, 410, top + 10, 500, top + 80, dark), 1000) << "band " << band + 1 << ": his picture";
        EXPECT_GT(countPixels(*image, 407, top - 5, 437, top + 25, mark), 300) << "band " << band + 1 << ": the fragment mark";
        EXPECT_GT(countPixels(*image, 540, top, 630, top + 80, colour), 3000) << "band " << band + 1 << ": the box";
        EXPECT_GT(countPixels(*image, 670, top, 760, top + 80, colour), 3000) << "band " << band + 1 << ": the arena points";
    }
}

// The shortcut's daily button opens the day's activeness tasks from the stand-in: task rows
// with their titles, points and progress, the bar filled to the role's 30 points of 100 and its
// four boxes 174 apart at the bar's quarters (168, 342, 516 and 690 from the window's left).
TEST_F(ClientRunTest, TheDailyButtonOpensTheActivenessTasksWithTheirBarAndItsFourBoxes) {
    startServer(false);
    const fs::path shot = dir / "activeness.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\n# the shortcut's daily button\ntap 55 310\nwait 60\nshot " + shot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_GE(requestsOf(MSG_ID::ActiveTaskData_Req), 1u) << r.output;
    auto image = engine::Texture::loadFromFile(shot.string(), "activeness");
    ASSERT_TRUE(image) << r.output;
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; };
    // The bar: filled from its left end at x 220 over 30 % of its 695 pixels, dark beyond.
    const auto fill = near(240, 170, 40);
    EXPECT_GT(countPixels(*image, 222, 212, 426, 230, fill), 3400) << "the bar's filled part";
    EXPECT_LT(countPixels(*image, 434, 212, 912, 230, fill), 20) << "nothing filled past 30 points";
    // The boxes stand over the bar at 225 + 168, 342, 516 and 690.
    for (int x : {168, 342, 516, 690})
        EXPECT_GT(countPixels(*image, 225 + x - 30, 152, 225 + x + 30, 204, colour), 2500) << "the box at " << x;
    EXPECT_LT(countPixels(*image, 460, 152, 500, 204, colour), 100) << "nothing between the first two boxes";
    // Each of the two rows shown whole (the list starts at x 334, under the daily lesson's
    // finger): its title, its picture, and its points and progress.
    const auto yellow = near(255, 220, 110);
    for (int row = 0; row < 2; ++row) {
        const int left = 339 + row * 232;
        EXPECT_GT(countPixels(*image, left + 10, 265, left + 212, 289, yellow), 150) << "row " << row + 1 << "'s title";
        EXPECT_GT(countPixels(*image, left + 80, 300, left + 150, 372, colour), 2500) << "row " << row + 1 << "'s picture";
        EXPECT_GT(countPixels(*image, left + 50, 435, left + 90, 455, yellow), 30) << "row " << row + 1 << "'s points";
        EXPECT_GT(countPixels(*image, left + 165, 435, left + 212, 455, yellow), 60) << "row " << row + 1 << "'s progress";
    }
}

// The road of a new player who has made the role, past the city's first lessons (the first
// hero's reveal, the tavern's free draw): the finger leads from the city's campaign item
// through the chapter list, the chapter's plot and stage 1's dialog to the one-key lineup and
// the fight of stage 1; once it is won and the win window's return leads back to the map, the
// second stage's guide points at stage 2 there.
TEST_F(ClientRunTest, ANewPlayerIsLedFromTheCityIntoStageOnesBattleAndOnItsWinToStageTwo) {
    runLimit = 240s;
    kqserver::GameServer::Options options;
    options.lifetime = runLimit;
    options.newRole = true;
    options.roleName = "Triệu Vân";
    options.battleSeed = kTalkSeed;
    server = std::make_unique<kqserver::GameServer>(options);
    server->start();
    const fs::path menuShot = dir / "war_menu.png", wonShot = dir / "war_won.png", mapShot = dir / "war_map2.png";
    std::string script = kQuickPlay;
    // The first city lessons: the picture window, the reveal, the tavern, its draw, the drawn
    // hero's reveal, the tavern's close.
    script += "tap 1000 570\nwait 90\ntap 568 320\nwait 200\ntap 600 270\nwait 30\ntap 540 480\nwait 150\ntap 568 320\n"
              "wait 60\ntap 1105 50\nwait 40\nshot " + menuShot.string() + "\n";
    // The finger's targets, each tapped at the fingertip: the campaign item (1073, 433 of the
    // design space), the first chapter (185, 400); the plot's three lines; stage 1's arrow, the
    // dialog's attack (570, 165), the one-key button (301, 100), the fight (570, 190).
    script += "tap 1073 207\nwait 30\ntap 185 240\nwait 60\n";
    for (int line = 0; line < 3; ++line) script += "tap 568 320\nwait 40\n";
    script += "wait 20\ntap 171 170\nwait 30\ntap 570 475\nwait 40\ntap 301 540\nwait 20\ntap 570 450\nwait 200\n" +
              // Stage 1's talk: the opening's three lines, round 3's one, the win's two.
              tapTheTalks({{60, 3}, {700, 1}, {800, 2}}) + "wait 200\ntap 858 130\nwait 60\nshot " + wonShot.string() + "\ntap 363 481\nwait 60\nshot " + mapShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    // The level-up window over the win window closed by its button; the win window shown.
    auto won = engine::Texture::loadFromFile(wonShot.string(), "war won");
    auto menu = engine::Texture::loadFromFile(menuShot.string(), "war menu");
    auto map = engine::Texture::loadFromFile(mapShot.string(), "war map2");
    ASSERT_TRUE(menu && won && map) << r.output;
    auto finger = [](int r, int g, int b) { return r == 250 && g == 220 && b == 170; };
    auto yellow = [](int r, int g, int b) { return r > 230 && g > 190 && b < 110; };
    EXPECT_GT(countPixels(*won, 400, 110, 740, 250, yellow), 5000) << "the win window's title and stars";
    // The finger at the campaign item (1073, 433 of the design space), and nowhere else.
    const int atMenu = countPixels(*menu, 1040, 190, 1136, 310, finger);
    EXPECT_GT(atMenu, 300) << "the finger at the campaign item";
    EXPECT_EQ(atMenu, countPixels(*menu, 0, 0, 1136, 640, finger)) << "and nowhere else";
    // Stage 1 fought with the lineup the one-key button filled, and won.
    const std::vector<Json> fights = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_GE(fights.size(), 1u) << r.output;
    EXPECT_EQ(fights[0]["ForceLevelId"], 10001);
    EXPECT_GE(battleCellHeroes(fights[0]["LayOut"]), 1) << fights[0].dump();
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    // Back on the map the second stage's guide points at stage 2 (360, 428 of the design space),
    // the adviser saying where to go. The finger bobs beside its point, and where in its swing the
    // shot finds it depends on how soon the won fight's answer came: the box takes the whole swing
    // and stops short of stages 1 and 3.
    const int atStage2 = countPixels(*map, 300, 150, 500, 320, finger);
    EXPECT_GT(atStage2, 300) << "the finger at stage 2";
    EXPECT_EQ(atStage2, countPixels(*map, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*map, 460, 375, 860, 475, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 500)
        << "the adviser's text";
}

// A new player past stage 2 (level 3, with no sword to put on, so that the equipment lesson
// ends at once) is led by the third stage's guide from the city's campaign item through the
// chapter list, stage 3's arrow, its dialog and the lineup editor into its battle; the win
// lifts the role to level 4, and once the level-up and win windows are closed back to the map,
// the fourth stage's guide points at stage 4 there with the adviser's words and leads straight
// to the fight, the lineup being full.
TEST_F(ClientRunTest, ANewPlayerPastStageTwoIsLedFromTheCityIntoStageThreesBattleAndOnItsWinIntoStageFours) {
    runLimit = 240s;
    Json fixture = pastStageTwo();
    battleSeed = kTalkSeed;
    serveFixture(fixture);
    const fs::path menuShot = dir / "war3_menu.png", map3Shot = dir / "war3_map.png", map4Shot = dir / "war4_map.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nshot " + menuShot.string() + "\n";
    // The finger's targets, each tapped at the fingertip: the campaign item, the first chapter,
    // stage 3's arrow, the dialog's attack, the lineup button (111, 96 of the design space), the
    // editor's one-key button (100, 220), the editor's own close (no finger), the fight.
    script += "tap 1073 207\nwait 30\ntap 185 240\nwait 40\nshot " + map3Shot.string() +
              "\ntap 551 174\nwait 30\ntap 570 475\nwait 40\ntap 111 544\nwait 40\ntap 100 420\nwait 20\ntap 1090 50\nwait 20\n"
              "tap 570 450\nwait 200\n" +
              // Stage 3's talk: the opening's two lines, the adviser's word after it, round 5's line;
              // then the second wave fought to the win.
              tapTheTalks({{60, 2}, {100, 1}, {1100, 1}}) + "wait 3000\n";
    // The level-up window's close, the win window's return (no finger on either); stage 4's
    // arrow, its dialog's attack, the fight, at their fingertips.
    script += "tap 858 130\nwait 60\ntap 363 481\nwait 60\nshot " + map4Shot.string() +
              "\ntap 741 161\nwait 30\ntap 570 475\nwait 40\ntap 570 450\nwait 200\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto menu = engine::Texture::loadFromFile(menuShot.string(), "war3 menu");
    auto map3 = engine::Texture::loadFromFile(map3Shot.string(), "war3 map");
    auto map4 = engine::Texture::loadFromFile(map4Shot.string(), "war4 map");
    ASSERT_TRUE(menu && map3 && map4) << r.output;
    auto finger = [](int r, int g, int b) { return r == 250 && g == 220 && b == 170; };
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // The finger at the campaign item with the adviser's words over the city; at stage 3's
    // arrow (550, 390 of the design space) with the map's words in the bubble on the right.
    const int atMenu = countPixels(*menu, 1040, 190, 1136, 310, finger);
    EXPECT_GT(atMenu, 300) << "the finger at the campaign item";
    EXPECT_EQ(atMenu, countPixels(*menu, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*menu, 270, 395, 670, 450, light), 500) << "the adviser's text";
    const int atStage3 = countPixels(*map3, 490, 180, 640, 300, finger);
    EXPECT_GT(atStage3, 300) << "the finger at stage 3";
    EXPECT_EQ(atStage3, countPixels(*map3, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*map3, 460, 395, 860, 450, light), 300) << "the map's words";
    // Stage 3 fought with the lineup the editor's one-key button filled, won and checked by the
    // stand-in, which lifted the role to level 4.
    const std::vector<Json> fights = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_EQ(fights.size(), 2u) << r.output;
    EXPECT_EQ(fights[0]["ForceLevelId"], 10003);
    EXPECT_GE(battleCellHeroes(fights[0]["LayOut"]), 2) << fights[0].dump();
    ASSERT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << r.output;
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Level"], 4);
    // Back on the map the fourth stage's guide points at stage 4 (740, 455 of the design
    // space), the adviser saying to go on; its fight is stage 4's.
    const int atStage4 = countPixels(*map4, 680, 150, 830, 290, finger);
    EXPECT_GT(atStage4, 300) << "the finger at stage 4";
    EXPECT_EQ(atStage4, countPixels(*map4, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*map4, 270, 395, 670, 450, light), 500) << "the adviser's text";
    EXPECT_EQ(fights[1]["ForceLevelId"], 10004);
}

// Stage 3 of a new player past stage 2, against the shipped stage's enemies (not the new
// player's own weaker record), fought by hand under its guide: the stand-in keeps the stars the
// ticket signs, which a run on automatic may not give, and its answer opens the result window.
TEST_F(ClientRunTest, StageThreeFoughtByHandAgainstItsShippedEnemiesIsKeptWithItsResultWindow) {
    runLimit = 240s;
    Json fixture = pastStageTwo();
    fixture["Levels"].erase("10003");
    // Short of a new level by this win's 15, whose window would come before the result's.
    fixture["EnterGame"]["BaseInfo"]["Exp"] = 0;
    serveFixture(fixture);
    // The guide's way: the campaign item, the first chapter, stage 3's arrow, the dialog's
    // attack, the lineup button, the editor's one-key button, its close, the fight.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 30\ntap 185 290\nwait 40\n"
              "tap 550 200\nwait 30\ntap 570 525\nwait 40\ntap 110 565\nwait 40\ntap 100 470\nwait 20\ntap 1090 50\nwait 20\n"
              "tap 570 500\nwait 200\n" + playTheBattle(8, 1500) + playTheBattle(3, 3000);
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> results = bodiesOf(MSG_ID::LevelBattleResultSyn_Req);
    ASSERT_EQ(results.size(), 1u) << r.output;
    EXPECT_EQ(results[0]["ForceLevelId"], 10003);
    EXPECT_FALSE(says(r, "ErrorCode_Ack")) << r.output;
    EXPECT_TRUE(says(r, "recv msg: LevelBattleResultSyn_Ack")) << r.output;
    const int stars = results[0]["BattleResult"]["Result"];
    EXPECT_EQ(server->player()["Campaign"]["Progress"]["1"]["10003"]["ObtainStar"], stars);
    EXPECT_TRUE(says(r, std::string(stars > 0 ? "kqBalanceWinWnd" : "kqBalanceLoseWnd") + ".refreshResultData(" +
                            std::to_string(stars) + ")"))
        << r.output;
}

// A result whose ticket the stand-in finds forged (the request altered on its way in) is
// refused: the refusal's bubble, then the lose window, whose return leads back to force 1's map
// as it was before the fight; the result is not sent again, and neither side counts the battle.
TEST_F(ClientRunTest, ARefusedResultEndsTheBattleInTheLoseWindowAndLeadsBackToTheMapWithNothingCounted) {
    runLimit = 240s;
    battleSeed = kTalkSeed;  // its talks tapped on at set frames, as in force 1's won stage
    startServer(false);
    server->script(kqserver::Step::altered(MSG_ID::LevelBattleResultSyn_Req,
                                           [](Json& msg) { msg["BattleResult"]["Ticket"] = "0123456789ABCDEF"; }));
    // The early stage's role, as the stand-in serves it.
    const Json before = kqserver::loadFixture(kqserver::defaultFixturePath());
    const fs::path mapBefore = dir / "map_before.png", loseShot = dir / "lost.png", mapAfter = dir / "map_after.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 1070 265\nwait 60\ntap 150 330\nwait 30\nshot " + mapBefore.string() +
              "\ntap 170 185\nwait 20\ntap 570 500\nwait 40\ntap 300 550\nwait 30\ntap 570 470\nwait 200\n" +
              playTheBattle(8, 1500) + "shot " + loseShot.string() + "\ntap 363 481\nwait 60\nshot " + mapAfter.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::LevelBattleResultSyn_Req), 1u) << "never sent again\n" << r.output;
    EXPECT_TRUE(says(r, "[1061]")) << "the refusal's bubble\n" << r.output;
    EXPECT_TRUE(says(r, "kqBalanceLoseWnd.refreshResultData(0)")) << r.output;
    EXPECT_FALSE(says(r, "recv msg: LevelBattleResultSyn_Ack")) << r.output;
    // The stand-in kept nothing of it: no progress, no gold.
    const Json role = server->player();
    const auto progress = [](const Json& r) {
        return r.contains("Campaign") ? r["Campaign"].value("Progress", Json::object()) : Json::object();
    };
    EXPECT_EQ(progress(role), progress(before));
    EXPECT_EQ(role["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], before["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"]);
    auto first = engine::Texture::loadFromFile(mapBefore.string(), "map before");
    auto lost = engine::Texture::loadFromFile(loseShot.string(), "lost");
    auto last = engine::Texture::loadFromFile(mapAfter.string(), "map after");
    ASSERT_TRUE(first && lost && last) << r.output;
    // The lose window's title in its grey over the battle; then force 1's map as before the
    // fight, stage 1 not passed and the window gone.
    EXPECT_GT(countPixels(*lost, 460, 105, 680, 160, near(200, 200, 200)), 200) << "the lose window's title";
    int changed = 0;
    for (size_t i = 0; i + 3 < first->getPixels().size(); i += 4)
        if (std::abs(first->getPixels()[i] - last->getPixels()[i]) + std::abs(first->getPixels()[i + 1] - last->getPixels()[i + 1]) +
                std::abs(first->getPixels()[i + 2] - last->getPixels()[i + 2]) > 48)
            ++changed;
    EXPECT_LT(changed, 1136 * 640 / 20) << "the map as it was";
    auto green = [](int r, int g, int b) { return g > 140 && r < 120 && b < 120; };
    EXPECT_LT(countPixels(*last, 140, 165, 200, 225, green), 500) << "stage 1 not passed";
}

// The tutorial's lessons of the buildings' functions, each at its opening level by the run
// option, for the stand-in's new player who has made the role. The finger's placeholder is a
// light skin-coloured disc drawn a little right of and below its point, the adviser's words are
// light text in the dark bubble; taps are at the finger's design point, from the top here.
class ClientRunLessonTest : public ClientRunTest {
protected:
    void startAtLevel(int level) {
        kqserver::GameServer::Options options;
        options.lifetime = runLimit;
        options.stage = "new";
        options.roleName = "Tào Tháo";
        options.roleLevel = level;
        // The expedition closes from 03:00 to 06:00 of the game's day.
        options.clockAt = kTowerOpen;
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
    }
    static int finger(const engine::Texture& image, int x0, int y0, int x1, int y1) {
        return countPixels(image, x0, y0, x1, y1, [](int r, int g, int b) {
            return std::abs(r - 250) < 12 && std::abs(g - 220) < 12 && std::abs(b - 170) < 12;
        });
    }
    static int words(const engine::Texture& image, int x0, int y0, int x1, int y1) {
        return countPixels(image, x0, y0, x1, y1, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    }
    static engine::RefPtr<engine::Texture> shotAt(const fs::path& file) {
        return engine::Texture::loadFromFile(file.string(), file.stem().string());
    }
};

TEST_F(ClientRunLessonTest, ARoleOfLevel27MeetsTheTrialsBannerUnderTheAdviserAndItsFingerLeadsIntoTodaysTrials) {
    startAtLevel(27);
    const fs::path bannerShot = dir / "banner.png", trialShot = dir / "trials.png";
    // The picture page of the entry; the banner of function 19 under the overlay; its finger at
    // (575, 315), the drill ground at (570, 470), the drill ground's trial entry at (550, 380).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nshot " + bannerShot.string() + "\ntap 575 325\nwait 30\ntap 570 170\nwait 30\n"
              "tap 550 260\nwait 90\nshot " + trialShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto banner = shotAt(bannerShot), trials = shotAt(trialShot);
    ASSERT_TRUE(banner && trials) << r.output;
    // The new-function window under the overlay: its frame's gold border and its icon.
    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && g < 215 && b < 120; };
    EXPECT_GT(countPixels(*banner, 255, 110, 880, 530, gold), 1500) << "the banner's frame";
    // The finger at (575, 315) lies under the adviser's bubble but for its top.
    EXPECT_GT(finger(*banner, 590, 330, 660, 362), 100) << "the finger at (575, 315)";
    EXPECT_GT(adviserWordsInBubble(*banner, 450, 875), 300) << "the adviser speaks over the banner";
    // Today's trials come with the answer, type 1 in its colours; the adviser speaks over them.
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrialInfo_Req), 1u) << r.output;
    auto colour = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 40; };
    EXPECT_GT(countPixels(*trials, 75, 170, 270, 350, colour), 10000) << "type 1 open today";
    EXPECT_GT(adviserWordsInBubble(*trials, 450, 875), 300) << "the adviser over the trials";
}

TEST_F(ClientRunLessonTest, ARoleOfLevel16IsLedFromTheAcademyToOpenTrainingRoomOneAndIntoItsHeroPicker) {
    startAtLevel(16);
    const fs::path roomsShot = dir / "rooms.png", pickerShot = dir / "picker.png";
    // The picture page; a tap anywhere on the adviser's first words; the academy at (530, 245),
    // the menu's training entry at (635, 370), room 1's open button at (200, 145), then the
    // adviser's finger at (200, 170).
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 300 300\nwait 30\ntap 530 395\nwait 30\ntap 635 270\nwait 40\ntap 200 495\n"
              "wait 90\nshot " + roomsShot.string() + "\ntap 200 470\nwait 40\nshot " + pickerShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    const std::vector<Json> opened = bodiesOf(MSG_ID::OpenTrainRoom_Req);
    ASSERT_EQ(opened.size(), 1u) << r.output;
    EXPECT_EQ(opened[0]["Index"], 1);
    Json player = server->player();
    EXPECT_EQ(player["EnterGame"]["TrainRoomInfo"]["FreeRoomInfo"], Json::array({1})) << "room 1 open and free";
    auto rooms = shotAt(roomsShot), picker = shotAt(pickerShot);
    ASSERT_TRUE(rooms && picker) << r.output;
    EXPECT_GT(adviserWordsInBubble(*rooms, 450, 875), 300) << "the adviser on the opened room";
    // The picker's title bar and its training modes; the finger on hero 1021's card.
    EXPECT_GT(words(*picker, 260, 50, 420, 85), 100) << "the picker's title";
    EXPECT_EQ(requestsOf(MSG_ID::HeroTrain_Req), 0u) << "the player chooses the mode";
}

TEST_F(ClientRunLessonTest, ARoleOfLevel28IsLedFromTheExpeditionsBannerThroughTheDrillGroundIntoTheExpedition) {
    startAtLevel(28);
    const fs::path hubShot = dir / "hub.png", expeditionShot = dir / "expedition.png", afterShot = dir / "after.png";
    // The picture page; the banner's finger at (570, 300); the drill ground's expedition entry at
    // (900, 410); the closing tap anywhere.
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\ntap 570 340\nwait 30\nshot " + hubShot.string() + "\ntap 900 230\nwait 90\nshot " +
              expeditionShot.string() + "\ntap 300 300\nwait 30\nshot " + afterShot.string() + "\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::YuanZhengInfo_Req), 1u) << r.output;
    EXPECT_EQ(requestsOf(MSG_ID::BgzEventInfo_Req), 1u) << r.output;
    auto hub = shotAt(hubShot), expedition = shotAt(expeditionShot), after = shotAt(afterShot);
    ASSERT_TRUE(hub && expedition && after) << r.output;
    EXPECT_GT(finger(*hub, 900, 250, 1030, 330), 300) << "the finger on the expedition entry at (900, 410)";
    EXPECT_GT(adviserWordsInBubble(*hub, 255, 675), 100) << "the adviser over the drill ground";
    EXPECT_GT(adviserWordsInBubble(*expedition, 450, 875), 300) << "the adviser's closing line over the expedition";
    // The adviser's bubble and portrait, then gone with the closing tap.
    auto bubble = near(41, 37, 64), portrait = near(183, 129, 100);
    EXPECT_GT(countPixels(*expedition, 450, 365, 875, 485, bubble), 20000);
    EXPECT_GT(countPixels(*expedition, 920, 390, 1090, 620, portrait), 10000);
    EXPECT_LT(countPixels(*after, 450, 365, 875, 485, bubble), 500) << "the closing tap took the overlay away";
    EXPECT_LT(countPixels(*after, 920, 390, 1090, 620, portrait), 500);
    // The expedition stays: its floor panel at the top right.
    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && g < 215 && b < 120; };
    EXPECT_GT(countPixels(*after, 800, 60, 1060, 215, gold), 500) << "the expedition window stays";
}

// A new player who has won the first five stages and re-enters at level 4: the fifth stage's
// guide, offered first, ends at once, and the sixth stage's guide that its end queues leads from
// the city's campaign item (the adviser saying where to go) through the chapter list, stage 6's
// arrow, its dialog and the lineup into stage 6's battle.
TEST_F(ClientRunTest, ANewPlayerWithStageFivePassedIsLedFromTheCityIntoStageSixsBattle) {
    runLimit = 240s;
    serveFixture(namedNewPlayer(4, 5));
    const fs::path menuShot = dir / "war6_menu.png", mapShot = dir / "war6_map.png";
    std::string script = kQuickPlay;
    script += "tap 1000 570\nwait 60\nshot " + menuShot.string() + "\n";
    // The finger's targets, each tapped at the fingertip: the campaign item, the first chapter,
    // stage 6's arrow, the dialog's attack, the lineup button, the editor's one-key button, the
    // editor's own close (no finger), the fight.
    script += "tap 1073 207\nwait 30\ntap 185 240\nwait 40\nshot " + mapShot.string() +
              "\ntap 931 315\nwait 30\ntap 570 475\nwait 40\ntap 111 544\nwait 40\ntap 100 420\nwait 20\ntap 1090 50\nwait 20\n"
              "tap 570 450\nwait 200\n";
    kqtest::ProgramRun r = play(script, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto menu = engine::Texture::loadFromFile(menuShot.string(), "war6 menu");
    auto map = engine::Texture::loadFromFile(mapShot.string(), "war6 map");
    ASSERT_TRUE(menu && map) << r.output;
    auto finger = [](int r, int g, int b) { return r == 250 && g == 220 && b == 170; };
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    const int atMenu = countPixels(*menu, 1040, 190, 1136, 310, finger);
    EXPECT_GT(atMenu, 300) << "the finger at the campaign item";
    EXPECT_EQ(atMenu, countPixels(*menu, 0, 0, 1136, 640, finger)) << "and nowhere else";
    EXPECT_GT(countPixels(*menu, 270, 395, 670, 450, light), 500) << "the adviser's text";
    // The finger at stage 6's arrow (930, 250 of the design space).
    const int atStage6 = countPixels(*map, 870, 330, 1010, 460, finger);
    EXPECT_GT(atStage6, 300) << "the finger at stage 6";
    EXPECT_EQ(atStage6, countPixels(*map, 0, 0, 1136, 640, finger)) << "and nowhere else";
    const std::vector<Json> fights = bodiesOf(MSG_ID::LevelBattleReady_Req);
    ASSERT_EQ(fights.size(), 1u) << r.output;
    EXPECT_EQ(fights[0]["ForceLevelId"], 10006);
    EXPECT_GE(battleCellHeroes(fights[0]["LayOut"]), 2) << fights[0].dump();
    EXPECT_TRUE(says(r, "LevelBattleReady_Ack")) << r.output;
}

TEST_F(ClientRunTest, AtTheMidStageTheHeroDetailShowsTheHerosValuesAndTheMailBoxTheMailsSendersAndDates) {
    startServer(false, "", "", "mid");
    const fs::path detailShot = dir / "mid_hero.png", mailShot = dir / "mid_mail.png";
    // The picture page of the entry, the menu's heroes button, Quan Vu's card (the first).
    kqtest::ProgramRun r = play(std::string(kQuickPlay) + "tap 1000 570\nwait 60\ntap 338 573\nwait 40\ntap 258 190\nwait 40\nshot " +
                                    detailShot.string() + "\n",
                                "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(says(r, "Script error")) << r.output;
    auto detail = engine::Texture::loadFromFile(detailShot.string(), "mid hero");
    ASSERT_TRUE(detail) << r.output;
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // A value of 0 ends before x 782; his attack 970, defences 950 and 595 and HP 2036 run on,
    // and so do his growths 3.4, 2.04 and 2.04 past x 783.
    for (int y : {315, 345, 375, 405}) EXPECT_GT(countPixels(*detail, 782, y, 845, y + 20, light), 20) << "the value at " << y;
    for (int y : {212, 242, 272}) EXPECT_GT(countPixels(*detail, 783, y, 830, y + 20, light), 10) << "the growth at " << y;

    // The menu's mail button: every row names its sender; the stand-in dated the mails it sent
    // within the month before its clock.
    r = play(std::string(kQuickPlay) + "tap 1000 570\nwait 60\ntap 858 573\nwait 60\nshot " + mailShot.string() + "\n", "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto box = engine::Texture::loadFromFile(mailShot.string(), "mid mail");
    ASSERT_TRUE(box) << r.output;
    auto text = [](int r, int g, int b) { return r > 180 && g > 170 && b > 140; };
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(countPixels(*box, 435, 170 + 110 * row, 560, 190 + 110 * row, text), 40) << "the sender of row " << row + 1;
    const long long now = kqserver::ServerClock::shared().utcNow();
    // The player's record is a copy: held here while its mails are read.
    Json player = server->player();
    for (const Json& mail : player["Mails"]["MailList"]) {
        EXPECT_LE(mail.value("SendTime", 0LL), now) << mail.dump();
        EXPECT_GT(mail.value("SendTime", 0LL), now - 30 * kqserver::kDaySeconds) << mail.dump();
    }
}
