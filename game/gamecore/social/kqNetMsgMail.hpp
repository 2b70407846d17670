#pragma once
// Mail family: the mail list, taking one mail's or every mail's attachments, and the
// new-mail notice.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgMail {

void MailList_Req();
void ObtainMailAward_Req(const nlohmann::ordered_json& mailId);
void ObtainAllMailAward_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgMail
