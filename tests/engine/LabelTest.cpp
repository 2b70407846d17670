#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Font.hpp"
#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
// Sixty characters (UTF-8 sequences) of Vietnamese, with its stacked accents.
const std::string kVietnamese = "Tướng quân Quan Vũ dẫn đại quân tiến về thành Tương Dương xa";
const std::string kFont = "font/no_such_face.ttf";  // falls back to DejaVu Sans

size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

TEST(Label, VietnameseTextBoundsWrapInsideTheWidth) {
    engine::testing::Harness h;
    ASSERT_EQ(characters(kVietnamese), 60u);
    auto l = Label::create(kVietnamese, kFont, 24);
    ASSERT_NE(l, nullptr);
    Size one = l->getTxtBound(0);
    Size wrapped = l->getTxtBound(200, 0);
    TextMetrics m = font::measureText(kVietnamese, kFont, 24, 200);
    EXPECT_GT(one.width, 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GT(wrapped.width, 100);  // lines are filled, not one word each
    EXPECT_GT(m.lines, 1);
    EXPECT_EQ(wrapped, m.size);
    // Every line as tall as the first: the height grows with the line count.
    EXPECT_FLOAT_EQ(wrapped.height, one.height * m.lines);
    // A height cap limits the answer.
    EXPECT_EQ(l->getTxtBound(200, 30).height, 30);
}

TEST(Label, ContentSizeIsTheTextOrTheBox) {
    engine::testing::Harness h;
    auto l = Label::create(kVietnamese, kFont, 24);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getContentSize(), l->getTxtBound(0));
    EXPECT_EQ(l->getLineCount(), 1);

    l->setDimensions(300, 0);
    EXPECT_EQ(l->getContentSize(), Size(300, l->getTxtBound(300).height));
    EXPECT_GT(l->getLineCount(), 1);
    l->setDimensions(300, 50);
    EXPECT_EQ(l->getContentSize(), Size(300, 50));

    l->setDimensions(0, 0);
    l->setString("a\nbb\nc");
    EXPECT_EQ(l->getLineCount(), 3);
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
}

TEST(Label, WrappingCases) {
    engine::testing::Harness h;
    struct Case {
        std::string text;
        float wrap;
    } cases[] = {
        {kVietnamese, 120},
        {"Khôngcókhoảngtrắngnàotrongcâunàycả", 60},  // one long word breaks between letters
        {"   mở đầu bằng khoảng trắng", 80},
        {"a b", 1},  // narrower than any letter: one character a line
    };
    for (const auto& c : cases) {
        auto lines = font::breakLines(c.text, kFont, 24, c.wrap);
        ASSERT_FALSE(lines.empty()) << c.text;
        std::string joined;
        for (const auto& line : lines) {
            float w = font::measureText(line, kFont, 24).size.width;
            if (characters(line) > 1) {
                EXPECT_LE(w, c.wrap) << c.text << " | " << line;
            }
            joined += line;
        }
        // Only blanks at the breaks are dropped: no letter is lost.
        std::string expected;
        for (char ch : c.text)
            if (ch != ' ') expected += ch;
        std::string got;
        for (char ch : joined)
            if (ch != ' ') got += ch;
        EXPECT_EQ(got, expected) << c.text;
    }
    // Blanks at the end that do not fit make no line of their own.
    float w = font::measureText("Quan Vũ", kFont, 24).size.width;
    EXPECT_EQ(font::breakLines("Quan Vũ      ", kFont, 24, w).size(), 1u);
}

TEST(Label, FontFilesAreFoundThroughTheResourceRoots) {
    engine::testing::Harness h;
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    Director::getInstance()->getFileUtils()->addResourceRoot("/usr/share/fonts/truetype/");
    EXPECT_EQ(font::resolveFontFile("dejavu/DejaVuSansMono.ttf"), mono);
    EXPECT_EQ(font::resolveFontFile(mono), mono);
    // Another face measures differently: the file is really used.
    EXPECT_GT(font::measureText("iiii", "dejavu/DejaVuSansMono.ttf", 24).size.width,
              font::measureText("iiii", "DejaVu Sans", 24).size.width);
}

TEST(Label, BreaksNeverSeparateALetterFromItsCombiningMarks) {
    engine::testing::Harness h;
    // "Việt" with its accents written as combining marks after plain letters.
    const std::string decomposed = "Vie\xCC\xA3\xCC\x82t Vie\xCC\xA3\xCC\x82t Vie\xCC\xA3\xCC\x82t";
    for (float wrap : {1.0f, 20.0f, 40.0f}) {
        for (const auto& line : font::breakLines(decomposed, kFont, 24, wrap)) {
            ASSERT_FALSE(line.empty());
            // A combining mark of U+0300..U+036F starts with 0xCC or 0xCD.
            unsigned char lead = static_cast<unsigned char>(line[0]);
            EXPECT_FALSE(lead == 0xCC || lead == 0xCD) << "wrap " << wrap;
        }
    }
    // Marks add no width of their own.
    const std::string composed = "Vi\xE1\xBB\x87t";
    EXPECT_NEAR(font::measureText("Vie\xCC\xA3\xCC\x82t", kFont, 24).size.width,
                font::measureText(composed, kFont, 24).size.width, 2.0);
}

TEST(Label, DrawsOneTextCommandWithItsStyle) {
    engine::testing::Harness h;
    auto l = Label::create("Xin chào", kFont, 20, Size(150, 0), TextAlign::Center);
    l->setTextColor(Color4B(255, 200, 0, 128));
    l->enableStroke(Color4B(10, 20, 30, 255), 1.5f);
    l->enableShadow(Vec2(2, -3), 0.5f);
    l->setPosition(300, 200);
    RecordingRenderer r;
    l->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.commands.size(), 1u);
    const auto& c = r.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(c.text, "Xin chào");
    EXPECT_EQ(c.font, kFont);
    EXPECT_EQ(c.fontSize, 20);
    EXPECT_EQ(c.wrapWidth, 150);
    EXPECT_EQ(c.align, TextAlign::Center);
    EXPECT_EQ(c.color, Color4B(255, 200, 0, 128));
    EXPECT_TRUE(c.stroke);
    EXPECT_EQ(c.strokeColor, Color4B(10, 20, 30, 255));
    EXPECT_FLOAT_EQ(c.strokeSize, 1.5f);
    EXPECT_TRUE(c.shadow);
    EXPECT_EQ(c.shadowOffset, Vec2(2, -3));
    EXPECT_EQ(c.shadowColor.a, 128);
    Size s = l->getContentSize();
    EXPECT_EQ(c.worldRect, Rect(300 - s.width / 2, 200 - s.height / 2, s.width, s.height));
}

TEST(Label, UnknownFontFilesFallBackToDejaVuAndSayItOnce) {
    engine::testing::Harness h;
    font::clearCache();
    EXPECT_EQ(font::resolveFontFile("font/missing_face.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(font::resolveFontFile("Heiti SC"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(font::resolveFontFile("Arial-BoldMT"), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Names from data never open files outside the roots or the system's fonts.
    EXPECT_EQ(font::resolveFontFile("/etc/passwd.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(font::resolveFontFile("../../etc/x.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    font::resolveFontFile("font/missing_face.ttf");
    size_t said = 0;
    for (auto& line : h.logs()) said += line.find("font/missing_face.ttf") != std::string::npos;
    EXPECT_EQ(said, 1u);
    // The same measure whichever way the fallback was reached.
    EXPECT_EQ(font::measureText("abc", "font/missing_face.ttf", 24).size,
              font::measureText("abc", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24).size);
}
