/*
 * Shows one mail on one of two pages, chosen by whether the mail counts attachments, and sends the
 * request that takes them. Building the window gives each page a scroll view around the text block
 * found in the layout; refresh then hides both pages, copies the mail and fills the page that
 * fits. The pages share the text stacking of kqMailPage, and the award page adds reward cells.
 * Take reads the copied mail, so refresh has to run before it. The window listens for two deletion
 * events until doDestroy or the destructor takes the callbacks off.
 */
#include "game/gamelogic/mail/kqMailContentWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/social/kqNetMsgMail.hpp"
#include "game/gamelogic/mail/kqMailWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// Registering and unregistering both walk this list, so an event added here is also taken off
// again.
constexpr const char* kMailContentEvents[] = {kqGameEvent::Event_Mail_DeleteSystem,
                                              kqGameEvent::Event_Mail_DeleteAward};

}  // namespace

// ---- a page ----------------------------------------------------------------------------------------

void kqMailPage::initPage(engine::Node* page, float viewHeight) {
    m_layerContent = page;
    m_viewHeight = viewHeight;
    // Without a page or its text block the labels and the view stay null, and fillTexts then
    // places nothing.
    if (!page) return;
    m_detailLayer = page->getChildByTag(kTagDetail);
    if (!m_detailLayer) return;
    m_lbText1 = child<engine::Label>(m_detailLayer.get(), kTagTitle);
    m_lbText2 = child<engine::Label>(m_detailLayer.get(), kTagBody);
    m_lbText3 = child<engine::Label>(m_detailLayer.get(), kTagSender);
    for (engine::Label* label : {m_lbText1, m_lbText2, m_lbText3}) ui::setTTFStroke(label);
    // The block moves into a view of its own width and the page's height, where it scrolls.
    const engine::Vec2 at = m_detailLayer->getPosition();
    // m_detailLayer holds a reference, so the block survives the moment without a parent.
    m_detailLayer->removeFromParentAndCleanup(false);
    m_detailLayer->setAnchorPoint({0, 0});
    m_detailLayer->setPosition({0, 0});
    m_scrollView = engine::ScrollView::create({kTextBlockWidth, viewHeight}, m_detailLayer.get());
    m_scrollView->setDirection(engine::ScrollDirection::Vertical);
    m_scrollView->setBounceable(false);
    m_scrollView->setPosition(at);
    page->addChild(m_scrollView.get());
}

void kqMailPage::fillTexts(const Json& mail) {
    setShown(m_layerContent, true);
    setText(m_lbText1, kqMailRecord::text(mail, "Title"));
    setText(m_lbText2, kqMailRecord::text(mail, "MsgInfo"));
    setText(m_lbText3, kqMailRecord::text(mail, "SenderName"));
    // The narrower wrap stays centred in the 540 wide block: 520 leaves 10 on either side, 480
    // leaves 30.
    const float wrap =
        kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_ANDROID ? kTextWidthAndroid : kTextWidth;
    // From the bottom up: sender, body, title.
    float height = kGap;
    for (engine::Label* label : {m_lbText3, m_lbText2, m_lbText1}) {
        if (!label) continue;
        // The width has to be set before the content height is read below, since the stacking
        // needs the height of the wrapped text.
        label->setDimensions(wrap, 0);
        label->setAnchorPoint({0, 0});
        label->setPosition({(kTextBlockWidth - wrap) / 2, height});
        height += label->getContentSize().height + kGap;
    }
    // Heights of 30, 400 and 40 for sender, body and title give 20 + 50 + 420 + 60 = 550. In a
    // view 330 high the offset is then 330 - 550 = -220, which puts the top of the block at the
    // top of the view. A block of only 200 gets +130 and also starts at the top.
    if (!m_detailLayer || !m_scrollView) return;
    m_detailLayer->setContentSize({kTextBlockWidth, height});
    m_scrollView->setContentSize({kTextBlockWidth, height});
    // The page opens at the title.
    m_scrollView->setContentOffset({0, m_viewHeight - height});
}

void kqMailPage::doHide() { setShown(m_layerContent, false); }

engine::RefPtr<kqMailWnd_System> kqMailWnd_System::createSystemMail(engine::Node* page) {
    auto p = engine::make<kqMailWnd_System>();
    p->initPage(page, kViewHeight);
    return p;
}

engine::RefPtr<kqMailWnd_Award> kqMailWnd_Award::createAwardMail(engine::Node* page) {
    auto p = engine::make<kqMailWnd_Award>();
    p->initPage(page, kViewHeight);
    // The cells come from placeholders on the page, so without a page m_mailItems stays empty and
    // refreshAwardCase fills no cell.
    if (page)
        kqForceAwardItem::placeOnPlaceholders(page, kCells, {ForceAwardItem_Width, ForceAwardItem_Height}, kCellScale,
                                              0, p->m_mailItems);
    return p;
}

void kqMailWnd_Award::refreshAwardCase(const Json& mail) {
    m_mailInfo = mail;
    fillTexts(mail);
    // The page is reused from mail to mail; hiding every cell first keeps the rewards of a longer
    // list from staying beside a shorter one.
    for (kqForceAwardItem* cell : m_mailItems) cell->setVisible(false);
    const Json& awards = kqRecord::at(mail, "ExtraAwardList");
    if (!awards.is_array()) return;
    // Both bounds matter: five attachments fill the three cells and the rest are not drawn, while
    // one attachment leaves two cells hidden.
    for (size_t i = 0; i < awards.size() && i < m_mailItems.size(); ++i) {
        const Json& award = awards[i];
        m_mailItems[i]->refresh(kqRecord::intNumber(award, "AwardType"), kqRecord::intNumber(award, "AwardId"),
                                kqRecord::number(award, "AwardCount"));
        m_mailItems[i]->setVisible(true);
    }
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqMailContentWnd> kqMailContentWnd::create() {
    auto wnd = engine::make<kqMailContentWnd>();
    wnd->initBase();
    // When the layout or its panel is missing, the reference drops the half-built window and the
    // caller gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks hold a bare this, so they must be gone before the object is, even if
// doDestroy never ran.
kqMailContentWnd::~kqMailContentWnd() { unregisterEvents(); }

bool kqMailContentWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    // A missing child is passed on as null; the page object is still made, so m_layerSystem and
    // m_layerAward are set once this point is passed.
    m_layerSystem = kqMailWnd_System::createSystemMail(panel->getChildByTag(kTagSystem));
    m_layerAward = kqMailWnd_Award::createAwardMail(panel->getChildByTag(kTagAward));
    m_btnGet = child<engine::ControlButton>(panel, kTagGet);
    m_btnOk = child<engine::ControlButton>(panel, kTagOk);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] { hide(); });
    onClick(m_btnOk, [this] { hide(); });
    onClick(m_btnGet, [this] { onGetAward(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    useBackground(false, false);
    // The callbacks look at no mail id: either event hides the window, whichever mail it shows.
    if (g_GameEventMgr)
        for (const char* name : kMailContentEvents) g_GameEventMgr->registerEvent(this, [this] { hide(); }, name);
    return true;
}

void kqMailContentWnd::unregisterEvents() {
    if (!g_GameEventMgr) return;
    for (const char* name : kMailContentEvents) g_GameEventMgr->unregisterEvent(this, name);
}

void kqMailContentWnd::doDestroy() { unregisterEvents(); }

void kqMailContentWnd::refresh(const Json& mail) {
    if (m_layerSystem) m_layerSystem->doHide();
    if (m_layerAward) m_layerAward->doHide();
    if (!mail.is_object()) return;
    m_mailInfo = mail;
    // The choice follows the counted length, not the array. A mail with a length of 2 but no array
    // still opens the award page, with its cells hidden.
    const bool awards = kqMailRecord::hasAwards(mail);
    if (awards && m_layerAward) m_layerAward->refreshAwardCase(mail);
    if (!awards && m_layerSystem) m_layerSystem->refreshTxtCase(mail);
    setShown(m_btnGet, awards);
    setShown(m_btnOk, !awards);
}

void kqMailContentWnd::onGetAward() {
    if (kqMailRecord::hasAwards(m_mailInfo)) {
        // Nothing is hidden here; the window stays until a deletion event arrives.
        kqNetMsgMail::ObtainMailAward_Req(kqRecord::at(m_mailInfo, "MailID"));
        return;
    }
    hide();
}
