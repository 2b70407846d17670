#pragma once
// An audio system for tests that remembers every sound it was asked to play, in order.
#include <string>
#include <vector>

#include "game/gamecore/kqAudioSystem.hpp"

namespace gametest {

class RecordingAudio : public kqAudioSystem {
public:
    int playSound(const std::string& path, bool loop) override {
        played.push_back(path);
        if (loop) looping.push_back(path);
        return static_cast<int>(played.size());
    }
    void stopSound(int soundId) override { stopped.push_back(soundId); }
    std::vector<std::string> played, looping;
    std::vector<int> stopped;
};

}  // namespace gametest
