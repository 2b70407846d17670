// A won campaign battle whose result meets a bad network against the stand-in: its answer 20 s
// late, an answer that cannot be read, the channel dropped while the battle plays. Each time the
// player sees the win window once, and the win is kept: paid once by the server, and the
// client's money is the server's. And a duel whose stand-in is killed while it checks the
// result: no win is shown that the stand-in never kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/support/ServerProgram.hpp"

namespace {

using namespace std::chrono_literals;
using kqserver::Json;
using kqserver::Step;

constexpr int kLevel = 10001;

class BattleResultReliabilityTest : public e2etest::ClientServerTest {
protected:
    template <class W>
    static W* wnd(const kqWndId& id) {
        return g_MainScene ? g_MainScene->getWnd<W>(id) : nullptr;
    }
    static bool winShown() {
        auto* w = wnd<kqBalanceWinWnd>(kqWnd::BalanceWin);
        return w && w->isShow();
    }
    static bool loseShown() {
        auto* w = wnd<kqBalanceLoseWnd>(kqWnd::BalanceLose);
        return w && w->isShow();
    }
    static bool failedShown() {
        auto* screen = g_NetMsgHandler ? dynamic_cast<kqNetWindows*>(g_NetMsgHandler->screen()) : nullptr;
        return screen && screen->responseFailedWnd() && screen->responseFailedWnd()->isShow();
    }
    static bool onTheScreen() {
        kqCombatWnd* screen = wnd<kqCombatWnd>(kqWnd::Combat);
        return screen && screen->isShow();
    }
    static bool over() { return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish; }
    double now() const { return director()->getTotalTime(); }

    // One frame as the host runs it, the battle's talks read as they show, and the win window's
    // showings counted.
    void frame(std::chrono::milliseconds realPause = 0ms) {
        kqLevelBattleEntry::update();
        kqCombatTalkWnd* talk = wnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
        if (talk && talk->talking() != kqCombatTalkWnd::Talk::None) talk->onTouch();
        h.stepFrames(1);
        const bool shown = winShown();
        if (shown && !winWasShown) ++winShows;
        winWasShown = shown;
        if (realPause.count() > 0) std::this_thread::sleep_for(realPause);
    }
    template <class Done>
    bool framesUntil(Done done, int frames, std::chrono::milliseconds realPause = 3ms) {
        for (int i = 0; i < frames && !done(); ++i) frame(realPause);
        return done();
    }
    // Game seconds back to back, as the clock runs when nothing is awaited in real time.
    void seconds(double s) {
        const double end = now() + s;
        while (now() < end) frame();
    }

    // Stage 10001 from the city: the battle plays itself to its end, which sends its result.
    void fightToTheResult(const std::function<void()>& whilePlaying = {}) {
        kqLevelBattleEntry::requestOnCity(kLevel);
        ASSERT_TRUE(framesUntil([] { return onTheScreen() && !over(); }, 400)) << lastBubble();
        if (whilePlaying) whilePlaying();
        ASSERT_TRUE(framesUntil([] { return over(); }, 30 * 1200, 0ms));
        ASSERT_TRUE(framesUntil([&] { return resultsSent() >= 1; }, 400)) << lastBubble();
    }
    size_t resultsSent() const { return requestsOf(MSG_ID::LevelBattleResultSyn_Req); }
    long long serverGold() const { return server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>(); }
    static long long clientGold() { return (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>(); }
    long long serverStars() const {
        return server->player()["Campaign"]["Progress"]["1"][std::to_string(kLevel)]["ObtainStar"].get<long long>();
    }

    // After the win window: a minute more of the game brings no second window, no loss and no
    // failure, the server paid the stage's gold once (its award list's 50 and its own 110) and
    // the client holds the server's money.
    void expectWonOnceAndKept(long long goldBefore) {
        seconds(60);
        EXPECT_EQ(winShows, 1);
        EXPECT_FALSE(loseShown());
        EXPECT_FALSE(failedShown());
        const long long stars = serverStars();
        EXPECT_GT(stars, 0);
        EXPECT_EQ(serverGold(), goldBefore + 160) << "paid once";
        EXPECT_EQ(clientGold(), serverGold());
    }

    int winShows = 0;
    bool winWasShown = false;
};

// The result's own answer held 8 s of real time while the game's clock runs 20 s and more:
// the request times out at 15 s and is sent again, the stand-in leaves that send unanswered,
// and the late answer to the first still settles the result.
TEST_F(BattleResultReliabilityTest, AResultAnsweredTwentySecondsLateIsShownOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const long long goldBefore = serverGold();
    server->script(Step::answer(MSG_ID::LevelBattleResultSyn_Req, Json()).after(8000ms));
    server->script(Step::drop(MSG_ID::LevelBattleResultSyn_Req));
    ASSERT_NO_FATAL_FAILURE(fightToTheResult());
    const double sent = now();

    seconds(20);
    ASSERT_FALSE(winShown()) << "the machine took more than 8 s for 20 s of the game's frames";
    // The resend leaves at the time-out's frame; on a busy machine the stand-in reads it a
    // little later in real time.
    EXPECT_TRUE(framesUntil([&] { return resultsSent() == 2u; }, 10, 100ms)) << "sent again at its time-out";
    EXPECT_FALSE(failedShown());
    // The rest of the 8 s in real time, a frame each 0.2 s: the game's clock stays short of the
    // resend's own time-out.
    ASSERT_TRUE(framesUntil([] { return winShown(); }, 100, 200ms)) << lastBubble();
    EXPECT_GE(now() - sent, 20);
    expectWonOnceAndKept(goldBefore);
    EXPECT_EQ(resultsSent(), 2u);
}

// An answer that is no message counts as a time-out: the result goes again and its answer
// settles it.
TEST_F(BattleResultReliabilityTest, AGarbledResultAnswerIsSentAgainAndTheWinShownOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    const long long goldBefore = serverGold();
    server->script(Step::rawText(MSG_ID::LevelBattleResultSyn_Req, "{\"Header\": {\"MsgID\": 10\x01\xff garbled"));
    ASSERT_NO_FATAL_FAILURE(fightToTheResult());
    ASSERT_TRUE(framesUntil([] { return winShown(); }, 400)) << lastBubble();
    EXPECT_EQ(resultsSent(), 2u);
    expectWonOnceAndKept(goldBefore);
    EXPECT_EQ(resultsSent(), 2u);
}

// The channel is the chat's and the notices', not the battle's: dropped mid-fight, it takes
// nothing of the result with it, and comes back.
TEST_F(BattleResultReliabilityTest, AChannelDroppedDuringTheFightLeavesTheWinShownOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(framesUntil([] { return g_NetMsgHandler->wsIsLogin(); }, 400));
    const size_t accepted = server->wsConnectionsAccepted();
    const long long goldBefore = serverGold();
    ASSERT_NO_FATAL_FAILURE(fightToTheResult([&] {
        framesUntil([] { return false; }, 30, 0ms);  // into the fight
        server->wsCloseAll();
        framesUntil([] { return !g_NetMsgHandler->wsIsConnect(); }, 400);
    }));
    ASSERT_TRUE(framesUntil([] { return winShown(); }, 400)) << lastBubble();
    EXPECT_EQ(resultsSent(), 1u);
    expectWonOnceAndKept(goldBefore);
    // The reconnect check brings the channel back within its minute.
    EXPECT_TRUE(framesUntil([&] { return server->wsConnectionsAccepted() > accepted && g_NetMsgHandler->wsIsLogin(); }, 400));
}

// The client against the built stand-in program, which keeps its accounts and roles in a
// folder of the test's own and checks results with a battle program that takes 3 s.
class KilledStandInTest : public BattleResultReliabilityTest {
protected:
    KilledStandInTest() {
        folder = std::filesystem::temp_directory_path() / ("kq-killed-fight-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        slow = kqtest::slowBattleProgram(folder, 3);
        start({"--battle-program", slow});
        g_Login->useServers(address(), address());
    }
    ~KilledStandInTest() override {
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void start(std::vector<std::string> options) {
        for (const std::string& o : std::vector<std::string>{"--accounts", (folder / "accounts.json").string(), "--lifetime", "120"})
            options.push_back(o);
        if (port) {
            options.push_back("--port");
            options.push_back(std::to_string(port));
        }
        program = std::make_unique<kqtest::ServerProgram>("", options);
        if (!port) port = program->port();
    }
    // Back in the login scene, in again as the player goes: whichever of the account window,
    // the server notice and the login window shows is pressed on, until the city state.
    bool enterAgain() {
        for (int step = 0; step < 20 && g_GameStateMachine->getCurrStateId() != GameState_Scene; ++step) {
            framesUntil([] { return false; }, 60);
            kqLoginScene* login = g_LoginScene.get();
            if (!login) continue;
            if (login->wndServerNotice() && onScreen(login->wndServerNotice()->btnOk()))
                h.tapNode(login->wndServerNotice()->btnOk());
            else if (login->wndAccount() && onScreen(login->wndAccount()->btnFastLogin()))
                h.tapNode(login->wndAccount()->btnFastLogin());
            else if (login->wndLogin() && onScreen(login->wndLogin()->btnLogin()))
                h.tapNode(login->wndLogin()->btnLogin());
        }
        return framesUntil([] { return g_GameStateMachine->getCurrStateId() == GameState_Scene; }, 400);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The one role the program kept on disk.
    Json keptRole() const {
        for (const auto& f : std::filesystem::recursive_directory_iterator(folder / "roles"))
            if (f.is_regular_file() && f.path().extension() == ".json") return Json::parse(std::ifstream(f.path()));
        return Json();
    }

    std::filesystem::path folder;
    std::string slow;
    uint16_t port = 0;
    std::unique_ptr<kqtest::ServerProgram> program;
};

// An arena duel, fought on automatic, is checked by the stand-in's battle program before it is
// paid. The stand-in killed mid-check and started again at once on its port from its folder:
// the port is free (the check holds nothing of it), the new stand-in serves the client, and the
// client shows no win the stand-in did not keep (it died before paying): the duel counts
// nothing, and the player finds the role as the stand-in kept it.
TEST_F(KilledStandInTest, AStandInKilledWhileItChecksADuelServesAgainOnItsPortAndNoWinIsShownThatWasNotKept) {
    if (!kqtest::ServerProgram::built()) GTEST_SKIP() << "kq-server is not built beside the test";
    ASSERT_NE(port, 0);
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    g_Self->kArenaHandler->openArenaWnd();
    ASSERT_TRUE(framesUntil([] { return g_Self->kArenaHandler->playersInfo().has_value(); }, 400)) << lastBubble();
    const Json rival = (*g_Self->kArenaHandler->playersInfo())["RankList"][0]["ArenaBaseInfo"]["PlayerId"];
    const Json before = keptRole();
    kqNetMsgArena::ArenaFight_Req(0, Json::array({0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), rival.get<long long>());
    ASSERT_TRUE(framesUntil([] { return onTheScreen() && !over(); }, 400)) << lastBubble();
    ASSERT_TRUE(framesUntil([] { return over(); }, 30 * 1200, 0ms));
    ASSERT_TRUE(framesUntil([&] { return std::filesystem::exists(folder / "started"); }, 400)) << lastBubble();
    program->kill();
    start({});
    ASSERT_TRUE(program->running()) << "the killed stand-in's battle check holds its port";

    // The result goes again to the new stand-in, which holds no session of the old one: the
    // player is told so on the way back to the login, with no win shown.
    ASSERT_TRUE(framesUntil([] { return g_GameStateMachine->getCurrStateId() == GameState_Login; }, 900)) << lastBubble();
    EXPECT_NE(lastBubble().find("[1031]"), std::string::npos) << lastBubble();
    // The new stand-in lets the player in again, to the role it kept: no duel counted, no
    // money paid.
    ASSERT_TRUE(enterAgain()) << lastBubble();
    const Json after = keptRole();
    EXPECT_EQ(after["Arena"]["Info"]["CombatInfo"]["CombatCount"], before["Arena"]["Info"]["CombatInfo"]["CombatCount"]);
    for (const char* money : {"MoneyGold", "MoneyDiamond", "RankMoney"}) {
        EXPECT_EQ(after["EnterGame"]["BaseInfo"]["Wealth"][money], before["EnterGame"]["BaseInfo"]["Wealth"][money]) << money;
        EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"][money], after["EnterGame"]["BaseInfo"]["Wealth"][money]) << money;
    }
    EXPECT_EQ(winShows, 0);
}

}  // namespace
