/*
 * Keeps the held mails as JSON records in a map under running numbers, and answers the mail window
 * and the red dot from it. Opening the box may send a list request, whose answer comes back
 * through kqNetMsgMail into addMailList and rebuilds the map. Look-ups by mail id turn both sides
 * into text first. A new list, a taken award and a read mark end in refreshRedDot, which passes
 * the news to the notify handler.
 */
#include "game/gamecore/social/kqMailHandler.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqNetMsgMail.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"

using kqRecord::Json;

namespace {

// Text is taken bare and other values through dump(), so the number 42 and the text "42" both give
// 42 and match. dump() on a text would add quotes and break that.
std::string mailIdText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

}  // namespace

void kqMailHandler::init() {
    m_mails.clear();
    m_mailIndex = 0;
    m_firstOpen = true;
    m_newMailNotice = false;
}

void kqMailHandler::openMailBox() {
    if (m_firstOpen || m_newMailNotice) {
        // Both flags fall when the request goes out, not when the list arrives, so opening again
        // before the answer sends no second request unless a new notice came in between.
        m_firstOpen = false;
        m_newMailNotice = false;
        kqNetMsgMail::MailList_Req();
    }
    kqScreens::show(kqShowMail{});
}

void kqMailHandler::newMailNotity() {
    m_newMailNotice = true;
    echo("newMailNotity: the mail box is asked for at its next opening");
}

void kqMailHandler::addMailList(const Json& mailList) {
    m_mails.clear();
    m_mailIndex = 0;
    kqRecord::forEach(mailList, [&](const Json& mail) {
        if (!mail.is_object()) return;
        Json entry = mail;
        // Entries that are no object were skipped above and use up no number.
        entry["MailIndex"] = ++m_mailIndex;
        m_mails[m_mailIndex] = std::move(entry);
    });
    refreshRedDot();
}

// The pointers lead into m_mails, so they hold only until that mail is removed or the box is
// rebuilt.
std::vector<const Json*> kqMailHandler::getMailListByType(int mailType) const {
    std::vector<const Json*> out;
    for (const auto& [index, mail] : m_mails)
        if (mailType == -1 || kqRecord::number(mail, "MailType") == mailType) out.push_back(&mail);
    // Stable, so mails with equal SendTime stay in MailIndex order.
    std::stable_sort(out.begin(), out.end(), [](const Json* a, const Json* b) {
        return kqRecord::number(*a, "SendTime") > kqRecord::number(*b, "SendTime");
    });
    return out;
}

Json* kqMailHandler::find(const Json& mailId) {
    const std::string wanted = mailIdText(mailId);
    for (auto& [index, mail] : m_mails)
        if (mailIdText(kqRecord::at(mail, "MailID")) == wanted) return &mail;
    return nullptr;
}

void kqMailHandler::deleteEmail(const Json& mailId) {
    const std::string wanted = mailIdText(mailId);
    for (auto it = m_mails.begin(); it != m_mails.end(); ++it) {
        if (mailIdText(kqRecord::at(it->second, "MailID")) != wanted) continue;
        // Read before the erase, since the type lives in the record that goes away.
        const double type = kqRecord::number(it->second, "MailType");
        m_mails.erase(it);
        if (!g_GameEventMgr) return;
        if (type == EMailType::EMailType_System)
            g_GameEventMgr->sendEvent(kqGameEvent::Event_Mail_DeleteSystem);
        else if (type == EMailType::EMailType_Award)
            g_GameEventMgr->sendEvent(kqGameEvent::Event_Mail_DeleteAward);
        return;
    }
}

void kqMailHandler::setMailAwardGeted(const Json& mailId) {
    if (Json* mail = find(mailId)) {
        (*mail)["ObtainAwardFlag"] = 1;
        deleteEmail(mailId);
    }
    // Comes after the removal, so the red dot is worked out on the box without this mail.
    refreshRedDot();
}

void kqMailHandler::setMailReaded(const Json& mailId) {
    Json* mail = find(mailId);
    if (!mail) return;
    (*mail)["ReadFlag"] = 1;
    refreshRedDot();
}

// ReadFlag plays no part: a mail counts while its ExtraAwardListLen is above 0. Without a player
// object the answer is false.
bool kqMailHandler::hasNewOrUnreadMail() const {
    if (!g_Self || g_Self->getLevel() < kRedDotLevel) return false;
    return std::any_of(m_mails.begin(), m_mails.end(),
                       [](const auto& entry) { return kqRecord::number(entry.second, "ExtraAwardListLen") > 0; });
}

void kqMailHandler::refreshRedDot() const {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshMail();
}
