#pragma once
// The nesting limit of every JSON text the client and the stand-in server take from outside:
// answers, channel frames, requests, data modules, layouts, skeletons and fixtures. The
// deepest record either side ships is far shallower; a text nested deeper is refused while it
// is being parsed, before anything walks it recursively, so a hostile or broken peer cannot
// exhaust the stack. Code that walks outside data recursively stops at the same depth.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "kqJsonQuickReader.hpp"

inline constexpr int kJsonMaxDepth = 128;

enum class kqJsonError {
    None,
    // Not JSON at all, or truncated.
    Invalid,
    // Nested deeper than the limit.
    TooDeep,
};

namespace kqJsonLimitDetail {
// Builds the document with the plain parser's own builder and stops at the first container
// opened past the limit. The parser reports events in reading order, so whichever comes
// first, a syntax error or the limit, is the one reported, and nothing deeper is ever built.
template <class Json>
class DepthLimitedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    DepthLimitedBuilder(Json& root, int maxDepth) : m_dom(root, /*allow_exceptions=*/false), m_maxDepth(maxDepth) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(number_integer_t v) { return m_dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return m_dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return m_dom.number_float(v, s); }
    bool string(string_t& v) { return m_dom.string(v); }
    bool binary(binary_t& v) { return m_dom.binary(v); }
    bool key(string_t& v) { return m_dom.key(v); }
    bool start_object(std::size_t n) { return open() && m_dom.start_object(n); }
    bool start_array(std::size_t n) { return open() && m_dom.start_array(n); }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& ex) {
        return m_dom.parse_error(at, token, ex);
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    // The depth a container opens at is the number of containers around it, so the
    // outermost one is at 0 and `maxDepth` containers nest at most.
    bool open() {
        if (m_depth >= m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_depth;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
};
}  // namespace kqJsonLimitDetail

// The parsed value, or nothing with the reason in `error` (when given). Never throws.
template <class Json = nlohmann::ordered_json>
std::optional<Json> kqParseJson(std::string_view text, kqJsonError* error = nullptr, int maxDepth = kJsonMaxDepth) {
    if (error) *error = kqJsonError::None;
    try {
        if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
            if (std::optional<Json> quick = kqJsonLimitDetail::QuickOrderedReader(text, maxDepth).read()) return quick;
        }
        Json value;
        kqJsonLimitDetail::DepthLimitedBuilder<Json> builder(value, maxDepth);
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return value;
        if (error) *error = builder.tooDeep() ? kqJsonError::TooDeep : kqJsonError::Invalid;
    } catch (const std::exception&) {
        if (error) *error = kqJsonError::Invalid;
    }
    return std::nullopt;
}

// The words of a refusal, for the one log line that reports it.
inline const char* kqJsonErrorText(kqJsonError error) {
    switch (error) {
        case kqJsonError::None: return "no error";
        case kqJsonError::Invalid: return "not valid JSON";
        case kqJsonError::TooDeep: return "nested deeper than the limit";
    }
    return "unknown";
}
