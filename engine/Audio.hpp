#pragma once
// Music and sound effects. The director owns one (Director::getAudio(); Audio::getInstance()
// is the same object), made afresh with each director.
//
// One music track at a time, looping or played once; any number of effects, each given an
// id from 1 up (0 means nothing was started). Files are found through the file utilities,
// first under the "audio" folder ("sound/ui_click.mp3" is audio/sound/ui_click.mp3), then as
// given. A missing file logs a line and plays nothing. The format (WAV, MP3, OGG) is told by
// the file's content, whatever its name ends in.
//
// Backends: by default nothing is heard; every request is recorded (events()), which is what
// headless runs and tests read. A window host asks for real sound with useMixer(), which
// opens the media library's sound device (SDL2_mixer); requests are still recorded.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace media {
class SoundDevice;
}

class Audio {
public:
    // What was asked for, in order.
    struct Event {
        enum class Kind { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, StopEffect, StopAllEffects };
        Kind kind;
        std::string file;  // as asked for (music and effect plays)
        bool loop = false;
        unsigned id = 0;  // effect plays and stops
    };
    // The record keeps the latest requests only, so a long run does not grow without end.
    static constexpr size_t kMaxEvents = 4096;

    static Audio* getInstance();
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device for real sound; false (and a log line) when it cannot, and
    // nothing is heard.
    bool useMixer();
    bool isUsingMixer() const { return m_device != nullptr; }

    // --- music ------------------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the track; with releaseData its loaded data is dropped too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // A track is started and neither stopped nor paused (nor, with the mixer, played out).
    bool isBackgroundMusicPlaying() const;
    // The file of the track last started, "" when none.
    const std::string& getBackgroundMusicFile() const { return m_musicFile; }
    // 0 to 1; values outside are clamped.
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // --- effects ----------------------------------------------------------------------
    // The new effect's id, or 0 when nothing was started.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return m_effectsVolume; }
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // --- the record -------------------------------------------------------------------
    const std::vector<Event>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // The effects started and not stopped (with the mixer: and still sounding).
    std::vector<unsigned> activeEffects() const;

    // The full path of an audio file, or nothing.
    std::optional<std::string> resolve(const std::string& file) const;

private:
    void record(Event e);
    void closeMixer();

    std::string m_musicFile;
    bool m_musicLoop = false;
    bool m_musicPlaying = false, m_musicPaused = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    unsigned m_nextEffectId = 1;
    std::set<unsigned> m_activeEffects;
    std::vector<Event> m_events;

    // The sound device, when in use.
    std::unique_ptr<media::SoundDevice> m_device;
    std::string m_musicPath;                // the full path of the track the device holds
    std::vector<unsigned> m_channelEffect;  // the effect id each channel plays
};

}  // namespace engine
