#pragma once
// The chat window: the world, legion and system pages, each one chat channel, and a one-line
// input with its Send button on the world and legion pages. A world message goes at most once
// every 30 seconds and shows at once in the world page; a legion message needs a legion; a
// message holding a sensitive word does not go. The window keeps its tab and its lines
// between showings, and its channels take lines while it is hidden.
#include <array>
#include <map>

#include "engine/EditBox.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/chat/kqChatChannel.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

namespace engine {
class Sprite;
}

class kqChatWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "chat";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagScroll = 3, kTagInputRow = 4,
                         kTagInputBox = 5, kTagSend = 6, kTagTabButton = 11, kTagTabPage = 21, kTagClose = 31;
    static constexpr int kTabs = 3;
    static constexpr int kInputChars = 30;
    // Seconds between two world messages.
    static constexpr double kWorldSendInterval = 30;

    static engine::RefPtr<kqChatWnd> create();
    ~kqChatWnd() override;
    const char* kindName() const override { return "kqChatWnd"; }

    bool bopen(int tab) override;
    void doSelectTab() override;
    void doDestroy() override;
    void onFrameUpdate(double dt) override;
    // The Send button.
    void onSend();
    // Two system lines of the play-time notice (nothing calls it).
    void healthNotice();

    // --- state ------------------------------------------------------------------------------
    // The chat type Send uses (WS_EChatType), following the tab.
    int chatType() const { return m_chatType; }
    kqChatChannel* channel(int tab) const;
    engine::EditBox* inputBox() const { return m_inputBox.get(); }
    engine::Node* inputRow() const { return m_nodeInput; }
    engine::ControlButton* btnSend() const { return m_btnSend; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* tabButton(int tab) const;
    engine::Sprite* title() const { return m_spTitle; }
    engine::Node* panel() const { return m_panel; }

private:
    bool init();
    void onShow();
    // The world interval still running: the seconds since the last world message are fewer.
    bool worldIntervalRunning(double now) const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_chatType = 0;
    std::array<engine::RefPtr<kqChatChannel>, kTabs> m_module;
    std::array<engine::ControlButton*, kTabs> m_tabButtons{};
    engine::Sprite* m_spTitle = nullptr;
    engine::Node* m_panel = nullptr;
    engine::Node* m_nodeInput = nullptr;
    engine::RefPtr<engine::EditBox> m_inputBox;
    engine::ControlButton* m_btnSend = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    // Per chat type, the seconds between two messages; only the world chat has one.
    std::map<int, double> m_sendInterval;
};
