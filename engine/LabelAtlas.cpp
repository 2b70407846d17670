/*
 * Draws a string as a row of equal cells cut from one character map texture. The factory checks
 * the cell size and loads the texture before it builds a label, then setString derives the content
 * size from the number of bytes. At draw time glyphRect finds each byte's cell in the map, and its
 * place in the string decides where it lands.
 */
#include "engine/LabelAtlas.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, char startChar) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        logLine("LabelAtlas: glyph size must be positive for " + charMapFile);
        return nullptr;
    }
    auto tex = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    if (!tex) {
        logLine("LabelAtlas: cannot read the character map " + charMapFile);
        return nullptr;
    }
    auto l = make<LabelAtlas>();
    l->m_texture = tex;
    l->m_itemWidth = itemWidth;
    l->m_itemHeight = itemHeight;
    // Stored unsigned, as glyphRect reads its argument, so codes above 127 do not turn negative
    // when the index is computed.
    l->m_startChar = static_cast<unsigned char>(startChar);
    l->setContentSize({0, static_cast<float>(itemHeight)});
    l->setString(text);
    return l;
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    // Every byte takes one cell, so a UTF-8 character of three bytes is three cells wide.
    setContentSize({static_cast<float>(m_text.size() * m_itemWidth), static_cast<float>(m_itemHeight)});
}

std::optional<Rect> LabelAtlas::glyphRect(char c) const {
    if (!m_texture || m_itemWidth <= 0 || m_itemHeight <= 0) return std::nullopt;
    // Whole cells only: a map 100 pixels wide with 30 pixel glyphs has 3 columns, and the last 10
    // pixels are not used.
    int cols = m_texture->getPixelsWide() / m_itemWidth;
    int rows = m_texture->getPixelsHigh() / m_itemHeight;
    int index = static_cast<int>(static_cast<unsigned char>(c)) - static_cast<int>(m_startChar);
    if (cols <= 0 || index < 0 || index >= cols * rows) return std::nullopt;
    // With 5 columns, 16 by 20 cells and '0' as first character, '7' has index 7, so column 2 and
    // row 1, giving the corner (32, 20).
    return Rect(static_cast<float>(index % cols * m_itemWidth), static_cast<float>(index / cols * m_itemHeight),
                static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
}

void LabelAtlas::draw(Renderer& r, const AffineTransform& toWorld) {
    if (!m_texture || m_text.empty()) return;
    if (r.isClippedOut(toWorld.applyRect(Rect(Vec2(), getContentSize())))) return;
    for (size_t i = 0; i < m_text.size(); ++i) {
        auto glyph = glyphRect(m_text[i]);
        // The offset below comes from i, not from a count of drawn glyphs, so skipping one leaves
        // its cell blank.
        if (!glyph) continue;
        AffineTransform shift;
        shift.tx = static_cast<float>(i * m_itemWidth);
        // The shift acts in the label's own space before toWorld, so the glyphs stay in line when
        // the label is rotated or scaled.
        auto cmd = r.commandFor(DrawCommand::Kind::Image, this, toWorld * shift,
                                {static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)});
        if (r.isClippedOut(cmd.worldRect)) continue;
        cmd.texture = m_texture.get();
        cmd.texturePath = m_texture->getKey();
        cmd.textureRect = *glyph;
        cmd.text = std::string(1, m_text[i]);  // for dumps and tests; images ignore it
        r.submit(cmd);
    }
}

}  // namespace engine
