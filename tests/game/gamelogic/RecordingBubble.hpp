#pragma once
// A bubble for tests that remembers every info text it was asked to show, in order.
#include <string>
#include <vector>

#include "game/gamelogic/wnd/kqBubble.hpp"

namespace gametest {

class RecordingBubble : public kqBubble {
public:
    void bubbleInfo(const std::string& text) override { infos.push_back(text); }
    std::vector<std::string> infos;
};

}  // namespace gametest
