#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "protocol/kqJsonLimit.hpp"

namespace {

// The limit as nlohmann's callback parser enforces it, event by event: the reference every
// text must give the same outcome against, value and refusal alike.
struct TooDeepInCallback {};

template <class Json>
std::optional<Json> callbackParse(std::string_view text, kqJsonError& error, int maxDepth) {
    error = kqJsonError::None;
    using Event = typename Json::parse_event_t;
    auto limit = [maxDepth](int depth, Event event, Json&) -> bool {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw TooDeepInCallback();
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
    } catch (const TooDeepInCallback&) {
        error = kqJsonError::TooDeep;
    } catch (const std::exception&) {
        error = kqJsonError::Invalid;
    }
    return std::nullopt;
}

template <class Json>
void expectSameAsCallbackParser(const std::string& text, int maxDepth) {
    kqJsonError want = kqJsonError::None, got = kqJsonError::TooDeep;
    const std::optional<Json> expected = callbackParse<Json>(text, want, maxDepth);
    const std::optional<Json> parsed = kqParseJson<Json>(text, &got, maxDepth);
    ASSERT_EQ(got, want) << text;
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
    // The dump shows key order and number kinds, which == would let pass.
    if (parsed) {
        EXPECT_EQ(parsed->dump(), expected->dump()) << text;
    }
}

std::string nested(int depth, const std::string& inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
    s += inner;
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "}" : "]";
    return s;
}

struct Case {
    const char* what;
    std::string text;
    int maxDepth;
    kqJsonError error;
    const char* dump;  // the ordered document's dump when parsed
};

std::vector<Case> cases() {
    const int L = kJsonMaxDepth;
    return {
        {"depth exactly at the limit", nested(L, "1"), L, kqJsonError::None, nullptr},
        {"one past the limit", nested(L + 1, "1"), L, kqJsonError::TooDeep, nullptr},
        {"empty containers at the limit", nested(L - 1, "{}"), L, kqJsonError::None, nullptr},
        {"an empty container one past", nested(L, "[]"), L, kqJsonError::TooDeep, nullptr},
        {"brackets inside a string count for nothing", "[\"" + std::string(400, '[') + "\"]", 2,
         kqJsonError::None, nullptr},
        {"escaped quote inside a string", R"(["a\"[[[", {"b":"}]"}])", 2, kqJsonError::None, R"(["a\"[[[",{"b":"}]"}])"},
        {"a small limit", "[[1]]", 1, kqJsonError::TooDeep, nullptr},
        {"limit zero refuses any container", "[]", 0, kqJsonError::TooDeep, nullptr},
        {"limit zero keeps a scalar", "7", 0, kqJsonError::None, "7"},
        {"invalid before the deep part", "[1,,]" + nested(L + 5), L, kqJsonError::Invalid, nullptr},
        {"invalid inside, before the limit", "[" + std::string(10, '[') + "x" + std::string(L, '['), L,
         kqJsonError::Invalid, nullptr},
        {"too deep before invalid", std::string(L + 1, '[') + "x", L, kqJsonError::TooDeep, nullptr},
        {"too deep, truncated", std::string(L + 1, '['), L, kqJsonError::TooDeep, nullptr},
        {"valid then trailing garbage", "[1] x", L, kqJsonError::Invalid, nullptr},
        {"valid then a deep trailing text", "[1]" + nested(L + 1), L, kqJsonError::Invalid, nullptr},
        {"deep siblings, each at the limit", "[" + nested(L - 1) + "," + nested(L - 1) + "]", L,
         kqJsonError::None, nullptr},
        {"depth comes back down between siblings", "[[[]],[[]],[[]]]", 3, kqJsonError::None, "[[[]],[[]],[[]]]"},
        {"duplicate keys keep the first place and the last value", R"({"a":1,"b":2,"a":{"c":[3]}})", L,
         kqJsonError::None, R"({"a":{"c":[3]},"b":2})"},
        {"key order kept", R"({"z":1,"a":2,"m":3})", L, kqJsonError::None, R"({"z":1,"a":2,"m":3})"},
        {"empty containers", R"({"a":{},"b":[],"c":[{}]})", L, kqJsonError::None, R"({"a":{},"b":[],"c":[{}]})"},
        {"numbers of every kind",
         "[0,-0,1,-1,18446744073709551615,-9223372036854775808,9223372036854775808,1.5,-2e-3,1E2,0.0]", L,
         kqJsonError::None, "[0,0,1,-1,18446744073709551615,-9223372036854775808,9223372036854775808,1.5,-0.002,100.0,0.0]"},
        {"an integer past unsigned range becomes a float", "[18446744073709551616]", L, kqJsonError::None,
         "[1.8446744073709552e+19]"},
        {"a float out of range", "[1e400]", L, kqJsonError::Invalid, nullptr},
        {"leading zero", "[01]", L, kqJsonError::Invalid, nullptr},
        {"literals", "[true,false,null]", L, kqJsonError::None, "[true,false,null]"},
        {"empty text", "", L, kqJsonError::Invalid, nullptr},
        {"only blanks", " \n\t", L, kqJsonError::Invalid, nullptr},
        {"unterminated string", "[\"abc", L, kqJsonError::Invalid, nullptr},
        {"a comment is not JSON", "[1 /* c */]", L, kqJsonError::Invalid, nullptr},
        {"invalid UTF-8", "[\"\xff\"]", L, kqJsonError::Invalid, nullptr},
        {"unicode escapes", R"(["\u1ea0\ud83d\ude00"])", L, kqJsonError::None, "[\"\xe1\xba\xa0\xf0\x9f\x98\x80\"]"},
        {"a lone surrogate", R"(["\ud83d"])", L, kqJsonError::Invalid, nullptr},
    };
}

TEST(kqParseJson, EachTextGivesItsValueOrItsRefusal) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        kqJsonError error = kqJsonError::None;
        const auto parsed = kqParseJson(c.text, &error, c.maxDepth);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(parsed.has_value(), c.error == kqJsonError::None);
        if (parsed && c.dump) {
            EXPECT_EQ(parsed->dump(), c.dump);
        }
        expectSameAsCallbackParser<nlohmann::ordered_json>(c.text, c.maxDepth);
        expectSameAsCallbackParser<nlohmann::json>(c.text, c.maxDepth);
    }
}

TEST(kqParseJson, TheErrorArgumentIsOptionalAndResetOnSuccess) {
    kqJsonError error = kqJsonError::TooDeep;
    EXPECT_TRUE(kqParseJson("{}", &error).has_value());
    EXPECT_EQ(error, kqJsonError::None);
    EXPECT_FALSE(kqParseJson("{").has_value());
    EXPECT_FALSE(kqParseJson(nested(kJsonMaxDepth + 1)).has_value());
}

std::string randomValue(std::mt19937& random, int depth) {
    static const char* scalars[] = {"0", "-7", "3.25", "1e5", "\"t\"", "\"[{\"", "true", "null", "9223372036854775808"};
    if (depth == 0 || random() % 4 == 0) return scalars[random() % std::size(scalars)];
    const bool object = random() % 2;
    std::string s = object ? "{" : "[";
    const int n = static_cast<int>(random() % 4);
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        // Few key names, so duplicates come up.
        if (object) s += "\"" + std::string(1, static_cast<char>('a' + random() % 3)) + "\":";
        s += randomValue(random, depth - 1);
    }
    return s + (object ? "}" : "]");
}

// Texts cut and spliced at random from valid, deep and broken pieces: whichever error the
// reading meets first, the refusal is the one the callback parser gave.
TEST(kqParseJson, SplicedTextsGiveTheCallbackParsersOutcome) {
    const std::vector<std::string> pieces = {
        "[", "]", "{", "}", "\"k\":", "\"s[{\"", ",", "1", "-2.5e3", "true", "null", "x", " ", "\"\\\"\"",
        "18446744073709551616", ":", "\"a\":[]", "{}", "[]",
    };
    std::mt19937 random(20270101);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            if (random() % 16 == 0)
                text += nested(static_cast<int>(random() % 8));
            else
                text += pieces[random() % pieces.size()];
        }
        if (random() % 2) {
            // A valid value, then perhaps cut short or broken at one place.
            text = randomValue(random, static_cast<int>(random() % 7));
            if (random() % 3 == 0) text.resize(random() % (text.size() + 1));
            else if (random() % 2) text.insert(random() % (text.size() + 1), pieces[random() % pieces.size()]);
        }
        const int maxDepth = static_cast<int>(random() % 6);
        expectSameAsCallbackParser<nlohmann::ordered_json>(text, maxDepth);
        expectSameAsCallbackParser<nlohmann::json>(text, maxDepth);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
