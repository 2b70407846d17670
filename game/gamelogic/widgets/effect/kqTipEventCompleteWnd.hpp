#pragma once
// The event-complete popup: an animated banner with one line of text and a sound, shown over
// everything when something the player started has finished (a building upgrade, a hero's
// training). It never hides itself: after its timeline what stays is what the last frame
// leaves, and each popup restarts the timeline with the new text.
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
}

class kqTipEventCompleteWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqTipEventCompleteWnd> create();
    const char* kindName() const override { return "kqTipEventCompleteWnd"; }

    // Shows the window over the main scene (only makes it visible when already shown), sets
    // the text, runs the banner's timeline from its start and plays the finish sound.
    void popup(const std::string& text);

    engine::Node* spriteBg() const { return m_spriteBg; }
    engine::Label* lbTip() const { return m_lbTip; }
    engine::AnimationManager* animMgr() const { return m_animMgr; }

    // The layout of the welcome-back toast, shared.
    static constexpr const char* kLayoutName = "welcomeback";
    static constexpr const char* kTimeline = "Default Timeline";

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_spriteBg = nullptr;
    engine::Label* m_lbTip = nullptr;
    engine::AnimationManager* m_animMgr = nullptr;
};
