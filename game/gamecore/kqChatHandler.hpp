#pragma once
// The chat handler of the player object (g_Self->kChatHandler): the last chat lines, the
// server's broadcasts and system notices waiting for the ticker.
#include <deque>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqChatHandler : public kqHandler, public std::enable_shared_from_this<kqChatHandler> {
public:
    static constexpr size_t kMaxLines = 30;

    // Stores each line of msg.WS_ChatList in order (pushLine).
    void pushLineList(const nlohmann::ordered_json& msg);
    // Stores the line, dropping the oldest beyond kMaxLines, and raises Event_Chat_Ntf.
    void pushLine(const nlohmann::ordered_json& line);
    // Keeps the broadcast and, once the role has a name and no tutorial plot window shows,
    // hands it to the broadcast ticker.
    void pushBroadCast(const nlohmann::ordered_json& record);
    // Keeps the system notice and lets the ticker show the next one, except while the role
    // has a name and a tutorial plot window shows.
    void pushSystemNotic(const nlohmann::ordered_json& record);
    // The oldest system notice not yet shown, taken off the list; the ticker asks for it.
    std::optional<nlohmann::ordered_json> takeSystemNotice();

    std::deque<nlohmann::ordered_json> chatLines;
    std::deque<nlohmann::ordered_json> broadCasts;
    std::deque<nlohmann::ordered_json> sysNotic;

protected:
    // Whether the tutorial's plot window is up (the tutorial fills this in).
    virtual bool plotWindowShows() const { return false; }
};
