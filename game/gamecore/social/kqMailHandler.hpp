#pragma once
// The mail handler of the player object (g_Self->kMailHandler): the mail box of the last
// list answer, numbered from 1 in its order (MailIndex; a removed mail leaves its number
// empty), when the box is asked for again (the first opening of each login and the first
// after a new-mail notice), award-taking and the mail red dot.
//
// Mail ids compare as text (the server sends them as numbers or as text), mail types as
// numbers. A mail id that is not held changes nothing.
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

namespace EMailType {
inline constexpr int EMailType_System = 1, EMailType_Award = 2;
}

class kqMailHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // Below this player level the mail red dot stays dark.
    static constexpr int kRedDotLevel = 4;

    void init() override;

    // Sends MailList_Req on the first opening of the login or after a new-mail notice
    // (clearing both), then opens the mail window at once with what is held.
    void openMailBox();
    void newMailNotity();
    // Replaces the box with the mails of the list, numbered from 1, and recomputes the red dot.
    void addMailList(const Json& mailList);
    // The held mails of a type (-1: all), newest SendTime first.
    std::vector<const Json*> getMailListByType(int mailType) const;
    // Removes the mail; Event_Mail_DeleteSystem or Event_Mail_DeleteAward by its type.
    void deleteEmail(const Json& mailId);
    // ObtainAwardFlag 1, then the mail leaves the box (deleteEmail); the red dot is recomputed.
    void setMailAwardGeted(const Json& mailId);
    // ReadFlag 1; the red dot is recomputed.
    void setMailReaded(const Json& mailId);
    // The mail red dot: from level 4, some held mail still carries awards.
    bool hasNewOrUnreadMail() const;

    // The held mails by their number (MailIndex, from 1 in the list's order).
    const std::map<int, Json>& mailList() const { return m_mails; }
    // The last number given.
    int mailIndex() const { return m_mailIndex; }
    // No opening since the login yet (the next asks the server).
    bool isFirstOpen() const { return m_firstOpen; }
    // A new-mail notice came since the last opening (the next asks the server).
    bool hasNewMailNotify() const { return m_newMailNotice; }

private:
    std::map<int, Json> m_mails;
    int m_mailIndex = 0;
    bool m_firstOpen = true;
    bool m_newMailNotice = false;

    Json* find(const Json& mailId);
    void refreshRedDot() const;
};
