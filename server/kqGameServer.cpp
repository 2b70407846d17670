/*
 * Answers a game client's HTTP requests and channel frames from role state held per account, over
 * a loopback socket or by direct calls. A request goes through decide, which records it, applies a
 * matching scripted step or lets ownAnswer ask the role; login messages and battle checks come
 * back unfinished, so that their slow work runs outside the lock. Entering the game opens a
 * session whose id admits later requests and whose ticket admits a channel login. The mutex mu
 * guards roles, sessions, records and the script. loadState has to run before the first answer,
 * and a role is saved before its answer is given out.
 */
#include "server/kqGameServer.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerStage.hpp"
#include "server/kqServerTransport.hpp"

namespace kqserver {

using Clock = std::chrono::steady_clock;

std::string defaultFixturePath() {
    // Not __FILE__: a compiler cache with a base folder makes it relative to the build folder.
    return std::string(KQ_SOURCE_ROOT) + "/server/fixtures/player.json";
}

namespace {





// The PlayerId of an account's role: the account's own number past every player the fixture
// holds, so that no two accounts' roles, nor a role and another player, share one.
constexpr long long kPlayerIdBase = 1000000;

// Account "42" gives the number 1000042. std::stoll throws on text that does not begin with a
// number, so the account must be a numeric key.
Json playerIdOf(const std::string& account) { return kPlayerIdBase + std::stoll(account); }

// Gives the role the PlayerId `id`: its own and every place that names it as a player (the
// ranks, the arena, the legion's battle log), as a number or as text as each holds it.
void givePlayerId(Json& fixture, const Json& id) {
    // A role without a base record has no PlayerId to give (its handlers refuse what needs it).
    if (!fixture["EnterGame"].is_object()) return;
    // The non-const index adds a missing BaseInfo as null, which the next check then turns away.
    Json& base = fixture["EnterGame"]["BaseInfo"];
    if (!base.is_object()) return;
    // A copy, because the walk below overwrites the very field it was read from.
    const Json old = base.value("PlayerId", Json());
    if (old == id) return;
    // Lets a numeric id also be found where it is held as text: 7 gives "7". Left empty for an id
    // that is itself text, which the plain comparison in the walk already covers.
    const std::string oldText = old.is_number_integer() ? old.dump() : "";
    // Matches by part of the key, so a longer key that contains PlayerId or RoleId counts too.
    // Other keys are left alone even when their number happens to equal the old id.
    const auto namesPlayer = [](const std::string& key) {
        return key.find("PlayerId") != std::string::npos || key.find("RoleId") != std::string::npos;
    };
    // A std::function rather than auto, since the lambda calls itself by name.
    const std::function<void(Json&)> walk = [&](Json& node) {
        if (node.is_array()) {
            for (Json& item : node) walk(item);
            return;
        }
        if (!node.is_object()) return;
        // Only values are replaced, never keys, so the iterator stays valid. With old id 7 and new
        // id 1000042, a named 7 becomes 1000042, a named "7" becomes "1000042", and a named 8
        // stays as it is.
        for (auto it = node.begin(); it != node.end(); ++it) {
            Json& value = it.value();
            if (!namesPlayer(it.key()) || old.is_null()) walk(value);
            else if (value == old) value = id;
            else if (value.is_string() && !oldText.empty() && value.get<std::string>() == oldText) value = id.dump();
            else walk(value);
        }
    };
    walk(fixture);
    // Needed when the role had no PlayerId before: the walk had nothing to compare with and
    // replaced nothing.
    base["PlayerId"] = id;
}

// Keeps the latest GameServer::kRecordLimit entries of a record.
template <class T>
void keep(std::deque<T>& record, T entry) {
    // Added before trimming, so that what falls out is the oldest entry and not the new one.
    record.push_back(std::move(entry));
    while (record.size() > GameServer::kRecordLimit) record.pop_front();
}

}  // namespace





// The channel's answer to a frame it cannot read or handle.
Json channelRefusal() { return makeRefusal(MSG_ID::WS_ErrorCode_Ack, EErrorCode_InvalidRequest); }

// The caller holds mu. The list is trimmed but the counter is not, which is why waitForRequests
// watches the counter.
void GameServer::Impl::record(ReceivedRequest r) {
    keep(received, std::move(r));
    ++requestsSeen;
    cv.notify_all();
}

// Turns one request into a Reply that may still be unfinished: with login set the caller has to
// run loginAnswer, with check set it has to run the battle and call settle. Otherwise the body is
// final, or empty for a bad request, a drop or a close. Parsing happens before the lock is taken.
Reply GameServer::Impl::decide(const Incoming& in) {
    Reply reply;
    const std::optional<std::string>& data = in.data;
    // Parsed under the nesting limit, so that every walk below (the redacted copy, the
    // comparison, the answers) is as shallow.
    const std::optional<Json> parsed = data ? kqParseJson(*data) : std::nullopt;
    const std::optional<int> id = parsed ? envelopeMsgId(*parsed) : std::nullopt;
    // Data that is absent, does not parse or carries no message id is still recorded, so waiting
    // callers see it, but it uses up no scripted step.
    if (!id) {
        std::lock_guard lock(mu);
        ReceivedRequest r;
        r.target = in.target;
        r.requestLine = in.line(in.target);
        r.data = data.value_or("");
        record(std::move(r));
        reply.badRequest = true;
        return reply;
    }
    const Json& envelope = *parsed;
    const int msgId = *id;
    // A missing Msg becomes null instead of an error; the handlers get it as such.
    const Json msg = envelope.contains("Msg") ? envelope["Msg"] : Json();

    std::lock_guard lock(mu);
    ReceivedRequest r;
    // What is kept of a request holds no password.
    r.envelope = redactCredentials(envelope);
    // Redaction shows itself by a difference from the original. Only then are target and data
    // rewritten; other requests keep the exact text they came with.
    const bool redacted = r.envelope != envelope;
    r.target = redacted && in.dataInTarget ? std::string(targetPath(in.target)) + "?data=<redacted>" : in.target;
    r.requestLine = in.line(r.target);
    r.data = redacted ? r.envelope.dump() : *data;
    r.msgId = msgId;
    record(std::move(r));

    // The login server hashes passwords: its answers are made off the io thread.
    auto byLogins = [&](bool shortKeys) {
        // Nothing is computed here. The reply is returned with the action and delay already set on
        // it, and loginAnswer fills in the body later, without mu.
        reply.login = LoginRequest{msgId, msg, shortKeys};
        return reply;
    };

    std::optional<Step> step;
    // The first step in script order that fits is taken; a requestId of 0 fits every message. With
    // times 3 the step serves three requests (3, 2, 1, then erased), while 0 or less leaves it in
    // place for good.
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->requestId != 0 && it->requestId != msgId) continue;
        // Copied before the erase below, which invalidates the iterator; the break has to follow
        // for the same reason.
        step = *it;
        if (it->times == 1) steps.erase(it);
        else if (it->times > 1) --it->times;
        break;
    }
    if (!step) {
        if (LoginService::handles(msgId)) return byLogins(false);
        // The null notices make ownAnswer use up the queued ones. A scripted step passes its own
        // list instead, and the queue waits for a later answer.
        const Json answer = ownAnswer(msgId, msg, nullptr, in.session, reply);
        // With a check pending there is no answer yet; settle writes the body.
        if (!reply.check) reply.body = answer.dump();
        return reply;
    }
    // The delay is only handed on; nothing waits here while the lock is held.
    reply.action = step->action;
    reply.delay = step->delay;
    Json answer;
    switch (step->action) {
        case Step::Action::Drop:
        case Step::Action::Close:
            return reply;
        case Step::Action::Raw:
            // Raw text goes out as scripted, without any change of keys.
            reply.body = step->raw;
            return reply;
        case Step::Action::Error:
            answer = makeErrorAnswer(step->retCode, step->notices);
            break;
        case Step::Action::Answer:
            // A step without a message lets the server work out the answer itself. The alter hook
            // changes a copy of the message, so the recorded request still shows what the client
            // sent.
            if (step->msg.is_null()) {
                if (LoginService::handles(msgId)) return byLogins(step->shortKeys);
                Json read = msg;
                if (step->alter) step->alter(read);
                answer = ownAnswer(msgId, read, &step->notices, in.session, reply);
                if (reply.check) {
                    // The body is made later in settle, which no longer has the step, so the key
                    // style travels with the check.
                    reply.check->shortKeys = step->shortKeys;
                    return reply;
                }
            } else {
                // An answerId of 0 means the usual answer id for this request.
                answer = makeAnswer(step->answerId ? step->answerId : answerIdFor(msgId), step->msg, step->notices);
            }
            break;
    }
    reply.body = (step->shortKeys ? toShortKeys(answer) : answer).dump();
    return reply;
}

void GameServer::Impl::loadState() {
    // Stage, level and name together form the key under which roles are kept: a new role at level
    // 30 with a given name is stored under "new-level-30-named". Changing how the key is built
    // cuts the server off from roles saved earlier.
    const std::string stage = options.newRole ? "new" : options.stage;
    Json fixture = stagedFixture(loadFixture(options.fixturePath), stage, options.roleLevel);
    if (options.roleName) fixture["EnterGame"]["BaseInfo"]["RoleName"] = *options.roleName;
    // Without an accounts path neither store is attached.
    if (!options.accountsPath.empty()) {
        logins->useStore(options.accountsPath);
        publisher->useStore(publisherAccountsPathFor(options.accountsPath));
    }
    if (options.clockAt) ServerClock::shared().setGame(*options.clockAt);
    // A new server three days old, unless the run names its day.
    ServerClock::shared().setOpenDay(options.openDay.value_or(kDefaultOpenDay));
    // A stage played at another role level is another start.
    std::string key = options.roleLevel ? stage + "-level-" + std::to_string(*options.roleLevel) : stage;
    // And so is a stage's role under another name.
    if (options.roleName) key += "-named";
    // "data/accounts.json" gives the folder "data". A bare "accounts.json" has an empty parent,
    // which the next statement turns into ".", so that it is not mistaken for having no path at
    // all.
    const std::string folder =
        options.accountsPath.empty() ? "" : std::filesystem::path(options.accountsPath).parent_path().string();
    roles = std::make_unique<RoleStore>(folder.empty() && !options.accountsPath.empty() ? "." : folder, key,
                                        options.fresh);
    // Roles in memory belong to the previous stage and key, so they and their sessions go. A
    // battle check still under way notices this in settle, where its role is no longer found.
    stageFixture = std::move(fixture);
    played.clear();
    entered.clear();
    lastEntered.clear();
    loaded = true;
}

// The program path is captured by value, because the runner is copied into battle checks and used
// after this function has returned.
std::unique_ptr<PlayerState> GameServer::Impl::makeState(Json fixture) const {
    auto made = std::make_unique<PlayerState>(std::move(fixture));
    const std::string program = options.battleProgram.empty() ? defaultBattleProgram() : options.battleProgram;
    made->battles().useRunner([program](const Json& input) { return runBattleProgram(program, input); });
    // The program runs for up to seconds: never on the io thread, never under the lock.
    made->battles().deferChecks(true);
    // With a seed in the options each battle gets that same seed, which makes runs repeatable.
    if (const std::optional<long long> seed = options.battleSeed) made->battles().useSeeds([seed] { return *seed; });
    return made;
}

// Finds the role in memory, else in the store, else starts it from a copy of the stage fixture.
// The caller holds mu. The returned reference is good only until the account's entry in played is
// erased, as forgetUnkept does.
PlayerState& GameServer::Impl::roleOf(const std::string& account) {
    // Only a role reached since the mark can have changed (GameServer::backToMark).
    if (!marked.empty()) reachedSinceMark.insert(account);
    if (auto it = played.find(account); it != played.end()) return *it->second;
    Json fixture = roles->load(account).value_or(stageFixture);
    // Each account's role is a player of its own, whatever the stage or a kept role says.
    givePlayerId(fixture, playerIdOf(account));
    return *played.emplace(account, makeState(std::move(fixture))).first->second;
}

// Leaves the account with exactly one open session. Two separate random values are made: the
// returned id names the session in requests, and the ticket proves the player on the channel.
std::string GameServer::Impl::openSession(const std::string& account) {
    PlayerState& role = roleOf(account);
    // The account's earlier session ends: a client holds it no more once it entered anew.
    std::erase_if(entered, [&](const auto& open) { return open.second.account == account; });
    EnteredSession session;
    session.account = account;
    session.playerId = playerIdOf(account);
    session.channelTicket = hex(randomBytes(kChannelTicketBytes));
    // Given to the role before it makes its entry answer, so session and role hold the same ticket
    // by then.
    role.giveChannelTicket(session.channelTicket);
    std::string id = hex(randomBytes(kSessionBytes));
    entered.emplace(id, std::move(session));
    lastEntered = account;
    return id;
}

// True when saved or when the store keeps nothing; false means the save failed, and the caller
// then has to undo the change with forgetUnkept.
bool GameServer::Impl::keepRole(const std::string& account, const PlayerState& role) {
    if (!roles->keeps()) return true;
    // Worked on as a copy, so the running role does not lose its tickets.
    Json kept = role.fixture();
    // The tickets are this run's credentials: never written down.
    kept.erase("Session");
    if (kept["EnterGame"].is_object()) kept["EnterGame"].erase("Ticket");
    return roles->save(account, kept);
}

void GameServer::Impl::forgetUnkept(const std::string& account) {
    // What the file could not keep is undone, so that the role answered with the error is the
    // role the next start finds.
    played.erase(account);
    // Reads the role again from the store, or from the stage if none was saved. It comes back
    // without tickets, so the loop below gives it those of the sessions still open.
    PlayerState& role = roleOf(account);
    for (const auto& [id, open] : entered)
        if (open.account == account) role.giveChannelTicket(open.channelTicket);
}

// Makes the server's own answer with mu held by the caller. An entry message is admitted and opens
// a session; any other message needs an open one. The role then answers and is saved, or
// reply.check is set and the returned null has no meaning.
Json GameServer::Impl::ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices,
                                 const std::string& session, Reply& reply) {
    // Declared at this level because the notices pointer may refer to it until the function ends.
    std::vector<int> queued;
    if (!notices) {
        queued = std::move(queuedNotices);
        queuedNotices.clear();
        notices = &queued;
    }
    std::string account;
    if (msgId == MSG_ID::Enter_Game_Req) {
        // admit gives 0 for a good login and otherwise the error code to answer with.
        if (int refused = logins->admit(msg)) return makeErrorAnswer(refused, *notices);
        account = RoleStore::accountKey(msg);
        if (account.empty()) return makeErrorAnswer(EErrorCode_WrongTicket, *notices);
        reply.openedSession = openSession(account);
    } else {
        // An empty session id and an unknown or ended one are refused alike.
        const auto open = session.empty() ? entered.end() : entered.find(session);
        if (open == entered.end()) return makeErrorAnswer(EErrorCode_NoLogin, *notices);
        account = open->second.account;
    }
    PlayerState& role = roleOf(account);
    // What waited for the role's next answer (a payment no channel was told of) goes with it.
    std::vector<int> withHeld = *notices;
    // Merged without repeats: notices 3 with held 3 and 5 go out as 3 and 5.
    for (int n : role.takeHeldNotices())
        if (std::find(withHeld.begin(), withHeld.end(), n) == withHeld.end()) withHeld.push_back(n);
    notices = &withHeld;
    Json answer;
    try {
        // The role throws BattleCheckNeeded when it cannot answer without a battle's result. The
        // whole question is packed into the check, so that settle can put it again once the battle
        // has run.
        answer = role.answerHttp(msgId, msg, *notices);
    } catch (BattleCheckNeeded& needed) {
        // The notices go with the answer the check will make.
        reply.check = BattleCheck{std::move(needed.input), role.battles().runner(), account, &role, msgId,
                                  msg, *notices, false};
        return nullptr;
    }
    // A logout ends the session; the role stays for the account's next entry.
    if (msgId == MSG_ID::Login_Out_Req) entered.erase(session);
    // The refused entry's session is erased before forgetUnkept runs; otherwise its ticket would
    // be handed to the reloaded role.
    if (!keepRole(account, role)) {
        // An entry whose role could not be kept opens nothing.
        if (!reply.openedSession.empty()) entered.erase(reply.openedSession);
        reply.openedSession.clear();
        forgetUnkept(account);
        return makeErrorAnswer(EErrorCode_UnknownError, *notices);
    }
    return answer;
}

// Puts the original message to the role again, now with the battle's result at hand. Takes mu
// itself, so the caller must not hold it.
Reply GameServer::Impl::settle(Reply reply, const BattleRun& run) {
    std::lock_guard lock(mu);
    BattleCheck check = std::move(*reply.check);
    // Cleared so that a check on the returned reply means one more battle has to be run.
    reply.check.reset();
    // The role that asked; gone (the server started again), nothing is taken and the client
    // may report the battle once more.
    const auto it = played.find(check.account);
    PlayerState* role = it != played.end() ? it->second.get() : nullptr;
    // The lock was free during the battle, so the role may have been dropped or loaded anew
    // meanwhile. The pointer is compared before use, as a result must not go to a different role
    // object.
    if (!role || role != check.role) {
        reply.body = makeErrorAnswer(EErrorCode_UnknownError, check.notices).dump();
        return reply;
    }
    BattleDesk& desk = role->battles();
    // The result serves this one question. Each way out below forgets it, so that a later request
    // cannot be answered with it.
    desk.giveRun(check.input, run);
    Json answer;
    try {
        answer = role->answerHttp(check.msgId, check.msg, check.notices);
    } catch (BattleCheckNeeded& needed) {
        desk.forgetRun();
        // Another battle is needed: only the input changes, and account, message and notices stay.
        // An answer that needs two battles passes through here once and finishes on the second
        // call.
        check.input = std::move(needed.input);
        reply.check = std::move(check);
        return reply;
    } catch (...) {
        desk.forgetRun();
        throw;
    }
    desk.forgetRun();
    if (!keepRole(check.account, *role)) {
        forgetUnkept(check.account);
        answer = makeErrorAnswer(EErrorCode_UnknownError, check.notices);
    }
    reply.body = (check.shortKeys ? toShortKeys(answer) : answer).dump();
    return reply;
}

// Runs the battles on the calling thread, one after another, until no check is left. The runner is
// called without mu, which settle takes only afterwards.
Reply GameServer::Impl::settleHere(Reply reply) {
    while (reply.check) {
        const BattleRun run = reply.check->runner(reply.check->input);
        reply = settle(std::move(reply), run);
    }
    return reply;
}

// Checks the signature before taking the lock, then pays, saves, and only then reports success.
// The account in the answer is filled only for a paid and saved order; notifyPayment does nothing
// when it is empty.
PaymentAnswer GameServer::Impl::answerPublisherPayment(const std::string& body) {
    const std::optional<std::map<std::string, std::string>> form = publisher->signedPayForm(body);
    if (!form) return {accountAnswer(PublisherPayment::kBadSign, "Chữ ký của đơn hàng không hợp lệ"), "", {}};
    std::lock_guard lock(mu);
    const auto named = form->find("account");
    const std::string account = named == form->end() ? "" : RoleStore::accountKey(Json{{"AccountId", named->second}});
    // Only a role already in memory can be paid; the store is not searched here.
    const auto role = played.find(account);
    if (role == played.end()) return {accountAnswer(PublisherPayment::kUnknownOrder, "Đơn hàng không tồn tại"), "", {}};
    const PublisherPayment paid = role->second->payPublisherOrder(*form);
    if (paid.state != PublisherPayment::kPaid) return {accountAnswer(paid.state, paid.message), "", {}};
    // A payment that cannot be saved is taken back, so the order is not reported as paid while the
    // kept role lacks it.
    if (!keepRole(account, *role->second)) {
        forgetUnkept(account);
        return {accountAnswer(AccountService::kBadRequest, "Không lưu được đơn hàng, vui lòng thử lại"), "", {}};
    }
    PaymentAnswer answer{accountAnswer(PublisherPayment::kPaid, ""), account, {}};
    // Collected under the lock, because notifyPayment goes through the channels without it.
    for (const auto& [id, open] : entered)
        if (open.account == account) answer.sessions.push_back(id);
    return answer;
}

// Tells the account's logged-in channels of the payment, or leaves the notice for the role's next
// answer. The channel list is read without mu, as the handlers posted by wsPush do on the io
// thread.
void GameServer::Impl::notifyPayment(const PaymentAnswer& paid) {
    if (paid.account.empty()) return;
    const std::string frame =
        makeAnswer(MSG_ID::WS_DataNotice_Ack, Json{{"Ret", 0}}, std::vector<int>{kPayNotice}).dump();
    bool told = false;
    for (auto& w : channels) {
        std::shared_ptr<Channel> c = w.lock();
        // Skips channels that are gone and those without a player.
        if (!c || !c->player.is_object()) continue;
        if (std::find(paid.sessions.begin(), paid.sessions.end(), c->session) == paid.sessions.end()) continue;
        c->send(frame);
        told = true;
    }
    if (told) return;
    std::lock_guard lock(mu);
    if (const auto role = played.find(paid.account); role != played.end()) role->second->holdNotice(kPayNotice);
}

// Works without mu, so slow password hashing holds up no other request. An exception becomes a
// refusal for the same message.
std::string GameServer::Impl::loginAnswer(const LoginRequest& request) {
    try {
        const Json answer = logins->answer(request.msgId, request.msg, port);
        return (request.shortKeys ? toShortKeys(answer) : answer).dump();
    } catch (const std::exception&) {
        return LoginService::refusal(request.msgId, EErrorCode_InvalidRequest).dump();
    }
}

// Handles one channel frame: toSender holds the direct replies in order, push is meant for others
// as pushTo says. The frame is recorded first, so unreadable ones count for waitForWsFrames too.
ChannelAnswer GameServer::Impl::answerFrame(const std::string& text, const std::string& session) {
    std::lock_guard lock(mu);
    keep(frames, text);
    ++framesSeen;
    cv.notify_all();
    ChannelAnswer out;
    const std::optional<Json> envelope = kqParseJson(text);
    const std::optional<int> id = envelope ? envelopeMsgId(*envelope) : std::nullopt;
    if (!id) {
        out.toSender.push_back(channelRefusal());
        return out;
    }
    // With login answers switched off the frame stays recorded but gets no reply.
    if (*id == MSG_ID::WS_LoginIn_Req && !wsAnswersLogin) return out;
    const Json msg = envelope->value("Msg", Json());
    const Json notLoggedIn = makeRefusal(MSG_ID::WS_ErrorCode_Ack, EErrorCode_NoLogin);
    if (*id == MSG_ID::WS_LoginIn_Req) {
        // Admitted only as a player that entered, with the ticket of its latest entry.
        const Json named = msg.is_object() ? msg.value("PlayerId", Json()) : Json();
        const Json ticket = msg.is_object() ? msg.value("Ticket", Json()) : Json();
        auto open = entered.end();
        // Player and ticket must both match the same session. The id is compared as JSON, so
        // 1000042 sent as text does not match the number.
        if (!named.is_null() && ticket.is_string())
            open = std::find_if(entered.begin(), entered.end(), [&](const auto& s) {
                return s.second.playerId == named && sameBytes(s.second.channelTicket, ticket.get<std::string>());
            });
        if (open == entered.end()) {
            out.toSender.push_back(notLoggedIn);
            return out;
        }
        const PlayerState& role = roleOf(open->second.account);
        Json m = Json::object();
        m["Ret"] = 0;
        out.toSender.push_back(makeAnswer(MSG_ID::WS_LoginIn_Ack, m));
        // These frames follow the login acknowledgement, which is already first in the list.
        for (Json& frame : role.afterChannelLogin()) out.toSender.push_back(std::move(frame));
        out.loggedIn = role.channelPlayer();
        out.session = open->first;
        return out;
    }
    // Other messages are recorded and left without a reply.
    if (*id != MSG_ID::WS_Chat_Req) return out;
    // The line goes out under the player of the channel's session: what the message says of
    // its sender is not taken.
    const auto open = session.empty() ? entered.end() : entered.find(session);
    if (open == entered.end()) {
        out.toSender.push_back(notLoggedIn);
        return out;
    }
    const Json who = roleOf(open->second.account).channelPlayer();
    const std::optional<Json> line = PlayerState::chatLine(who, msg);
    const long long legion = who.value("LegionId", 0LL);
    const long long type = line ? line->value("ChatType", 0LL) : 0;
    // A legion line needs a player with a LegionId above 0: with 0 it is refused, while another
    // valid line from the same player goes out.
    if (!line || (type == PlayerState::kLegionChat && legion <= 0)) {
        out.toSender.push_back(channelRefusal());
        return out;
    }
    Json push = Json::object();
    push["WS_ChatList"] = Json::array({*line});
    out.push = makeAnswer(MSG_ID::WS_Chat_Ntf, push);
    // The sender shows its own world line at once; a legion line comes back to it too.
    out.pushTo = type == PlayerState::kLegionChat ? ChannelAnswer::To::LegionMembers : ChannelAnswer::To::OtherChannels;
    out.legionId = legion;
    out.loggedIn = who;
    return out;
}

// Runs on the io thread, from stop or the lifetime timer. Accepting ends before the sessions are
// closed, so none is added behind the loop, and io.stop comes last to make the thread's run
// return.
void GameServer::Impl::closeEverything() {
    boost::system::error_code ec;
    if (acceptor) acceptor->close(ec);
    if (acceptRetry) acceptRetry->cancel();
    if (lifetime) lifetime->cancel();
    for (auto& w : sessions)
        if (auto s = w.lock()) s->closeNow();
    held.clear();
    running = false;
    io.stop();
}

// Puts the file beside the accounts file: "data/accounts.json" gives
// "data/publisher-accounts.json".
std::string publisherAccountsPathFor(const std::string& accountsPath) {
    return (std::filesystem::path(accountsPath).parent_path() / "publisher-accounts.json").string();
}

GameServer::GameServer() : GameServer(Options{}) {}

GameServer::GameServer(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    if (m_impl->options.fixturePath.empty()) m_impl->options.fixturePath = defaultFixturePath();
    m_impl->logins = std::make_unique<LoginService>();
    m_impl->publisher = std::make_unique<AccountService>(m_impl->options.publisherSecret, [](const std::string& line) {
        // Flushed at once, so that a program reading the output through a pipe sees the line
        // without delay.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    // The login service's callback keeps this raw pointer, so the account service must stay in
    // place as long as logins may be asked.
    AccountService* publisher = m_impl->publisher.get();
    // Verification codes run out on the stand-in's clock, as every time rule of it does.
    publisher->useClock([] {
        // Only the type is that of steady_clock; the value is the server's own time in seconds.
        // Such points may be compared with each other, not with steady_clock::now().
        return std::chrono::steady_clock::time_point(std::chrono::seconds(ServerClock::shared().utcNow()));
    });
    m_impl->logins->usePublisherTokens([publisher](const std::string& device, const std::string& token) {
        return publisher->tokenOwner(device, token);
    });
}

AccountService& GameServer::accountService() { return *m_impl->publisher; }

// The thread has to be joined before Impl goes, since its handlers use Impl and destroying a
// joinable std::thread ends the program.
GameServer::~GameServer() { stop(); }

// Loads the state, opens the loopback port and starts the io thread last, when everything its
// handlers use exists. Does nothing when already running and throws when the port cannot be
// opened.
void GameServer::start() {
    Impl& s = *m_impl;
    if (s.running) return;
    s.loadState();
    boost::system::error_code ec;
    s.acceptor.emplace(s.io);
    tcp::endpoint where(asio::ip::make_address("127.0.0.1"), s.options.port);
    s.acceptor->open(where.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec keeps the first error for the message
    // below.
    if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor->bind(where, ec);
    if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        s.acceptor.reset();
        throw std::runtime_error("stand-in server: cannot listen on 127.0.0.1:" + std::to_string(s.options.port) +
                                 ": " + ec.message());
    }
    // Read back from the socket, because with port 0 in the options the system picks a free one.
    s.port = s.acceptor->local_endpoint().port();
    s.acceptRetry.emplace(s.io);
    s.hashers.emplace(kHashWorkers);
    s.checkers.emplace(kBattleCheckers);
    // Called before the thread starts, so that io.run finds work and does not return at once.
    s.accept();
    if (s.options.lifetime.count() > 0) {
        s.lifetime.emplace(s.io);
        s.lifetime->expires_after(s.options.lifetime);
        // A cancelled timer also calls this handler, with an error set; only a real expiry closes
        // the server.
        s.lifetime->async_wait([&s](boost::system::error_code e) {
            if (!e) s.closeEverything();
        });
    }
    // Set before the thread exists, so that a very early close on that thread is not overwritten
    // with true.
    s.running = true;
    s.thread = std::thread([&s] {
        // A handler that throws all the same ends neither the thread nor the server.
        for (;;) {
            // After an exception io.run may simply be called again; a normal return means the
            // context was stopped, and the thread ends.
            try {
                s.io.run();
                return;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "stand-in server: %s\n", e.what());
            }
        }
    });
}

// May be called again or without a start: the thread and the pools are each checked first. It
// joins the io thread, so it must not be called from one of its handlers.
void GameServer::stop() {
    Impl& s = *m_impl;
    if (s.thread.joinable()) {
        // Posted so that the sockets are closed on the thread that uses them. After the lifetime
        // has run out the context is already stopped, and only the join remains to be done.
        asio::post(s.io, [&s] { s.closeEverything(); });
        s.thread.join();
    }
    // Digests under way are finished, queued ones dropped, before anything they use goes.
    for (std::optional<asio::thread_pool>* pool : {&s.hashers, &s.checkers}) {
        if (!*pool) continue;
        (*pool)->stop();
        (*pool)->join();
        pool->reset();
    }
    s.running = false;
}

bool GameServer::isRunning() const { return m_impl->running; }
uint16_t GameServer::port() const { return m_impl->port; }

std::string GameServer::httpUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + "/index.php?data=";
}

std::string GameServer::wsUrl() const { return "ws://127.0.0.1:" + std::to_string(m_impl->port); }

// A copy of the role that entered last, or the stage fixture while none is in memory.
Json GameServer::player() const {
    std::lock_guard lock(m_impl->mu);
    const auto it = m_impl->played.find(m_impl->lastEntered);
    return it != m_impl->played.end() ? it->second->fixture() : m_impl->stageFixture;
}

Json GameServer::quickPlayAccount() {
    return m_impl->logins->answer(MSG_ID::LS_FastGameUser_Req, Json::object(), m_impl->port)["Msg"];
}

void GameServer::script(Step step) {
    std::lock_guard lock(m_impl->mu);
    m_impl->steps.push_back(std::move(step));
}

void GameServer::clearScript() {
    std::lock_guard lock(m_impl->mu);
    m_impl->steps.clear();
}

// The next unscripted answer from ownAnswer takes all of these at once, even if that answer is a
// refusal.
void GameServer::queueNotices(std::vector<int> ids) {
    std::lock_guard lock(m_impl->mu);
    m_impl->queuedNotices.insert(m_impl->queuedNotices.end(), ids.begin(), ids.end());
}

std::vector<ReceivedRequest> GameServer::requests() const {
    std::lock_guard lock(m_impl->mu);
    return {m_impl->received.begin(), m_impl->received.end()};
}

size_t GameServer::requestCount() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->requestsSeen;
}

// n is the total since the server object was made, not a number of further requests: after 5
// requests, 6 waits for the next one. Returns at once if the total is already reached, and false
// when the time runs out.
bool GameServer::waitForRequests(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->requestsSeen >= n; });
}

std::vector<std::string> GameServer::wsFrames() const {
    std::lock_guard lock(m_impl->mu);
    return {m_impl->frames.begin(), m_impl->frames.end()};
}

bool GameServer::waitForWsFrames(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->framesSeen >= n; });
}

// Connections open now; wsConnectionsAccepted gives the running count that waitForWsConnections
// compares with.
size_t GameServer::wsConnectionCount() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->wsOpen;
}

size_t GameServer::wsConnectionsAccepted() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->wsAccepted;
}

bool GameServer::waitForWsConnections(size_t accepted, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->wsAccepted >= accepted; });
}

// Sends on the io thread and returns before that has happened. Unlike notifyPayment it does not
// ask whether a channel has logged in.
void GameServer::wsPush(const std::string& text) {
    if (!m_impl->running) return;
    asio::post(m_impl->io, [impl = m_impl.get(), text] {
        for (auto& w : impl->channels)
            if (auto c = w.lock()) c->send(text);
    });
}

void GameServer::wsCloseAll() {
    if (!m_impl->running) return;
    asio::post(m_impl->io, [impl = m_impl.get()] {
        for (auto& w : impl->channels)
            if (auto c = w.lock()) c->closeGracefully();
    });
}

void GameServer::setWsAnswersLogin(bool on) {
    std::lock_guard lock(m_impl->mu);
    m_impl->wsAnswersLogin = on;
}

// Remembers roles, sessions and the two records for backToMark. Counters, scripted steps, queued
// notices and saved files are not part of the mark.
void GameServer::markRoles() {
    std::lock_guard lock(m_impl->mu);
    m_impl->marked.clear();
    for (const auto& [account, role] : m_impl->played) m_impl->marked.emplace(account, role->mark());
    m_impl->reachedSinceMark.clear();
    m_impl->markedSessions = m_impl->entered;
    m_impl->markedLast = m_impl->lastEntered;
    m_impl->markedReceived = m_impl->received;
    m_impl->markedFrames = m_impl->frames;
}

void GameServer::backToMark() {
    std::lock_guard lock(m_impl->mu);
    Impl& s = *m_impl;
    // Roles first reached after the mark are dropped; their next use loads them afresh.
    std::erase_if(s.played, [&](const auto& role) { return !s.marked.contains(role.first); });
    for (const auto& [account, mark] : s.marked) {
        // Roles not touched since the mark cannot differ from it, which spares restoring them.
        if (!s.reachedSinceMark.contains(account)) continue;
        auto role = s.played.find(account);
        if (role == s.played.end()) role = s.played.emplace(account, std::make_unique<PlayerState>(*mark.rest)).first;
        role->second->backTo(mark);
    }
    s.entered = s.markedSessions;
    s.lastEntered = s.markedLast;
    s.received = s.markedReceived;
    s.frames = s.markedFrames;
    // The mark itself is kept, so one mark can be returned to again and again.
    s.reachedSinceMark.clear();
}

// Answers a request on the calling thread without a socket, loading the state if start has not.
// The openedSession of an entry has to be passed as session in later calls. Scripted delays are
// not waited for, and a drop or close shows as an empty body.
GameServer::HttpReply GameServer::answerRequest(const std::string& target, const std::string& session) {
    if (!m_impl->loaded) m_impl->loadState();
    Incoming in;
    in.session = session;
    in.method = "GET";
    in.target = target;
    in.version = "HTTP/1.1";
    in.data = queryParameter(target, "data");
    in.dataInTarget = true;
    Reply reply;
    try {
        reply = m_impl->settleHere(m_impl->decide(in));
        if (reply.login) reply.body = m_impl->loginAnswer(*reply.login);
    } catch (const std::exception&) {
        // Starts from an empty reply, so that nothing half filled, such as an opened session,
        // leaks into the error.
        reply = Reply();
        reply.body = makeErrorAnswer(EErrorCode_InvalidRequest).dump();
    }
    return HttpReply{reply.badRequest, std::move(reply.body), std::move(reply.openedSession)};
}

std::optional<std::string> GameServer::answerFrame(const std::string& text) {
    if (!m_impl->loaded) m_impl->loadState();
    Json reply;
    try {
        // The empty session means a chat line is refused as not logged in. Only the first reply to
        // the sender is returned; further frames and pushes to others are left out.
        ChannelAnswer answer = m_impl->answerFrame(text, "");
        if (!answer.toSender.empty()) reply = std::move(answer.toSender.front());
    } catch (const std::exception&) {
        reply = channelRefusal();
    }
    if (reply.is_null()) return std::nullopt;
    return reply.dump();
}

}  // namespace kqserver
