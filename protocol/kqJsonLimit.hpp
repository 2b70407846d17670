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

#include <nlohmann/json.hpp>

inline constexpr int kJsonMaxDepth = 128;

enum class kqJsonError {
    None,
    // Not JSON at all, or truncated.
    Invalid,
    // Nested deeper than the limit.
    TooDeep,
};

namespace kqJsonLimitDetail {
struct TooDeep : std::exception {};
}  // namespace kqJsonLimitDetail

// The parsed value, or nothing with the reason in `error` (when given). Never throws.
template <class Json = nlohmann::ordered_json>
std::optional<Json> kqParseJson(std::string_view text, kqJsonError* error = nullptr, int maxDepth = kJsonMaxDepth) {
    if (error) *error = kqJsonError::None;
    using Event = typename Json::parse_event_t;
    auto limit = [maxDepth](int depth, Event event, Json&) -> bool {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw kqJsonLimitDetail::TooDeep();
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
        return value;
    } catch (const kqJsonLimitDetail::TooDeep&) {
        if (error) *error = kqJsonError::TooDeep;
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
