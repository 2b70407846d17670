/*
 * Runs the chat window: three tabs, each with its own channel, above one shared input row. init
 * builds the channels and hands them functions that read the close button's priority and whether
 * the window shows. Choosing a tab sets the title, the button pictures and the chat type, and
 * hides the input row on the system tab. Sending checks the text and then goes by the current tab:
 * a world line is limited by a waiting time and also put into the chat handler's queue locally,
 * while a legion line is only requested from the server.
 */
#include "game/gamelogic/chat/kqChatWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"
#include "game/gamelogic/chat/kqNetMsgChat.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

constexpr int kStrChatPlaceholder = 400409, kStrChatSensitive = 400410, kStrChatPlaceholderSent = 400411,
              kStrChatNoLegionSend = 400412, kStrChatWaitBefore = 500123, kStrChatSeconds = 400021, kStrChatNoLegionTab = 500125,
              kStrChatHealth1 = 600420, kStrChatHealth2 = 600421;

// The chat type a tab shows and its pictures: the window's title, and the button while unselected
// and selected.
struct ChatTabLook {
    int chatType;
    const char* title;
    const char* normal;
    const char* selected;
};
// Rows follow the tab numbers, which start at 1: tab 3 reads row 2, the system tab. Moving a row
// also means moving the layout's buttons and pages, whose tags are counted the same way.
constexpr ChatTabLook kChatTabLooks[kqChatWnd::kTabs] = {
    {WS_EChatType::EWorld, "image/chat/title1.png", "image/chat/tab_world1.png", "image/chat/tab_world2.png"},
    {WS_EChatType::ELegion, "image/chat/title2.png", "image/chat/tab_legiond1.png", "image/chat/tab_legiond2.png"},
    {WS_EChatType::ESystem, "image/chat/title4.png", "image/chat/tab_system1.png", "image/chat/tab_system2.png"},
};

void chatBubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

bool chatInLegion() { return g_GameData && kqRecord::number(*g_GameData, "LegionId") > 0; }

// Returns a reference, so the case without game data needs an object that outlives the call; the
// static empty one serves for that.
const Json& chatBaseInfo() {
    static const Json none = Json::object();
    return g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
}

long long chatOwnId() { return kqUtil::wholeNumber<long long>(kqRecord::number(chatBaseInfo(), "PlayerId")); }

// Gives 0 when there is no clock to ask. worldIntervalRunning reads a last send time of 0 as "not
// sent yet", so such a send starts no waiting time.
double chatServerNow() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

kqChatHandler* chatWndHandler() { return g_Self ? g_Self->kChatHandler.get() : nullptr; }

}  // namespace

engine::RefPtr<kqChatWnd> kqChatWnd::create() {
    auto wnd = engine::make<kqChatWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The channels' functions hold a bare pointer to this window. free stops their events, so a
// channel that someone still holds isn't made to call into a window that is gone.
kqChatWnd::~kqChatWnd() {
    for (auto& channel : m_module)
        if (channel) channel->free();
}

bool kqChatWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    if (!m_panel) return false;
    m_chatType = WS_EChatType::EWorld;
    // Must be set here: worldIntervalRunning reads this entry with at(), which throws when it is
    // missing.
    m_sendInterval[WS_EChatType::EWorld] = kWorldSendInterval;
    m_spTitle = child<engine::Sprite>(m_panel, kTagTitle);
    m_nodeInput = m_panel->getChildByTag(kTagInputRow);
    m_btnSend = child<engine::ControlButton>(m_nodeInput, kTagSend);
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    engine::Node* scrollArea = m_panel->getChildByTag(kTagScroll);

    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> pages;
    for (int tab = 1; tab <= kTabs; ++tab) {
        engine::ControlButton* button = child<engine::ControlButton>(m_panel, kTagTabButton + tab - 1);
        engine::Node* page = m_panel->getChildByTag(kTagTabPage + tab - 1);
        m_tabButtons[tab - 1] = button;
        buttons.push_back(button);
        pages.push_back(page);
        if (button) kqUtil::setNormalSprite(button, kChatTabLooks[tab - 1].normal);
        // All three channels share one scroll area, and each filters for a single chat type. The
        // priority and the visibility are passed as functions, not values, so a channel gets the
        // state at the moment it asks.
        m_module[tab - 1] = kqChatChannel::createChatChannel(
            page, {kChatTabLooks[tab - 1].chatType}, scrollArea,
            [this] { return m_btnClose ? m_btnClose->getTouchPriority() : engine::Control::kDefaultTouchPriority; },
            [this] { return isShow(); });
    }
    // This test lets any tab through; the legion condition stands in bopen.
    initTab(buttons, pages, [](int) -> std::optional<bool> { return true; });

    // Without an input row or box area there is no input box, and onSend then returns at once.
    if (engine::Node* boxArea = m_nodeInput ? m_nodeInput->getChildByTag(kTagInputBox) : nullptr) {
        m_inputBox = kqUtil::createEditBox(boxArea, getStringTable(kStrChatPlaceholder), kInputChars);
        if (m_inputBox) boxArea->addChild(m_inputBox.get());
    }
    onClick(m_btnSend, [this] { onSend(); });
    onClick(m_btnClose, [this] { hide(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_panel, m_btnClose);
    useBackground(false, false);
    setShowCallback([this] { onShow(); });
    return true;
}

// Lines taken while the window was hidden left the new-chat mark on, so showing the window clears
// it. The placeholder goes back to the first hint, since a send replaces it with another text.
void kqChatWnd::onShow() {
    if (kqChatHandler* handler = chatWndHandler()) handler->clearNewChatContent();
    if (m_inputBox) m_inputBox->setPlaceHolder(getStringTable(kStrChatPlaceholder));
}

// Only the legion tab can be refused: it needs a LegionId above 0, and a refusal tells the player
// why.
bool kqChatWnd::bopen(int tab) {
    if (tab == EChatTab::Legion && !chatInLegion()) {
        chatBubble(getStringTable(kStrChatNoLegionTab));
        return false;
    }
    return true;
}

void kqChatWnd::doSelectTab() {
    // Buttons and input row are reset before the new tab is applied, so nothing of the former
    // selection remains, such as the row hidden by the system tab. With a tab number out of range
    // only this reset happens, and title and chat type stay as they were.
    for (int tab = 1; tab <= kTabs; ++tab)
        if (m_tabButtons[tab - 1]) kqUtil::setNormalSprite(m_tabButtons[tab - 1], kChatTabLooks[tab - 1].normal);
    setShown(m_nodeInput, true);
    const int tab = currTab();
    if (tab < 1 || tab > kTabs) return;
    const ChatTabLook& look = kChatTabLooks[tab - 1];
    m_chatType = look.chatType;
    if (m_spTitle) m_spTitle->setTexture(look.title);
    if (engine::ControlButton* button = m_tabButtons[tab - 1]) {
        kqUtil::setNormalSprite(button, look.selected);
        // The selected tab's button is disabled; it shows its selected picture in colour.
        if (auto sprite = engine::Sprite::create(look.selected))
            button->setBackgroundForState(sprite.get(), engine::ControlState::Disabled);
    }
    if (tab == EChatTab::System) setShown(m_nodeInput, false);
}

// The last send time lives in the chat handler, not here, so closing and reopening the window
// doesn't shorten the wait. If the interval were 10 and the last send at 100, a send at 109 would
// have to wait and one at 110 would pass.
bool kqChatWnd::worldIntervalRunning(double now) const {
    const kqChatHandler* handler = chatWndHandler();
    if (!handler) return false;
    const auto last = handler->lastSendTime().find(WS_EChatType::EWorld);
    if (last == handler->lastSendTime().end() || last->second == 0) return false;
    return now - last->second < m_sendInterval.at(WS_EChatType::EWorld);
}

// The checks that refuse a text return before the box is emptied, so the player keeps what was
// typed and can change it or send it later.
void kqChatWnd::onSend() {
    if (!m_inputBox || !g_Self) return;
    // Sent exactly as typed: not trimmed, a text of blanks too.
    const std::string text = m_inputBox->getText();
    if (text.empty()) return;
    if (g_NameUtil && !g_NameUtil->isValidText(text)) {
        chatBubble(getStringTable(kStrChatSensitive));
        return;
    }
    const Json& info = chatBaseInfo();
    const long long id = chatOwnId();
    const std::string& name = g_Self->name();
    const int level = g_Self->getLevel();
    kqChatHandler* handler = chatWndHandler();
    if (currTab() == EChatTab::World) {
        const double now = chatServerNow();
        if (worldIntervalRunning(now)) {
            chatBubble(getStringTable(kStrChatWaitBefore) + std::to_string(static_cast<int>(kWorldSendInterval)) +
                   getStringTable(kStrChatSeconds));
            return;
        }
        // The time is noted before the request goes out, so the wait counts from the attempt and
        // doesn't depend on an answer.
        if (handler) handler->setLastSendTime(WS_EChatType::EWorld, now);
        m_inputBox->setText("");
        m_inputBox->setPlaceHolder(getStringTable(kStrChatPlaceholderSent));
        Json line = Json::object();
        line["ChatType"] = WS_EChatType::EWorld;
        line["ChatMsg"] = text;
        line["SenderId"] = id;
        line["SenderName"] = name;
        line["HeadFrameId"] = kqRecord::at(info, "HeadFrameId");
        line["HeadIconId"] = kqRecord::at(info, "HeadIconId");
        line["Level"] = level;
        // lineTime adds TIME_DELT again, so the line shows the server's time of sending.
        line["ChatTm"] = now - TIME_DELT;
        // The player's own line shows as typed, as the others' lines do.
        if (handler) handler->pushLine(kqNetMsgChat::plainLine(line));
        kqNetMsgChat::WS_Chat_Req(WS_EChatType::EWorld, id, name, level, text, -1, "");
        return;
    }
    // Legion membership is tested again, because the player may have left the legion since the tab
    // was opened. No local line is pushed in this branch, unlike in the world one.
    if (currTab() == EChatTab::Legion && chatInLegion()) {
        m_inputBox->setText("");
        m_inputBox->setPlaceHolder(getStringTable(kStrChatPlaceholderSent));
        kqNetMsgChat::WS_Chat_Req(WS_EChatType::ELegion, id, name, level, text, -1, "");
        return;
    }
    chatBubble(getStringTable(kStrChatNoLegionSend));
}

// Only the selected channel moves its bar, as the bars of all three lie in the same scroll area.
void kqChatWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    if (kqChatChannel* selected = channel(currTab())) selected->frame();
}

// Ends the channels' work but keeps the objects, so channel() still returns them afterwards.
void kqChatWnd::doDestroy() {
    for (auto& c : m_module)
        if (c) c->free();
}

// Puts two system lines into the handler's queue, where they wait for a channel that accepts
// ESystem. They carry no level or head icon, because a system line shows only the message and the
// time.
void kqChatWnd::healthNotice() {
    kqChatHandler* handler = chatWndHandler();
    if (!handler) return;
    for (int id : {kStrChatHealth1, kStrChatHealth2}) {
        Json line = Json::object();
        line["ChatType"] = WS_EChatType::ESystem;
        line["ChatMsg"] = getStringTable(id);
        line["SenderId"] = chatOwnId();
        line["SenderName"] = "";
        line["ChatTm"] = chatServerNow() - TIME_DELT;
        handler->pushLine(line);
    }
}

// Tabs count from 1. Any other number gives null, which onFrameUpdate relies on when no valid tab
// is selected.
kqChatChannel* kqChatWnd::channel(int tab) const {
    return tab >= 1 && tab <= kTabs ? m_module[tab - 1].get() : nullptr;
}

engine::ControlButton* kqChatWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= kTabs ? m_tabButtons[tab - 1] : nullptr;
}
