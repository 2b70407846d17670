/*
 * Covers the rich text label from markup to drawn picture. The parser is tested first, as plain
 * functions on strings: it splits colour spans and faces into runs and leaves malformed tags as
 * literal text. The drawing tests then create labels under a harness and read the recorded
 * commands of their pictures. A label either draws its whole text at once, or a typewriter pass
 * first parses and counts the characters and then draws them one by one from the returned runs.
 */
#include "game/gamelogic/ui/RichLabelTTF.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

namespace {

using Type = RichTextRun::Type;

// Shorthand for an expected text run. The colour "default" is what the parser gives to text
// outside any span.
RichTextRun S(const std::string& text, const std::string& color = "default") {
    return RichTextRun{Type::String, text, color, ""};
}
// A face run carries only its icon number as text. Its text and colour stay empty, and a
// comparison of runs depends on that.
RichTextRun F(const std::string& icon) { return RichTextRun{Type::Face, "", "", icon}; }

// The pictures the label holds, in the order they were drawn.
std::vector<const engine::TargetPicture*> pictures(const RichLabelTTF& label) {
    // The pointers lead into the label's own children, so they are good only while the label lives
    // and keeps those children. Children of other kinds are skipped.
    std::vector<const engine::TargetPicture*> out;
    for (const auto& child : label.getChildren())
        if (auto* s = dynamic_cast<const engine::TargetSprite*>(child.get())) out.push_back(&s->picture());
    return out;
}

// Copies out the commands of one kind in drawing order, so a test can count texts without tripping
// over other commands.
std::vector<engine::DrawCommand> commandsOf(const engine::TargetPicture& p, engine::DrawCommand::Kind kind) {
    std::vector<engine::DrawCommand> out;
    for (const auto& c : p.commands)
        if (c.kind == kind) out.push_back(c);
    return out;
}

struct ParseCase {
    // Becomes the end of the test's name through the lambda that closes the suite, so each case
    // needs its own, in plain letters.
    const char* name;
    std::string text;
    RichTextRuns runs;
};

class RichLabelParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichLabelParse, SplitsTheMarkupIntoRuns) {
    EXPECT_EQ(RichLabelTTF::parseString(GetParam().text), GetParam().runs) << GetParam().text;
}

// A colour span always leaves a run for the text before it, and the text after the last span gets
// one too, even when empty. So two adjacent spans give five runs: empty, first span, empty, second
// span, empty. A face inside a span cuts it into two runs of the same colour.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichLabelParse,
    ::testing::Values(
        ParseCase{"SpanThenText", "[color=0xFF0000]A[/color]B", {S(""), S("A", "0xFF0000"), S("B")}},
        ParseCase{"FaceBetweenWords", "x[face=12]y", {S("x"), F("12"), S("y")}},
        ParseCase{"FaceInsideSpan", "[color=0xFF0000]a[face=3]b[/color]",
                  {S(""), S("a", "0xFF0000"), F("3"), S("b", "0xFF0000"), S("")}},
        ParseCase{"NoTags", "plain words", {S("plain words")}},
        ParseCase{"Empty", "", {S("")}},
        ParseCase{"EmptySpanAndTwoSpans", "[color=0x11]a[/color][color=0x22][/color]",
                  {S(""), S("a", "0x11"), S(""), S("", "0x22"), S("")}},
        ParseCase{"NoHexPrefixIsLiteral", "[color=FF0000]A[/color]", {S("[color=FF0000]A[/color]")}},
        ParseCase{"CapitalsAreLiteral", "[COLOR=0xFF0000]A[/COLOR]", {S("[COLOR=0xFF0000]A[/COLOR]")}},
        ParseCase{"FaceWithoutDigitsIsLiteral", "[face=]x[face=1a]y", {S("[face=]x[face=1a]y")}},
        // Malformed markup: the parse stays inside the text and the rest is literal.
        ParseCase{"OpeningTagCutShort", "[color=0x12", {S("[color=0x12")}},
        ParseCase{"SpanNeverClosed", "ab[color=0x12]cd", {S("ab[color=0x12]cd")}},
        ParseCase{"SecondSpanNeverClosed", "[color=0x11]a[/color]b[color=0x22]c",
                  {S(""), S("a", "0x11"), S("b[color=0x22]c")}},
        ParseCase{"StrayCloseBeforeSpan", "[/color]a[color=0x11]b[/color]",
                  {S("[/color]a"), S("b", "0x11"), S("")}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RichLabelMarkup, DecodesSpanColours) {
    // Each pair of hex digits is one channel: F0 = 240, B3 = 179, 31 = 49. Letters may be of
    // either case, while wrong or absent digits give no colour at all.
    EXPECT_EQ(RichLabelTTF::decodeColor("0xF0B331"), (engine::Color3B{240, 179, 49}));
    EXPECT_EQ(RichLabelTTF::decodeColor("0xff0000"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(RichLabelTTF::decodeColor("0xZZ0000"), std::nullopt);
    EXPECT_EQ(RichLabelTTF::decodeColor("0x"), std::nullopt);
}

TEST(RichLabelMarkup, CountsCharactersAsUtf8Sequences) {
    EXPECT_EQ(RichLabelTTF::_calStringLength("\xC4\x83\xC3\xA2"), 2);   // two letters of two bytes
    // The literal is split in two because b is a hex digit and would otherwise be read as part of
    // the \xA1 escape.
    EXPECT_EQ(RichLabelTTF::_calStringLength("\xE1\xBA\xA1" "b"), 2);   // three bytes, then one
    EXPECT_EQ(RichLabelTTF::_calStringLength(""), 0);
    // A sequence cut short by the end of the text is one character and reads nothing beyond.
    EXPECT_EQ(RichLabelTTF::_calStringLength("a\xE1\xBA"), 2);
    // The byte at index 1 announces a sequence of three, but only two bytes are left, so the
    // length is cut to 2.
    EXPECT_EQ(RichLabelTTF::charLengthAt("a\xE1\xBA", 1), 2u);
    // A stray continuation byte counts on its own.
    EXPECT_EQ(RichLabelTTF::_calStringLength("\xBA" "a"), 2);
}

TEST(RichLabelMarkup, AdvanceTable) {
    // The widths fit a table for font size 30, scaled by size / 30: W is 26 * 24 / 30 = 20.8 and
    // the comma 15 * 24 / 30 = 12. The three-byte letter advances by the full font size.
    EXPECT_FLOAT_EQ(RichLabelTTF::charAdvance("W", 24), 20.8f);
    EXPECT_FLOAT_EQ(RichLabelTTF::charAdvance(",", 24), 12.0f);
    EXPECT_FLOAT_EQ(RichLabelTTF::charAdvance("\xE1\xBA\xA1", 24), 24.0f);
    EXPECT_FLOAT_EQ(RichLabelTTF::charAdvance("1", 30), 13.0f);
    EXPECT_FLOAT_EQ(RichLabelTTF::charAdvance("i", 30), 9.0f);
}

TEST(RichLabelMarkup, StripsColourTagsButKeepsFaces) {
    EXPECT_EQ(stripColorTags("[color=0xF0B331]Vàng[/color] x[face=2]"), "Vàng x[face=2]");
    // Stripping doesn't need pairs: a stray closing tag and an opening tag without its close both
    // go. A tag that lacks its own closing bracket stays, as the next check shows.
    EXPECT_EQ(stripColorTags("a[/color]b[color=0x1]c"), "abc");
    EXPECT_EQ(stripColorTags("[color=0x12"), "[color=0x12");
}

// Texts of a mebibyte whose tags are never closed, never opened or never finished read just
// as the short ones above do.
TEST(RichLabelMarkup, AMebibyteOfBrokenOrUnclosedTagsReadsAsTheShortTextsDo) {
    constexpr size_t kBytes = 1 << 20;
    // Adds whole pieces only, so the text never ends in the middle of a tag and its size divides
    // exactly by the piece's size.
    auto repeated = [](const std::string& piece) {
        std::string out;
        while (out.size() + piece.size() <= kBytes) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string piece;
        std::string strippedPiece;  // what stripColorTags leaves of each piece
    };
    const Case literal[] = {
        {"opening tags never closed", "[color=0xF0B331]a", "a"},
        {"closing tags never opened", "[/color]a", "a"},
        {"opening tags without their value", "[color=", "[color="},
        {"opening tags cut short", "[color=0x", "[color=0x"},
        {"faces cut short", "[face=12", "[face=12"},
    };
    for (const Case& c : literal) {
        const std::string text = repeated(c.piece);
        std::string stripped;
        for (size_t n = text.size() / c.piece.size(); n > 0; --n) stripped += c.strippedPiece;
        // Compared inside EXPECT_TRUE so that a failure prints the case's name and not a mebibyte
        // of text.
        EXPECT_TRUE(stripColorTags(text) == stripped) << c.name;
        // None of these holds a whole span or a whole face: one literal run.
        EXPECT_TRUE(RichLabelTTF::parseString(text) == RichTextRuns{S(text)}) << c.name;
    }

    // The piece is 11 + 1 + 8 = 20 bytes long, so 52428 of them fit. Each gives an empty run and a
    // coloured one, and one more empty run closes the list.
    const std::string spans = repeated("[color=0x1]a[/color]");
    RichTextRuns spanRuns;
    for (size_t n = spans.size() / 20; n > 0; --n) {
        spanRuns.push_back(S(""));
        spanRuns.push_back(S("a", "0x1"));
    }
    spanRuns.push_back(S(""));
    EXPECT_TRUE(RichLabelTTF::parseString(spans) == spanRuns);
    EXPECT_EQ(stripColorTags(spans), std::string(spans.size() / 20, 'a'));

    const std::string faces = repeated("[face=7]");
    const RichTextRuns faceRuns = RichLabelTTF::parseString(faces);
    // The piece is 8 bytes long, so there are 131072 faces and as many runs. Unlike spans,
    // adjacent faces leave no empty runs between them.
    EXPECT_EQ(faceRuns.size(), faces.size() / 8);
    EXPECT_TRUE(std::all_of(faceRuns.begin(), faceRuns.end(), [](const RichTextRun& r) { return r == F("7"); }));
}

TEST(RichLabelTTF, CharacterCountOfTheTypewriterCountsFacesAsOne) {
    engine::testing::Harness h;
    auto label = RichLabelTTF::create(200, 40);
    // Two letters, one face and two letters make 5. Colour tags add nothing to the count, and a
    // letter of two bytes counts as one, as the next check shows.
    EXPECT_EQ(label->setRichStringBegin("ab[face=1]cd").second, 5);
    EXPECT_EQ(label->setRichStringBegin("[color=0x112233]\xC4\x83\xC3\xA2[/color]").second, 2);
}

class RichLabelDrawing : public ::testing::Test {
protected:
    // A fixture member, so it is up before any label of a test is created and goes away after
    // them.
    engine::testing::Harness h;
};

TEST_F(RichLabelDrawing, WholeTextDrawsTheWordsInTheDefaultColour) {
    // The final false turns the outline off, which leaves one command per drawn text. Labels made
    // with just a width and height have it on.
    auto label = RichLabelTTF::create(300, 60, 24, "", engine::Color3B{10, 20, 30}, false);
    label->setRichString("[color=0xFF0000]A[/color]B[face=12]C");
    EXPECT_EQ(label->getContentSize().width, 300);
    EXPECT_EQ(label->getAnchorPoint().x, 0);
    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 1u);
    auto texts = commandsOf(*pics[0], engine::DrawCommand::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Drawn whole, the text loses its markup: the colour tags are gone, the face is left out, and
    // A takes the label's default colour instead of the span's red.
    EXPECT_EQ(texts[0].text, "ABC");
    EXPECT_EQ(texts[0].color.r, 10);
    EXPECT_EQ(texts[0].color.g, 20);
    EXPECT_EQ(texts[0].color.b, 30);
    // Top-left corner at the top of the picture.
    EXPECT_NEAR(texts[0].worldRect.maxY(), 60, 0.5);
    EXPECT_NEAR(texts[0].worldRect.minX(), 0, 0.5);
}

TEST_F(RichLabelDrawing, BrokenColourTagDrawsAsLiteralTextWithinTheWidth) {
    const std::string text = "Giá [color=0x12 mười hai kim cương cho mỗi lần làm mới cửa hàng hôm nay";
    auto label = RichLabelTTF::create(180, 200, 22, "", engine::Color3B::white(), false);
    label->setRichString(text);
    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 1u);
    auto texts = commandsOf(*pics[0], engine::DrawCommand::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, text);
    EXPECT_GT(texts[0].wrapWidth, 0);
    EXPECT_LE(texts[0].wrapWidth, 180);
    // The half point on either side allows for rounding in the text's measured rectangle.
    EXPECT_LE(texts[0].worldRect.maxX(), 180.5f);
    EXPECT_GE(texts[0].worldRect.minX(), -0.5f);
    // It wrapped onto several lines instead of running past the edge.
    EXPECT_GT(texts[0].worldRect.size.height, 50);
    EXPECT_LE(pics[0]->size.width, 180);
}

TEST_F(RichLabelDrawing, LinesBelowTheBottomAreCutOff) {
    auto label = RichLabelTTF::create(120, 30, 22, "", engine::Color3B::white(), false);
    label->setRichString("một hai ba bốn năm sáu bảy tám chín mười mười một mười hai");
    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0]->size.height, 30);
    EXPECT_EQ(label->getContentSize().height, 30);
    // What is shown of the picture is cut to it.
    auto scene = engine::Scene::create();
    // The harness draws the running scene, so the label has to be in it before its clip can be
    // seen.
    scene->addChild(label.get());
    engine::Director::getInstance()->runWithScene(scene.get());
    // Counted so that the loop can't pass by finding no text at all.
    int texts = 0;
    for (const auto& c : h.draw()) {
        if (c.kind != engine::DrawCommand::Kind::Text) continue;
        ++texts;
        ASSERT_TRUE(c.clip.has_value());
        EXPECT_LE(c.clip->size.height, 30.5f);
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(RichLabelDrawing, EmptyTextDrawsAnEmptyPicture) {
    // Even with no size and no text the label must still make its one picture. A text command is
    // allowed in it as long as its string is empty.
    auto label = RichLabelTTF::create(0, 0);
    label->setRichString("");
    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 1u);
    for (const auto& c : pics[0]->commands) EXPECT_TRUE(c.kind != engine::DrawCommand::Kind::Text || c.text.empty());
}

TEST_F(RichLabelDrawing, TypewriterDrawsEachCharacterOnceAlongTheLine) {
    // A face picture of the game's own: ui/face/1.png, planted as a resource of the test.
    auto* files = engine::Director::getInstance()->getFileUtils();
    std::optional<std::string> bytes = files->getStringFromFile("image/combat/yingzi.png");
    ASSERT_TRUE(bytes) << "placeholder picture missing";
    // Must be planted before the printing starts, or the face would have no picture to draw.
    h.plantResource("ui/face/1.png", *bytes);

    auto label = RichLabelTTF::create(1000, 100, 24, "", engine::Color3B::white(), false);
    auto [runs, count] = label->setRichStringBegin("a[color=0x00FF00]b[/color][face=1]cd");
    ASSERT_EQ(count, 5);
    // The index starts at 1 and runs up to the count, and each call adds one picture. The five
    // calls therefore leave five pictures, in reading order.
    for (int n = 1; n <= count; ++n) label->setRichStringPrinter(runs, n);

    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 5u);
    std::vector<std::string> drawn;
    std::vector<float> xs;
    for (const auto* p : pics) {
        ASSERT_EQ(p->commands.size(), 1u);
        const auto& c = p->commands[0];
        drawn.push_back(c.kind == engine::DrawCommand::Kind::Image ? "face" : c.text);
        xs.push_back(c.worldRect.minX());
        if (c.text == "b") {
            EXPECT_EQ(c.color.g, 255);
            EXPECT_EQ(c.color.r, 0);
        }
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "face", "c", "d"}));
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
    // The pen moved by the advances of a and b, then by the face's own width (120).
    EXPECT_NEAR(xs[2], 24 * 18 / 30.0 + 24 * 18 / 30.0, 0.5);
    // Letters a and b advance 14.4 each, which puts the face at 28.8 and c at 28.8 + 120 = 148.8.
    EXPECT_NEAR(xs[3], xs[2] + 120, 0.5);
}

TEST_F(RichLabelDrawing, TypewriterWrapsThePenAtTheWidth) {
    auto label = RichLabelTTF::create(40, 100, 24, "", engine::Color3B::white(), false);
    auto [runs, count] = label->setRichStringBegin("abc");
    for (int n = 1; n <= count; ++n) label->setRichStringPrinter(runs, n);
    auto pics = pictures(*label);
    ASSERT_EQ(pics.size(), 3u);
    // a ends at 14.4 (not past 40 - 14.4); b ends at 28.8, past 40 - 14.4: the pen goes to the
    // next line, one font size lower.
    EXPECT_NEAR(pics[1]->commands[0].worldRect.maxY(), pics[0]->commands[0].worldRect.maxY(), 0.5);
    EXPECT_NEAR(pics[2]->commands[0].worldRect.minX(), 0, 0.5);
    EXPECT_NEAR(pics[2]->commands[0].worldRect.maxY(), pics[0]->commands[0].worldRect.maxY() - 24, 0.5);
}

TEST_F(RichLabelDrawing, OutlinedRunDrawsFourBlackCopiesUnderEachCharacter) {
    auto label = RichLabelTTF::create(200, 40);
    EXPECT_TRUE(label->hasEdges());
    // Text is added between beginTarget and finishTarget. The picture is read only after the
    // target is finished.
    label->beginTarget();
    label->_addString("ab", label->fontName(), engine::Color3B{255, 0, 0});
    label->finishTarget();
    ASSERT_TRUE(label->renderTexture());
    const auto& cmds = label->renderTexture()->picture().commands;
    // Two characters with four black copies and one coloured each make 10. The coloured ones come
    // last in their group, at indexes 4 and 9, so they lie on top.
    ASSERT_EQ(cmds.size(), 10u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cmds[i].color.r, 0);
    EXPECT_EQ(cmds[4].color.r, 255);
    EXPECT_EQ(cmds[4].text, "a");
    EXPECT_EQ(cmds[9].text, "b");
}

TEST_F(RichLabelDrawing, OpacityReachesThePicture) {
    auto label = RichLabelTTF::create(200, 40, 24, "", engine::Color3B::white(), false);
    label->setRichString("mờ dần");
    auto scene = engine::Scene::create();
    scene->addChild(label.get());
    engine::Director::getInstance()->runWithScene(scene.get());
    // Set after the text was already drawn into its picture, so the opacity has to be applied when
    // the picture is shown.
    label->setOpacity(100);
    bool seen = false;
    for (const auto& c : h.draw()) {
        if (c.kind != engine::DrawCommand::Kind::Text || c.text != "mờ dần") continue;
        seen = true;
        EXPECT_LE(c.color.a, 100);
    }
    // Without this the test would pass when the text was never drawn.
    EXPECT_TRUE(seen);
}

TEST(RichLabelTTFMaker, GlobalMakerIsFortyPointsWider) {
    engine::testing::Harness h;
    auto label = CreateRichLabelTTF(100, 30);
    // Only the width gets the extra: 100 + 40 = 140. The height is passed on as given.
    EXPECT_EQ(label->width(), 140);
    EXPECT_EQ(label->height(), 30);
    EXPECT_EQ(label->fontSize(), 24);
}

}  // namespace
