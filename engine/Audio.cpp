#include "engine/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
constexpr int kChannels = 32;
int mixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

// While the sound device is probed, the sound libraries below SDL print their own lines for
// every driver they try; the one line of ours says whether sound works.
class QuietStderr {
public:
    QuietStderr() : m_saved(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};
}  // namespace

Audio* Audio::getInstance() { return Director::getInstance()->getAudio(); }

Audio::Audio() = default;

Audio::~Audio() { closeMixer(); }

void Audio::record(Event e) {
    if (m_events.size() >= kMaxEvents) m_events.erase(m_events.begin(), m_events.begin() + kMaxEvents / 4);
    m_events.push_back(std::move(e));
}

std::optional<std::string> Audio::resolve(const std::string& file) const {
    if (!FileUtils::isSafeRelativePath(file)) return std::nullopt;
    FileUtils* files = Director::getInstance()->getFileUtils();
    if (auto p = files->fullPathForFilename("audio/" + file)) return p;
    return files->fullPathForFilename(file);
}

// --- the mixer ------------------------------------------------------------------------------

bool Audio::useMixer() {
    if (m_mixerOpen) return true;
    bool started = false, opened = false;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) >= 0;
        if (started) {
            Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
            opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) >= 0;
        }
    }
    if (!started) {
        logLine(std::string("Audio: no sound device, playing without sound: ") + SDL_GetError());
        return false;
    }
    m_sdlAudioStarted = true;
    if (!opened) {
        logLine(std::string("Audio: no sound device, playing without sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudioStarted = false;
        return false;
    }
    m_mixerOpen = true;
    Mix_AllocateChannels(kChannels);
    m_channelEffect.assign(kChannels, 0);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    return true;
}

void Audio::closeMixer() {
    if (!m_mixerOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicPath.clear();
    for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (m_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_sdlAudioStarted = false;
    m_mixerOpen = false;
}

Mix_Chunk* Audio::chunkFor(const std::string& fullPath) {
    if (auto it = m_chunks.find(fullPath); it != m_chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(fullPath.c_str());
    if (!c) {
        logLine("Audio: cannot read the sound " + fullPath + ": " + Mix_GetError());
        return nullptr;
    }
    m_chunks[fullPath] = c;
    return c;
}

// --- music ----------------------------------------------------------------------------------

void Audio::preloadBackgroundMusic(const std::string& file) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no music file " + file);
        return;
    }
    if (!m_mixerOpen || m_musicPath == *full) return;
    // Read through a stream, so the format is told by the content: the name's ending would
    // send a WAV track named .mp3 to the MP3 decoder.
    SDL_RWops* in = SDL_RWFromFile(full->c_str(), "rb");
    Mix_Music* m = in ? Mix_LoadMUS_RW(in, 1) : nullptr;
    if (!m) {
        logLine("Audio: cannot read the music " + *full + ": " + Mix_GetError());
        return;
    }
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = m;
    m_musicPath = *full;
    m_musicPlaying = false;
    m_musicPaused = false;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    auto full = resolve(file);
    if (!full) {
        // Asked for another track: the old one does not go on in its place.
        if (m_musicPlaying || m_musicPaused) stopBackgroundMusic();
        logLine("Audio: no music file " + file);
        return;
    }
    if (m_mixerOpen) {
        if (m_musicPath != *full) preloadBackgroundMusic(file);
        if (m_musicPath != *full) return;  // unreadable; logged
        if (Mix_PlayMusic(m_music, loop ? -1 : 0) < 0) {
            logLine("Audio: cannot play the music " + *full + ": " + Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
    record({Event::Kind::PlayMusic, file, loop, 0});
}

void Audio::stopBackgroundMusic(bool releaseData) {
    m_musicPlaying = false;
    m_musicPaused = false;
    record({Event::Kind::StopMusic, m_musicFile, m_musicLoop, 0});
    if (!m_mixerOpen) return;
    Mix_HaltMusic();
    if (releaseData && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

void Audio::pauseBackgroundMusic() {
    if (!m_musicPlaying || m_musicPaused) return;
    m_musicPaused = true;
    record({Event::Kind::PauseMusic, m_musicFile, m_musicLoop, 0});
    if (m_mixerOpen) Mix_PauseMusic();
}

void Audio::resumeBackgroundMusic() {
    if (!m_musicPaused) return;
    m_musicPaused = false;
    record({Event::Kind::ResumeMusic, m_musicFile, m_musicLoop, 0});
    if (m_mixerOpen) Mix_ResumeMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    if (!m_musicPlaying || m_musicPaused) return false;
    return !m_mixerOpen || Mix_PlayingMusic() != 0;
}

void Audio::setBackgroundMusicVolume(float v) {
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_mixerOpen) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

// --- effects --------------------------------------------------------------------------------

unsigned Audio::playEffect(const std::string& file, bool loop) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no sound file " + (file.empty() ? std::string("(no name)") : file));
        return 0;
    }
    int channel = -1;
    if (m_mixerOpen) {
        Mix_Chunk* chunk = chunkFor(*full);
        if (!chunk) return 0;
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            logLine("Audio: cannot play the sound " + file + ": " + Mix_GetError());
            return 0;
        }
    }
    unsigned id = m_nextEffectId++;
    if (channel >= 0 && static_cast<size_t>(channel) < m_channelEffect.size()) m_channelEffect[channel] = id;
    m_activeEffects.insert(id);
    record({Event::Kind::PlayEffect, file, loop, id});
    return id;
}

void Audio::stopEffect(unsigned id) {
    record({Event::Kind::StopEffect, "", false, id});
    m_activeEffects.erase(id);
    if (!m_mixerOpen || id == 0) return;
    for (size_t c = 0; c < m_channelEffect.size(); ++c) {
        if (m_channelEffect[c] != id) continue;
        Mix_HaltChannel(static_cast<int>(c));
        m_channelEffect[c] = 0;
    }
}

void Audio::stopAllEffects() {
    record({Event::Kind::StopAllEffects, "", false, 0});
    m_activeEffects.clear();
    if (!m_mixerOpen) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelEffect.begin(), m_channelEffect.end(), 0);
}

std::vector<unsigned> Audio::activeEffects() const {
    std::vector<unsigned> out;
    for (unsigned id : m_activeEffects) {
        if (m_mixerOpen) {
            auto it = std::find(m_channelEffect.begin(), m_channelEffect.end(), id);
            if (it == m_channelEffect.end() || !Mix_Playing(static_cast<int>(it - m_channelEffect.begin()))) continue;
        }
        out.push_back(id);
    }
    return out;
}

void Audio::setEffectsVolume(float v) {
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_mixerOpen) Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void Audio::preloadEffect(const std::string& file) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no sound file " + file);
        return;
    }
    if (m_mixerOpen) chunkFor(*full);
}

void Audio::unloadEffect(const std::string& file) {
    auto full = resolve(file);
    if (!full || !m_mixerOpen) return;
    auto it = m_chunks.find(*full);
    if (it == m_chunks.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels playing it first
    m_chunks.erase(it);
}

}  // namespace engine
