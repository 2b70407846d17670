#pragma once
// A bubble for tests that remembers every info text it was asked to show, in order.
#include <string>
#include <vector>

#include "game/gamelogic/wnd/kqBubble.hpp"

namespace gametest {

class RecordingBubble : public kqBubble {
public:
    // Takes the player's bubble's place (g_Bubble holds it; kqBubble::releaseBubble lets it go).
    static RecordingBubble* install() {
        kqBubble::releaseBubble(g_Bubble);
        auto* bubble = new RecordingBubble();
        engine::RefPtr<kqBubble> hold(bubble);
        bubble->initBase();
        bubble->init();
        g_Bubble = bubble;
        return bubble;
    }
    void bubbleInfo(const std::string& text) override { infos.push_back(text); }
    std::vector<std::string> infos;
};

}  // namespace gametest
