/*
 * Turns the chat records waiting in the chat handler into the cells of one scrolling page. A
 * channel builds its line templates and list, takes the waiting records once, then again on each
 * Event_Chat_Ntf. Records of other types go back to the handler, because several channels draw on
 * the same queue. An accepted record becomes a player line or a system line, which keeps a copy of
 * it and shows its message stripped of markup. m_items holds the lines in the same order as the
 * list's cells, so both must change together.
 */
#include "game/gamelogic/chat/kqChatChannel.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

namespace {

std::string chatLineText(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return std::to_string(std::llround(v.get<double>()));
    return "";
}

// The handler keeps others' texts with a look-alike of "[", so that no markup starts in them
// wherever they show; a line's labels draw no markup, so they show the text as it was typed.
std::string shownAsTyped(std::string text) {
    static const std::string lookAlike = "\xef\xbc\xbb";  // U+FF3B
    // The look-alike takes three bytes and "[" one, so after a replacement the search goes on at
    // the byte right behind the new bracket.
    for (size_t at = text.find(lookAlike); at != std::string::npos; at = text.find(lookAlike, at + 1))
        text.replace(at, lookAlike.size(), "[");
    return text;
}

// Plain range checks keep the test free of the locale. The bytes of a multi-byte UTF-8 character
// fall outside both ranges, so "<" followed by such a character stays text.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where a tag that starts at `at` ends (one past its closing character), or 0: a face tag
// "[face=N]", or a tag in angle brackets, "<b>", "</b>", "<font color=red>", whose name
// follows the bracket at once (so "a < b" and "<3" are text).
size_t tagEnd(std::string_view text, size_t at) {
    // The caller must pass an `at` inside the text. A real end lies past `at`, so 0 can stand for
    // "no tag". For "[face=12]" at 0 the "]" is found at 8 and the result is 9; without a "]" the
    // opening stays as text.
    static constexpr std::string_view kFace = "[face=";
    if (text.compare(at, kFace.size(), kFace) == 0) {
        const size_t close = text.find(']', at + kFace.size());
        return close == std::string_view::npos ? 0 : close + 1;
    }
    if (text[at] != '<') return 0;
    size_t name = at + 1;
    if (name < text.size() && text[name] == '/') ++name;
    if (name >= text.size() || !isAsciiLetter(text[name])) return 0;
    // The search stops at either bracket, so an unclosed tag can't swallow a later one. In "<b
    // <i>" the first "<" meets another "<" and counts as text, then "<i>" is found as a tag by
    // itself, which leaves "<b ".
    const size_t close = text.find_first_of("<>", name);
    return close == std::string_view::npos || text[close] != '>' ? 0 : close + 1;
}

// What a chat line shows of a text: the words without any markup, whoever wrote it. The
// colour and face tags of our own labels and the angle-bracket tags of other clients' would
// otherwise stand in the line as they were typed.
std::string chatPlainText(const std::string& text) {
    // The brackets are restored first, because a tag held with the look-alike would not be
    // recognised by the steps that follow.
    const std::string typed = stripColorTags(shownAsTyped(text));
    std::string out;
    out.reserve(typed.size());
    for (size_t at = 0; at < typed.size();) {
        // A tag is skipped whole; anything else is copied byte by byte. That keeps UTF-8
        // characters whole, since "[" and "<" never occur inside a multi-byte one.
        if (const size_t end = tagEnd(typed, at)) {
            at = end;
            continue;
        }
        out += typed[at++];
    }
    return out;
}

kqChatHandler* channelChatHandler() { return g_Self ? g_Self->kChatHandler.get() : nullptr; }

}  // namespace

// Stamps are stored with TIME_DELT taken off, as the chat window does for the lines it makes
// itself, so it is added back before formatting.
std::string kqChatText::lineTime(double chatTm) { return kqUtil::SprintfHHMM(chatTm + TIME_DELT); }

// ---- a player's line ---------------------------------------------------------------------------

engine::RefPtr<kqChatLine> kqChatLine::create(engine::RefPtr<engine::Node> node) {
    if (!node) return nullptr;
    auto line = engine::make<kqChatLine>();
    line->m_node = std::move(node);
    if (!line->init()) return nullptr;
    return line;
}

bool kqChatLine::init() {
    m_frame = child<engine::Sprite>(m_node.get(), kTagFrame);
    m_head = child<engine::Sprite>(m_node.get(), kTagHead);
    m_lbName = child<engine::Label>(m_node.get(), kTagName);
    m_lbMsg = child<engine::Label>(m_node.get(), kTagMsg);
    m_lbTime = child<engine::Label>(m_node.get(), kTagTime);
    m_btnPlayerTip = child<engine::ControlButton>(m_node.get(), kTagNameButton);
    for (engine::Label* label : {m_lbName, m_lbMsg, m_lbTime}) ui::setTTFStroke(label);
    if (m_btnPlayerTip) {
        // The list scrolls under the button; a drag opens nothing.
        m_btnPlayerTip->setSwallowsTouches(false);
        m_btnPlayerTip->setMoveThreshold(MOVE_TEST_DELTA);
        // The handler holds a bare pointer to this line, so the line must live as long as its
        // button can be tapped. The channel sees to that by holding the line in m_items while its
        // cell is in the list.
        onClick(m_btnPlayerTip, [this] { onPlayerNameTouch(); });
    }
    return true;
}

void kqChatLine::refresh(const Json& record) {
    // The copy is needed after this call: a tap on the name reads SenderId from it, and shownLines
    // returns it.
    m_chatNtf = record;
    // The name gets its brackets back but keeps its markup, unlike the message. A sender "Ann" of
    // level 35 reads "Ann  lv.35".
    setText(m_lbName, shownAsTyped(chatLineText(record, "SenderName")) + "  lv." + chatLineText(record, "Level"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(record, "HeadIconId"), m_frame, m_head);
    setText(m_lbTime, kqChatText::lineTime(kqRecord::number(record, "ChatTm")));
    setText(m_lbMsg, chatPlainText(chatLineText(record, "ChatMsg")));
}

void kqChatLine::setTouchPriority(int priority) {
    if (m_btnPlayerTip) m_btnPlayerTip->setTouchPriority(priority);
}

// Uses the record of the last refresh for the sender and the current touch for the popup's place,
// so it is meant to run from within a tap. The id passes through a double, which is exact for
// whole numbers up to 2^53.
void kqChatLine::onPlayerNameTouch() {
    if (!g_Self || !g_Self->kPlayerBaseInfoHandler) return;
    const engine::Vec2 at = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
    g_Self->kPlayerBaseInfoHandler->openTipChatPlayer(
        static_cast<long long>(std::llround(kqRecord::number(m_chatNtf, "SenderId"))), at);
}

// ---- a system line -----------------------------------------------------------------------------

engine::RefPtr<kqChatLine_Sys> kqChatLine_Sys::create(engine::RefPtr<engine::Node> node) {
    if (!node) return nullptr;
    auto line = engine::make<kqChatLine_Sys>();
    line->m_node = std::move(node);
    line->m_lbMsg = child<engine::Label>(line->m_node.get(), kTagMsg);
    line->m_lbTime = child<engine::Label>(line->m_node.get(), kTagTime);
    for (engine::Label* label : {line->m_lbMsg, line->m_lbTime}) ui::setTTFStroke(label);
    return line;
}

void kqChatLine_Sys::refresh(const Json& record) {
    m_chatNtf = record;
    setText(m_lbTime, kqChatText::lineTime(kqRecord::number(record, "ChatTm")));
    setText(m_lbMsg, chatPlainText(chatLineText(record, "ChatMsg")));
}

// ---- the channel -------------------------------------------------------------------------------

namespace {

// The two line classes share no base but engine::Ref, so the cast finds out which one an item is.
// A new kind of line needs a branch here and in chatLineRecord.
engine::Node* chatLineNode(const engine::RefPtr<engine::Ref>& item) {
    if (auto* line = dynamic_cast<kqChatLine*>(item.get())) return line->node();
    if (auto* sys = dynamic_cast<kqChatLine_Sys*>(item.get())) return sys->node();
    return nullptr;
}

// The pointer leads into the line's own copy and is good only while the item lives and isn't
// refreshed.
const Json* chatLineRecord(const engine::RefPtr<engine::Ref>& item) {
    if (auto* line = dynamic_cast<kqChatLine*>(item.get())) return &line->chatNtf();
    if (auto* sys = dynamic_cast<kqChatLine_Sys*>(item.get())) return &sys->chatNtf();
    return nullptr;
}

}  // namespace

engine::RefPtr<kqChatChannel> kqChatChannel::createChatChannel(engine::Node* page, std::vector<int> filterTypes,
                                                               engine::Node* scrollArea, PriorityOf priority,
                                                               Shown shown) {
    // Every field is set before init, because init already takes waiting lines and so reads the
    // types and calls the priority and shown functions.
    auto channel = engine::make<kqChatChannel>();
    channel->m_layerContent = page;
    channel->m_chatFilterTypes = std::move(filterTypes);
    channel->m_scrollNode = scrollArea;
    channel->m_priority = std::move(priority);
    channel->m_shown = std::move(shown);
    channel->init();
    return channel;
}

// The registered callback holds a bare pointer to the channel, so it must be gone before the
// channel is. After free there is nothing left to unregister.
kqChatChannel::~kqChatChannel() {
    if (m_listening) kqGameEventMgr::unregisterAllEvents(this);
}

void kqChatChannel::init() {
    // The list comes first, since refresh adds cells to it. The refresh before registering picks
    // up lines that were already waiting, which would otherwise stay unseen until the next event.
    initTableView();
    refresh();
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Chat_Ntf);
        m_listening = true;
    }
}

void kqChatChannel::initTableView() {
    // Both layouts are loaded once and each line then reads its own node from them. This stands
    // before the page check because makeLine uses the templates even when there is no page to draw
    // on.
    m_lineTemplate = kqTableViewHelper::create();
    m_lineTemplate->loadLayoutFile(kqChatLine::kLayout);
    m_sysTemplate = kqTableViewHelper::create();
    m_sysTemplate->loadLayoutFile(kqChatLine_Sys::kLayout);
    if (!m_layerContent) return;
    const engine::Size page = m_layerContent->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    // The first size leaves room for the full set of kept lines: 110 * 30 = 3300 high, seen
    // through a view of the page's size.
    engine::ScrollView* view = m_tableViewHelper->createTableView(
        {page.width, ChatLine_Height * static_cast<float>(kMaxShown)}, page, 1, this, kTableViewFillTopDown);
    if (!view) return;
    view->setPosition({0, 0});
    m_layerContent->addChild(view);
    if (m_priority) m_tableViewHelper->setTouchPriority(m_priority());
    m_scrollBar = ui::createScrollBarView(view, m_scrollNode, kScrollLength);
}

// Only ESystem gets the short layout; any other type the channel accepts is built as a player
// line. The result is null when no line could be made, and refresh then skips that record.
engine::RefPtr<engine::Ref> kqChatChannel::makeLine(const Json& record) {
    if (kqRecord::intNumber(record, "ChatType") == WS_EChatType::ESystem) {
        auto sys = kqChatLine_Sys::create(m_sysTemplate->readLayoutNode());
        if (sys) sys->refresh(record);
        return sys;
    }
    auto line = kqChatLine::create(m_lineTemplate->readLayoutNode());
    if (!line) return nullptr;
    line->refresh(record);
    if (m_priority) line->setTouchPriority(m_priority());
    return line;
}

bool kqChatChannel::hasType(int chatType) const {
    return std::find(m_chatFilterTypes.begin(), m_chatFilterTypes.end(), chatType) != m_chatFilterTypes.end();
}

void kqChatChannel::refresh() {
    kqChatHandler* handler = channelChatHandler();
    if (!handler) return;
    // The new-chat mark is cleared only while the window shows. A channel also takes lines while
    // the window is hidden, and those must keep the mark.
    if (m_shown && m_shown()) handler->clearNewChatContent();
    std::deque<Json> left;
    // The loop walks its own copy and sorts out what isn't for this channel. With a world, a
    // legion and a system record waiting, the world channel takes the first and puts two in
    // `left`.
    const std::deque<Json> waiting = handler->newChatLine();
    for (const Json& record : waiting) {
        if (!hasType(kqRecord::intNumber(record, "ChatType"))) {
            left.push_back(record);
            continue;
        }
        // Goes on counting past the 30 kept lines; the scroll step below relies on it.
        ++m_currCount;
        if (m_items.size() >= kMaxShown) {
            // Cell 0 and item 0 are the same, oldest line, so both go. When the 31st line comes,
            // the first leaves and the count stays at 30.
            if (m_tableViewHelper) m_tableViewHelper->removeCellAtIndex(0, true);
            m_items.erase(m_items.begin());
        }
        engine::RefPtr<engine::Ref> item = makeLine(record);
        if (!item) continue;
        if (m_tableViewHelper) {
            m_tableViewHelper->addCell(chatLineNode(item));
            m_tableViewHelper->refreshTabelView();
        }
        // Comes last, because the move empties `item`, whose node the list has just been given.
        m_items.push_back(std::move(item));
    }
    // Hands the other types back so that their own channels can still find them; without this they
    // would be lost to the other tabs.
    handler->keepWaitingLines(std::move(left));
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // Once four lines have been taken, the list is moved to its newest line. Indexes start at 0,
    // so with 30 lines the target is 29.
    if (m_currCount >= 4 && m_tableViewHelper) {
        const int shown = static_cast<int>(m_items.size());
        kqUtil::setTableViewOffset(m_tableViewHelper->getTableView(), 1, kTableViewFillTopDown, 0, shown,
                                   ChatLine_Height, shown - 1);
    }
}

void kqChatChannel::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// Can be called repeatedly, as the window does from doDestroy and again from its destructor. The
// lines stay; only the scroll bar and the listening end, and frame then does nothing.
void kqChatChannel::free() {
    m_scrollBar = nullptr;
    if (m_listening) kqGameEventMgr::unregisterAllEvents(this);
    m_listening = false;
}

engine::ScrollView* kqChatChannel::tableView() const {
    return m_tableViewHelper ? m_tableViewHelper->getTableView() : nullptr;
}

// Returns copies, so the result stays good after the channel drops old lines.
std::vector<Json> kqChatChannel::shownLines() const {
    std::vector<Json> out;
    for (const auto& item : m_items)
        if (const Json* r = chatLineRecord(item)) out.push_back(*r);
    return out;
}
