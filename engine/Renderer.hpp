#pragma once
// What drawing a frame produces: the tree is walked in z-order and each visible node that
// draws something submits commands. The SDL2 backend turns them into pixels; the headless
// backend keeps them so tests can read what would be shown.
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace engine {

class Node;
class Texture;

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Center = 1, Bottom = 2 };

struct DrawCommand {
    enum class Kind { Rect, Image, Text };
    Kind kind = Kind::Rect;

    // Who drew it.
    const Node* node = nullptr;
    std::string nodeKind;
    int tag = -1;
    std::string name;

    // Where: the local rectangle (0, 0, size) placed in the world by toWorld.
    AffineTransform toWorld;
    Rect localRect;
    Rect worldRect;  // axis-aligned bounds in the world
    std::optional<Rect> clip;  // world-space clip in force, if any

    // How: colour multiplies the picture; alpha is the displayed opacity.
    Color4B color{255, 255, 255, 255};

    // Image: a rectangle of a texture, in the texture's pixels (top-left origin).
    Texture* texture = nullptr;
    std::string texturePath;
    Rect textureRect;
    bool flipX = false, flipY = false, gray = false;
    Texture* maskTexture = nullptr;  // alpha mask, when set, stretched over the drawn rectangle
    bool highlighted = false;  // the brightened look of pressed pictures
    bool smooth = false;       // linear filtering asked for (commands shown from a render target)
    // Nine-slice images need nothing special: they submit one Image command per slice.

    // Rect: a round hole left undrawn (the tutorial's shadow layer), in local space.
    bool hasHole = false;
    Vec2 holeCenter;
    float holeRadius = 0;

    // Text: font::rasterize (engine/Font.hpp) turns the command into pixels exactly as the
    // label measured it; the image covers localRect grown by its margin on every side, and
    // the command's alpha (the node's opacity) is applied when the image is drawn.
    std::string text;
    std::string font;  // font file path or family name
    float fontSize = 0;
    float wrapWidth = 0;  // 0: one line
    float boxHeight = 0;  // 0: as tall as the text
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool stroke = false;
    Color4B strokeColor{0, 0, 0, 255};
    float strokeSize = 0;
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Vec2 shadowOffset;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Brackets around each visited node; backends may ignore them.
    virtual void enterNode(const Node* node, const AffineTransform& toWorld) {}
    virtual void exitNode(const Node* node) {}
    virtual void submit(const DrawCommand& cmd) = 0;

    // Clips nest: each push intersects with the one in force.
    void pushClip(const Rect& world);
    void popClip();
    std::optional<Rect> currentClip() const;
    // Whether a world rectangle can show at all under the clip in force.
    bool isClippedOut(const Rect& world) const;

    // A fill over the whole frame (the fade of a scene change).
    virtual void fillFrame(Color4B color, Size frame);

protected:
    // Fills the common fields of a command for a node.
    void fillFrom(DrawCommand& cmd, const Node* node, const AffineTransform& toWorld, Size size) const;
    friend class Node;

private:
    std::vector<Rect> m_clips;

public:
    // Helper for node kinds: a command already filled with the node's place and colour.
    DrawCommand commandFor(DrawCommand::Kind kind, const Node* node, const AffineTransform& toWorld,
                           Size size) const;
};

// The area, in pixels, of the local rectangle placed in the world by toWorld that lies inside
// bounds: what a draw of it covers. The frame's overdraw counter adds these up.
float coveredArea(const AffineTransform& toWorld, const Rect& local, const Rect& bounds);

// --- what of a frame reaches the screen ----------------------------------------------------
// A frame is drawn back to front, so a draw that a later opaque one covers wholly costs the
// renderer its pixels for nothing: a full-screen window hides the city under it, a picture
// wholly off the screen shows nothing. The window backend draws only what this leaves.

// Whether the command paints each pixel it covers whatever lay there: a plain colour or a
// picture with no see-through pixel (engine/Texture.hpp), at full opacity, unturned by its
// place in the world, with no hole, mask or text.
bool paintsOver(const DrawCommand& cmd);

// A draw that shows, by its command's index in the frame, and the clip to draw it under: the
// command's own, or one narrowed to the whole pixels where it still shows: past the bands that
// later opaque draws cover, and, for a large picture seen through in places, to the columns
// where each band of its rows shows anything (one command may then give several draws, one a
// band). A narrower clip cuts what is drawn without moving it, so every pixel that shows is
// drawn as it would have been.
struct ScreenDraw {
    size_t index = 0;
    std::optional<Rect> clip;
};
// The draws of the frame's commands, in their order, that show on a screen of that size: none
// for a command of no opacity or of a wholly see-through picture (a button's invisible face),
// wholly off the screen or outside its clip, or whose every pixel a later opaque command
// covers. With `cut` off every draw keeps its command's own clip (for a renderer that samples
// a picture from where its clip begins).
std::vector<ScreenDraw> visibleDraws(const std::vector<DrawCommand>& frame, Size screen, bool cut = true);

// --- what of a frame changed since the last one ------------------------------------------
// A frame drawn over the pixels of the one before needs drawing only where the two differ: in
// a city whose buildings stand still, where its few figures walk.

// A frame's commands, kept to compare the next frame with, and the versions the pixels of the
// pictures they showed had then (a version is never given twice, so a picture made where a
// freed one lay does not pass for it). Their node pointers are never followed.
struct KeptFrame {
    std::vector<DrawCommand> commands;
    std::vector<unsigned> textureVersions, maskVersions;
    // Takes the frame's commands (leaving `frame` empty).
    void keep(std::vector<DrawCommand>& frame);
};

// Whether two commands put the same pixels on the screen, whoever drew them; the first's
// pictures at the versions given.
bool drawsAlike(const DrawCommand& before, unsigned textureVersion, unsigned maskVersion, const DrawCommand& after);

// Where on a screen of that size two frames may differ: a few rectangles of whole pixels, in
// the world's space (as clips are), covering every pixel that a command of either frame that
// the other does not draw alike may touch; none when the two frames draw alike. The frames'
// commands are matched in their order, so every pixel outside the rectangles has the same
// draws over it in the same order in both frames, and comes out the same.
std::vector<Rect> changedAreas(const KeptFrame& before, const std::vector<DrawCommand>& after, Size screen);

// The whole pixels, in the world's space, that the command may touch on a screen of that size,
// within its clip: empty when none.
Rect touchedArea(const DrawCommand& cmd, Size screen);

// A picture shown mirrored (its node's place turned over, or its flip on) is drawn from its
// other facing when it has one (Texture::getMirrorTwin), so the words on it still read.
void faceWordsForward(DrawCommand& cmd);

// Keeps every command; what tests read.
class RecordingRenderer : public Renderer {
public:
    void submit(const DrawCommand& cmd) override { commands.push_back(cmd); }
    void fillFrame(Color4B color, Size frame) override;
    std::vector<DrawCommand> commands;
};

}  // namespace engine
