#pragma once
// The SDL2 window backend: a window with an SDL renderer (accelerated where one opens,
// software otherwise) that draws the director's frames, and the mouse as the single touch.
//
// Each frame is drawn straight into the window's own buffer when the window is the frame's
// size, and otherwise into a texture of the frame's size stretched over the window. Where that
// target keeps its pixels from one frame to the next, a frame is drawn only where it differs
// from the one before (engine/Renderer.hpp, changedAreas): a screen that stands still but for
// a few moving figures costs the renderer those figures' pixels. A frame
// read for a screenshot comes from that texture, drawn again if need be, whatever the window
// system has done with the window's buffer since it was shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.hpp"

namespace engine {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    // Opens the window at the frame's size. False (with a log line saying why) when there is
    // no display to open it on, unless SDL_VIDEODRIVER asks for a driver that needs none.
    bool init(Size frame) override;
    // Reads the window's events. Mouse and keys are queued and handed to the touch
    // dispatcher and the keyboard hooks in the input step of the next frame.
    bool pollInput() override;
    void present() override;
    bool saveScreenshot(const std::string& path) override;
    bool isHeadless() const override { return false; }

    // The last presented frame, RGBA with row 0 at the top (a frame is drawn first if none
    // has been; one drawn straight into a window that keeps its pixels is read from it, one
    // drawn into another window is drawn again from the scene, the same frame unless the
    // scene changed since); empty when the window is not open.
    std::vector<uint8_t> readFrame(int& width, int& height);
    // The SDL renderer in use ("opengl", "software", ...).
    std::string rendererName() const;
    // Pictures of texts kept for reuse (for tests and the benchmark).
    size_t cachedTextCount() const;
    // What the last presented frame cost the renderer, a debug count: the draws it was sent
    // and the pixels they covered (inside the frame and the clip in force), in all and per
    // pixel of the frame (its overdraw), and of those pixels the ones drawn from a picture
    // sampled with filtering, which costs a software renderer more than a plain copy does.
    // The clearing of the frame is not counted.
    struct DrawStats {
        long draws = 0;
        double pixels = 0;
        double overdraw = 0;
        double filteredPixels = 0;
    };
    DrawStats lastFrameStats() const;
    // Whether draws that cannot show (off the screen, or under a later opaque draw) are left
    // out, as they are unless a test that compares the two turns it off.
    void setHiddenDrawsSkipped(bool skipped);
    // Whether a frame is drawn only where it differs from the one before it, over that one's
    // pixels, where the target keeps them (the frame texture, or the offscreen driver's window):
    // as it is unless a test that compares the two turns it off. A frame drawn either way is
    // the same to the last pixel.
    void setRedrawChangesOnly(bool only);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

}  // namespace engine
