/*
 * Defines the shared globals and the log switch, and converts JSON values to and from a
 * table-literal text. Writing goes through serialize, which recurses over the value and builds one
 * string. Reading goes through the rvUnserialize overloads, which end in one LiteralParser pass
 * over a borrowed view of the text. Inside the parser an empty optional means failure while a null
 * Json means a parsed nil, and the two must stay apart until rvUnserialize turns failure into an
 * empty array. The round trip keeps values rather than exact types: an empty object comes back as
 * an empty array, and 1.0 comes back as the integer 1.
 */
#include "game/gamebase/GlobalVars.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ErrorHook.hpp"
#include "engine/Log.hpp"
#include "native/kqGlobalUtil.hpp"


// Starts empty, so code that can run before the player state is set has to test the pointer first.
std::shared_ptr<nlohmann::ordered_json> g_GameData;

// Plain pointers that start null and hold no reference of their own; whoever sets them has to keep
// the textures alive.
engine::Texture* MASK_NOMRML_TEX = nullptr;
engine::Texture* MASK_FRAG_TEX = nullptr;

std::optional<bool> v_PutoutLog;

using Json = nlohmann::ordered_json;

// ---- Logging -------------------------------------------------------------------------------

void echo(std::string_view text) {
    // An unset switch counts as true, so lines logged before start-up decides are still written.
    if (v_PutoutLog.value_or(true)) engine::logLine(text);
}

void echoInfo(std::string_view text) { echo(text); }

void runTrapped(const char* where, const std::function<void()>& fn) { engine::guarded(where, fn); }

void echoDebug(std::string_view text) {
    // Two gates apply here: the same switch as echo, then the log's own debug level.
    if (v_PutoutLog.value_or(true)) engine::logDebug(text);
}

// ---- serialize -----------------------------------------------------------------------------

namespace {

// Integers are written from their 64-bit form, signed or unsigned, so they lose no digits; going
// through double would round those beyond 2^53.
std::string numberText(const Json& v) {
    if (v.is_number_integer()) {
        return v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(v.get<int64_t>());
    }
    double d = v.get<double>();
    if (std::isnan(d)) return d < 0 ? "-nan" : "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    char buf[40];
    // Fourteen significant digits hide binary noise: 0.1 gives "0.1" and 2.0 gives "2", without a
    // fraction. Large values take an exponent, as in "1e+20", which number() accepts with its
    // sign.
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

// Escapes just what would end or break a quoted text; other bytes, UTF-8 included, pass unchanged.
// Each escape written here has its counterpart in LiteralParser::text, so change the two together.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // Writes a backslash followed by a real line break, not the letter n. The reader takes
            // both forms, but refuses a line break without the backslash.
            case '\n': out += "\\\n"; break;
            case '\r': out += "\\r"; break;
            // All three digits are written so that a digit following in the text is not taken into
            // the code: a zero byte and then "7" gives "\0007", read back as the same two
            // characters.
            case '\0': out += "\\000"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

const char* kindName(const Json& v) {
    switch (v.type()) {
        // The literal syntax has no form for binary or discarded values; the name goes into the
        // error that serializeInto throws.
        case Json::value_t::binary: return "userdata";
        case Json::value_t::discarded: return "discarded";
        default: return v.type_name();
    }
}

// Appends to one shared string, so nested tables need no temporary copies. If it throws, out is
// left half written; serialize drops it with the exception.
void serializeInto(const Json& v, std::string& out) {
    switch (v.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: out += numberText(v); return;
        case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case Json::value_t::string: out += quoted(v.get<std::string>()); return;
        case Json::value_t::array: {
            out += "{\n";
            // Numbering starts at 1 and counts null elements too: [5,null,7] is written with keys
            // 1, 2 and 3, the second as nil. Reading that back drops key 2 and gives an object
            // with keys "1" and "3".
            size_t i = 1;
            for (const auto& e : v) {
                out += "[" + std::to_string(i++) + "]=";
                serializeInto(e, out);
                out += ",\n";
            }
            out += "}";
            return;
        }
        case Json::value_t::object: {
            out += "{\n";
            for (const auto& [k, e] : v.items()) {
                // Object keys are written as quoted texts, even when they look like numbers, so
                // {"1":"x"} reads back as an object and not as a list.
                out += "[" + quoted(k) + "]=";
                serializeInto(e, out);
                out += ",\n";
            }
            out += "}";
            return;
        }
        case Json::value_t::null:
            // An absent entry of a table has no literal; an absent top-level value is handled
            // by the caller.
            out += "nil";
            return;
        default: break;
    }
    throw std::runtime_error(std::string("can not serialize a ") + kindName(v) + " type.");
}

}  // namespace

std::optional<std::string> serialize(const Json& value) {
    // Absence is reported only for the top-level value; a null deeper down becomes the word nil.
    if (value.is_null()) return std::nullopt;
    std::string out;
    serializeInto(value, out);
    return out;
}

// ---- rvUnserialize -------------------------------------------------------------------------

namespace {

// A recursive-descent reader of the literal syntax. Any deviation makes the whole parse fail.
class LiteralParser {
public:
    // Keeps a view, not a copy, so the text must outlive the parser. One parser reads one text,
    // since the position is not reset.
    explicit LiteralParser(std::string_view text) : m_s(text) {}

    // The one value of the text, or nothing when the text is not exactly one literal.
    std::optional<Json> parseAll() {
        std::optional<Json> v = value(0);
        if (!v) return std::nullopt;
        skipSpace();
        // Whatever follows the literal, other than white space, fails the parse: "{1} x" gives
        // nothing, not the table.
        if (m_i != m_s.size()) return std::nullopt;
        return v;
    }

private:
    struct Fail {};

    void skipSpace() {
        while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    bool atEnd() const { return m_i >= m_s.size(); }
    // Gives a zero byte at the end, so comparisons with a given character need no bounds check of
    // their own.
    char peek() const { return atEnd() ? '\0' : m_s[m_i]; }

    // The cast matters: the character functions are undefined for negative values, which UTF-8
    // bytes become where char is signed.
    static bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    std::string identifier() {
        size_t start = m_i;
        while (!atEnd() && isIdentChar(m_s[m_i])) ++m_i;
        return std::string(m_s.substr(start, m_i - start));
    }

    // A value: null Json for nil; nothing on failure.
    std::optional<Json> value(int depth) {
        skipSpace();
        if (atEnd()) return std::nullopt;
        char c = peek();
        // Depth counts open tables: the outermost is 1, and a table at kUnserializeMaxDepth + 1
        // fails. This bounds the recursion between value and table, and so the stack used by
        // hostile or broken text.
        if (c == '{') return table(depth + 1);
        if (c == '"' || c == '\'') return text();
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return number();
        if (isIdentStart(c)) {
            size_t save = m_i;
            std::string word = identifier();
            if (word == "true") return Json(true);
            if (word == "false") return Json(false);
            if (word == "nil") return Json(nullptr);
            m_i = save;
        }
        return std::nullopt;
    }

    // Scans the extent by hand first, then converts exactly that span. This keeps out forms the
    // syntax lacks, and both conversions must consume the whole span to count.
    std::optional<Json> number() {
        size_t start = m_i;
        if (peek() == '-') ++m_i;
        size_t digits = m_i;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) ++m_i;
        // At least one digit must follow the optional sign, so "-" and "-.5" fail.
        if (m_i == digits) return std::nullopt;
        bool whole = true;
        if (peek() == '.') {
            whole = false;
            ++m_i;
            while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) ++m_i;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++m_i;
            if (peek() == '+' || peek() == '-') ++m_i;
            size_t exp = m_i;
            while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) ++m_i;
            if (m_i == exp) return std::nullopt;
        }
        // A number glued to a name ("12abc") is no literal.
        if (!atEnd() && (isIdentChar(peek()) || peek() == '.')) return std::nullopt;
        const char* b = m_s.data() + start;
        const char* e = m_s.data() + m_i;
        // A whole number beyond the int64 range falls through to double: 9223372036854775807 stays
        // an integer, while 9223372036854775808 becomes a fraction type with rounded precision.
        if (whole) {
            int64_t n = 0;
            auto [p, ec] = std::from_chars(b, e, n);
            if (ec == std::errc() && p == e) return Json(n);
        }
        double d = 0;
        auto [p, ec] = std::from_chars(b, e, d);
        // A value outside the range of double, such as 1e999, fails the whole parse instead of
        // becoming infinity.
        if (ec != std::errc() || p != e || !std::isfinite(d)) return std::nullopt;
        return Json(d);
    }

    std::optional<Json> text() {
        // The caller has already seen the opening quote; the same character must close the text,
        // so the other kind may stand inside unescaped.
        const char quote = m_s[m_i++];
        std::string out;
        while (true) {
            if (atEnd()) return std::nullopt;
            char c = m_s[m_i++];
            if (c == quote) break;
            if (c == '\n' || c == '\r') return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return std::nullopt;
            char e = m_s[m_i++];
            switch (e) {
                case '"': case '\'': case '\\': out += e; break;
                case '\n': out += '\n'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: {
                    if (!std::isdigit(static_cast<unsigned char>(e))) return std::nullopt;
                    // A decimal byte code of one to three digits. "\0651" reads 065 as the byte
                    // 65, "A", and leaves "1" as text; "\256" exceeds a byte and fails.
                    int code = e - '0';
                    for (int k = 0; k < 2 && !atEnd() && std::isdigit(static_cast<unsigned char>(peek())); ++k)
                        code = code * 10 + (m_s[m_i++] - '0');
                    if (code > 255) return std::nullopt;
                    out += static_cast<char>(code);
                }
            }
        }
        return Json(std::move(out));
    }

    // A key as text: numbers in their decimal form, texts as they are, booleans by name.
    static std::optional<std::string> keyText(const Json& k) {
        if (k.is_string()) return k.get<std::string>();
        if (k.is_number_integer()) return std::to_string(k.get<int64_t>());
        if (k.is_number_float()) {
            double d = k.get<double>();
            // Below 9e15 every whole double converts to int64 exactly, so key 2.0 becomes "2" and
            // meets the integer key 2 instead of making a second entry.
            if (d == std::floor(d) && std::fabs(d) < 9e15) return std::to_string(static_cast<int64_t>(d));
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.14g", d);
            return std::string(buf);
        }
        if (k.is_boolean()) return std::string(k.get<bool>() ? "true" : "false");
        return std::nullopt;
    }

    // Reads entries up to the closing brace, then decides between array and object. Called with
    // the position on the opening brace.
    std::optional<Json> table(int depth) {
        if (depth > kUnserializeMaxDepth) return std::nullopt;
        ++m_i;  // '{'
        // Entries in order, by key text; a later equal key replaces the earlier value in its
        // place. The index finds an earlier equal key at once, so a long table reads in linear
        // time. Positions alone never repeat, so a plain list needs no index: it is made when
        // the first key is written out.
        std::vector<std::pair<std::string, Json>> entries;
        // Runs parallel to entries and tells a number key from a text key with the same
        // characters, which the list test below needs.
        std::vector<bool> numericKey;
        std::unordered_map<std::string, size_t> indexOf;
        bool indexed = false;
        auto put = [&](std::string key, Json v, bool numeric, bool positional) {
            // The first written key indexes the positional entries gathered so far; from then on
            // positional ones are checked too, as they may meet a written key. {[1]=7,8} gives the
            // key "1" twice, and the result is [8].
            if (!positional && !indexed) {
                for (size_t j = 0; j < entries.size(); ++j) indexOf.emplace(entries[j].first, j);
                indexed = true;
            }
            if (indexed) {
                auto [it, fresh] = indexOf.try_emplace(key, entries.size());
                if (!fresh) {
                    entries[it->second].second = std::move(v);
                    return;
                }
            }
            entries.emplace_back(std::move(key), std::move(v));
            numericKey.push_back(numeric);
        };
        // Counts entries without a key, independently of written keys, and advances for a nil as
        // well.
        int64_t position = 1;
        while (true) {
            skipSpace();
            if (atEnd()) return std::nullopt;
            if (peek() == '}') {
                ++m_i;
                break;
            }
            std::optional<std::string> key;
            bool numeric = false;
            if (peek() == '[') {
                ++m_i;
                std::optional<Json> k = value(depth);
                if (!k || k->is_null() || k->is_structured()) return std::nullopt;
                numeric = k->is_number();
                key = keyText(*k);
                if (!key) return std::nullopt;
                skipSpace();
                if (peek() != ']') return std::nullopt;
                ++m_i;
                skipSpace();
                if (peek() != '=') return std::nullopt;
                ++m_i;
            } else if (isIdentStart(peek())) {
                // A name here may be a key or a value, so it is read ahead and the position
                // restored when no "=" follows. In {true} the word is rewound and read as a value.
                size_t save = m_i;
                std::string word = identifier();
                skipSpace();
                if (peek() == '=' && word != "true" && word != "false" && word != "nil") {
                    ++m_i;
                    key = word;
                } else {
                    m_i = save;
                }
            }
            std::optional<Json> v = value(depth);
            if (!v) return std::nullopt;
            const bool positional = !key;
            if (positional) {
                key = std::to_string(position++);
                numeric = true;
            }
            // A nil value leaves no entry, as in the runtime's tables.
            if (!v->is_null()) put(std::move(*key), std::move(*v), numeric, positional);
            skipSpace();
            if (peek() == ',' || peek() == ';') {
                ++m_i;
                continue;
            }
            // The brace is left for the top of the loop to consume. A separator before it is
            // allowed too, which serialize's output relies on.
            if (peek() == '}') continue;
            return std::nullopt;
        }
        // Keys 1..n, each once, make a list in key order. Positions alone, none skipped by a
        // nil, are such keys already in that order.
        constexpr size_t kNone = std::numeric_limits<size_t>::max();
        // For {5,nil,7} position ends at 4 with two entries, so the shortcut does not apply; the
        // loop then finds key 3 above the count of 2, and an object results.
        const bool onlyPositions = !indexed && entries.size() == static_cast<size_t>(position - 1);
        bool list = true;
        std::vector<size_t> byIndex(entries.size(), kNone);
        if (onlyPositions) std::iota(byIndex.begin(), byIndex.end(), size_t{0});
        // With as many entries as slots, keys in range and no slot taken twice, every slot ends up
        // filled. {[2]="b",[1]="a"} gives the order 1, 0 and so the array ["a","b"].
        for (size_t j = 0; j < entries.size() && list && !onlyPositions; ++j) {
            int64_t n = 0;
            const std::string& k = entries[j].first;
            auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
            if (!numericKey[j] || ec != std::errc() || p != k.data() + k.size() || n < 1 ||
                n > static_cast<int64_t>(entries.size()) || byIndex[n - 1] != kNone)
                list = false;
            else
                byIndex[n - 1] = j;
        }
        if (list) {
            Json arr = Json::array();
            auto& items = arr.get_ref<Json::array_t&>();
            items.reserve(byIndex.size());
            for (size_t j : byIndex) items.push_back(std::move(entries[j].second));
            return arr;
        }
        // The keys are distinct already: appending keeps the object's own key search (one
        // walk of the entries per key) out of the way.
        Json obj = Json::object();
        auto& fields = obj.get_ref<Json::object_t&>();
        fields.reserve(entries.size());
        for (auto& [k, v] : entries) fields.Container::emplace_back(std::move(k), std::move(v));
        return obj;
    }

    std::string_view m_s;
    size_t m_i = 0;
};

}  // namespace

Json rvUnserialize(std::string_view text) {
    // Answered before the size checks; "nil" with white space around it reaches the same null
    // through the parser.
    if (text == "nil") return Json(nullptr);
    if (text.empty() || text.size() > kUnserializeMaxBytes) return Json::array();
    std::optional<Json> v = LiteralParser(text).parseAll();
    if (!v) return Json::array();
    return std::move(*v);
}

// A std::string converts equally well to a view and to a Json, so without this overload the call
// would be ambiguous. The explicit view picks the parsing overload and avoids recursion.
Json rvUnserialize(const std::string& text) { return rvUnserialize(std::string_view(text)); }

Json rvUnserialize(const char* text) {
    // Tested first because a string_view must not be built from a null pointer.
    if (!text) return Json(nullptr);
    return rvUnserialize(std::string_view(text));
}

Json rvUnserialize(const Json& value) {
    if (value.is_null()) return Json(nullptr);
    if (!value.is_string()) return Json::array();
    return rvUnserialize(std::string_view(value.get_ref<const std::string&>()));
}

// ---- The rest ------------------------------------------------------------------------------

double os_timenow() { return static_cast<double>(kqGlobalUtil::millisecondNow()) / 1000.0; }

std::string a2u(std::string_view text) { return std::string(text); }

// Tests presence, not content: 0, an empty text and an empty table all count as valid.
bool isValidData(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean: return value.get<bool>();
        case Json::value_t::string:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
        case Json::value_t::array:
        case Json::value_t::object: return true;
        default: return false;
    }
}
