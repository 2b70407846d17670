/*
 * Sends the mail requests and passes their answers to the player's mail handler, which holds the
 * box. List answers replace the box and raise an event, award answers also open the award display,
 * and a new-mail notice only marks the box as out of date.
 */
#include "game/gamecore/social/kqNetMsgMail.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgMail {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// Null while there is no player; the answers then skip the box but still raise their events and
// award displays.
kqMailHandler* mail() { return g_Self ? g_Self->kMailHandler.get() : nullptr; }

void MailList_Ack(const Json& msg) {
    if (auto* m = mail()) m->addMailList(kqRecord::at(retData(msg), "MailList"));
    sendEvent(kqGameEvent::Event_Mail_NewSystem);
}

// The display is fed from the answer and not from the held mail, which setMailAwardGeted has
// already removed by then.
void ObtainMailAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* m = mail()) m->setMailAwardGeted(kqRecord::at(data, "MailID"));
    kqAwardGet::showAwardGet(data);
}

// The answer brings a full list, so the box is rebuilt from it instead of removing mails one by
// one.
void ObtainAllMailAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* m = mail()) m->addMailList(kqRecord::at(data, "MailList"));
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_Mail_NewSystem);
}

}  // namespace

void MailList_Req() { send(&msgTemplate("MailListReq"), MSG_ID::MailList_Req, "MailList_Req"); }

// The id stays JSON, so it goes back as the number or text it came as.
void ObtainMailAward_Req(const Json& mailId) {
    Json& body = msgTemplate("ObtainMailAwardReq");
    body["MailID"] = mailId;
    send(&body, MSG_ID::ObtainMailAward_Req, "ObtainMailAward_Req");
}

void ObtainAllMailAward_Req() {
    send(&msgTemplate("ObtainAllMailAwardReq"), MSG_ID::ObtainAllMailAward_Req, "ObtainAllMailAward_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::MailList_Ack, MailList_Ack);
    net.registerAck(MSG_ID::ObtainMailAward_Ack, ObtainMailAward_Ack);
    net.registerAck(MSG_ID::ObtainAllMailAward_Ack, ObtainAllMailAward_Ack);
    // MailList_NewMailNotity.
    net.registerNotice(ENoticeEvent::MailNew, [] {
        // No request goes out here; the list is asked for when the player next opens the box.
        if (auto* m = mail()) m->newMailNotity();
    });
}

}  // namespace kqNetMsgMail
