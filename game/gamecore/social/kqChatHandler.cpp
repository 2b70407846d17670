/*
 * Queues pushed chat lines and system notices, and decides whether a pushed message may be shown
 * now. Each new line is announced by an event and waits until a channel view hands back the lines
 * it did not take. The ticker pulls notices one at a time through a callback, while a broadcast is
 * shown at once or dropped, without being queued.
 */
#include "game/gamecore/social/kqChatHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"

namespace {

// WS_EChatType's world chat, whose send time starts at 0.
constexpr int kWorldChat = 1;

bool roleHasName() { return g_Self && !g_Self->name().empty(); }

}  // namespace

void kqChatHandler::init() {
    m_newChatLine.clear();
    m_newChatContent = false;
    m_sysNotic.clear();
    m_lastSendTime.clear();
    m_lastSendTime[kWorldChat] = 0;
}

bool kqChatHandler::plotWindowShows() const { return kqScreens::show(kqIsGuidePlotShowing{}); }

void kqChatHandler::pushLineList(const Json& msg) {
    if (!msg.is_object() || !msg.contains("WS_ChatList")) return;
    const Json& list = msg["WS_ChatList"];
    if (!list.is_array() && !list.is_object()) return;
    for (const auto& line : list) pushLine(line);
}

void kqChatHandler::pushLine(const Json& line) {
    if (m_newChatLine.size() >= kMaxLines) m_newChatLine.pop_front();
    m_newChatLine.push_back(line);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Chat_Ntf);
}

void kqChatHandler::pushBroadCast(const Json& record) {
    echo("pushBroadCast");
    if (roleHasName() && !plotWindowShows()) kqScreens::show(kqBubbleBroadcast{record});
}

void kqChatHandler::pushSystemNotic(const Json& record) {
    m_sysNotic.push_back(record);
    // A notice held back here stays queued for a later showing. A role without a name passes, even
    // during the plot dialog.
    if (roleHasName() && plotWindowShows()) return;
    // The ticker takes the notices from here, now and at each later showing.
    std::weak_ptr<kqChatHandler> self = weak_from_this();
    // The callback holds only a weak pointer, so the ticker can keep it without keeping the
    // handler alive; once the handler is gone it yields no notice.
    kqScreens::show(kqBubbleSystemNotice{[self]() -> std::optional<Json> {
        auto h = self.lock();
        return h ? h->takeSystemNotice() : std::nullopt;
    }});
}

std::optional<kqChatHandler::Json> kqChatHandler::takeSystemNotice() {
    if (m_sysNotic.empty()) return std::nullopt;
    Json first = std::move(m_sysNotic.front());
    m_sysNotic.pop_front();
    return first;
}
