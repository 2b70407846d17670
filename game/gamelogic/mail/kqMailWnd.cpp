/*
 * Lists the handler's mails as rows and opens a tapped one in the content window. Each refresh
 * takes the rows out of the old list, builds a new list sized for the current mails, refills the
 * rows and puts them in. Row objects are kept between refreshes, while the list view and the
 * scroll bar are replaced. The same pass counts the mails with attachments, and that count decides
 * whether taking all asks the server or shows a bubble. Events from the mail model drive the later
 * refreshes, until doDestroy or the destructor unregisters them.
 */
#include "game/gamelogic/mail/kqMailWnd.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/social/kqNetMsgMail.hpp"
#include "game/gamelogic/mail/kqMailWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kStrMailSender = 400594, kStrMailTitle = 400595, kStrMailDate = 400596, kStrNothingToTake = 500201;
// Only unregistering walks this list; init names its events itself, so an event added there has to
// be added here too.
constexpr const char* kMailWndEvents[] = {kqGameEvent::Event_Mail_NewSystem, kqGameEvent::Event_Mail_DeleteSystem,
                                          kqGameEvent::Event_Mail_DeleteAward};

}  // namespace

std::string kqMailRecord::text(const Json& mail, const char* key) {
    const Json& v = kqRecord::at(mail, key);
    return v.is_string() ? v.get<std::string>() : "";
}

// This reads the counted length and not the array, so code that goes on to index ExtraAwardList
// has to check the array itself.
bool kqMailRecord::hasAwards(const Json& mail) { return kqRecord::number(mail, "ExtraAwardListLen") > 0; }

// ---- a row -----------------------------------------------------------------------------------------

engine::RefPtr<kqMail_List_Item> kqMail_List_Item::create(engine::RefPtr<engine::Node> node) {
    // A null result ends the row building in kqMailWnd::refresh.
    if (!node) return nullptr;
    auto item = engine::make<kqMail_List_Item>();
    item->m_node = std::move(node);
    // The argument was moved from just above, so the children are looked up through the member.
    engine::Node* n = item->m_node.get();
    item->m_icon = child<engine::Sprite>(n, kTagIcon);
    if (item->m_icon && MASK_NOMRML_TEX) item->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    item->m_lbSender = child<engine::Label>(n, kTagSender);
    item->m_lbTitle = child<engine::Label>(n, kTagTitle);
    item->m_lbDate = child<engine::Label>(n, kTagDate);
    for (engine::Label* label : {item->m_lbSender, item->m_lbTitle, item->m_lbDate}) ui::setTTFStroke(label);
    item->m_btnDetail = child<engine::ControlButton>(n, kTagDetail);
    if (item->m_btnDetail) {
        // The list scrolls under the row; a drag opens nothing.
        item->m_btnDetail->setSwallowsTouches(false);
        item->m_btnDetail->setMoveThreshold(MOVE_TEST_DELTA);
        // The callback holds a plain pointer on purpose of ownership: the row owns the node, the
        // node its button and the button this callback, so a counted reference would close a
        // circle and the row would never be freed.
        kqMail_List_Item* self = item.get();
        onClick(item->m_btnDetail, [self] { self->onSelectedMail(); });
    }
    return item;
}

void kqMail_List_Item::refresh(const Json& mail) {
    // The row keeps its own copy, which a later tap opens without going back to the handler.
    m_mailInfo = mail;
    setText(m_lbSender, getStringTable(kStrMailSender) + kqMailRecord::text(mail, "SenderName"));
    setText(m_lbTitle, getStringTable(kStrMailTitle) + kqMailRecord::text(mail, "Title"));
    setText(m_lbDate, getStringTable(kStrMailDate) + kqUtil::getDateBySecond(kqRecord::number(mail, "SendTime")));
    std::string picture = kTextMailIcon;
    const Json& awards = kqRecord::at(mail, "ExtraAwardList");
    // The length and the array are checked separately: a length of 1 with an empty array keeps the
    // text-mail picture instead of reading awards[0].
    if (kqMailRecord::hasAwards(mail) && awards.is_array() && !awards.empty()) {
        const Json& first = awards[0];
        const std::string icon = kqAwardHelper::getAwardIconName(kqRecord::intNumber(first, "AwardType"),
                                                                 kqRecord::intNumber(first, "AwardId"))
                                     .first;
        // An award without an icon name also falls back to the text-mail picture, so the sprite
        // does not keep the picture of the mail this row showed before.
        if (!icon.empty()) picture = icon;
    }
    if (m_icon) m_icon->setTexture(picture);
}

void kqMail_List_Item::onSelectedMail() {
    // The copy stays the tapped mail even if a refresh refills this row while the window opens.
    const Json mail = m_mailInfo;
    onWndStack([&](kqWndStack& stack) {
        kqBaseWnd* box = stack.getWnd(kqWnd::Mail);
        kqBaseWnd* content = kqWnd::showMailContent(stack, mail);
        // If either window is missing the box stays visible; hiding it without a content window to
        // return from would leave the player with neither.
        if (!box || !content) return;
        box->setVisibleWithBackGround(false);
        // This link is what lets the content window bring the box back when it closes.
        content->setPrevWnd(box);
    });
}

// ---- the mail box ----------------------------------------------------------------------------------

engine::RefPtr<kqMailWnd> kqMailWnd::create() {
    auto wnd = engine::make<kqMailWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqMailWnd::~kqMailWnd() { unregisterEvents(); }

bool kqMailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_spriteNoMail = panel->getChildByTag(kTagNoMail);
    m_lbMailCount = child<engine::Label>(panel, kTagCount);
    m_btnGetAll = child<engine::ControlButton>(panel, kTagGetAll);
    m_listArea = panel->getChildByTag(kTagList);
    m_scrollNode = panel->getChildByTag(kTagScroll);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    ui::setTTFStroke(m_lbMailCount);
    onClick(m_btnClose, [this] { hide(); });
    onClick(m_btnGetAll, [this] { getAllMail(); });
    useBackground(false, false);
    setHideCallback([] {});
    // The row layout is loaded once, and refresh reads a new node from it for each added row, so
    // this has to come before the first refresh.
    m_rowTemplate = kqTableViewHelper::create();
    m_rowTemplate->loadLayoutFile(kqMail_List_Item::kLayout);
    // The first build passes true, which keeps the no-mail picture hidden even if the handler has
    // nothing yet; the event callbacks below use the default false.
    refresh(true);
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Mail_NewSystem);
        // A mail left the box: its taken attachments or a new list.
        for (const char* name : {kqGameEvent::Event_Mail_DeleteSystem, kqGameEvent::Event_Mail_DeleteAward})
            g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
    }
    return true;
}

void kqMailWnd::unregisterEvents() {
    if (!g_GameEventMgr) return;
    for (const char* name : kMailWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}

void kqMailWnd::doDestroy() {
    // Events go first, so none can start a refresh on a window that is being taken apart.
    unregisterEvents();
    if (m_tableViewHelper) m_tableViewHelper->clear();
    m_items.clear();
    m_scrollBar = nullptr;
}

void kqMailWnd::refresh(bool firstBuild) {
    // The rows are kept and filled again; the list under them is made anew. Last first, so that
    // each leaves the end of the list.
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item)
        if ((*item)->node()) (*item)->node()->removeFromParentAndCleanup(false);
    // The rows are already out, so the cleanup of the old list does not reach them, and m_items
    // keeps them alive without a parent.
    if (m_tableViewHelper && m_tableViewHelper->getTableView())
        m_tableViewHelper->getTableView()->removeFromParentAndCleanup(true);
    // Cleared before the early returns below, so tableView gives null when no new list gets made.
    m_tableViewHelper = nullptr;

    const kqMailHandler* handler = g_Self ? g_Self->kMailHandler.get() : nullptr;
    // The pointers are used only within this call, and each row copies its record. Without a role
    // or handler the box is simply empty.
    const std::vector<const Json*> mails = handler ? handler->getMailListByType(-1) : std::vector<const Json*>{};
    m_mailCount = static_cast<int>(mails.size());
    setText(m_lbMailCount, std::to_string(m_mailCount) + "/" + std::to_string(kMailLimit));
    setShown(m_spriteNoMail, !firstBuild && mails.empty());
    if (!m_listArea) return;

    // The content height is 90 for each mail, so 7 mails make 630, which scrolls once the list
    // area is lower than that.
    m_tableViewHelper = kqTableViewHelper::create();
    engine::ScrollView* view = m_tableViewHelper->createTableView(
        {m_listArea->getContentSize().width, MailItem_Height * static_cast<float>(mails.size())},
        m_listArea->getContentSize(), 1, this, kTableViewFillTopDown);
    if (!view) return;
    view->setPosition({0, 0});
    m_listArea->addChild(view);
    // The rows only grow in number. After 5 mails, a refresh with 3 refills the first three and
    // leaves two detached for later, so m_items can be longer than m_mailCount.
    while (m_items.size() < mails.size()) {
        engine::RefPtr<kqMail_List_Item> row = kqMail_List_Item::create(m_rowTemplate->readLayoutNode());
        if (!row) break;
        m_items.push_back(row);
    }
    m_haveAwardMail = 0;
    // The second bound covers a row that could not be made: the mails past it are left out rather
    // than read past the end of m_items.
    for (size_t i = 0; i < mails.size() && i < m_items.size(); ++i) {
        m_items[i]->refresh(*mails[i]);
        if (kqMailRecord::hasAwards(*mails[i])) ++m_haveAwardMail;
        m_tableViewHelper->addCell(m_items[i]->node());
    }
    m_tableViewHelper->refreshTabelView();
    // The list is new on each refresh, so its touch priority has to be given again, as does the
    // scroll bar tied to its view.
    if (m_btnClose) m_tableViewHelper->setTouchPriority(m_btnClose->getTouchPriority());
    m_scrollBar = ui::createScrollBarView(view, m_scrollNode, kScrollLength);
}

void kqMailWnd::getAllMail() {
    // The count dates from the last refresh, so it changes only when an event has rebuilt the
    // list.
    if (m_haveAwardMail > 0) {
        kqNetMsgMail::ObtainAllMailAward_Req();
        return;
    }
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNothingToTake));
}

void kqMailWnd::onFrameUpdate(double) {
    if (m_scrollBar) m_scrollBar->update();
}

// The view is replaced by each refresh, so a caller should ask again rather than keep the pointer.
engine::ScrollView* kqMailWnd::tableView() const {
    return m_tableViewHelper ? m_tableViewHelper->getTableView() : nullptr;
}
