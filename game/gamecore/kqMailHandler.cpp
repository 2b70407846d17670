/*
 * Holds the mails of the last list answer as JSON and drops one when its award is reported taken.
 * Opening the box may send a list request, but the window does not wait for it: the answer comes
 * later through addMailList, which replaces the whole list.
 */
#include "game/gamecore/kqMailHandler.hpp"

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgMail.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

// Mail ids compare as text: the server sends them as numbers or as text.
std::string idText(const nlohmann::ordered_json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// EMailType
constexpr int EMailType_System = 1;

}  // namespace

void kqMailHandler::init() {
    m_mails = Json::array();
    m_opened = false;
    m_newMail = false;
}

void kqMailHandler::openMailBox() {
    if (!m_opened || m_newMail) {
        // Both flags change before the request goes out, so opening the box again before the
        // answer arrives sends no second request.
        m_opened = true;
        m_newMail = false;
        kqNetMsgMail::MailList_Req();
    }
    kqUi().showFeatureWnd(kqFeatureWnd::Mail);
}

void kqMailHandler::addMailList(const Json& mailList) {
    m_mails = Json::array();
    int index = 0;
    kqRecord::forEach(mailList, [&](const Json& mail) {
        if (!mail.is_object()) return;
        Json entry = mail;
        // The number rises only for entries that are records, so skipped ones leave no gap:
        // record, text, record gives 1 and 2.
        entry["MailIndex"] = ++index;
        m_mails.push_back(std::move(entry));
    });
}

void kqMailHandler::setMailAwardGeted(const Json& mailId) {
    const std::string wanted = idText(mailId);
    for (auto it = m_mails.begin(); it != m_mails.end(); ++it) {
        if (idText(kqRecord::at(*it, "MailID")) != wanted) continue;
        (*it)["ObtainAwardFlag"] = 1;
        // MailType has to be read before the erase, which destroys the record and invalidates the
        // iterator. The return below also keeps the loop from advancing that iterator.
        const bool system = kqRecord::number(*it, "MailType") == EMailType_System;
        m_mails.erase(it);
        if (g_GameEventMgr)
            g_GameEventMgr->sendEvent(system ? kqGameEvent::Event_Mail_DeleteSystem : kqGameEvent::Event_Mail_DeleteAward);
        return;
    }
}
