#pragma once
// The chat handler of the player object (g_Self->kChatHandler): the chat lines waiting for a
// chat channel view, the flag of the chat button's dot, the server's system notices waiting
// for the ticker, the display of pushed broadcasts, and the time of the player's last message
// of each chat type.
//
// The chat answers hand lines, broadcasts and notices over as plain text already cut to
// length; the handler keeps them as they come.
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqChatHandler : public kqHandler, public std::enable_shared_from_this<kqChatHandler> {
public:
    using Json = nlohmann::ordered_json;

    // A closed chat window cannot make the queue grow past this.
    static constexpr size_t kMaxLines = 30;

    void init() override;

    // Each line of msg.WS_ChatList in order (pushLine).
    void pushLineList(const Json& msg);
    // Queues the line (dropping the oldest beyond kMaxLines) and sends Event_Chat_Ntf. It
    // leaves the chat button's dot as it is: no new line lights it.
    void pushLine(const Json& line);
    // Hands the broadcast to the ticker once the role has a name and no tutorial plot dialog
    // shows; otherwise it is not shown.
    void pushBroadCast(const Json& record);
    // Queues the system notice and lets the ticker show the next one, except while a named
    // role sees the tutorial plot dialog.
    void pushSystemNotic(const Json& record);
    // A chat channel took the waiting lines of its types: these are the ones still waiting, in
    // their order.
    void keepWaitingLines(std::deque<Json> lines) { m_newChatLine = std::move(lines); }
    // The player's own message of a chat type went at this server time.
    void setLastSendTime(int chatType, double serverTime) { m_lastSendTime[chatType] = serverTime; }
    // The oldest system notice not yet shown, taken off the queue; the ticker asks for it.
    std::optional<Json> takeSystemNotice();

    // --- state ------------------------------------------------------------------------------
    // The lines not yet taken by a chat channel view, oldest first.
    const std::deque<Json>& newChatLine() const { return m_newChatLine; }
    // The flag of the chat button's dot. Nothing sets it: the game does not tell the player of
    // lines he has not seen. The chat window clears it when it shows, and its pages whenever
    // they take lines while it shows.
    bool newChatContent() const { return m_newChatContent; }
    void clearNewChatContent() { m_newChatContent = false; }
    // The system notices the ticker has not taken yet, oldest first.
    const std::deque<Json>& sysNotic() const { return m_sysNotic; }
    // Chat type → server time of the player's last message of that type.
    const std::map<int, double>& lastSendTime() const { return m_lastSendTime; }

protected:
    virtual bool plotWindowShows() const;

private:
    std::deque<Json> m_newChatLine;
    bool m_newChatContent = false;
    std::deque<Json> m_sysNotic;
    std::map<int, double> m_lastSendTime;
};
