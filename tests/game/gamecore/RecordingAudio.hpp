#pragma once
// An audio system for tests that remembers every sound it was asked to play, in order.
#include <string>
#include <vector>

#include "game/gamecore/kqAudioSystem.hpp"

namespace gametest {

class RecordingAudio : public kqAudioSystem {
public:
    int playSound(const std::string& path, bool) override {
        played.push_back(path);
        return 1;
    }
    std::vector<std::string> played;
};

}  // namespace gametest
