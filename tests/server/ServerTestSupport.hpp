#pragma once
// What the stand-in server's tests share: the envelope a request travels in, the ticket a
// test's player enters the game with, and a client of the server's text answers.
#include <string>
#include <utility>

#include "native/kqNetUtil.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerFormat.hpp"

namespace kqserver::test {

// The ticket a test's player enters the game with (Enter_Game_Req).
inline constexpr const char* kLoginTicket = "LOGIN-TICKET";

// A request's envelope as the client sends it: the message id in the header, the body when
// there is one.
inline std::string envelopeOf(int msgId, Json msg = nullptr) {
    Json e = Json::object();
    e["Header"]["MsgID"] = msgId;
    if (!msg.is_null()) e["Msg"] = std::move(msg);
    return e.dump();
}

// A client of the server's answers to request texts (GameServer::answerRequest): like the
// game's HTTP client with its cookie, it sends every request in the session its latest
// admitted entry opened.
struct TextClient {
    GameServer& server;
    std::string session;

    // The whole answer envelope.
    Json answer(int msgId, const Json& msg = nullptr) {
        const GameServer::HttpReply reply =
            server.answerRequest(kqNetUtil::encodeDataParameter("/index.php?data=" + envelopeOf(msgId, msg)), session);
        if (!reply.session.empty()) session = reply.session;
        return Json::parse(reply.body, nullptr, false);
    }
    Json ask(int msgId, const Json& msg = nullptr) { return answer(msgId, msg).value("Msg", Json()); }
    // Logs the account in (a fresh ticket) and enters the first server: the enter answer's Msg.
    Json enterAs(const std::string& account, const std::string& password) {
        const Json login = ask(MSG_ID::LS_Login_Req, Json{{"TokenType", 100322}, {"Token", account + ";" + password}});
        return ask(MSG_ID::Enter_Game_Req, Json{{"AccountId", login.value("AccountId", Json())},
                                                {"Account", login.value("Account", Json())},
                                                {"Ticket", login.value("Ticket", Json())},
                                                {"ServerId", 1}});
    }
    // A new quick-play guest that enters: the enter answer's Msg.
    Json enterAsGuest() {
        const Json guest = server.quickPlayAccount();
        return enterAs(guest["Account"], guest["Pass"]);
    }
};

}  // namespace kqserver::test
