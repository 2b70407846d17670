#pragma once
// The story subtitles: a numbered story shown line by line over a black screen. Each tap
// shows the next line; the tap on the last line closes the window and runs the caller's
// callback (for instance, opening role creation). The music is silent while it is up and
// comes back as the player had it.
#include <functional>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqSubtitleWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqSubtitleWnd> create();
    const char* kindName() const override { return "kqSubtitleWnd"; }

    // Replaces the story and the callback of any story running. A story the table lacks hides
    // the window and runs the callback at once.
    void start(int storyId, std::function<void()> callback);
    // Shows line `step` (1-based); past the last line the story ends. True when a line showed.
    bool gotoStep(int step);
    void nextStep() { gotoStep(m_curStep + 1); }
    // A tap anywhere on the window.
    void onTouch() { nextStep(); }
    void execTalkOverCallback();
    void onFrameUpdate(double) override {}

    // The line as shown: every "[color=0x" + letters or digits + "]" and every "[/color]"
    // removed, the rest unchanged (the rich label's stripColorTags).
    static std::string removeColorMarkup(const std::string& text);

    int storyId() const { return m_storyId; }
    int curStep() const { return m_curStep; }
    engine::Label* lbSubtitle() const { return m_lbSubtitle; }
    engine::Label* lbContinue() const { return m_lbContinue; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }


    static constexpr const char* kLayoutName = "subtitle";
    static constexpr float kPulseSeconds = 1.5f;

private:
    bool init();
    // The story's lines, in order; empty while no story is shown.
    std::vector<std::string> m_lines;
    bool m_hasStory = false;
    engine::RefPtr<engine::LayoutReader> m_reader;
    // --- state ----------------------------------------------------------------------------
    int m_storyId = 0;
    // The line on screen, 1-based; 0 before the first.
    int m_curStep = 0;
    std::function<void()> m_talkOverCallback;
    bool m_oldMusicMute = false;
    engine::Node* m_layerBlack = nullptr;
    engine::Node* m_layerText = nullptr;
    engine::Label* m_lbSubtitle = nullptr;
    engine::Label* m_lbContinue = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};
