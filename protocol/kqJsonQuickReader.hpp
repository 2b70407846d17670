#pragma once
// A quick reader for the shape nearly every JSON text of ours has: objects, lists, plain
// strings (escapes of one character, any well-formed UTF-8), whole numbers of up to 18 digits
// and decimal fractions. It builds the very document the general parser builds (the same
// types, members in their order), without the general parser's per-character input and token
// buffers, which cost most of a data module's load. Whatever it does not read exactly as the
// general parser would (an error of any kind, \u escapes, a repeated key, long whole numbers,
// nesting at the limit) it gives up on, and the caller reads the text with the general parser,
// which then gives its own result or its own refusal. So it never accepts a text the general
// parser refuses, and never refuses one it accepts.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace kqJsonLimitDetail {

class QuickOrderedReader {
public:
    using Json = nlohmann::ordered_json;

    QuickOrderedReader(std::string_view text, int maxDepth)
        : m_p(text.data()), m_end(text.data() + text.size()), m_maxDepth(maxDepth) {}

    // The document, or nothing when the general parser must read the text.
    std::optional<Json> read() {
        Json out;
        skipBlanks();
        if (!value(out, 0)) return std::nullopt;
        skipBlanks();
        if (m_p != m_end) return std::nullopt;
        return out;
    }

private:
    // Blanks as JSON has them: space, tab, line feed, carriage return.
    void skipBlanks() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    bool value(Json& out, int depth) {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return word("true", out, Json(true));
            case 'f': return word("false", out, Json(false));
            case 'n': return word("null", out, Json(nullptr));
            default: return number(out);
        }
    }

    bool word(std::string_view w, Json& out, Json v) {
        if (static_cast<size_t>(m_end - m_p) < w.size() || std::memcmp(m_p, w.data(), w.size()) != 0) return false;
        m_p += w.size();
        out = std::move(v);
        return true;
    }

    bool object(Json& out, int depth) {
        if (depth >= m_maxDepth) return false;  // the general parser says where the limit is met
        ++m_p;
        const size_t first = m_keys.size();
        std::unordered_set<size_t> seen;  // the keys' hashes, once the object has many
        skipBlanks();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            out = Json::object();
            return true;
        }
        for (;;) {
            skipBlanks();
            if (m_p == m_end || *m_p != '"') return unwind(first);
            const char* const keyStart = m_p + 1;
            std::string key;
            if (!string(key)) return unwind(first);
            // A key written with escapes is compared as written: give up rather than misjudge
            // a repeat (the general parser keeps the first place and the last value).
            if (static_cast<size_t>(m_p - 1 - keyStart) != key.size()) return unwind(first);
            if (repeats(first, seen, key)) return unwind(first);
            skipBlanks();
            if (m_p == m_end || *m_p != ':') return unwind(first);
            ++m_p;
            skipBlanks();
            Json member;
            if (!value(member, depth + 1)) return unwind(first);
            m_keys.push_back(std::move(key));
            m_values.push_back(std::move(member));
            skipBlanks();
            if (m_p == m_end) return unwind(first);
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}') return unwind(first);
            ++m_p;
            break;
        }
        out = Json::object();
        auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        members.reserve(m_keys.size() - first);
        for (size_t k = first; k < m_keys.size(); ++k) members.emplace_back(std::move(m_keys[k]), std::move(m_values[k]));
        unwind(first);
        return true;
    }

    // Whether `key` may repeat a key of the object whose members start at `first`. A small
    // object's keys are compared one by one; a large one's (a table of a thousand numbered texts)
    // by their hashes, since comparing each key with all before it grows with the square of the
    // object. Two keys of one hash are taken for a repeat: the general parser then reads the text.
    bool repeats(size_t first, std::unordered_set<size_t>& seen, const std::string& key) const {
        constexpr size_t kComparedOneByOne = 16;
        const size_t members = m_keys.size() - first;
        if (members < kComparedOneByOne) {
            for (size_t k = first; k < m_keys.size(); ++k)
                if (m_keys[k] == key) return true;
            return false;
        }
        const std::hash<std::string> hash;
        if (seen.empty())
            for (size_t k = first; k < m_keys.size(); ++k) seen.insert(hash(m_keys[k]));
        return !seen.insert(hash(key)).second;
    }

    // Drops the members gathered from `first` on; false, for a give-up.
    bool unwind(size_t first) {
        m_keys.resize(first);
        m_values.resize(first);
        return false;
    }

    bool array(Json& out, int depth) {
        if (depth >= m_maxDepth) return false;
        ++m_p;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipBlanks();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            skipBlanks();
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skipBlanks();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']') return false;
            ++m_p;
            return true;
        }
    }

    // A string at the opening quote, its escapes of one character read.
    bool string(std::string& out) {
        ++m_p;
        const char* run = m_p;  // the bytes since the last escape, taken as they are
        for (;;) {
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out.append(run, m_p);
                ++m_p;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, m_p);
                if (++m_p == m_end) return false;
                switch (*m_p) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // \u and anything else: the general parser's
                }
                run = ++m_p;
                continue;
            }
            if (c < 0x80) {
                ++m_p;
                continue;
            }
            if (!sequence()) return false;
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes at m_p, by the ranges of the
    // standard: no overlong forms, no surrogates, nothing past U+10FFFF.
    bool sequence() {
        const auto at = [&](size_t i) { return static_cast<unsigned char>(m_p[i]); };
        const size_t left = static_cast<size_t>(m_end - m_p);
        const unsigned char lead = at(0);
        size_t size = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) size = 2;
        else if (lead == 0xE0) size = 3, low = 0xA0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) size = 3;
        else if (lead == 0xED) size = 3, high = 0x9F;
        else if (lead == 0xF0) size = 4, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) size = 4;
        else if (lead == 0xF4) size = 4, high = 0x8F;
        else return false;
        if (left < size || at(1) < low || at(1) > high) return false;
        for (size_t i = 2; i < size; ++i)
            if (at(i) < 0x80 || at(i) > 0xBF) return false;
        m_p += size;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the general parser types it: a
    // whole number without a sign is unsigned, one with a minus signed, the rest a double.
    bool number(Json& out) {
        const char* const start = m_p;
        const char* p = m_p;
        const bool negative = p != m_end && *p == '-';
        if (negative) ++p;
        if (p == m_end || !isDigit(*p)) return false;
        if (*p == '0') ++p;
        else
            while (p != m_end && isDigit(*p)) ++p;
        const char* const wholeEnd = p;
        bool real = false;
        if (p != m_end && *p == '.') {
            ++p;
            if (p == m_end || !isDigit(*p)) return false;
            while (p != m_end && isDigit(*p)) ++p;
            real = true;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != m_end && (*p == '+' || *p == '-')) ++p;
            if (p == m_end || !isDigit(*p)) return false;
            while (p != m_end && isDigit(*p)) ++p;
            real = true;
        }
        m_p = p;
        if (!real) {
            const char* digits = start + (negative ? 1 : 0);
            if (wholeEnd - digits > 18) return false;  // may not fit: the general parser decides
            uint64_t v = 0;
            for (; digits != wholeEnd; ++digits) v = v * 10 + static_cast<uint64_t>(*digits - '0');
            if (negative) out = -static_cast<Json::number_integer_t>(v);
            else out = static_cast<Json::number_unsigned_t>(v);
            return true;
        }
        double v = 0;
        const auto [end, ec] = std::from_chars(start, p, v);
        if (ec != std::errc() || end != p) return false;  // out of a double's range among them
        out = v;
        return true;
    }

    const char* m_p;
    const char* const m_end;
    const int m_maxDepth;
    // The members of the objects being read, the innermost last.
    std::vector<std::string> m_keys;
    std::vector<Json> m_values;
};

}  // namespace kqJsonLimitDetail
