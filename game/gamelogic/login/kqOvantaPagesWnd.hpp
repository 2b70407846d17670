#pragma once
// What the binding, registration and reset windows of the publisher's account share: a
// phone page and a mail page (each with its account, code and password boxes and its
// get-code button), the tab buttons that choose one (the reset window has none: its chooser
// decides), the return and confirm buttons, and the confirm checks of the binding and the
// registration, which differ only in their texts.
#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqOvantaPagesWnd : public kqBaseWnd {
public:
    static constexpr int kPhonePage = 1, kMailPage = 2;

    // The buttons, wired by buildPages.
    virtual void onSure() = 0;
    virtual void onReturn() = 0;
    virtual void onGetCode() = 0;
    virtual void onGetCodeMail() = 0;
    // The tab buttons: the phone page (1) or the mail page.
    virtual void onSelectedTab(int type) { selectPage(type); }

    // --- the layouts' tags (the pages' own: kqOvantaWndKit) -----------------------------------
    static constexpr int kTagPanel = 1, kTagTabMobile = 2, kTagTabMail = 3, kTagReturn = 4, kTagSure = 5;
    static constexpr int kTagLayerMobile = 10, kTagLayerMail = 20;

    const kqOvantaWndKit::Page& mobile() const { return m_mobile; }
    const kqOvantaWndKit::Page& mail() const { return m_mail; }

protected:
    struct PageTexts {
        kqOvantaWndKit::BoxText name, code, pwd;
    };
    // Loads the layout, makes both pages' boxes and wires the buttons.
    void buildPages(const char* layout, PageTexts phone, PageTexts mailPage);
    // Type 1 shows the phone page (its tab button disabled), any other the mail page.
    void selectPage(int type);
    int page() const { return m_page; }
    const kqOvantaWndKit::Page& shownPage() const { return m_page == kPhonePage ? m_mobile : m_mail; }

    // The bubbles of the confirm checks, in their order: the account empty, shorter than 6
    // bytes, the code shorter than 4 bytes; the phone page's password shorter than 6 bytes,
    // the mail page's empty.
    struct ConfirmTexts {
        int phoneEmpty, phoneShort, phoneCode, phonePwd;
        int mailEmpty, mailShort, mailCode, mailPwd;
    };
    // Runs the checks of the page shown; true when all pass (else the first failure's bubble
    // showed).
    bool confirmChecks(const ConfirmTexts& texts) const;

private:
    int m_page = 0;

protected:
    kqOvantaWndKit::Page m_mobile;
    kqOvantaWndKit::Page m_mail;
    engine::ControlButton* m_btnTabMobile = nullptr;
    engine::ControlButton* m_btnTabMail = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnSure = nullptr;
};
