#pragma once
// Music and sounds of the game (g_Audio, made at start-up by createAudioSystem), the sound
// table AudioDefine and the click-sound tags.
//
// One background track at a time and any number of short sounds, over the engine's audio.
// The object keeps the player's two mute settings in the configuration store, never restarts
// the track that already plays, plays the fight tracks a little quieter, and drops a sound
// asked for again less than 0.2 s after it last started. Which track plays when is the music
// chooser's choice (kqMusicState) and, for the end-of-battle cheer, the battle finish's.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class kqAudioSystem {
public:
    virtual ~kqAudioSystem() = default;

    // --- lifecycle ------------------------------------------------------------------------
    // Mute flags off, volumes 1, no track; then the stored settings "setting_musicmute" and
    // "setting_soundmute" (1 mutes; anything else, or nothing, does not) applied through
    // setMusicMute and setSoundMute, which write them back; no sound started yet.
    void init();
    // Forgets when each sound last started.
    void free();
    // A node needs nothing more to play sounds; given back as it is.
    engine::Node* extend(engine::Node* node) { return node; }

    // --- mute settings --------------------------------------------------------------------
    virtual bool isMusicMute() const { return m_bMusicMute; }
    virtual bool isSoundMute() const { return m_bSoundMute; }
    // Muting turns the music volume to 0 (the track plays on, silent); unmuting turns it to
    // 1, or to the fight volume while a fight track is current. Stores the flag as 1 or 0
    // under "setting_musicmute" and saves the store.
    virtual void setMusicMute(bool flag);
    // Muting stops every sound. Stores the flag under "setting_soundmute" and saves.
    virtual void setSoundMute(bool flag);

    // --- music ----------------------------------------------------------------------------
    // Makes a track file the current one: nothing when it already is (not even for a
    // play-once track that has ended); else it starts, looping unless it is a cheer or a
    // result track, at the fight volume for a fight track and 1 for any other (0 while muted).
    virtual void playMusic(const std::string& file);
    // No current track; the music stops and its data is released.
    void stopMusic();
    // The file of the current track, "" when none.
    const std::string& currentMusic() const { return m_CurMusicName; }
    // The engine plays music (false when there is no engine audio).
    bool isMusicPlaying() const;
    // Clamped to 0..1, kept and given to the engine.
    void setMusicVolume(double volume);
    void setSoundVolume(double volume);
    // The engine's volumes (also kept); the kept ones without engine audio.
    double getMusicVolume();
    double getSoundVolume();
    void preloadMusic(const std::string& file);

    // --- sounds ---------------------------------------------------------------------------
    // Plays a sound once (or looping) and returns the engine's id for it; -1 when nothing
    // plays: sounds muted, an empty name, or the same file started less than 0.2 s before
    // (so one click does not sound twice; two names of one file are one sound).
    virtual int playSound(const std::string& path, bool loop = false);
    // Stops a sound playSound started (a looping one too); nothing for an id of 0 or below.
    virtual void stopSound(int soundId);
    void stopAllSound();
    void preloadSound(const std::string& file);
    void unloadSound(const std::string& file);

    // The volume of the fight tracks.
    static constexpr double kFightVolume = 0.8;
    // The shortest gap between two starts of one sound file.
    static constexpr double kSoundRepeatSeconds = 0.2;

protected:
    bool m_bMusicMute = false;
    bool m_bSoundMute = false;

private:
    double m_fMusicVolume = 1;
    double m_fSoundVolume = 1;
    std::string m_CurMusicName;
    std::map<std::string, double> m_SoundPlayTimeTable;  // per file, when it last started
};

// Makes the audio object and runs its init.
kqAudioSystem* createAudioSystem();

// The sound table: every track and sound by name. A track or a sound is its file, so two names
// of one file are one track or one sound.
namespace AudioDefine {
// Music tracks.
inline constexpr const char* BGM_CAMPAIGN = "music/bgm_campaign.mp3";
inline constexpr const char* BGM_CITY_DAY = "music/bgm_city_day.mp3";
inline constexpr const char* BGM_CITY_NIGHT = "music/bgm_city_day.mp3";
inline constexpr const char* BGM_FIGHT_1 = "music/bgm_fight_1.mp3";
inline constexpr const char* BGM_FIGHT_2 = "music/bgm_fight_2.mp3";
inline constexpr const char* BGM_FIGHT_BALANCE_LOSE = "music/bgm_balance_lose.mp3";
inline constexpr const char* BGM_FIGHT_BALANCE_WIN = "music/bgm_balance_win.mp3";
inline constexpr const char* BGM_FIGHT_BOSS = "music/bgm_fight_boss.mp3";
inline constexpr const char* BGM_FIGHT_CHEER_LOSE = "music/bgm_cheer_lose.mp3";
inline constexpr const char* BGM_FIGHT_CHEER_WIN = "music/bgm_cheer_win.mp3";
inline constexpr const char* BGM_LOGIN = "music/bgm_fight_boss.mp3";
// Sounds.
inline constexpr const char* UI_AREA_AWARD_BOX = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_AWARD = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_BATTLE_MPFULL = "sound/ui_battle_mpfull.mp3";
inline constexpr const char* UI_BUILDING_UPGRADE_FINISH = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_CLICK = "sound/ui_click.mp3";
inline constexpr const char* UI_CLICK_ENTERGAME = "sound/ui_denglu.mp3";
inline constexpr const char* UI_CLICK_FORMATION = "sound/ui_click_formation.mp3";
inline constexpr const char* UI_CLICK_GUIDE = "sound/ui_click_guide.mp3";
inline constexpr const char* UI_CLICK_STARTFIGHT = "sound/ui_fight.mp3";
inline constexpr const char* UI_EQUIP_GEM_INSERT = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_EQUIP_GEM_REMOVE = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_EQUIP_OPEN_ATTR = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_EQUIP_OPEN_HOLE = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_EQUIP_RESET = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_EQUIP_UPGRADE = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_HERO_DECOMPOSE_SUCCESS = "sound/action/effect_Strengthen_Success.mp3";
inline constexpr const char* UI_NEWHERO = "sound/ui_newhero.mp3";
inline constexpr const char* UI_TECH_UPGRADE_FINISH = "sound/action/effect_Strengthen_Success.mp3";

struct Entry {
    const char* name;
    const char* file;
};
// The whole table, tracks first, in the order above.
const std::vector<Entry>& all();
// The file is that of BGM_FIGHT_1, BGM_FIGHT_2 or BGM_FIGHT_BOSS (played at the fight volume).
bool isFightMusic(const std::string& file);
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
