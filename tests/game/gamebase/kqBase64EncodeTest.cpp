#include "game/gamebase/kqBase64Encode.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/testing/Harness.hpp"

namespace {

TEST(Base64Test, EncodesTheStandardAlphabetWithPadding) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"\x61\xC1\xCF\x3D", "YcHPPQ=="},
        {"M", "TQ=="},           // one byte: "=="
        {"Ma", "TWE="},          // two bytes: "="
        {"Man", "TWFu"},         // three bytes: no padding
        {"\xFB\xFF\xBF", "+/+/"},  // the last two alphabet characters
        {std::string("\x00\x00", 2), "AAA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kqBase64Encode::encode(c.bytes), c.text);
        EXPECT_EQ(kqBase64Encode::decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}, size_t{256}}) {
        const std::string bytes = all.substr(256 - n);
        const std::string text = kqBase64Encode::encode(bytes);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_not_of(std::string(kqBase64Encode::__code) + "="), std::string::npos);
        EXPECT_EQ(kqBase64Encode::decode(text), bytes) << n;
    }
}

TEST(Base64Test, NonCanonicalTextIsRefusedWithAReason) {
    const char* bad[] = {
        "YcHPPQ=",     // length not a multiple of 4
        "YcH",         // likewise
        "YcHP\nPQ==",  // line break
        "Yc=PPQ==",    // padding inside
        "YcHPP*==",    // outside the alphabet
        "=AAA",        // padding first
        "YcHPPR==",    // bits beyond the last byte
        "TWF=",        // likewise with one "="
        "A===",        // three "="
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(kqBase64Encode::decode(text, &error), std::nullopt) << text;
        EXPECT_NE(error.find("Base64"), std::string::npos) << text;
    }
}

TEST(Base64Test, SelfTestLogsTheTextAndYes) {
    engine::testing::Harness h;
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    EXPECT_TRUE(kqBase64Encode::test());
    int text = 0, yes = 0;
    for (const std::string& line : h.logs()) {
        text += line.find("YcHPPQ==") != std::string::npos;
        yes += line == "yes";
    }
    EXPECT_EQ(text, 1);
    EXPECT_EQ(yes, 1);
}

}  // namespace
