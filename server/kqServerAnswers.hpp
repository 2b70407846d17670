#pragma once
// The stand-in server's own answers, from the fixture of one player's state. Only the
// messages the tests and the demo need are answered; any other request is refused with
// EErrorCode_InvalidRequest.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/kqServerBattle.hpp"
#include "server/kqServerFormat.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

class PlayerState {
public:
    // The time the online award counts down and the levies gather in: the stand-in's clock
    // (kqServerClock.hpp); a test gives its own.
    using Clock = std::function<std::chrono::seconds()>;
    static std::chrono::seconds clockNow();

    // The fixture: {"EnterGame": <the enter-game answer's RetData>, "Players": {<id>: profile},
    // "Levels": {<level id>: {"Waves": [[{TemplateId, Level, FormationIndex, HP, Attack,
    // Defend, IsBoss}, ...], ...], "MaxRoundNum"}}}.
    // Its OnlineAwardInfo.LeftTm starts counting down now.
    explicit PlayerState(Json fixture, Clock clock = clockNow);

    // The answer envelope to a game-server request; `notices` go into its header.
    Json answerHttp(int msgId, const Json& msg, const std::vector<int>& notices);
    // The channel ticket of the role's latest entry, which the enter-game answer hands out
    // (its Ticket).
    void giveChannelTicket(const std::string& ticket) { m_fixture["EnterGame"]["Ticket"] = ticket; }

    // --- chat over the channel ----------------------------------------------------------------
    // WS_EChatType's world and legion chat.
    static constexpr long long kWorldChat = 1, kLegionChat = 2;
    // The role a channel's login admits, as its chat lines show it: {PlayerId, RoleName, Level,
    // HeadIconId, HeadFrameId, LegionId}.
    Json channelPlayer() const;
    // The longest line the chat window's input lets a player type, in characters: a line
    // longer than that comes from no player's window and goes to no channel.
    static constexpr size_t kChatChars = 30;
    // The line a WS_Chat_Req makes, under `player` whatever the message says of its sender;
    // nothing for a message that is not world or legion chat with a text of at most kChatChars.
    static std::optional<Json> chatLine(const Json& player, const Json& msg);
    // What follows an admitted channel login: the fixture's lines of other players (Chat.Lines)
    // and its notice (Chat.Notice), stamped now.
    std::vector<Json> afterChannelLogin() const;

    const Json& fixture() const { return m_fixture; }
    // The role as it stands, to come back to: its record, its battles under way and its
    // counters. Coming back rewrites only the parts of the record that changed since, so that
    // a caller can play request after request from one start for little more than the
    // requests' own work (GameServer::markRoles).
    struct Mark {
        Json fixture;
        std::shared_ptr<const PlayerState> rest;  // the role with an empty record
    };
    Mark mark() const;
    void backTo(const Mark& mark);
    // The campaign battles started and their checks (kqServerBattle.hpp).
    BattleDesk& battles() { return m_battles; }
    // The login ticket of an admitted enter-game request, kept as the session's: the player's
    // battle tickets, purchase orders and duel results are signed with it. Its token type is
    // kept beside it: the channel the session's payments go through.
    void noteLoginTicket(const Json& enterGameMsg);
    // A notice for the role's next answer (one that reached no channel of the player's), and
    // those held, taken once.
    void holdNotice(int notice);
    std::vector<int> takeHeldNotices();
    // Pays a waiting order of the publisher's channel from its payment service's form
    // (payPublisherOrder, kqServerSocial.hpp).
    PublisherPayment payPublisherOrder(const std::map<std::string, std::string>& form);

private:
    // The answer as the request's own work makes it, before the players it names are shown
    // as their records hold them.
    Json answerOf(int msgId, const Json& msg, const std::vector<int>& notices);
    // Seconds until the online award is due (0: due), or -1 when none is left; the record's
    // LeftTm is brought up to date with it.
    long long onlineAwardLeft();

    Json m_fixture;
    Clock m_clock;
    BattleDesk m_battles;
    std::chrono::seconds m_onlineDueAt{0};
    // The answer data of the latest online award taken and when, for a repeated claim: a
    // client's resends and a player's retries come within a minute.
    static constexpr std::chrono::seconds kOnlineAwardRepeatWindow{60};
    std::optional<Json> m_lastOnlineAward;
    std::chrono::seconds m_lastOnlineAwardAt{0};
};

// Reads a fixture file; throws std::runtime_error naming the path when it cannot.
Json loadFixture(const std::string& path);

}  // namespace kqserver
