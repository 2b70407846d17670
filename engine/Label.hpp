#pragma once
// A text label drawn with a TrueType font (see Font.hpp for how fonts are found and how text
// wraps). Anchor at the centre.
//
// Size: with no dimensions the content size is the measured text. Dimensions set a box: a
// width above 0 wraps the text at that width and is the content width; a height above 0 is
// the content height (text beyond it is cut off when drawn); a height of 0 takes the
// measured height of the wrapped text. The text is aligned inside the box.
//
// Colour: the fill colour is the node's colour (setColor) with the alpha of setTextColor;
// opacity multiplies it as for every node.
//
// Drawing: one Text command over the content rectangle.
#include <string>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace engine {

class Label : public Node {
public:
    // font: a font file ("font/xxx.ttf") or a family name; size in points.
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size);
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size, Size dimensions,
                                TextAlign hAlign = TextAlign::Left, TextVAlign vAlign = TextVAlign::Top);
    static RefPtr<Label> create();

    Label();
    const char* kindName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

    void setDimensions(Size s);
    void setDimensions(float width, float height) { setDimensions(Size(width, height)); }
    Size getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlign a) { m_hAlign = a; }
    TextAlign getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlign a) { m_vAlign = a; }
    TextVAlign getVerticalAlignment() const { return m_vAlign; }

    // The fill colour; the alpha multiplies the node's opacity.
    void setTextColor(Color4B c);
    void setTextColor(Color3B c) { setTextColor(Color4B(c.r, c.g, c.b, 255)); }
    void setFontFillColor(Color3B c) { setTextColor(c); }
    Color4B getTextColor() const;

    void enableStroke(Color4B color, float size);
    void enableStroke(Color3B color, float size) { enableStroke(Color4B(color.r, color.g, color.b, 255), size); }
    void disableStroke();
    bool isStrokeEnabled() const { return m_stroke; }
    Color4B getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }

    // A copy of the text under it, moved by offset (points, y up), in black at the given
    // opacity (0..1); blur is kept for callers that pass it but not drawn.
    void enableShadow(Vec2 offset, float opacity = 1.0f, float blur = 0);
    void enableShadow(Color4B color, Vec2 offset);
    void disableShadow();
    bool isShadowEnabled() const { return m_shadow; }
    Vec2 getShadowOffset() const { return m_shadowOffset; }
    Color4B getShadowColor() const { return m_shadowColor; }

    // The size the current text needs when wrapped at `width` (0: unwrapped), in this
    // label's font and size; a height above 0 caps the result's height.
    Size getTxtBound(float width, float height = 0) const;
    // Lines of the text as laid out in the current box.
    int getLineCount() const;

    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    void updateContentSize();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 24;
    Size m_dimensions;
    TextAlign m_hAlign = TextAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    uint8_t m_textAlpha = 255;
    bool m_stroke = false;
    Color4B m_strokeColor{0, 0, 0, 255};
    float m_strokeSize = 0;
    bool m_shadow = false;
    Color4B m_shadowColor{0, 0, 0, 255};
    Vec2 m_shadowOffset;
    float m_shadowBlur = 0;
};

}  // namespace engine
