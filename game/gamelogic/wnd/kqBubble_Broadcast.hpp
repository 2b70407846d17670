#pragma once
// The broadcast ticker (g_BubbleBroadcast): a banner line that slides in, pauses and scrolls
// away, showing the server's broadcasts about other players' feats and the server's system
// notices. Texts wait in one queue and play back to back; a system notice goes to the front
// of the queue at each of its showings.
//
// Made once at start-up and kept until exit (it holds itself). Like the bubbles it is never
// shown through show(): it moves itself onto the running scene at ZORDER_TOP whenever a line
// runs. One line object and one rich label per text are reused.
//
// A line: enters from x = w (w its measured width, at least kMinLineWidth), overshoots to
// kRestX + 100 in 0.2 s, settles at kRestX in 0.1 s, stays 2.5 s, leaves to x = -w at
// 600 points per 5 s, then the ticker is idle and the next queued text starts.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqBroadcastLine.hpp"
#include "native/kqTableViewHelper.hpp"

// A system notice of the server while the ticker shows it: each showing counts RepeatNum
// down; a notice that arrives with 0 or less repeats for as long as the client runs.
struct kqSystemNotice {
    std::string Msg;  // may carry colour markup
    int RepeatNum = 1;
    double Interval = 0;  // seconds between showings, before the ticker's extra 3 s

    // From the server's record {Msg, RepeatNum, Interval}; a record without a count shows once.
    static kqSystemNotice fromRecord(const nlohmann::ordered_json& record);
};

class kqBubble_Broadcast : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "bubble_broadcast";
    static constexpr float kRestX = 50;
    static constexpr float kMinLineWidth = 650;
    static constexpr float kOvershoot = 100;
    static constexpr float kEnterTime = 0.2f, kSettleTime = 0.1f, kStayTime = 2.5f;
    // Leaving takes this many seconds for every kLeaveWidth points of width.
    static constexpr float kLeaveSeconds = 5, kLeaveWidth = 600;
    // Added to a system notice's interval between its showings.
    static constexpr double kNoticeExtraWait = 3;

    // Takes the oldest pending system notice off the chat handler's list (the server's
    // record), or nothing when none waits. The chat handler installs it.
    using SystemNoticeSource = std::function<std::optional<nlohmann::ordered_json>()>;

    // Makes the ticker (held by itself until releaseTicker) and runs initBase and init.
    static kqBubble_Broadcast* create();
    // Takes the ticker off its scene and gives up its own hold (the end of the client).
    static void releaseTicker(kqBubble_Broadcast*& ticker);
    const char* kindName() const override { return "kqBubble_Broadcast"; }

    // Idle, empty queue; loads the layout, hides the banner, holds itself, z-order
    // ZORDER_TOP, then refresh(). False when the layout cannot be read.
    bool init();
    // Starts the next pending system notice (refreshSystemNotic).
    void bubbleSystemNotic() { refreshSystemNotic(); }
    // Turns a server broadcast {PlayerName, NoticeType, Value1, Value2} into a ticker text
    // and queues it; an absent (null) notice is ignored.
    void bubbleBroadcast(const nlohmann::ordered_json& notice);
    // The ticker text of a broadcast: the player's name and the body of its notice type.
    static std::string broadcastText(const nlohmann::ordered_json& notice);
    // Runs one ticker line.
    void insertBubbleMsg(const std::string& text);
    // One showing of a system notice: its text to the front of the queue, then the next
    // showing (or the next pending notice) scheduled.
    void insertSystemNotic(std::shared_ptr<kqSystemNotice> notice);
    // Empties the queue, stops the running line and sets the ticker idle.
    void resetBroadCast();
    // Runs the first queued text, if any.
    void refreshBroadcast();
    // Runs the oldest pending system notice, if any.
    void refreshSystemNotic();
    bool getHaveFreeText() const { return m_itemsState == 0; }
    size_t getMsgCount() const { return m_noticeMsg.size(); }
    // Builds the text area: a one-cell horizontal table view that clips the moving line.
    void refresh();

    void setSystemNoticeSource(SystemNoticeSource source) { m_systemNotices = std::move(source); }

    // A scene that leaves with its children cleaned up must not stop the ticker's timing:
    // the ticker lives from start-up to exit and moves from scene to scene.
    void cleanup() override {}

    engine::Node* layerInfo() const { return m_layerInfo; }
    engine::Node* layerBroad() const { return m_layerBroad; }
    const std::vector<engine::RefPtr<kqBroadcastLine>>& items() const { return m_items; }
    engine::ScrollView* tableView() const { return m_tableView; }
    const engine::RefPtr<kqTableViewHelper>& tableViewHelper() const { return m_tableViewHelper; }

private:
    // Puts the banner right below a window's money bar, as the frame's shape places the bar.
    void placeBanner();
    void attachToRunningScene();
    SystemNoticeSource m_systemNotices;
    // --- parts and state ----------------------------------------------------------------
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerInfo = nullptr;
    engine::Node* m_spriteBg = nullptr;
    engine::Node* m_layerBroad = nullptr;
    std::deque<std::string> m_noticeMsg;
    int m_itemsState = 0;
    std::vector<engine::RefPtr<kqBroadcastLine>> m_items;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
};

extern kqBubble_Broadcast* g_BubbleBroadcast;
