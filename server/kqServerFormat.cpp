/*
 * Turns request text into decoded fields and builds the JSON envelopes that go back. A request
 * target is cut at its first "?", its pairs are searched by name, and only the matching value is
 * percent-decoded. Success bodies and refusals differ only in their Msg; refusals are wrapped by
 * the same envelope builder. No state is kept between calls, so the order of calls does not
 * matter.
 */
#include "server/kqServerFormat.hpp"

#include <limits>

#include "protocol/MsgIds.hpp"
#include "protocol/TypeNameMap.hpp"

namespace kqserver {

namespace {

// Gives -1 for a character that is no hexadecimal digit, which percentDecode tests for before it
// combines the two halves.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it,
            // while "%41" passes and gives 4 * 16 + 1 = 65, "A".
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view targetPath(std::string_view target) {
    size_t q = target.find('?');
    return q == std::string_view::npos ? target : target.substr(0, q);
}

std::optional<std::string> queryParameter(std::string_view target, std::string_view name) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return std::nullopt;
    return formField(target.substr(q + 1), name);
}

// Names are compared as sent, undecoded, and the first match decides, even when its value is badly
// encoded. A name without "=" counts as present with an empty value.
std::optional<std::string> formField(std::string_view form, std::string_view name) {
    while (!form.empty()) {
        size_t amp = form.find('&');
        std::string_view pair = form.substr(0, amp);
        size_t eq = pair.find('=');
        std::string_view key = pair.substr(0, eq);
        if (key == name) return percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        form.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

int answerIdFor(int requestId) { return answerIdOf(requestId); }

Json makeAnswer(int msgId, Json msg, const std::vector<int>& notices) {
    Json header = Json::object();
    header["MsgID"] = msgId;
    header["ProtoVersion"] = kProtoVersion;
    if (!notices.empty()) header["NoticeEventList"] = notices;
    Json answer = Json::object();
    answer["Header"] = std::move(header);
    answer["Msg"] = std::move(msg);
    return answer;
}

Json successMsg(Json retData) {
    Json msg = Json::object();
    msg["Ret"] = 0;
    msg["RetData"] = std::move(retData);
    return msg;
}

// The code goes into both Ret and RetCode, so the two agree.
Json makeRefusal(int answerId, int retCode, const std::vector<int>& notices) {
    Json msg = Json::object();
    msg["Ret"] = retCode;
    msg["RetCode"] = retCode;
    return makeAnswer(answerId, std::move(msg), notices);
}

Json makeErrorAnswer(int retCode, const std::vector<int>& notices) {
    return makeRefusal(MSG_ID::ErrorCode_Ack, retCode, notices);
}

std::optional<int> envelopeMsgId(const Json& envelope) {
    if (!envelope.is_object()) return std::nullopt;
    auto header = envelope.find("Header");
    if (header == envelope.end() || !header->is_object()) return std::nullopt;
    auto id = header->find("MsgID");
    if (id == header->end() || !id->is_number_integer()) return std::nullopt;
    // Unsigned values are checked in their own type: 18446744073709551615 read as a long long
    // would become -1 and pass the range check below.
    if (id->is_number_unsigned()) {
        const auto value = id->get<unsigned long long>();
        if (value > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = id->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

Json toShortKeys(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            std::string_view code = findShortKey(it.key());
            // An empty code means the table has none for this name.
            out[code.empty() ? it.key() : std::string(code)] = toShortKeys(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& v : value) out.push_back(toShortKeys(v));
        return out;
    }
    return value;
}

}  // namespace kqserver
