#pragma once
// Text measuring and rasterising through the media library's fonts (SDL2_ttf, engine/Media.hpp).
// Headless runs and the window measure and draw text with the very same code, so layouts that
// size themselves from text bounds come out the same in both. Needs no window: the fonts work
// on memory only.
//
// Fonts: a font argument is a font file path looked up through the file utilities
// ("font/xxx.ttf"), an absolute path to a font file, or a family name ("Arial", "Heiti SC").
// Whatever cannot be found falls back to DejaVu Sans (bold when the name says "Bold").
// Opened fonts are cached by file and pixel size.
//
// Layout of a text: lines break at '\n' and, when a wrap width is given, at the last blank
// that keeps the line inside the width; a word longer than the width is broken between
// characters (UTF-8 sequences, combining marks stay with their letter). Each line is as
// tall as the font's line skip; the block is as wide as its widest line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace engine {

struct DrawCommand;

struct TextMetrics {
    Size size;      // in points (one point is one pixel at the font's size)
    int lines = 0;  // 0 for an empty text
};

struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, row 0 at the top, not premultiplied
    // Stroke and shadow may reach outside the text box: the image covers the box grown by
    // this many pixels on every side, so the box's top-left corner is at (margin, margin).
    int margin = 0;
};

namespace font {

// Starts the font library once; false (and a log line) when there is none or it cannot start.
bool init();

// The font file a font argument resolves to (the fallback when nothing matches).
std::string resolveFontFile(const std::string& font);

// The size a text needs at a font size; wrapWidth 0 means no wrapping (one line per '\n').
TextMetrics measureText(const std::string& text, const std::string& font, float size, float wrapWidth = 0);

// The lines a text breaks into, with the same rules measureText uses.
std::vector<std::string> breakLines(const std::string& text, const std::string& font, float size,
                                    float wrapWidth);

// The pixels of a Text draw command: its text in its font and size, wrapped at wrapWidth,
// aligned inside the command's local rectangle size (horizontally by align, vertically by
// valign), filled with the command's colour (its red, green and blue; stroke and shadow in
// their own colours with their own alpha), with stroke and shadow when set. The command's
// alpha, the node's opacity, is not in the pixels: the backend applies it when it draws the
// image, so a fading label need not be rasterised again. The box is
// cmd.localRect's size (rounded up), or the measured text's when that is empty; see
// TextImage::margin for what lies around it.
TextImage rasterize(const DrawCommand& cmd);
// The margin rasterize leaves around a command's box for its stroke and shadow.
int marginOf(const DrawCommand& cmd);

// Drops every opened font and what was remembered of font names (tests, shutdown).
void clearCache();

}  // namespace font
}  // namespace engine
