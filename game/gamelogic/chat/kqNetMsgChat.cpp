/*
 * Passes pushed chat lines, broadcasts, notices and friends' states from the WebSocket channel to
 * the handlers of g_Self, and packs outgoing lines. Text that the chat will draw is rewritten on a
 * copy of the message first, so the received message stays as it came. A push that arrives while
 * its handler does not exist is dropped.
 */
#include "game/gamelogic/chat/kqNetMsgChat.hpp"

#include <nlohmann/json.hpp>

#include "engine/EditBox.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgChat {

namespace {

// What other players wrote reaches the screen as plain text of bounded length: every text
// label of ours reads "[" as the start of its markup, so it becomes a full-width bracket that
// looks the same and starts nothing; control characters and broken sequences go, and the
// text is cut after this many characters.
constexpr size_t kChatChars = 200;
constexpr size_t kNameChars = 32;
constexpr size_t kNoticeChars = 300;

// Rewrites one text field in place; a record that is no object, a missing key or a value that is
// no string stays untouched. The limit counts characters before the brackets are widened: 200
// times "[" passes a limit of 200 whole and grows from 200 to 600 bytes.
void makePlain(Json& record, const char* key, size_t chars) {
    if (!record.is_object()) return;
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return;
    const std::string cleaned = engine::utf8::clean(it->get_ref<const std::string&>());
    // The cut comes after the cleaning, so removed characters do not use up the limit. It is a
    // view into cleaned, which must therefore live until the loop ends.
    const std::string_view cut = engine::utf8::prefix(cleaned, chars);
    std::string out;
    out.reserve(cut.size());
    // Going byte by byte is enough: in UTF-8 the byte of "[" does not occur inside a longer
    // character.
    for (char c : cut) {
        if (c == '[')
            out += "\xef\xbc\xbb";  // U+FF3B
        else
            out += c;
    }
    *it = std::move(out);
}

void WS_Chat_Ntf(const Json& msg) {
    if (!g_Self || !g_Self->kChatHandler || !msg.is_object()) return;
    const Json& list = msg.contains("WS_ChatList") ? msg["WS_ChatList"] : Json();
    // An object is taken too, as iterating it yields its values; the handler gets an array either
    // way.
    if (!list.is_array() && !list.is_object()) return;
    Json plain = Json::object();
    plain["WS_ChatList"] = Json::array();
    for (const Json& line : list) plain["WS_ChatList"].push_back(plainLine(line));
    g_Self->kChatHandler->pushLineList(plain);
}

void WS_NoticePush_Ack(const Json& msg) {
    Json plain = msg;
    makePlain(plain, "PlayerName", kNameChars);
    if (g_Self && g_Self->kChatHandler) g_Self->kChatHandler->pushBroadCast(plain);
}

void WS_SystemNotice_Ack(const Json& msg) {
    if (!g_Self || !g_Self->kChatHandler) return;
    Json plain = msg;
    makePlain(plain, "Msg", kNoticeChars);
    g_Self->kChatHandler->pushSystemNotic(plain);
    // The same notice also becomes a chat line. It takes the text already shortened above, so the
    // notice limit of 300 characters holds here and not the 200 of a player's line.
    Json line = Json::object();
    line["ChatType"] = WS_EChatType::ESystem;
    line["ChatTm"] = (g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : os_timenow()) - TIME_DELT;
    line["ChatMsg"] = plain.is_object() && plain.contains("Msg") ? plain["Msg"] : Json("");
    g_Self->kChatHandler->pushLine(line);
}

void FriendsState_Ack(const Json& msg) {
    if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->friendsState_refresh(msg);
}

}  // namespace

Json plainLine(const Json& line) {
    Json out = line;
    makePlain(out, "ChatMsg", kChatChars);
    makePlain(out, "SenderName", kNameChars);
    return out;
}

void WS_Chat_Req(int chatType, long long sendId, const std::string& sendName, int sendLevel,
                 const std::string& chatMsg, long long targetId, const std::string& targetName) {
    // With no network handler the message is dropped without a word to the caller.
    if (!g_NetMsgHandler) return;
    Json body = Json::object();
    body["ChatType"] = chatType;
    body["ChatMsg"] = chatMsg;
    body["TargetId"] = targetId;
    body["TargetName"] = targetName;
    body["SendId"] = sendId;
    body["SendName"] = sendName;
    body["SendLevel"] = sendLevel;
    g_NetMsgHandler->wsPackMsg(body, MSG_ID::WS_Chat_Req);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerWsAck(MSG_ID::WS_Chat_Ntf, WS_Chat_Ntf);
    net.registerWsAck(MSG_ID::WS_NoticePush_Ack, WS_NoticePush_Ack);
    net.registerWsAck(MSG_ID::WS_SysNoticePush_Ack, WS_SystemNotice_Ack);
    net.registerWsAck(MSG_ID::WS_OnlineState_Ack, FriendsState_Ack);
}

}  // namespace kqNetMsgChat
