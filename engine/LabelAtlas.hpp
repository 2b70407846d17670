#pragma once
// A label drawn from a character map: one image holding glyphs of equal size, in rows from
// the top-left, in character order from a first character. Each character of the string
// shows the glyph (code - first) of the map; characters outside the map leave a blank cell.
// Anchor at the centre; the content size is (characters x glyph width, glyph height).
//
// Drawing: one Image command per shown character, left to right.
#include <optional>
#include <string>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

class LabelAtlas : public Node {
public:
    // Nothing (and a log line) when the map image is missing or the glyph size is not positive.
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, char startChar);
    LabelAtlas();
    const char* kindName() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture* getTexture() const { return m_texture.get(); }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }

    // The texture rectangle (its pixels, top-left origin) of a character; nothing when the
    // map has no glyph for it.
    std::optional<Rect> glyphRect(char c) const;

    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    RefPtr<Texture> m_texture;
    std::string m_text;
    int m_itemWidth = 0, m_itemHeight = 0;
    unsigned char m_startChar = 0;
};

}  // namespace engine
