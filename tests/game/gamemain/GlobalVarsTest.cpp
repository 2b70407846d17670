/*
 * Checks the text form in which game values are stored: serialize writes a JSON value as a table
 * literal, and rvUnserialize reads such text back without running anything in it. Text that is no
 * plain literal, or is too deep or too long, reads as an empty list, while an absent value stays
 * null. The JSON type keeps keys in the order they were added and compares them in that order, so
 * an expected object also fixes its key order. The last tests cover the truth of values, the clock
 * and the log switch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/game/GameTestSupport.hpp"

using Json = nlohmann::ordered_json;

namespace {

struct SerializeCase {
    const char* name;
    Json value;
    // Compared as a C string, so it must hold no zero byte; the escapes case expects a zero as the
    // four characters \000.
    const char* text;
};

class SerializeTest : public ::testing::TestWithParam<SerializeCase> {};

TEST_P(SerializeTest, WritesTheLiteralForm) {
    const SerializeCase& c = GetParam();
    std::optional<std::string> text = serialize(c.value);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
}

// Numbers carry fourteen significant digits: a third gets fourteen threes, 60.0 loses its
// fraction, and 1e15 needs sixteen digits and so turns to exponent form. List entries are written
// with indexes from 1, so the first element, 12, becomes [1]=12. A newline is written as a
// backslash and a real line break.
INSTANTIATE_TEST_SUITE_P(
    Values, SerializeTest,
    ::testing::Values(SerializeCase{"whole", Json(12), "12"}, SerializeCase{"negative", Json(-1), "-1"},
                      SerializeCase{"whole_double", Json(60.0), "60"}, SerializeCase{"fraction", Json(0.5), "0.5"},
                      SerializeCase{"fourteen_digits", Json(1.0 / 3.0), "0.33333333333333"},
                      SerializeCase{"big", Json(1e15), "1e+15"}, SerializeCase{"yes", Json(true), "true"},
                      SerializeCase{"no", Json(false), "false"},
                      SerializeCase{"escapes", Json(std::string("a\"b\\c\nd\re") + '\0' + "f"),
                                    "\"a\\\"b\\\\c\\\nd\\re\\000f\""},
                      SerializeCase{"list", Json::parse("[12,-1,60]"), "{\n[1]=12,\n[2]=-1,\n[3]=60,\n}"},
                      SerializeCase{"keyed", Json::parse(R"({"Id":3})"), "{\n[\"Id\"]=3,\n}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A null gives no text, not the word nil, so a caller has to test the result before using it.
TEST(Serialize, AbsentGivesNoText) { EXPECT_FALSE(serialize(Json(nullptr)).has_value()); }

TEST(Serialize, AValueWithoutALiteralFormIsAnError) {
    Json bytes = Json::binary({1, 2, 3});
    try {
        // The bytes sit inside a list, so the error has to come up from a nested value.
        serialize(Json::array({bytes}));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "can not serialize a userdata type.");
    }
}

struct UnserializeCase {
    const char* name;
    const char* text;
    Json value;  // null: absent
};

class UnserializeTest : public ::testing::TestWithParam<UnserializeCase> {};

TEST_P(UnserializeTest, ReadsLiteralsOnly) {
    const UnserializeCase& c = GetParam();
    EXPECT_EQ(rvUnserialize(c.text), c.value) << c.text;
}

// What refused text reads as. An empty table inside a text gives the same value, so the result
// alone does not tell the two apart.
const Json kEmpty = Json::array();

// Keys running from 1 without a gap make a list; with 1 and 3 the table becomes an object with the
// text keys "1" and "3". An entry set to nil is dropped, and a repeated key keeps its first place
// with the last value. A doubled quote does not escape: 'it''s' is two strings side by side and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnserializeTest,
    ::testing::Values(
        UnserializeCase{"nil", "nil", Json(nullptr)}, UnserializeCase{"empty", "", kEmpty},
        UnserializeCase{"award_nesting", "{{12,-1,60}}", Json::parse("[[12,-1,60]]")},
        UnserializeCase{"spaces_between_tokens", "  { 1 ,\n\t2 ; 3, }  ", Json::parse("[1,2,3]")},
        UnserializeCase{"keys", "{[1]=2, [2]=3}", Json::parse("[2,3]")},
        UnserializeCase{"gap_makes_keyed_table", "{[1]=2, [3]=4}", Json::parse(R"({"1":2,"3":4})")},
        UnserializeCase{"names", "{a=1, ['b c']=\"x\", c={}}", Json::parse(R"({"a":1,"b c":"x","c":[]})")},
        UnserializeCase{"later_key_replaces_in_place", "{a=1, b=2, a=3}", Json::parse(R"({"a":3,"b":2})")},
        UnserializeCase{"numbers", "{-1.5e3, 0.25, 7}", Json::parse("[-1500.0,0.25,7]")},
        UnserializeCase{"booleans", "{true,false}", Json::parse("[true,false]")},
        UnserializeCase{"nil_entries_vanish", "{[1]=1, [2]=nil}", Json::parse("[1]")},
        UnserializeCase{"single_quotes", "'it''s'", kEmpty},
        UnserializeCase{"escaped_quote", R"('it\'s')", Json("it's")},
        UnserializeCase{"call", "os.exit()", kEmpty}, UnserializeCase{"call_in_table", "{f()}", kEmpty},
        UnserializeCase{"function", "function() return 1 end", kEmpty},
        UnserializeCase{"expression", "1+1", kEmpty}, UnserializeCase{"concatenation", "'a'..'b'", kEmpty},
        UnserializeCase{"variable", "{x}", kEmpty}, UnserializeCase{"two_values", "12 13", kEmpty},
        UnserializeCase{"unclosed", "{1,2", kEmpty}, UnserializeCase{"hex", "0x10", kEmpty},
        UnserializeCase{"table_key", "{[{}]=1}", kEmpty}, UnserializeCase{"keyword_key", "{true=1}", kEmpty},
        UnserializeCase{"number_glued_to_name", "12abc", kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unserialize, ANonTextGivesAnEmptyTableAndAbsentGivesAbsent) {
    EXPECT_EQ(rvUnserialize(Json(42)), kEmpty);
    EXPECT_EQ(rvUnserialize(Json::array({1})), kEmpty);
    EXPECT_TRUE(rvUnserialize(Json(nullptr)).is_null());
    EXPECT_EQ(rvUnserialize(Json("{5}")), Json::parse("[5]"));
}

TEST(Unserialize, NestingAndSizeAreBounded) {
    // A depth of 2 gives {{}}. At the greatest depth the result is a list holding a list, which is
    // how it differs from the empty list of a refusal.
    auto nested = [](int depth) { return std::string(depth, '{') + std::string(depth, '}'); };
    EXPECT_TRUE(rvUnserialize(nested(kUnserializeMaxDepth)).is_array());
    EXPECT_NE(rvUnserialize(nested(kUnserializeMaxDepth)), kEmpty);
    EXPECT_EQ(rvUnserialize(nested(kUnserializeMaxDepth + 1)), kEmpty);
    EXPECT_EQ(rvUnserialize(nested(100000)), kEmpty);  // no stack overflow

    // The two quotes put this valid string two bytes over the bound, so its size is the one reason
    // to refuse it.
    std::string big = "\"" + std::string(kUnserializeMaxBytes, 'a') + "\"";
    EXPECT_EQ(rvUnserialize(big), kEmpty);
}

// Tables that fill the size bound read whole, in order, with later keys replacing earlier ones.
TEST(Unserialize, TablesAsLongAsTheBoundReadWhole) {
    const size_t room = kUnserializeMaxBytes - 2;  // the braces

    std::string list = "{";
    while (list.size() + 2 <= room) list += "7,";
    list += "}";
    const Json numbers = rvUnserialize(list);
    ASSERT_TRUE(numbers.is_array());
    // Without the braces each entry takes two characters: {7,7,} has six, so (6 - 2) / 2 = 2
    // entries.
    EXPECT_EQ(numbers.size(), (list.size() - 2) / 2);
    EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [](const Json& v) { return v == 7; }));

    std::string named = "{";
    size_t names = 0;
    // An entry takes 3 characters plus its number twice, so k12345=12345, takes 13. The margin of
    // 20 leaves room for numbers of up to eight digits.
    for (; named.size() + 20 < room; ++names) named += "k" + std::to_string(names) + "=" + std::to_string(names) + ",";
    named += "}";
    const Json fields = rvUnserialize(named);
    ASSERT_TRUE(fields.is_object());
    ASSERT_EQ(fields.size(), names);
    size_t i = 0;
    for (const auto& [k, v] : fields.items()) {
        EXPECT_EQ(k, "k" + std::to_string(i));
        EXPECT_EQ(v, i);
        // Stops at the first mismatch, since one entry out of place would make thousands after it
        // fail too.
        if (k != "k" + std::to_string(i) || v != i) break;
        ++i;
    }

    // Every index written twice: the second value wins and the table is still a list.
    const size_t n = room / 24;
    // An index of d digits costs 5 + d characters in the first pass and at most 4 + 2d in the
    // second, 24 together for five digits, which is why the room is divided by 24.
    std::string twice = "{";
    for (size_t k = 1; k <= n; ++k) twice += "[" + std::to_string(k) + "]=0,";
    for (size_t k = 1; k <= n; ++k) twice += "[" + std::to_string(k) + "]=" + std::to_string(k) + ",";
    twice += "}";
    ASSERT_LE(twice.size(), kUnserializeMaxBytes);
    const Json replaced = rvUnserialize(twice);
    ASSERT_TRUE(replaced.is_array());
    // The size is n and not 2n, because the second pass replaces entries and adds none.
    ASSERT_EQ(replaced.size(), n);
    EXPECT_EQ(replaced.front(), 1);
    EXPECT_EQ(replaced.back(), n);
    for (size_t k = 0; k < n; ++k)
        if (replaced[k] != k + 1) {
            // Texts count from 1 and the list from 0, so the element at k must hold k + 1.
            ADD_FAILURE() << "entry " << k + 1 << " is " << replaced[k];
            break;
        }
}

TEST(Unserialize, GivesBackWhatSerializeWrote) {
    // The fractions here fit in fourteen digits and so come back equal; a third would not.
    Json value = Json::parse(R"({"name":"Tào \"Tháo\"\n\\","stars":5,"rate":0.125,"on":true,
                                 "skills":[10010001,10010002],"deep":{"list":[[1,2],[3]],"empty":[]}})");
    // The zero is appended by itself because a string built from a literal ends at the first zero
    // byte.
    value["raw"] = std::string("cr\rzero") + '\0';
    std::optional<std::string> text = serialize(value);
    ASSERT_TRUE(text);
    EXPECT_EQ(rvUnserialize(*text), value);
    for (const Json& v : {Json(12), Json(-0.5), Json(false), Json("x\ny")}) EXPECT_EQ(rvUnserialize(*serialize(v)), v);
}

TEST(IsValidData, TruthOfTheRuntime) {
    // Unlike in C++, zero and empty text count as true, so a caller who wants to turn them away
    // has to compare for them.
    EXPECT_TRUE(isValidData(Json(0)));
    EXPECT_TRUE(isValidData(Json("")));
    EXPECT_TRUE(isValidData(Json(true)));
    EXPECT_TRUE(isValidData(Json::array()));
    EXPECT_TRUE(isValidData(Json::object()));
    EXPECT_FALSE(isValidData(Json(false)));
    EXPECT_FALSE(isValidData(Json(nullptr)));
    EXPECT_FALSE(isValidData(Json::binary({1})));
}

TEST(OsTimeNow, ReadsTheDirectorsClock) {
    // The harness has to stand before the first reading, as it drives the clock that is read.
    // Thirty frames make one second, a thirtieth each.
    engine::testing::Harness h;
    double start = os_timenow();
    h.stepFrames(30);
    EXPECT_NEAR(os_timenow() - start, 1.0, 1e-3);
}

TEST(Echo, FollowsTheLogSwitchAndPrintsWhileItIsUnset) {
    engine::testing::Harness h;
    // The switch has three states, and unset prints just as true does.
    v_PutoutLog.reset();
    echo("unset line");
    v_PutoutLog = false;
    echo("off line");
    v_PutoutLog = true;
    echoInfo("on line");
    // The switch is global and outlives the test, so it goes back to unset for whatever runs next
    // in the process.
    v_PutoutLog.reset();
    EXPECT_TRUE(h.logged("unset line"));
    EXPECT_FALSE(h.logged("off line"));
    EXPECT_TRUE(h.logged("on line"));
}

}  // namespace
