#pragma once
// A nine-slice image: the corners keep their size, the edges stretch along their length and
// the centre stretches both ways, so a small picture frames a box of any size.
//
// Cap insets are the centre slice, a rectangle in the picture's own pixels (top-left origin,
// relative to the picture's rectangle). A zero rectangle means the middle third each way. A
// centre that covers the whole picture (cap insets (0, 0, width, height)) stretches the
// picture as one piece. The preferred size is the drawn size and the content size; it starts
// as the picture's size. When the preferred size is smaller than the two fixed edges, the
// corners shrink in proportion.
//
// Drawing: up to nine Image commands, one per slice that has an area, each with its own local
// rectangle and texture rectangle, in the order bottom row to top row, left to right.
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

class Scale9Sprite : public Node {
public:
    static RefPtr<Scale9Sprite> create(const std::string& path);
    // The picture is `rect` of the image (its pixels, top-left origin; a zero rect is the
    // whole image), sliced by capInsets.
    static RefPtr<Scale9Sprite> create(const std::string& path, const Rect& rect, const Rect& capInsets);
    static RefPtr<Scale9Sprite> create(const Rect& capInsets, const std::string& path);
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithTexture(Texture* texture, const Rect& capInsets = {});

    Scale9Sprite();
    const char* kindName() const override { return "Scale9Sprite"; }

    void setPreferredSize(Size s);
    Size getPreferredSize() const { return m_preferred; }
    // The same as setPreferredSize.
    void setContentSize(Size s) override;
    void setCapInsets(const Rect& insets);
    Rect getCapInsets() const { return m_capInsets; }
    // The picture's own size.
    Size getOriginalSize() const { return m_rect.size; }
    Texture* getTexture() const { return m_texture.get(); }
    Rect getTextureRect() const { return m_rect; }
    // Another picture, keeping the preferred size and cap insets.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setTexture(const std::string& path);

    void setGray(bool on) { m_gray = on; }
    bool isGray() const { return m_gray; }
    void setHighlighted(bool on) { m_highlighted = on; }
    bool isHighlighted() const { return m_highlighted; }

    // One slice as drawn: where in the node (bottom-left origin) and from where in the texture.
    struct Slice {
        Rect local;
        Rect texture;
    };
    // The slices at the current preferred size, in drawing order; empty ones left out.
    std::vector<Slice> slices() const;

    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    bool init(Texture* texture, const Rect& rect, const Rect& capInsets);
    // The centre slice actually used (zero insets resolved, clamped into the picture).
    Rect centreRect() const;

    RefPtr<Texture> m_texture;
    Rect m_rect;
    Rect m_capInsets;
    Size m_preferred;
    bool m_gray = false, m_highlighted = false;
};

}  // namespace engine
