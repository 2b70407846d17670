/*
 * Resolves sound names to files and drives one music track and numbered effects, through a sound
 * device once useMixer() has opened one. Without a device the same calls only update the flags,
 * the ids and the event record, so callers need no separate path for silent runs. m_musicPath and
 * m_channelEffect mirror what the device holds and have to change together with it. Volumes are
 * kept here as well, so they outlast the lack of a device.
 */
#include "engine/Audio.hpp"

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Media.hpp"

namespace engine {

Audio* Audio::getInstance() { return Director::getInstance()->getAudio(); }

Audio::Audio() = default;

// Defined here, where media::SoundDevice is a complete type, because the unique_ptr has to be able
// to delete it.
Audio::~Audio() { closeMixer(); }

void Audio::record(Event e) {
    // Dropping a quarter at once keeps the costly shift of the vector rare: at 4096 events the
    // oldest 1024 go, 3072 stay, and the new one makes 3073.
    if (m_events.size() >= kMaxEvents) m_events.erase(m_events.begin(), m_events.begin() + kMaxEvents / 4);
    m_events.push_back(std::move(e));
}

std::optional<std::string> Audio::resolve(const std::string& file) const {
    // A refused name gives the same empty result as a missing file, so callers handle both in one
    // branch.
    if (!FileUtils::isSafeRelativePath(file)) return std::nullopt;
    FileUtils* files = Director::getInstance()->getFileUtils();
    if (auto p = files->fullPathForFilename("audio/" + file)) return p;
    return files->fullPathForFilename(file);
}

// --- the mixer ------------------------------------------------------------------------------

bool Audio::useMixer() {
    if (m_device) return true;
    std::string why;
    m_device = media::openSoundDevice(why);
    if (!m_device) {
        logLine("Audio: no sound device, playing without sound: " + why);
        return false;
    }
    // One slot per channel, with 0 for no effect. Ids start at 1, so the two do not clash.
    m_channelEffect.assign(static_cast<size_t>(m_device->channels()), 0);
    // Volumes set before the device existed were only stored, so they are handed over now.
    m_device->setMusicVolume(m_musicVolume);
    m_device->setEffectsVolume(m_effectsVolume);
    return true;
}

void Audio::closeMixer() {
    m_device.reset();
    m_musicPath.clear();
    m_channelEffect.clear();
}

// --- music ----------------------------------------------------------------------------------

void Audio::preloadBackgroundMusic(const std::string& file) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no music file " + file);
        return;
    }
    // Without a device the call only checks that the file can be found. A track already held is
    // left alone, so preloading it again does not disturb its playback.
    if (!m_device || m_musicPath == *full) return;
    std::string why;
    if (!m_device->loadMusic(*full, why)) {
        logLine("Audio: cannot read the music " + *full + ": " + why);
        return;
    }
    // Set only after a successful load, because playBackgroundMusic() compares this path to learn
    // whether the load worked. The flags are cleared because they described the track just
    // replaced.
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
    if (m_device) {
        if (m_musicPath != *full) preloadBackgroundMusic(file);
        if (m_musicPath != *full) return;  // unreadable; logged
        std::string why;
        if (!m_device->playMusic(loop, why)) {
            logLine("Audio: cannot play the music " + *full + ": " + why);
            return;
        }
        m_device->setMusicVolume(m_musicVolume);
    }
    // Reached only when the device started the track or none is in use, so a failed start leaves
    // no PlayMusic event.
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
    if (!m_device) return;
    m_device->haltMusic();
    // Clearing the path makes the next play load the file again. Otherwise the path stays, and
    // replaying the same track skips the load.
    if (releaseData && !m_musicPath.empty()) {
        m_device->freeMusic();
        m_musicPath.clear();
    }
}

void Audio::pauseBackgroundMusic() {
    if (!m_musicPlaying || m_musicPaused) return;
    // m_musicPlaying stays true during a pause, so resuming has only this flag to clear.
    m_musicPaused = true;
    record({Event::Kind::PauseMusic, m_musicFile, m_musicLoop, 0});
    if (m_device) m_device->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    if (!m_musicPaused) return;
    m_musicPaused = false;
    record({Event::Kind::ResumeMusic, m_musicFile, m_musicLoop, 0});
    if (m_device) m_device->resumeMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    if (!m_musicPlaying || m_musicPaused) return false;
    // The flags do not notice a track reaching its end, so the device is asked too.
    return !m_device || m_device->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float v) {
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_device) m_device->setMusicVolume(m_musicVolume);
}

// --- effects --------------------------------------------------------------------------------

unsigned Audio::playEffect(const std::string& file, bool loop) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no sound file " + (file.empty() ? std::string("(no name)") : file));
        return 0;
    }
    int channel = -1;
    if (m_device) {
        std::string why;
        if (!m_device->loadEffect(*full, why)) {
            logLine("Audio: cannot read the sound " + *full + ": " + why);
            return 0;
        }
        channel = m_device->playEffect(*full, loop, why);
        if (channel < 0) {
            logLine("Audio: cannot play the sound " + file + ": " + why);
            return 0;
        }
    }
    // An id is taken only after a successful start, so failures use none up.
    unsigned id = m_nextEffectId++;
    // A reused channel forgets its earlier id: if channel 2 held 5 and now gets 9, stopEffect(5)
    // finds no channel and leaves effect 9 sounding.
    if (channel >= 0 && static_cast<size_t>(channel) < m_channelEffect.size()) m_channelEffect[channel] = id;
    m_activeEffects.insert(id);
    record({Event::Kind::PlayEffect, file, loop, id});
    return id;
}

void Audio::stopEffect(unsigned id) {
    record({Event::Kind::StopEffect, "", false, id});
    m_activeEffects.erase(id);
    // Idle slots hold 0, so letting id 0 through would match and halt those channels.
    if (!m_device || id == 0) return;
    for (size_t c = 0; c < m_channelEffect.size(); ++c) {
        if (m_channelEffect[c] != id) continue;
        m_device->haltChannel(static_cast<int>(c));
        m_channelEffect[c] = 0;
    }
}

void Audio::stopAllEffects() {
    record({Event::Kind::StopAllEffects, "", false, 0});
    m_activeEffects.clear();
    if (!m_device) return;
    m_device->haltChannel(-1);
    std::fill(m_channelEffect.begin(), m_channelEffect.end(), 0);
}

std::vector<unsigned> Audio::activeEffects() const {
    std::vector<unsigned> out;
    for (unsigned id : m_activeEffects) {
        if (m_device) {
            // An effect that ends by itself stays in m_activeEffects. It is left out here because
            // its channel is silent or already carries another id.
            auto it = std::find(m_channelEffect.begin(), m_channelEffect.end(), id);
            if (it == m_channelEffect.end() || !m_device->isChannelPlaying(static_cast<int>(it - m_channelEffect.begin())))
                continue;
        }
        out.push_back(id);
    }
    return out;
}

void Audio::setEffectsVolume(float v) {
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_device) m_device->setEffectsVolume(m_effectsVolume);
}

void Audio::preloadEffect(const std::string& file) {
    auto full = resolve(file);
    if (!full) {
        logLine("Audio: no sound file " + file);
        return;
    }
    std::string why;
    if (m_device && !m_device->loadEffect(*full, why)) logLine("Audio: cannot read the sound " + *full + ": " + why);
}

void Audio::unloadEffect(const std::string& file) {
    auto full = resolve(file);
    if (!full || !m_device) return;
    m_device->unloadEffect(*full);
}

}  // namespace engine
