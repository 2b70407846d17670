#pragma once
// The label for texts that carry the inline markup of the game's texts:
//
//   [color=0xRRGGBB]words[/color]   a colour span (the value: one or more ASCII letters or
//                                   digits after "0x"); spans do not nest
//   [face=12]                       an inline picture, the image ui/face/12.png
//
// Tags are exact and case-sensitive; anything else, brackets included, is literal text. A
// span whose "[/color]" never comes is no span: the text from its opening tag on is literal.
//
// The label is a sprite of fixed width and height. Its content is drawn once, when the text
// is set, into an offscreen render target whose picture becomes the label's child; the
// label's position is the lower-left corner of that picture, and its opacity passes on to
// the picture. Two ways of drawing:
//   setRichString          the whole text as one wrapped block in the default colour (the
//                          markup removed; spans and faces leave no trace) - what windows use
//   setRichStringBegin +   one character (or face) per call, in its span colour, the pen
//   setRichStringPrinter   carrying the line layout from call to call (a typewriter)
// Lines below the bottom of the picture are cut off; the label never grows.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/RenderTexture.hpp"
#include "engine/Sprite.hpp"

// One run of a parsed text: a piece of text in one colour, or a face.
struct RichTextRun {
    enum class Type { String, Face };
    Type type = Type::String;
    std::string string;  // String: the text, possibly empty
    std::string color;   // String: "default", or the value as written in its tag ("0xF0B331")
    std::string icon;    // Face: the digits of its tag

    bool operator==(const RichTextRun&) const = default;
};
using RichTextRuns = std::vector<RichTextRun>;

class RichLabelTTF : public engine::Sprite {
public:
    static constexpr float kDefaultFontSize = 24;

    // Makes a label of that size and runs init with the same arguments. The outline flag is
    // on when not given.
    static engine::RefPtr<RichLabelTTF> create(float width, float height, float fontSize = kDefaultFontSize,
                                               const std::string& fontName = "",
                                               engine::Color3B color = engine::Color3B::white(),
                                               std::optional<bool> hasEdges = std::nullopt);
    const char* kindName() const override { return "RichLabelTTF"; }

    // An empty font name takes DefaultFontName.
    void init(float width, float height, float fontSize, const std::string& fontName, engine::Color3B color,
              std::optional<bool> hasEdges);

    // --- the markup ---------------------------------------------------------------------
    static RichTextRuns parseString(std::string_view text);
    // Characters as UTF-8 sequences: a lead byte below 0x80 is one byte, 0xC0-0xDF opens two,
    // 0xE0-0xEF three, 0xF0-0xF7 four; any other byte counts as a character of its own, and a
    // sequence cut short by the end of the text ends there.
    static int _calStringLength(std::string_view text);
    // The byte length of the character starting at `at` (at least 1, never past the end).
    static size_t charLengthAt(std::string_view text, size_t at);
    // A span value "0xRRGGBB" as a colour; nothing when it is not a hexadecimal number.
    static std::optional<engine::Color3B> decodeColor(std::string_view value);
    // How far the pen moves after a character at a font size (the advance table).
    static float charAdvance(std::string_view character, float fontSize);

    // --- whole-text drawing -------------------------------------------------------------
    // Draws the text, markup removed, wrapped at the label's width, in the default colour.
    // A further call draws a further picture over the first.
    void setRichString(const std::string& text);

    // --- the typewriter -----------------------------------------------------------------
    // The runs of the text and its character count (a face counts as one).
    std::pair<RichTextRuns, int> setRichStringBegin(const std::string& text);
    // Draws the n-th character (1-based) of the runs at the pen, as a further picture.
    void setRichStringPrinter(const RichTextRuns& runs, int n);

    // --- per-character drawing ----------------------------------------------------------
    // A whole text run, character by character, outlined in black when the label has edges.
    void _addString(const std::string& text, const std::string& fontName, engine::Color3B color);
    // One face picture at the pen.
    void _addFace(const std::string& imagePath);
    // The k-th character (1-based) of a text run at the pen, without outline.
    void _addStringPrinter(const std::string& text, const std::string& fontName, engine::Color3B color, int k);

    // --- the picture ------------------------------------------------------------------------
    // Starts a fresh picture for the per-character drawing above (setRichString and the
    // typewriter start their own), and puts it on the label when drawn.
    void beginTarget();
    void finishTarget();

    // --- state --------------------------------------------------------------------------
    float width() const { return m_width; }
    float height() const { return m_height; }
    float fontSize() const { return m_fontSize; }
    const std::string& fontName() const { return m_fontName; }
    bool hasEdges() const { return m_hasEdges; }
    // The picture drawn last; null before the first.
    engine::RenderTexture* renderTexture() const { return m_renderTexture.get(); }

private:
    float m_width = 0;
    float m_height = 0;
    engine::Color3B m_defaultColor = engine::Color3B::white();
    float m_fontSize = kDefaultFontSize;
    std::string m_fontName;
    // Where the next character's top-left corner goes in the picture (y up: the start is
    // the top-left corner).
    engine::Vec2 m_point;
    float m_lineHeight = 0;
    bool m_hasEdges = true;
    engine::RefPtr<engine::RenderTexture> m_renderTexture;

    // One character at the pen: steps 1, 3, 4 and 5 of per-character drawing, with the
    // black outline first when `outline` is set.
    void drawCharacter(std::string_view character, const std::string& fontName, engine::Color3B color,
                       bool outline);
    engine::Color3B runColor(const RichTextRun& run) const;
};

// The same label, 40 points wider than asked.
engine::RefPtr<RichLabelTTF> CreateRichLabelTTF(float width, float height, float fontSize = RichLabelTTF::kDefaultFontSize,
                                                const std::string& fontName = "",
                                                engine::Color3B color = engine::Color3B::white(),
                                                std::optional<bool> hasEdges = std::nullopt);

// The text with every colour opening tag and every "[/color]" removed (face tags stay): what
// plain labels show of a marked-up text, and what they measure it by.
std::string stripColorTags(std::string_view text);
