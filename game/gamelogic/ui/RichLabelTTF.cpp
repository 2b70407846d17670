#include "game/gamelogic/ui/RichLabelTTF.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/ui/kqRenderTargetSize.hpp"

namespace {

constexpr std::string_view kColorOpen = "[color=0x";
constexpr std::string_view kColorClose = "[/color]";
constexpr std::string_view kFaceOpen = "[face=";
constexpr const char* kDefaultColorName = "default";

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A tag found in a text: where it starts, where it ends (one past "]") and the part between
// the tag's prefix and its closing bracket.
struct TagMatch {
    size_t begin = std::string_view::npos;
    size_t end = 0;
    std::string_view value;
    bool found() const { return begin != std::string_view::npos; }
};

// The tag of the form prefix + one or more accepted characters + "]" that starts at `at`, if
// one does. The accepted characters never include the prefix's "[", so the values read from
// different prefixes never overlap and a whole search reads each character a bounded number
// of times.
template <class Accept>
TagMatch tagAt(std::string_view text, size_t at, std::string_view prefix, Accept accept) {
    if (text.compare(at, prefix.size(), prefix) != 0) return {};
    size_t i = at + prefix.size();
    const size_t valueBegin = i;
    while (i < text.size() && accept(text[i])) ++i;
    if (i == valueBegin || i >= text.size() || text[i] != ']') return {};
    return TagMatch{at, i + 1, text.substr(valueBegin, i - valueBegin)};
}

// The first such tag at or after `from`. A prefix not followed by that form is literal text
// and the search goes on after it.
template <class Accept>
TagMatch findTag(std::string_view text, std::string_view prefix, size_t from, Accept accept) {
    for (size_t at = text.find(prefix, from); at != std::string_view::npos; at = text.find(prefix, at + 1))
        if (TagMatch tag = tagAt(text, at, prefix, accept); tag.found()) return tag;
    return {};
}

TagMatch colorOpenAt(std::string_view text, size_t at) { return tagAt(text, at, kColorOpen, isAsciiAlnum); }
TagMatch findColorOpen(std::string_view text, size_t from) { return findTag(text, kColorOpen, from, isAsciiAlnum); }
TagMatch findFace(std::string_view text, size_t from) { return findTag(text, kFaceOpen, from, isDigit); }

RichTextRun textRun(std::string_view s, const std::string& color) {
    RichTextRun r;
    r.type = RichTextRun::Type::String;
    r.string = std::string(s);
    r.color = color;
    return r;
}

// A piece of one colour, split by its face tags.
void appendFaceSplit(RichTextRuns& out, std::string_view s, const std::string& color) {
    TagMatch face = findFace(s, 0);
    if (!face.found()) {
        out.push_back(textRun(s, color));
        return;
    }
    size_t at = 0;
    while (face.found()) {
        if (face.begin > at) out.push_back(textRun(s.substr(at, face.begin - at), color));
        RichTextRun f;
        f.type = RichTextRun::Type::Face;
        f.icon = std::string(face.value);
        out.push_back(std::move(f));
        at = face.end;
        face = findFace(s, at);
    }
    if (at < s.size()) out.push_back(textRun(s.substr(at), color));
}

// The advance table: the widths of the digits and the letters, in 30ths of the font size.
constexpr int kDigitWidths[10] = {18, 13, 18, 18, 18, 18, 18, 17, 18, 18};
constexpr int kUpperWidths[26] = {19, 18, 19, 20, 15, 15, 21, 21, 10, 14, 19, 14, 25,
                                  20, 21, 17, 21, 17, 17, 15, 20, 18, 26, 19, 17, 18};
constexpr int kLowerWidths[26] = {18, 18, 15, 18, 17, 11, 18, 17, 9,  9,  16, 9,  24,
                                  17, 17, 18, 18, 12, 14, 11, 17, 15, 16, 16, 16, 16};

}  // namespace

// ---- making ---------------------------------------------------------------------------------

engine::RefPtr<RichLabelTTF> RichLabelTTF::create(float width, float height, float fontSize,
                                                  const std::string& fontName, engine::Color3B color,
                                                  std::optional<bool> hasEdges) {
    auto label = engine::make<RichLabelTTF>();
    label->init(width, height, fontSize, fontName, color, hasEdges);
    return label;
}

engine::RefPtr<RichLabelTTF> CreateRichLabelTTF(float width, float height, float fontSize,
                                                const std::string& fontName, engine::Color3B color,
                                                std::optional<bool> hasEdges) {
    return RichLabelTTF::create(width + 40, height, fontSize, fontName, color, hasEdges);
}

void RichLabelTTF::init(float width, float height, float fontSize, const std::string& fontName,
                        engine::Color3B color, std::optional<bool> hasEdges) {
    m_width = width;
    m_height = height;
    m_defaultColor = color;
    m_fontSize = fontSize;
    m_fontName = fontName.empty() ? std::string(DefaultFontName) : fontName;
    m_point = engine::Vec2(0, height);
    m_lineHeight = 0;
    m_hasEdges = hasEdges.value_or(true);
    m_renderTexture.reset();
    // The position is the picture's lower-left corner.
    setAnchorPoint({0, 0});
    setContentSize({width, height});
    setCascadeOpacityEnabled(true);
}

// ---- the markup -----------------------------------------------------------------------------

RichTextRuns RichLabelTTF::parseString(std::string_view text) {
    RichTextRuns out;
    size_t at = 0;
    TagMatch open = findColorOpen(text, 0);
    if (!open.found()) {
        appendFaceSplit(out, text, kDefaultColorName);
        return out;
    }
    while (open.found()) {
        // The closing tag is looked for after the opening one, so a stray "[/color]" before
        // it stays literal; a span that is never closed is no span.
        size_t close = text.find(kColorClose, open.end);
        if (close == std::string_view::npos) break;
        appendFaceSplit(out, text.substr(at, open.begin - at), kDefaultColorName);
        appendFaceSplit(out, text.substr(open.end, close - open.end), "0x" + std::string(open.value));
        at = close + kColorClose.size();
        open = findColorOpen(text, at);
    }
    appendFaceSplit(out, text.substr(at), kDefaultColorName);
    return out;
}

size_t RichLabelTTF::charLengthAt(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t n = 1;
    if (lead >= 0xC0 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF7)
        n = 4;
    return std::min(n, text.size() - at);
}

int RichLabelTTF::_calStringLength(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += charLengthAt(text, at)) ++count;
    return count;
}

std::optional<engine::Color3B> RichLabelTTF::decodeColor(std::string_view value) {
    if (value.size() < 3 || value.substr(0, 2) != "0x") return std::nullopt;
    value.remove_prefix(2);
    // A value longer than six digits keeps its low 24 bits, as the arithmetic of the rule does
    // for red; more than 16 digits cannot be a number at all.
    if (value.size() > 16) return std::nullopt;
    unsigned long long v = 0;
    for (char c : value) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return engine::Color3B{static_cast<uint8_t>((v / 65536) % 256), static_cast<uint8_t>((v % 65536) / 256),
                           static_cast<uint8_t>(v % 256)};
}

float RichLabelTTF::charAdvance(std::string_view character, float fontSize) {
    if (character.size() != 1) return fontSize;
    const char c = character[0];
    if (static_cast<unsigned char>(c) >= 0x80) return fontSize;
    if (c >= '0' && c <= '9') return fontSize * kDigitWidths[c - '0'] / 30.0f;
    if (c >= 'A' && c <= 'Z') return fontSize * kUpperWidths[c - 'A'] / 30.0f;
    if (c >= 'a' && c <= 'z') return fontSize * kLowerWidths[c - 'a'] / 30.0f;
    return fontSize * 0.5f;
}

std::string stripColorTags(std::string_view text) {
    // One pass over the text: every "[" either starts a colour tag, which is dropped, or is
    // literal. (Searching for the next opening and the next closing tag afresh after each
    // tag would read the rest of the text once per tag.)
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at)) {
        size_t end = 0;
        if (text.compare(at, kColorClose.size(), kColorClose) == 0)
            end = at + kColorClose.size();
        else if (TagMatch open = colorOpenAt(text, at); open.found())
            end = open.end;
        if (end == 0) {
            ++at;
            continue;
        }
        out.append(text.substr(copied, at - copied));
        copied = at = end;
    }
    out.append(text.substr(copied));
    return out;
}

// ---- drawing --------------------------------------------------------------------------------

void RichLabelTTF::beginTarget() {
    m_renderTexture = engine::RenderTexture::create(renderTargetSide(m_width), renderTargetSide(m_height));
    if (m_renderTexture) m_renderTexture->begin();
}

void RichLabelTTF::finishTarget() {
    if (!m_renderTexture) return;
    m_renderTexture->end();
    m_renderTexture->setAntiAliasTexParameters();
    addChild(m_renderTexture->getSprite());
}

engine::Color3B RichLabelTTF::runColor(const RichTextRun& run) const {
    if (run.color == kDefaultColorName) return m_defaultColor;
    return decodeColor(run.color).value_or(m_defaultColor);
}

void RichLabelTTF::setRichString(const std::string& text) {
    beginTarget();
    m_lineHeight = 0;
    std::string joined;
    for (const RichTextRun& run : parseString(text))
        if (run.type == RichTextRun::Type::String) joined += run.string;
    auto label = engine::Label::create(joined, m_fontName, m_fontSize, engine::Size(m_width, 0),
                                       engine::TextAlign::Left, engine::TextVAlign::Top);
    if (label && m_renderTexture) {
        label->setColor(m_defaultColor);
        label->setAnchorPoint({0, 1});
        label->setPosition(0, m_height);
        // The box the wrapped text needs; a word longer than the width is broken by the font.
        label->setDimensions(label->getTxtBound(m_width));
        m_renderTexture->drawNode(label.get());
    }
    finishTarget();
}

std::pair<RichTextRuns, int> RichLabelTTF::setRichStringBegin(const std::string& text) {
    RichTextRuns runs = parseString(text);
    int count = 0;
    for (const RichTextRun& run : runs)
        count += run.type == RichTextRun::Type::String ? _calStringLength(run.string) : 1;
    return {std::move(runs), count};
}

void RichLabelTTF::drawCharacter(std::string_view character, const std::string& fontName, engine::Color3B color,
                                 bool outline) {
    auto label = engine::Label::create(std::string(character), fontName, m_fontSize);
    if (label && m_renderTexture) {
        label->setAnchorPoint({0, 1});
        if (outline) {
            label->setColor(engine::Color3B::black());
            for (engine::Vec2 d : {engine::Vec2(-1, 0), engine::Vec2(0, -1), engine::Vec2(1, 0), engine::Vec2(0, 1)}) {
                label->setPosition(m_point.x + d.x, m_point.y + d.y);
                m_renderTexture->drawNode(label.get());
            }
        }
        label->setColor(color);
        label->setPosition(m_point);
        m_renderTexture->drawNode(label.get());
    }
    const float advance = charAdvance(character, m_fontSize);
    m_point.x += advance;
    m_lineHeight = std::max(m_lineHeight, m_fontSize);
    if (m_point.x > m_width - advance) {
        m_point.x = 0;
        m_point.y -= m_lineHeight;
        m_lineHeight = 0;
    }
}

void RichLabelTTF::_addString(const std::string& text, const std::string& fontName, engine::Color3B color) {
    for (size_t at = 0; at < text.size();) {
        size_t n = charLengthAt(text, at);
        drawCharacter(std::string_view(text).substr(at, n), fontName, color, m_hasEdges);
        at += n;
    }
}

void RichLabelTTF::_addStringPrinter(const std::string& text, const std::string& fontName, engine::Color3B color,
                                     int k) {
    int index = 0;
    for (size_t at = 0; at < text.size();) {
        size_t n = charLengthAt(text, at);
        if (++index == k) {
            drawCharacter(std::string_view(text).substr(at, n), fontName, color, false);
            return;
        }
        at += n;
    }
}

void RichLabelTTF::_addFace(const std::string& imagePath) {
    // A missing picture (logged by the engine) takes no room.
    auto sprite = engine::Sprite::create(imagePath);
    if (!sprite) return;
    const engine::Size size = sprite->getContentSize();
    const float w = size.width, h = size.height;
    if (w <= 0 || h <= 0) return;
    if (m_point.x > m_width - w) {
        m_point.x = 0;
        m_point.y -= m_lineHeight;
    }
    m_lineHeight = std::max(m_lineHeight, h);
    sprite->setScale(std::max(m_fontSize / w, m_fontSize / h));
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition(m_point);
    if (m_renderTexture) m_renderTexture->drawNode(sprite.get());
    m_point.x += w;
}

void RichLabelTTF::setRichStringPrinter(const RichTextRuns& runs, int n) {
    m_lineHeight = 0;
    beginTarget();
    int c = 0;
    for (const RichTextRun& run : runs) {
        if (run.type == RichTextRun::Type::String) {
            const int k = _calStringLength(run.string);
            if (c + k < n) {
                c += k;
                continue;
            }
            _addStringPrinter(run.string, m_fontName, runColor(run), n - c);
            break;
        }
        ++c;
        if (c == n) {
            _addFace("ui/face/" + run.icon + ".png");
            break;
        }
    }
    finishTarget();
}
