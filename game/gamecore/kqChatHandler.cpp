/*
 * Queues chat lines, broadcasts and system notices as JSON records and passes them on to the UI. A
 * stored chat line is announced by an event; a broadcast is handed to the ticker directly, whereas
 * system notices are pulled through a callback that ends in takeSystemNotice.
 */
#include "game/gamecore/kqChatHandler.hpp"

#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {
bool roleHasName() { return g_Self && !g_Self->Name.empty(); }
}  // namespace

void kqChatHandler::pushLineList(const Json& msg) {
    if (!msg.is_object() || !msg.contains("WS_ChatList")) return;
    const Json& list = msg["WS_ChatList"];
    // Iterating a JSON scalar would yield the scalar itself, which would then be stored as a line.
    if (!list.is_array() && !list.is_object()) return;
    for (const auto& line : list) pushLine(line);
}

void kqChatHandler::pushLine(const Json& line) {
    // Dropping before adding holds the size at kMaxLines: with 30 held, the front goes and the new
    // line is the thirtieth.
    if (chatLines.size() >= kMaxLines) chatLines.pop_front();
    chatLines.push_back(line);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent("Event_Chat_Ntf");
}

void kqChatHandler::pushBroadCast(const Json& record) {
    broadCasts.push_back(record);
    if (roleHasName() && !plotWindowShows()) kqUi().bubbleBroadcast(record);
}

void kqChatHandler::pushSystemNotic(const Json& record) {
    sysNotic.push_back(record);
    // Unlike a broadcast, a notice goes on while the role has no name; one held back here stays
    // queued.
    if (roleHasName() && plotWindowShows()) return;
    // The ticker takes the notices from here, now and at each later showing.
    std::weak_ptr<kqChatHandler> self = weak_from_this();
    // The callback holds only a weak reference, so it does not keep the handler alive and yields
    // nothing once the handler is gone.
    kqUi().bubbleSystemNotice([self]() -> std::optional<Json> {
        auto h = self.lock();
        return h ? h->takeSystemNotice() : std::nullopt;
    });
}

std::optional<Json> kqChatHandler::takeSystemNotice() {
    if (sysNotic.empty()) return std::nullopt;
    Json first = std::move(sysNotic.front());
    sysNotic.pop_front();
    return first;
}
