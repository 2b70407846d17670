/*
 * Turns message texts and values into log lines, either a one-line summary or the full JSON with
 * credential values masked. The echo functions check whether logging is on and at which level
 * before anything is parsed. In a received text, short keys are expanded by mapMsg before masking,
 * because isCredentialMember judges by the full names.
 */
#include "game/gamebase/net/kqNetLog.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamebase/net/kqMsgCopy.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "engine/Log.hpp"
#include "native/kqNetUtil.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"

using Json = nlohmann::ordered_json;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so each char is passed as unsigned
    // char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool isCredentialMember(std::string_view name) {
    static constexpr std::array<std::string_view, 9> exact = {"pass",     "passwd", "sign",    "extrastr",   "receipt",
                                                              "password", "pwd",    "orderid", "callbackstr"};
    // Matched against the lower-cased name, so "LoginTicket" matches and "TicketCount" does not.
    // "sign" stands only in the exact list: as a tail it would also mask a name such as "Assign".
    static constexpr std::array<std::string_view, 5> tails = {"pwd", "password", "token", "ticket", "receipt"};
    const std::string n = lower(name);
    if (std::find(exact.begin(), exact.end(), n) != exact.end()) return true;
    return std::any_of(tails.begin(), tails.end(), [&](std::string_view t) { return endsWith(n, t); });
}

Json withoutCredentials(const Json& value) {
    return kqCopyMembers(value, [](const std::string& name) {
        // A replaced value is not walked, so a whole object or list under such a name also becomes
        // "***".
        return isCredentialMember(name) ? kqMemberCopy{name, Json("***")} : kqMemberCopy{name, std::nullopt};
    });
}

std::string logSafeJson(const Json& value) {
    Json safe = withoutCredentials(value);
    if (safe.is_discarded()) return "(a message nested deeper than the limit)";
    return safe.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string logSafeText(const std::string& text) {
    if (text == kqNetUtil::kFailureText || text == "login failed! 1") return text;
    std::optional<Json> value = kqParseJson(text);
    // A bare string or number is valid JSON but has no member names to judge it by, so it too is
    // shown by size alone.
    if (!value || !(value->is_object() || value->is_array()))
        return "(" + std::to_string(text.size()) + " bytes that are not a JSON message)";
    return logSafeJson(mapMsg(*value));
}

std::string messageSummary(const std::string& text) {
    if (text == kqNetUtil::kFailureText || text == "login failed! 1") return text;
    const std::string size = std::to_string(text.size()) + " bytes";
    std::optional<Json> value = kqParseJson(text);
    if (!value || !(value->is_object() || value->is_array())) return "(" + size + " that are not a JSON message)";
    // A text that already has a Header is used as parsed, which spares the copy mapMsg makes of a
    // possibly large answer.
    if (!value->is_object() || !value->contains("Header")) value = mapMsg(*value);
    const Json* header = value->is_object() && value->contains("Header") ? &(*value)["Header"] : nullptr;
    // get<int> throws on text, so the type is checked first; a MsgID sent as "1002" in quotes
    // counts as no number.
    if (!header || !header->is_object() || !header->contains("MsgID") || !(*header)["MsgID"].is_number_integer())
        return "(a message without its number), " + size;
    const int id = (*header)["MsgID"].get<int>();
    const std::string_view name = messageName(id);
    return (name.empty() ? std::string("unknown message") : std::string(name)) + " (" + std::to_string(id) + "), " + size;
}

void echoMessage(std::string_view prefix, const std::string& text) {
    // An unset v_PutoutLog counts as on.
    if (!v_PutoutLog.value_or(true)) return;
    echo(std::string(prefix) + (engine::logDebugOn() ? logSafeText(text) : messageSummary(text)));
}

void echoMessageBody(std::string_view prefix, const std::string& text) {
    if (!v_PutoutLog.value_or(true) || !engine::logDebugOn()) return;
    echoDebug(std::string(prefix) + logSafeText(text));
}

void echoMessageBody(std::string_view prefix, const Json& value) {
    if (!v_PutoutLog.value_or(true) || !engine::logDebugOn()) return;
    echoDebug(std::string(prefix) + logSafeJson(value));
}
