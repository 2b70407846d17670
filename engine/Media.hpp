#pragma once
// What the engine asks of the libraries that read fonts, decode pictures and play sound.
//
// Two libraries give it: the media library (engine/media/, SDL2 with SDL2_ttf, SDL2_image and
// SDL2_mixer), which every program links that may show or play something, and the library of
// none (engine/nomedia/), which the headless battle runner links so that it loads no window,
// font, image or sound library at all. With none, texts are measured by the rough estimate
// the font code keeps for a missing font, pictures keep the size read from their header and
// no pixels, and nothing is heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::media {

// One font file opened at one pixel size.
class FontFace {
public:
    virtual ~FontFace() = default;
    // The width of one line of UTF-8 text in pixels (0 when it cannot be measured).
    virtual int lineWidth(const std::string& line) = 0;
    // The height of a line, from one line's top to the next's.
    virtual int lineSkip() const = 0;
    // The glyphs of one line as coverage (0 to 255 a pixel, row 0 at the top), grown by
    // `outline` pixels on every side when a stroke is asked for; empty when nothing draws.
    struct Coverage {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;
    };
    virtual Coverage render(const std::string& line, int outline) = 0;
};

class FontLibrary {
public:
    virtual ~FontLibrary() = default;
    // A face from the bytes of a font file (kept alive by the caller while the face is open),
    // or from the file itself when `bytes` is empty; nothing, with why, when it cannot open.
    virtual std::unique_ptr<FontFace> open(const std::string& file, const std::string& bytes, int pixels,
                                           std::string& why) = 0;
    // Ends the library once every face is closed.
    virtual void shutdown() = 0;
};

// The font library, started on first use; nothing (with why) when the program has none or it
// cannot start.
FontLibrary* startFonts(std::string& why);

// The pixels of an image file as RGBA rows, row 0 at the top; false, with why, when it cannot
// be read.
bool decodeImage(const std::string& fullPath, std::vector<uint8_t>& rgba, int& width, int& height,
                 std::string& why);

// A sound device for music and effects. One track is loaded at a time; effects are read once a
// file and play on channels.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual int channels() const = 0;
    // Replaces the loaded track by a file's (the format told by its content); false with why.
    virtual bool loadMusic(const std::string& fullPath, std::string& why) = 0;
    virtual void freeMusic() = 0;
    virtual bool playMusic(bool loop, std::string& why) = 0;
    virtual void haltMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float v) = 0;
    // Reads an effect's file once; false with why.
    virtual bool loadEffect(const std::string& fullPath, std::string& why) = 0;
    // Plays a loaded effect: the channel it plays on, or -1 with why.
    virtual int playEffect(const std::string& fullPath, bool loop, std::string& why) = 0;
    // Drops a loaded effect, halting the channels that play it.
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // One channel, or every channel for -1.
    virtual void haltChannel(int channel) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    virtual void setEffectsVolume(float v) = 0;
};

// The sound device opened; nothing, with why, when there is none.
std::unique_ptr<SoundDevice> openSoundDevice(std::string& why);

}  // namespace engine::media
