// The sound device of the media library: SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "engine/Media.hpp"

namespace engine::media {

namespace {

// This sets both the number of channels the mixer allocates and the number channels() reports, so
// at most 32 effects sound at once.
constexpr int kChannels = 32;
// Scales a volume from 0 to 1 onto SDL_mixer's range of 0 to 128. The added half rounds to the
// nearest step, as the cast alone would cut down: 0.7 gives 89.6, then 90.1, so 90.
int mixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

// While the sound device is probed, the sound libraries below SDL print their own lines for
// every driver they try; the one line of ours says whether sound works.
class QuietStderr {
public:
    QuietStderr() : m_saved(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Standard error is redirected only when a copy of it was kept, since the destructor could
        // not bring it back otherwise.
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

// Built only once the audio device is open. It owns the loaded track, the effects and the open
// device itself, and its destructor gives them all back.
class Mixer : public SoundDevice {
public:
    Mixer() { Mix_AllocateChannels(kChannels); }
    ~Mixer() override {
        // Playback stops before the sounds are freed, and the sounds are freed before the device
        // closes; the last three calls undo openSoundDevice in reverse.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int channels() const override { return kChannels; }

    bool loadMusic(const std::string& fullPath, std::string& why) override {
        // Read through a stream, so the format is told by the content: the name's ending would
        // send a WAV track named .mp3 to the MP3 decoder.
        SDL_RWops* in = SDL_RWFromFile(fullPath.c_str(), "rb");
        // The 1 hands the stream to SDL_mixer, which closes it, so it is not closed here.
        Mix_Music* m = in ? Mix_LoadMUS_RW(in, 1) : nullptr;
        if (!m) {
            why = Mix_GetError();
            return false;
        }
        // The old track goes only after the new one has loaded, so a failed load leaves the
        // current music as it was.
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = m;
        return true;
    }
    void freeMusic() override {
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    bool playMusic(bool loop, std::string& why) override {
        if (Mix_PlayMusic(m_music, loop ? -1 : 0) < 0) {
            why = Mix_GetError();
            return false;
        }
        return true;
    }
    void haltMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float v) override { Mix_VolumeMusic(mixerVolume(v)); }

    bool loadEffect(const std::string& fullPath, std::string& why) override {
        // Loading a path again keeps the first chunk; overwriting the entry would leak it.
        if (m_chunks.count(fullPath)) return true;
        Mix_Chunk* c = Mix_LoadWAV(fullPath.c_str());
        if (!c) {
            why = Mix_GetError();
            return false;
        }
        m_chunks[fullPath] = c;
        return true;
    }
    int playEffect(const std::string& fullPath, bool loop, std::string& why) override {
        auto it = m_chunks.find(fullPath);
        if (it == m_chunks.end()) {
            why = "not loaded";
            return -1;
        }
        // The first -1 asks for any free channel. When all are busy the result is -1 with the
        // reason in why; otherwise it is the number that haltChannel and isChannelPlaying take.
        const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0) why = Mix_GetError();
        return channel;
    }
    void unloadEffect(const std::string& fullPath) override {
        auto it = m_chunks.find(fullPath);
        if (it == m_chunks.end()) return;
        Mix_FreeChunk(it->second);  // halts the channels playing it first
        m_chunks.erase(it);
    }
    void haltChannel(int channel) override { Mix_HaltChannel(channel); }
    bool isChannelPlaying(int channel) const override { return Mix_Playing(channel) != 0; }
    void setEffectsVolume(float v) override { Mix_Volume(-1, mixerVolume(v)); }

private:
    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;  // by full path
};

}  // namespace

std::unique_ptr<SoundDevice> openSoundDevice(std::string& why) {
    bool started = false, opened = false;
    {
        // Lives only in this block, so standard error is back before the result is reported.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) >= 0;
        if (started) {
            Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
            opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) >= 0;
        }
    }
    if (!started) {
        why = SDL_GetError();
        return nullptr;
    }
    if (!opened) {
        // The message is read before the shutdown calls, which could replace it.
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<Mixer>();
}

}  // namespace engine::media
