#pragma once
// Music and sounds of the game (g_Audio), the sound table and the click-sound tags.
#include <optional>
#include <string>

class kqAudioSystem {
public:
    virtual ~kqAudioSystem() = default;
    // Plays a sound once (or looping) and returns its id; -1 when nothing plays.
    virtual int playSound(const std::string& path, bool loop = false) { return -1; }
};

kqAudioSystem* createAudioSystem();

namespace AudioDefine {
inline constexpr const char* UI_CLICK = "sound/ui_click.mp3";
}  // namespace AudioDefine

// Sound tags the windows set on their buttons; the click hook plays the tag's sound.
inline constexpr int SOUNDTAG_NOSOUND = 10;
inline constexpr int SOUNDTAG_GUIDE = 11;
inline constexpr int SOUNDTAG_FORMATION = 12;
inline constexpr int SOUNDTAG_ENTERGAME = 13;
inline constexpr int SOUNDTAG_STARTFIGHT = 14;

// The sound of a tag: "" (silence) for SOUNDTAG_NOSOUND, nothing for a tag without one.
std::optional<std::string> ESoundTag(int tag);
