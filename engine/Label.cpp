/*
 * Keeps a text with its style and turns it into one Text command per draw. The setters that can
 * change the layout (string, font, font size, dimensions) measure the text again through the font
 * functions and store the result as the content size. Alignment, colour, stroke and shadow leave
 * that size alone and are only copied into the command. Drawing relies on the stored content size
 * and does not measure.
 */
#include "engine/Label.hpp"

#include <algorithm>

#include "engine/Font.hpp"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Label> Label::create() { return make<Label>(); }

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), TextAlign::Left, TextVAlign::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                            TextAlign hAlign, TextVAlign vAlign) {
    auto l = make<Label>();
    l->m_text = text;
    l->m_font = font;
    // A size that is not positive becomes 24 here, while setFontSize ignores such a value and
    // keeps the current one.
    l->m_fontSize = size > 0 ? size : 24;
    l->m_dimensions = dimensions;
    l->m_hAlign = hAlign;
    l->m_vAlign = vAlign;
    l->updateContentSize();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    updateContentSize();
}

void Label::setFontName(const std::string& font) {
    m_font = font;
    updateContentSize();
}

void Label::setFontSize(float size) {
    if (size <= 0) return;
    m_fontSize = size;
    updateContentSize();
}

void Label::setDimensions(Size s) {
    // Negative values become 0, which stands for no limit on that side.
    m_dimensions = Size(std::max(0.0f, s.width), std::max(0.0f, s.height));
    updateContentSize();
}

void Label::setTextColor(Color4B c) {
    // The node's colour holds only red, green and blue, so the alpha is kept in the label and
    // multiplied in when drawing.
    setColor(Color3B(c.r, c.g, c.b));
    m_textAlpha = c.a;
}

Color4B Label::getTextColor() const {
    Color3B c = getColor();
    return {c.r, c.g, c.b, m_textAlpha};
}

void Label::enableStroke(Color4B color, float size) {
    // A size of 0 or less switches the stroke off, though the colour is still stored.
    m_stroke = size > 0;
    m_strokeColor = color;
    m_strokeSize = std::max(0.0f, size);
}

void Label::disableStroke() { m_stroke = false; }

void Label::enableShadow(Vec2 offset, float opacity, float blur) {
    float a = std::clamp(opacity, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step, so opacity 0.5 gives 128 and not 127.
    enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(a * 255 + 0.5f)), offset);
    m_shadowBlur = blur;
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

void Label::disableShadow() { m_shadow = false; }

Size Label::getTxtBound(float width, float height) const {
    Size s = font::measureText(m_text, m_font, m_fontSize, std::max(0.0f, width)).size;
    if (height > 0) s.height = std::min(s.height, height);
    return s;
}

int Label::getLineCount() const { return font::measureText(m_text, m_font, m_fontSize, m_dimensions.width).lines; }

void Label::updateContentSize() {
    // Measuring at the box width makes the height that of the wrapped text. A text measuring 150
    // by 60 in a box of 200 by 0 gets the content size 200 by 60.
    Size measured = font::measureText(m_text, m_font, m_fontSize, m_dimensions.width).size;
    Size s = measured;
    if (m_dimensions.width > 0) s.width = m_dimensions.width;
    if (m_dimensions.height > 0) s.height = m_dimensions.height;
    setContentSize(s);
}

void Label::draw(Renderer& r, const AffineTransform& toWorld) {
    if (m_text.empty()) return;
    Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    auto cmd = r.commandFor(DrawCommand::Kind::Text, this, toWorld, size);
    // The command is built first because the test needs its world rectangle; leaving here saves
    // copying the strings for a label out of view.
    if (r.isClippedOut(cmd.worldRect)) return;
    // Multiplying before dividing keeps the precision: 128 * 128 / 255 gives 64, and a text alpha
    // of 255 changes nothing.
    cmd.color.a = static_cast<uint8_t>(cmd.color.a * m_textAlpha / 255);
    cmd.text = m_text;
    cmd.font = m_font;
    cmd.fontSize = m_fontSize;
    // This is the box width, not the content width, so a label without a box passes 0 and stays
    // unwrapped.
    cmd.wrapWidth = m_dimensions.width;
    cmd.boxHeight = m_dimensions.height;
    cmd.align = m_hAlign;
    cmd.valign = m_vAlign;
    cmd.stroke = m_stroke;
    cmd.strokeColor = m_strokeColor;
    cmd.strokeSize = m_strokeSize;
    cmd.shadow = m_shadow;
    cmd.shadowColor = m_shadowColor;
    cmd.shadowOffset = m_shadowOffset;
    r.submit(cmd);
}

}  // namespace engine
