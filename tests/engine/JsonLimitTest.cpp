/*
 * Checks kqParseJson against nlohmann's own parser: for the same text and depth limit both must
 * give the same document, or refuse for the same reason. The reference is callbackParse;
 * expectSameAsCallbackParser runs both and compares error, dump and structure. Texts come from a
 * table with written expectations and from random splicing, and a last test feeds the shipped JSON
 * files to the quick reader directly. Where a text is both too deep and invalid, the fault met
 * first decides, so the order of pieces within a text matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "protocol/kqJsonLimit.hpp"

namespace {

// The limit as nlohmann's callback parser enforces it, event by event: the reference every
// text must give the same outcome against, value and refusal alike.
struct TooDeepInCallback {};

// Runs the general parser with a callback that throws at the first container past the limit. The
// outcomes stay apart by exception type: the limit's own struct gives TooDeep, and the library's
// exceptions, for bad syntax or a number such as 1e400, give Invalid.
template <class Json>
std::optional<Json> callbackParse(std::string_view text, kqJsonError& error, int maxDepth) {
    error = kqJsonError::None;
    using Event = typename Json::parse_event_t;
    auto limit = [maxDepth](int depth, Event event, Json&) -> bool {
        // The depth passed for a start event counts the containers already open, so the outermost
        // has 0: with a limit of 1, "[[1]]" is refused at its second bracket. Returning false
        // would only drop that container and read on, hence the throw.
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

// Whether two documents are the same to the last detail: kinds of number, key order, values.
template <class Json>
bool sameDocument(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Equal sizes let one end test serve both iterators. An ordered_json walks in order of
        // insertion, so the same members in another order count as different.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameDocument(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!sameDocument(a[k], b[k])) return false;
        return true;
    }
    // -0.0 and 0.0 pass as equal here; comparing the dumps is what tells them apart.
    return a == b;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, so a
// caller that loops must look for the failure itself to stop.
template <class Json>
void expectSameAsCallbackParser(const std::string& text, int maxDepth) {
    // The two start out different, and got starts as a refusal, so valid text fails the comparison
    // if kqParseJson doesn't write None.
    kqJsonError want = kqJsonError::None, got = kqJsonError::TooDeep;
    const std::optional<Json> expected = callbackParse<Json>(text, want, maxDepth);
    const std::optional<Json> parsed = kqParseJson<Json>(text, &got, maxDepth);
    ASSERT_EQ(got, want) << text;
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
    // The dump shows key order and number kinds, which == would let pass.
    if (parsed) {
        EXPECT_EQ(parsed->dump(), expected->dump()) << text;
        EXPECT_TRUE(sameDocument(*parsed, *expected)) << text;  // a signed 5 dumps as an unsigned one
    }
}

// Levels alternate, with an array outermost: nested(3, "1") is [{"k":[1]}]. With no inner text an
// even depth above 0 ends in a key without a value, as in nested(2), [{"k":}], which is invalid
// JSON; nested(0) is just the inner text.
std::string nested(int depth, const std::string& inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
    s += inner;
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "}" : "]";
    return s;
}

// An object of `members` numbered members ("k0":0 and on), then `repeated` once more with "again";
// with its dump as the general parser gives it: the repeat in the first place, with the last value.
std::pair<std::string, std::string> objectWithRepeat(int members, int repeated) {
    // objectWithRepeat(3, 1) gives the text {"k0":0,"k1":1,"k2":2,"k1":"again"} and the dump
    // {"k0":0,"k1":"again","k2":2}. The repeated number must lie from 0 to members - 1, or the
    // dump won't match the text.
    std::string text = "{", dump = "{";
    for (int k = 0; k < members; ++k) {
        const std::string key = "\"k" + std::to_string(k) + "\":";
        text += key + std::to_string(k) + ",";
        dump += key + (k == repeated ? "\"again\"" : std::to_string(k)) + (k + 1 < members ? "," : "}");
    }
    text += "\"k" + std::to_string(repeated) + "\":\"again\"}";
    return {text, dump};
}

// A null dump means that only the outcome is written here; the value is still checked against the
// reference parser. The dump is a bare pointer, so what it points to must outlive the vector.
struct Case {
    const char* what;
    std::string text;
    int maxDepth;
    kqJsonError error;
    const char* dump;  // the ordered document's dump when parsed
};

std::vector<Case> cases() {
    // Depths are built from the constant, so they move with it. The case with eleven open brackets
    // before its x needs a limit of at least 11 to be invalid rather than too deep.
    const int L = kJsonMaxDepth;
    // Static, since the cases keep pointers into these dumps after the function returns.
    static const auto earlyRepeat = objectWithRepeat(40, 0);
    static const auto lateRepeat = objectWithRepeat(40, 33);
    static const auto repeatAtSixteen = objectWithRepeat(16, 15);
    // "[1]" with deep brackets behind it is Invalid, as the first extra bracket ends the reading
    // before any depth is reached. When adding bytes as hex escapes, split the literal before a
    // following digit or letter from a to f, or the escape swallows it.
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
        {"a large object's first key repeated at its end", earlyRepeat.first, L, kqJsonError::None,
         earlyRepeat.second.c_str()},
        {"a large object's late key repeated", lateRepeat.first, L, kqJsonError::None, lateRepeat.second.c_str()},
        {"a key repeated as the seventeenth member", repeatAtSixteen.first, L, kqJsonError::None,
         repeatAtSixteen.second.c_str()},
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
        {"texts of several scripts as written", "[\"Vi\xe1\xbb\x87t \xe4\xb8\xad \xf0\x9f\x98\x80\"]", L,
         kqJsonError::None, "[\"Vi\xe1\xbb\x87t \xe4\xb8\xad \xf0\x9f\x98\x80\"]"},
        {"every escape of one character", R"(["\"\\\/\b\f\n\r\t"])", L, kqJsonError::None,
         R"(["\"\\/\b\f\n\r\t"])"},
        {"an unknown escape", R"(["\x"])", L, kqJsonError::Invalid, nullptr},
        {"an overlong form", "[\"\xc0\xaf\"]", L, kqJsonError::Invalid, nullptr},
        {"an encoded surrogate", "[\"\xed\xa0\x80\"]", L, kqJsonError::Invalid, nullptr},
        {"past U+10FFFF", "[\"\xf4\x90\x80\x80\"]", L, kqJsonError::Invalid, nullptr},
        {"a sequence cut by the quote", "[\"\xe4\xb8\"]", L, kqJsonError::Invalid, nullptr},
        {"a control character in a string", "[\"a\tb\"]", L, kqJsonError::Invalid, nullptr},
        {"whole numbers about where they stop fitting", "[999999999999999999,-999999999999999999,9999999999999999999]",
         L, kqJsonError::None, "[999999999999999999,-999999999999999999,9999999999999999999]"},
        {"fractions and exponents", "[-0.0,0.5e-2,2E+3,1e-400,123.456e7]", L, kqJsonError::None, nullptr},
        {"a repeated key written with an escape", R"({"a/":1,"a\/":2})", L, kqJsonError::None, R"({"a/":2})"},
        {"a number cut short", "[1.]", L, kqJsonError::Invalid, nullptr},
        {"a minus alone", "[-]", L, kqJsonError::Invalid, nullptr},
        {"a leading byte order mark", "\xef\xbb\xbf[1]", L, kqJsonError::None, "[1]"},
        {"a truncated literal", "[tru]", L, kqJsonError::Invalid, nullptr},
    };
}

// Each text is checked against the table and then against the reference, once per document type.
// Only the ordered result is held to the written dump, since nlohmann::json sorts its keys.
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

// Builds one valid value with at most depth levels of containers; a depth of 0 always gives a
// scalar, which ends the recursion. Above that, about one draw in four is a scalar too.
std::string randomValue(std::mt19937& random, int depth) {
    static const char* scalars[] = {"0", "-7", "3.25", "1e5", "\"t\"", "\"[{\"", "true", "null", "9223372036854775808",
                                    "\"Vi\xe1\xbb\x87t\"", "\"\\n\\/\"", "-0", "1234567890123456789", "2.5E-3"};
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
        "18446744073709551616", ":", "\"a\":[]", "{}", "[]", "\"\xe4\xb8\xad\"", "\"\xe4\xb8\"", "\"\\t\"", "-0",
    };
    // The fixed seed gives the same texts on each run of a build, so a failing round comes back.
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
            // About a third of these are cut at any length from nothing to whole, a third get a
            // stray piece inserted, and a third stay valid.
            if (random() % 3 == 0) text.resize(random() % (text.size() + 1));
            else if (random() % 2) text.insert(random() % (text.size() + 1), pieces[random() % pieces.size()]);
        }
        // Limits of 0 to 5 meet values up to six levels deep, so both refusals come up without
        // long texts.
        const int maxDepth = static_cast<int>(random() % 6);
        expectSameAsCallbackParser<nlohmann::ordered_json>(text, maxDepth);
        expectSameAsCallbackParser<nlohmann::json>(text, maxDepth);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every JSON file the client ships (data, layouts, skeletons, particles) is read by the quick
// reader itself, not handed to the general parser, and gives the general parser's document.
TEST(kqParseJson, TheQuickReaderReadsEveryShippedFileAsTheGeneralParserDoes) {
    namespace fs = std::filesystem;
    // Counted so that a wrong source folder can't pass by offering no files to compare.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(KQ_SOURCE_ROOT)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), KQ_SOURCE_ROOT).string();
        // rfind(x, 0) == 0 means "begins with x". The path is relative to the source root, so only
        // top-level names count: build-debug/a.json is skipped, data/tests/a.json is read.
        if (relative.rfind("build", 0) == 0 || relative.rfind("tests", 0) == 0 || relative.rfind(".", 0) == 0) continue;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // the loader takes the mark off
        SCOPED_TRACE(relative);
        // Called directly, because through kqParseJson a text passed on to the general parser
        // would look the same. An empty result ends the whole test at that file.
        const auto quick = kqJsonLimitDetail::QuickOrderedReader(text, kJsonMaxDepth).read();
        ASSERT_TRUE(quick.has_value());
        const auto general = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(general.is_discarded());
        EXPECT_TRUE(sameDocument(*quick, general));
        ++files;
    }
    EXPECT_GT(files, 100u);
}

}  // namespace
