#pragma once
// The short messages that float over every screen without taking input (g_Bubble):
//   the toast (bubbleInfo)            one line that fades in, stays a second and fades out; a
//                                     new toast replaces the current one at once
//   the notice bubbles                queued lines that rise and fade one after another, one
//   (bubbleNoticeInfo)                started per 0.7 s by the main scene's frame pump, in two
//                                     alternating slots
// Made once at start-up and kept until exit (it holds itself). It is never shown through
// show(): whenever it has something to display it moves itself onto the running scene at
// ZORDER_TOP, above every window and modal layer of any state.
#include <deque>
#include <string>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBubble : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "bubble";
    // The toast: fade in, stay, fade out (seconds); its background is the label plus this
    // margin on each side.
    static constexpr float kToastFadeIn = 0.2f, kToastStay = 1.0f, kToastFadeOut = 0.3f;
    static constexpr float kToastMargin = 80;
    // A notice: fade in, stay, then rise by kNoticeRise while fading out; one starts per
    // kNoticeInterval at most.
    static constexpr float kNoticeFadeIn = 0.2f, kNoticeStay = 0.5f, kNoticeRiseTime = 0.4f;
    static constexpr float kNoticeRise = 60;
    static constexpr float kNoticeMargin = 120;
    static constexpr double kNoticeInterval = 0.7;

    // Makes the bubble (held by itself until releaseBubble) and runs initBase and init.
    static kqBubble* create();
    // Takes the bubble off its scene and gives up its own hold (the end of the client).
    static void releaseBubble(kqBubble*& bubble);
    const char* kindName() const override { return "kqBubble"; }

    // Loads the layout, hides its parts, holds itself, z-order ZORDER_TOP. False when the
    // layout cannot be read: the bubble then shows nothing.
    bool init();
    virtual void bubbleInfo(const std::string& text) { bubbleMsg(text); }
    // Queues the text; a later onFrameUpdate shows it.
    void bubbleNoticeInfo(const std::string& text);
    void bubbleMsg(const std::string& text);
    // Shows one notice in slot index % 2 + 1 and returns that slot.
    int insertBubbleMsg(const std::string& text, int index);
    // The notice pump (the main scene's frame): starts the oldest queued notice when
    // kNoticeInterval has passed since the last check.
    void onFrameUpdate(double dt) override;

    // A scene that leaves with its children cleaned up must not stop the bubble's timing:
    // the bubble lives from start-up to exit and moves from scene to scene.
    void cleanup() override {}

    engine::Node* layerInfo() const { return m_layerInfo; }
    engine::Node* spriteBg() const { return m_spriteBg; }
    engine::Label* lbContent() const { return m_lbContent; }
    engine::Node* layerNotice() const { return m_layerNotice; }
    const std::deque<std::string>& noticeMsg() const { return m_noticeMsg; }
    const std::string& lastBubbleText() const { return m_lastBubbleText; }
    // Forgets the last toast's text, so a check sees only what comes after.
    void clearLastBubbleText() { m_lastBubbleText.clear(); }
    // Slots 1 and 2 at [1] and [2].
    engine::Node* nodeNotice(int slot) const { return m_nodeNotice[slot]; }
    engine::Node* spriteNoticeBg(int slot) const { return m_spriteNoticeBg[slot]; }
    engine::Label* lbNotice(int slot) const { return m_lbNotice[slot]; }

private:
    void attachToRunningScene();

protected:
    engine::Label* m_lbNotice[3] = {};
    engine::Node* m_spriteNoticeBg[3] = {};
    engine::Node* m_nodeNotice[3] = {};
    // --- parts and state ----------------------------------------------------------------
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerInfo = nullptr;
    engine::Node* m_spriteBg = nullptr;
    engine::Label* m_lbContent = nullptr;
    engine::Node* m_layerNotice = nullptr;
    std::deque<std::string> m_noticeMsg;
    // The slot of the last notice: 0 before the first, then 1 or 2.
    int m_curIndex = 0;
    // The text of the last toast.
    std::string m_lastBubbleText;
};

extern kqBubble* g_Bubble;

// Registers what shows the floating texts and the ticker's lines that the model asks for
// (kqScreens), at start-up; nothing while the bubbles do not exist.
namespace kqWnd {
void registerBubbleScreens();
}

// The toast of g_Bubble; nothing while there is no bubble (before start-up makes it, after
// exit frees it).
void showToast(const std::string& text);
// The same with the numbered string's text.
void showToast(int stringId);
