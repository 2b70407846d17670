#pragma once
// An offscreen render target. Nodes drawn into it between begin() and end() are kept as the
// draw commands they produced, placed in the target's own space (origin at its bottom-left
// corner, as a node drawn with no parent). The target's sprite shows those commands wherever
// the sprite is put, cut to the target's rectangle: a text drawn once into a target can be
// shown any number of times as one picture, and lines below the bottom are cut off.
//
// This stands in for drawing into pixels: the backends draw the kept commands the way they
// draw any other, so a picture in a target looks as it would on screen.
#include <memory>
#include <vector>

#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

namespace engine {

// The picture a target holds: commands in the target's space.
struct TargetPicture : Ref {
    Size size;
    // Commands in the target's space; their node pointers are cleared (the nodes drawn need
    // not outlive the picture), their kind, tag and name kept.
    std::vector<DrawCommand> commands;
    // The textures the commands show, held for as long as the picture.
    std::vector<RefPtr<Texture>> textures;
    bool smooth = false;
};

class RenderTexture : public Node {
public:
    // Nothing (and a log line) for a size that is not positive.
    static RefPtr<RenderTexture> create(int width, int height);
    RenderTexture();
    const char* kindName() const override { return "RenderTexture"; }

    // Starts a drawing; begin() keeps what was drawn before, beginWithClear() drops it.
    void begin();
    void beginWithClear(Color4B clear = {0, 0, 0, 0});
    // Draws a node (and its subtree) into the target at the node's own position, as if the
    // target were its parent. Outside begin()/end() it does nothing.
    void drawNode(Node* node);
    void end();
    bool isDrawing() const { return m_drawing; }

    void clear();
    // Linear filtering of the picture when it is scaled.
    void setAntiAliasTexParameters() { m_picture->smooth = true; }
    void setAliasTexParameters() { m_picture->smooth = false; }

    const TargetPicture& picture() const { return *m_picture; }
    // The sprite that shows the picture: made with the target, its size the target's, anchor
    // at its bottom-left corner, at (0, 0). It is not a child of the target; attach it where
    // the picture should show.
    Sprite* getSprite() const { return m_sprite.get(); }

    // The target drawn as a node shows its picture over its content rectangle (w x h).
    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    RefPtr<TargetPicture> m_picture;
    RefPtr<Sprite> m_sprite;
    bool m_drawing = false;
};

// The sprite of a render target: draws the target's picture, cut to its rectangle, tinted by
// its colour and opacity.
class TargetSprite : public Sprite {
public:
    explicit TargetSprite(TargetPicture* picture);
    const char* kindName() const override { return "TargetSprite"; }
    const TargetPicture& picture() const { return *m_picture; }
    void draw(Renderer& r, const AffineTransform& toWorld) override;
    // Draws the picture placed by toWorld, tinted by the colour and opacity of `shownBy`.
    void drawPicture(Renderer& r, const AffineTransform& toWorld, const Node* shownBy) const;

private:
    RefPtr<TargetPicture> m_picture;
};

}  // namespace engine
