#include "game/gamelogic/login/kqOvantaPagesWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
namespace kit = kqOvantaWndKit;

void kqOvantaPagesWnd::buildPages(const char* layoutName, PageTexts phone, PageTexts mailPage) {
    LayoutLoadResult layout = LayoutLoader(layoutName, engine::LayoutReader::create().get(), false, "");
    if (!layout) return;
    addChild(layout.root.get());
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    m_mobile = kit::makePage(panel, kTagLayerMobile, phone.name, phone.code, phone.pwd);
    m_mail = kit::makePage(panel, kTagLayerMail, mailPage.name, mailPage.code, mailPage.pwd);
    m_btnTabMobile = child<engine::ControlButton>(panel, kTagTabMobile);
    m_btnTabMail = child<engine::ControlButton>(panel, kTagTabMail);
    m_btnReturn = child<engine::ControlButton>(panel, kTagReturn);
    m_btnSure = child<engine::ControlButton>(panel, kTagSure);
    onClick(m_btnTabMobile, [this] { onSelectedTab(kPhonePage); });
    onClick(m_btnTabMail, [this] { onSelectedTab(kMailPage); });
    onClick(m_btnReturn, [this] { onReturn(); });
    onClick(m_btnSure, [this] { onSure(); });
    onClick(m_mobile.getCode, [this] { onGetCode(); });
    onClick(m_mail.getCode, [this] { onGetCodeMail(); });
}

void kqOvantaPagesWnd::selectPage(int type) {
    m_page = type;
    kit::selectPage(type, m_mobile, m_mail, m_btnTabMobile, m_btnTabMail);
}

bool kqOvantaPagesWnd::confirmChecks(const ConfirmTexts& t) const {
    const bool onPhone = m_page == kPhonePage;
    const kit::Page& p = shownPage();
    const std::string name = kit::text(p.name);
    if (kit::refuse(name.empty(), onPhone ? t.phoneEmpty : t.mailEmpty)) return false;
    if (kit::refuse(name.size() < 6, onPhone ? t.phoneShort : t.mailShort)) return false;
    if (kit::refuse(kit::text(p.code).size() < 4, onPhone ? t.phoneCode : t.mailCode)) return false;
    const size_t pwd = kit::text(p.pwd).size();
    return !kit::refuse(onPhone ? pwd < 6 : pwd == 0, onPhone ? t.phonePwd : t.mailPwd);
}
