// The stand-in game server, driven by the client's own native HTTP and WebSocket clients.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.hpp"
#include "engine/testing/Harness.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqLoginService.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

using namespace std::chrono_literals;
using kqserver::Json;
using kqserver::Step;

// Far beyond what a loopback answer takes on a loaded machine: only one that never comes fails.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
    // The deadline is fixed once, on the steady clock, so a change of the system time cannot
    // stretch or cut the wait. Inside the loop done() is asked before the clock is, so a result
    // that arrives in the last turn still counts, and done() is tried at least once even with a
    // limit of zero.
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Drained before done() is asked, so that whatever the queue delivers in this turn is
        // already visible to the condition.
        engine::Director::drainGameThreadQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
}

using kqserver::test::envelopeOf;

// Runs one server per test and turns the callbacks of the two native clients into three growing
// lists: HTTP answers, WebSocket frames and open or close events. Tests send something, then pump
// until a list has grown, and read the new entry. The lists are not cleared within a test, so
// indexes and counts run from its start.
class GameServerTest : public ::testing::Test {
protected:
    // `publisherSecret`: what the publisher's services check signatures with; none by default.
    explicit GameServerTest(std::string publisherSecret = "") {
        kqserver::GameServer::Options options;
        // An upper bound on the server's own running time, after which it stops by itself. A test
        // in this fixture has to finish its traffic within it.
        options.lifetime = 30s;
        options.publisherSecret = std::move(publisherSecret);
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        // The clients are singletons that outlive the fixture, while these callbacks hold `this`.
        // Each one that does so must be taken back in the destructor, before the lists it writes
        // to are gone.
        kqNetUtil::Instance().SetHandler(
            [this](const std::string& text, kqNetUtil::RequestId) { answers.push_back(text); });
        kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
        ws.RegisterOpenCallback([this] { events.push_back("open"); });
        ws.RegisterCloseCallback([this] { events.push_back("close"); });
        ws.RegisterMessageCallback([this](const std::string& text) { frames.push_back(text); });
        // Errors are swallowed and not put in `events`, so the tests that count events see only
        // opens and closes. It captures nothing, which is why the destructor can leave it alone.
        ws.RegisterErrorCallback([](const std::string&) {});
    }
    // The order matters: first the callbacks that hold `this` are removed, then the WebSocket
    // client is freed, then the server is stopped. The members are destroyed only after this body,
    // so anything that still runs during it finds them alive.
    ~GameServerTest() override {
        kqNetUtil::Instance().SetHandler(nullptr);
        kqNetUtil::Instance().Init();
        kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
        ws.RegisterOpenCallback(nullptr);
        ws.RegisterCloseCallback(nullptr);
        ws.RegisterMessageCallback(nullptr);
        ws.Free();
        server->stop();
        // There is no condition to wait for here, so the queue is drained for a fixed 100 ms. Work
        // left over from the closing runs now rather than in the middle of the next test.
        const auto end = std::chrono::steady_clock::now() + 100ms;
        while (std::chrono::steady_clock::now() < end) {
            engine::Director::drainGameThreadQueue();
            std::this_thread::sleep_for(2ms);
        }
    }

    // Sends one request and waits for its answer.
    Json ask(int msgId, Json msg = nullptr, const std::string& base = "",
             kqNetUtil::Carry carry = kqNetUtil::Carry::InQuery) {
        // The handler ignores the request id, so the wait is for any new entry, not for this
        // request's own. Keep one request under way at a time when using this helper.
        const size_t before = answers.size();
        kqNetUtil::Instance().Send((base.empty() ? server->httpUrl() : base) + envelopeOf(msgId, std::move(msg)), carry);
        EXPECT_TRUE(pumpUntil([&] { return answers.size() > before; }));
        // EXPECT_TRUE does not leave the function, so after a timeout this guard returns a null
        // value instead of reading back() of a list that may be empty.
        if (answers.size() <= before) return nullptr;
        // Parsing with exceptions off turns the client's failure text, which is not JSON, into a
        // discarded value. Callers can test for it with is_discarded().
        return Json::parse(answers.back(), nullptr, false);
    }
    // A new quick-play guest enters the game, as the login road ends: the client keeps the
    // session its answer sets, which every later request of the test goes in.
    Json enter() {
        // The guest's three credentials are copied under the same names. The result is the whole
        // answer, so callers go through "Msg" and "RetData" to reach the player.
        const Json guest = server->quickPlayAccount();
        Json msg = Json::object();
        msg["ServerId"] = 1;
        for (const char* key : {"AccountId", "Account", "Ticket"}) msg[key] = guest[key];
        return ask(MSG_ID::Enter_Game_Req, msg);
    }

    // Declared first, so it is ready before the constructor body starts the server and is
    // destroyed last, after the server and the lists.
    engine::testing::Harness h;
    std::unique_ptr<kqserver::GameServer> server;
    std::vector<std::string> answers;
    std::vector<std::string> frames;
    std::vector<std::string> events;
};

TEST_F(GameServerTest, ListensOnLoopbackOnAFreePort) {
    EXPECT_GT(server->port(), 0);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(server->httpUrl().rfind("http://127.0.0.1:", 0), 0u);
    // The second server runs while the fixture's is still up, so two servers can live side by side
    // without agreeing on a port.
    kqserver::GameServer other;
    other.start();
    EXPECT_NE(other.port(), server->port());
}

TEST_F(GameServerTest, AnswersFromTheFixtureInTheAnswerEnvelope) {
    const Json guest = server->quickPlayAccount();
    Json enter = Json::object();
    enter["ServerId"] = 1;
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest[key];
    Json a = ask(MSG_ID::Enter_Game_Req, enter);
    EXPECT_EQ(a["Header"]["MsgID"], MSG_ID::Enter_Game_Ack);
    EXPECT_EQ(a["Header"]["ProtoVersion"], kqserver::kProtoVersion);
    EXPECT_EQ(a["Msg"]["Ret"], 0);
    // The player's record, with the VIP and welfare records, the wish wheel, the arena's counts and the double drops kept beside it.
    Json entered = a["Msg"]["RetData"];
    ASSERT_TRUE(entered.contains("VipInfo"));
    EXPECT_EQ(entered["VipInfo"]["VipGiftListInfo"]["VipGiftList"].size(), 15u);
    entered.erase("VipInfo");
    // Asserted, not expected, because the next line indexes into the list.
    ASSERT_EQ(entered["DoubleDropInfo"]["DoubleDropListLen"], 2);
    EXPECT_EQ(entered["DoubleDropInfo"]["DoubleDropList"][0]["FubenList"][0]["FubenType"], 4);
    entered.erase("DoubleDropInfo");
    EXPECT_EQ(entered["SlotMachineInfo"]["SlotAwardList"].size(), 8u);
    entered.erase("SlotMachineInfo");
    EXPECT_EQ(entered["WishTurnRankListInfo"]["SlotMachineRankList"], server->player()["Welfare"]["SlotMachine"]["SlotMachineRankList"]);
    entered.erase("WishTurnRankListInfo");
    // The arena's counts, as the arena answers them.
    EXPECT_EQ(entered["CombatInfo"], server->player()["Arena"]["Info"]["CombatInfo"]);
    entered.erase("CombatInfo");
    // The expected record is put together from where the server keeps its parts: the enter record
    // as base, with the welfare and task entries laid over it. The sections checked above were
    // erased from the answer first, so a key that is neither checked there nor built here makes
    // the final comparison fail.
    Json expected = server->player()["EnterGame"];
    for (const char* key : {"LoginWeekInfo", "LoginAwardInfo", "MeiShiInfo", "LevelPrizeInfo"}) expected[key] = server->player()["Welfare"][key];
    // The day's tasks and bounties as the task answers keep them.
    expected["ActiveTask"] = server->player()["Tasks"]["ActiveTask"];
    expected["TaskInfo"]["RewardTask"] = server->player()["Tasks"]["RewardTask"];
    expected["TaskInfo"]["MainTask"] = server->player()["Tasks"]["MainTask"];
    EXPECT_EQ(entered, expected);

    Json name = Json::object();
    name["NewPlayerName"] = "Tào Tháo";
    Json b = ask(MSG_ID::PlayerNameChange_Req, name);
    EXPECT_EQ(b["Msg"]["RetData"]["PlayerName"], "Tào Tháo");
    // The answer alone could merely echo the request, so the server's stored record is checked as
    // well.
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["RoleName"], "Tào Tháo");
}

TEST_F(GameServerTest, RefusesWhatItCannotAnswerAsAnErrorCode) {
    enter();
    // A refusal is still a well-formed answer: the header carries the error message's id and the
    // code sits in "Msg". That differs from the unreadable query at the end, which reaches the
    // handler as the client's failure text.
    Json a = ask(MSG_ID::UpgradeSkill_Req, Json::object());
    EXPECT_EQ(a["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(a["Msg"]["RetCode"], static_cast<int>(EErrorCode_InvalidRequest));
    Json tooLong = Json::object();
    tooLong["NewPlayerName"] = "Một cái tên rất dài";
    EXPECT_EQ(ask(MSG_ID::PlayerNameChange_Req, tooLong)["Msg"]["RetCode"], 1021);
    // A query without a readable envelope is a failed request for the client.
    const size_t before = answers.size();
    // Sent directly, since ask() would wrap the text in a proper envelope.
    kqNetUtil::Instance().Send(server->httpUrl() + "not json");
    ASSERT_TRUE(pumpUntil([&] { return answers.size() > before; }));
    EXPECT_EQ(answers.back(), kqNetUtil::kFailureText);
}

TEST_F(GameServerTest, TheLoginAndAreaServersShareThePortAndAdmitOnlyTheirTicket) {
    const std::string port = std::to_string(server->port());
    // Login messages go to /index.php and area messages to the root path, on the same port. The
    // account registered here is carried through login, area list and entering, so each step
    // depends on the one before.
    const std::string loginBase = "http://127.0.0.1:" + port + "/index.php?data=";
    const std::string areaBase = "http://127.0.0.1:" + port + "/?data=";
    Json reg = Json::object();
    reg["UserName"] = "guanyu";
    // The space, plus, ampersand and percent sign all have a meaning in a URL. If one were lost or
    // misread on the way, the password registered here and the one in the login token would have
    // to be damaged alike for the login to pass.
    reg["Pass"] = "Thanh Long+&%";
    reg["RePass"] = "Thanh Long+&%";
    EXPECT_EQ(ask(MSG_ID::LS_FastRegUser_Req, reg, loginBase)["Header"]["MsgID"], MSG_ID::LS_FastRegUser_Ack);
    Json token = Json::object();
    token["TokenType"] = 100322;
    token["Token"] = "guanyu;Thanh Long+&%";
    Json in = ask(MSG_ID::LS_Login_Req, token, loginBase);
    // Asserted because the account id and ticket for the rest of the test come from this answer;
    // the dump shows the refusal if there is one.
    ASSERT_EQ(in["Header"]["MsgID"], MSG_ID::LS_Login_Ack) << in.dump();

    Json area = ask(MSG_ID::AS_AreaList_Req, Json::object(), areaBase);
    ASSERT_EQ(area["Header"]["MsgID"], MSG_ID::AS_AreaList_Ack);
    EXPECT_EQ(area["Msg"]["ServerList"][0]["Port"], server->port());

    Json enter = Json::object();
    enter["ServerId"] = area["Msg"]["DefaultServerID"];
    enter["AccountId"] = in["Msg"]["AccountId"];
    enter["Account"] = "guanyu";
    // The ticket is left out on purpose. The same object is sent again below with only the ticket
    // added, so the ticket alone decides between refusal and entry.
    Json refused = ask(MSG_ID::Enter_Game_Req, enter);
    EXPECT_EQ(refused["Header"]["MsgID"], MSG_ID::ErrorCode_Ack);
    EXPECT_EQ(refused["Msg"]["RetCode"], static_cast<int>(EErrorCode_WrongTicket));
    enter["Ticket"] = in["Msg"]["Ticket"];
    Json admitted = ask(MSG_ID::Enter_Game_Req, enter);
    EXPECT_EQ(admitted["Header"]["MsgID"], MSG_ID::Enter_Game_Ack);
    EXPECT_EQ(admitted["Msg"]["RetData"]["BaseInfo"], server->player()["EnterGame"]["BaseInfo"]);

    // Asked after the entry, when the account has exactly one role, on the server it entered.
    Json who = Json::object();
    who["AccountId"] = in["Msg"]["AccountId"];
    Json roles = ask(MSG_ID::AS_RoleInfo_Req, who, areaBase);
    ASSERT_EQ(roles["Msg"]["RoleList"].size(), 1u);
    EXPECT_EQ(roles["Msg"]["RoleList"][0]["ServerID"], area["Msg"]["DefaultServerID"]);

    // What the server keeps of the requests holds no password, in any form.
    for (const auto& r : server->requests()) {
        EXPECT_EQ(r.target.find("Thanh"), std::string::npos) << r.target;
        EXPECT_EQ(r.data.find("Thanh"), std::string::npos) << r.data;
        EXPECT_EQ(r.envelope.dump().find("Thanh"), std::string::npos);
    }
}

TEST_F(GameServerTest, TheEnvelopeComesInTheQueryOrInAFormBodyAndEachRequestLineIsKept) {
    const std::string port = std::to_string(server->port());
    const std::string loginBase = "http://127.0.0.1:" + port + "/index.php?data=";
    Json reg = Json::object();
    reg["UserName"] = "guanyu";
    reg["Pass"] = "Thanh Long+&%";
    reg["RePass"] = "Thanh Long+&%";
    // Registration goes in the body and the login below in the query, so the two ways of carrying
    // a password can be compared in the kept records.
    EXPECT_EQ(ask(MSG_ID::LS_FastRegUser_Req, reg, loginBase, kqNetUtil::Carry::InBody)["Header"]["MsgID"],
              MSG_ID::LS_FastRegUser_Ack);
    Json token = Json::object();
    token["TokenType"] = 100322;
    token["Token"] = "guanyu;Thanh Long+&%";
    const Json in = ask(MSG_ID::LS_Login_Req, token, loginBase);
    EXPECT_EQ(in["Header"]["MsgID"], MSG_ID::LS_Login_Ack);
    Json enter = Json::object();
    enter["ServerId"] = 1;
    enter["AccountId"] = in["Msg"]["AccountId"];
    enter["Account"] = "guanyu";
    enter["Ticket"] = in["Msg"]["Ticket"];
    EXPECT_EQ(ask(MSG_ID::Enter_Game_Req, enter, "", kqNetUtil::Carry::InBody)["Header"]["MsgID"],
              MSG_ID::Enter_Game_Ack);
    EXPECT_EQ(ask(MSG_ID::GetNotice_Req)["Header"]["MsgID"], MSG_ID::GetNotice_Ack);
    // A POST whose body holds no envelope is a failed request.
    const size_t before = answers.size();
    // The URL has no data part, so there is nothing for the body to carry. Sent directly because
    // ask() would add an envelope.
    kqNetUtil::Instance().Send("http://127.0.0.1:" + port + "/index.php", kqNetUtil::Carry::InBody);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() > before; }));
    EXPECT_EQ(answers.back(), kqNetUtil::kFailureText);

    const auto requests = server->requests();
    // One record for each request, in the order sent, since each was answered before the next went
    // out: register, login, enter, notice, and the POST without an envelope.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].msgId, MSG_ID::LS_FastRegUser_Req);
    EXPECT_EQ(requests[0].requestLine, "POST /index.php HTTP/1.1");
    EXPECT_EQ(requests[0].envelope["Msg"]["UserName"], "guanyu");
    // Only the password is masked; the user name on the line above is kept as sent.
    EXPECT_EQ(requests[0].envelope["Msg"]["Pass"], "***");
    // A credential in a URL is not kept, in the request line either.
    EXPECT_EQ(requests[1].requestLine, "GET /index.php?data=<redacted> HTTP/1.1");
    EXPECT_EQ(requests[2].requestLine, "POST /index.php HTTP/1.1");
    EXPECT_EQ(requests[2].msgId, MSG_ID::Enter_Game_Req);
    // A query without a credential is kept as it came, percent-encoded: %7B is the opening brace
    // and %22 a quotation mark.
    EXPECT_EQ(requests[3].requestLine.rfind("GET /index.php?data=%7B%22Header%22", 0), 0u) << requests[3].requestLine;
    // " HTTP/1.1" is 9 characters with its leading space, so this compares the end of the line.
    EXPECT_EQ(requests[3].requestLine.substr(requests[3].requestLine.size() - 9), " HTTP/1.1");
    EXPECT_EQ(requests[4].requestLine, "POST /index.php HTTP/1.1");
    // A request without a readable envelope is still recorded, with 0 for its message id.
    EXPECT_EQ(requests[4].msgId, 0);
    for (const auto& r : requests) EXPECT_EQ(r.requestLine.find("Thanh"), std::string::npos) << r.requestLine;
}

TEST_F(GameServerTest, ScriptedStepsAnswerTheirRequestInTurn) {
    enter();
    // The three steps are queued before anything is asked. The first notice request takes this one
    // and the second takes the third, while the step between them goes to the daily refresh.
    server->script(Step::error(MSG_ID::GetNotice_Req, 1005).withNotices({7}));
    // Id 0 names no message, and the step answers the daily refresh request with this text as it
    // stands, without an envelope around it.
    server->script(Step::rawText(0, "{\"free\":\"text\"}"));
    server->script(Step::answer(MSG_ID::GetNotice_Req, Json::parse(R"({"Ret":0})")).inShortKeys());
    Json first = ask(MSG_ID::GetNotice_Req);
    EXPECT_EQ(first["Msg"]["RetCode"], 1005);
    EXPECT_EQ(first["Header"]["NoticeEventList"], Json::parse("[7]"));
    EXPECT_EQ(ask(MSG_ID::DailyRefresh_Req), Json::parse(R"({"free":"text"})"));
    Json third = ask(MSG_ID::GetNotice_Req);
    // With short keys the envelope's "Header" goes under another name, so its absence shows that
    // the step's own form was used.
    EXPECT_FALSE(third.contains("Header"));
    // The script is used up: the server's own answer again.
    EXPECT_EQ(ask(MSG_ID::GetNotice_Req)["Header"]["MsgID"], MSG_ID::GetNotice_Ack);
}

TEST_F(GameServerTest, DelaysDropsAndClosedConnections) {
    enter();
    server->script(Step::answer(MSG_ID::GetNotice_Req, nullptr).after(150ms));
    const auto start = std::chrono::steady_clock::now();
    ask(MSG_ID::GetNotice_Req);
    // The bound is 10 ms under the scripted 150 ms, to leave room for timer rounding. The clock
    // was started before the request was sent, so the measured time covers the whole delay.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);

    // Every attempt: the HTTP client tries a request again once on a fresh connection.
    server->script(Step::close(MSG_ID::GetNotice_Req).always());
    EXPECT_TRUE(ask(MSG_ID::GetNotice_Req).is_discarded());
    EXPECT_EQ(answers.back(), kqNetUtil::kFailureText);
    // A step marked always() is not used up by answering, so it has to be removed before the drop
    // step is scripted for the same message.
    server->clearScript();

    // A dropped request gets no answer at all, so ask() would wait out its full limit and fail.
    // The counts are taken before sending, so that neither the arrival nor a stray answer can be
    // missed.
    server->script(Step::drop(MSG_ID::GetNotice_Req));
    const size_t before = answers.size();
    const size_t requestsBefore = server->requestCount();
    kqNetUtil::Instance().Send(server->httpUrl() + envelopeOf(MSG_ID::GetNotice_Req));
    ASSERT_TRUE(server->waitForRequests(requestsBefore + 1));
    // The condition is never true, so this simply pumps for 200 ms. The request is known to have
    // arrived by then, and an answer would have had this time to show up.
    pumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(answers.size(), before);
}

TEST_F(GameServerTest, TheChannelLogsInTheEnteredPlayerAndRecordsFrames) {
    const Json game = enter()["Msg"]["RetData"];
    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    ws.Init();
    ws.Connect(server->wsUrl());
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    ASSERT_EQ(events[0], "open");

    // The player id is right and only the ticket is wrong, so the refusal is about the ticket. The
    // connection survives it, as the correct login goes over the same one.
    Json bad = Json::object();
    bad["PlayerId"] = game["BaseInfo"]["PlayerId"];
    bad["Ticket"] = "forged";
    ws.Send(envelopeOf(MSG_ID::WS_LoginIn_Req, bad));
    ASSERT_TRUE(pumpUntil([&] { return frames.size() == 1; }));
    EXPECT_EQ(Json::parse(frames[0])["Header"]["MsgID"], MSG_ID::WS_ErrorCode_Ack);

    Json good = bad;
    // The ticket comes from the answer to entering the game, not from the guest account's login.
    good["Ticket"] = game["Ticket"];
    ws.Send(envelopeOf(MSG_ID::WS_LoginIn_Req, good));
    ASSERT_TRUE(pumpUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(Json::parse(frames[1])["Header"]["MsgID"], MSG_ID::WS_LoginIn_Ack);

    // Others' chat lines and the server's notice follow the login.
    ASSERT_TRUE(pumpUntil([&] { return frames.size() == 4; }));
    EXPECT_EQ(Json::parse(frames[2])["Header"]["MsgID"], MSG_ID::WS_Chat_Ntf);
    EXPECT_EQ(Json::parse(frames[3])["Header"]["MsgID"], MSG_ID::WS_SysNoticePush_Ack);

    server->wsPush(envelopeOf(MSG_ID::WS_Chat_Ntf, Json::parse(R"({"Content":"pushed"})")));
    ASSERT_TRUE(pumpUntil([&] { return frames.size() == 5; }));
    EXPECT_EQ(Json::parse(frames[4])["Msg"]["Content"], "pushed");
    // Only what the client sent is counted: the refused login and the accepted one. The five
    // frames the client received are not among them.
    EXPECT_EQ(server->wsFrames().size(), 2u);

    server->wsCloseAll();
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], "close");
}

// The publisher's channel: an order waits for the publisher's payment service, which pays it
// for a signed form once, and tells the player (over the channel when it is open, else with
// the next answer).
class PublisherPaymentTest : public GameServerTest {
protected:
    // Used on both sides: the base constructor hands it to the server, and the helpers sign with
    // it. Being static, it exists before any member of the test does.
    static constexpr const char* kSecret = "0123456789abcd";
    PublisherPaymentTest() : GameServerTest(kSecret) {}
    // A tourist of the publisher's account service logs in by its token and enters on the
    // publisher's channel; the enter answer's RetData.
    Json enterOnThePublishersChannel() {
        // The same list is used for the signature and for the body, so the two cannot drift apart.
        // Each pair ends in an ampersand, which lets the sign be appended directly.
        const std::vector<std::pair<std::string, std::string>> fields = {
            {"appid", "a1b2c3d4e5f6"}, {"deviceUUID", "thiet-bi-1"}, {"fun", "TouristRegist"},
            {"source", "100000"},      {"passport", ""},            {"time", "1700000000"}};
        std::string body;
        for (const auto& [name, value] : fields) body += name + "=" + value + "&";
        body += "sign=" + kqserver::AccountService::signatureOf(fields, kSecret);
        // The account service is called in process, without HTTP; only the token it gives then
        // travels through the login server.
        const Json tourist = Json::parse(
            server->accountService().answer(std::string(kqserver::AccountService::kPathPrefix) + "TouristRegist", body));
        Json token = {{"TokenType", 100000}, {"Token", "thiet-bi-1;" + tourist["data"].value("token", "")}};
        const std::string loginBase = "http://127.0.0.1:" + std::to_string(server->port()) + "/index.php?data=";
        const Json guest = ask(MSG_ID::LS_Login_Req, token, loginBase)["Msg"];
        // order() signs with this ticket and form() names this account, so both work only after
        // this method has run.
        accountId = guest["AccountId"];
        ticket = guest["Ticket"].get<std::string>();
        Json msg = {{"ServerId", 1}, {"TokenType", 100000}};
        for (const char* key : {"AccountId", "Account", "Ticket"}) msg[key] = guest[key];
        return ask(MSG_ID::Enter_Game_Req, msg)["Msg"]["RetData"];
    }
    Json order(int goodsId) {
        // The signed text is goods id, goods type and login ticket without separators. For
        // order(6) it is "62" followed by the ticket; the "2" must stay equal to the GoodsType
        // sent below.
        const std::string sign = kqserver::md5HexUpper(std::to_string(goodsId) + "2" + ticket);
        return ask(MSG_ID::CreateOrder_Req, {{"GoodsId", goodsId}, {"GoodsType", 2}, {"Sign", sign}, {"ExtraStr", ""}});
    }
    // The form the client makes of an order, signed apart from the server's own helper: the
    // values in ascending order of their names, then the secret.
    std::string form(const Json& made, const std::string& amount, const std::string& secret = kSecret) const {
        const std::string account = std::to_string(accountId.get<long long>());
        const std::string orderId = made["OrderId"], callBack = made["CallBackStr"];
        const std::string time = "1767224800.5";
        // By name the order is account, amount, appid, area, areaname, ext1, orderid, platform,
        // productdesc, time, totalfee. The amount therefore appears twice, as second value and as
        // last before the secret. A field added to the body needs its value inserted here at its
        // sorted place.
        const std::string sign = kqserver::md5Hex(account + amount + "a1b2c3d4e5f6" + "10001" + "Server test" + callBack +
                                                  orderId + "4" + "60 Kim Cương" + time + amount + secret);
        // The fields are deliberately not in signing order, so the server has to sort them itself.
        // The sign must stay last, because the refusal cases cut it off or change the final
        // character.
        return "areaname=Server test&productdesc=60 Kim Cương&platform=4&totalfee=" + amount + "&orderid=" + orderId +
               "&area=10001&amount=" + amount + "&account=" + account + "&appid=a1b2c3d4e5f6&ext1=" + callBack +
               "&time=" + time + "&sign=" + sign;
    }
    Json pay(const std::string& body) {
        // The answer goes to a callback of its own rather than through `answers`. If none comes,
        // the "null" below yields a null value and the caller's check of the state fails.
        std::optional<std::string> answer;
        const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/sdk/pay/order.aspx";
        kqNetUtil::Instance().SendPost(url, body, [&](const std::string& text, kqNetUtil::RequestId) { answer = text; });
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        return Json::parse(answer.value_or("null"), nullptr, false);
    }
    long long diamonds() const { return server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"]; }
    // Payments the publisher has made that the client has not yet confirmed: 1 after an accepted
    // form, back to 0 after PaySuccess.
    size_t pending() const { return server->player()["Vip"]["PendingPayments"].size(); }
    // A missing list counts as empty. Static, so that a lambda without captures can call it on
    // frames too.
    static bool notesPayment(const Json& answer) {
        const Json list = answer["Header"].value("NoticeEventList", Json::array());
        return std::find(list.begin(), list.end(), Json(20)) != list.end();
    }

    Json accountId;
    std::string ticket;
};

TEST_F(PublisherPaymentTest, ASignedFormPaysItsOrderOnceAndAForgedOrReplayedOneIsRefused) {
    enterOnThePublishersChannel();
    const long long before = diamonds();
    const Json made = order(6);
    ASSERT_EQ(made["Msg"].value("Ret", 0), 0) << made.dump();
    EXPECT_FALSE(notesPayment(made)) << "nothing is paid before the publisher's service is";
    EXPECT_EQ(pending(), 0u);
    const Json record = made["Msg"]["RetData"];

    struct Refusal {
        const char* what;
        std::string body;
        int state;
    };
    // Each body differs from a good form in one respect. The first three fail on the signature,
    // state 1. The last is correctly signed for 600, so it passes that check and is refused for
    // not matching the order, state 4. The time in a form is constant, so repeated calls give the
    // same text, and "x" is no hexadecimal digit, so the altered sign can never be right.
    const Refusal refusals[] = {
        {"signed with another secret", form(record, "6", "ffffffffffffff"), 1},
        {"a sign changed by hand", form(record, "6").replace(form(record, "6").size() - 1, 1, "x"), 1},
        {"no sign", form(record, "6").substr(0, form(record, "6").find("&sign=")), 1},
        {"signed, for another amount", form(record, "600"), 4},
    };
    for (const Refusal& r : refusals) {
        const Json refused = pay(r.body);
        EXPECT_EQ(refused["state"], r.state) << r.what << " " << refused.dump();
        EXPECT_TRUE(refused["message"].is_string() && !refused["message"].get<std::string>().empty()) << r.what;
    }
    EXPECT_EQ(pending(), 0u);

    // The same order is paid right after four refusals, which shows that a refused form does not
    // use it up.
    const Json paid = pay(form(record, "6"));
    EXPECT_EQ(paid["state"], 0) << paid.dump();
    EXPECT_EQ(pending(), 1u);
    // No channel is open: the notice comes with the next answer, once.
    EXPECT_TRUE(notesPayment(ask(MSG_ID::GetNotice_Req)));
    EXPECT_FALSE(notesPayment(ask(MSG_ID::GetNotice_Req)));
    const Json confirmed = ask(MSG_ID::PaySuccess_Req, Json::object());
    // The shop's 60 diamonds and its first-purchase 60; 6 of VIP growth.
    EXPECT_EQ(confirmed["Msg"]["RetData"]["BaseInfo"]["Wealth"]["MoneyDiamond"], before + 120) << confirmed.dump();
    EXPECT_EQ(confirmed["Msg"]["RetData"]["VipInfo"]["VipBaseInfo"]["CurVipTotalValue"], 6);

    // Exactly the form that was accepted before, signature included, so only the order's own state
    // can refuse it. The confirmation sent afterwards finds nothing pending and adds no diamonds.
    const Json replayed = pay(form(record, "6"));
    EXPECT_EQ(replayed["state"], 3) << "paid once: " << replayed.dump();
    EXPECT_EQ(pending(), 0u);
    ask(MSG_ID::PaySuccess_Req, Json::object());
    EXPECT_EQ(diamonds(), before + 120);
}

TEST_F(PublisherPaymentTest, ThePaymentNoticeGoesOverThePlayersOpenChannel) {
    const Json game = enterOnThePublishersChannel();
    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    ws.Init();
    ws.Connect(server->wsUrl());
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    ws.Send(envelopeOf(MSG_ID::WS_LoginIn_Req, {{"PlayerId", game["BaseInfo"]["PlayerId"]}, {"Ticket", game["Ticket"]}}));
    ASSERT_TRUE(pumpUntil([&] { return frames.size() >= 2; }));
    // The login's own frames are already in the list, so the search below starts after them. It
    // looks at any later frame, since chat lines or notices may arrive before the payment notice.
    const size_t seen = frames.size();

    const Json made = order(6);
    ASSERT_EQ(pay(form(made["Msg"]["RetData"], "6"))["state"], 0);
    ASSERT_TRUE(pumpUntil([&] {
        // The iterators are taken anew on each call because the list can grow, and move, between
        // two looks.
        return std::any_of(frames.begin() + seen, frames.end(),
                           [](const std::string& f) { return notesPayment(Json::parse(f, nullptr, false)); });
    }));
    EXPECT_FALSE(notesPayment(ask(MSG_ID::GetNotice_Req))) << "told once, over the channel";
}

TEST_F(GameServerTest, StopsByItselfWhenItsLifetimeIsOver) {
    kqserver::GameServer::Options options;
    // Much shorter than the fixture's 30 s, on a separate server, so the fixture's own stays up
    // meanwhile. The wait allows 3 s for a stop due after 1 s.
    options.lifetime = 1s;
    kqserver::GameServer brief(options);
    brief.start();
    EXPECT_TRUE(brief.isRunning());
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (brief.isRunning() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(brief.isRunning());
}

TEST(GameServerStartTest, AFixtureThatCannotBeReadIsAClearError) {
    kqserver::GameServer::Options options;
    options.fixturePath = "/nonexistent/player.json";
    // Built outside the try block: the error has to come from start(), as a runtime_error that
    // names the path.
    kqserver::GameServer server(options);
    try {
        server.start();
        FAIL() << "started without a fixture";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/player.json"), std::string::npos);
    }
}

}  // namespace

namespace {

// Request after request from one start: a marked server comes back to its mark after each
// (the role's record, the sessions, the records of what arrived), so that the next request
// meets what the first met.
TEST(GameServerMarkTest, EachRequestAfterTheMarkMeetsTheRoleAsMarked) {
    kqserver::GameServer server;
    kqserver::test::TextClient client{server, ""};
    ASSERT_EQ(client.enterAsGuest()["Ret"], 0);
    // Marked after the guest has entered, so the open session is part of what each return
    // restores.
    server.markRoles();
    const Json marked = server.player();
    const size_t arrived = server.requests().size();
    // Hides the scripted Step of the server inside this test.
    struct Step {
        int msgId;
        Json msg;
    };
    // Each request would disturb the next one without the return to the mark: the first renames
    // the role, the second ends the session, the third readies a battle.
    const Step steps[] = {
        {MSG_ID::PlayerNameChange_Req, {{"NewPlayerName", "Khổng Minh"}}},
        {MSG_ID::Login_Out_Req, Json::object()},
        {MSG_ID::LevelBattleReady_Req,
         {{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001}, {"FormationId", 0},
          {"LayOut", {0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.msgId);
        const Json answer = client.ask(s.msgId, s.msg);
        EXPECT_EQ(answer["Ret"], 0) << answer.dump();
        server.backToMark();
        EXPECT_EQ(server.player()["EnterGame"]["BaseInfo"]["RoleName"], marked["EnterGame"]["BaseInfo"]["RoleName"]);
        EXPECT_EQ(server.player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"],
                  marked["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"]);
        // Checked before the next request is sent, since that one is recorded as well.
        EXPECT_EQ(server.requests().size(), arrived);
        EXPECT_EQ(client.ask(MSG_ID::DailyRefresh_Req, Json::object())["Ret"], 0) << "the session is open again";
        // The refresh above left its own traces, so the mark is restored once more before the next
        // step.
        server.backToMark();
    }
}

}  // namespace
