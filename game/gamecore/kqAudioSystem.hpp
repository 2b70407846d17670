#pragma once
// Music and sounds of the game (g_Audio), the sound table and the click-sound tags.
#include <map>
#include <optional>
#include <string>

class kqAudioSystem {
public:
    // Takes the stored music and sound mute settings.
    kqAudioSystem();
    virtual ~kqAudioSystem() = default;
    // Plays a sound once (or looping) and returns the engine's id for it; -1 when nothing
    // plays: sounds muted, an empty name, or the same file started less than 0.2 s before
    // (so one click does not sound twice).
    virtual int playSound(const std::string& path, bool loop = false);
    // Stops a sound playSound started (a looping one too); nothing for an id of 0 or below.
    virtual void stopSound(int soundId);
    // Whether music is muted (the stored setting "setting_musicmute" when the object is made).
    virtual bool isMusicMute() const { return m_musicMute; }
    // Mutes (music volume 0) or unmutes (volume 1) the music and stores the flag as 1 or 0
    // under "setting_musicmute", saving the store.
    virtual void setMusicMute(bool flag);
    // The same for the sound effects (effects volume), stored under "setting_soundmute".
    virtual bool isSoundMute() const { return m_soundMute; }
    virtual void setSoundMute(bool flag);

protected:
    bool m_musicMute = false;
    bool m_soundMute = false;

private:
    static constexpr double kSoundRepeatSeconds = 0.2;
    std::map<std::string, double> m_soundPlayTime;  // per file, when it last started
};

kqAudioSystem* createAudioSystem();

namespace AudioDefine {
inline constexpr const char* UI_CLICK = "sound/ui_click.mp3";
// The success sound of an upgrade and of the success banners.
inline constexpr const char* UI_EQUIP_UPGRADE = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_BUILDING_UPGRADE_FINISH = "sound/action/effect_Strengthen_Success.mp3";
// The announcement cards of a new function and of a new level.
inline constexpr const char* UI_HERO_DECOMPOSE_SUCCESS = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_TECH_UPGRADE_FINISH = "sound/ui_tech_upgrade.mp3";
inline constexpr const char* UI_EQUIP_OPEN_HOLE = "sound/ui_equip_open_hole.mp3";
inline constexpr const char* UI_EQUIP_GEM_INSERT = "sound/ui_equip_gem_insert.mp3";
inline constexpr const char* UI_EQUIP_GEM_REMOVE = "sound/ui_equip_gem_remove.mp3";
// Re-rolling a piece's holes and changing a gem.
inline constexpr const char* UI_EQUIP_OPEN_ATTR = "sound/ui_equip_open_attr.mp3";
// A treasure's energy becomes full.
inline constexpr const char* UI_BATTLE_MPFULL = "sound/ui_battle_mpfull.mp3";
}  // namespace AudioDefine

// Sound tags the windows set on their buttons; the click hook plays the tag's sound.
inline constexpr int SOUNDTAG_NOSOUND = 10;
inline constexpr int SOUNDTAG_GUIDE = 11;
inline constexpr int SOUNDTAG_FORMATION = 12;
inline constexpr int SOUNDTAG_ENTERGAME = 13;
inline constexpr int SOUNDTAG_STARTFIGHT = 14;

// The sound of a tag: "" (silence) for SOUNDTAG_NOSOUND, nothing for a tag without one.
std::optional<std::string> ESoundTag(int tag);

extern kqAudioSystem* g_Audio;
