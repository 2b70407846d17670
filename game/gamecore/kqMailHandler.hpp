#pragma once
// The mail handler of the player object (g_Self->kMailHandler): the mails of the last list
// answer, numbered from 1 in their order (MailIndex), and the new-mail flag that makes the
// next opening of the mailbox ask for the list again.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqMailHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override;

    // Sends MailList_Req on the first opening of the run or after a new-mail notice (clearing
    // both), then opens the mail window at once.
    void openMailBox();
    void newMailNotity() { m_newMail = true; }
    // Replaces the kept list with the entries of the answer, numbered from 1.
    void addMailList(const Json& mailList);
    // The kept mail whose MailID reads the same: ObtainAwardFlag 1, then it leaves the list
    // with Event_Mail_DeleteSystem or Event_Mail_DeleteAward by its MailType. A mail no
    // longer kept changes nothing.
    void setMailAwardGeted(const Json& mailId);

    const Json& mails() const { return m_mails; }
    bool hasNewMail() const { return m_newMail; }

private:
    Json m_mails = Json::array();
    bool m_opened = false;
    bool m_newMail = false;
};
