#pragma once
// One page of the chat window: the scrolling list of the chat lines of its chat types, taken
// from the lines waiting in the chat handler, oldest at the top and the newest 30 kept, with
// its scroll bar. A player line shows the sender's head, name and level, the message and the
// time, and its name button asks for the sender's profile popup; a system line shows only
// the message and the time.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"

class Scrollbar;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// A player's line, on a node of the layout "chatline".
class kqChatLine : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "chatline";
    static constexpr int kTagFrame = 1, kTagHead = 2, kTagName = 3, kTagMsg = 4, kTagTime = 5, kTagNameButton = 6;

    static engine::RefPtr<kqChatLine> create(engine::RefPtr<engine::Node> node);
    void refresh(const Json& record);
    // The name button's tap: the sender's profile popup where the name is.
    void onPlayerNameTouch();
    // The name button takes touches at this priority (the chat window's close button's).
    void setTouchPriority(int priority);

    engine::Node* node() const { return m_node.get(); }
    const Json& chatNtf() const { return m_chatNtf; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbMsg() const { return m_lbMsg; }
    engine::Label* lbTime() const { return m_lbTime; }
    engine::ControlButton* btnPlayerTip() const { return m_btnPlayerTip; }

private:
    bool init();
    engine::RefPtr<engine::Node> m_node;
    Json m_chatNtf;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbMsg = nullptr;
    engine::Label* m_lbTime = nullptr;
    engine::ControlButton* m_btnPlayerTip = nullptr;
};

// A system line, on a node of the layout "chatline_sys": no name, head or level, no touch.
class kqChatLine_Sys : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "chatline_sys";
    static constexpr int kTagMsg = 4, kTagTime = 5;

    static engine::RefPtr<kqChatLine_Sys> create(engine::RefPtr<engine::Node> node);
    void refresh(const Json& record);

    engine::Node* node() const { return m_node.get(); }
    const Json& chatNtf() const { return m_chatNtf; }
    engine::Label* lbMsg() const { return m_lbMsg; }
    engine::Label* lbTime() const { return m_lbTime; }

private:
    engine::RefPtr<engine::Node> m_node;
    Json m_chatNtf;
    engine::Label* m_lbMsg = nullptr;
    engine::Label* m_lbTime = nullptr;
};

namespace kqChatText {
// The time of day of a line's stamp: its ChatTm on the server's base, "%02d:%02d".
std::string lineTime(double chatTm);
}  // namespace kqChatText

class kqChatChannel : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    // The touch priority the lines take (the chat window's close button's); none: the default.
    using PriorityOf = std::function<int()>;
    // Whether the chat window shows, so that taking lines clears the chat button's dot.
    using Shown = std::function<bool()>;

    static constexpr float ChatLine_Height = 110;
    // A page shows its newest lines only.
    static constexpr size_t kMaxShown = 30;
    static constexpr float kScrollLength = 370;

    // Makes the channel on `page`, takes the waiting lines of its types at once and listens to
    // Event_Chat_Ntf until free.
    static engine::RefPtr<kqChatChannel> createChatChannel(engine::Node* page, std::vector<int> filterTypes,
                                                           engine::Node* scrollArea, PriorityOf priority = nullptr,
                                                           Shown shown = nullptr);
    ~kqChatChannel() override;

    // Takes the waiting lines of its types (every Event_Chat_Ntf).
    void refresh();
    // The scroll bar follows the list.
    void frame();
    // Drops the scroll bar and stops listening.
    void free();
    bool hasType(int chatType) const;

    // --- state ------------------------------------------------------------------------------
    // The line cells shown, oldest first (a kqChatLine or a kqChatLine_Sys each).
    const std::vector<engine::RefPtr<engine::Ref>>& items() const { return m_items; }
    // The records shown, oldest first.
    std::vector<Json> shownLines() const;
    // Lines taken since the channel was made (not capped).
    int currCount() const { return m_currCount; }
    engine::ScrollView* tableView() const;
    engine::Node* layerContent() const { return m_layerContent; }
    Scrollbar* scrollBar() const { return m_scrollBar.get(); }

private:
    void init();
    void initTableView();
    engine::RefPtr<engine::Ref> makeLine(const Json& record);

    std::vector<int> m_chatFilterTypes;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::RefPtr<kqTableViewHelper> m_lineTemplate, m_sysTemplate;
    engine::RefPtr<Scrollbar> m_scrollBar;
    std::vector<engine::RefPtr<engine::Ref>> m_items;
    int m_currCount = 0;
    PriorityOf m_priority;
    Shown m_shown;
    bool m_listening = false;
};
