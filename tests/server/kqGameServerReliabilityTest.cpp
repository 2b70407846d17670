// What the stand-in server withstands and goes on serving after: players of other accounts
// and requests of no session, text that is no envelope or nests too deep, handlers that fail,
// silent connections, running out of descriptors, floods of requests and the slow password
// digests of many quick plays at once. The clients here are
// plain sockets and Beast streams, so that each test says exactly what goes over the wire;
// every wait is bounded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/Director.hpp"
#include "engine/EditBox.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamelogic/chat/kqChatWnd.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerRole.hpp"
#include "tests/server/ServerTestSupport.hpp"
#include "tests/support/ServerProgram.hpp"

namespace {

using namespace std::chrono_literals;
using kqtest::ServerProgram;
using kqtest::slowBattleProgram;
using kqtest::waitForFile;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using kqserver::GameServer;
using kqserver::Json;
using Clock = std::chrono::steady_clock;

// The bound of every wait: far longer than anything here takes.
constexpr auto kWait = 10s;

using kqserver::test::envelopeOf;

std::string targetOf(const std::string& data) { return kqNetUtil::encodeDataParameter("/index.php?data=" + data); }

// `depth` arrays, one inside the other.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

int idOf(const Json& answer) {
    return answer.is_object() && answer.contains("Header") ? answer["Header"].value("MsgID", 0) : 0;
}

int retCodeOf(const Json& answer) {
    return answer.is_object() && answer.contains("Msg") ? answer["Msg"].value("RetCode", 0) : 0;
}

std::unique_ptr<GameServer> startServer(GameServer::Options options = {}) {
    options.lifetime = 60s;
    auto server = std::make_unique<GameServer>(std::move(options));
    server->start();
    return server;
}

// One keep-alive HTTP connection. Its socket is made at once, so that a test can make it
// before it takes descriptors away. Like the game's client, it keeps the session cookie an
// answer sets and sends it back; it may start with another client's session.
class HttpClient {
public:
    explicit HttpClient(uint16_t port, std::string session = "")
        : m_port(port), m_stream(m_io), m_session(std::move(session)) {
        m_stream.socket().open(tcp::v4());
    }

    // The session cookie's "name=value", empty before an entry.
    const std::string& session() const { return m_session; }

    // The answer to GET `target`, or nothing when the connection failed, closed or timed out.
    std::optional<http::response<http::string_body>> get(const std::string& target) {
        beast::error_code ec;
        if (!m_connected) {
            m_stream.expires_after(kWait);
            m_stream.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), m_port),
                                   [&](beast::error_code e) {
            ec = e;
            m_done = true;
        });
            run();
            if (ec) return std::nullopt;
            m_connected = true;
        }
        http::request<http::empty_body> request{http::verb::get, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!m_session.empty()) request.set(http::field::cookie, m_session);
        request.keep_alive(true);
        m_stream.expires_after(kWait);
        http::async_write(m_stream, request, [&](beast::error_code e, size_t) {
            ec = e;
            m_done = true;
        });
        run();
        if (ec) return std::nullopt;
        http::response<http::string_body> response;
        m_stream.expires_after(kWait);
        http::async_read(m_stream, m_buffer, response, [&](beast::error_code e, size_t) {
            ec = e;
            m_done = true;
        });
        run();
        if (ec) return std::nullopt;
        const std::string cookie(response[http::field::set_cookie]);
        if (!cookie.empty()) m_session = cookie.substr(0, cookie.find(';'));
        return response;
    }

    // The answer envelope to a request, discarded when there is none.
    Json ask(int msgId, Json msg = nullptr) {
        auto response = get(targetOf(envelopeOf(msgId, std::move(msg))));
        if (!response || response->result() != http::status::ok) return Json(Json::value_t::discarded);
        return Json::parse(response->body(), nullptr, false);
    }

private:
    // Runs the io until the operation just started has finished; its own time-out bounds it.
    void run() {
        m_done = false;
        m_io.restart();
        while (!m_done && m_io.run_one()) {
        }
    }

    uint16_t m_port;
    asio::io_context m_io;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::string m_session;
    bool m_connected = false;
    bool m_done = false;
};

// The account `guest` (its Account and Pass) logs in anew and enters the game on `client`:
// the enter answer's RetData (null when it was refused).
Json enterAs(HttpClient& client, const Json& guest) {
    const Json login = client.ask(MSG_ID::LS_Login_Req, {{"TokenType", 100322},
                                                         {"Token", guest.value("Account", "") + ";" + guest.value("Pass", "")}});
    Json enter = {{"ServerId", 1}};
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = login["Msg"].value(key, Json());
    const Json entered = client.ask(MSG_ID::Enter_Game_Req, enter);
    return idOf(entered) == MSG_ID::Enter_Game_Ack ? entered["Msg"]["RetData"] : Json();
}

// A new quick-play guest entering the game on `client`, which keeps the session: the enter
// answer's RetData (null when it was refused). `account`: where the guest's Account and Pass go.
Json enterAsGuest(HttpClient& client, Json* account = nullptr) {
    const Json guest = client.ask(MSG_ID::LS_FastGameUser_Req, Json::object())["Msg"];
    if (account) *account = guest;
    Json enter = {{"ServerId", 1}};
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest.value(key, Json());
    const Json entered = client.ask(MSG_ID::Enter_Game_Req, enter);
    return idOf(entered) == MSG_ID::Enter_Game_Ack ? entered["Msg"]["RetData"] : Json();
}

// The session of a new guest that entered.
std::string guestSession(uint16_t port) {
    HttpClient client(port);
    enterAsGuest(client);
    return client.session();
}

// One channel connection.
class ChannelClient {
public:
    explicit ChannelClient(uint16_t port) : m_ws(m_io) {
        beast::error_code ec;
        auto& lowest = beast::get_lowest_layer(m_ws);
        lowest.expires_after(kWait);
        lowest.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), [&](beast::error_code e) {
            ec = e;
            m_done = true;
        });
        run();
        if (ec) return;
        lowest.expires_never();
        // Its own idle time-out bounds every wait for a frame.
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = kWait;
        timeouts.idle_timeout = kWait;
        timeouts.keep_alive_pings = false;
        m_ws.set_option(timeouts);
        m_ws.async_handshake("127.0.0.1", "/", [&](beast::error_code e) {
            ec = e;
            m_done = true;
        });
        run();
        m_open = !ec;
    }

    bool isOpen() const { return m_open; }

    bool send(const std::string& text) {
        if (!m_open) return false;
        beast::error_code ec;
        m_ws.text(true);
        m_ws.async_write(asio::buffer(text), [&](beast::error_code e, size_t) {
            ec = e;
            m_done = true;
        });
        run();
        m_open = !ec;
        return m_open;
    }

    // The next frame, or nothing when the connection closed or stayed silent.
    std::optional<Json> receive() {
        if (!m_open) return std::nullopt;
        beast::error_code ec;
        beast::flat_buffer buffer;
        m_ws.async_read(buffer, [&](beast::error_code e, size_t) {
            ec = e;
            m_done = true;
        });
        run();
        if (ec) {
            m_open = false;
            return std::nullopt;
        }
        return Json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
    }

private:
    // Runs the io until the operation just started has finished; its own time-out bounds it.
    void run() {
        m_done = false;
        m_io.restart();
        while (!m_done && m_io.run_one()) {
        }
    }

    asio::io_context m_io;
    websocket::stream<beast::tcp_stream> m_ws;
    bool m_open = false;
    bool m_done = false;
};

// The channel login of a player that entered, as its enter answer `entered` tells it.
std::string channelLogin(const Json& entered) {
    Json m = Json::object();
    m["PlayerId"] = entered["BaseInfo"]["PlayerId"];
    m["Ticket"] = entered["Ticket"];
    return envelopeOf(MSG_ID::WS_LoginIn_Req, m);
}

// The channel login of the player that entered last.
std::string channelLogin(const GameServer& server) { return channelLogin(server.player()["EnterGame"]); }

// --- chat over the channel ----------------------------------------------------------------

// A channel logged in as the player that entered with `entered`, past the lines and the
// notice that follow.
void logInAndReadTheWelcome(ChannelClient& channel, const Json& entered, const GameServer& server) {
    ASSERT_TRUE(channel.send(channelLogin(entered)));
    EXPECT_EQ(idOf(channel.receive().value_or(Json())), MSG_ID::WS_LoginIn_Ack);
    const Json lines = channel.receive().value_or(Json());
    ASSERT_EQ(idOf(lines), MSG_ID::WS_Chat_Ntf) << lines.dump();
    EXPECT_EQ(lines["Msg"]["WS_ChatList"].size(), server.player()["Chat"]["Lines"].size());
    EXPECT_EQ(lines["Msg"]["WS_ChatList"][0]["SenderName"], "Tào Tháo");
    const Json notice = channel.receive().value_or(Json());
    ASSERT_EQ(idOf(notice), MSG_ID::WS_SysNoticePush_Ack) << notice.dump();
    EXPECT_EQ(notice["Msg"]["Msg"], server.player()["Chat"]["Notice"]);
}

std::string chatFrame(int type, const std::string& text) {
    Json m = Json::object();
    m["ChatType"] = type;
    m["ChatMsg"] = text;
    m["TargetId"] = -1;
    m["TargetName"] = "";
    // Whatever the sender claims to be, the line goes out under the channel's player.
    m["SendId"] = 999;
    m["SendName"] = "Kẻ mạo danh";
    m["SendLevel"] = 99;
    return envelopeOf(MSG_ID::WS_Chat_Req, m);
}

TEST(GameServerChatTest, AWorldLineGoesToTheOtherChannelsAndALegionLineToItsMembersUnderTheLoggedInPlayer) {
    // The fixture's player in legion 7.
    Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    fixture["EnterGame"]["LegionId"] = 7;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kq-chat-fixture-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << fixture.dump();
    GameServer::Options options;
    options.fixturePath = file.string();
    auto server = startServer(options);
    std::filesystem::remove(file);

    ChannelClient stranger(server->port());
    ASSERT_TRUE(stranger.isOpen());
    ASSERT_TRUE(stranger.send(chatFrame(1, "chưa đăng nhập")));
    EXPECT_EQ(retCodeOf(stranger.receive().value_or(Json())), static_cast<int>(EErrorCode_NoLogin));

    // Two players of their own, each on its channel.
    HttpClient first(server->port()), second(server->port());
    const Json entered = enterAsGuest(first);
    const Json other = enterAsGuest(second);
    ASSERT_NE(entered["BaseInfo"]["PlayerId"], other["BaseInfo"]["PlayerId"]);
    ChannelClient a(server->port()), b(server->port());
    logInAndReadTheWelcome(a, entered, *server);
    logInAndReadTheWelcome(b, other, *server);
    const Json player = entered["BaseInfo"];

    ASSERT_TRUE(a.send(chatFrame(1, "<b>thế giới</b>")));
    const Json world = b.receive().value_or(Json());
    ASSERT_EQ(idOf(world), MSG_ID::WS_Chat_Ntf) << world.dump();
    const Json line = world["Msg"]["WS_ChatList"][0];
    EXPECT_EQ(line["ChatType"], 1);
    EXPECT_EQ(line["ChatMsg"], "<b>thế giới</b>") << "as typed";
    EXPECT_EQ(line["SenderId"], player["PlayerId"]);
    EXPECT_EQ(line["SenderName"], player["RoleName"]);
    EXPECT_EQ(line["Level"], player["Level"]);

    // The legion line reaches both members, its sender too; the world line did not come back
    // to its sender, whose next frame is its own legion line.
    ASSERT_TRUE(a.send(chatFrame(2, "quân đoàn")));
    for (ChannelClient* member : {&a, &b}) {
        const Json legion = member->receive().value_or(Json());
        ASSERT_EQ(idOf(legion), MSG_ID::WS_Chat_Ntf) << legion.dump();
        EXPECT_EQ(legion["Msg"]["WS_ChatList"][0]["ChatType"], 2);
        EXPECT_EQ(legion["Msg"]["WS_ChatList"][0]["ChatMsg"], "quân đoàn");
    }
    // A private line is no chat the stand-in carries.
    ASSERT_TRUE(a.send(chatFrame(3, "riêng")));
    EXPECT_EQ(idOf(a.receive().value_or(Json())), MSG_ID::WS_ErrorCode_Ack);
}

// `count` characters of `unit`, repeated and cut as the chat window's input counts them.
std::string charactersOf(const std::string& unit, size_t count) {
    std::string text;
    while (engine::utf8::length(text) < count) text += unit;
    return std::string(engine::utf8::prefix(text, count));
}

// A line reaches the other channels only when the chat window could have let a player type
// it: at most its input's characters, each UTF-8 sequence one character, as the input counts.
// A longer one is refused to its sender and goes nowhere, and the channel goes on.
TEST(GameServerChatTest, ALineLongerThanTheChatInputTakesIsRefusedToItsSenderAndRelayedToNoOne) {
    auto server = startServer();
    HttpClient first(server->port()), second(server->port());
    const Json entered = enterAsGuest(first);
    const Json other = enterAsGuest(second);
    ChannelClient a(server->port()), b(server->port());
    logInAndReadTheWelcome(a, entered, *server);
    logInAndReadTheWelcome(b, other, *server);
    const size_t limit = kqChatWnd::kInputChars;
    ASSERT_EQ(kqserver::PlayerState::kChatChars, limit) << "the stand-in's limit is the chat input's";
    struct Case {
        const char* what;
        std::string text;
        bool relayed;
    };
    const Case cases[] = {
        {"ascii at the limit", charactersOf("a", limit), true},
        {"ascii one over", charactersOf("a", limit + 1), false},
        // Three bytes a character ("ế", "ờ"): by bytes these would be far over.
        {"vietnamese at the limit", charactersOf("Thế giới mới ", limit), true},
        {"vietnamese one over", charactersOf("Thế giới mới ", limit + 1), false},
        // A four-byte character counts one as well.
        {"four-byte characters at the limit", charactersOf("\xf0\x9f\x98\x80", limit), true},
        // A combining accent is a character of its own, for the input as for the stand-in.
        {"combining accents one over", charactersOf("a\xcc\x81", limit + 1), false},
        {"a megabyte", std::string(1 << 20, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(a.send(chatFrame(1, c.text)));
        if (!c.relayed) {
            const Json refusal = a.receive().value_or(Json());
            ASSERT_EQ(idOf(refusal), MSG_ID::WS_ErrorCode_Ack) << refusal.dump().substr(0, 200);
            EXPECT_EQ(retCodeOf(refusal), static_cast<int>(EErrorCode_InvalidRequest));
        }
        // A short line after it: the other channel's next frame is the line when it was
        // relayed, else this one; the sender's channel carries it either way.
        ASSERT_TRUE(a.send(chatFrame(1, "tiếp")));
        const Json first = b.receive().value_or(Json());
        ASSERT_EQ(idOf(first), MSG_ID::WS_Chat_Ntf) << first.dump().substr(0, 200);
        if (c.relayed) {
            EXPECT_EQ(first["Msg"]["WS_ChatList"][0]["ChatMsg"], c.text);
            const Json next = b.receive().value_or(Json());
            EXPECT_EQ(next["Msg"]["WS_ChatList"][0]["ChatMsg"], "tiếp") << next.dump().substr(0, 200);
        } else {
            EXPECT_EQ(first["Msg"]["WS_ChatList"][0]["ChatMsg"], "tiếp") << "the long line went out";
        }
    }
}

// --- sessions ------------------------------------------------------------------------------

double diamondsOf(const Json& wealth) { return wealth.value("MoneyDiamond", 0.0); }

// Two players entered one after the other, their requests interleaved: each request plays the
// role of its own session's account, whichever entered last.
TEST(GameServerSessionTest, TwoPlayersInterleavedEachRenameAndPayOnlyTheirOwnRole) {
    auto server = startServer();
    HttpClient a(server->port()), b(server->port());
    Json accountA, accountB;
    const Json enteredA = enterAsGuest(a, &accountA);
    const Json enteredB = enterAsGuest(b, &accountB);
    ASSERT_TRUE(enteredA.is_object() && enteredB.is_object());
    ASSERT_FALSE(a.session().empty());
    ASSERT_NE(a.session(), b.session());
    EXPECT_NE(enteredA["BaseInfo"]["PlayerId"], enteredB["BaseInfo"]["PlayerId"]);
    EXPECT_NE(enteredA["Ticket"], enteredB["Ticket"]);
    const double diamonds = diamondsOf(enteredA["BaseInfo"]["Wealth"]);
    ASSERT_EQ(diamondsOf(enteredB["BaseInfo"]["Wealth"]), diamonds);
    const int price = kqserver::RoleRules::shipped().renameDiamonds();
    ASSERT_GE(diamonds, 2 * price);

    struct Step {
        HttpClient* client;
        const char* name;
        double diamondsLeft;
    };
    const Step steps[] = {
        {&a, "Tào Tháo", diamonds - price},
        {&b, "Lưu Bị", diamonds - price},
        {&a, "Tôn Quyền", diamonds - 2 * price},
    };
    for (const Step& step : steps) {
        const Json renamed = step.client->ask(MSG_ID::PlayerNameChange_Req, {{"NewPlayerName", step.name}});
        ASSERT_EQ(idOf(renamed), MSG_ID::PlayerNameChange_Ack) << step.name << ": " << renamed.dump();
        EXPECT_EQ(renamed["Msg"]["RetData"]["PlayerName"], step.name);
        EXPECT_EQ(diamondsOf(renamed["Msg"]["RetData"]["Wealth"]), step.diamondsLeft) << step.name;
    }
    // Entered again, each account finds its role as its own requests left it.
    HttpClient againA(server->port()), againB(server->port());
    const Json roleA = enterAs(againA, accountA)["BaseInfo"];
    const Json roleB = enterAs(againB, accountB)["BaseInfo"];
    EXPECT_EQ(roleA["RoleName"], "Tôn Quyền");
    EXPECT_EQ(diamondsOf(roleA["Wealth"]), diamonds - 2 * price);
    EXPECT_EQ(roleB["RoleName"], "Lưu Bị");
    EXPECT_EQ(diamondsOf(roleB["Wealth"]), diamonds - price);
    EXPECT_EQ(roleA["PlayerId"], enteredA["BaseInfo"]["PlayerId"]) << "a role keeps its player";
}

// A request of no open session plays no role: refused as not logged in, which sends the
// client back to its login, and nothing changes.
TEST(GameServerSessionTest, ARequestWithoutAnOpenSessionIsRefusedAsNotLoggedIn) {
    auto server = startServer();
    HttpClient player(server->port());
    Json account;
    ASSERT_TRUE(enterAsGuest(player, &account).is_object());
    const std::string held = player.session();
    // The same account entered anew holds a new session; its first one ends.
    HttpClient again(server->port());
    ASSERT_TRUE(enterAs(again, account).is_object());
    HttpClient leaving(server->port());
    Json other;
    ASSERT_TRUE(enterAsGuest(leaving, &other).is_object());
    const std::string loggedOut = leaving.session();
    ASSERT_EQ(idOf(leaving.ask(MSG_ID::Login_Out_Req, Json::object())), MSG_ID::Login_Out_Ack);
    const std::string name = server->player()["EnterGame"]["BaseInfo"]["RoleName"];

    const std::string cookie = std::string("KQSESSION=");
    struct Case {
        const char* name;
        std::string session;
    };
    const Case cases[] = {
        {"no session", ""},
        {"a session of the server's never", cookie + std::string(64, 'a')},
        {"another cookie's value", "OTHER=" + held.substr(cookie.size())},
        {"an empty session", cookie},
        {"the session of an account that entered anew", held},
        {"the session of a player that logged out", loggedOut},
    };
    for (const Case& c : cases) {
        for (const auto& [msgId, msg] : {std::pair<int, Json>{MSG_ID::PlayerNameChange_Req, {{"NewPlayerName", "Kẻ Lạ"}}},
                                         std::pair<int, Json>{MSG_ID::GetNotice_Req, nullptr}}) {
            HttpClient stranger(server->port(), c.session);
            const Json refused = stranger.ask(msgId, msg);
            EXPECT_EQ(idOf(refused), MSG_ID::ErrorCode_Ack) << c.name << ": " << refused.dump();
            EXPECT_EQ(retCodeOf(refused), static_cast<int>(EErrorCode_NoLogin)) << c.name;
        }
    }
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["RoleName"], name);
    EXPECT_EQ(idOf(again.ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack) << "the open session is served";
}

// The channel logs in only a player that entered, with the ticket of its latest entry; the
// fixture's ticket and player id log nobody in.
TEST(GameServerSessionTest, TheChannelLogsInOnlyAnEnteredPlayerWithItsOwnTicket) {
    auto server = startServer();
    const Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath())["EnterGame"];
    HttpClient first(server->port()), second(server->port());
    Json account;
    const Json a = enterAsGuest(first, &account);
    const Json b = enterAsGuest(second);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_NE(a["Ticket"], fixture.value("Ticket", Json()));
    EXPECT_NE(a["BaseInfo"]["PlayerId"], fixture["BaseInfo"]["PlayerId"]);
    // a's first ticket, which its next entry replaces.
    const Json firstTicket = a["Ticket"];
    HttpClient again(server->port());
    const Json a2 = enterAs(again, account);
    ASSERT_TRUE(a2.is_object());
    EXPECT_NE(a2["Ticket"], firstTicket);

    auto login = [](const Json& playerId, const Json& ticket) {
        return envelopeOf(MSG_ID::WS_LoginIn_Req, {{"PlayerId", playerId}, {"Ticket", ticket}});
    };
    struct Case {
        const char* name;
        std::string frame;
    };
    const Case cases[] = {
        {"the fixture's player and ticket", login(fixture["BaseInfo"]["PlayerId"], fixture.value("Ticket", Json("")))},
        {"a player with the fixture's ticket", login(a2["BaseInfo"]["PlayerId"], fixture.value("Ticket", Json("")))},
        {"a player with another's ticket", login(a2["BaseInfo"]["PlayerId"], b["Ticket"])},
        {"a player with the ticket of its earlier entry", login(a2["BaseInfo"]["PlayerId"], firstTicket)},
        {"a ticket with another player", login(b["BaseInfo"]["PlayerId"], a2["Ticket"])},
        {"a player with no ticket", login(a2["BaseInfo"]["PlayerId"], nullptr)},
    };
    ChannelClient channel(server->port());
    ASSERT_TRUE(channel.isOpen());
    for (const Case& c : cases) {
        ASSERT_TRUE(channel.send(c.frame)) << c.name;
        const Json refused = channel.receive().value_or(Json());
        EXPECT_EQ(idOf(refused), MSG_ID::WS_ErrorCode_Ack) << c.name << ": " << refused.dump();
        EXPECT_EQ(retCodeOf(refused), static_cast<int>(EErrorCode_NoLogin)) << c.name;
        // Refused, the channel still speaks for nobody.
        ASSERT_TRUE(channel.send(chatFrame(1, "ai đây"))) << c.name;
        EXPECT_EQ(retCodeOf(channel.receive().value_or(Json())), static_cast<int>(EErrorCode_NoLogin)) << c.name;
    }
    // Its own ticket logs the player in, and its lines go out under its name.
    ChannelClient listener(server->port());
    logInAndReadTheWelcome(listener, b, *server);
    logInAndReadTheWelcome(channel, a2, *server);
    ASSERT_TRUE(channel.send(chatFrame(1, "chào")));
    const Json line = listener.receive().value_or(Json());
    ASSERT_EQ(idOf(line), MSG_ID::WS_Chat_Ntf) << line.dump();
    EXPECT_EQ(line["Msg"]["WS_ChatList"][0]["SenderId"], a2["BaseInfo"]["PlayerId"]);
    // Once the player logs out, its channel speaks for it no more.
    ASSERT_EQ(idOf(again.ask(MSG_ID::Login_Out_Req, Json::object())), MSG_ID::Login_Out_Ack);
    ASSERT_TRUE(channel.send(chatFrame(1, "còn đây")));
    EXPECT_EQ(retCodeOf(channel.receive().value_or(Json())), static_cast<int>(EErrorCode_NoLogin));
}

// --- plain sockets, for what a Beast client would not do --------------------------------

int connectedSocket(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether the server closed the connection within `limit`, reading whatever it sent first.
bool closedByServer(int fd, std::chrono::milliseconds limit, std::string* received = nullptr) {
    const auto end = Clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
        if (n < 0) return false;
        if (received) received->append(buffer, static_cast<size_t>(n));
    }
}

// --- text that is no envelope -------------------------------------------------------------

TEST(GameServerInputTest, ChannelFramesItCannotReadAreRefusedAndTheConnectionGoesOn) {
    auto server = startServer();
    ChannelClient channel(server->port());
    ASSERT_TRUE(channel.isOpen());
    // The channel login, its player id nested as deep as asked, open at the end. As deep as
    // the limit lets through, it is read, and refused only for its unknown player.
    const std::string login = R"({"Header":{"MsgID":)" + std::to_string(MSG_ID::WS_LoginIn_Req) + R"(},"Msg":{"PlayerId":)";
    ASSERT_TRUE(channel.send(login + nested(kJsonMaxDepth - 2) + "}}"));
    EXPECT_EQ(retCodeOf(channel.receive().value_or(Json())), static_cast<int>(EErrorCode_NoLogin));
    HttpClient client(server->port());
    const Json entered = enterAsGuest(client);
    struct Case {
        const char* name;
        std::string frame;
    };
    const Case cases[] = {
        {"nested 400,000 deep", nested(400000)},
        {"one level past the limit", login + nested(kJsonMaxDepth - 1) + "}}"},
        {"an id written as text", R"({"Header":{"MsgID":"1"}})"},
        {"no JSON", R"(!{"Header":{"MsgID":"T"}})"},
        {"no id", R"({"Header":{},"Msg":{}})"},
        {"a fraction for an id", R"({"Header":{"MsgID":1201.5}})"},
        {"an id past an int", R"({"Header":{"MsgID":4294968497}})"},
        {"a header that is a list", R"({"Header":[1201]})"},
        {"an empty frame", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(channel.send(c.frame)) << c.name;
        const std::optional<Json> answer = channel.receive();
        ASSERT_TRUE(answer) << c.name << ": the connection is gone";
        EXPECT_EQ(idOf(*answer), MSG_ID::WS_ErrorCode_Ack) << c.name;
        EXPECT_EQ(retCodeOf(*answer), static_cast<int>(EErrorCode_InvalidRequest)) << c.name;
    }
    // The next valid request on the same connection is served.
    ASSERT_TRUE(channel.send(channelLogin(entered)));
    EXPECT_EQ(idOf(channel.receive().value_or(Json())), MSG_ID::WS_LoginIn_Ack);
    EXPECT_TRUE(server->isRunning());
}

TEST(GameServerInputTest, RequestsItCannotReadAreRefusedAndTheServerGoesOn) {
    auto server = startServer();
    const std::string session = guestSession(server->port());
    struct Case {
        const char* name;
        std::string target;
    };
    const Case cases[] = {
        {"nested past the limit", targetOf(R"({"Header":{"MsgID":1015},"Msg":)" + nested(600) + "}")},
        {"an id written as text", targetOf(R"({"Header":{"MsgID":"1"}})")},
        {"no id", targetOf(R"({"Header":{}})")},
        {"no JSON", targetOf(R"(!{"Header":{"MsgID":"T"}})")},
        {"no data", "/index.php"},
    };
    for (const Case& c : cases) {
        HttpClient client(server->port(), session);
        auto response = client.get(c.target);
        ASSERT_TRUE(response) << c.name;
        EXPECT_EQ(response->result(), http::status::bad_request) << c.name;
        // The same connection serves the next request.
        EXPECT_EQ(idOf(client.ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack) << c.name;
    }
    // A request the HTTP parser refuses is told so before the connection closes.
    const int fd = connectedSocket(server->port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "GET /index.php?data=1 HTTP/1.1\r\nNo colon in this field\r\n\r\n"));
    std::string said;
    EXPECT_TRUE(closedByServer(fd, kWait, &said));
    ::close(fd);
    EXPECT_EQ(said.rfind("HTTP/1.1 400", 0), 0u) << said;
    EXPECT_EQ(idOf(HttpClient(server->port(), session).ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack);
}

// A fixture, or an account file, in a fresh folder of the test's own.
class ServerFilesTest : public ::testing::Test {
protected:
    ServerFilesTest() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("kq-server-files-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    ~ServerFilesTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(ServerFilesTest, AHandlerThatFailsOnItsDataIsAnsweredWithAnErrorAndTheServerGoesOn) {
    // A player whose base record is a list: renaming it, or logging it in on the channel,
    // meets a value of the wrong type.
    GameServer::Options options;
    options.fixturePath = writeFile("player.json", R"({"EnterGame":{"BaseInfo":[],"Ticket":"t"}})");
    auto server = startServer(options);
    HttpClient client(server->port());
    const Json entered = enterAsGuest(client);
    ASSERT_TRUE(entered.is_object());
    Json rename = Json::object();
    rename["NewPlayerName"] = "Tào Tháo";
    const Json refused = client.ask(MSG_ID::PlayerNameChange_Req, rename);
    EXPECT_EQ(idOf(refused), MSG_ID::ErrorCode_Ack) << refused.dump();
    EXPECT_EQ(retCodeOf(refused), static_cast<int>(EErrorCode_InvalidRequest));
    EXPECT_EQ(idOf(client.ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack);

    // A player whose chat record is a list: the lines that follow a channel login meet it.
    options.fixturePath = writeFile("chat.json", R"({"EnterGame":{"BaseInfo":{}},"Chat":[]})");
    auto chatServer = startServer(options);
    HttpClient chatClient(chatServer->port());
    const Json chatter = enterAsGuest(chatClient);
    ASSERT_TRUE(chatter.is_object());
    ChannelClient channel(chatServer->port());
    ASSERT_TRUE(channel.send(channelLogin(chatter)));
    const Json answer = channel.receive().value_or(Json());
    EXPECT_EQ(idOf(answer), MSG_ID::WS_ErrorCode_Ack) << answer.dump();
    EXPECT_EQ(retCodeOf(answer), static_cast<int>(EErrorCode_InvalidRequest));
    ASSERT_TRUE(channel.send(channelLogin(chatter)));
    EXPECT_TRUE(channel.receive()) << "the channel closed";
}

TEST_F(ServerFilesTest, FilesNestedPastTheLimitAreRefusedByName) {
    const std::string deep = nested(200);
    struct Case {
        const char* name;
        std::string fixture;
        std::string accounts;
    };
    const Case cases[] = {
        {"fixture", R"({"EnterGame":{"BaseInfo":)" + deep + "}}", ""},
        {"account file", "", R"({"Accounts":)" + deep + "}"},
    };
    for (const Case& c : cases) {
        GameServer::Options options;
        if (!c.fixture.empty()) options.fixturePath = writeFile("player.json", c.fixture);
        if (!c.accounts.empty()) options.accountsPath = writeFile("accounts.json", c.accounts);
        const std::string path = c.fixture.empty() ? options.accountsPath : options.fixturePath;
        GameServer server(options);
        try {
            server.start();
            ADD_FAILURE() << c.name << ": started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(kqJsonErrorText(kqJsonError::TooDeep)), std::string::npos) << e.what();
        }
    }
}

// --- connections ----------------------------------------------------------------------------

// Lowers the process's soft limit of open descriptors, and puts it back when it goes.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        m_ok = ::getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = soft;
        m_ok = m_ok && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimit() {
        if (m_ok) ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
};

// How many descriptors below `limit` are open; counted without opening one.
int openBelow(int limit) {
    int open = 0;
    for (int fd = 0; fd < limit; ++fd)
        if (::fcntl(fd, F_GETFD) != -1) ++open;
    return open;
}

TEST(GameServerConnectionTest, AcceptingGoesOnAfterTheDescriptorsRanOut) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime needs descriptors of its own to check the server's calls (its
    // type checks read the process's memory map), so with the table full it reports a fault
    // of its own making. The normal build runs this test.
    GTEST_SKIP() << "not under the sanitizers: their runtime needs descriptors too";
#endif
    auto server = startServer();
    const std::string session = guestSession(server->port());
    HttpClient later(server->port(), session);
    // 64, or more where the process already holds many: the server must have some to fill.
    int limit = 64;
    while (limit - openBelow(limit) < 24) limit += 16;
    // The idle clients are made now and moved above the limit, where the server's new
    // descriptors cannot go: they take none of the room the server has.
    std::vector<int> idle;
    struct CloseAll {
        std::vector<int>& fds;
        ~CloseAll() {
            for (int fd : fds) ::close(fd);
        }
    } closeAll{idle};
    for (int i = 0; i < 200; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, limit);
        ::close(fd);
        ASSERT_GE(high, limit);
        idle.push_back(high);
    }
    {
        DescriptorLimit lowered(static_cast<rlim_t>(limit));
        ASSERT_TRUE(lowered.ok());
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(server->port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int fd : idle) ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        // The server takes connections until no descriptor is left to it, then meets EMFILE.
        const auto end = Clock::now() + kWait;
        while (openBelow(limit) < limit && Clock::now() < end) std::this_thread::sleep_for(2ms);
        ASSERT_EQ(openBelow(limit), limit) << "the server did not run out of descriptors";
        for (int fd : idle) ::close(fd);
        idle.clear();
        // Still under the lowered limit: the server frees what the closed connections held
        // and takes the next one.
        EXPECT_EQ(idOf(later.ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack);
    }
    EXPECT_EQ(idOf(HttpClient(server->port(), session).ask(MSG_ID::GetNotice_Req)), MSG_ID::GetNotice_Ack);
}

TEST(GameServerConnectionTest, ConnectionsThatStaySilentAreClosedAfterTheTimeOut) {
    GameServer::Options options;
    options.idleTimeout = 200ms;
    auto server = startServer(options);
    const std::string upgrade =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    struct Case {
        const char* name;
        std::string sent;
        const char* answered;  // what the server says before it closes, or null
    };
    const Case cases[] = {
        {"nothing sent", "", nullptr},
        {"half a request", "GET /index.php?data=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n", nullptr},
        {"silent after an answer",
         "GET " + targetOf(envelopeOf(MSG_ID::GetNotice_Req)) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200"},
        // The channel pings it; a peer that answers neither frames nor pings goes.
        {"a channel answering no pings", upgrade, "HTTP/1.1 101"},
    };
    for (const Case& c : cases) {
        const int fd = connectedSocket(server->port());
        ASSERT_GE(fd, 0) << c.name;
        ASSERT_TRUE(sendAll(fd, c.sent)) << c.name;
        std::string said;
        EXPECT_TRUE(closedByServer(fd, kWait, &said)) << c.name;
        ::close(fd);
        if (c.answered) { EXPECT_EQ(said.rfind(c.answered, 0), 0u) << c.name << ": " << said; }
        else EXPECT_EQ(said, "") << c.name;
    }
    EXPECT_TRUE(server->isRunning());
}

TEST(GameServerConnectionTest, AClientsChannelThatOnlyListensOutlastsTheTimeOut) {
    engine::testing::Harness h;
    GameServer::Options options;
    options.idleTimeout = 600ms;
    auto server = startServer(options);
    HttpClient client(server->port());
    const Json entered = enterAsGuest(client);
    std::vector<std::string> events, frames;
    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    auto pumpFor = [](std::chrono::milliseconds span, const std::function<bool()>& done) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            engine::Director::drainGameThreadQueue();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return done();
    };
    // However the test ends, the client lets go of this test's callbacks and connection.
    struct Release {
        kqWebSocketUtil& ws;
        GameServer& server;
        std::function<bool(std::chrono::milliseconds, const std::function<bool()>&)> pumpFor;
        ~Release() {
            ws.RegisterOpenCallback(nullptr);
            ws.RegisterCloseCallback(nullptr);
            ws.RegisterMessageCallback(nullptr);
            ws.RegisterErrorCallback(nullptr);
            ws.Free();
            server.stop();
            pumpFor(100ms, [] { return false; });
        }
    } release{ws, *server, pumpFor};
    ws.RegisterOpenCallback([&] { events.push_back("open"); });
    ws.RegisterCloseCallback([&] { events.push_back("close"); });
    ws.RegisterMessageCallback([&](const std::string& text) { frames.push_back(text); });
    ws.RegisterErrorCallback([&](const std::string&) { events.push_back("error"); });
    ws.Init();
    ws.Connect(server->wsUrl());
    ASSERT_TRUE(pumpFor(kWait, [&] { return !events.empty(); }));
    ASSERT_EQ(events[0], "open");
    // Several time-outs long, with nothing sent either way: the client's pongs keep it.
    pumpFor(3s, [&] { return events.size() > 1; });
    EXPECT_EQ(events.size(), 1u) << events.back();
    EXPECT_EQ(server->wsConnectionCount(), 1u);
    ws.Send(channelLogin(entered));
    ASSERT_TRUE(pumpFor(kWait, [&] { return !frames.empty(); }));
    EXPECT_EQ(idOf(Json::parse(frames[0], nullptr, false)), MSG_ID::WS_LoginIn_Ack);
}

// --- floods ---------------------------------------------------------------------------------

TEST(GameServerLoadTest, TheRecordsKeepTheLatestThousandOfEach) {
    auto server = startServer();
    constexpr int kSent = static_cast<int>(GameServer::kRecordLimit) + 5;
    HttpClient client(server->port());
    // Its quick play and entry are the first two requests: the oldest the record lets go.
    ASSERT_TRUE(enterAsGuest(client).is_object());
    for (int i = 0; i < kSent; ++i) {
        Json m = Json::object();
        m["N"] = i;
        ASSERT_EQ(idOf(client.ask(MSG_ID::GetNotice_Req, m)), MSG_ID::GetNotice_Ack) << i;
    }
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), GameServer::kRecordLimit);
    EXPECT_EQ(server->requestCount(), static_cast<size_t>(kSent) + 2);
    EXPECT_EQ(requests.front().envelope["Msg"]["N"], 5);
    EXPECT_EQ(requests.back().envelope["Msg"]["N"], kSent - 1);

    ChannelClient channel(server->port());
    for (int i = 0; i < kSent; ++i) {
        Json m = Json::object();
        m["N"] = i;
        ASSERT_TRUE(channel.send(envelopeOf(MSG_ID::WS_Chat_Req, m))) << i;
    }
    ASSERT_TRUE(server->waitForWsFrames(kSent, kWait));
    const auto frames = server->wsFrames();
    ASSERT_EQ(frames.size(), GameServer::kRecordLimit);
    EXPECT_EQ(Json::parse(frames.front())["Msg"]["N"], 5);
    EXPECT_EQ(Json::parse(frames.back())["Msg"]["N"], kSent - 1);
}

TEST(GameServerLoadTest, QuickPlaysHashingDoNotHoldUpOtherRequests) {
    auto server = startServer();
    const std::string session = guestSession(server->port());
    constexpr int kPlays = 200;
    struct Exchange {
        explicit Exchange(asio::io_context& io) : stream(io) {}
        beast::tcp_stream stream;
        http::request<http::empty_body> request;
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        bool answered = false;
    };
    asio::io_context io;
    std::atomic<int> written{0}, finished{0};
    std::vector<std::unique_ptr<Exchange>> plays;
    const std::string target = targetOf(envelopeOf(MSG_ID::LS_FastGameUser_Req, Json::object()));
    for (int i = 0; i < kPlays; ++i) {
        Exchange* x = plays.emplace_back(std::make_unique<Exchange>(io)).get();
        x->request = {http::verb::get, target, 11};
        x->request.set(http::field::host, "127.0.0.1");
        x->stream.expires_after(60s);
        const tcp::endpoint to(asio::ip::address_v4::loopback(), server->port());
        x->stream.async_connect(to, [x, &written, &finished](beast::error_code ec) {
            if (ec) return void(++finished);
            http::async_write(x->stream, x->request, [x, &written, &finished](beast::error_code ec, size_t) {
                ++written;
                if (ec) return void(++finished);
                http::async_read(x->stream, x->buffer, x->response, [x, &finished](beast::error_code ec, size_t) {
                    x->answered = !ec;
                    ++finished;
                });
            });
        });
    }
    std::thread clients([&] { io.run(); });
    // A test that fails half-way does not wait for the rest.
    struct Join {
        asio::io_context& io;
        std::thread& thread;
        ~Join() {
            if (!thread.joinable()) return;
            io.stop();
            thread.join();
        }
    } join{io, clients};
    const auto end = Clock::now() + kWait;
    while (written < kPlays && Clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(written, kPlays);

    // Every quick play is on its way, each one digest of tens of milliseconds.
    const auto asked = Clock::now();
    const Json notice = HttpClient(server->port(), session).ask(MSG_ID::GetNotice_Req);
    const auto took = Clock::now() - asked;
    const int answeredBefore = finished;
    EXPECT_EQ(idOf(notice), MSG_ID::GetNotice_Ack);
    EXPECT_LT(answeredBefore, kPlays) << "the digests were all made before the other request";
    EXPECT_LT(took, 1s);

    clients.join();
    std::set<std::string> accounts;
    for (const auto& x : plays) {
        ASSERT_TRUE(x->answered);
        const Json answer = Json::parse(x->response.body(), nullptr, false);
        ASSERT_EQ(idOf(answer), MSG_ID::LS_FastGameUser_Ack) << answer.dump();
        accounts.insert(answer["Msg"]["Account"].get<std::string>());
    }
    EXPECT_EQ(accounts.size(), static_cast<size_t>(kPlays));
}

// --- battle checks ----------------------------------------------------------------------------

// An arena challenge of the fixture's player 100002 as a client plays it, a battle fought on
// automatic, which the stand-in re-runs before it takes it: a new quick-play guest enters the
// game and readies the duel; result() is its three-star report, signed as the client signs.
struct ArenaDuel {
    explicit ArenaDuel(uint16_t port) {
        HttpClient client(port);
        const Json guest = client.ask(MSG_ID::LS_FastGameUser_Req, Json::object())["Msg"];
        Json enter = {{"ServerId", 1}};
        for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest.value(key, Json());
        entered = idOf(client.ask(MSG_ID::Enter_Game_Req, enter)) == MSG_ID::Enter_Game_Ack;
        session = client.session();
        ticket = guest.value("Ticket", std::string());
        const Json ready = client.ask(MSG_ID::ArenaFight_Req, {{"FormationId", 0}, {"LayOut", Json::array({0, 1001})},
                                                               {"PlayerId", kRival}, {"GodEquipId", 0}});
        seed = ready["Msg"]["RetData"]["BattleInfo"].value("RandomSeed", Json());
    }
    Json result() const {
        return {{"FormationId", 0}, {"LayOut", Json::array()}, {"PlayerId", kRival}, {"RandomSeed", seed},
                {"BattleResult",
                 {{"Result", 3}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(3, 0, seed, 0, kRival, ticket)}}}};
    }
    static constexpr long long kRival = 100002;
    bool entered = false;
    std::string session;  // every request of the battle's player goes in it
    std::string ticket;
    Json seed;
};

// The battle program runs off the io thread: while a result waits for its check, another
// client is answered at once; the result is then taken once, and its resend gets the same
// answer without a second check or a second payment.
TEST(GameServerBattleCheckTest, ASlowCheckHoldsUpNoOtherRequestAndItsResultIsTakenOnce) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kq-slow-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GameServer::Options options;
    options.battleProgram = slowBattleProgram(folder, 2);
    auto server = startServer(options);
    const ArenaDuel battle(server->port());
    ASSERT_TRUE(battle.entered);
    ASSERT_TRUE(battle.seed.is_number());
    const auto duels = [&] { return server->player()["Arena"]["Info"]["CombatInfo"]["CombatCount"].get<int>(); };
    const int duelsBefore = duels();

    std::atomic<bool> reported{false};
    Json taken;
    std::thread reporter([&] {
        taken = HttpClient(server->port(), battle.session).ask(MSG_ID::ArenaFightResultSyn_Req, battle.result());
        reported = true;
    });
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } join{reporter};
    ASSERT_TRUE(waitForFile(folder / "started"));
    const auto asked = Clock::now();
    const Json list = HttpClient(server->port(), battle.session).ask(MSG_ID::GetNotice_Req);
    EXPECT_EQ(idOf(list), MSG_ID::GetNotice_Ack);
    EXPECT_LT(Clock::now() - asked, 1s);
    EXPECT_FALSE(reported) << "the other request waited for the check";

    reporter.join();
    ASSERT_EQ(idOf(taken), MSG_ID::ArenaFightResultSyn_Ack) << taken.dump();
    EXPECT_EQ(taken["Msg"]["RetData"]["Result"], 3);
    EXPECT_EQ(duels(), duelsBefore + 1);

    std::filesystem::remove(folder / "started");
    const Json again = HttpClient(server->port(), battle.session).ask(MSG_ID::ArenaFightResultSyn_Req, battle.result());
    EXPECT_EQ(again["Msg"], taken["Msg"]);
    EXPECT_FALSE(std::filesystem::exists(folder / "started")) << "a resend is not checked again";
    EXPECT_EQ(duels(), duelsBefore + 1) << "counted once";
    server->stop();
    std::filesystem::remove_all(folder);
}

// The stand-in killed while the battle program checks a result: the program, still running,
// holds nothing of the server's, so a server started at once listens on the same port.
TEST(GameServerBattleCheckTest, AServerKilledMidCheckLeavesItsPortFreeAtOnce) {
    if (!ServerProgram::built()) GTEST_SKIP() << "kq-server is not built beside the test";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kq-killed-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string slow = slowBattleProgram(folder, 5);
    ServerProgram server("", {"--battle-program", slow, "--lifetime", "60"});
    const uint16_t port = server.port();
    ASSERT_NE(port, 0);

    const ArenaDuel battle(port);
    ASSERT_TRUE(battle.entered);
    std::thread reporter([&] { HttpClient(port, battle.session).ask(MSG_ID::ArenaFightResultSyn_Req, battle.result()); });
    ASSERT_TRUE(waitForFile(folder / "started"));
    server.kill();
    reporter.join();

    GameServer::Options options;
    options.port = port;
    GameServer again(options);
    EXPECT_NO_THROW(again.start()) << "the killed server's battle check holds its port";
    EXPECT_EQ(again.port(), port);
    again.stop();
    std::filesystem::remove_all(folder);
}

// Under a file-size limit of 8 blocks the role of a player entering cannot be written: the
// server refuses the entry with an error, leaves no part of a file behind and answers the next
// request, instead of dying of the limit's signal with the connection unanswered.
TEST(GameServerFilesTest, AWriteTheSystemRefusesIsAnErrorAnswerAndTheServerGoesOn) {
    if (!ServerProgram::built()) GTEST_SKIP() << "kq-server is not built beside the test";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kq-file-limit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string accounts = (folder / "kq-server" / "accounts.json").string();
    ServerProgram server("ulimit -f 8; ", {"--accounts", accounts, "--lifetime", "60"});
    ASSERT_NE(server.port(), 0);

    HttpClient client(server.port());
    const Json guest = client.ask(MSG_ID::LS_FastGameUser_Req, Json::object())["Msg"];
    ASSERT_TRUE(guest.contains("Ticket")) << guest.dump();
    Json enter = {{"ServerId", 1}};
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest.value(key, Json());
    const Json refused = client.ask(MSG_ID::Enter_Game_Req, enter);
    EXPECT_EQ(idOf(refused), MSG_ID::ErrorCode_Ack) << refused.dump();
    EXPECT_EQ(retCodeOf(refused), static_cast<int>(EErrorCode_UnknownError)) << refused.dump();
    EXPECT_EQ(client.session(), "") << "a refused entry opens no session";
    EXPECT_TRUE(server.running()) << "the server died of the file-size limit";
    EXPECT_EQ(idOf(HttpClient(server.port()).ask(MSG_ID::AS_AreaList_Req, Json::object())), MSG_ID::AS_AreaList_Ack);
    EXPECT_EQ(idOf(HttpClient(server.port()).ask(MSG_ID::LS_FastGameUser_Req, Json::object())), MSG_ID::LS_FastGameUser_Ack);
    // Neither the role nor a part of it stays; the accounts, small, are kept whole.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "kq-server"))
        EXPECT_FALSE(entry.is_regular_file() && entry.path().filename() != "accounts.json") << entry.path();
    std::ifstream in(accounts);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find(guest.value("Account", std::string("?"))), std::string::npos) << kept;
    server.kill();
    std::filesystem::remove_all(folder);
}

}  // namespace
