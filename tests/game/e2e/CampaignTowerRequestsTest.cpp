// The campaign's sweeps, star awards and new rounds of attempts, and the tower, against the
// stand-in server: what each request sends, what its answer leaves in the player's state and
// which windows and events follow. The tower floor, a hero trial, an expedition base and every
// world and legion battle are fought end to end, each battle played headless by the battle
// program from the ready answer alone, as the server checks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "native/kqGlobalUtil.hpp"
#include "protocol/EErrorCode.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerBattle.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using nettest::Json;
using nettest::upperMd5;
using namespace ELevelMode;

// One text serves both sides: it is the server's Enter_Game_Req ticket and the client's
// markLoggedIn ticket, and it ends the string hashed into each expected battle ticket. If the two
// sides held different texts, the expected hashes below would no longer match.
constexpr const char* kCampaignLoginTicket = "SP2-LOGIN-TICKET";
using standin::kGuanYu;

// Adds to the shared record of windows and events what the campaign, tower, trial and expedition
// requests open. The listeners write here while a test flushes answers, and the test then reads
// counts and contents, so no real window is needed.
struct ModesScreens : standin::RecordedScreens {
    std::vector<Json> sweeps, levelUps;
    // Sweeps and level-ups go into separate lists, which cannot tell which came first; this one
    // takes an entry from both, so the order across them can be checked.
    std::vector<std::string> order;
    // The level-up window's close callback is kept and not run, so the test decides when the
    // player closes the window and can look at the state before that.
    std::function<void()> closeLevelUp;
    // Each entry holds the answer shown and whether the balance window was opened for a sweep.
    std::vector<std::pair<Json, bool>> balances;
    int pataWnds = 0, ranks = 0, trialWnds = 0, expeditionRanks = 0, stepResets = 0;
    // Each entry pairs the sweep's answer with the experience gain given to the window.
    std::vector<std::pair<Json, double>> trialSweeps;
};

// Records as recordShown does, and the campaign's sweeps and level-ups in order, the tower's,
// the trials' and the expedition's windows.
void recordModes(standin::Listening& listening, ModesScreens& ui) {
    standin::recordShown(listening, ui);
    // The event's fields are copied into one JSON object, so they stay readable after the event is
    // gone; the tests look them up by these keys, such as "gain" and "rewards".
    listening.on<kqShowLevelSweep>([&ui](const kqShowLevelSweep& r) {
        ui.sweeps.push_back({{"mode", r.levelMode}, {"force", r.forceMapId}, {"level", r.forceLevelId},
                             {"rewards", r.rewardData}, {"gain", r.expGain}});
        ui.order.push_back("sweep");
    });
    listening.on<kqShowNewRoleLevelSweep>([&ui](const kqShowNewRoleLevelSweep& r) {
        ui.levelUps.push_back(r.sweepAnswer);
        ui.order.push_back("levelUp");
        ui.closeLevelUp = r.onClose;
    });
    listening.on<kqShowPata>([&ui](const kqShowPata&) { ++ui.pataWnds; });
    listening.on<kqShowPataBalanceWin>([&ui](const kqShowPataBalanceWin& r) { ui.balances.push_back({r.answer, r.sweep}); });
    listening.on<kqShowPataScoreRank>([&ui](const kqShowPataScoreRank&) { ++ui.ranks; });
    listening.on<kqShowHeroTrial>([&ui](const kqShowHeroTrial&) { ++ui.trialWnds; });
    listening.on<kqShowYuanZhengRank>([&ui](const kqShowYuanZhengRank&) { ++ui.expeditionRanks; });
    listening.on<kqResetYuanZhengStep>([&ui](const kqResetYuanZhengStep&) { ++ui.stepResets; });
    listening.on<kqShowTrialSweep>([&ui](const kqShowTrialSweep& r) { ui.trialSweeps.push_back({r.answer, r.expGain}); });
}

class CampaignTowerTest : public standin::StandInTest {
protected:
    // The steps depend on each other: the server exists before it is told of the ticket, the
    // transport is set before a test sends anything, and the listeners and the battle system are
    // in place before an answer can raise an event or start a battle.
    CampaignTowerTest() {
        const Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        server = std::make_shared<standin::StandInTransport>(fixture);
        server->state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kCampaignLoginTicket}}, {});
        net().setTransport(server);
        *g_GameData = fixture["EnterGame"];
        // The game data has just been given its own copy of the fixture's EnterGame part. A later
        // change to the server's records therefore reaches the client through an answer and not by
        // itself, which several tests rely on.
        login->markLoggedIn(Json(7), "account", kCampaignLoginTicket);
        // The listeners hold a reference to modes, so they are made here, once modes is built, and
        // they must be gone before modes is.
        modesListening.emplace();
        recordModes(*modesListening, modes);
        g_CombatSystem = kqCombatSystem::create();
        // The shipped data: the heroes fight, and the role's experience curve is the one the
        // stand-in counts by.
        config.init();
        // The global points into this test object, so it is valid just as long as the fixture
        // lives; the destructor clears it before config is destroyed.
        g_DataConfig = &config;
    }
    // g_NewFuncOpen is created by the level-up test alone; for the other tests the delete acts on
    // null and does nothing. Both globals are reset so that the next test does not meet a pointer
    // into a destroyed fixture.
    ~CampaignTowerTest() override {
        delete g_NewFuncOpen;
        g_NewFuncOpen = nullptr;
        g_DataConfig = nullptr;
    }
    // The error bubble of the last refusal since the bubble was cleared.
    bool refusedWith(int code) const { return lastBubble().find("[" + std::to_string(code) + "]") != std::string::npos; }
    // Recognises a refusal of whatever code by the form of the bubble, a full stop directly
    // followed by a bracket. It reads the last bubble alone, so a loop over several requests has
    // to clear the bubble before each one.
    bool refused() const { return lastBubble().find(".[") != std::string::npos; }
    // Casts away const so a test can change the server's own records in place. The client does not
    // see the change until an answer carries it, which lets a test set up a state such as a score
    // or a VIP level on the server's side alone.
    Json& serverFixture() { return const_cast<Json&>(server->state.fixture()); }
    // Each round of a campaign sweep costs a sweep token.
    void giveSweepTokens() {
        // Replaces the whole bag list with one stack of ten. The table test uses four of them,
        // three normal rounds and one elite; the level-up test sweeps ten rounds and uses them
        // all.
        serverFixture()["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 1}, {"TemplateId", 9000001}, {"Count", 10}, {"Level", 1}}});
    }
    kqWarPathHandler& warPath() { return *g_Self->kWarPathHandler; }
    kqFubenHandler& fuben() { return *g_Self->kFubenHandler; }
    // Looks for the event from position from onwards. A test notes the size of the list before it
    // acts, so an equal event from an earlier step does not count. The start is cut to the list's
    // size, so the iterator cannot pass the end; with from left at 0 the whole test is searched.
    bool saw(const std::string& event, size_t from = 0) const {
        return std::find(modes.events.begin() + static_cast<long>(std::min(from, modes.events.size())), modes.events.end(),
                         event) != modes.events.end();
    }

    // The Result the battle program gives the started level battle, as the server checks it.
    int playedResult(const std::string& program) {
        // The record is what the client stored from the ready answer, so the program is given the
        // same battle the client was given. It is null when the ready request was refused or its
        // answer has not been flushed yet.
        const Json* battle = g_CombatSystem->combatData->getRecord(COMBAT_TYPE_LEVEL);
        if (!battle) {
            // gtest's fatal assertions work only in functions that return void, so this helper
            // reports the failure and returns 0. A lost battle gives 0 too; winLevel10001 stops on
            // both, because it asks for a result above 0.
            ADD_FAILURE() << "no level battle started";
            return 0;
        }
        const kqserver::BattleRun run = kqserver::runBattleProgram(
            program, Json{{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}});
        if (!run.outcome) ADD_FAILURE() << run.error;
        return run.outcome ? (*run.outcome)["result"].get<int>() : 0;
    }

    // Starts level 10001 with Guan Yu, plays it as the server will check it and puts the won
    // result in the client's result, not yet sent.
    void winLevel10001(const std::string& program, int& result) {
        // The request queues an answer and flush() delivers it, which starts the battle; only then
        // is there a record for playedResult to read.
        kqNetMsgBattle::LevelBattleReady_Req(ELevelMode_Normal, 1, 10001, 0, kGuanYu);
        flush();
        // A failed ASSERT leaves this helper but not the test that called it, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE. That is also why the result comes back through a
        // reference: the function has to return void.
        ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_LEVEL);
        result = playedResult(program);
        ASSERT_GT(result, 0);
        g_CombatSystem->combatResult->clientBattleResult.Result = result;
    }

    ModesScreens modes;
    kqDataConfig config;
    // Last, so its openers go first.
    std::optional<standin::Listening> modesListening;
};

// ---- the campaign ---------------------------------------------------------------------------

TEST_F(CampaignTowerTest, SweepsStarAwardsAndNewRoundsTable) {
    // The client's stars are set directly, without a request. The force then has 3 + 2 = 5 stars
    // in normal mode, which is enough for the award at 5 and short of the one at 10, and the last
    // rows of the table use both sides of that line.
    warPath().updateLevelStar(ELevelMode_Normal, 1, 10003, 3);
    warPath().updateLevelStar(ELevelMode_Elite, 1, 10003, 3);
    // Stages 3 and 6 at three and two stars: the force's five stars for its first box.
    serverFixture()["Campaign"]["Progress"]["1"]["10006"] =
        Json{{"LevelId", 10006}, {"ObtainStar", 2}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    warPath().updateLevelStar(ELevelMode_Normal, 1, 10006, 2);
    // A normal sweep reports its counts, which the client leaves alone.
    serverFixture()["Campaign"]["Progress"]["1"]["10003"]["Count"] = 7;
    giveSweepTokens();
    size_t firstSent = 0;  // the case's request, before what its answer sends
    // The rows share one player and one server and run in order, so each may depend on those
    // before it: the elite sweep uses the last attempt, the next is refused, the new round gives
    // attempts back, and a second new round is then refused. Moving or removing a row changes what
    // the later ones meet.
    struct Case {
        const char* name;
        std::function<void()> send;
        int refusedWith;  // 0: answered
        std::function<void()> check;
    };
    const Case cases[] = {
        {"normal sweep of three", [] { kqNetMsgWarPath::SaoDang_Req(ELevelMode_Normal, 1, 10003, 3); }, 0,
         [&] {
             // Indexed from the start of the case and not taken from the end of the list, because
             // the answer may make the client send further requests after this one.
             EXPECT_EQ(server->sent[firstSent]["Msg"]["Count"], 3);
             ASSERT_EQ(modes.sweeps.size(), 1u);
             // A row a round, its gold apart from its items.
             const Json& rounds = modes.sweeps[0]["rewards"]["RewardList"];
             // Three rounds swept give three entries; each holds its gold as one sum, 50 + 130 =
             // 180, while the sword stands in the item list.
             ASSERT_EQ(rounds.size(), 3u);
             // Stage 3's dialog: its list's 50 gold, a sword and 5 role experience, its own 130
             // gold, and the force's 10 role experience of its label.
             EXPECT_EQ(rounds[0]["AwardGold"], 50 + 130);
             EXPECT_EQ(rounds[0]["ItemList"][0], Json::parse(R"({"AwardType": 6, "AwardId": 1001003, "AwardCount": 1})"));
             // The window gets the experience of all rounds together: 15 for each round, 45 for
             // the three.
             EXPECT_EQ(modes.sweeps[0]["gain"], 3 * (5 + 10));
             EXPECT_FALSE(warPath().getLevelInfo(ELevelMode_Normal, 1, 10003)->contains("Count"));
         }},
        {"a level of two stars is not swept", [] { kqNetMsgWarPath::SaoDang_Req(ELevelMode_Normal, 1, 10002, 1); },
         EErrorCode_LevelLimit, nullptr},
        {"an elite sweep takes an attempt", [] { kqNetMsgWarPath::SaoDang_Req(ELevelMode_Elite, 1, 10003, 1); }, 0,
         [&] { EXPECT_EQ(warPath().getLevelInfo(ELevelMode_Elite, 1, 10003)->at("Count"), 3); }},
        {"no attempt left", [] { kqNetMsgWarPath::SaoDang_Req(ELevelMode_Elite, 1, 10003, 1); }, EErrorCode_LevelLimit,
         nullptr},
        {"a new round", [] { kqNetMsgWarPath::ResetEliteLevel_Req(1, 10003, ELevelMode_Elite); }, 0,
         [&] {
             // The level's record must show both halves of the reset: the attempts used go from 3
             // back to 0, and the rounds opened go from 0 to 1. The diamonds are read from the
             // client's game data, so the answer's wealth must have been applied as well.
             const Json* r = warPath().getLevelInfo(ELevelMode_Elite, 1, 10003);
             EXPECT_EQ(r->at("Count"), 0);
             EXPECT_EQ(r->at("RefreshCount"), 1);
             EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 450);
         }},
        {"no new round while attempts are left", [] { kqNetMsgWarPath::ResetEliteLevel_Req(1, 10003, ELevelMode_Elite); },
         EErrorCode_InvalidRequest, nullptr},
        {"the five-star award", [] { kqNetMsgWarPath::ForceStarAwardObtain_Req(ELevelMode_Normal, 1, 5); }, 0,
         [&] {
             // The award has to be marked as taken in the client's own record, on which a later
             // question about it depends, and its contents have to be shown in a popup.
             EXPECT_TRUE(warPath().isGetForceAward(ELevelMode_Normal, 1, 5));
             ASSERT_FALSE(modes.popups.empty());
         }},
        {"an award taken once only", [] { kqNetMsgWarPath::ForceStarAwardObtain_Req(ELevelMode_Normal, 1, 5); },
         EErrorCode_AwardNotDue, nullptr},
        {"stars not reached", [] { kqNetMsgWarPath::ForceStarAwardObtain_Req(ELevelMode_Normal, 1, 10); },
         EErrorCode_AwardNotDue, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the bubble keeps a refusal in one row from being read as the outcome of the
        // next, since an answered request need not set a new bubble.
        g_Bubble->clearLastBubbleText();
        const size_t eventsBefore = modes.events.size();
        firstSent = sentCount();
        c.send();
        flush();
        if (c.refusedWith)
            EXPECT_TRUE(refusedWith(c.refusedWith)) << lastBubble();
        else
            EXPECT_FALSE(refused()) << lastBubble();
        // The row's name decides which event is expected: an answered row with "award" in its name
        // must raise the star award event, and one with "round" the reset event. "an award taken
        // once only" holds the word too, but is refused and so left out. Renaming a row can add or
        // drop a check.
        if (!c.refusedWith && std::string(c.name).find("award") != std::string::npos) {
            EXPECT_TRUE(saw("Event_ForceStarAwardObtain_Ack", eventsBefore));
        }
        if (!c.refusedWith && std::string(c.name).find("round") != std::string::npos) {
            EXPECT_TRUE(saw("Event_ResetEliteLevel_Ack", eventsBefore));
        }
        if (c.check) c.check();
    }
}

TEST_F(CampaignTowerTest, AWonLevelRecordsItsStarsAndMovesTheCampaignOn) {
    const std::string program = kqserver::defaultBattleProgram();
    // Without the battle program there is no result that the server's own check would agree with,
    // so the test is skipped instead of failing.
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    // After this call the normal campaign stands at level 10001 with 10002 still hidden. Both are
    // checked before the fight, so that the moves seen afterwards can be put down to the win.
    warPath().onAfterEnterGame();
    kqLevelMode& normal = *warPath().mode(ELevelMode::ELevelMode_Normal);
    ASSERT_EQ(normal.curLevelId(), 10001);
    EXPECT_FALSE(warPath().isVisibleLevel(ELevelMode_Normal, 1, 10002));

    int result = 0;
    ASSERT_NO_FATAL_FAILURE(winLevel10001(program, result));
    g_CombatSystem->combatResult->sendServerResult();
    // Noted after the result is sent and before its answer is delivered, so the event found must
    // come from the answer and not from the sending.
    const size_t from = modes.events.size();
    flush();
    EXPECT_FALSE(refused()) << lastBubble();
    EXPECT_TRUE(saw("Event_LevelBattleResultSyn_Ack", from));

    // The stars went into the game data's force records, and what they decide followed.
    EXPECT_EQ(warPath().getLevelStar(ELevelMode_Normal, 1, 10001), result);
    EXPECT_EQ(game()["GameLevelInfo"]["ForceRecordList"][0]["ForceId"], 1);
    EXPECT_EQ(normal.curLevelId(), 10002);
    EXPECT_TRUE(warPath().isVisibleLevel(ELevelMode_Normal, 1, 10002));
    EXPECT_FALSE(warPath().getLevelInfo(ELevelMode_Normal, 1, 10001)->contains("Count")) << "normal levels count nothing";
}

// A won level whose result's answer is lost on the way: late, garbled, cut short, another
// message, dropped, or the server started again in between. The client sends the result again
// and takes the first good answer; the server answers a repeat with its first answer, so the
// win shows once and the gold rises once (after a restart nothing is held to pay twice).
struct LostAnswer {
    const char* name;
    // What reaches the client for the first send (nothing: it never comes, or comes late).
    std::function<std::optional<std::string>(const std::string& answer)> first;
    // The first answer is also handed over after the resend has been answered, to show that the
    // client ignores it by then.
    bool late = false;
    // A new server replaces the old one before the resend. It has no memory of the battle or of
    // the first result, so here the resend is refused, where in the other cases it is answered.
    bool restart = false;
};

// Adds the lost-answer case as the parameter. Each case runs on its own fixture, so the gold and
// the stars of one do not reach another.
class ResultAnswerLostTest : public CampaignTowerTest, public ::testing::WithParamInterface<LostAnswer> {};

TEST_P(ResultAnswerLostTest, TheWinShowsOnceAndIsPaidOnce) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    const LostAnswer& c = GetParam();
    // The starting gold is read from the server's record; at the end both the server's and the
    // client's gold are measured against it.
    const long long gold = serverFixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"];
    int result = 0;
    ASSERT_NO_FATAL_FAILURE(winLevel10001(program, result));
    const size_t from = modes.events.size();
    g_CombatSystem->combatResult->sendServerResult();
    ASSERT_EQ(server->answers.size(), 1u);
    // The server has already taken the first result and paid for it; just its answer is held back
    // here. The request's number and the text are kept and the queue is emptied, so a later
    // flush() cannot deliver it by accident.
    const auto [firstId, firstText] = server->answers.front();
    server->answers.clear();

    if (c.restart) {
        // The fixture is loaded again from its file, so the new server starts with the original
        // gold and without the battle. The last request number is carried over, so the numbering
        // goes on from where the client stands.
        auto restarted = std::make_shared<standin::StandInTransport>(kqserver::loadFixture(kqserver::defaultFixturePath()));
        restarted->last = server->last;
        server = restarted;
        net().setTransport(server);
    }
    // A case that returns no text hands nothing over, and the client goes on waiting. The others
    // deliver their bad text under the first request's own number, so the client takes it for the
    // answer to that request.
    if (std::optional<std::string> text = c.first(firstText)) net().onAnswer(firstId, *text);
    // If the bad text has already made the client send again, an answer is queued and the wait is
    // skipped. Otherwise time is moved past the timeout, which must bring the resend.
    if (server->answers.empty()) h.stepSeconds(15.2);  // no answer to read: the request times out
    ASSERT_EQ(server->answers.size(), 1u) << "the result goes again, once";
    EXPECT_EQ(server->sent.back()["Header"]["MsgID"], MSG_ID::LevelBattleResultSyn_Req);
    flush();
    // By now the second answer has been accepted. If this one were taken as well, the event would
    // be counted twice and the check below would see 2 instead of 1.
    if (c.late) net().onAnswer(firstId, firstText);  // the first answer, 20 s on

    const auto shown = std::count(modes.events.begin() + static_cast<long>(from), modes.events.end(),
                                  std::string("Event_LevelBattleResultSyn_Ack"));
    // The pending flag has to be down in every case, also after a refusal; otherwise the client
    // would still count the result as under way.
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    if (c.restart) {
        // A refusal must not look like a win: no result event is raised, the bubble carries the
        // code for a wrong battle ticket, and the new server's gold is what it was loaded with.
        // The checks for a paid win do not apply, so the case ends here.
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(refusedWith(EErrorCode_BattleTicketWrong)) << lastBubble();
        EXPECT_EQ(serverFixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], gold) << "nothing held, nothing paid";
        return;
    }
    EXPECT_EQ(shown, 1) << "the result window opens once";
    EXPECT_FALSE(refused()) << lastBubble();
    // Stage 10001's gold, its award list's 50 and its own 110, paid once.
    const long long paid = result > 0 ? 160 : 0;
    // The server received the result twice, so paying for each would leave gold + 320 here. The
    // client's gold is compared separately, because it comes from the one answer the client
    // accepted.
    EXPECT_EQ(serverFixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], gold + paid);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"], gold + paid);
    EXPECT_EQ(warPath().getLevelStar(ELevelMode_Normal, 1, 10001), result);
}

// Each row gives the name, what reaches the client first, then the late and restart flags, which
// are false when left out. The last lambda makes the row's name part of the test's name, so the
// names must differ from each other and hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultAnswerLostTest,
    ::testing::Values(
        LostAnswer{"Late", [](const std::string&) { return std::nullopt; }, true},
        LostAnswer{"Garbage", [](const std::string&) { return std::string("<html>502 Bad Gateway</html>"); }},
        LostAnswer{"Truncated", [](const std::string& a) { return a.substr(0, a.size() / 2); }},
        LostAnswer{"AnotherMessage",
                   [](const std::string&) { return nettest::answerText(MSG_ID::GetNotice_Ack, nettest::retMsg(0)); }},
        LostAnswer{"Dropped", [](const std::string&) { return std::nullopt; }},
        LostAnswer{"ServerRestartedBetween", [](const std::string&) { return std::nullopt; }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTowerTest, ASweepThatRaisesTheRoleLevelShowsTheLevelUpFirst) {
    g_NewFuncOpen = kqNewFuncOpen::create();
    g_NewFuncOpen->powerOn = true;
    // 34 of 50 at level 12: ten rounds of 15 rise through 13 (60) and 14 (70) to 15.
    giveSweepTokens();
    // Ten rounds at one token each use up the whole stack, and at 15 experience a round they bring
    // 150.
    kqNetMsgWarPath::SaoDang_Req(ELevelMode_Normal, 1, 10003, 10);
    flush();
    ASSERT_EQ(modes.levelUps.size(), 1u);
    EXPECT_EQ(modes.levelUps[0]["roleExpAdd"], 150);
    // Before the level-up window closes, the sweep must not have been shown at all; the answer's
    // rewards wait in the callback.
    EXPECT_TRUE(modes.sweeps.empty());
    EXPECT_FALSE(g_Self->levelChange());
    ASSERT_TRUE(modes.closeLevelUp);
    // Running the close callback stands for the player closing the window, and it is what opens
    // the sweep window.
    modes.closeLevelUp();
    ASSERT_EQ(modes.sweeps.size(), 1u);
    EXPECT_EQ(modes.sweeps[0]["gain"], 150);
    EXPECT_EQ(modes.order, (std::vector<std::string>{"levelUp", "sweep"}));
    EXPECT_EQ(game()["BaseInfo"]["Level"], 15);
    // 34 + 150 = 184; less 50, 60 and 70 for levels 12, 13 and 14, this leaves 4 at level 15.
    EXPECT_EQ(game()["BaseInfo"]["Exp"], 4);
}

// Hands answers straight to the handlers, with no server between. Ret is 0, so each counts as a
// success and the handler must itself notice that the data is null, an array, or an object whose
// LevelInfo is a string and whose Wealth is a number.
TEST_F(CampaignTowerTest, AnswersWithoutTheirPartsChangeNothing) {
    warPath().updateLevelStar(ELevelMode_Elite, 1, 10003, 3);
    // Copied by value, as is the wealth below; a reference would follow a change to the record and
    // the comparison could not fail.
    const Json before = *warPath().getLevelInfo(ELevelMode_Elite, 1, 10003);
    const Json wealth = game()["BaseInfo"]["Wealth"];
    for (const Json& data : {Json(), Json::array(), Json{{"LevelMode", 2}, {"ForceId", 1}, {"LevelInfo", "x"}, {"Wealth", 5}}}) {
        kqNetMsgWarPath::ResetEliteLevel_Ack(Json{{"Ret", 0}, {"RetData", data}});
        kqNetMsgWarPath::SaoDang_Ack(Json{{"Ret", 0}, {"RetData", data}});
        kqNetMsgPata::PataSaoDang_Ack(Json{{"Ret", 0}, {"RetData", data}});
    }
    // The tower information is given an array in place of its object; it must be left unset
    // instead of being stored in a form the tower's readers cannot use.
    kqNetMsgPata::PataInfo_Ack(Json{{"Ret", 0}, {"RetData", Json::array()}});
    EXPECT_EQ(*warPath().getLevelInfo(ELevelMode_Elite, 1, 10003), before);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"], wealth);
    EXPECT_FALSE(fuben().pataInfo().has_value());
}

// ---- the tower --------------------------------------------------------------------------------

TEST_F(CampaignTowerTest, ATowerFloorIsFoughtEndToEnd) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    // Opening the tower sends its information request; the window and the stored information
    // follow from the answer, so both are checked after flush().
    fuben().openPata();
    flush();
    ASSERT_TRUE(fuben().pataInfo().has_value());
    EXPECT_EQ(modes.pataWnds, 1);
    const int floor = (*fuben().pataInfo()).at("CurLevel").get<int>();
    ASSERT_EQ(floor, 1);

    g_Self->kGodEquipHandler->setCurGodEquipId(5);
    const size_t from = modes.events.size();
    // Five of the player's best against the door's five of the shipped table, as its page shows.
    const Json lineup = Json::array({1005, 1014, 1006, 1025, 1001, 0, 0, 0, 0, 0, 0, 0});
    kqNetMsgPata::PataFight_Req(floor, EPataLevelIndex::Right, 3, lineup);
    // Read before flush(), while the fight request is still the last one sent. Treasure 5 was
    // chosen before it and must be in its body.
    EXPECT_EQ(lastBody()["GodEquipId"], 5);
    flush();
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_PATA);
    EXPECT_TRUE(saw("Event_PataFight_Ack", from));
    // The player picks another treasure while the battle runs.
    g_Self->kGodEquipHandler->setCurGodEquipId(9);

    // The battle played headless, as the server will check it.
    const Json* battle = g_CombatSystem->combatData ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_PATA) : nullptr;
    // The check comes before the program is run, since the next line reads through the pointer.
    ASSERT_NE(battle, nullptr);
    const kqserver::BattleRun run =
        kqserver::runBattleProgram(program, Json{{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", 7}, {"auto", true}});
    ASSERT_TRUE(run.outcome) << run.error;
    const int result = (*run.outcome)["result"].get<int>();
    EXPECT_GT(result, 0) << run.outcome->dump();

    g_CombatSystem->combatResult->clientBattleResult.Result = result;
    g_CombatSystem->combatResult->sendServerResult();
    // Copied before the answer is delivered, because lastBody() follows the newest request and
    // handling the answer may send another.
    const Json sent = lastBody();
    EXPECT_EQ(server->sent.back()["Header"]["MsgID"], MSG_ID::PataFightResult_Req);
    // Treasure 9 was picked after the fight had started, so a result that read the current choice
    // would say 9. The result must describe the battle that was fought, with the floor, door,
    // formation and lineup its request named.
    EXPECT_EQ(sent["GodEquipId"], 5);
    EXPECT_EQ(sent["CurLevel"], floor);
    EXPECT_EQ(sent["LevelIndex"], EPataLevelIndex::Right);
    EXPECT_EQ(sent["FormationId"], 3);
    EXPECT_EQ(sent["LayOut"], lineup);
    // The seed comes from the ready answer and goes back unchanged. With result 3 and seed 12345
    // the hashed text is "Result:3;Energy:0;RandomSeed:12345;LevelId:2;PlayerId:0;Ticket:"
    // followed by the login ticket. The fields' order and separators are part of the hash, so a
    // change to one of them breaks the match.
    const Json seed = (*battle)["BattleInfo"]["RandomSeed"];
    EXPECT_EQ(sent["RandomSeed"], seed);
    EXPECT_EQ(sent["BattleResult"]["Ticket"],
              upperMd5("Result:" + std::to_string(result) + ";Energy:0;RandomSeed:" + seed.dump() +
                       ";LevelId:2;PlayerId:0;Ticket:" + kCampaignLoginTicket));
    const size_t beforeResult = modes.events.size();
    flush();
    EXPECT_FALSE(refused()) << lastBubble();
    EXPECT_TRUE(saw("Event_PataFightResult_Ack", beforeResult));
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    ASSERT_TRUE(fuben().lastFightResult());
    EXPECT_EQ(fuben().lastFightResult()->result, result);
    // The win must move the stored information on by one floor and bring its score, without the
    // window being asked for again.
    EXPECT_EQ((*fuben().pataInfo()).at("CurLevel"), floor + 1);
    EXPECT_EQ((*fuben().pataInfo()).at("PataScoreInfo").at("TotalScore"), 15);
    EXPECT_EQ(modes.pataWnds, 1);  // the fight's record opens nothing

    // A won floor lets each of its cards turn once; the award popup waits for the card.
    const size_t popups = modes.popups.size();
    // Turning a card sets which card is turned and raises an event, but opens no popup at this
    // point, so the popup count noted before must still hold.
    kqNetMsgPata::PataRandAward_Req(2);
    flush();
    EXPECT_EQ(fuben().turnedCard(), 2);
    EXPECT_EQ(modes.popups.size(), popups);
    EXPECT_TRUE(saw("Event_PataRandAward", beforeResult));
    kqNetMsgPata::PataRandAward_Req(2);
    flush();
    EXPECT_TRUE(refusedWith(EErrorCode_AwardNotDue)) << lastBubble();

    // The score award of 300 (the first shipped threshold, reached here by the server's own
    // total), then the sweep of floor 2 and the ranking.
    serverFixture()["Pata"]["Info"]["PataScoreInfo"]["TotalScore"] = 315;
    kqNetMsgPata::PataScoreAward_Req(300);
    flush();
    // The threshold itself is recorded as taken. Its popup is the first since the count was noted,
    // which shows that the card's award opened none.
    EXPECT_EQ((*fuben().pataInfo()).at("PataScoreInfo").at("ScoreAwardList"), Json::array({300}));
    EXPECT_EQ(modes.popups.size(), popups + 1);
    kqNetMsgPata::PataSaoDang_Req(2, EPataLevelIndex::Left);
    flush();
    ASSERT_EQ(modes.balances.size(), 1u);
    // The flag tells the balance window that it was opened for a sweep. The sweep also counts as
    // clearing floor 2, so the current floor becomes 3.
    EXPECT_TRUE(modes.balances[0].second);
    EXPECT_EQ((*fuben().pataInfo()).at("CurLevel"), 3);
    kqNetMsgPata::TopPataScoreList_Req();
    flush();
    EXPECT_EQ(modes.ranks, 1);
    ASSERT_TRUE(fuben().topScoreListAckData().has_value());
    // The role's 335 points (315, then the sweep's 20) put it above the fixture's best, Tào Tháo's 120.
    EXPECT_EQ((*fuben().topScoreListAckData()).at("RankList").at(0).at("RankValue"), 335);
    EXPECT_EQ((*fuben().topScoreListAckData()).at("RankList").at(1).at("PlayerInfo").at("RoleName"), "Tào Tháo");
}

// Takes a good ready answer from the queue, changes the ticket alone and delivers it. All else in
// it is valid, so whatever stops the battle can be put down to the ticket.
TEST_F(CampaignTowerTest, ATowerReadyAnswerWithABadTicketStartsNothing) {
    kqNetMsgPata::PataFight_Req(1, EPataLevelIndex::Left, 0, kGuanYu);
    ASSERT_EQ(server->answers.size(), 1u);
    // The answer as the server sent it, with its ticket spoilt.
    Json answer = Json::parse(server->answers[0].second);
    // Emptied so that the unspoilt answer is not delivered as well.
    server->answers.clear();
    answer["Msg"]["RetData"]["BattleInfo"]["Ticket"] = "not the ticket";
    const size_t from = modes.events.size();
    // Delivered under the number of the request just sent, so the client matches it to that
    // request and goes on to check its contents.
    net().onAnswer(server->last, answer.dump());
    // No battle is started and no fight event raised, while the player gets a bubble and the log
    // exactly one line; a silent stop would leave the player waiting for a fight.
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    EXPECT_FALSE(saw("Event_PataFight_Ack", from));
    EXPECT_EQ(countLogs("tower: the start ticket does not match"), 1);
    EXPECT_EQ(lastBubble(), getStringTable(600901));
}

// ---- hero trials ------------------------------------------------------------------------------

TEST_F(CampaignTowerTest, AHeroTrialIsFoughtWithTheCallersRecordAndSwept) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    g_Self->kHerotrialHandler->openHeroTrial();
    flush();
    ASSERT_NE(g_Self->kHerotrialHandler->heroTrialInfo(), nullptr);
    EXPECT_EQ(modes.trialWnds, 1);
    EXPECT_EQ(server->sent.back().count("Msg"), 0u);  // the header alone

    // Whatever form the caller made, it goes out as it is (here without a treasure).
    const Json body = {{"Level", 2}, {"HeroTrialType", 1}, {"LayOut", kGuanYu}, {"FormationId", 4}};
    // A treasure is chosen on purpose while the body names none. The request must leave as the
    // caller wrote it, and the result later has to say 0 and not 5, because it follows the
    // caller's record and not the current choice.
    g_Self->kGodEquipHandler->setCurGodEquipId(5);
    kqNetMsgHeroTrial::HeroTrialFight_Req(body);
    EXPECT_EQ(lastBody(), body);
    const size_t from = modes.events.size();
    flush();
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_HERO_TRIAL);
    EXPECT_TRUE(saw("Event_HeroTrialFight_Ack", from));
    const Json* battle = g_CombatSystem->combatData->getRecord(COMBAT_TYPE_HERO_TRIAL);
    ASSERT_NE(battle, nullptr);
    const kqserver::BattleRun run =
        kqserver::runBattleProgram(program, Json{{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", 12}, {"auto", true}});
    ASSERT_TRUE(run.outcome) << run.error;
    const int result = (*run.outcome)["result"].get<int>();
    g_CombatSystem->combatResult->clientBattleResult.Result = result;
    g_CombatSystem->combatResult->sendServerResult();
    const Json sent = lastBody();
    EXPECT_EQ(sent["Level"], 2);
    // Level and formation come from the body the caller passed. The treasure it left out is
    // reported as 0, though 5 is the chosen one.
    EXPECT_EQ(sent["GodEquipId"], 0);
    EXPECT_EQ(sent["FormationId"], 4);
    const Json seed = (*battle)["BattleInfo"]["RandomSeed"];
    EXPECT_EQ(sent["BattleResult"]["Ticket"],
              upperMd5("Result:" + std::to_string(result) + ";Energy:0;RandomSeed:" + seed.dump() +
                       ";LevelId:2;PlayerId:0;Ticket:" + kCampaignLoginTicket));
    flush();
    EXPECT_FALSE(refused()) << lastBubble();
    ASSERT_TRUE(g_Self->kHerotrialHandler->lastResult());
    EXPECT_EQ(g_Self->kHerotrialHandler->lastResult()->result, result);
    EXPECT_TRUE(saw("Event_HeroTrialResult_Ack", from));
    const Json& trial = (*g_Self->kHerotrialHandler->heroTrialInfo())["HeroTrialList"][0];
    // An attempt is counted for a win and not for a loss. The result is not fixed in advance, so
    // the expected count follows it.
    EXPECT_EQ(trial["CombatCount"], result > 0 ? 1 : 0);

    // Level 1 has three stars: its sweep shows the trial sweep window with the experience.
    kqNetMsgHeroTrial::HeroTrialSaoDang_Req(Json{{"HeroTrialType", 1}, {"Level", 1}});
    flush();
    ASSERT_EQ(modes.trialSweeps.size(), 1u);
    EXPECT_EQ(modes.trialSweeps[0].second, 10);  // the trial's role experience in the shipped table
    EXPECT_TRUE(saw("Event_HeroTrialSaoDang_Ack", from));
}

TEST_F(CampaignTowerTest, AHeroTrialReadyAnswerWithABadTicketChangesNothing) {
    kqNetMsgHeroTrial::HeroTrialFight_Req(Json{{"HeroTrialType", 1}, {"Level", 1}, {"LayOut", kGuanYu}});
    ASSERT_EQ(server->answers.size(), 1u);
    Json answer = Json::parse(server->answers[0].second);
    server->answers.clear();
    // Gold is changed along with the ticket: if the handler applied the wealth before checking the
    // ticket, the player would be left with 1 gold. The comparison below shows that the check
    // comes first.
    answer["Msg"]["RetData"]["BattleInfo"]["Ticket"] = "not the ticket";
    answer["Msg"]["RetData"]["Wealth"]["MoneyGold"] = 1;
    const Json wealth = game()["BaseInfo"]["Wealth"];
    const size_t from = modes.events.size();
    net().onAnswer(server->last, answer.dump());
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    // Stricter than looking for one event: nothing at all may be raised by the spoilt answer.
    EXPECT_EQ(modes.events.size(), from);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"], wealth);
    EXPECT_EQ(countLogs("hero trial: the start ticket does not match"), 1);
}

// ---- the expedition ---------------------------------------------------------------------------

TEST_F(CampaignTowerTest, AnExpeditionBaseIsFoughtWithCarriedStatesAndTheChainReset) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    kqYuanZhengHandler& h = *g_Self->kYuanZhengHandler;
    const size_t from = modes.events.size();
    kqNetMsgYuanZheng::YuanZhengInfo_Req();
    flush();
    ASSERT_TRUE(h.levelListInfo().has_value());
    EXPECT_TRUE(saw("Event_YuanZhengWnd_Open", from));
    // Gate 3, the right gate of floor 1.
    kqNetMsgYuanZheng::YuanZhengLevelRival_Req(1, 3);
    flush();
    ASSERT_TRUE(h.yuanZhengLevelRivalAckData().has_value());
    // The opponent's id is read from the answer and passed to the fight request; the result's
    // PlayerId and the ticket must then carry the same number.
    const int rival = (*h.yuanZhengLevelRivalAckData()).at("PlayerInfo").at("ArenaBaseInfo").at("PlayerId").get<int>();

    kqNetMsgYuanZheng::YuanZhengLevelFight_Req(3, 6, kGuanYu, rival);
    flush();
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_YUANZHENG);
    EXPECT_TRUE(saw("Event_YuanZhengFight_Ack", from));
    const Json* battle = g_CombatSystem->combatData->getRecord(COMBAT_TYPE_YUANZHENG);
    ASSERT_NE(battle, nullptr);
    // Both sides' carried hero states go to the program beside the battle itself. They are not
    // part of BattleInfo, and without them the program would play a different battle from the one
    // the ready answer describes.
    Json input = {{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", 3}, {"auto", true},
                  {"HeroStateListInfo", (*battle)["HeroStateListInfo"]},
                  {"PlayerHeroStateListInfo", (*battle)["PlayerHeroStateListInfo"]}};
    const kqserver::BattleRun run = kqserver::runBattleProgram(program, input);
    ASSERT_TRUE(run.outcome) << run.error;
    const int result = (*run.outcome)["result"].get<int>();
    g_CombatSystem->combatResult->clientBattleResult.Result = result;
    g_CombatSystem->combatResult->sendServerResult();
    const Json sent = lastBody();
    // The fight request's own lineup, which the handler kept for its result.
    EXPECT_EQ(h.formationId(), 6);
    EXPECT_EQ(h.layout(), kGuanYu);
    EXPECT_EQ(sent["FormationId"], 6);
    EXPECT_EQ(sent["LayOut"], kGuanYu);
    EXPECT_EQ(sent["PlayerId"], rival);
    const Json seed = (*battle)["BattleInfo"]["RandomSeed"];
    // Here the hash takes the gate, 3, as LevelId and the opponent's id as PlayerId, where the
    // tower and the trial put 0.
    EXPECT_EQ(sent["BattleResult"]["Ticket"],
              upperMd5("Result:" + std::to_string(result) + ";Energy:0;RandomSeed:" + seed.dump() +
                       ";LevelId:3;PlayerId:" + std::to_string(rival) + ";Ticket:" + kCampaignLoginTicket));
    // One hero was sent out, so one state is reported; its first entry is the hero's template id
    // and the second its health.
    ASSERT_EQ(sent["HpMpState"].size(), 1u);
    EXPECT_EQ(sent["HpMpState"][0][0], 1001);
    flush();
    EXPECT_FALSE(refused()) << lastBubble();
    EXPECT_TRUE(saw("Event_YuanZhengFightResultSyn_Ack", from));
    ASSERT_TRUE(h.heroStateListInfo().has_value());
    EXPECT_EQ((*h.heroStateListInfo()).at("HeroStateList").size(), 1u);

    // The gate's box belongs to a won gate, and the result depends on the battle, so the box is
    // asked for after a win alone.
    if (result > 0) {
        const size_t popups = modes.popups.size();
        kqNetMsgYuanZheng::YuanZhengLevelBoxAward_Req(1, 3);
        flush();
        EXPECT_EQ(modes.popups.size(), popups + 1);
    }
    // Resets open at VIP 11.
    serverFixture()["EnterGame"]["BaseInfo"]["VipLevel"] = 11;
    // The VIP level was raised in the server's record and not in the client's, so it is the
    // server's own view that lets the reset through.
    kqNetMsgYuanZheng::YuanZhengReset_Req();
    flush();
    EXPECT_EQ(lastBubble(), getStringTable(500042));
    EXPECT_EQ(modes.stepResets, 1);
    EXPECT_TRUE((*h.levelIndexInfo()).at("LevelIndexList").empty());
    // The current level is worked out from the list of gates passed. The reset has emptied that
    // list, and after this refresh the chain must begin again at 1.
    h.refreshYuanzhengData();
    EXPECT_EQ(h.curLevel(), 1);
    kqNetMsgYuanZheng::TopBgzScoreList_Req();
    flush();
    EXPECT_EQ(modes.expeditionRanks, 1);
}

// The states are set by hand on the started battle, so no battle program is needed. A living hero
// must not be reported as 0: with 1 health of 5000 the share is 0.02 percent, which rounds up to
// 1, while a dead hero stays at 0.
TEST_F(CampaignTowerTest, TheExpeditionResultReportsHeroStatesInWholePercentRoundedUp) {
    kqNetMsgYuanZheng::YuanZhengLevelFight_Req(3, 0, kGuanYu, 200003);
    flush();
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_YUANZHENG);
    kqCombatPlayer* own = g_CombatSystem->getCombatPlayer(ForceType::Left);
    ASSERT_EQ(own->heros.size(), 1u);
    // The least health a living hero can have in whole points, the case where rounding down would
    // report it as dead.
    fighterOf(own->heros[0].get())->setHp(1);
    kqCombatPlayer* other = g_CombatSystem->getCombatPlayer(ForceType::Right);
    ASSERT_FALSE(other->heros.empty());
    fighterOf(other->heros[0].get())->setHp(0);
    g_CombatSystem->combatResult->clientBattleResult.Result = 1;
    g_CombatSystem->combatResult->sendServerResult();
    EXPECT_EQ(lastBody()["HpMpState"][0][1], 1);
    EXPECT_EQ(lastBody()["PlayerHpMpState"][0][1], 0);
}

// The answer is changed to carry a state outside its range at both ends, health of 250 and a
// negative CurMp of -5. The fighter must start at its full health and at 0, so odd carried values
// cannot give it more health than its maximum.
TEST_F(CampaignTowerTest, CarriedStatesAboveTheirMaximumStartAtTheMaximum) {
    kqNetMsgYuanZheng::YuanZhengLevelFight_Req(3, 0, kGuanYu, 200003);
    ASSERT_EQ(server->answers.size(), 1u);
    Json answer = Json::parse(server->answers[0].second);
    server->answers.clear();
    answer["Msg"]["RetData"]["HeroStateListInfo"]["HeroStateList"] =
        Json::parse(R"([{"HeroTemplateId": 1001, "CurHp": 250, "CurMp": -5}])");
    net().onAnswer(server->last, answer.dump());
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_YUANZHENG);
    const kqFighter& guanYu = *fighterOf(g_CombatSystem->getCombatPlayer(ForceType::Left)->heros[0].get());
    EXPECT_EQ(guanYu.state().hp(), guanYu.state().maxHp());
    EXPECT_EQ(guanYu.state().mp(), 0);
}

// ---- the world and legion battles ---------------------------------------------------------------

TEST_F(CampaignTowerTest, EveryWorldAndLegionBattleIsPlayedHeadlessFromItsAnswerAndTakenByTheServer) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    // The three answers give the world map, the legion membership and the legion fight's state, on
    // which the cases below are built; they are sent together and delivered by one flush().
    kqNetMsgWorld::WorldMap_Req();
    kqNetMsgLegion::LegionJoin_Req(7);
    kqNetMsgLegionBattle::LegionFightStateInfo_Req();
    flush();
    ASSERT_EQ(game()["LegionId"], 7);
    kqWorldHandler& world = *g_Self->kWorldHandler;
    g_Self->kLegionBossHandler->chooseFightBoss(Json{{"BossId", 1}, {"State", 0}, {"LeftHP", 100}});
    kqLegionBattleHandler& legionBattle = *g_Self->kLegionBattleHandler;
    legionBattle.onAfterEnterGame();
    // The matched member's request names just the member and no lineup, so a hero is placed in the
    // handler's own fight formation beforehand. The other cases pass their lineup in the request.
    legionBattle.fightFormation(1)->slots[1] = 1001;
    // The city fight takes three lineups of twelve places; the second and third are sent empty.
    const Json noHeroes = Json::parse("[0,0,0,0,0,0,0,0,0,0,0,0]");

    // A row says how to start one battle and what must follow. The loop does the same for each:
    // ready request, battle record, headless run, result, ticket, and then the row's own check
    // with the result.
    struct Case {
        const char* name;
        std::function<void()> ready;
        int combatType;
        const char* event;  // raised by the ready answer, or null
        int resultId;
        std::string levelId;  // the ticket's, "" for the boss's damage
        std::function<void(int result)> check;
    };
    const Case cases[] = {
        {"a guarded node", [] { kqNetMsgWorld::NpcResourceFight_Req(3, kGuanYu, Json{{"nodeId", 2011}}); }, COMBAT_TYPE_OCCUPY_RES,
         "Event_World_OccupyResFightAck", MSG_ID::NpcResourceFightResult_Req, "2011",
         [&](int result) {
             ASSERT_TRUE(world.heldAnswer(kqWorldHandler::Answer::NpcResourceFightResult));
             // The handler keeps the answer of the result for whoever shows it later; it has to
             // name the node that was fought over, not just the outcome.
             EXPECT_EQ(world.heldAnswer(kqWorldHandler::Answer::NpcResourceFightResult)->nodeId, 2011);
             EXPECT_EQ(world.heldAnswer(kqWorldHandler::Answer::NpcResourceFightResult)->result, result);
             // A won node leaves the list of guarded nodes and a lost one stays, so the list is
             // empty exactly when the result is above 0. The rows below follow the same pattern,
             // and the test holds for either outcome.
             EXPECT_EQ(world.worldData()["NpcResInfo"]["NpcResList"].empty(), result > 0);
         }},
        {"another player's node", [] { kqNetMsgWorld::PlayerResourceFight_Req(3, kGuanYu, Json{{"nodeId", 2021}}); },
         COMBAT_TYPE_OCCUPY_PLAYER, "Event_World_OccupyPlayerFightAck", MSG_ID::PlayerResourceFightResult_Req, "2021",
         [&](int result) {
             ASSERT_TRUE(world.heldAnswer(kqWorldHandler::Answer::PlayerResourceFightResult));
             EXPECT_EQ(world.heldAnswer(kqWorldHandler::Answer::PlayerResourceFightResult)->nodeId, 2021);
             EXPECT_EQ(world.worldData()["PlayerResInfo"]["PlayerResList"].empty(), result > 0);
         }},
        {"a rob point", [] { kqNetMsgWorld::RandResourceFight_Req(3, kGuanYu, Json{{"AreaId", 33}}); }, COMBAT_TYPE_RANDROB,
         "Event_World_RandRobFightAck", MSG_ID::RandResourceFightResult_Req, "33",
         [&](int result) {
             ASSERT_TRUE(world.heldAnswer(kqWorldHandler::Answer::RandResourceFightResult));
             EXPECT_EQ(world.heldAnswer(kqWorldHandler::Answer::RandResourceFightResult)->areaId, 33);
             EXPECT_EQ(world.worldData()["AreaRandResInfo"]["AreaRandResList"].empty(), result > 0);
         }},
        {"another player's city",
         [&] {
             kqNetMsgWorld::PlayerCityFight_Req(Json{{"NodeId", 3003}, {"FormationId1", 3}, {"LayOut1", kGuanYu}, {"FormationId2", 0},
                                                     {"LayOut2", noHeroes}, {"FormationId3", 0}, {"LayOut3", noHeroes}});
         },
         COMBAT_TYPE_OCCUPY_CITY, "Event_World_OccupyCityFightAck", MSG_ID::PlayerCityFightResult_Req, "3003",
         [&](int result) {
             ASSERT_TRUE(world.heldAnswer(kqWorldHandler::Answer::PlayerCityFightResult));
             EXPECT_EQ(world.heldAnswer(kqWorldHandler::Answer::PlayerCityFightResult)->nodeId, 3003);
             // The map lists one city before the fight; a win adds the conquered one, and a loss
             // leaves the list at one.
             EXPECT_EQ(world.worldData()["OccupyCityInfo"]["OccupyCityList"].size(), result > 0 ? 2u : 1u);
         }},
        {"the expedition event's task",
         [] { kqNetMsgWorld::BgzTaskFight_Req(3, kGuanYu, Json{{"nodeId", 4001}, {"TaskId", 1}, {"enemyIndex", 0}}); },
         COMBAT_TYPE_YUANZHENG_TASK, nullptr, MSG_ID::BgzTaskFightResult_Req, "1",
         [&](int result) {
             EXPECT_EQ(world.worldData()["BgzEventInfo"]["TaskList"][0]["Complete"], result > 0 ? 1 : 0);
         }},
        {"a legion boss", [] { kqNetMsgLegionBoss::LegionBossFight_Req(3, kGuanYu, Json{{"bossId", 1}}); }, COMBAT_TYPE_LEGIONBOSS,
         "Event_LegionBossFight_Ack", MSG_ID::LegionBossFightResult_Req, "",
         [&](int) {
             EXPECT_TRUE(saw("Event_LegionBossFightResultSyn_Ack"));
             // The count is checked without regard to the result: a fight against the boss uses a
             // try, won or lost.
             EXPECT_EQ(g_Self->kLegionBossHandler->bossInfo()["LegionBossBaseInfo"]["LeftCount"], 2);
         }},
        {"a matched legion's member", [] { kqNetMsgLegionBattle::LegionFightMatchingMember_Req(8); }, COMBAT_TYPE_LEGIONBATTLE,
         "Event_Legionbattle_Fight_Ack", MSG_ID::LegionFightMatchingMemberFightSys_Req, "0",
         [&](int result) {
             EXPECT_EQ(legionBattle.legionFightStateInfo().at("LegionFightSelf").at("SelfCount"), 1);
             // A win brings the 15 its card promised.
             EXPECT_EQ(legionBattle.legionFightStateInfo().at("LegionFightSelf").at("SelfGrade"), result > 0 ? 15 : 0);
         }},
    };
    // The cases run one after another on the same player and server, so the events are searched
    // from the size noted for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = modes.events.size();
        c.ready();
        flush();
        ASSERT_EQ(g_CombatSystem->combatType, c.combatType) << lastBubble();
        if (c.event) {
            EXPECT_TRUE(saw(c.event, from));
        }
        const Json* battle = g_CombatSystem->combatData->getRecord(c.combatType);
        ASSERT_NE(battle, nullptr);
        // The answer alone is the battle: the program plays it as the client would.
        // A boss comes back with the health the legion left it.
        const bool boss = c.combatType == COMBAT_TYPE_LEGIONBOSS;
        Json input = {{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", c.combatType}, {"auto", true}};
        // The boss's health is read from the server at this moment and passed in addition to the
        // answer's BattleInfo, so that the program starts from what is left and not from a full
        // boss.
        if (boss) input["LegionBossLeftHP"] = serverFixture()["Legion"]["Boss"]["LegionBossList"][0]["LeftHP"];
        const kqserver::BattleRun run = kqserver::runBattleProgram(program, input);
        ASSERT_TRUE(run.outcome) << run.error;
        const int result = (*run.outcome)["result"].get<int>();
        // The program must report the seed of the answer; another seed would mean a different
        // battle, and its result could not stand up to the server's check.
        EXPECT_EQ((*run.outcome)["seed"], (*battle)["BattleInfo"]["RandomSeed"]);

        g_CombatSystem->combatResult->clientBattleResult.Result = result;
        if (boss) {
            // The damage and the loss as the fight played them, which the server's own run confirms.
            const Json& lost = (*run.outcome)["legionBoss"];
            // The boss's result also reports the damage. The client did not play this battle, so
            // its own battle system has no damage to report; the figures come from the program's
            // outcome and the request is sent directly.
            kqNetMsgLegionBoss::LegionBossFightResult_Req(0, Json::array(), 1, (*battle)["BattleInfo"]["RandomSeed"],
                                                         Json{{"Result", result}}, lost["HpValue"].get<double>(),
                                                         lost["HpPercent"].get<double>());
        } else {
            g_CombatSystem->combatResult->sendServerResult();
        }
        ASSERT_EQ(server->sent.back()["Header"]["MsgID"], c.resultId);
        const Json sent = lastBody();
        const Json seed = (*battle)["BattleInfo"]["RandomSeed"];
        EXPECT_EQ(sent["RandomSeed"], seed);
        // The ticket has no fields of its own for the boss, so the damage takes the place of
        // LevelId and the percentage that of PlayerId. Both are turned to text by the server's
        // ticketNumber, as the hash compares text and another spelling of the same number would
        // not match.
        const std::string levelId = c.levelId.empty() ? kqserver::ticketNumber(sent["HpValue"]) : c.levelId;
        const std::string playerId = c.levelId.empty()                         ? kqserver::ticketNumber(sent["HpPercent"])
                                     : c.combatType == COMBAT_TYPE_LEGIONBATTLE ? kqserver::ticketNumber(sent["PlayerId"])
                                                                                : "0";
        EXPECT_EQ(sent["BattleResult"]["Ticket"],
                  upperMd5("Result:" + std::to_string(result) + ";Energy:0;RandomSeed:" + seed.dump() +
                           ";LevelId:" + levelId + ";PlayerId:" + playerId + ";Ticket:" + kCampaignLoginTicket));
        flush();
        EXPECT_FALSE(refused()) << lastBubble();
        // The running answer must hold the result that was sent, which shows that the client kept
        // the server's reply for the battle just fought.
        EXPECT_EQ(kqCombatResult::runningAnswer().value("Result", Json()), result);
        c.check(result);
    }
}

TEST_F(CampaignTowerTest, ALostPlayerNodeBattleAppliesNoWealthAndAWonOneLeavesItsGainsForTheResultWindow) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    kqNetMsgWorld::WorldMap_Req();
    flush();
    // A reference to the handler's map, not a copy, so the checks after each fight read the map as
    // it stands then.
    const Json& map = g_Self->kWorldHandler->worldData();
    // Plays the node's battle as the server will check it, and reports it.
    const auto fight = [&](long long guardLevel) {
        // The strength of the node's guard on the server decides the outcome: at level 80 Guan Yu
        // loses, at level 1 he wins.
        serverFixture()["World"]["Guards"]["Heroes"][0]["Level"] = guardLevel;
        kqNetMsgWorld::PlayerResourceFight_Req(3, kGuanYu, Json{{"nodeId", 2021}});
        flush();
        const Json* battle = g_CombatSystem->combatData->getRecord(COMBAT_TYPE_OCCUPY_PLAYER);
        // A battle that did not start or could not be run gives -1, which neither the expected
        // loss of 0 nor the expected win above 0 accepts.
        if (!battle) return -1;
        const kqserver::BattleRun run = kqserver::runBattleProgram(
            program, Json{{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", COMBAT_TYPE_OCCUPY_PLAYER}, {"auto", true}});
        if (!run.outcome) return -1;
        const int result = (*run.outcome)["result"].get<int>();
        g_CombatSystem->combatResult->clientBattleResult.Result = result;
        g_CombatSystem->combatResult->sendServerResult();
        flush();
        return result;
    };
    // Copied before the first fight; both fights are measured against this one starting point.
    const Json wealth = game()["BaseInfo"]["Wealth"];
    const size_t popups = modes.popups.size();
    ASSERT_EQ(fight(80), 0);
    EXPECT_FALSE(refused()) << lastBubble();
    // The answer carries the wealth, which a lost battle does not apply.
    const auto* held = g_Self->kWorldHandler->heldAnswer(kqWorldHandler::Answer::PlayerResourceFightResult);
    ASSERT_TRUE(held);
    // Shows that the answer did bring wealth, so the unchanged wealth below is the handler's
    // decision and not an answer without that part.
    EXPECT_TRUE(held->broughtWealth);
    EXPECT_EQ(held->result, 0);
    // The levy counters are the client's own, counting once a second while the battle is checked.
    const auto withoutLevy = [](Json w) {
        // The argument is a copy, so removing the counters leaves the game data as it is.
        w.erase("GoldTm");
        w.erase("FoodTm");
        return w;
    };
    // The fight itself costs the node's food (3000), paid when it starts.
    Json paid = withoutLevy(wealth);
    paid["Food"] = wealth["Food"].get<double>() - 3000;
    EXPECT_EQ(withoutLevy(game()["BaseInfo"]["Wealth"]), paid);
    // A loss leaves nothing for the result window, the node stays with its holder, and the
    // player's own list keeps its one entry.
    EXPECT_TRUE(g_Self->awardListGet().empty());
    EXPECT_EQ(map["PlayerResInfo"]["PlayerResList"].size(), 1u);
    EXPECT_EQ(map["OccupyResInfo"]["OccupyResList"].size(), 1u);

    ASSERT_GT(fight(1), 0);
    EXPECT_FALSE(refused()) << lastBubble();
    // A won node pays the loot its holder's entry lists: 3 diamonds and 1200 food.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["Food"], wealth["Food"].get<double>() - 6000 + 1200);
    // The food above has paid for two fights, 6000, and gained 1200. The diamonds rise by the
    // loot's 3 alone, since the fights cost food.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], wealth["MoneyDiamond"].get<double>() + 3);
    // The loot's two kinds wait as two entries, 3 and 1200, which add up to the 1203 checked
    // below.
    ASSERT_EQ(g_Self->awardListGet().size(), 2u);
    double gained = 0;
    for (const auto& award : g_Self->awardListGet()) gained += award.awardNum;
    EXPECT_EQ(gained, 1203);
    EXPECT_EQ(modes.popups.size(), popups);  // the occupy-result window shows them, later
    EXPECT_TRUE(map["PlayerResInfo"]["PlayerResList"].empty());
    // The node has moved from the holder's list to the player's, where the new entry is expected
    // at the end.
    EXPECT_EQ(map["OccupyResInfo"]["OccupyResList"].back()["NodeId"], 2021);
}

}  // namespace
